// The listings of the screens and the windows.
#include <gtest/gtest.h>

#include "framework/gui/Window.h"
#include "text/LogStream.h"
#include "util/DumpsKit.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUPlacement.h"

namespace {

using namespace tv;

// Adds to the shared fixture of the same name the reset of gScreens, a global that would otherwise
// hand the made-up screen to later tests.
class DumpsTest : public tvtest::DumpsTest {
protected:
    void TearDown() override { GeneralU::gScreens = nullptr; }
};

TEST_F(DumpsTest, ScreensAndWindows) {
    GeneralU::gScreens = [] {
        return QList<GeneralU::ScreenArea>{{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}};
    };
    GeneralU::DumpScreens(&out);
    // Line ends show as bars in this text. The available area starts 25 lower, hence 900 - 25 =
    // 875.
    EXPECT_EQ(lines(), QStringLiteral("Screen 1 L=0 T=0 W=1440 H=900|  Avail  L=0 T=25 W=1440 H=875|"));
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
    w->setTitle(QStringLiteral("Grid 1"));
    w->showWindow();
    LogStream windows(QStringLiteral("-0"), 1000);
    GeneralU::DumpWindows(&windows);
    // The position is left out of the comparison, as the system may place the window anywhere.
    EXPECT_TRUE(windows.Text().contains(QStringLiteral(" W=300 H=200  Grid 1") + eol)) << windows.Text().toStdString();
    EXPECT_TRUE(windows.Text().startsWith(QStringLiteral("Window 1 L=")));
    delete w;
}

} // namespace
