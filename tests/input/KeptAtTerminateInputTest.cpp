// A failure no one can catch (an allocation that fails while another
// unwinds, any exception that leaves a noexcept call) ends the program as a
// SIGTERM does, the unsaved work of every window kept first: run in a
// child process, which the end leaves with SIGABRT.
#include <chrono>
#include <csignal>
#include <new>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include <QDir>

#include "KindFiles.h"
#include "app/PeriodicKeep.h"
#include "framework/gui/Application.h"
#include "util/KeptWorkStore.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

class KeptAtTerminateInputTest : public tvtest::KindFilesFixture {
protected:
    void SetUp() override {
        KindFilesFixture::SetUp();
        // The desktop's state folder and the home folder are the test's own.
        QDir().mkpath(pathOf(QStringLiteral("home/home")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(pathOf(QStringLiteral("home/state"))));
        qputenv("HOME", QFile::encodeName(pathOf(QStringLiteral("home/home"))));
    }
    void TearDown() override {
        PeriodicKeep::Instance().Stop();
        KindFilesFixture::TearDown();
        restore("XDG_STATE_HOME", savedState_);
        restore("HOME", savedHome_);
    }
    // A variable that was not set before is unset again, not set empty.
    static void restore(const char* name, const QByteArray& saved) {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }

private:
    const QByteArray savedState_ = qgetenv("XDG_STATE_HOME");
    const QByteArray savedHome_ = qgetenv("HOME");
};

TEST_F(KeptAtTerminateInputTest, AFailureNoOneCanCatchKeepsEveryWindowsWorkBeforeTheEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The start installs what keeps the work; no round of the periodic keep
    // comes during the test.
    write(roots.preferences, QStringLiteral("Tavrola/keepunsaved"), QByteArray::number(3600));
    App().InitApp(roots);
    auto* w = dynamic_cast<TextWindow*>(openInFront(write(QStringLiteral("notes.txt"), "first\n")));
    ASSERT_NE(w, nullptr);
    typeInto(w, w->txt()->qt()->viewport(), w->txt()->qt(), QStringLiteral("typed"));
    // The child's folders go inside this test's own, which goes with it:
    // the end leaves the child no way to remove its own.
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(pathOf(QString())));
    // The throw out of a call that may not throw is the failure under test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
    EXPECT_EXIT([]() noexcept { throw std::bad_alloc(); }(), testing::KilledBySignal(SIGABRT),
                "cannot go on: memory ran out where the failure could not be caught.*the unsaved work of "
                "\"notes[^\"]*\" was kept in");
#pragma GCC diagnostic pop
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
}

// A signal that finds the main thread held where no loop turns (here by the
// test itself, as a hang in a library would hold it) cannot wait for that
// thread: within a second the program ends, with status 0, leaving the copy
// its keep made as the user paused, and the next start offers it. Run in a
// child process, whose copy goes into a folder of this test's.
TEST_F(KeptAtTerminateInputTest, ASignalThatFindsTheMainThreadHeldEndsTheProgramLeavingTheWorkKeptAsTyped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this body again: the folder is the parent's.
    static const char* const kChildDocuments = "KEPT_AT_TERMINATE_DOCUMENTS";
    if (qgetenv(kChildDocuments).isEmpty())
        qputenv(kChildDocuments, QFile::encodeName(pathOf(QStringLiteral("child/Tavrola"))));
    const fw::FolderItem documents = fw::FolderItem::fromNativePath(qEnvironmentVariable(kChildDocuments));
    write(roots.preferences, QStringLiteral("Tavrola/keepunsaved"), QByteArray::number(3600));
    App().InitApp(roots);
    auto* w = dynamic_cast<TextWindow*>(openInFront(write(QStringLiteral("notes.txt"), "first\n")));
    ASSERT_NE(w, nullptr);
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(pathOf(QString())));
    EXPECT_EXIT(
        {
            PeriodicKeep::Instance().Start(documents, 3600, &TavroApp::WorkOf, &TavroApp::WorkStampOf);
            typeInto(w, w->txt()->qt()->viewport(), w->txt()->qt(), QStringLiteral("typed before the hold"));
            // The copy comes once the user pauses, with no round due.
            const bool kept = QTest::qWaitFor([&] { return !PeriodicKeep::Instance().CurrentFileOf(w).file.isNull(); },
                                              tvtest::kSoonCeiling);
            if (!kept)
                std::_Exit(3);
            fw::Application::catchEndingSignals();
            std::thread([] { ::kill(::getpid(), SIGTERM); }).detach();
            for (;;)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        },
        testing::ExitedWithCode(0), "did not answer within a (second|few seconds) of the signal");
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
    // The next start: the child's copy, offered.
    const QList<KeptWorkStore::Found> found = KeptWorkStore(documents, fw::FolderItem()).FindListed();
    ASSERT_EQ(found.size(), 1);
    ASSERT_FALSE(found[0].file.isNull());
    EXPECT_TRUE(read(found[0].file).contains("typed before the hold")) << read(found[0].file).constData();
    qunsetenv(kChildDocuments);
}

} // namespace
