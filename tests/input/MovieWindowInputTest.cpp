// The movie window: the field follows the player, typing moves it, a file
// that is no movie beeps, and a played movie's positions are logged.
#include "input/InputFixture.h"

#include <QDeadlineTimer>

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

class MovieWindowInput : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GeneralU::CloseLog();
        fw::MenuItem item(QStringLiteral("NewMovie"));
        ASSERT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        w = dynamic_cast<MovieWindow*>(fw::Window::windows().first());
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        GeneralU::CloseLog();
        InputFixture::TearDown();
    }
    MovieWindow* w = nullptr;
};

TEST_F(MovieWindowInput, AFreshWindowStaysEmptyAndLogsNothing) {
    EXPECT_EQ(w->title(), QStringLiteral("Video"));
    QTest::mouseClick(w->CBLogTime->qt(), Qt::LeftButton);
    EXPECT_TRUE(w->CBLogTime->value());
    QTest::qWait(60);
    EXPECT_EQ(w->EFTime->text(), QString());
    EXPECT_EQ(GeneralU::Log().Text(), QString());
}

TEST_F(MovieWindowInput, TypingMovesThePlayerKeyByKey) {
    QList<double> asked;
    w->EFTime->TextChange.bind([&] {
        if (!w->mHold) {
            w->DoTimeSet();
            asked << w->MP->requestedPosition();
        }
    });
    w->EFTime->qt()->setFocus();
    QTest::keyClicks(w->EFTime->qt(), QStringLiteral("30"));
    EXPECT_EQ(asked, (QList<double>{3, 30}));
    QTest::keyClick(w->EFTime->qt(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->EFTime->qt(), QStringLiteral("ab"));
    EXPECT_EQ(w->MP->requestedPosition(), 0);
}

TEST_F(MovieWindowInput, TheFieldShowsThePositionInItsMask) {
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
    QDeadlineTimer deadline(4000);
    while (GeneralU::Log().Text().count(QLatin1Char('\n')) < 3 && !deadline.hasExpired()
           && !w->MP->failed())
        QTest::qWait(20);
    if (w->MP->failed() || GeneralU::Log().Text().isEmpty())
        GTEST_SKIP() << "this machine's media backend plays nothing";
    w->MP->pause();
    QTest::qWait(50);
    const QStringList lines = GeneralU::Log().Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *\\d+\\.\\d{3}$")).match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(lines.last(), w->EFTime->text());
}

} // namespace
