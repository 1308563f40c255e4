/*
 * Sets up signal handling before the launcher runs, then exits with its status.
 */
#include "launcher/launcher.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    ProcIgnoreWriteSignals();
    ProcWatchTermination();
    ProcExit(LauncherMain(argc, argv));
}
