/*
 * Runs real workers through fw::Thread and checks what comes back to the thread that started them:
 * posted updates, exceptions from the work, the state and the stop flag. The work posts through
 * addUserInterfaceUpdate; dictionaries reach the setUserInterfaceUpdate handler in lists, while a
 * posted function is called itself. Delivery needs the test's event loop, which runToEnd keeps
 * going until finished(). The unhandled-exception handler is application-wide, so the fixture sets
 * its own before a test and puts the previous one back after it.
 */
#include <atomic>

#include <QSignalSpy>
#include <QTest>

#include "framework/core/Thread.h"
#include "framework/core/Unhandled.h"
#include "support/TestSupport.h"

namespace {

class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown must take it out before the fixture is
        // gone.
        previous_ = fw::setUnhandledExceptionHandler([this](const fw::RuntimeException& e) {
            unhandled.push_back(e.kind() + QStringLiteral(": ") + e.message());
        });
    }
    void TearDown() override { fw::setUnhandledExceptionHandler(previous_); }

    // Starts the thread and runs the main loop until its finished() signal.
    static void runToEnd(fw::Thread& thread) {
        // The spy listens before start(), so even work that ends at once is not missed. A failed
        // ASSERT leaves this function alone; the calling test goes on to its own checks.
        QSignalSpy done(&thread, &fw::Thread::finished);
        thread.start();
        ASSERT_TRUE(done.wait(5000));
    }

    QStringList unhandled;

private:
    fw::UnhandledExceptionHandler previous_;
};

TEST_F(ThreadTest, UpdatesArriveInOrderOnTheMainLoop) {
    fw::Thread thread;
    const QThread* mainThread = QThread::currentThread();
    QStringList seen;
    bool allOnMain = true;
    thread.setRun([](fw::Thread& t) {
        for (int i = 0; i < 200; ++i)
            t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("progress"), i}});
        t.addUserInterfaceUpdate([] {}); // a function between dictionaries keeps its place
        t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("end"), true}});
    });
    thread.setUserInterfaceUpdate([&](const QList<QVariantMap>& updates) {
        allOnMain = allOnMain && QThread::currentThread() == mainThread;
        // One call may bring several dictionaries. How they are grouped is left open; the order
        // across all calls is what counts.
        for (const QVariantMap& u : updates)
            seen << u.firstKey() + QLatin1Char('=') + u.first().toString();
    });
    runToEnd(thread);
    // 200 progress entries and one end; the empty function adds nothing to the list.
    ASSERT_EQ(seen.size(), 201);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(seen[i], QStringLiteral("progress=%1").arg(i));
    EXPECT_EQ(seen.last(), "end=true");
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(thread.state(), fw::Thread::State::Finished);
}

TEST_F(ThreadTest, FunctionsAndDictionariesInterleaveInPostingOrder) {
    fw::Thread thread;
    QStringList seen;
    thread.setRun([&seen](fw::Thread& t) {
        t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("a"), 1}});
        t.addUserInterfaceUpdate([&seen] { seen << QStringLiteral("f"); });
        t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("b"), 2}});
    });
    // If b were joined to the list that a arrived in, the function would come late and seen would
    // read a, b, f.
    thread.setUserInterfaceUpdate([&](const QList<QVariantMap>& updates) {
        for (const QVariantMap& u : updates)
            seen << u.firstKey();
    });
    runToEnd(thread);
    EXPECT_EQ(seen, (QStringList{"a", "f", "b"}));
}

