// The grid window's items list: the grid's own keyed values, one row each;
// adding under a free name, renaming (refused for standard fields and other
// items' names), editing values, Tab from cell to cell and deleting, each
// edit one undo step that undoes to the grid's exact text and a no-op edit
// none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "framework/core/Dictionary.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TestHooks.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

namespace {

// Price = Low and Owner = Kim beside a name of the grid's own, after the
// identity items that every grid read receives.
fw::Ref<tv::Grid> twoItems() {
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    g->setData(QStringLiteral("Name"), QStringLiteral("Family"));
    g->setData(QStringLiteral("Price"), QStringLiteral("Low"));
    g->setData(QStringLiteral("Owner"), QStringLiteral("Kim"));
    return tvtest::readBack(g);
}
const QStringList kIdentity = {"UID", "Date", "Time", "Place"};
constexpr int kPrice = 4, kOwner = 5;

// A grid without items at all.
fw::Ref<tv::Grid> bare() {
    auto g = twoItems();
    for (const QString& key : kIdentity + QStringList{"Price", "Owner"})
        g->mData->remove(key);
    return g;
}

struct ItemsWindow : tvtest::ListPage {
    explicit ItemsWindow(const fw::Ref<tv::Grid>& grid) : ListPage(grid, &tv::GridWindow::LItems, 4) {}
    QString data(const QString& key) const { return g->mData->lookup(key, QString()).toString(); }
    // The cell opened and its text replaced as the user would: pasted (a TAB
    // cannot be typed into a cell: it moves on), or deleted; then Return.
    void enter(int row, int column, const QString& text) {
        click(row, column);
        fw::ListBoxCellEditor* e = editor();
        ASSERT_NE(e, nullptr);
        if (text.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Delete);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST(GridWindowItems, TheListShowsTheGridsOwnValues) {
    ItemsWindow u(twoItems());
    EXPECT_EQ(u.column(0), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // The grid's identity items first, as every grid read has them.
    EXPECT_EQ(u.column(1), kIdentity + QStringList({"Price", "Owner"}));
    EXPECT_EQ(u.column(2).mid(kPrice), (QStringList{"Low", "Kim"}));
    EXPECT_EQ(u.list().heading(1), QStringLiteral("Name"));
    EXPECT_EQ(u.list().heading(2), QStringLiteral("Value"));
}

// The page's two buttons show their captions on the window's colours, as
// the other pages' buttons do: never a solid black block.
TEST(GridWindowItems, TheButtonsShowTheirCaptions) {
    ItemsWindow u(twoItems());
    // The export button of the Classes page too, which was left black.
    for (tv::KClick* b : {u.w->IAdder, u.w->Idelete, u.w->EAdder, u.w->ClassList}) {
        SCOPED_TRACE(b->GetLabel().toStdString());
        const QImage picture = b->grab().toImage();
        qsizetype black = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 40)
                    ++black;
        EXPECT_LT(black, qsizetype(picture.width()) * picture.height() / 2);
    }
    EXPECT_EQ(u.w->IAdder->GetLabel(), QStringLiteral("Add"));
    EXPECT_EQ(u.w->Idelete->GetLabel(), QStringLiteral("Delete"));
    EXPECT_EQ(u.w->ClassList->GetLabel(), QStringLiteral("Export List"));
    EXPECT_EQ(u.w->IAdder->backcolor, u.w->EAdder->backcolor);
    EXPECT_EQ(u.w->IAdder->labelcolor, u.w->EAdder->labelcolor);
}

TEST(GridWindowItems, AddsTakeTheNextFreeName) {
    ItemsWindow u(twoItems());
    const QString before = u.text();
    const QStringList names = {"Item name", "Item name 1", "Item name 2"};
    for (int i = 0; i < 3; ++i) {
        u.clickButton(u.w->IAdder);
        EXPECT_EQ(u.data(names[i]), QStringLiteral("Item value"));
        EXPECT_EQ(u.list().cell(kOwner + 1 + i, 1), names[i]);
        // The new name cell opens for editing.
        EXPECT_TRUE(u.editorAt(kOwner + 1 + i, 1));
        u.list().focusTarget()->setFocus();
    }
    EXPECT_EQ(u.w->UndoData.size(), 3);
    EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Add Item"));
    for (int i = 0; i < 3; ++i)
        u.pressUndo();
    EXPECT_EQ(u.text(), before);
    EXPECT_EQ(u.list().rowCount(), kOwner + 1);
}

TEST(GridWindowItems, Renaming) {
    const struct Row {
        const char* name;
        QString typed;
        QString alert;   // heading; "" for none
        QString shown;   // the name cell afterwards
        bool step;
    } rows[] = {
        {"a standard field", "Focus", "Name reserved", "Price", false},
        {"the grid's name field", "name", "Name reserved", "Price", false},
        {"a meta code", "?", "Name reserved", "Price", false},
        {"another item's name", "owner", "Name in use", "Price", false},
        {"its own name", "Price", "", "Price", false},
        {"a new name", "Cost", "", "Cost", true},
        {"its own name in another case", "PRICE", "", "PRICE", true},
        {"a tab and blanks", "  Unit\tprice ", "", "Unit price", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ItemsWindow u(twoItems());
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        u.enter(kPrice, 1, row.typed);
        EXPECT_EQ(seen.heading, row.alert);
        if (!row.alert.isEmpty()) {
            EXPECT_EQ(seen.description, (row.alert == QStringLiteral("Name reserved")
                                             ? QStringLiteral("There is already a standard field called ")
                                             : QStringLiteral("You already have a field called ")) +
                                            row.typed);
        }
        EXPECT_EQ(u.list().cell(kPrice, 1), row.shown);
        // The entry moves with its value as stored.
        EXPECT_EQ(u.data(row.shown), QStringLiteral("Low"));
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        if (row.step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Field Name"));
            EXPECT_EQ(u.g->mData->key(u.g->mData->count() - 1).toString(), row.shown);
            u.pressUndo();
        }
        EXPECT_EQ(u.text(), before);
    }
    // The row's tag follows the new name: a second rename starts from it.
    ItemsWindow u(twoItems());
    u.edit(kPrice, 1, QStringLiteral("Cost"));
    u.edit(kPrice, 1, QStringLiteral("Fee"));
    EXPECT_EQ(u.data(QStringLiteral("Fee")), QStringLiteral("Low"));
    EXPECT_FALSE(u.g->mData->hasKey(QStringLiteral("Cost")));
    EXPECT_FALSE(u.g->mData->hasKey(QStringLiteral("Price")));
}

TEST(GridWindowItems, EditingValues) {
    const struct Row {
        const char* name;
        QString typed;
        QString stored;   // "" : no entry
        bool step;
    } rows[] = {
        {"a new value", "High", "High", true},
        {"the same value", "Low", "Low", false},
        {"the same value with blanks", " Low  ", "Low", false},
        {"another case", "LOW", "LOW", true},
        {"a tab", "very\tlow", "very low", true},
        {"the empty value", "", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ItemsWindow u(twoItems());
        const QString before = u.text();
        u.enter(kPrice, 2, row.typed);
        EXPECT_EQ(u.g->mData->hasKey(QStringLiteral("Price")), !row.stored.isEmpty());
        EXPECT_EQ(u.data(QStringLiteral("Price")), row.stored);
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        EXPECT_EQ(u.w->Changed, row.step);
        if (row.step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Field Value"));
            u.pressUndo();
        }
        EXPECT_EQ(u.text(), before);
    }
    // An emptied item keeps its row until the list is filled again; deleting
    // the row then changes nothing in the grid and records nothing.
    ItemsWindow u(twoItems());
    u.enter(kPrice, 2, QString());
    ASSERT_EQ(u.list().rowCount(), kOwner + 1);
    const QString emptied = u.text();
    u.click(kPrice, 0);
    u.clickButton(u.w->Idelete);
    EXPECT_EQ(u.w->UndoData.size(), 1);
    EXPECT_EQ(u.text(), emptied);
    EXPECT_EQ(u.column(1), kIdentity + QStringList({"Owner"}));
}

TEST(GridWindowItems, TabMovesFromCellToCellAndAddsAtTheEnd) {
    const struct Row {
        const char* name;
        int row;
        int column;
        int nextRow;
        int nextColumn;
        bool adds;
    } rows[] = {
        {"name to its value", kPrice, 1, kPrice, 2, false},
        {"value to the next name", kPrice, 2, kOwner, 1, false},
        {"the last value adds an item", kOwner, 2, kOwner + 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ItemsWindow u(twoItems());
        u.click(row.row, row.column);
        fw::ListBoxCellEditor* e = u.editor();
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_TRUE(u.editorAt(row.nextRow, row.nextColumn));
        EXPECT_EQ(u.g->mData->hasKey(QStringLiteral("Item name")), row.adds);
        EXPECT_EQ(u.w->UndoData.size(), row.adds ? 1 : 0);
    }
    // Tab in the list opens the first value, or adds an item to an empty list.
    ItemsWindow u(twoItems());
    u.list().focusTarget()->setFocus();
    QTest::keyClick(u.list().focusTarget(), Qt::Key_Tab);
    EXPECT_TRUE(u.editorAt(0, 2));
    ItemsWindow empty(bare());
    empty.list().focusTarget()->setFocus();
    QTest::keyClick(empty.list().focusTarget(), Qt::Key_Tab);
    EXPECT_TRUE(empty.editorAt(0, 1));
    EXPECT_EQ(empty.list().cell(0, 1), QStringLiteral("Item name"));
}

TEST(GridWindowItems, DeletingSelectedItems) {
    const struct Row {
        const char* name;
        QList<int> rows;
        bool byKey;
        QStringList left;
    } rows[] = {
        {"one item", {kOwner}, false, {"Price"}},
        {"both items with the delete key", {kPrice, kOwner}, true, {}},
        {"nothing selected", {}, false, {"Price", "Owner"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ItemsWindow u(twoItems());
        for (int r : row.rows)
            u.click(r, 0, Qt::LeftButton, Qt::ControlModifier);
        const QString before = u.text();
        if (row.byKey) {
            u.list().focusTarget()->setFocus();
            QTest::keyClick(u.list().focusTarget(), Qt::Key_Delete);
        } else {
            u.clickButton(u.w->Idelete);
        }
        EXPECT_EQ(u.column(1), kIdentity + row.left);
        const bool step = row.left.size() < 2;
        EXPECT_EQ(u.w->UndoData.size(), step ? 1 : 0);
        if (step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Delete Items"));
            u.pressUndo();
            EXPECT_EQ(u.column(1), kIdentity + QStringList({"Price", "Owner"}));
        }
        EXPECT_EQ(u.text(), before);
    }
}

// Names that come from elsewhere (dropped or pasted text) are cleaned and
// checked as typed names are.
TEST(GridWindowItems, AddedNamesAreCheckedAsTypedOnes) {
    const struct Row {
        const char* name;
        QString label;
        QString alert;
        QString stored;   // the key stored; "" for none
    } rows[] = {
        {"a standard field", "Focus", "Name reserved", ""},
        {"another item's name", "PRICE", "Name in use", ""},
        {"a tab and line ends", "Unit\tprice\r\n", "", "Unit price"},
        {"a free name", "Colour", "", "Colour"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ItemsWindow u(twoItems());
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        EXPECT_EQ(u.w->FAddFull(row.label, QStringLiteral("red"), false), !row.stored.isEmpty());
        EXPECT_EQ(seen.heading, row.alert);
        EXPECT_EQ(u.list().rowCount(), row.stored.isEmpty() ? kOwner + 1 : kOwner + 2);
        if (!row.stored.isEmpty()) {
            EXPECT_EQ(u.data(row.stored), QStringLiteral("red"));
            EXPECT_EQ(u.list().cell(kOwner + 1, 1), row.stored);
        }
        EXPECT_EQ(u.data(QStringLiteral("Price")), QStringLiteral("Low"));
    }
}

TEST(GridWindowItems, AValueOfSeveralLinesFromTheValueDialog) {
    ItemsWindow u(twoItems());
    const QString before = u.text();
    const QString lines = QStringLiteral("one\r\ntwo\r\nthree");
    u.w->FDialogBack(kOwner, lines);
    EXPECT_EQ(u.data(QStringLiteral("Owner")), lines);
    EXPECT_EQ(u.list().cell(kOwner, 2), lines);
    EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Field Value"));
    u.w->FDialogBack(kOwner, lines);
    EXPECT_EQ(u.w->UndoData.size(), 1);
    EXPECT_EQ(tvtest::readBack(u.g)->Data(QStringLiteral("Owner")).toString(), lines);
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
}

} // namespace
