// Hostile scene files: a generated scene's file cut, doubled, flipped and
// stretched in every way a table of mutations lists. Whatever the reader
// makes of one: no crash, no file on disk changed by the load, the notes in
// the one box of the program's style, the tables sound, and what was kept
// saves, reloads without a note and saves again the same, with a POV-Ray
// file free of nan and inf. A sample of the classes also renders in POV-Ray
// 3.7; MIRDAN_HOSTILE_ALL=1 takes and renders every case (README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/option_file.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_files.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "scene_generator.h"
#include "support/povray_run.h"
#include "support/scene_invariants.h"
#include "support/scene_text.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text) {
    Lines lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string JoinLines(const Lines& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// Where the sections of a scene file begin: the settings, each light and
// camera kind, the init section's end, each object group, the end line.
std::vector<size_t> SectionStarts(const Lines& lines) {
    std::vector<size_t> starts;
    std::string lastKey;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::string key = l.substr(0, l.find_first_of(" :=0123456789"));
        if (l.compare(0, 7, "Object ") == 0) key = l.substr(0, l.find(':'));
        if (key != lastKey) starts.push_back(i);
        lastKey = key;
    }
    return starts;
}

// The numbers a hostile file puts where a number stands.
const char* const Extremes[] = {"1e308",  "-1e308", "-0",     "4.9e-324", "2.2e-308", "1e-45",     "nan",
                                "-nan",   "NaN",    "inf",    "-inf",     "Infinity", "0x7fffffff", "+5",
                                "5.",     ".5",     "1e",     "--1",      "1e+",      "99999999999999999999",
                                "-2147483649", "4294967296", "1,5",    "3.4028236e38", "-3.4028236e38", "٣"};

bool IsNumberToken(const std::string& t) {
    return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' || t[0] == '.');
}

// Every number of line `at` replaced by an extreme, chosen by `pick`.
std::string WithExtremes(const Lines& lines, size_t at, size_t pick) {
    Lines out = lines;
    std::string& line = out[at];
    std::string result;
    size_t i = 0, count = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            result += line[i++];
            continue;
        }
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        const std::string token = line.substr(i, end - i);
        const bool key = result.find(':') == std::string::npos && result.find('=') == std::string::npos &&
                         line.compare(0, 7, "Object ") == 0;
        result += !key && IsNumberToken(token) ? Extremes[(pick + count++) % std::size(Extremes)] : token;
        i = end;
    }
    line = result;
    return JoinLines(out);
}

struct Mutation {
    const char* name;
    // How many cases the class has for a file of these lines.
    std::function<size_t(const Lines&, const std::string&)> count;
    std::function<std::string(const Lines&, const std::string&, size_t)> make;
};

std::mt19937 Engine(size_t index) { return std::mt19937(static_cast<uint32_t>(index * 2654435761u + 17u)); }

