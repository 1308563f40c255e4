// The modeller's settings: every key of SYSTEM\MODELLER.CFG, with its
// built-in default. Text settings are held in upper case once read.
#pragma once
#include <cstdint>
#include <string>

struct ModellerConfig {
    std::string UserName;
    std::string RaytracerPath;        // directory of POV-Ray, ending with a backslash
    std::string RaytracerExeName;
    std::string PathToLastScene;
    std::string PathToPovScene;
    std::string PathToRenderImage;
    std::string PathToViewerImage;
    std::string PathToViewerScene;
    std::string PathToEditor;
    std::string PathToSpecificInc;
    std::string LastImage;
    std::string PatternPath;
    std::string TrueTypePath;
    std::string GraphicMode = "640";  // "320", "640", "800" or "1024"
    int PaletteInterface = 256;       // 16 or 256
    std::string IncludeTexture;       // texture library list file
    uint8_t BeepInterface = 1;
    uint8_t DisplayPattern = 0;
    uint8_t MouseSpeed = 5;
    uint8_t RightButtons = 0;
    uint8_t SaveWhenExit = 1;
    uint8_t FadeInterface = 1;
    uint8_t MicrosoftMouse = 1;
    uint8_t MouseMenu = 0;
    uint8_t ModeLastTrace = 0;
    uint8_t FollowSelection = 1;
    uint8_t PaletteTrace = 2;
    int TorusSegment = 10;
    int HFPrecision = 20;
    uint8_t DitherControl = 0;
    char GraphicCard = 'G';
    double AntiAliasValue = 0.3;
    double JitterValue = 1.0;
    int AntiAliasDepth = 2;
    int ResolutionX = 320;
    int ResolutionY = 240;
    uint8_t POVForWindows = 0;
    uint8_t DebugMode = 0;
    uint8_t GenerateHidden = 0;
    uint8_t AnalyseTexture = 1;
    uint8_t DisplayAxis = 1;
    uint8_t GrilleType = 1;
    uint8_t DisplayGrid = 1;
    // ColorCamera .. ColorGrid live in InterfaceColors (the colour scheme).
    uint8_t ShowControlPoint = 1;
    uint8_t LoadMirdanScn = 1;
    std::string Library[10];          // "Library#01" .. "Library#10": MappingLibraryPath
};

extern ModellerConfig Config;

// Back to the built-in defaults (tests).
void ResetConfigDefaults();
