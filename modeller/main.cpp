// The modeller, SYSTEM\MODELLER.OVL: started by the launcher MIRDAN from its
// home directory, it ends with the exit code that tells the launcher what
// to run next (150: nothing more).
#include "modeller/core/startup.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    ProcIgnoreWriteSignals();
    ProcWatchTermination();
    return ModellerMain(argc, argv);
}
