#include "framework/gui/HoldWatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>

#include "framework/core/Demangle.h"

namespace fw::HoldWatch {

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// When the main thread last turned its event loop (each look at the events,
// each wait for more), in nanoseconds of the steady clock.
std::atomic<std::int64_t> lastTurn{0};

// The main thread's stack, taken by its own handler of the signal the watch
// sends it (the default of which is to ignore it, so no other part of the
// program takes it).
constexpr int kStackSignal = SIGURG;
constexpr int kMaxFrames = 64;
void* frames[kMaxFrames];
std::atomic<int> frameCount{-1};

void takeStack(int) {
    const int n = backtrace(frames, kMaxFrames);
    frameCount.store(n, std::memory_order_release);
}

// The frame as backtrace_symbols gives it ("binary(mangled+0x12) [0xaddr]"),
// its name demangled when it has one.
QByteArray frameName(const char* raw) {
    const QByteArray frame(raw);
    const qsizetype open = frame.indexOf('('), plus = frame.indexOf('+', open);
    if (open >= 0 && plus > open + 1)
        return detail::demangle(frame.mid(open + 1, plus - open - 1).constData()).toUtf8() + "  " + frame;
    return frame;
}

// How long the thread has waited, ready to run, for a processor: the
// second number of its schedstat, in nanoseconds; 0 where the system keeps
// none. On a loaded machine a hold is partly that wait, which is the
// machine's and not the program's.
std::int64_t waitedForAProcessorNs(const QByteArray& schedstat) {
    std::FILE* in = std::fopen(schedstat.constData(), "re");
    if (!in)
        return 0;
    unsigned long long ran = 0, waited = 0;
    const bool read = std::fscanf(in, "%llu %llu", &ran, &waited) == 2;
    std::fclose(in);
    return read ? std::int64_t(waited) : 0;
}

void writeStack(std::FILE* out) {
    const int n = frameCount.load(std::memory_order_acquire);
    if (n <= 0) {
        std::fputs("  (the main thread's stack could not be taken)\n", out);
        return;
    }
    char** names = backtrace_symbols(frames, n);
    // The first frames are the handler's own.
    for (int i = 2; i < n; ++i)
        std::fprintf(out, "  %s\n", names ? frameName(names[i]).constData() : "?");
    std::free(names);
}

// Set, and the watch's thread woken and joined, as the application object
// goes, before its event dispatcher does.
bool stopping = false;
std::mutex stopLock;
std::condition_variable stopped;
std::thread* watching = nullptr;

void stop() {
    {
        const std::lock_guard<std::mutex> guard(stopLock);
        stopping = true;
    }
    stopped.notify_all();
    if (watching && watching->joinable())
        watching->join();
}

// Waits `d`; false once the watch is to stop.
bool waitFor(std::chrono::milliseconds d) {
    std::unique_lock<std::mutex> guard(stopLock);
    return !stopped.wait_for(guard, d, [] { return stopping; });
}

void watch(QAbstractEventDispatcher* dispatcher, pthread_t mainThread, const QByteArray& schedstat, std::FILE* out,
           std::int64_t limitNs) {
    constexpr auto kAskEvery = std::chrono::milliseconds(100);
    std::int64_t askedAt = nowNs();
    std::int64_t waitedAtAsk = waitedForAProcessorNs(schedstat);
    bool held = false;
    for (;;) {
        // A loop that sleeps turns once woken: an idle program answers.
        dispatcher->wakeUp();
        if (!waitFor(kAskEvery))
            return;
        const std::int64_t now = nowNs();
        if (lastTurn.load(std::memory_order_acquire) >= askedAt) {
            const std::int64_t waited = waitedForAProcessorNs(schedstat);
            if (held) {
                std::fprintf(out, "hold over: %lld ms, %lld ms of it waiting for a processor\n",
                             static_cast<long long>((now - askedAt) / 1000000),
                             static_cast<long long>((waited - waitedAtAsk) / 1000000));
                std::fflush(out);
                held = false;
            }
            askedAt = now;
            waitedAtAsk = waited;
            continue;
        }
        if (!held && now - askedAt > limitNs) {
            held = true;
            frameCount.store(-1, std::memory_order_relaxed);
            pthread_kill(mainThread, kStackSignal);
            for (int i = 0; i < 100 && frameCount.load(std::memory_order_acquire) < 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::fprintf(out, "hold: the main thread held past %lld ms\n",
                         static_cast<long long>(limitNs / 1000000));
            writeStack(out);
            std::fflush(out);
        }
    }
}

} // namespace

void startFromEnvironment() {
    static bool started = false;
    const QByteArray file = qgetenv("TAVRO_HOLD_WATCH");
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (started || file.isEmpty() || !dispatcher)
        return;
    std::FILE* out = std::fopen(file.constData(), "a");
    if (!out)
        return;
    started = true;
    bool known = false;
    const int ms = qEnvironmentVariableIntValue("TAVRO_HOLD_WATCH_MS", &known);
    const std::int64_t limitNs = std::int64_t(known && ms > 0 ? ms : 500) * 1000000;
    // Each turn of the loop, nested ones too (a question's, a work's poll),
    // is an answer: the dispatcher says so before it looks at the events and
    // before it waits for them.
    const auto turned = [] { lastTurn.store(nowNs(), std::memory_order_release); };
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, turned, Qt::DirectConnection);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, turned, Qt::DirectConnection);
    turned();
    // Walked once here: the first walk loads what it needs, which a signal
    // handler may not.
    void* warm[4];
    backtrace(warm, 4);
    struct sigaction action {};
    action.sa_handler = takeStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(kStackSignal, &action, nullptr);
    const QByteArray schedstat = "/proc/self/task/" + QByteArray::number(qint64(::gettid())) + "/schedstat";
    watching = new std::thread(watch, dispatcher, pthread_self(), schedstat, out, limitNs);
    qAddPostRoutine(stop);
}

} // namespace fw::HoldWatch
