// The movie window: the field follows the player, typing moves it, a file
// that is no movie beeps, and a played movie's positions are logged.
#include "input/InputFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "framework/gui/CheckBox.h"
#include "framework/gui/MoviePlayer.h"
#include "framework/gui/TextField.h"
#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "tools/devtests/ui/MovieWindow.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

// Drives the movie window with real clicks and keys. SetUp opens it through the NewMovie menu
// command, and the tests then work its field, check box and buttons and read back the player's
// state and the log. That log is shared through GeneralU, so it is closed before the window opens
// and again after each test. One case cannot share the process: it starts this program again with
// a reduced GStreamer and judges the child by its exit and output.
class MovieWindowInput : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GeneralU::CloseLog();
        fw::MenuItem item(QStringLiteral("NewMovie"));
        ASSERT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        // The newest window is expected first in the list; a window of another type casts to null,
        // and the fatal assertion then keeps the test body from running with a null w.
        w = dynamic_cast<MovieWindow*>(fw::Window::windows().first());
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        GeneralU::CloseLog();
        InputFixture::TearDown();
    }
    // Not owned here: a test may close the window, so one that does must not use w afterwards
    // without a guard.
    MovieWindow* w = nullptr;
};

TEST_F(MovieWindowInput, AFreshWindowStaysEmptyAndLogsNothing) {
    EXPECT_EQ(w->title(), QStringLiteral("Video"));
    QTest::mouseClick(w->CBLogTime->qt(), Qt::LeftButton);
    EXPECT_TRUE(w->CBLogTime->value());
    // Gives timers and queued events a chance to write something before both are checked for being
    // empty.
    QTest::qWait(60);
    EXPECT_EQ(w->EFTime->text(), QString());
    EXPECT_EQ(GeneralU::Log().Text(), QString());
}

