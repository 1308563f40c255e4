// The POV-Ray scene file of generated scenes pinned to the byte: for each
// seed the 3.7 and the 3.0 text (indent width, hidden objects and radiosity
// varied with the seed) and the 3.7 text of the seed's scene file with
// hostile values, with the status line and clock the writer leaves, hashed
// and checked against a table taken from the writer as it was. A change of
// the writer's output shows here for every object kind, light, texture and
// setting the generator makes.
//
// MIRDAN_PRINT_GOLDEN=1 prints the table; a mismatch keeps the texts under
// the test output folder (pinned/<seed>.txt).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "scene_fixture.h"
#include "scene_generator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Folds the text into 64 bits byte by byte, so order counts as well as content. The table depends
// on both constants, and changing either one changes every hash. The bytes are taken unsigned, as
// a negative char would flip the upper bits too.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// `text` with every occurrence of the drive's host folder as "<ROOT>".
std::string WithoutRoot(std::string text, const std::string& root) {
    // The host folder can differ from run to run and the 3.7 text holds it, so without this the
    // hashes would not repeat. The root must not be empty: find would then match at the same place
    // again and the loop would not end.
    for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at))
        text.replace(at, root.size(), "<ROOT>");
    return text;
}

// The .POV text and what the screen and clock show after it.
std::string WrittenWithStatus(PovScene& scene, bool radiosityOff) {
    // Both counters go on from earlier work, so they are read before the write and only the
    // difference enters the text.
    const uint64_t lines = StatusLinesPrinted(), clock = ClockMilliseconds();
    // The writer's result is part of the hashed text, so a scene it refuses is pinned like one it
    // writes.
    std::string text = "result " + std::to_string(WritePovScene(radiosityOff)) + "\n";
    text += "status lines " + std::to_string(StatusLinesPrinted() - lines) + ", clock " +
            std::to_string(ClockMilliseconds() - clock) + ", last \"" + LastStatusText() + "\"\n";
    text += ReadHostFile(scene.Host("POV/FIXTURE.POV"));
    return WithoutRoot(text, scene.drive.root);
}

// Runs one seed through three writes: the generated scene in the 3.7 and the 3.0 form, then its
// changed scene file loaded into an emptied program. Failures on the way become lines of the text
// instead of test failures, so they are pinned too.
std::string PinnedText(uint32_t seed) {
    PovScene scene;
    // The files come first because the generated scene may name them.
    PrepareGeneratorFiles(scene);
    GenerateScene(seed);
    // The settings from here on are made after GenerateScene, so that they hold whatever the
    // generator chose.
    SetToggleState(0, UseSelection);
    MessageBoxAutoAnswer = 0;
    // The three choices repeat after 3, 5 and 4 seeds, which share no factor, so 60 seeds in a row
    // meet all combinations. Seed 9, for example, writes hidden objects with an indent of 5 and
    // radiosity off.
    Config.GenerateHidden = seed % 3 == 0 ? 1 : 0;
    SoftTabWidth = static_cast<uint8_t>(1 + seed % 5);
    const bool radiosityOff = seed % 4 == 1;
    std::string text;
    // The texture include is written before either scene text, and a failure only adds a line.
    if (!WriteSceneTextureInclude()) text += "no include\n";
    PovOutputDialect = PovDialect37;
    text += WrittenWithStatus(scene, radiosityOff);
    PovOutputDialect = PovDialect30;
    text += WrittenWithStatus(scene, radiosityOff);
    // The 3.7 form is set again here because the third text is written in it.
    PovOutputDialect = PovDialect37;

    // The seed's scene file with hostile values, as the reader takes it.
    if (WriteSceneFile("D:\\SCENE\\GEN.SCN", 0, nullptr) != 1) return text + "not saved\n";
    // The changes depend on the seed alone, so the same hostile file comes out in each run.
    scene.drive.folder.Write("SCENE/MUT.SCN", MutateSceneText(ReadHostFile(scene.Host("SCENE/GEN.SCN")), seed));
    // Objects and settings of the first scene are cleared before the load; otherwise a value that
    // the changed file lacks could be left over from it and end up in the hash.
    EmptyScene();
    ResetSceneSettings();
    if (LoadWholeScene("D:\\SCENE\\MUT.SCN") != 1) return text + "not loaded\n";
    // Set after the reset and the load, so the indent of this text is 2 whatever the seed or the
    // file said.
    SoftTabWidth = 2;
    text += WrittenWithStatus(scene, false);
    return text;
}

