// One check of the scene's invariants, for tests that change the scene:
// counts, CSG partners, unique names, triangle store and B-spline path users,
// vertex lists. Each broken rule is a test failure naming the object.
#pragma once
#include <string>

void ExpectSceneInvariants();

// A scene file's text without its ";Date=" and ";Time=" lines, for
// comparing two saves of one scene.
std::string WithoutClock(const std::string& sceneText);