TEST_F(MovieWindowInput, CtrlWClosesTheWindowWithoutAMenuBar) {
    activate(w);
    ASSERT_TRUE(w->qtMenuBar()->isHidden());
    // Closing may either hide or destroy the window. The QPointer turns null on destruction, so
    // the check below accepts both without touching a dead object.
    const QPointer<fw::Window> guard(w);
    QTest::keyClick(w->EFTime->qt(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(!guard || !guard->isVisible());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(MovieWindowInput, TypingMovesThePlayerKeyByKey) {
    QList<double> asked;
    // Text changes arriving while mHold is set are left out of the list.
    w->EFTime->TextChange.bind([&] {
        if (!w->mHold) {
            w->DoTimeSet();
            asked << w->MP->requestedPosition();
        }
    });
    w->EFTime->qt()->setFocus();
    QTest::keyClicks(w->EFTime->qt(), QStringLiteral("30"));
    // Two keys make two changes: the field reads "3" and then "30", so the player is asked for 3
    // and then 30.
    EXPECT_EQ(asked, (QList<double>{3, 30}));
    // Selects the "30" so the letters replace it; text that is no number asks for position 0.
    QTest::keyClick(w->EFTime->qt(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->EFTime->qt(), QStringLiteral("ab"));
    EXPECT_EQ(w->MP->requestedPosition(), 0);
}

TEST_F(MovieWindowInput, TheFieldShowsThePositionInItsMask) {
    // The mask is eight characters wide: 1.25 gets three leading spaces, while 12345.5 needs nine
    // characters and widens the result instead of losing digits.
    const struct {
        double seconds;
        const char* shown;
    } rows[] = {{1.25, "   1.250"}, {12345.5, "12345.500"}, {12.345, "  12.345"}};
    for (const auto& r : rows)
        EXPECT_EQ(StringU::NStr(r.seconds, QStringLiteral("###0.000")), QString::fromLatin1(r.shown));
}

TEST_F(MovieWindowInput, AFileThatIsNoMovieLeavesThePlayer) {
    chooseFile(write(QStringLiteral("notes.txt"), "not a movie").nativePath());
    QTest::mouseClick(w->PBOpenMovie->qt(), Qt::LeftButton);
    EXPECT_TRUE(w->MP->movie().isNull());
    chooseFile(QString());
    QTest::mouseClick(w->PBOpenMovie->qt(), Qt::LeftButton);
    EXPECT_TRUE(w->MP->movie().isNull());
}

TEST_F(MovieWindowInput, PlayingLogsEachNewPositionAsTheFieldShowsIt) {
    const QString fixture = tvtest::dataPath(QStringLiteral("two-seconds.ogv"));
    chooseFile(fixture);
    QTest::mouseClick(w->PBOpenMovie->qt(), Qt::LeftButton);
    ASSERT_FALSE(w->MP->movie().isNull());
    QTest::mouseClick(w->CBLogTime->qt(), Qt::LeftButton);
    w->MP->play();
    // Stops at three logged lines, at a player failure or after four seconds, so a backend that
    // never plays cannot hang the test.
    QDeadlineTimer deadline(4000);
    while (GeneralU::Log().Text().count(QLatin1Char('\n')) < 3 && !deadline.hasExpired()
           && !w->MP->failed())
        QTest::qWait(20);
    // Must come after the wait: only then does an empty log mean that nothing played.
    if (w->MP->failed() || GeneralU::Log().Text().isEmpty())
        GTEST_SKIP() << "this machine's media backend plays nothing";
    // Paused before the log is read, with time for pending updates to arrive, so the last line and
    // the field can be compared while neither moves.
    w->MP->pause();
    QTest::qWait(50);
    // Each line ends in a newline; skipping empty parts keeps the last one from yielding an empty
    // entry that would fail the pattern.
    const QStringList lines = GeneralU::Log().Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *\\d+\\.\\d{3}$")).match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(lines.last(), w->EFTime->text());
}

// GStreamer without its base plugins: Qt's backend would crash making the
// player, so the window opens, says why in the picture's place and plays
// nothing. GStreamer reads its plugins once a process, so the case runs in a
// child of this program with only GStreamer's core elements on its plugin
// path.
class MovieWithoutPlugins : public InputFixture {};

constexpr char kCoreOnly[] = "TAVRO_TEST_GSTREAMER_CORE_ONLY";

TEST_F(MovieWithoutPlugins, TheWindowSaysWhyAndPlaysNothing) {
    // Only the variable's presence counts. The parent takes this branch and returns before making
    // a player; the child, where it is set, skips to the window checks.
    if (!qEnvironmentVariableIsSet(kCoreOnly)) {
        QString core;
        // Looks one directory down, where distributions keep a folder per architecture; with
        // several matches the last one listed is used.
        for (const QString& lib : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString path = QStringLiteral("/usr/lib/%1/gstreamer-1.0/libgstcoreelements.so").arg(lib);
            if (QFile::exists(path))
                core = path;
        }
        if (core.isEmpty())
            GTEST_SKIP() << "GStreamer's core elements are not installed";
        // Must outlive the child, which loads its plugin through the link in here; the directory
        // is removed when this branch returns.
        QTemporaryDir plugins;
        ASSERT_TRUE(QFile::link(core, plugins.filePath(QStringLiteral("libgstcoreelements.so"))));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCoreOnly), QStringLiteral("1"));
        // Replaces the default system plugin directories; the two removals below keep inherited
        // paths from adding plugins back.
        env.insert(QStringLiteral("GST_PLUGIN_SYSTEM_PATH_1_0"), plugins.path());
        env.remove(QStringLiteral("GST_PLUGIN_PATH_1_0"));
        env.remove(QStringLiteral("GST_PLUGIN_PATH"));
        env.remove(QStringLiteral("QT_MEDIA_BACKEND"));
        // A registry of its own makes the child scan afresh, and leaves the user's cached plugin
        // list unread and unchanged.
        env.insert(QStringLiteral("GST_REGISTRY_1_0"), plugins.filePath(QStringLiteral("registry.bin")));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MovieWithoutPlugins.TheWindowSaysWhyAndPlaysNothing")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        // Exit code 0 alone is not enough, since a skipped test or a filter matching nothing also
        // gives it; this line shows that one test ran and passed.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }
    fw::MenuItem item(QStringLiteral("NewMovie"));
    ASSERT_TRUE(fw::MenuBar::dispatch(item, nullptr));
    auto* w = dynamic_cast<MovieWindow*>(fw::Window::windows().first());
    ASSERT_NE(w, nullptr);
    const QString why = w->MP->unavailable();
    EXPECT_TRUE(why.contains(QStringLiteral("decodebin"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("gstreamer1.0-plugins-base"))) << why.toStdString();
    EXPECT_TRUE(w->MP->failed());
    auto* shown = w->MP->findChild<QLabel*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), why);
    EXPECT_TRUE(shown->isVisible());
    auto* play = w->MP->findChild<QPushButton*>();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isEnabled());
    // A movie chosen is taken and nothing plays; the field stays empty.
    chooseFile(tvtest::dataPath(QStringLiteral("two-seconds.ogv")));
    QTest::mouseClick(w->PBOpenMovie->qt(), Qt::LeftButton);
    // The choice is kept even though the player has failed, so a set movie does not mean a
    // playable one.
    EXPECT_FALSE(w->MP->movie().isNull());
    w->MP->play();
    w->EFTime->qt()->setFocus();
    QTest::keyClicks(w->EFTime->qt(), QStringLiteral("1"));
    QTest::qWait(50);
    EXPECT_EQ(w->MP->position(), 0);
    EXPECT_TRUE(w->MP->failed());
}

} // namespace
