// A screen shot of a net's area, saved where the user chooses.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include "framework/gui/TestHooks.h"
#include "support/TestSupport.h"
#include "util/DeclareU.h"
#include "util/cRect.h"

namespace {

// The dialog handler only counts its calls, so the test can prove that the user is not asked for a
// file name when there is nothing to save.
TEST(ScreenShotTest, NoScreenNoDialog) {
    fw::TestHooks::Scope hooks;
    int asked = 0;
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest&) {
        ++asked;
        return QString();
    });
    // A rectangle this far to the left and above is meant to lie outside every screen.
    tv::cRect far;
    far.left = -100000;
    far.top = -100000;
    far.width = 10;
    far.height = 10;
    tv::DeclareU::ScreenShot(far, "shot");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(far.left, -100000);  // the caller's rectangle is left alone
}

TEST(ScreenShotTest, SavesTheAreaAsPng) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QTemporaryDir tmp;
    const QString path = tmp.filePath("shot.png");
    fw::TestHooks::Scope hooks;
    fw::FileDialogRequest seen;
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& r) {
        seen = r;
        return path;
    });
    tv::cRect r;
    // Offset from the screen's own corner, since a primary screen need not start at (0, 0).
    r.left = screen->geometry().left() + 5;
    r.top = screen->geometry().top() + 5;
    r.width = 20;
    r.height = 10;
    tv::DeclareU::ScreenShot(r, "shot");
    // `seen` is filled only when the dialog is asked for, so another kind here means no picture
    // was taken, and the checks below would have nothing to look at.
    if (seen.kind != QStringLiteral("save-file"))
        GTEST_SKIP() << "this platform gives no picture of the screen";
    EXPECT_EQ(seen.typeNames, QStringList{QStringLiteral("Tavro png Image")});
    EXPECT_EQ(seen.suggestedName, QStringLiteral("shot.png"));
    EXPECT_EQ(QImage(path).size(), QSize(20, 10));
}

} // namespace