// Hashes of PinnedText for seeds 1, 2, ... in order.
const uint64_t PinnedHashes[] = {
    0xb43506f0cabe6beeull, 0xc1092a35339daa94ull, 0x28df48b0ba8b7dc7ull,
    0xf466cb9a70129b0dull, 0x573c89bd442a272dull, 0x81aebc2c625ed6efull,
    0x0dff92657ece558cull, 0xaeb695eded0f4e86ull, 0x88f674f6ee06ac20ull,
    0xfad3f04264979f98ull, 0x7b482d14d2a41387ull, 0xfb08163a0eacc1efull,
    0x152691ffd34da574ull, 0xf3bb3b4594e9afe6ull, 0x3bcaacf67c14c838ull,
    0xe61f848b3b934fc8ull, 0x3a01d804d03f8983ull, 0x4cc9287decff4087ull,
    0x7ed23d9ac5172420ull, 0x97db35958c8d0112ull, 0x4720a46eb4945986ull,
    0x2687929991073af2ull, 0x55ec29f7db39232eull, 0xd9469d5244e0f331ull,
    0xe8ad0bc45eeec438ull, 0x1d78ff914a5d8c6dull, 0x891f6132fbb14e94ull,
    0x64d05a736e50465bull, 0x69666e872e179df2ull, 0x5a7b9df90dac6d1bull,
    0x83bf9da53ea9adaaull, 0x7e20b0723556cb07ull, 0x54eb1f5323bd0682ull,
    0x880c8089a51694f7ull, 0x667c184fe37ea9e2ull, 0x0b048bf6aaa76b43ull,
    0xbe06adeb9f3ea649ull, 0x1f266433234796baull, 0x6bda73530ec2422eull,
    0xdcabdbe5897026bcull, 0xce17e5f4de30f928ull, 0x679053bbde0c1a9cull,
    0x4ee94f8dc513040dull, 0x3171f9e02e0c817aull, 0x63a266a678fc66a5ull,
    0x6a1d145728869714ull, 0x632f46d58afc5ba0ull, 0xfeae8cc33cdda26eull,
    0x51a9248d18a1216bull, 0x1f2d648cf6ffb3c1ull, 0x0e38e8889a83adc1ull,
    0x5fb06347e3d380fdull, 0x73234f1e867e47caull, 0x6f168dd671bb893full,
    0x8f11b1b22e628001ull, 0x4c009fa7368b2cd6ull, 0xa0f1be9254a75dd4ull,
    0x557c7460564e348bull, 0x53a7f324b0fad026ull, 0xce9687915c7c2f0aull,
    0x6fc01a05b05d855dull, 0x44ff3fe209dd2b5aull, 0xb9c63c26c557335full,
    0x8265c964d5d8a78eull, 0xf9c20e81929dca58ull, 0xa9c7f967506b8aa1ull,
    0x3af12e0930d5d2c0ull, 0xd6d48c7c6d93fed2ull, 0x631836228469f42dull,
    0x1bbafeb498eaac0full, 0xd19b0bc2c0e092a5ull, 0xe407b8dbd830dc22ull,
    0x4fe2e4e5b0d5c4f8ull, 0x27ac88b8c4123bfaull, 0x162f15701ed4d884ull,
    0x0436f300ba4b483bull, 0x4b1b1792068173c0ull, 0x5b5c6890db57c153ull,
    0xb663ef09a02172d9ull, 0xadd0a3732443d062ull, 0x2dbec587448f8f27ull,
    0xa6adbdfec7b75fe3ull, 0x6b40f6e0bd6a5b2cull, 0x336db5bcf8ebbe48ull,
    0x70472387585808cfull, 0xceed6189829a0d4eull, 0x5e103c2fd5ea6ea9ull,
    0xae1f75481373b730ull, 0xaf9926ae8f1e39bcull, 0xdeb3e9a24cb85849ull,
    0xa5864d315dc08721ull, 0x88c6bdf286cba718ull, 0x1132c4959e707fb0ull,
    0xcb0e76b220dc1e8cull, 0x6798027537058e7eull, 0x8069a7a7f443f736ull,
    0x58d7763cd38f7662ull, 0xa25bd665514967bdull, 0x69959de1a9f6afe3ull,
    0x746b3ccf607a6bf3ull, 0x6c68083f85970eebull, 0x809eddc14b25b503ull,
    0x38c74c73062c37bdull, 0x1600a85ca2a8587cull, 0xb4b8965992cc9031ull,
    0xe7a0bc437d98547aull, 0x18668a126c89f3c2ull, 0xf3a9fc67ca7bd62dull,
    0x36c68898135a7936ull, 0xf4a7323f4e7298ecull, 0xe6dad97143bfec5cull,
    0x32ea9b6562a5932aull, 0x444dcafc5e5815bfull, 0x63233fec9a6717a2ull,
    0xe721467089d3de2full, 0xed318892db882ac8ull, 0x9544197dce2ca270ull,
    0xbe824845f349e537ull, 0xed1635a8f8263558ull, 0x65081fd4d3b16f8cull,
    0xfb9e18bfdafd6936ull, 0x0e4bac6cc6d89a08ull, 0xe67437920ca18e04ull,
    0xf07b9c28fb4da1fbull, 0x1c682581ebe14a93ull, 0x170fcf9f7163a826ull,
    0x08dc1e99491f39f2ull, 0xe3601086eac57ce6ull, 0xd78377909fc5c779ull,
    0xcfc9cca8c3a8abd3ull, 0x0e82c103bf524020ull, 0x3c9074379082b47full,
    0x5eb0f3423dd915eeull, 0xe47e4d9cc00d2a97ull, 0xc18de2cf53dd10a1ull,
    0x9462d0c517c18b9full, 0xf689f20d6c1d3897ull, 0x937d4ab4e498e67cull,
    0x32e880f4a80c8ce1ull, 0xf12af1e4c0c082cdull, 0xc59f1c15443f29efull,
    0xf43749a2f7db5d0dull, 0x0a8c6521a1879e30ull, 0x2ce4e5d646119125ull,
    0xf8609ed36e19a1a3ull, 0x486cb67c5ed7de00ull, 0xdee130989ef4c93dull,
    0xbe0ea4d82c8e8fa3ull, 0xf9447b561481b59eull, 0xc9b4a6799a475d34ull,
    0xf1e703288854ca1full, 0x7a36b9e4184348cbull, 0x87bb4185adad608eull,
    0xd7bd5fac25592df6ull, 0xd9ce839e6ce26cbeull, 0x8a2489ce66899640ull,
    0x5f8797b203609aefull, 0xf3ed3d15422affeeull, 0x1fd2d3b20463f5d3ull,
    0x0a7a7347e08f066cull, 0x1507bf583f5c5052ull, 0xb9076da5f8e7d861ull,
    0x66645c705f1896d1ull, 0x6edc37b93eae82c7ull, 0x53b687d6b5813b11ull,
    0xa530089b76e9e2f4ull, 0xe630bb9b8e9e95caull, 0x0878bd3c804e9cf7ull,
    0x6b83c2432a40e751ull, 0xaeeda897c4deb56aull, 0x192cec682fcb3bb8ull,
    0xa3b047fd5101fcdfull, 0xbd72d30e3cf561a0ull, 0xaaab2f34093119e8ull,
    0xd606afce00df97d1ull, 0x0c9ef2592ba0c29eull, 0xd8dc7769f192c13bull,
    0x089cd3e47f0cd760ull, 0x22f50134ec497dffull, 0x3e59ff84da1701f7ull,
    0xc7252b8f234ae6bdull, 0x8a163a2f81d230eaull, 0x694f38350ba91066ull,
    0x01f708c79ffc92b2ull, 0xa7d2ce3e43815df3ull, 0x80da9069ce8e2816ull,
    0x762f3c1b3fe46fbfull, 0x3b97dfd443e71f6bull, 0x9a89da94d7e9fc06ull,
    0x8be5f7c8812ce01aull, 0xaf88cb211e5c9fd0ull, 0x9af4b398f4121a35ull,
    0x765d086868ba291full, 0x1e9ba6aa53381499ull, 0x9e3000503aa8f56aull,
    0x99bf13823bd7af86ull, 0x11d4f18e4c9aa578ull, 0xb8d7dc7cc1bb3c1bull,
    0x66725e3d753ee72cull, 0x140e11898f57cfe7ull, 0xceecb56f486eebb6ull,
    0xff7d71490df06a5aull, 0x4240733f01bffdb3ull, 0x3de3006e3130bcd3ull,
    0xca102eb36e6e9290ull, 0x69cb06b82635327cull, 0xcb815cc743575520ull,
    0x21020c5af25e9d0dull, 0x56892c5e790995e8ull, 0x45f0e5602af60907ull,
    0xa418e18fbc362ed9ull, 0x758a47cabd2a6f9bull, 0x655056b9e9ae85edull,
    0x7b5382603906fbbcull, 0xb163111f16a9e41eull, 0x61d459aeb9052d31ull,
    0x4b4c86eb0849404bull, 0xb939891052382007ull, 0xd74dc0d782605100ull,
    0x223b14dec7321ff6ull, 0xfed565ec0e7cfca5ull, 0x67b896cce6a2633bull,
    0x5968b07da64638bcull, 0x1492e7de1e8d30b3ull, 0xc0e9883d8f0e64ddull,
    0x50ca55acca0599e3ull, 0x6029cf0945a62e18ull, 0x4061cf404264312cull,
    0x1284c20c0aeee125ull, 0x2faaa0305a6879cfull, 0xb7fc9c14603b7540ull,
    0x0e33d7f452b01e0aull, 0x00b8584569d78419ull, 0x1bd86d08083f632cull,
    0x0b8306a8f9e742fbull, 0xe32898d4d3642ef8ull, 0xe1900f3411861078ull,
    0xc53408f1600c3247ull, 0x15c306b1ed4c7240ull, 0x56c590a142d83704ull,
};

