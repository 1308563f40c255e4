// Generated scenes worked on by random sequences of the editing tools'
// own routines (copies of one object and of the selection, CSG links made
// and undone, deletions, the SET and ADD dialogs with zero, negative and
// huge values, the object dialog's values, the selection's attributes,
// blob options): whatever the sequence leaves keeps the tables sound, saves,
// reloads without a note and saves again the same, passes the checks before
// a render and renders in POV-Ray 3.7.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/csg_commands.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/edit/object_commands.h"
#include "modeller/render/render_files.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "scene_generator.h"
#include "support/scene_invariants.h"

namespace {

// Both zeros, negative and tiny values, whole turns and huge values. 3.4e38 is just under the
// largest float, so it stays finite when a step casts it to float.
const double Extremes[] = {0, -0.0, -1, -0.5, 1e-6, -1e-6, 2, 360, -720, 1e30, -1e30, 3.4e38, 0.25};

class Steps {
public:
    // The seed alone fixes the draws, so a failing sequence can be run again from its test
    // parameter.
    explicit Steps(uint32_t seed) : engine_(seed * 7u + 3u) {}
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    // Objects are numbered from 1, which leaves 0 free to mean that the scene is empty.
    int32_t Object() { return ObjectCount > 0 ? Int(1, ObjectCount) : 0; }
    // About one draw in four comes from Extremes. The others run from -5.0 to 5.0 in tenths: a
    // draw of 17 gives 1.7.
    double Value() { return Int(0, 3) == 0 ? Extremes[Int(0, static_cast<int>(std::size(Extremes)) - 1)] : Int(-50, 50) / 10.0; }

private:
    std::mt19937 engine_;
};

// One tool step on the scene; its name for the trace.
std::string Step(Steps& s) {
    const int32_t k = s.Object();
    if (k == 0) return "none";
    switch (s.Int(0, 8)) {
        case 0: DuplicateObject(k, 1); return "copy of " + std::to_string(k);
        case 1: {
            // Braces evaluate their items from left to right, so the two draws keep their order.
            const float offset[3] = {static_cast<float>(s.Value()), static_cast<float>(s.Value()), 0};
            DuplicateSelection(offset, 1);
            return "copy of the selection";
        }
        case 2: {
            const int32_t other = s.Object();
            // Gives 0 or 2 to 5 and never 1: a first draw of 1 selects 0, any other leads to a
            // second draw. The other operand may be k itself, so linking an object to itself is
            // tried as well.
            const int operation = s.Int(0, 5) == 1 ? 0 : s.Int(2, 5);
            LinkCsgOperand(k, other, operation);
            return "CSG " + std::to_string(operation) + " of " + std::to_string(other) + " on " + std::to_string(k);
        }
        case 3: {
            // One flag per object, indexed by its number from 1, hence the extra slot at 0. A
            // second object is flagged about one time in three, and when it is k again only one
            // object goes.
            std::vector<uint8_t> doomed(static_cast<size_t>(ObjectCount) + 1, 0);
            doomed[static_cast<size_t>(k)] = 1;
            if (s.Int(0, 2) == 0) doomed[static_cast<size_t>(s.Object())] = 1;
            RemoveObjects(doomed.data());
            return "deletion";
        }
        case 4:
        case 5: {
            const double values[3] = {s.Value(), s.Value(), s.Value()};
            // The last flag is fixed at 1, so at least one of the three values is in use.
            const uint8_t use[3] = {static_cast<uint8_t>(s.Int(0, 1)), static_cast<uint8_t>(s.Int(0, 1)), 1};
            const int operation = s.Int(0, 2);
            const bool add = s.Int(0, 1) == 1;
            ApplyNumericChange(k, operation, values, use, add);
            return std::string(add ? "ADD " : "SET ") + std::to_string(operation) + " on " + std::to_string(k);
        }
        case 6: {
            ObjectDialogValues v;
            // Starts from the object's present values, so that only the fields drawn below change.
            // The two slots may coincide, and then the second value stands.
            ReadObjectDialogValues(*ObjectTable[k], v);
            v.values[s.Int(0, 17)] = s.Value();
            v.values[s.Int(0, 17)] = s.Value();
            v.hidden = static_cast<uint8_t>(s.Int(0, 1));
            v.selected = static_cast<uint8_t>(s.Int(0, 1));
            v.displayMode = static_cast<uint8_t>(s.Int(0, 2));
            StoreObjectDialogValues(k, v);
            return "object dialog on " + std::to_string(k);
        }
        case 7: {
            int choice[5];
            for (int& c : choice) c = s.Int(0, 2);
            ApplySelectedAttributes(choice);
            return "selection attributes";
        }
        default:
            // Blob options are applied to the two blob types only; for another object the step
            // does nothing and is traced as "none".
            if (ObjectTable[k]->type == ObjSphericalBlob || ObjectTable[k]->type == ObjCylindricalBlob) {
                ApplyBlobOptions(k, s.Int(0, 3), s.Value(), s.Value());
                return "blob options on " + std::to_string(k);
            }
            return "none";
    }
}

class ToolSequences : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ToolSequences, WhatTheToolsLeaveReloadsAsSavedAndRenders) {
    const uint32_t seed = GetParam();
    PovScene scene;
    BuildGeneratedScene(scene, seed);
    Steps steps(seed);
    std::string done;
    for (int n = 0; n < 16; ++n) {
        done += Step(steps) + "; ";
        SCOPED_TRACE(done);
        ExpectSceneInvariants();
        // Stops at the first step that breaks the tables, so the trace ends with the step at fault
        // and no later step works on a damaged scene.
        if (HasFailure()) return;
    }
    // The trace inside the loop ends with each pass, so the sequence is attached again for the
    // checks that follow.
    SCOPED_TRACE(done);
    // Drops whatever the steps recorded, so the messages from here on come from the checks.
    ClearRecordedMessages();
    EXPECT_EQ(CheckRenderFiles(), 1);
    ExpectSceneReloadsAsSaved(true);
}

// Range leaves out its end: a first seed of 5 and a count of 16 would run seeds 5 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, ToolSequences,
                         ::testing::Range(GeneratedSceneFirstSeed(), GeneratedSceneFirstSeed() + GeneratedSceneCount(16)));

}  // namespace
