// Editing a large selection: removing half of N objects in one pass (the
// map from old to new numbers), removing the same objects one by one, and
// carrying a pivot move over to a selection of every object. Sizes are
// 2000, 10000 and 20000 objects; items/s counts objects handled.
// BM_NamesScale times, in the same iterations, 1000, 10000 and 20000
// creations of one kind and 1000 and 10000 rotation copies of one object
// (each new object named), and gives the cost per object at each size and
// the ratio of the cost at 10000 to that at 1000 (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/csg_commands.h"
#include "modeller/edit/duplicate.h"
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

// Seconds to create n boxes in an empty scene.
double Creations(int32_t n) {
    EmptyScene();
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < n; ++i) CreateSceneObject(ObjBox, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds for n rotation copies of one box, as "Copy by rotation" makes them.
double RotationCopies(int32_t n) {
    EmptyScene();
    CreateSceneObject(ObjBox, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int32_t k = 1; k <= n; ++k)
        if (DuplicateObject(1, 1)) PlaceRotationCopy(ObjectCount, 1, k, n, 360, 5, 1, true, 0, nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NamesScale(benchmark::State& state) {
    double create1k = 0, create10k = 0, create20k = 0, copy1k = 0, copy10k = 0;
    for (auto _ : state) {
        create1k += Creations(1000);
        create10k += Creations(10000);
        create20k += Creations(20000);
        copy1k += RotationCopies(1000);
        copy10k += RotationCopies(10000);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["create us/obj @1k"] = create1k / n / 1000 * 1e6;
    state.counters["create us/obj @10k"] = create10k / n / 10000 * 1e6;
    state.counters["create us/obj @20k"] = create20k / n / 20000 * 1e6;
    state.counters["create ratio 10k/1k"] = (create10k / 10000) / (create1k / 1000);
    state.counters["copy us/obj @1k"] = copy1k / n / 1000 * 1e6;
    state.counters["copy us/obj @10k"] = copy10k / n / 10000 * 1e6;
    state.counters["copy ratio 10k/1k"] = (copy10k / 10000) / (copy1k / 1000);
    EmptyScene();
}

}  // namespace

BENCHMARK(BM_NamesScale)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RemoveHalfInOnePass)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalfOneByOne)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PivotMoveOfEveryObject)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