TEST(PovOutputPinned, GeneratedScenesWriteTheSameBytes) {
    const bool print = std::getenv("MIRDAN_PRINT_GOLDEN") != nullptr;
    // Printing takes a fixed number of seeds instead of the table's length, so a longer table can
    // be made by raising this number. In a normal run the table decides.
    const uint32_t seeds = print ? 240 : static_cast<uint32_t>(std::size(PinnedHashes));
    std::string table;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        // Each seed builds its own PovScene inside PinnedText.
        const std::string text = PinnedText(seed);
        const uint64_t hash = Fnv1a(text);
        if (print) {
            // An entry is 23 characters with its separator, so it fits with room for the closing
            // zero.
            char entry[40];
            // Leading zeros are kept so that the columns line up, and every third seed ends a row.
            std::snprintf(entry, sizeof entry, "0x%016llxull,%s", static_cast<unsigned long long>(hash),
                          seed % 3 == 0 ? "\n" : " ");
            table += entry;
            // Nothing is compared while printing, so a print run passes even when the output has
            // changed.
            continue;
        }
        // EXPECT lets the loop go on, so one run reports all the seeds that differ. Seeds start at
        // 1 and the table at 0, hence the - 1.
        EXPECT_EQ(hash, PinnedHashes[seed - 1]) << "seed " << seed;
        if (hash != PinnedHashes[seed - 1]) {
            const fs::path folder = fs::path(MIRDAN_TEST_OUTPUT_DIR) / "pinned";
            fs::create_directories(folder);
            // Binary mode keeps the CR LF ends as hashed. The stream is a temporary, so the file
            // is closed at the end of this statement. The kept text has <ROOT> in place of the
            // host folder.
            std::ofstream(folder / (std::to_string(seed) + ".txt"), std::ios::binary) << text;
        }
    }
    if (print) std::printf("%s\n", table.c_str());
}

