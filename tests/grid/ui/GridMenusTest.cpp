// The menus of a grid's constructs, labels and elements, which the windows
// build from the model.
#include <memory>

#include <gtest/gtest.h>

#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "grid/ConstructTestKit.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"

namespace {

// Each menu builder is called on a small grid or construct, and the rows, tags and chosen row it
// leaves are read back. A construct's own menu takes its text from the construct's name and tags
// each label with the caller's prefix, a tab and the label's index.
TEST(ConstructNames, LabelMenus) {
    auto c = ctk::scale(1, 5, "n");
    ctk::entry(*c, "a", 1, 1);
    ctk::entry(*c, "b", 5, 5);
    auto menu = c->MakeMenu("X");
    EXPECT_EQ(menu->text(), "n");
    ASSERT_EQ(menu->count(), 2);
    EXPECT_EQ(menu->item(0)->text(), "a");
    EXPECT_EQ(menu->item(0)->tag().toString(), "X\t0");
    EXPECT_EQ(menu->item(1)->tag().toString(), "X\t1");

    fw::PopupMenu popup(nullptr, "labels");
    popup.addRows({"old", "B"});
    popup.setListIndex(1);
    c->MakeLabelsMenu(popup);
    ASSERT_EQ(popup.listCount(), 2);
    EXPECT_EQ(popup.listIndex(), 1);   // "B" is label b, compared ignoring case
    // "gone" matches neither label, so the choice falls back to row 0, and the popup shows "a".
    popup.deleteAllRows();
    popup.addRow("gone");
    popup.setListIndex(0);
    c->MakeLabelsMenu(popup);
    EXPECT_EQ(popup.listIndex(), 0);
    EXPECT_EQ(popup.text(), "a");
}

TEST(ConstructVector, PopupsOfIdentifiersAndNames) {
    auto g = tvtest::smallGrid({"a"});
    fw::PopupMenu menu(nullptr, "m");
    g->Constructs->MakeCPopup(menu, -1, true);
    // Five rows are "None", a separator and the three constructs. The tags are therefore offset
    // from the rows by two: row 4 carries construct index 2. Passing -1 selects the last row.
    ASSERT_EQ(menu.listCount(), 5);
    EXPECT_EQ(menu.list(0), QStringLiteral("None"));
    EXPECT_EQ(menu.rowTag(0).toInt(), -2);
    EXPECT_EQ(menu.list(1), QStringLiteral("-"));
    EXPECT_FALSE(menu.rowTag(1).isValid());
    EXPECT_EQ(menu.rowTag(4).toInt(), 2);
    EXPECT_EQ(menu.listIndex(), 4);
    EXPECT_TRUE(menu.list(2).contains(QChar(0x2014)));

    g->Constructs->GetConstruct(0)->SetNameStr("Same");
    g->Constructs->GetConstruct(2)->SetNameStr("same");
    g->Constructs->MakeCNamesMenu(menu);
    // The first call filled the menu with names; the second has to find "Same" again among its new
    // rows. Constructs 0 and 2 both match when case is ignored, and the later one wins, giving row
    // 2.
    menu.setListIndex(0);                  // shows "Same"
    g->Constructs->MakeCNamesMenu(menu);   // the last row bearing it
    EXPECT_EQ(menu.listIndex(), 2);
}

TEST(ElementVector, Menus) {
    auto g = tvtest::smallGrid({"A", "a"});
    fw::PopupMenu menu(nullptr, "m");
    g->Elements->MakePopup(menu, -1);
    EXPECT_EQ(menu.listCount(), 2);
    EXPECT_EQ(menu.listIndex(), 1);
    // The menu still holds two rows here, so the empty grid must clear them and leave no row
    // chosen, -1.
    auto empty = tv::Grid::New();
    empty->Elements->MakePopup(menu, -1);
    EXPECT_EQ(menu.listCount(), 0);
    EXPECT_EQ(menu.listIndex(), -1);
}

TEST(GridMenus, ConstructAndElementMenus) {
    auto g = tvtest::smallGrid({"Anna", "Ben", "anna"});
    fw::MenuItem parent("parent");
    parent.append("kept");
    g->MakeCMenu(parent, "P");
    // MakeCMenu appends to the parent: "kept" stays at item 0 and three constructs follow, so item
    // 2 is construct 1. Its labels are tagged with prefix, construct index and label index, as in
    // "P\t1\t0".
    ASSERT_EQ(parent.count(), 4);
    fw::MenuItem* second = parent.item(2);
    ASSERT_GE(second->count(), 2);
    EXPECT_EQ(second->item(0)->text(), QStringLiteral("calm"));
    EXPECT_EQ(second->item(0)->tag().toString(), QStringLiteral("P\t1\t0"));
    EXPECT_EQ(second->item(1)->tag().toString(), QStringLiteral("P\t1\t1"));

    g->Elements->GetElement(1)->setSelected(true);
    g->SetSelectedSorts(true, false);
    fw::PopupMenu menu(nullptr, "m");
    menu.addRow("old");
    g->MakeECMenu(menu);
    // Just the selected element is listed: Ben, a separator, then three constructs make five rows.
    // Ben was fetched as element 1 but is tagged E0, so the number after E follows the listed
    // rows.
    ASSERT_EQ(menu.listCount(), 5);
    EXPECT_EQ(menu.list(0), QStringLiteral("Ben"));
    EXPECT_EQ(menu.rowTag(0).toString(), QStringLiteral("E0"));
    EXPECT_EQ(menu.list(1), QStringLiteral("-"));
    EXPECT_EQ(menu.rowTag(4).toString(), QStringLiteral("C2"));
    EXPECT_EQ(menu.listIndex(), 0);
    auto empty = tv::Grid::New();
    empty->MakeECMenu(menu);
    EXPECT_EQ(menu.listCount(), 1);
}

} // namespace
