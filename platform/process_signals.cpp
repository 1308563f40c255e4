// The signals a failed write would raise, and the requests to end (SIGTERM,
// SIGHUP) taken as the window's close.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>


#include "platform/process.h"

namespace {

volatile sig_atomic_t TerminationSignal = 0;
volatile sig_atomic_t TerminationCount = 0;
volatile sig_atomic_t ForegroundChild = 0;
int RequestGrace = -1;

extern "C" void OnTermination(int signal) {
    TerminationSignal = signal;
    TerminationCount = TerminationCount + 1;
    const pid_t child = ForegroundChild;
    if (child > 0) kill(child, signal);
}

}  // namespace

void ProcIgnoreWriteSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void ProcWatchTermination() {
    struct sigaction watch = {};
    watch.sa_handler = OnTermination;
    sigemptyset(&watch.sa_mask);
    watch.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &watch, nullptr);
    sigaction(SIGHUP, &watch, nullptr);
}

void ProcEndWithParent() {
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    // The parent may have gone before the request was made.
    if (getppid() != parent) raise(SIGHUP);
}

int ProcTerminationSignal() { return TerminationSignal; }
int ProcTerminationCount() { return TerminationCount; }

void ProcSetForegroundChild(int pid) {
    ForegroundChild = pid;
    // A request that came while the child was being started.
    if (pid > 0 && TerminationSignal != 0) kill(pid, TerminationSignal);
}

void ProcSetRequestGrace(int milliseconds) { RequestGrace = milliseconds; }
int ProcRequestGrace() { return RequestGrace; }
