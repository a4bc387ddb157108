/*
 * Checks the program's menu bar model against tables of expected names, captions and counts. The
 * first test goes from the bar down: its five menus in order, then chosen menus looked up by name
 * for their separators and items. The second goes the other way, calling accessor functions and
 * comparing each returned item, its parent included, with a row of literals. Both work on the one
 * shared bar that MenuBarNormal() returns on each call, so a changed menu needs its row changed
 * here too.
 */
#include "app/MenuBarNormal.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/MenuBar.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

TEST(MenuBarNormalTest, OneBarWithFiveMenus) {
    fw::MenuItem& bar = MenuBarNormal();
    EXPECT_EQ(&bar, &MenuBarNormal());
    EXPECT_EQ(&bar, &fw::MenuBar::model());
    // Fatal on a mismatch, because the loop below indexes items 0 to 4.
    ASSERT_EQ(bar.count(), 5);
    const char* names[] = {"File", "Edit", "AnalysisMenu", "WindowsMenu", "HelpMenu"};
    // Captions are compared exactly, so the space that ends "Edit " counts. Names and captions
    // differ: the menu named "AnalysisMenu" shows "Analyze".
    const char* titles[] = {"File", "Edit ", "Analyze", "Windows", "Help"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.item(i)->name(), QString::fromLatin1(names[i]));
        EXPECT_EQ(bar.item(i)->text(), QString::fromLatin1(titles[i]));
    }
    // The File menu has no separators, the Edit menu three (and Unlock after Select All), its Text submenu two.
    const struct {
        const char* menu;
        int separators;
        int items;
    } menus[] = {{"File", 0, 10},        {"Edit", 3, 13},
                 {"EditText", 2, 8},     {"FileNew", 0, 6},
                 {"FilePrintSpecial", 0, 3}, {"AnalysisMenu", 1, 10},
                 {"GridAnalysisOptions", 0, 7}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        const fw::MenuItem* menu = bar.find(QString::fromLatin1(m.menu));
        // Ends the test when the name is not found, before the pointer is used.
        ASSERT_NE(menu, nullptr);
        int separators = 0;
        for (const fw::MenuItem* c : menu->items())
            separators += c->isSeparator();
        EXPECT_EQ(separators, m.separators);
        EXPECT_EQ(menu->count(), m.items);
    }
}

TEST(MenuBarNormalTest, AccessorsFindTheirItems) {
    struct Row {
        const char* name;
        // Kept as a function pointer, so the accessor runs inside the loop, under the trace that
        // names its row.
        fw::MenuItem& (*accessor)();
        const char* caption;
        const char* shortcut;
        bool autoEnabled;
        const char* parent;
    };
    const Row rows[] = {
        {"NewGrid", &NewGrid, "Grid", "Cmd+N", false, "FileNew"},
        {"NewMap", &NewMap, "Net", "", false, "FileNew"},
        {"NewDocument", &NewDocument, "Document", "", true, "FileNew"},
        {"FileOpen", &FileOpen, "Open...", "Cmd+O", false, "File"},
        {"FileOpenRecent", &FileOpenRecent, "Open Recent", "", true, "File"},
        {"FileQuit", &FileQuit, "Quit", "Cmd+Q", true, "File"},
        {"FilePrintFit", &FilePrintFit, "Fit...", "", true, "FilePrintSpecial"},
        {"EditRedo", &EditRedo, "Redo", "Cmd+Shift+Z", true, "Edit"},
        {"EditClear", &EditClear, "Clear", "", false, "Edit"},
        {"TextEditStyle", &TextEditStyle, "Edit Style", "Cmd+Shift+Y", true, "EditText"},
        {"TextExecute", &TextExecute, "Execute", "Cmd+E", false, "EditText"},
        {"EditText", &EditText, "Text", "", true, "Edit"},
        {"HelpMenu", &HelpMenu, "Help", "", false, "MenuBar"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fw::MenuItem& item = r.accessor();
        EXPECT_EQ(item.name(), QString::fromLatin1(r.name));
        EXPECT_EQ(item.text(), QString::fromLatin1(r.caption));
        EXPECT_EQ(item.shortcut(), QString::fromLatin1(r.shortcut));
        EXPECT_EQ(item.autoEnabled(), r.autoEnabled);
        ASSERT_NE(item.parentItem(), nullptr);
        EXPECT_EQ(item.parentItem()->name(), QString::fromLatin1(r.parent));
    }
    // The item keeps its shortcut as the text "Cmd+N", while the key sequence made from it is Qt's
    // Ctrl+N.
    EXPECT_EQ(NewGrid().keySequence(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(WindowsName(0).text(), QStringLiteral("Close Windows"));
    EXPECT_TRUE(WindowsName(0).autoEnabled());
    EXPECT_TRUE(WindowsName(1).isSeparator());
    EXPECT_FALSE(WindowsName(1).autoEnabled());
    // The separators of the Edit menu and of its Text submenu share names.
    const fw::MenuItem& bar = MenuBarNormal();
    // The second argument of find picks among items of one name: 0 gives the Edit menu's
    // separator, 1 the one in its Text submenu.
    for (const char* name : {"Separator1", "Separator2"}) {
        EXPECT_EQ(bar.find(QString::fromLatin1(name), 0)->parentItem()->name(), QStringLiteral("Edit"));
        EXPECT_EQ(bar.find(QString::fromLatin1(name), 1)->parentItem()->name(), QStringLiteral("EditText"));
    }
    // An index off either end throws instead of returning an item.
    EXPECT_THROW(WindowsName(-1), fw::NilObjectException);
    EXPECT_THROW(WindowsName(1000), fw::NilObjectException);
}

} // namespace
