// Ends the test program, with a line on standard error, when a call that
// must return at once is still waiting after some seconds (an open on a FIFO,
// say): a clear failure instead of a test that hangs until its timeout.
#pragma once
#include <signal.h>
#include <unistd.h>

class Watchdog {
public:
    explicit Watchdog(unsigned seconds) {
        signal(SIGALRM, [](int) {
            const char text[] = "a call that must return at once waited (a FIFO or a device read?)\n";
            (void)!write(2, text, sizeof text - 1);
            _exit(3);
        });
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
