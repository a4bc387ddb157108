// The alert and the confirmation: their answers, from any thread.
#include <thread>

#include <QCoreApplication>
#include <QThread>

#include "framework/core/Exceptions.h"
#include "framework/gui/TestHooks.h"
#include "support/DialogAnswers.h"
#include "support/TestSupport.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

// The answers are queued before the calls because a modal call does not return until it is
// answered. The number queued comes back as gAlertESC for an alert, 1 being true, and as gConfirm
// itself for a confirmation.
TEST(AlertsTest, AnswersLeftInTheGlobals) {
    fw::TestHooks::Scope hooks;
    GeneralU::Init();
    tvtest::SeenDialog seen[4];
    tvtest::answerMessage(1, &seen[0]);
    GeneralU::ShowAlert("Grid not saved", "The disk is full.", nullptr);
    EXPECT_TRUE(GeneralU::gAlertESC);  // closed with Escape
    tvtest::answerMessage(0, &seen[1]);
    GeneralU::ShowAlert("again", "", nullptr);
    // The flag was left true by the first alert, so this shows that each alert writes it afresh.
    EXPECT_FALSE(GeneralU::gAlertESC);
    tvtest::answerMessage(1, &seen[2]);
    GeneralU::ShowConfirm("Delete?", "", nullptr);
    EXPECT_EQ(GeneralU::gConfirm, 1);
    tvtest::answerMessage(0, &seen[3]);
    GeneralU::ShowConfirm("Delete?", "", nullptr);
    EXPECT_EQ(GeneralU::gConfirm, 0);
    EXPECT_EQ(seen[0].kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen[0].heading, QStringLiteral("Grid not saved"));
    EXPECT_EQ(seen[0].description, QStringLiteral("The disk is full."));
    EXPECT_EQ(seen[2].kind, QStringLiteral("Confirm"));
}

TEST(AlertsTest, AlertFromAnotherThreadRunsOnTheMainThread) {
    fw::TestHooks::Scope hooks;
    GeneralU::Init();
    QThread* shownOn = nullptr;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        shownOn = QThread::currentThread();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    std::atomic<bool> done{false};
    bool escAfter = false;
    std::thread worker([&] {
        GeneralU::ShowAlert("From the analysis", "", nullptr);
        // Read on the worker straight after the call, which shows that ShowAlert had waited for
        // the answer given on the main thread.
        escAfter = GeneralU::gAlertESC;
        done = true;
    });
    // The main thread has to keep handling events here, since the alert runs on it. A plain join
    // would leave both threads waiting for each other.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(escAfter);
}

TEST(AlertsTest, FailureInsideTheDialogReachesTheOtherThread) {
    std::atomic<bool> done{false};
    bool raised = false;
    // No answerer and no display: the dialog raises instead of waiting.
    std::thread worker([&] {
        // An exception that left the thread's function would end the program, so it is caught here
        // and only a flag is carried out.
        try {
            GeneralU::ShowConfirm("?", "", nullptr);
        } catch (const fw::RuntimeException&) {
            raised = true;
        }
        // Set on both paths, as the loop below would otherwise never end.
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(raised);
}

} // namespace
