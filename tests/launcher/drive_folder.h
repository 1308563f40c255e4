// A fresh folder mounted as drive D: for one test.
#pragma once
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <string>

#include "platform/dos.h"
#include "support/temp_folder.h"

class DriveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[PATH_MAX];
        root = realpath(folder.path().c_str(), buffer) ? buffer : folder.path();
        setenv("MIRDAN_DRIVE_D", root.c_str(), 1);
        DosResetForTests();
    }
    void TearDown() override {
        unsetenv("MIRDAN_DRIVE_D");
        DosResetForTests();
    }
    TempFolder folder;
    std::string root;   // the folder's real host path
};
