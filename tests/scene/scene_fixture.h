// A fresh modeller state per test, with D: mounted on a temporary folder
// holding SCENE\ and SYSTEM\, and a scene builder that fills every table.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/test_drive.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // D:\SCENE\<name>
    static std::string ScenePathOf(const char* name) { return std::string("D:\\SCENE\\") + name; }
    std::string HostScene(const char* name) const { return drive.root + "/SCENE/" + name; }
    std::string ReadScene(const char* name) const;

    TestDrive drive;
};

// Every object type, every light kind, cameras, a CSG group, fog layers,
// atmosphere, radiosity, map slots and finishes, a triangle store shared by
// a copy, B-spline paths and vertex lists.
void BuildFullScene();
// A small grey Targa picture for height fields at a DOS path (its folder made).
void WriteHeightPicture(const char* dosPath);

// Text of the first recorded message containing `part` ("" when none).
std::string FindMessage(const char* part);