// A scene of 3000 objects of the fixed kinds (some hidden, half with a
// library texture, every third with finish items), written with the
// object text kept in memory and with it going on into a temporary file
// after a few bytes: the same bytes each time, pinned as above.
std::string LargeSceneText(size_t scratchMemory) {
    // A fresh scene for each call, so the texts differ only if the memory limit makes them differ.
    PovScene scene;
    scene.AddDefaultView();
    // There are 16 kinds, taken in turn. The steps of 3, 11 and 13 below share no factor with 16,
    // so each kind also occurs with a finish, hidden and without shadow. The step of 2 does share
    // one: only the kinds at odd places get the texture.
    static const int Kinds[] = {ObjSphere, ObjBox,      ObjCylinder,    ObjCone,      ObjTorus,     ObjSuperellipsoid,
                                ObjTube,   ObjHalfSphere, ObjDisk,      ObjRing,      ObjFalsePrism, ObjQuarterTube,
                                ObjTruncatedCone, ObjPyramid, ObjQuarterTorus, ObjPlaneY};
    for (int i = 0; i < 3000; ++i) {
        // Lays the objects out in rows of 50, where i / 50 is a whole-number division. The last
        // one, i = 2999, stands in column 49 of row 59, at x 14.7 and y -14.75, with a size of
        // 0.6.
        const int k = scene.Add(Kinds[i % std::size(Kinds)], static_cast<float>(i % 50) * 0.3f,
                                -static_cast<float>(i / 50) * 0.25f, static_cast<float>(i % 7) - 3.0f, 0.2f + (i % 5) * 0.1f);
        // The first angle runs from 0 to 359 and the second from -180 to 179, so both signs are
        // written.
        scene.Rotate(k, static_cast<float>(i % 360), static_cast<float>((i * 7) % 360) - 180.0f, 0.0f);
        SceneObject& o = *ObjectTable[k];
        if (i % 2) scene.Texture(k, "Gold_Bright");
        if (i % 3 == 0) {
            o.finishOn[0] = o.finishOn[3] = o.finishOn[11] = 1;
            o.textureScale[0] = 2.0f;
        }
        if (i % 11 == 0) o.hidden = 1;
        if (i % 13 == 0) o.castShadows = 0;
    }
    // The limit is global and must be set before the write. It goes back to 16 MiB, the value of
    // the in-memory run, once the text is taken, so that later tests don't inherit a tiny one.
    SetPovScratchMemoryLimit(scratchMemory);
    const std::string text = WrittenWithStatus(scene, false);
    SetPovScratchMemoryLimit(size_t{16} << 20);
    return text;
}

TEST(PovOutputPinned, LargeSceneWritesTheSameBytesFromMemoryOrSpilled) {
    // This run keeps the object text in memory and serves as the measure for the others.
    const std::string inMemory = LargeSceneText(size_t{16} << 20);
    // Only the first 400 characters are shown on failure, as the text covers 3000 objects.
    EXPECT_EQ(Fnv1a(inMemory), 0xbc7951d3850d1befull) << inMemory.substr(0, 400);
    // The smallest limit goes over to the file almost at once, the others after more text has
    // gathered in memory. The texts are compared with == inside EXPECT_TRUE, so a difference
    // reports the limit and doesn't print both texts. Being equal to the pinned text, they need no
    // hash of their own.
    for (size_t limit : {size_t{1}, size_t{4000}, size_t{65536}}) EXPECT_TRUE(LargeSceneText(limit) == inMemory) << limit;
}

}  // namespace
