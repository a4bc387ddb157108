/*
 * Drives a HierarchicalMenu through its own calls and through simulated clicks, then checks the
 * tag, the shown text, the row count and the Change events that follow. The fixture gives each
 * menu test a fresh window and gathers in `changes` the tag held at each Change. A click opens a
 * pop-up that would wait for a user, so its answer is scripted through TestHooks before the click.
 * The list box test at the end stands apart: it makes its own window and calls handleMenu
 * directly.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "framework/core/Exceptions.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"

// The pop-up of a tagged item tree, and the list box that hands Select All
// and Copy to its owner.
namespace {

using tv::HierarchicalMenu;

// Leaves share the first argument "Class", so a test can tell two of them apart only by text or
// tag.
fw::MenuItem* leaf(fw::MenuItem& parent, const QString& text, const QString& tag) {
    fw::MenuItem* item = parent.append(QStringLiteral("Class"), text);
    item->setTag(tag);
    return item;
}

// [a, Sub[b, "-", c], d]
std::shared_ptr<fw::MenuItem> sampleTree() {
    auto root = std::make_shared<fw::MenuItem>(QStringLiteral("Root"));
    leaf(*root, QStringLiteral("A"), QStringLiteral("a"));
    fw::MenuItem* sub = root->append(QStringLiteral("Sub"), QStringLiteral("Sub"));
    sub->setTag(QStringLiteral("Sub"));
    leaf(*sub, QStringLiteral("B"), QStringLiteral("b"));
    // The separator gets no tag but still takes a place: within Sub, B is item 0, the separator
    // item 1 and C item 2.
    sub->append(QStringLiteral("Separator"), QStringLiteral("-"));
    leaf(*sub, QStringLiteral("C"), QStringLiteral("c"));
    leaf(*root, QStringLiteral("D"), QStringLiteral("d"));
    return root;
}

class HierarchicalMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new fw::Window(fw::WindowKind::Document, 300, 100);
        menu = window->add<HierarchicalMenu>(QStringLiteral("Menu"), 10, 10, 200, 20);
        // The handler reads Tag() while Change is being raised, so a recorded entry also shows
        // that the new tag was already in place by then.
        menu->Change.bind([this] { changes << menu->Tag(); });
    }
    // TearDown runs before the fixture's members are destroyed, so `changes`, which the handler
    // writes to, outlives the window and its menu.
    void TearDown() override { delete window; }

    fw::TestHooks::Scope hooks;
    fw::Window* window = nullptr;
    HierarchicalMenu* menu = nullptr;
    QStringList changes;
};

TEST_F(HierarchicalMenuTest, TheTreeWalks) {
    // An empty tag asks for no particular item, and the menu then takes the first tag of the tree,
    // "a".
    menu->SetPopup(sampleTree(), QString());
    EXPECT_EQ(menu->FirstTag(), QStringLiteral("a"));
    EXPECT_EQ(menu->Tag(), QStringLiteral("a"));
    EXPECT_EQ(menu->text(), QStringLiteral("a"));   // no MakeLabel handler: the tag itself
    EXPECT_EQ(menu->listCount(), 1);
    // The pairs are a tag and what follows it. "A" finds a in either case and steps into the
    // submenu to b, passing over Sub itself. After b comes the separator, which gives an empty
    // tag; after c the walk leaves the submenu for d. The last tag, an unknown one and a submenu's
    // own tag come back as they were given.
    const std::pair<const char*, const char*> next[] = {
        {"A", "b"}, {"b", ""}, {"c", "d"}, {"d", "d"}, {"zz", "zz"}, {"Sub", "Sub"}};
    for (const auto& [tag, expected] : next) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(menu->NextTag(QString::fromUtf8(tag)), QString::fromUtf8(expected));
    }
    // A submenu's own tag counts as held, although NextTag does not step onto it.
    EXPECT_TRUE(menu->MenuHasTag(fw::Variant(QStringLiteral("Sub"))));
    EXPECT_TRUE(menu->MenuHasTag(fw::Variant(QStringLiteral("C"))));
    EXPECT_FALSE(menu->MenuHasTag(fw::Variant(QStringLiteral("e"))));
}

TEST_F(HierarchicalMenuTest, WithoutATreeNothingOpensAndTheWalksRefuse) {
    // Asking for a tag is allowed without a tree and answers false; only the two walks throw.
    EXPECT_FALSE(menu->MenuHasTag(fw::Variant(QStringLiteral("a"))));
    EXPECT_THROW(menu->FirstTag(), fw::NilObjectException);
    EXPECT_THROW(menu->NextTag(QStringLiteral("a")), fw::NilObjectException);
    // A press opens neither a tree nor the row list (no answer is scripted).
    QTest::mouseClick(menu->qt(), Qt::LeftButton);
    EXPECT_EQ(menu->listCount(), 0);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(HierarchicalMenuTest, APickWritesItsTagAndLabelsItThroughTheOwner) {
    // The handler gives no label for "zz", which sets up the fallback checked at the end of this
    // test.
    menu->MakeLabel.bind([](const QString& tag) { return tag == QLatin1String("zz") ? QString() : tag.toUpper(); });
    auto tree = sampleTree();
    menu->SetPopup(tree, QString());
    EXPECT_EQ(menu->text(), QStringLiteral("A"));
    // Drops whatever SetPopup recorded, so that the list compared below holds the pick alone.
    changes.clear();
    // Item 1 of the root is Sub, and its item 2 is C, counted past the separator.
    fw::TestHooks::answerPopUp([](fw::MenuItem& base) { return base.item(1)->item(2); });
    QTest::mouseClick(menu->qt(), Qt::LeftButton);
    EXPECT_EQ(menu->Tag(), QStringLiteral("c"));
    EXPECT_EQ(menu->text(), QStringLiteral("C"));
    // Comparing the whole list also proves that one pick raises Change exactly once.
    EXPECT_EQ(changes, QStringList{QStringLiteral("c")});
    // A dismissed pop-up changes nothing.
    fw::TestHooks::answerPopUp(QString());
    QTest::mouseClick(menu->qt(), Qt::LeftButton);
    EXPECT_EQ(menu->Tag(), QStringLiteral("c"));
    // A tag without a label shows itself.
    menu->setTag(QStringLiteral("zz"));
    EXPECT_EQ(menu->text(), QStringLiteral("zz"));
}

TEST_F(HierarchicalMenuTest, TwoItemsLabelledAlikeAreStillTwoChoices) {
    // Both classes are labelled "Same"; the second must still reach the owner.
    menu->MakeLabel.bind([](const QString&) { return QStringLiteral("Same"); });
    auto root = std::make_shared<fw::MenuItem>(QStringLiteral("Root"));
    leaf(*root, QStringLiteral("Same"), QStringLiteral("1"));
    leaf(*root, QStringLiteral("Same"), QStringLiteral("2"));
    menu->SetPopup(root, QString());
    changes.clear();
    // SetPopup has settled on the first tag, "1", so picking item 1 moves to "2" while the text
    // stays "Same". A menu that compared texts would miss this change.
    fw::TestHooks::answerPopUp([](fw::MenuItem& base) { return base.item(1); });
    QTest::mouseClick(menu->qt(), Qt::LeftButton);
    EXPECT_EQ(changes, QStringList{QStringLiteral("2")});
    // The same tag again: nothing changed, no Change.
    menu->setTag(QStringLiteral("2"));
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(HierarchicalMenuTest, DetachingEmptiesTheRowsAndKeepsTheTag) {
    // A tag given here wins over the first of the tree: d is selected, not a.
    menu->SetPopup(sampleTree(), QStringLiteral("d"));
    EXPECT_EQ(menu->Tag(), QStringLiteral("d"));
    menu->SetPopup(nullptr, QString());
    // The row goes with the tree, but the tag stays, so an owner that detaches the tree does not
    // lose its choice.
    EXPECT_EQ(menu->listCount(), 0);
    EXPECT_EQ(menu->Tag(), QStringLiteral("d"));
    EXPECT_FALSE(menu->MenuHasTag(fw::Variant(QStringLiteral("d"))));
    // A tag the tree does not hold is shown all the same.
    menu->SetPopup(sampleTree(), QStringLiteral("none"));
    EXPECT_EQ(menu->text(), QStringLiteral("none"));
}

TEST(cListBox, SelectAllAndCopyGoToTheOwnerOrOn) {
    fw::Window window(fw::WindowKind::Document, 300, 200);
    auto* list = window.add<tv::cListBox>(QStringLiteral("List"), 0, 0, 300, 200);
    list->setColumnCount(2);
    // Without multiple selection, rows 0 and 2 could not be selected together for the copy below.
    list->model().setMultipleSelection(true);
    list->addRow(QStringList{QStringLiteral("1"), QStringLiteral("one")});
    list->addRow(QStringList{QStringLiteral("2"), QStringLiteral("two")});
    list->addRow(QStringList{QStringLiteral("3"), QStringLiteral("three")});
    const fw::MenuItem selectAll(QStringLiteral("EditSelectAll")), copy(QStringLiteral("EditCopy"));
    // Unbound: both pass on.
    EXPECT_FALSE(list->handleMenu(selectAll));
    EXPECT_FALSE(list->handleMenu(copy));
    // An owner that answers false passes on too; one that answers true ends it.
    list->SelectAll.bind([] { return false; });
    EXPECT_FALSE(list->handleMenu(selectAll));
    list->Copy.bind([list] {
        fw::Clipboard::setText(list->SelectedRowsText());
        return true;
    });
    list->setSelected(0, true);
    list->setSelected(2, true);
    EXPECT_TRUE(list->handleMenu(copy));
    // Cells are joined by a tab and rows by a line feed, with none after the last row; the
    // unselected row 1 leaves no gap.
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("1\tone\n3\tthree"));
    // The owner's error reaches whoever chose the item.
    list->Copy.bind([]() -> bool { throw fw::IOException(QStringLiteral("no clipboard")); });
    EXPECT_THROW(list->handleMenu(copy), fw::IOException);
}

} // namespace
