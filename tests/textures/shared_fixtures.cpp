// The editing tests' screen and input scripts and the POV-Ray writer tests'
// installation, compiled into this program too (each test folder is one
// program of its own).
#include "editing/edit_fixture.cpp"
#include "render/scene_fixture.cpp"