const Mutation Mutations[] = {
    {"cut at a line start", [](const Lines& l, const std::string&) { return l.size() + 1; },
     [](const Lines& l, const std::string&, size_t k) { return JoinLines(Lines(l.begin(), l.begin() + static_cast<long>(k))); }},
    {"cut inside a line", [](const Lines& l, const std::string&) { return l.size(); },
     [](const Lines&, const std::string& text, size_t k) {
         size_t start = 0;
         for (size_t n = 0; n < k; ++n) start = text.find("\r\n", start) + 2;
         const size_t end = text.find("\r\n", start);
         auto e = Engine(k);
         return text.substr(0, start + (end - start + 1) * (e() % 1000) / 1000);   // may cut the CR LF in two
     }},
    {"section left out", [](const Lines& l, const std::string&) { return SectionStarts(l).size(); },
     [](const Lines& l, const std::string&, size_t k) {
         const std::vector<size_t> s = SectionStarts(l);
         Lines out(l.begin(), l.begin() + static_cast<long>(s[k]));
         out.insert(out.end(), l.begin() + static_cast<long>(k + 1 < s.size() ? s[k + 1] : l.size()), l.end());
         return JoinLines(out);
     }},
    {"section twice", [](const Lines& l, const std::string&) { return SectionStarts(l).size(); },
     [](const Lines& l, const std::string&, size_t k) {
         const std::vector<size_t> s = SectionStarts(l);
         const size_t end = k + 1 < s.size() ? s[k + 1] : l.size();
         Lines out(l.begin(), l.begin() + static_cast<long>(end));
         out.insert(out.end(), l.begin() + static_cast<long>(s[k]), l.end());
         return JoinLines(out);
     }},
    {"section moved to the end", [](const Lines& l, const std::string&) { return SectionStarts(l).size(); },
     [](const Lines& l, const std::string&, size_t k) {
         const std::vector<size_t> s = SectionStarts(l);
         const size_t end = k + 1 < s.size() ? s[k + 1] : l.size();
         Lines out(l.begin(), l.begin() + static_cast<long>(s[k]));
         out.insert(out.end(), l.begin() + static_cast<long>(end), l.end());
         out.insert(out.end(), l.begin() + static_cast<long>(s[k]), l.begin() + static_cast<long>(end));
         return JoinLines(out);
     }},
    {"numbers of a line extreme", [](const Lines& l, const std::string&) { return l.size(); },
     [](const Lines& l, const std::string&, size_t k) { return WithExtremes(l, k, k); }},
    {"byte flipped", [](const Lines&, const std::string& t) { return t.size() / 8 + 1; },
     [](const Lines&, const std::string& text, size_t k) {
         std::string out = text;
         auto e = Engine(k);
         for (int n = 0; n < 3 && !out.empty(); ++n) out[e() % out.size()] ^= static_cast<char>(1u << (e() % 8));
         return out;
     }},
    {"NUL bytes", [](const Lines& l, const std::string&) { return l.size(); },
     [](const Lines& l, const std::string&, size_t k) {
         Lines out = l;
         auto e = Engine(k);
         out[k].insert(out[k].empty() ? 0 : e() % out[k].size(), std::string(1 + e() % 3, '\0'));
         return JoinLines(out);
     }},
    {"line ends", [](const Lines&, const std::string&) { return size_t{6}; },
     [](const Lines& l, const std::string&, size_t k) {
         if (k == 0) return JoinLines(l, "\n");
         if (k == 1) return JoinLines(l, "\r");
         if (k == 2) return JoinLines(l, "\r\r\n");
         if (k == 3) return JoinLines(l, "\n\r");
         std::string out;
         auto e = Engine(k);
         static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
         for (const std::string& line : l) out += line + ends[e() % 4];
         if (k == 5 && !out.empty()) out.pop_back();   // no end on the last line
         return out;
     }},
    {"long line", [](const Lines& l, const std::string&) { return SectionStarts(l).size(); },
     [](const Lines& l, const std::string&, size_t k) {
         // A line of 10 MB: a section's first line stretched (its key
         // kept), or a line of its own before it.
         const std::vector<size_t> s = SectionStarts(l);
         Lines out = l;
         if (k % 2 == 0)
             out[s[k]] += std::string(10u << 20, k % 4 == 0 ? 'A' : '9');
         else
             out.insert(out.begin() + static_cast<long>(s[k]), std::string(10u << 20, ' ') + "x");
         return JoinLines(out);
     }},
    {"foreign characters", [](const Lines& l, const std::string&) { return l.size(); },
     [](const Lines& l, const std::string&, size_t k) {
         // Latin-1 and UTF-8 letters, Ctrl-Z and DEL in place of a token.
         static const char* const words[] = {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9", "\x1A", "\x7F", "\xEF\xBB\xBF",
                                             "na\xC3\xAFve_object", "\xFF\xFE", "%", "%2", "%zz", "|", "\t"};
         Lines out = l;
         std::string& line = out[k];
         const size_t at = line.rfind(' ');
         line = (at == std::string::npos ? line : line.substr(0, at + 1)) + words[k % std::size(words)];
         return JoinLines(out);
     }},
};

