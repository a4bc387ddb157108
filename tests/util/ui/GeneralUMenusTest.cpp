/*
 * Checks how menu descriptions become menus, what a choice or a dismissal returns, and how rows of
 * a pop-up control are selected. No menu waits for a user: a test queues an answer in
 * fw::TestHooks, and the next pop-up takes it, either as a text to choose or as a function that is
 * given the base item and returns the chosen entry. The answer must therefore be queued before the
 * call that opens the menu. MenuControls tests work on a fw::PopupMenu control and need no
 * answers, and the tag tests walk a tree built by hand.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "framework/core/Exceptions.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "util/cNamed.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/NamedKit.h"
#include "util/VariantVector.h"
#include "util/ui/GeneralUMenus.h"

namespace {

using namespace tv;

using tvtest::named;

// Answers the next pop-up with the entry at `path` (child indexes from the base).
void choose(std::initializer_list<int> path) {
    // Copied because the array behind an initializer_list is gone by the time the pop-up opens,
    // after choose has returned. The lambda holds its own copy for the same reason.
    const QList<int> p(path);
    fw::TestHooks::answerPopUp([p](fw::MenuItem& base) -> fw::MenuItem* {
        fw::MenuItem* item = &base;
        for (int i : p)
            item = item->item(i);
        return item;
    });
}

class GeneralUMenus : public ::testing::Test {
protected:
    void SetUp() override { GeneralU::Init(); }
    fw::TestHooks::Scope hooks;
};

TEST_F(GeneralUMenus, MenuLanguage) {
    struct Row {
        const char* name;
        QString menu;
        QList<int> path;
        QString text, tag;
    };
    // A backslash parts top-level entries and # parts a submenu's title from its entries. This
    // text has two entries on top, a plain "Align" and a submenu "Align" with seven children.
    const QString align = QStringLiteral("Align\\Align#Left#Center horizontally#Right#-#Top#Center vertically#Bottom");
    // Separators take an index of their own, so {1, 4} is "Top", after Left, Center horizontally,
    // Right and the separator. An entry without @ gets its text as tag, preceded in a submenu by
    // the title and a space, as in "Align Left". When # comes before a tag could be split off, the
    // title stays whole: "A@x#B" gives the tag "A@x B".
    const Row rows[] = {
        {"top-level entry", align, {0}, "Align", "Align"},
        {"submenu title is its own tag", align, {1}, "Align", "Align"},
        {"submenu entry without tag", align, {1, 0}, "Left", "Align Left"},
        {"entry after separator", align, {1, 4}, "Top", "Align Top"},
        {"submenu entry with tag", "Whites#White@FFFFFF#Ghost White@F8F8FF", {0, 1}, "Ghost White", "F8F8FF"},
        {"second @ dropped", "Name@tag@rest", {0}, "Name", "tag"},
        {"# before @", "A@x#B", {0, 0}, "B", "A@x B"},
        {"plain item", "Copy\\-\\Paste", {2}, "Paste", "Paste"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<int> path = row.path;
        fw::TestHooks::answerPopUp([path](fw::MenuItem& base) -> fw::MenuItem* {
            fw::MenuItem* item = &base;
            for (int i : path)
                item = item->item(i);
            return item;
        });
        QString text;
        fw::Variant tag;
        // PopMenu takes the top level already split, so the backslashes are resolved here and the
        // # and @ signs inside it.
        ASSERT_TRUE(GeneralU::PopMenu(row.menu.split(QLatin1Char('\\')), text, tag));
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(tag.toString(), row.tag);
    }
}

TEST_F(GeneralUMenus, MenuTreeShape) {
    const auto base = GeneralU::BuildMenu(
        QStringLiteral("Align\\Align#Left#Center horizontally#Right#-#Top#Center vertically#Bottom\\-\\Copy")
            .split(QLatin1Char('\\')));
    ASSERT_EQ(base->count(), 4);
    // Five commands on the submenu's title would be too few: Left, Center horizontally, Right, the
    // separator, Top, Center vertically and Bottom make 7.
    EXPECT_EQ(base->item(1)->count(), 7);
    EXPECT_TRUE(base->item(1)->item(3)->isSeparator());
    EXPECT_TRUE(base->item(2)->isSeparator());
}

TEST_F(GeneralUMenus, DismissedMenus) {
    const QStringList items{QStringLiteral("A"), QStringLiteral("B@b")};
    // An empty answer dismisses the menu. The overload with output arguments then returns false
    // and leaves both as they were, the one for a list returns nil, and the one for a text returns
    // an empty string.
    fw::TestHooks::answerPopUp(QString());
    QString text = QStringLiteral("kept");
    fw::Variant tag = 5;
    EXPECT_FALSE(GeneralU::PopMenu(items, text, tag));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(tag, fw::Variant(5));

    fw::TestHooks::answerPopUp(QString());
    EXPECT_TRUE(GeneralU::PopMenu(items).isNil());
    fw::TestHooks::answerPopUp(QString());
    EXPECT_EQ(GeneralU::PopMenu(QStringLiteral("A\\B")), QString());

    choose({1});
    // The short forms return the tag and not the text: "B@b" gives "b".
    EXPECT_EQ(GeneralU::PopMenu(items), fw::Variant("b"));
    fw::TestHooks::answerPopUp(QStringLiteral("Left"));
    EXPECT_EQ(GeneralU::PopMenu(QStringLiteral("Align#Left#Right")), QStringLiteral("Align Left"));

    choose({1});
    // PopMenuSimple takes its entries literally. "a#b" stays one entry, so index 1 is the next
    // one, and "x@y" comes back whole.
    EXPECT_EQ(GeneralU::PopMenuSimple({QStringLiteral("a#b"), QStringLiteral("x@y")}), QStringLiteral("x@y"));
    fw::TestHooks::answerPopUp(QString());
    EXPECT_EQ(GeneralU::PopMenuSimple({QStringLiteral("a")}), QString());
    // A leftover answer would mean that one of the calls returned without opening its menu.
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

class MenuControls : public ::testing::Test {
protected:
    QWidget host;
    // host has to be declared first: members are initialised in the order of declaration, and this
    // one takes the address of host.
    fw::PopupMenu* menu = new fw::PopupMenu(&host, QStringLiteral("Menu"));
    void fill(const QStringList& rows) {
        menu->deleteAllRows();
        menu->addRows(rows);
    }
};

TEST_F(MenuControls, SelectingRowsByText) {
    // "A" and "a" match each other because letter case is ignored, which makes the first match
    // (row 0) and the last (row 2) distinguishable.
    const QStringList aba{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a")};
    GeneralU::SetupMenu(*menu, aba, QStringLiteral("A"));
    EXPECT_EQ(menu->listCount(), 3);
    EXPECT_EQ(menu->listIndex(), 2);
    // SetupMenu falls back to the first row for a text it does not find, and to -1 when there are
    // no rows.
    GeneralU::SetupMenu(*menu, aba, QStringLiteral("C"));
    EXPECT_EQ(menu->listIndex(), 0);
    GeneralU::SetupMenu(*menu, {}, QStringLiteral("C"));
    EXPECT_EQ(menu->listIndex(), -1);

    struct Row {
        const char* name;
        void (*f)(fw::PopupMenu&, const QString&, std::int64_t);
        QString text;
        std::int64_t defaultRow;
        int expected;
    };
    // For a text that occurs twice SetMenu gives 2 and SetMenuByName gives 0. The default row
    // counts when nothing matches, and one beyond the three rows selects nothing. Set with an
    // empty text gives -1 and passes over its default row.
    const Row rows[] = {
        {"SetMenu takes the last", GeneralU::SetMenu, "A", 1, 2},
        {"SetMenu ignores case", GeneralU::SetMenu, "b", 0, 1},
        {"SetMenu default", GeneralU::SetMenu, "C", 1, 1},
        {"SetMenu default beyond the rows", GeneralU::SetMenu, "C", 7, -1},
        {"SetMenuItem is SetMenu", ExtendsU::SetMenuItem, "A", 1, 2},
        {"SetMenuByName takes the first", ExtendsU::SetMenuByName, "A", 1, 0},
        {"SetMenuByName default", ExtendsU::SetMenuByName, "C", 2, 2},
        {"Set takes the last", ExtendsU::Set, "a", 0, 2},
        {"Set empty selects nothing", ExtendsU::Set, "", 1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fill(aba);
        // Row 0 is selected beforehand, so any other expected value shows that the call changed
        // the selection.
        menu->setListIndex(0);
        row.f(*menu, row.text, row.defaultRow);
        EXPECT_EQ(menu->listIndex(), row.expected);
    }
    // Row 1 is an empty text and also the default row passed to Set, yet Set still selects
    // nothing.
    fill({QStringLiteral("Serif"), QString()});
    ExtendsU::Set(*menu, QString(), 1);
    EXPECT_EQ(menu->listIndex(), -1);
    GeneralU::SetMenu(*menu, QStringLiteral("serif"), 1);
    EXPECT_EQ(menu->listIndex(), 0);
}

TEST_F(MenuControls, NamedMenus) {
    struct Row {
        const char* name;
        int count;
        std::int64_t selection, lastIndex;
        int rows, selected;
    };
    // lastIndex is inclusive: 5 objects cut at 2 leave rows 0 to 2, so 3 rows. A selection of -1
    // picks the last row that remains, here 2, and a selection beyond the rows picks none.
    const Row rows[] = {
        {"empty list", 0, -1, 10000, 0, -1},
        {"cut at last index", 5, -1, 2, 3, 2},
        {"whole list", 5, 1, 10000, 5, 1},
        {"selection beyond", 2, 4, 10000, 2, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both containers get the same objects, so the two overloads must give the same menu.
        fw::Array<fw::Ref<cNamed>> objects;
        VariantVector vector;
        for (int i = 0; i < row.count; ++i) {
            auto o = fw::Ref<cNamed>::make(QStringLiteral("n%1").arg(i));
            objects.append(o);
            vector.Push(o);
        }
        GeneralU::SetupNamedMenu(*menu, objects, row.selection, row.lastIndex);
        EXPECT_EQ(menu->listCount(), row.rows);
        EXPECT_EQ(menu->listIndex(), row.selected);
        // An old row is put in first, so the count below also shows that the second overload
        // empties the menu.
        fill({QStringLiteral("old")});
        GeneralU::SetupNamedMenu(*menu, vector, row.selection, row.lastIndex);
        EXPECT_EQ(menu->listCount(), row.rows);
        EXPECT_EQ(menu->listIndex(), row.selected);
        if (row.rows > 0) {
            EXPECT_EQ(menu->list(row.rows - 1), QStringLiteral("n%1").arg(row.rows - 1));
        }
    }
    // An element that is not a cNamed raises an exception instead of being left out.
    VariantVector bad;
    bad.Push("text");
    EXPECT_THROW(GeneralU::SetupNamedMenu(*menu, bad, -1, 10000), fw::IllegalCastException);
}

// The tree has the leaves x, y, z and n in this order, the first two inside the submenu tagged
// "group".
TEST(ExtendsUMenuTags, TagsInTrees) {
    fw::MenuItem root(QStringLiteral("root"));
    fw::MenuItem* sub = root.append(QStringLiteral("sub"));
    sub->setTag(QStringLiteral("group"));
    sub->append(QStringLiteral("x"))->setTag(QStringLiteral("x"));
    sub->append(QStringLiteral("y"))->setTag(QStringLiteral("y"));
    root.append(QStringLiteral("z"))->setTag(QStringLiteral("z"));
    root.append(QStringLiteral("n"))->setTag(7);

    struct Row {
        const char* name;
        QString tag, next;
    };
    // NextTag steps through leaves only, across submenu borders and ignoring letter case, so "Y"
    // leads to "z". The last leaf and a tag that no leaf has both give back the tag asked for.
    const Row rows[] = {
        {"next leaf in the submenu", "x", "y"},
        {"next leaf leaves the submenu", "Y", "z"},
        {"last leaf", "7", "7"},
        {"no such leaf", "w", "w"},
        {"a submenu is not a leaf", "group", "group"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtendsU::NextTag(root, row.tag), row.next);
    }
    // MenuHasTag also looks at submenus, unlike NextTag. It ignores letter case in texts but keeps
    // types apart: the number 7 is found and the text "7" is not.
    EXPECT_TRUE(ExtendsU::MenuHasTag(root, QStringLiteral("group")));
    EXPECT_TRUE(ExtendsU::MenuHasTag(root, QStringLiteral("Y")));
    EXPECT_TRUE(ExtendsU::MenuHasTag(root, 7));
    EXPECT_FALSE(ExtendsU::MenuHasTag(root, QStringLiteral("7")));
    EXPECT_FALSE(ExtendsU::MenuHasTag(root, QStringLiteral("w")));
}

} // namespace
