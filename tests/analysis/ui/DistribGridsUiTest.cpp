// A script's "GridOpen" on the distributions opens a copy of that grid of the
// set in a new grid window, whatever the key's letter case; the grids of the
// set stay as they were.
#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/cDistribGrids.h"
#include "framework/gui/Window.h"
#include "grid/GridWindowInterface.h"

namespace {

TEST(DistribGridsUi, GridOpenOpensACopyOfThatGrid) {
    auto a = tvtest::ratingsGrid({{0, 1}});
    auto b = tvtest::ratingsGrid({{2, 3}});
    a->setData(QStringLiteral("Name"), QStringLiteral("First"));
    b->setData(QStringLiteral("Name"), QStringLiteral("Second"));
    auto d = fw::Ref<tv::cDistribGrids>::make(tvtest::gridSet({a, b}), QStringLiteral("Study"));
    for (const char* key : {"GridOpen", "gridopen"}) {
        SCOPED_TRACE(key);
        const QList<fw::Window*> before = fw::Window::windows();
        d->iGet({QLatin1String(key), 1});
        QStringList titles;
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w))
                titles << w->title();
        EXPECT_EQ(titles, QStringList{QStringLiteral("Second")});
        EXPECT_TRUE(b->ItsWindow().isNil()) << "a copy: the set's grid has no window";
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w))
                delete w;
    }
}

} // namespace
