// The scene's objects rendered by Debian's POV-Ray 3.7: the object writer's
// text inside a small frame of our own (camera, light, white background
// left out), a tiny picture, and what came of it.
#pragma once
#include <string>

struct ShapeRender {
    bool ran = false;          // povray started and ended with 0
    std::string output;        // what it said
    std::string pov;           // the scene text rendered
    int width = 0, height = 0;
    int lit = 0;               // pixels brighter than the black background
    int litLeft = 0, litRight = 0, litTop = 0, litBottom = 0;   // bounds of the lit pixels
};

// Writes folder/scene.pov (camera at `eye` looking at `target`, user
// coordinates) and renders it to folder/scene.png, 96 x 72 unless asked.
ShapeRender RenderSceneObjects(const std::string& folder, const double eye[3], const double target[3], int width = 96,
                               int height = 72);
