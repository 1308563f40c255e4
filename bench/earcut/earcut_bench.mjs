// Times earcut on the glyph outlines bench_text3d writes: a JSON list of
// glyphs, each a list of regions, each a list of rings of x, y pairs (the
// outline first, then its holes). Prints "earcut_us_per_glyph N triangles T".
import { readFileSync } from 'node:fs';
import earcut from 'earcut';

const glyphs = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const inputs = [];
for (const regions of glyphs) {
    const glyph = [];
    for (const rings of regions) {
        const data = [];
        const holes = [];
        rings.forEach((ring, k) => {
            if (k > 0) holes.push(data.length / 2);
            for (const v of ring) data.push(v);
        });
        glyph.push({ data, holes });
    }
    inputs.push(glyph);
}
let triangles = 0;
const run = () => {
    triangles = 0;
    for (const glyph of inputs) for (const r of glyph) triangles += earcut(r.data, r.holes, 2).length / 3;
};
for (let k = 0; k < 50; ++k) run();  // let the JIT settle
const rounds = Number(process.argv[3] || 400);
const start = process.hrtime.bigint();
for (let k = 0; k < rounds; ++k) run();
const ns = Number(process.hrtime.bigint() - start);
console.log(`earcut_us_per_glyph ${(ns / 1000 / rounds / inputs.length).toFixed(3)} triangles ${triangles}`);
