// A failure no one can catch (an allocation that fails while another
// unwinds, any exception that leaves a noexcept call) ends the program as a
// SIGTERM does, the unsaved work of every window kept first: run in a
// child process, which the end leaves with SIGABRT.
#include <csignal>
#include <new>

#include <QDir>

#include "KindFiles.h"
#include "app/PeriodicKeep.h"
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

} // namespace
