// An analysis with a title draws into the net of a new net window, through
// the factory the window library installs.
#include <gtest/gtest.h>

#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowHandle.h"

namespace {

using namespace tv;

TEST(AnalysisNetWindow, TitledAnalysisOpensANetWindowOnItsNet) {
    MapWindow::Install();
    ASSERT_TRUE(MapWindowInterface::Construct);
    fw::Ref<MapWindowInterface> window;
    auto net = GridU::MakeAnalysisMap(window, Grid::New(), 2, QStringLiteral("Display"));
    auto handle = window.as<MapWindowHandle>();
    ASSERT_FALSE(handle.isNil());
    QPointer<MapWindow> shown = handle->window();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->title(), QStringLiteral("Display"));
    EXPECT_EQ(shown->itsMapCanvas().itsMap.get(), net.get());
    EXPECT_EQ(net->Styles.count(), 4);

    // Closed, the window leaves the analysis its net; the handle's calls do nothing.
    shown->close();
    delete shown.data();
    EXPECT_EQ(handle->window(), nullptr);
    handle->Init();
    handle->setTitle(QStringLiteral("Later"));
    EXPECT_EQ(handle->Title(), QString());
    EXPECT_TRUE(handle->itsMap() == net);
    EXPECT_EQ(net->Styles[0]->name, QStringLiteral("gT"));
}

} // namespace
