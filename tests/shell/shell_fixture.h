// A fresh platform and interface for the shell's tests, with the home on
// the repository's data folder (font, patterns) unless a test moves it.
#pragma once
#include <string>

#include "modeller/core/program.h"
#include "platform/dos.h"
#include "ui/ui_fixture.h"

class ShellTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string home = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
        StartDrive = home.substr(0, 2);
        StartDirectory = home.substr(2);
    }
    void TearDown() override {
        UiTest::TearDown();
        StartDrive = "C:";
        StartDirectory.clear();
    }
    // A screenshot under the test output folder, for a person to look at.
    static std::string Shot(const std::string& name);
};

// Input script lines that type text one key at a time (the line editor
// drops keys that arrive while it draws), and that erase a field's text.
std::string TypeKeys(const std::string& text);
std::string EraseField(int characters);
