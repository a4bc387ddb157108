// The watch over the main thread that the end-to-end runs start: a loop
// that waits for events is no hold; work that keeps the loop from turning
// past the limit is named with the main thread's stack as it held, and how
// long it held once it is over, and how much of that the main thread waited
// for a processor that another thread had.
#include <atomic>
#include <chrono>
#include <thread>

#include <pthread.h>
#include <sched.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/gui/HoldWatch.h"
#include "support/Soon.h"

// Work that holds the main thread (external, not inlined: the watch names
// it by the program's exported names).
__attribute__((noinline)) void holdWatchTestHoldsTheMainThread(std::chrono::milliseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    volatile unsigned spins = 0;
    while (std::chrono::steady_clock::now() < end)
        spins = spins + 1;
}

namespace {

TEST(HoldWatchTest, AWaitingLoopIsNoHoldAndWorkThatHoldsIsNamedWithItsStack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holds.txt"));
    qputenv("TAVRO_HOLD_WATCH", QFile::encodeName(path));
    // A limit a loaded machine does not reach by its own delays.
    qputenv("TAVRO_HOLD_WATCH_MS", "1000");
    fw::HoldWatch::startFromEnvironment();
    const auto text = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The loop waits, woken by the watch's asks: answered each time.
    QTest::qWait(2500);
    EXPECT_EQ(text(), QString()) << "a hold while the loop only waited";
    holdWatchTestHoldsTheMainThread(std::chrono::milliseconds(2500));
    // Over once the loop turns again.
    ASSERT_SOON(text().contains(QStringLiteral("hold over: ")));
    const QString report = text();
    EXPECT_TRUE(report.startsWith(QStringLiteral("hold: the main thread held past 1000 ms\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("holdWatchTestHoldsTheMainThread"))) << report.toStdString();
    // "hold over: N ms, W ms of it waiting for a processor"
    const auto overLine = [](const QString& report, int which) {
        qsizetype at = -1;
        for (int i = 0; i <= which; ++i)
            at = report.indexOf(QStringLiteral("hold over: "), at + 1);
        return at < 0 ? QStringList() : report.mid(at + 11).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    };
    const QStringList first = overLine(report, 0);
    ASSERT_GE(first.size(), 9) << report.toStdString();
    EXPECT_GE(first[0].toInt(), 1000) << report.toStdString();
    EXPECT_EQ(first.mid(3).join(QLatin1Char(' ')), QStringLiteral("ms of it waiting for a processor"));
    EXPECT_LE(first[2].toInt(), first[0].toInt()) << report.toStdString();
    EXPECT_EQ(report.count(QStringLiteral("hold:")), 1) << "one hold reported more than once";

    // The same hold with another thread busy on the main thread's one
    // processor: about half of it is spent waiting for that processor.
    cpu_set_t before;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    std::atomic<bool> busy{true};
    std::thread rival([&busy, one] {
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        while (busy.load(std::memory_order_relaxed)) {
        }
    });
    holdWatchTestHoldsTheMainThread(std::chrono::milliseconds(2500));
    busy = false;
    rival.join();
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof before, &before), 0);
    ASSERT_SOON(text().count(QStringLiteral("hold over: ")) == 2);
    const QStringList second = overLine(text(), 1);
    ASSERT_GE(second.size(), 9) << text().toStdString();
    EXPECT_GE(second[0].toInt(), 1000) << text().toStdString();
    EXPECT_GE(second[2].toInt(), 500) << text().toStdString();
    EXPECT_LE(second[2].toInt(), second[0].toInt()) << text().toStdString();
    qunsetenv("TAVRO_HOLD_WATCH");
    qunsetenv("TAVRO_HOLD_WATCH_MS");
}

} // namespace
