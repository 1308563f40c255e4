// An installation on drive D: for the render command's tests: POV-Ray's
// folder with a program file, SCENE, SYSTEM, the default texture library,
// a map library; a scene named TEST.SCN with one sphere, a camera and an
// omni light. Tests check what a render wrote, or that it wrote nothing.
#pragma once
#include <cstdint>
#include <string>

#include "support/test_drive.h"
#include "ui/ui_fixture.h"

class RenderRig : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scene content in user coordinates.
    int AddSphere(float x, float y, float z);
    int AddOmni(float x, float y, float z);
    void AddCamera(float x, float y, float z);

    // 640 x 480 in 256 colours with the interface font and the mouse.
    void OpenInterface();

    // Plays an input script while the code under test polls.
    static void Play(const std::string& script);
    // A press long enough for every poll of a dialog's loop to see it.
    static std::string ClickAt(int32_t x, int32_t y);

    std::string Host(const std::string& relative) const { return drive->root + "/" + relative; }
    bool HostExists(const std::string& relative) const;
    // What a stopped render must leave as it was: no .POV, .INC, option
    // file, configuration or scene file written.
    void ExpectNothingWritten() const;
    // Message boxes recorded since the last ClearRecordedMessages.
    std::string Messages() const;

    TestDrive* drive = nullptr;
    int handOvers = 0;
};
