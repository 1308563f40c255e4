// Generated scenes: each is saved through the scene writer, reloaded and
// saved again (the two files the same to the byte), then passes the checks
// before a render and gives a .POV and "MIRDAN.INI" that POV-Ray 3.7 parses
// and renders at a tiny size without an error.
//
// CI runs the fixed seeds below; a longer run takes its count and first
// seed from MIRDAN_GENERATED_SCENES and MIRDAN_GENERATED_SEED (README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/render_files.h"
#include "modeller/render/option_file.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "support/povray_run.h"
#include "scene_generator.h"
#include "support/scene_invariants.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The first line where two texts differ, with its neighbours.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    int line = 0;
    while (true) {
        ++line;
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "";
        if (l != r || moreLeft != moreRight)
            return "line " + std::to_string(line) + ":\n  saved:    " + l + "\n  reloaded: " + r;
    }
}

std::string RecordedMessagesText() {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}

// Where failing scenes are kept for a person to look at.
void KeepFailingScene(const PovScene& scene, uint32_t seed) {
    const fs::path folder = fs::path(MIRDAN_TEST_OUTPUT_DIR) / "generated" / std::to_string(seed);
    fs::create_directories(folder);
    for (const char* file : {"SCENE/GEN.SCN", "SCENE/MUT.SCN", "SCENE/AGAIN.SCN", "POV/FIXTURE.POV", "POVRAY/MIRDAN.INI", "POVRAY/povray.out"}) {
        std::error_code ignored;
        fs::copy_file(scene.Host(file), folder / fs::path(file).filename(), fs::copy_options::overwrite_existing, ignored);
    }
}

// With MIRDAN_SCENE_CORPUS set, every generated scene file is also written
// there (GEN<seed>.SCN; seed 0 keeps nothing): the seed corpus of the scene reader's fuzz target.
void KeepForCorpus(const std::string& text, uint32_t seed) {
    const char* folder = std::getenv("MIRDAN_SCENE_CORPUS");
    if (seed == 0 || folder == nullptr || folder[0] == '\0') return;
    fs::create_directories(folder);
    std::ofstream(fs::path(folder) / ("GEN" + std::to_string(seed) + ".SCN"), std::ios::binary) << text;
}

// Renders the scene in memory through "MIRDAN.INI" at a tiny size; the
// options vary with the seed.
PovRayRun RenderTiny(PovScene& scene, uint32_t seed) {
    const std::string pov = scene.Write();
    EXPECT_FALSE(pov.empty());
    ClearRenderOptionFlags();
    SetRenderOptionFlag(FlagResolutionOther, 1);
    SetRenderOptionFlag(seed % 2 ? FlagQualityOptimum : FlagQualityTexture, 1);
    SetRenderOptionFlag(FlagAntialiasing, seed % 3 == 0 ? 1 : 0);
    Config.ResolutionX = 16;
    Config.ResolutionY = 12;
    EXPECT_EQ(WriteRenderOptionFile(BuildRenderOptionText(RenderFinal, CurrentRenderZone)), 1);
    return RunPovRay(scene.Host("POVRAY"), {"MIRDAN.INI"});
}

void ExpectCleanRender(const PovRayRun& run, uint32_t seed) {
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << "seed " << seed << "\n" << Describe(run);
    EXPECT_FALSE(run.parseError) << "seed " << seed << "\n" << Describe(run);
    const std::vector<std::string> warnings = UnexpectedWarnings(run);
    EXPECT_TRUE(warnings.empty()) << "seed " << seed << ": " << (warnings.empty() ? "" : warnings.front());
}

// Saves the scene as D:\SCENE\GEN.SCN, reloads it (without a problem) and
// saves it again as AGAIN.SCN: the two files the same to the byte.
void ExpectReloadAsSaved(const PovScene& scene, uint32_t seed) {
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\GEN.SCN", 0, nullptr), 1);
    const std::string saved = ReadHostFile(scene.Host("SCENE/GEN.SCN")), geometry = SourcedGeometry();
    KeepForCorpus(saved, seed);
    EmptyScene();
    ResetSceneSettings();
    ClearRecordedMessages();
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\GEN.SCN"), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << RecordedMessagesText();
    EXPECT_EQ(geometry, SourcedGeometry()) << "seed " << seed;   // the triangles of source files too
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\AGAIN.SCN", 0, nullptr), 1);
    const std::string again = ReadHostFile(scene.Host("SCENE/AGAIN.SCN"));
    EXPECT_TRUE(saved == again) << "seed " << seed << ", " << FirstDifference(saved, again);
}

class GeneratedScenes : public ::testing::TestWithParam<uint32_t> {};

TEST_P(GeneratedScenes, ReloadAsSavedAndRenderInPovRay) {
    const uint32_t seed = GetParam();
    PovScene scene;
    BuildGeneratedScene(scene, seed);
    // (a) Saved, reloaded and saved again: the same bytes.
    ExpectReloadAsSaved(scene, seed);
    // (b) The checks before a render pass, and POV-Ray renders the files.
    ClearRecordedMessages();
    EXPECT_EQ(CheckRenderFiles(), 1) << RecordedMessagesText();
    EXPECT_EQ(CheckTexturesInLibrary(0), 1) << RecordedMessagesText();
    ExpectCleanRender(RenderTiny(scene, seed), seed);
    if (HasFailure()) KeepFailingScene(scene, seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedScenes,
                         ::testing::Range(GeneratedSceneFirstSeed(), GeneratedSceneFirstSeed() + GeneratedSceneCount(40)));

// A generated scene file with hostile values written into it: whatever the
// reader takes from it (mended or noted) saves, reloads without a problem
// and saves again the same, and renders once the checks before a render
// pass.
class MutatedScenes : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MutatedScenes, WhatLoadsReloadsAsSavedAndRenders) {
    const uint32_t seed = GetParam();
    PovScene scene;
    BuildGeneratedScene(scene, seed);
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\GEN.SCN", 0, nullptr), 1);
    scene.drive.folder.Write("SCENE/MUT.SCN", MutateSceneText(ReadHostFile(scene.Host("SCENE/GEN.SCN")), seed));
    EmptyScene();
    ResetSceneSettings();
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\MUT.SCN"), 1);
    ExpectReloadAsSaved(scene, 0);
    ClearRecordedMessages();
    if (ObjectCount > 0 && CheckRenderFiles()) ExpectCleanRender(RenderTiny(scene, seed), seed);
    if (HasFailure()) KeepFailingScene(scene, seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MutatedScenes,
                         ::testing::Range(GeneratedSceneFirstSeed(), GeneratedSceneFirstSeed() + GeneratedSceneCount(40)));

}  // namespace
