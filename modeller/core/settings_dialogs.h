// The environment dialog (paths and user name the modeller needs) and the
// virtual-memory dialog (SYSTEM\MODELLER.MEM). While MessageBoxAutoAnswer
// answers boxes at once (headless tests), both are cancelled at once.
#pragma once
#include <cstdint>

// Nine paths and names and "Run POV-Ray for Windows". The first field shows
// "RaytracerPath" and "RaytracerExeName" joined and is split back into them
// for Ok and Cancel alike; Ok stores the other fields. A field the user did
// not change keeps the whole setting, even one longer than the field holds.
// 1 Ok, 0 Cancel.
int EditEnvironment();

// True while "RaytracerPath", "UserName" or "IncludeTexture" is empty.
bool EnvironmentIncomplete();

// Minimum, maximum and virtual memory in kilobytes (512..32768) and the
// swap file's deletion. 1 written, 0 cancelled or refused (the old file
// stays).
int EditMemoryOptions();
