// Console keys from the host's standard input.
#include "platform/console.h"

#include "platform/process.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace {

std::deque<int> Pending;   // bytes of a key already read
bool InputEnded = false;

// Raw, no-echo terminal mode for the length of one read.
class RawTerminal {
public:
    RawTerminal() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios raw = saved_;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_iflag &= static_cast<tcflag_t>(~ICRNL);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawTerminal() {
        if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

bool Readable(int timeoutMs) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return poll(&fd, 1, timeoutMs) > 0 && (fd.revents & (POLLIN | POLLHUP)) != 0;
}

int ReadByte() {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) continue;
        InputEnded = true;
        return -1;
    }
}

// One key into Pending; false at the end of the input. Waits when asked.
bool FetchKey(bool wait) {
    if (!Pending.empty()) return true;
    if (InputEnded) return false;
    RawTerminal raw;
    // A request to end (ProcWatchTermination) ends a wait for a key.
    for (;;) {
        if (ProcTerminationSignal() != 0) return false;
        if (Readable(wait ? 200 : 0)) break;
        if (!wait) return false;
    }
    int byte = ReadByte();
    if (byte < 0) return false;
    if (byte == '\n') byte = '\r';
    if (byte == 27 && isatty(STDIN_FILENO) && Readable(25)) {
        // An escape sequence: the rest of it arrives at once.
        while (Readable(5) && ReadByte() >= 0) {
        }
        Pending.push_back(0);
        Pending.push_back(0);
        return true;
    }
    Pending.push_back(byte);
    return true;
}

}  // namespace

bool ConsoleKeyWaiting() { return FetchKey(false); }

int ConsoleKeyRead() {
    if (!FetchKey(true)) return -1;
    const int key = Pending.front();
    Pending.pop_front();
    return key;
}

void ConsoleDiscardKeys() {
    if (!isatty(STDIN_FILENO)) return;
    Pending.clear();
    tcflush(STDIN_FILENO, TCIFLUSH);
}