TEST_F(ThreadTest, ExceptionInTheWorkIsPostedBack) {
    struct Row {
        const char* name;
        bool withOnError;
    };
    for (const Row row : {Row{"to onError", true}, Row{"to the unhandled handler", false}}) {
        SCOPED_TRACE(row.name);
        // The rows share the fixture's list, so a report from one must not count for the next.
        unhandled.clear();
        fw::Thread thread;
        QStringList order;
        thread.setRun([](fw::Thread& t) {
            // Posted before the throw, this update must still be delivered, and ahead of the
            // error.
            t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("progress"), 1}});
            throw fw::OutOfBoundsException(QStringLiteral("index 9"));
        });
        thread.setUserInterfaceUpdate([&](const QList<QVariantMap>&) { order << QStringLiteral("update"); });
        if (row.withOnError)
            thread.setOnError([&](const fw::RuntimeException& e) {
                EXPECT_TRUE(e.isKind(QStringLiteral("OutOfBoundsException")));
                order << QStringLiteral("error: ") + e.message();
            });
        runToEnd(thread);
        if (row.withOnError) {
            EXPECT_EQ(order, (QStringList{"update", "error: index 9"}));
            EXPECT_TRUE(unhandled.isEmpty());
        } else {
            EXPECT_EQ(order, QStringList{"update"});
            EXPECT_EQ(unhandled, QStringList{"OutOfBoundsException: index 9"});
        }
    }
}

TEST_F(ThreadTest, ExceptionInAnUpdateHandlerGoesToTheHandler) {
    fw::Thread thread;
    thread.setRun([](fw::Thread& t) { t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("x"), 1}}); });
    thread.setUserInterfaceUpdate([](const QList<QVariantMap>&) { throw std::runtime_error("update failed"); });
    runToEnd(thread);
    EXPECT_EQ(unhandled, QStringList{"RuntimeException: update failed"});
}

TEST_F(ThreadTest, StopRequestIsSeenByTheWork) {
    fw::Thread thread;
    // Written on the worker and read on the test's thread, hence atomic.
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    thread.setRun([&](fw::Thread& t) {
        started = true;
        // Should the stop never be seen, the work ends by itself after 5 s and the test fails
        // instead of hanging.
        const QDeadlineTimer limit(5000);
        while (!t.shouldStop() && !limit.hasExpired())
            QThread::msleep(1);
        // Asked again because the loop also ends at the limit; there this gives false.
        sawStop = t.shouldStop();
    });
    EXPECT_EQ(thread.state(), fw::Thread::State::NotRunning);
    thread.start();
    // Running and the refused second start are checked once the work has really begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 5000));
    EXPECT_EQ(thread.state(), fw::Thread::State::Running);
    EXPECT_THROW(thread.start(), fw::ThreadAlreadyRunningException);
    thread.requestStop();
    ASSERT_TRUE(thread.wait(5000));
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(thread.state(), fw::Thread::State::Finished);
}

TEST_F(ThreadTest, RunsAgainAfterFinishingWithAFreshStopFlag) {
    fw::Thread thread;
    int runs = 0;
    std::atomic<bool> stopSeenAtStart{false};
    thread.setRun([&](fw::Thread& t) {
        stopSeenAtStart = stopSeenAtStart || t.shouldStop();
        // The function runs on the main loop, so a plain int is enough for the count.
        t.addUserInterfaceUpdate([&] { ++runs; });
    });
    // A stop asked for before the start must not reach the run that follows.
    thread.requestStop();
    runToEnd(thread);
    runToEnd(thread);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(stopSeenAtStart);
}

TEST_F(ThreadTest, DeletingTheThreadStopsAndDropsPendingUpdates) {
    // Declared outside the block, as the handler refers to it and must not outlive it.
    int delivered = 0;
    {
        fw::Thread thread;
        thread.setRun([](fw::Thread& t) {
            t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("x"), 1}});
            // No time limit here: the loop ends through the stop that the destructor requests.
            while (!t.shouldStop())
                QThread::msleep(1);
        });
        thread.setUserInterfaceUpdate([&](const QList<QVariantMap>&) { ++delivered; });
        thread.start();
    } // requests the stop and waits
    // The loop did not run while the thread lived, so its update could not be delivered yet;
    // running it now would show one left in the queue.
    QTest::qWait(20);
    EXPECT_EQ(delivered, 0);
}

} // namespace
