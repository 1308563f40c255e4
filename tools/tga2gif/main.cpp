#include "tools/tga2gif/converter.h"

int main(int argc, char** argv) { return ConverterMain(argc, argv); }
