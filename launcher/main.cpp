#include "launcher/launcher.h"
#include "platform/process.h"

int main(int argc, char** argv) { ProcExit(LauncherMain(argc, argv)); }