// Every file below the folder, with its size and time of change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> FilesBelow(const std::string& root) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return files;
}

std::string Messages() {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}

// The notes of a load come in one box at its end, naming the file.
void ExpectNotesInStyle(const std::string& path) {
    if (SceneLoadProblemCount == 0) return;
    ASSERT_GT(RecordedMessageCount(), 0);
    const std::string text = RecordedMessageAt(RecordedMessageCount() - 1).text;
    EXPECT_TRUE(text.find("|Scene " + path + "|") != std::string::npos ||
                text.find("|The file " + path + "|isn't a scene file !") != std::string::npos)
        << text;
}

// The outcome of one case, for the render sample.
struct Outcome {
    bool loaded = false;
    bool renders = false;   // objects kept, and the checks before a render pass
};

// D:\SCENE\MUT.SCN merged into the generated scene: the scene's settings
// and objects stay as they were, the merged ones come after them, and the
// whole reloads as saved.
void ExpectMergeKeepsTheScene(PovScene& scene) {
    EmptyScene();
    ResetSceneSettings();
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\GEN.SCN"), 1);
    const SavedSceneParts before = SceneParts(ReadHostFile(scene.Host("SCENE/GEN.SCN")));
    ClearRecordedMessages();
    LoadSceneFile("D:\\SCENE\\MUT.SCN", 0, 1, 0);   // 0 for a file refused whole
    ExpectNotesInStyle("D:\\SCENE\\MUT.SCN");
    ExpectSceneInvariants();
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\C.SCN", 0, nullptr), 1);
    const SavedSceneParts after = SceneParts(ReadHostFile(scene.Host("SCENE/C.SCN")));
    EXPECT_TRUE(MergeKeptTheScene(before, after)) << "the merge changed the scene's settings or objects";
    EmptyScene();
    ResetSceneSettings();
    ClearRecordedMessages();
    EXPECT_EQ(LoadWholeScene("D:\\SCENE\\C.SCN"), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << Messages();
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\D.SCN", 0, nullptr), 1);
    EXPECT_TRUE(ReadHostFile(scene.Host("SCENE/C.SCN")) == ReadHostFile(scene.Host("SCENE/D.SCN")))
        << "the merged scene saved again differently";
}

// The written scene rendered through its option file at 16 x 12.
void ExpectCleanRender(PovScene& scene) {
    ClearRenderOptionFlags();
    SetRenderOptionFlag(FlagResolutionOther, 1);
    SetRenderOptionFlag(FlagQualityOptimum, 1);
    Config.ResolutionX = 16;
    Config.ResolutionY = 12;
    ASSERT_EQ(WriteRenderOptionFile(BuildRenderOptionText(RenderFinal, CurrentRenderZone)), 1);
    const PovRayRun run = RunPovRay(scene.Host("POVRAY"), {"MIRDAN.INI"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(run.parseError) << Describe(run);
    const std::vector<std::string> warnings = UnexpectedWarnings(run);
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
}

Outcome CheckOne(PovScene& scene, const std::string& text, const std::string& label, bool render) {
    SCOPED_TRACE(label);
    Outcome outcome;
    scene.drive.folder.Write("SCENE/MUT.SCN", text);
    for (const char* name : {"SCENE/A.SCN", "SCENE/B.SCN"}) std::remove(scene.Host(name).c_str());
    // Loaded over the generated scene: a file refused whole (one without a
    // line of a scene) keeps it.
    EmptyScene();
    ResetSceneSettings();
    EXPECT_EQ(LoadWholeScene("D:\\SCENE\\GEN.SCN"), 1);
    const auto before = FilesBelow(scene.drive.root);
    ClearRecordedMessages();
    outcome.loaded = LoadWholeScene("D:\\SCENE\\MUT.SCN") == 1;
    EXPECT_TRUE(before == FilesBelow(scene.drive.root)) << "the load changed a file";
    ExpectNotesInStyle("D:\\SCENE\\MUT.SCN");
    ExpectSceneInvariants();
    if (!outcome.loaded) {
        EXPECT_NE(Messages().find("|The file D:\\SCENE\\MUT.SCN|isn't a scene file !"), std::string::npos) << Messages();
        EXPECT_EQ(WriteSceneFile("D:\\SCENE\\A.SCN", 0, nullptr), 1);
        EXPECT_TRUE(WithoutClock(ReadHostFile(scene.Host("SCENE/A.SCN"))) ==
                    WithoutClock(ReadHostFile(scene.Host("SCENE/GEN.SCN"))))
            << "a refused file changed the scene";
        ExpectMergeKeepsTheScene(scene);
        return outcome;
    }
    // What was kept saves, reloads without a note and saves again the same.
    if (WriteSceneFile("D:\\SCENE\\A.SCN", 0, nullptr) != 1) {
        ADD_FAILURE() << "no save: " << Messages();
        return outcome;
    }
    const std::string geometry = SourcedGeometry();
    EmptyScene();
    ResetSceneSettings();
    ClearRecordedMessages();
    EXPECT_EQ(LoadWholeScene("D:\\SCENE\\A.SCN"), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << Messages();
    EXPECT_EQ(geometry, SourcedGeometry());
    EXPECT_EQ(WriteSceneFile("D:\\SCENE\\B.SCN", 0, nullptr), 1);
    const std::string a = ReadHostFile(scene.Host("SCENE/A.SCN")), b = ReadHostFile(scene.Host("SCENE/B.SCN"));
    EXPECT_TRUE(a == b) << "saved again differently";
    if (ObjectCount > 0) {
        const std::string pov = scene.Write();
        EXPECT_FALSE(HasNonFiniteNumber(pov));
        ClearRecordedMessages();
        outcome.renders = CheckRenderFiles() == 1;
    }
    if (render && outcome.renders) ExpectCleanRender(scene);
    ExpectMergeKeepsTheScene(scene);
    return outcome;
}

class HostileSceneFiles : public ::testing::TestWithParam<uint32_t> {};

TEST_P(HostileSceneFiles, EveryMutationLoadsSoundlyAndReloadsAsSaved) {
    const uint32_t seed = GetParam();
    PovScene scene;
    BuildGeneratedScene(scene, seed);
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\GEN.SCN", 0, nullptr), 1);
    const std::string original = ReadHostFile(scene.Host("SCENE/GEN.SCN"));
    const Lines lines = SplitLines(original);
    const bool longRun = std::getenv("MIRDAN_HOSTILE_ALL") != nullptr;
    for (size_t c = 0; c < std::size(Mutations); ++c) {
        const Mutation& m = Mutations[c];
        const size_t count = m.count(lines, original);
        // CI takes a spread of 16 cases of each class (4 of the 10 MB
        // lines) and renders the first case that keeps something to render
        // of one class in three; a long run takes and renders every case.
        const size_t spread = std::strcmp(m.name, "long line") == 0 ? 4 : 16;
        const size_t step = longRun || count <= spread ? 1 : count / spread;
        bool rendered = !longRun && (c + seed) % 3 != 0;
        for (size_t k = 0; k < count; k += step) {
            const std::string label = std::string(m.name) + " #" + std::to_string(k) + ", seed " + std::to_string(seed);
            const Outcome outcome = CheckOne(scene, m.make(lines, original, k), label, longRun || !rendered);
            rendered = rendered || outcome.renders;
            if (HasFailure()) {
                const fs::path keep = fs::path(MIRDAN_TEST_OUTPUT_DIR) / "hostile" / std::to_string(seed);
                fs::create_directories(keep);
                fs::copy_file(scene.Host("SCENE/MUT.SCN"), keep / "FAILED.SCN", fs::copy_options::overwrite_existing);
                FAIL() << label << " (kept in " << keep.string() << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileSceneFiles, ::testing::Range(GeneratedSceneFirstSeed(), GeneratedSceneFirstSeed() + GeneratedSceneCount(4)));

}  // namespace
