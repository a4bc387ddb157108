// A preload of the test's failing allocator for the real program: the
// signal SIGRTMIN+6 asks that from then on one in every E2E_FAIL_EVERY of
// the allocations of all its threads fails, SIGRTMIN+7 that none does,
// and writes how many failed so far and how many were counted into the
// file E2E_FAIL_COUNT (made at the start). The program takes every signal
// it finds unhandled as an end: these two are handled here first, so it
// leaves them alone.
#include "../oom/FailingAllocator.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::int64_t gEvery = 0;
int gCount = -1;

void onArm(int) { oomtest::failOneInEvery(gEvery); }

// Digits by hand: a signal's handler may not format. The digits of `v`
// end at `end`; where they begin.
char* digitsOf(std::int64_t v, char* end) {
    do {
        *--end = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    return end;
}

void onStop(int) {
    oomtest::failOneInEvery(0);
    if (gCount < 0)
        return;
    // "refused counted"
    char line[64];
    char* end = line + sizeof line;
    char* from = digitsOf(oomtest::oneInEveryCounted(), end);
    *--from = ' ';
    from = digitsOf(oomtest::oneInEveryFailures(), from);
    (void)!::ftruncate(gCount, 0);
    (void)!::pwrite(gCount, from, size_t(end - from), 0);
}

__attribute__((constructor)) void start() {
    if (const char* every = std::getenv("E2E_FAIL_EVERY"))
        gEvery = std::atoll(every);
    if (const char* count = std::getenv("E2E_FAIL_COUNT"))
        gCount = ::open(count, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    struct sigaction how {};
    sigemptyset(&how.sa_mask);
    how.sa_flags = SA_RESTART;
    how.sa_handler = onArm;
    ::sigaction(SIGRTMIN + 6, &how, nullptr);
    how.sa_handler = onStop;
    ::sigaction(SIGRTMIN + 7, &how, nullptr);
}

} // namespace
