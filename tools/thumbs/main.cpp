#include "tools/thumbs/thumbnail_renderer.h"

int main(int argc, char** argv) { return ThumbnailRendererMain(argc, argv); }
