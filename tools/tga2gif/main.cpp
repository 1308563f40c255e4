/*
 * Sets up write-signal handling, then runs the converter for its exit status.
 */
#include "platform/process.h"
#include "tools/tga2gif/converter.h"

int main(int argc, char** argv) {
    ProcIgnoreWriteSignals();
    return ConverterMain(argc, argv);
}
