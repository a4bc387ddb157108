// A preload for the real program that holds its main thread on request, as
// a call into a library that never returns would hold it (a reply of the
// display's that never comes): the signal SIGRTMIN+8, sent to the process,
// is passed on to the main thread, whose handler creates the file named by
// E2E_HOLD_MARK and then waits for ever, every other signal's handler still
// running on top of it. The program takes every signal it finds unhandled
// as an end: this one is handled here first, so it leaves it alone. Built
// with the tests only; the program itself holds no such hook.
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const char* gMark = nullptr;

} // namespace

// Outside the anonymous namespace and of C linkage, so that the hold watch's
// stack names it: the run expects this hold.
extern "C" __attribute__((visibility("default"), noinline)) void e2e_hold_main_thread(int signal) {
    const pid_t process = ::getpid();
    if (::syscall(SYS_gettid) != process) {
        // The main thread's id is the process's.
        ::syscall(SYS_tgkill, process, process, signal);
        return;
    }
    if (gMark) {
        const int made = ::open(gMark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made >= 0)
            ::close(made);
    }
    for (;;)
        ::pause();
}

namespace {

__attribute__((constructor)) void start() {
    gMark = std::getenv("E2E_HOLD_MARK");
    struct sigaction how {};
    // Nothing is masked: the program's own handlers (its end, the hold
    // watch's look at the stack) run while this one holds.
    sigemptyset(&how.sa_mask);
    how.sa_flags = SA_RESTART;
    how.sa_handler = e2e_hold_main_thread;
    ::sigaction(SIGRTMIN + 8, &how, nullptr);
}

} // namespace
