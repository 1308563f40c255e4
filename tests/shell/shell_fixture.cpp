/*
 * Saves screenshots and builds the input scripts the shell tests replay, with a wait after each
 * key so that none is dropped; a space is written as Space, and erasing starts from the end of the
 * field.
 */
#include "shell/shell_fixture.h"

#include <filesystem>

#include "platform/video.h"

std::string ShellTest::Shot(const std::string& name) {
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    std::string path = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    VideoSaveScreenshot(path.c_str());
    return path;
}

std::string TypeKeys(const std::string& text) {
    std::string script;
    for (char c : text) script += std::string("key ") + (c == ' ' ? std::string("Space") : std::string(1, c)) + "\nwait 15\n";
    return script;
}

std::string EraseField(int characters) {
    std::string script = "key End\nwait 15\n";
    for (int i = 0; i < characters; ++i) script += "key Backspace\nwait 15\n";
    return script;
}
