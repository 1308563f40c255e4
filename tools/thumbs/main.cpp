/*
 * Sets up write-signal handling, then runs the renderer for its exit status.
 */
#include "platform/process.h"
#include "tools/thumbs/thumbnail_renderer.h"

int main(int argc, char** argv) {
    ProcIgnoreWriteSignals();
    return ThumbnailRendererMain(argc, argv);
}
