// Editing a large selection: removing half of N objects in one pass (the
// map from old to new numbers), removing the same objects one by one, and
// carrying a pivot move over to a selection of every object. Sizes are
// 2000, 10000 and 20000 objects; items/s counts objects handled.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/csg_commands.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"

namespace {

// N boxes; every second one selected; every tenth one an operand of the
// next base (objects 1, 11, 21, ... are bases).
void BuildScene(int32_t objects) {
    EmptyScene();
    AllocateScratchObject();
    for (int32_t i = 1; i <= objects; ++i) {
        ++ObjectCount;
        AllocateObjectRecord(ObjectCount);
        SceneObject& o = *ObjectTable[i];
        o.type = ObjBox;
        for (int k = 0; k < 3; ++k) o.scale[k] = 0.5f, o.translate[k] = static_cast<float>(i % 101) - 50;
        std::snprintf(o.name, sizeof o.name, "Cube%05d", i);
        o.dataIndex = -1;
        o.selected = i % 2 == 0;
    }
    RecountSelection();
    for (int32_t i = 1; i + 5 <= objects; i += 10) LinkCsgOperand(i, i + 5, CsgDifference);
}

void BM_RemoveHalfInOnePass(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene(n);
        std::vector<uint8_t> doomed(static_cast<size_t>(n) + 1, 0);
        for (int32_t i = 2; i <= n; i += 2) doomed[static_cast<size_t>(i)] = 1;
        state.ResumeTiming();
        RemoveObjects(doomed.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    EmptyScene();
}

void BM_RemoveHalfOneByOne(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene(n);
        state.ResumeTiming();
        for (int32_t i = n - (n % 2); i >= 2; i -= 2) RemoveSceneObject(i, 0);
    }
    state.SetItemsProcessed(state.iterations() * n);
    EmptyScene();
}

void BM_PivotMoveOfEveryObject(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    BuildScene(n);
    for (int32_t i = 1; i <= n; ++i) ObjectTable[i]->selected = 1;
    RecountSelection();
    for (auto _ : state) {
        BuildSelectionPivot();
        ObjectTable[0]->rotate[2] = 10;
        ApplyPivotToSelection(1);
    }
    state.SetItemsProcessed(state.iterations() * n);
    EmptyScene();
}

}  // namespace

BENCHMARK(BM_RemoveHalfInOnePass)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalfOneByOne)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PivotMoveOfEveryObject)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
