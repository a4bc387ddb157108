// The font menu: its rows and the fonts they stand for.
#include <gtest/gtest.h>

#include "app/App.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "util/ui/GeneralUMenus.h"

namespace {

using namespace tv;

TEST(FontMenuTest, RowsAndTheirFonts) {
    auto* window = new fw::Window(fw::WindowKind::Document, 200, 100);
    auto* menu = window->add<fw::PopupMenu>(QStringLiteral("M"), 0, 0, 150, 20);
    GeneralU::SetupFontMenu(*menu);
    const int once = menu->listCount();
    ASSERT_GT(once, 4);
    EXPECT_EQ(menu->list(0), QStringLiteral("Serif"));
    EXPECT_EQ(menu->list(1), QStringLiteral("Sans-serif"));
    EXPECT_EQ(menu->list(2), QStringLiteral("Monospace"));
    EXPECT_EQ(menu->list(3), QStringLiteral("-"));
    GeneralU::SetupFontMenu(*menu);
    EXPECT_EQ(menu->listCount(), 2 * once);   // appended, nothing removed

    struct Row {
        int row;
        QString font;
    };
    const Row rows[] = {{0, App().FontSerif}, {1, App().Font}, {2, App().FontFW}, {3, QStringLiteral("-")},
                        {4, menu->list(4)}, {-1, QString()}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        menu->setListIndex(r.row);
        EXPECT_EQ(GeneralU::GetFontMenuFont(*menu), r.font);
    }
    delete window;
}

// A stored font is shown by its row; one the menu does not list (a file's
// font this computer lacks) by a row of its own after the others, which the
// next such font takes over, while the listed rows stay as they were.
TEST(FontMenuTest, AStoredFontTheMenuDoesNotListIsShownAndGivenBack) {
    auto* window = new fw::Window(fw::WindowKind::Document, 200, 100);
    auto* menu = window->add<fw::PopupMenu>(QStringLiteral("M"), 0, 0, 150, 20);
    GeneralU::SetupFontMenu(*menu);
    const int listed = menu->listCount();
    const QString family = menu->list(4);
    const struct Row {
        const char* name;
        QString font;
        QString shown;
        int rows;
        bool unlisted;
    } rows[] = {
        {"a listed family", family, family, listed, false},
        {"a generic row, letter case ignored", QStringLiteral("monospace"), QStringLiteral("Monospace"), listed, false},
        {"a font not installed", QStringLiteral("Tavro Missing Sans"), QStringLiteral("Tavro Missing Sans"),
         listed + 1, true},
        {"the same again", QStringLiteral("Tavro Missing Sans"), QStringLiteral("Tavro Missing Sans"), listed + 1,
         true},
        {"another one takes its row", QStringLiteral("Tavro Missing Serif"), QStringLiteral("Tavro Missing Serif"),
         listed + 1, true},
        {"a listed family after it", family, family, listed + 1, false},
        {"no font: the default row", QString(), QStringLiteral("Serif"), listed + 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GeneralU::SetFontMenu(*menu, r.font, 0);
        EXPECT_EQ(menu->text(), r.shown);
        EXPECT_EQ(menu->listCount(), r.rows);
        EXPECT_EQ(GeneralU::UnlistedFontChosen(*menu), r.unlisted);
        EXPECT_EQ(menu->list(4), family);
    }
    delete window;
}

} // namespace
