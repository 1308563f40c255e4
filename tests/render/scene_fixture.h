// Scenes for the POV-Ray writer tests: an installation on drive D: (output,
// image, POV-Ray, texture, map and flare folders), a fixed clock, and
// helpers that build objects, lights and cameras in user coordinates (the
// stored Y and Z are negated, as the modeller keeps them).
#pragma once
#include <string>
#include <vector>

#include "support/povray_run.h"
#include "support/test_drive.h"

class PovScene {
public:
    PovScene();
    ~PovScene();

    TestDrive drive;

    // Objects (returns the object number).
    int Add(int type, float x, float y, float z, float size = 0.5f);
    void Rotate(int k, float rx, float ry, float rz);
    void Texture(int k, const char* identifier);
    int AddRawMesh(float x, float y, float z);         // a small pyramid in a new store
    int CopyObject(int k, float x, float y, float z);   // shares the store
    void SetVertices(int k, const std::vector<float>& xyz);
    void SetPathVertices(int k, const std::vector<float>& xyzr);  // world form, then normalised

    // Lights and the camera.
    int AddOmni(float x, float y, float z);
    int AddSpot(float x, float y, float z, float tx, float ty, float tz);
    int AddArea(float x, float y, float z);
    int AddCylindrical(float x, float y, float z, float tx, float ty, float tz);
    void SetCamera(float x, float y, float z, float tx, float ty, float tz);

    // A camera and one light looking at the origin.
    void AddDefaultView();

    // Writes the scene's .INC and .POV; the .POV text ("" on failure).
    std::string Write();
    // Renders the written scene through "MIRDAN.INI" (mode 3, 64 x 48).
    PovRayRun Render();

    std::string Host(const std::string& relative) const { return drive.root + "/" + relative; }
};

// Whole every-feature scene of the golden file.
void BuildFullFixture(PovScene& scene);

// Compares text with a golden file of tests/fixtures/render; with
// MIRDAN_UPDATE_GOLDENS=1 in the environment the golden is rewritten.
void ExpectGolden(const std::string& name, const std::string& text);
