// The watch over the main thread that the end-to-end runs start: a loop
// that waits for events is no hold; work that keeps the loop from turning
// past the limit is named with the main thread's stack as it held, and how
// long it held once it is over.
#include <chrono>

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
    const qsizetype over = report.indexOf(QStringLiteral("hold over: "));
    const int heldMs = report.mid(over + 11).section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_GE(heldMs, 1000) << report.toStdString();
    EXPECT_EQ(report.count(QStringLiteral("hold:")), 1) << "one hold reported more than once";
    qunsetenv("TAVRO_HOLD_WATCH");
    qunsetenv("TAVRO_HOLD_WATCH_MS");
}

} // namespace
