// An Xvfb server of its own for one test, and what a desktop does to a
// window on it: the usable area it announces, keys typed through XTest, the
// window manager's close. Xlib stays inside xvfb.cpp (its names clash).
#pragma once
#include <cstdint>
#include <string>

class XvfbServer {
public:
    XvfbServer();   // 1920 x 1200; ok() false when Xvfb cannot start
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return connection_ != nullptr; }
    const std::string& name() const { return name_; }   // ":N", for DISPLAY

    // The desktop's usable area, as a window manager announces it (_NET_WORKAREA).
    void SetWorkArea(long x, long y, long width, long height) const;
    // The top-level window titled `title`; 0 when there is none.
    unsigned long FindWindow(const char* title) const;
    bool WindowSize(unsigned long window, int& width, int& height) const;
    void Focus(unsigned long window) const;
    // A key pressed and released, by its X keysym name ("KP_1", "Num_Lock"),
    // with a modifier held ("Alt_L") when one is named.
    void TypeKey(const char* keysym, const char* modifier = nullptr) const;
    // Where the window's top-left pixel is on the screen.
    bool WindowOrigin(unsigned long window, int& x, int& y) const;
    // The pointer to a screen point; a press or release of a mouse button.
    void MovePointer(int x, int y) const;
    void Button(int button, bool down) const;
    // A hash of what the window shows; 0 while it is unmapped, gone or of
    // one colour.
    uint64_t WindowPixelsHash(unsigned long window) const;
    // WM_DELETE_WINDOW, as a window manager sends it for the close button.
    void SendClose(unsigned long window) const;

private:
    void Start();
    int pid_ = -1;
    std::string name_;
    void* connection_ = nullptr;
};
