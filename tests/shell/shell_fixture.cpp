#include "shell/shell_fixture.h"

#include <filesystem>

#include "platform/video.h"

std::string ShellTest::Shot(const std::string& name) {
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    std::string path = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    VideoSaveScreenshot(path.c_str());
    return path;
}
