#include <thread>

#include <QCoreApplication>
#include <QThread>

#include "framework/core/Exceptions.h"
#include "text/LogStream.h"
#include "support/DialogAnswers.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

#include "support/TestSupport.h"

namespace {

using namespace tv;

TEST(ExceptionStrTest, KindThenMessage) {
    struct Row {
        const char* name;
        std::function<void()> raise;
        const char* text;
    };
    const Row rows[] = {
        {"nil object with a message", [] { throw fw::NilObjectException("no grid"); }, "Nil Object no grid"},
        {"nil object alone", [] { throw fw::NilObjectException(); }, "Nil Object"},
        {"out of bounds", [] { throw fw::OutOfBoundsException("Index 7"); }, "Out of Bounds Index 7"},
        {"type mismatch alone", [] { throw fw::TypeMismatchException(); }, "Type Mismatch"},
        {"plain, no message", [] { throw fw::RuntimeException(); }, "Runtime"},
        {"plain with a message", [] { throw fw::RuntimeException("bad"); }, " bad"},
        {"other kind with a message", [] { throw fw::IOException("disk full"); }, " disk full"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        try {
            r.raise();
            FAIL();
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(GeneralU::ExceptionStr(e), QString::fromUtf8(r.text));
        }
    }
}

TEST(AlertsTest, AnswersLeftInTheGlobals) {
    fw::TestHooks::Scope hooks;
    GeneralU::Init();
    tvtest::SeenDialog seen[4];
    tvtest::answerMessage(1, &seen[0]);
    GeneralU::ShowAlert("Grid not saved", "The disk is full.", nullptr);
    EXPECT_TRUE(GeneralU::gAlertESC);  // closed with Escape
    tvtest::answerMessage(0, &seen[1]);
    GeneralU::ShowAlert("again", "", nullptr);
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
        escAfter = GeneralU::gAlertESC;
        done = true;
    });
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
        try {
            GeneralU::ShowConfirm("?", "", nullptr);
        } catch (const fw::RuntimeException&) {
            raised = true;
        }
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(raised);
}

TEST(LogTest, OneStreamHeldUntilClosed) {
    GeneralU::Init();  // the stream takes the line end set at start-up
    GeneralU::CloseLog();
    LogStream& log = GeneralU::Log();
    EXPECT_EQ(&GeneralU::Log(), &log);  // the second call finds the same stream
    EXPECT_EQ(log.GetFormat(), QStringLiteral("-0"));
    QStringList shown;
    log.view = [&shown](const QString& t) { shown.append(t); };
    log.Write("Grid constructor ");
    log.Write(42.0);
    log.Flushln(true);
    EXPECT_EQ(log.Text(), QStringLiteral("Grid constructor 42") + GeneralU::gEOL);
    EXPECT_EQ(shown.size(), 1);
    GeneralU::CloseLog();
    EXPECT_EQ(GeneralU::Log().Text(), QString());  // a new, empty log
    GeneralU::CloseLog();
}

TEST(ExtendsUPathTest, NativePathOrNothing) {
    EXPECT_EQ(ExtendsU::Path(fw::FolderItem()), QString());
    EXPECT_EQ(ExtendsU::Path(fw::FolderItem::fromNativePath("/tmp/a b")), QStringLiteral("/tmp/a b"));
}

} // namespace
