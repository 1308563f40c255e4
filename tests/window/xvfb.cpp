/*
 * Starts a private X server, connects to it and plays the desktop's part for a window under test.
 * The constructor tries Start until a connection exists, and every other call uses that one
 * connection, so callers check ok() first. Input goes in through XTest and properties and messages
 * through plain Xlib, while windows are found and looked at by asking the server. The calls that
 * send something end with XSync, so the server has processed the request when they return, though
 * the program under test may not have reacted yet.
 */
#include "window/xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace {
::Display* X(void* connection) { return static_cast<::Display*>(connection); }

// Xlib's own handler ends the process on any error, such as a window that
// went away between two calls; the calls report failure instead.
int KeepGoing(::Display*, XErrorEvent*) { return 0; }
}  // namespace

XvfbServer::XvfbServer() {
    // The handler belongs to the whole process, not to this connection, and stays set after the
    // server is gone.
    XSetErrorHandler(KeepGoing);
    // Servers starting at once may race for a display number: a few tries.
    for (int attempt = 0; attempt < 3 && !connection_; ++attempt) Start();
}

void XvfbServer::Start() {
    // A retry first ends and reaps the server of the failed attempt, so at most one child is held
    // at a time.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Xvfb picks a free display and writes its number on the pipe when ready.
    int pipes[2];
    if (pipe2(pipes, O_CLOEXEC) != 0) return;
    // Both ends were made close-on-exec; clearing the flag on the write end lets Xvfb inherit it,
    // while the read end stays with this process.
    fcntl(pipes[1], F_SETFD, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(pipes[1]), "-screen", "0", "1920x1200x24",
                                     "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/usr/bin/Xvfb", &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, only the child holds the write end, so the read below sees the end of
    // the pipe if Xvfb dies early instead of waiting forever.
    close(pipes[1]);
    // The number and its line end may come in more than one write.
    std::string number;
    char c = 0;
    // `c` keeps the last byte read and so tells a complete number from a cut one: "99" and a line
    // end give ":99", while "99" and then the end of the pipe leaves no connection.
    while (pid_ > 0 && number.size() < 16) {
        const ssize_t got = read(pipes[0], &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || c == '\n') break;
        number += c;
    }
    close(pipes[0]);
    if (number.empty() || c != '\n') return;
    name_ = ":" + number;
    connection_ = XOpenDisplay(name_.c_str());
}

XvfbServer::~XvfbServer() {
    // The connection is closed while the server still runs, since Xlib treats a lost server as a
    // fatal error that the handler above does not cover.
    if (connection_) XCloseDisplay(X(connection_));
    if (pid_ > 0) {
        // A server that does not end on SIGTERM within a few seconds is killed.
        kill(pid_, SIGTERM);
        for (int waited = 0; waited < 3000; waited += 20) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            usleep(20 * 1000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void XvfbServer::SetWorkArea(long x, long y, long width, long height) const {
    // Xlib takes items of format 32 as an array of long, even where a long has 64 bits.
    long area[4] = {x, y, width, height};
    ::Display* d = X(connection_);
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(area), 4);
    XSync(d, False);
}

unsigned long XvfbServer::FindWindow(const char* title) const {
    ::Display* d = X(connection_);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Only direct children of the root are looked at, so a window placed inside a frame window
    // would not be found. The first match ends the search.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(d, children[i], &name) && name) {
                if (std::strcmp(name, title) == 0) found = children[i];
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    return found;
}

bool XvfbServer::WindowSize(unsigned long window, int& width, int& height) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(X(connection_), window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

void XvfbServer::Focus(unsigned long window) const {
    XSetInputFocus(X(connection_), window, RevertToParent, CurrentTime);
    XSync(X(connection_), False);
}

void XvfbServer::TypeKey(const char* keysym, const char* modifier) const {
    ::Display* d = X(connection_);
    // A keysym is turned into the physical key that carries it, so the server's modifier state
    // decides what the key means: "KP_End" types 1 while Num Lock is on.
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
    const KeyCode held = modifier ? XKeysymToKeycode(d, XStringToKeysym(modifier)) : 0;
    // The modifier goes down before the key and up after it, so both the press and the release of
    // the key happen under it.
    if (held) XTestFakeKeyEvent(d, held, True, 0);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    if (held) XTestFakeKeyEvent(d, held, False, 0);
    XSync(d, False);
}

bool XvfbServer::WindowOrigin(unsigned long window, int& x, int& y) const {
    ::Display* d = X(connection_);
    Window child;
    // The window's own point 0,0 is translated into root coordinates, which also holds when the
    // window is nested in others.
    return XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
}

void XvfbServer::MovePointer(int x, int y) const {
    // Screen -1 means the screen the pointer is already on.
    XTestFakeMotionEvent(X(connection_), -1, x, y, 0);
    XSync(X(connection_), False);
}

void XvfbServer::Button(int button, bool down) const {
    XTestFakeButtonEvent(X(connection_), static_cast<unsigned>(button), down ? True : False, 0);
    XSync(X(connection_), False);
}

uint64_t XvfbServer::WindowPixelsHash(unsigned long window) const {
    ::Display* d = X(connection_);
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, so the state is checked first; a window
    // that vanishes in between yields a null image.
    if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable) return 0;
    XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 0;
    uint64_t hash = 1469598103934665603ull;
    bool uniform = true;
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uniform = uniform && pixel == first;
            hash = (hash ^ pixel) * 1099511628211ull;
        }
    XDestroyImage(image);
    // The lowest bit is set so that a real picture never hashes to 0, the value kept for nothing
    // to see. Hashes of 6 and 7 thus both become 7.
    return uniform ? 0 : hash | 1;
}

void XvfbServer::SendClose(unsigned long window) const {
    ::Display* d = X(connection_);
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(d, window, False, NoEventMask, &close);
    XSync(d, False);
}
