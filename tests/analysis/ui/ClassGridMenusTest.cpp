// The menus of a collection's class grids: one entry per class and a
// submenu of labels per construct, tagged with selection tags, a separator
// between class grids, and the pop-up naming each class grid.
#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/cClassGrids.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"

namespace {

// Elements A and B, the construct "Colour" (red, blue) and one class "Reds".
fw::Ref<tv::Grid> menuClassGrid(const QString& name) {
    auto g = tvtest::withClasses({QStringLiteral("0\t0\t1\t0 0\tReds\t")});
    g->setData(QStringLiteral("Name"), name);
    g->setData(QStringLiteral("ClassFlags"), QStringLiteral("0"));
    return g;
}

QStringList entries(const fw::MenuItem& menu) {
    QStringList out;
    for (const fw::MenuItem* item : menu.items()) {
        out << item->text() + QLatin1Char('=') + item->tag().toString();
        for (const fw::MenuItem* sub : item->items())
            out << QStringLiteral("  ") + sub->text() + QLatin1Char('=') + sub->tag().toString();
    }
    return out;
}

TEST(ClassGridMenus, EveryClassGridsClassesAndCategoriesTagged) {
    tv::cClassGrids cgs;
    EXPECT_EQ(cgs.BuildPopMenu(QString()), nullptr);
    fw::PopupMenu popup(nullptr, QStringLiteral("Classes"));
    EXPECT_FALSE(cgs.SetupMenu(popup));
    EXPECT_EQ(popup.listCount(), 0);
    EXPECT_EQ(popup.listIndex(), -1);

    cgs.Add(menuClassGrid(QStringLiteral("First")));
    cgs.Add(menuClassGrid(QStringLiteral("Second")));
    const auto menu = cgs.BuildPopMenu(QStringLiteral("T"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(entries(*menu), (QStringList{"T=T", "Reds=0\t\t0", "Colour=", "  red=0\t0\t0", "  blue=0\t0\t1", "-=",
                                           "Reds=1\t\t0", "Colour=", "  red=1\t0\t0", "  blue=1\t0\t1"}));
    const auto plain = cgs.BuildPopMenu(QString());
    EXPECT_EQ(entries(*plain).first(), QStringLiteral("Reds=0\t\t0"));

    EXPECT_TRUE(cgs.SetupMenu(popup));
    EXPECT_EQ(popup.listCount(), 2);
    EXPECT_EQ(popup.listIndex(), 1);
    EXPECT_EQ(popup.text(), QStringLiteral("Second"));
}

} // namespace
