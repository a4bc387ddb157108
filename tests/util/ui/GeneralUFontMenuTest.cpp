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

} // namespace
