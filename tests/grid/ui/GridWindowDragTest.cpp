// Dragging rows of the grid window's lists and dropping text on them, as the
// user does it: a press on a row's number and a move start the drag (with
// Option or Ctrl held it carries the selected rows as text, without them it
// moves the rows), and the drag is carried to where it drops through the
// test hooks; text from another program is dropped on a list's viewport.
// Every change undoes to the grid's exact text; a drop that changes nothing
// records no step.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>

#include "framework/core/Exceptions.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/Keys.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TestHooks.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "support/DragEvents.h"
#include "text/ui/KClick.h"
#include "util/GeneralUConstants.h"

namespace {

using GW = tv::GridWindow;
using tvtest::ListPage;
using tvtest::WindowList;

// Runs drags and drops against a real grid window and compares the grid's text, the undo steps and
// the rows shown before and after. Most tests walk a table of cases, and each case opens a new
// window on a fresh grid, so an edit in one cannot leak into the next. The usual order is: prepare
// the list, take the text, drag or drop, check what was stored and which steps were recorded, then
// undo and compare with the text taken. Anything that itself alters the text, such as a selection,
// has to come before that text is taken.
const WindowList kClassList{&GW::LClasses, 3};
const WindowList kItemList{&GW::LItems, 4};

// Ann, Ben and Cara (notes "na", "nb", "nc") on "kind–cruel" (named Care),
// "calm–tense" (named Mood, note "asked") and "slow–quick"; the classes
// "first" and "second"; the item Cost = High.
fw::Ref<tv::Grid> dragGrid() {
    // Names and notes are set straight on the objects, without a window, so none of this setup
    // shows up as undo steps. The tests rely on there being exactly three elements and three
    // constructs: they read what a drop appended from index 3 on.
    auto g = tvtest::threeElements();
    g->Constructs->GetConstruct(0)->SetNameStr(QStringLiteral("Care"));
    auto mood = g->Constructs->GetConstruct(1);
    mood->SetNameStr(QStringLiteral("Mood"));
    mood->note = QStringLiteral("asked");
    for (const char* name : {"first", "second"})
        g->Classes->Push(fw::Ref<tv::cClass>::make(QLatin1String(name)));
    g->setData(QStringLiteral("Cost"), QStringLiteral("High"));
    return tvtest::readBack(g);
}

// One "name|note" string per element, starting at index `from`, so a test can look at the appended
// ones alone. The bar stays when the note is empty: a dropped "Gus" reads back as "Gus|".
QStringList elementsOf(const fw::Ref<tv::Grid>& g, std::int64_t from = 0) {
    QStringList out;
    for (std::int64_t e = from; e < g->Elements->Count(); ++e) {
        const auto element = g->Elements->GetElement(e);
        out << element->name + QLatin1Char('|') + element->note;
    }
    return out;
}

// Joins left pole, right pole, name, note and type code. Empty fields keep their bars, so a
// construct with just a left pole, of type R, reads "big||||R", and a value stored in the wrong
// field shows as a shifted bar.
QStringList constructsOf(const fw::Ref<tv::Grid>& g, std::int64_t from = 0) {
    QStringList out;
    for (std::int64_t k = from; k < g->Constructs->Count(); ++k) {
        const auto c = g->Constructs->GetConstruct(k);
        out << QStringList{c->GetEndRangeStr(false), c->GetEndRangeStr(true), c->GetNameStr(), c->note,
                           c->GetTypeCodeStr()}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// The grid's own values from entry `from` on, as name=value.
QStringList itemsOf(const fw::Ref<tv::Grid>& g, qsizetype from) {
    // `from` is the entry count taken before a drop. This works because new entries come after the
    // existing ones, so the entries from that index on are the ones the drop made.
    QStringList out;
    for (qsizetype i = from; i < g->mData->count(); ++i)
        out << g->mData->key(i).toString() + QLatin1Char('=') + g->mData->valueAt(i).toString();
    return out;
}

// The row of the items list that shows `name`.
int itemRow(ListPage& u, const QString& name) { return int(u.column(1).indexOf(name)); }

TEST(GridWindowDrag, AnOptionDragCarriesTheSelectedRowsAsText) {
    const QString eol = tv::GeneralU::gEOL;
    // A TAB separates the fields of a row, and an empty last field still gets its TAB: Care has no
    // note, hence "Care\t" before the line end. Element and construct rows each end with the line
    // end, whereas for classes it stands between rows.
    const struct Row {
        const char* name;
        WindowList list;
        Qt::KeyboardModifiers keys;
        QString text;
    } rows[] = {
        {"elements with notes, Option", tvtest::kElementList, Qt::AltModifier, "Ann\tna" + eol + "Ben\tnb" + eol},
        // Ctrl on a selected row keeps it in the drag.
        {"elements with notes, Ctrl", tvtest::kElementList, Qt::ControlModifier, "Ann\tna" + eol + "Ben\tnb" + eol},
        {"constructs with names and notes", tvtest::kConstructList, Qt::AltModifier,
         "kind\tcruel\tCare\t" + eol + "calm\ttense\tMood\tasked" + eol},
        {"classes, no line end after the last", kClassList, Qt::AltModifier, "first" + eol + "second"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListPage u(dragGrid(), row.list);
        // With these three boxes off a class row is carried as its name alone, which the expected
        // text counts on. They are switched before `before` is taken, so the switching cannot
        // count as a change made by the drag.
        if (row.list.list == &GW::LClasses) {
            for (fw::CheckBox* box : {u.w->ShowCountX, u.w->ShowX, u.w->ShowNtX})
                u.set(box, false);
            u.w->Changed = false;
        }
        // The selection is stored in the grid, so it must be made before the text to compare with
        // is taken.
        u.select({0, 1});
        const QString before = u.text();
        const QStringList numbers = u.column(0);
        QString carried;
        // The answer stands in for the drop target: it reads the carried text and refuses the
        // drop, so whatever changes afterwards would be the drag's own doing. If no drag starts,
        // `carried` stays empty and the comparison fails.
        u.dragRow(0, row.keys, [&carried](const QMimeData& data) {
            carried = data.text();
            return Qt::IgnoreAction;
        });
        EXPECT_EQ(carried, row.text);
        // The rows stay where they were, still selected; nothing changed.
        EXPECT_EQ(u.column(0), numbers);
        EXPECT_EQ(u.list().selCount(), 2);
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.steps().isEmpty());
    }
}

// The stored order changes only when the Sort button is clicked.
TEST(GridWindowDrag, APlainDragMovesTheRowsOnScreenOnly) {
    // `sorter` is a pointer to a member of the window, resolved per case on that case's own
    // window, so the same steps can test all three lists.
    const struct Row {
        const char* name;
        WindowList list;
        tv::KClick* GW::*sorter;
        QString step;
    } rows[] = {
        {"elements", tvtest::kElementList, &GW::ESorter, "Sort Elements"},
        {"constructs", tvtest::kConstructList, &GW::CSorter, "Sort Constructs"},
        {"classes", kClassList, &GW::XSorter, "Sort Classes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListPage u(dragGrid(), row.list);
        tv::KClick* sorter = u.w.get()->*row.sorter;
        // Taken before the header click, yet still valid after it, because sorting by number
        // leaves this order as it is.
        QStringList numbers = u.column(0);
        u.clickHeader(0);   // sorted by number: the order stays
        // The list must really count as sorted here; otherwise the check for -1 after the drag
        // would pass without the drag having cleared anything.
        ASSERT_EQ(u.list().model().sortedColumn(), 0);
        u.click(0, 0);
        // The grid keeps the selection too.
        const QString before = u.text();
        // The button has to be disabled before the drag, so that finding it enabled afterwards
        // shows that the drag did it.
        ASSERT_TRUE(tvtest::enabledSoon(sorter, false));
        // Row 0 is pressed with no key held and dropped below the last row, which makes this a
        // move to the end.
        u.dragRow(0, {}, u.dropHere(u.below(), Qt::MoveAction));
        // Builds the expected order by taking the first number off and appending it: a, b, c
        // becomes b, c, a.
        numbers << numbers.takeFirst();
        EXPECT_EQ(u.column(0), numbers);
        // -1 means that no column is sorted: after a move by hand the rows no longer follow the
        // numbers.
        EXPECT_EQ(u.list().model().sortedColumn(), -1);
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.steps().isEmpty());
        ASSERT_TRUE(tvtest::enabledSoon(sorter, true));
        tvtest::clickButton(sorter);
        EXPECT_EQ(u.steps(), QStringList{row.step});
        // Shows that the click did store the new order, so the undo that follows has something to
        // take back.
        EXPECT_NE(u.text(), before);
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowDrag, DragsWithinAListWithOptionHeldDoNotReorderIt) {
    // `carry` is a function of the page because the drop points can be worked out only once that
    // case's window exists. It returns the answer that the drag hook runs later.
    const struct Row {
        const char* name;
        Qt::KeyboardModifiers keys;
        std::function<fw::TestHooks::DragAnswer(ListPage&)> carry;
    } rows[] = {
        // The text lands on a number, which no typing changes.
        {"Option from the start, dropped on a row's number", Qt::AltModifier,
         [](ListPage& u) { return u.dropHere(u.at(2, 0)); }},
        {"Option pressed while the rows are carried", {},
         [](ListPage& u) -> fw::TestHooks::DragAnswer {
             // The viewport and the point are worked out before the drag begins and captured by
             // value, since the inner function runs after this one has returned and its locals are
             // gone.
             QWidget* viewport = u.viewport();
             const QPoint below = u.below();
             return [viewport, below](const QMimeData& data) {
                 // Option goes down inside the answer, when the drag is already under way. The
                 // drag therefore starts as a move of rows, and the key is seen only at the drop,
                 // where it must still prevent the reordering.
                 fw::Keyboard::setFakeModifiers(Qt::AltModifier);
                 return tvtest::dropOnto(viewport, below, data, Qt::MoveAction, Qt::AltModifier);
             };
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ElementsWindow u(dragGrid());
        u.click(0, 0);
        const QString before = u.text();
        const QStringList numbers = u.column(0);
        u.dragRow(0, row.keys, row.carry(u));
        EXPECT_EQ(u.column(0), numbers);
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.steps().isEmpty());
        // The window must not count as changed either, which an unchanged text and an empty step
        // list would not show by themselves.
        EXPECT_FALSE(u.w->Changed);
    }
}

TEST(GridWindowDrag, TextDroppedOnACellIsStoredAsIfTyped) {
    // `stored` reads the value from the grid, not from the screen. An empty `step` marks a cell
    // that takes no text; `expected` is then the old value, such as "Ben" after "9" is dropped on
    // his number.
    const struct Row {
        const char* name;
        WindowList list;
        int row;   // -1: the row of the item Cost
        int column;
        QString text;
        std::function<QString(const fw::Ref<tv::Grid>&)> stored;
        QString expected;
        QString step;
    } rows[] = {
        {"an element's name: the first line, TABs made blanks", tvtest::kElementList, 1, 1, "Zed\tzz\r\nYan",
         [](const auto& g) { return g->Elements->GetElement(1)->name; }, "Zed zz", "Change Element Data"},
        {"an element's note, trimmed", tvtest::kElementList, 0, 2, "  new note \n",
         [](const auto& g) { return g->Elements->GetElement(0)->note; }, "new note", "Change Element Data"},
        {"a rating", tvtest::kElementList, 2, 4, "2",
         [](const auto& g) { return g->Constructs->GetConstruct(2)->GetValStr(2, true); }, "2",
         "Change Element Data"},
        {"an element's number", tvtest::kElementList, 1, 0, "9",
         [](const auto& g) { return g->Elements->GetElement(1)->name; }, "Ben", ""},
        {"a right pole", tvtest::kConstructList, 0, 2, "harsh",
         [](const auto& g) { return g->Constructs->GetConstruct(0)->GetEndRangeStr(true); }, "harsh",
         "Change Construct Data"},
        {"a construct's output box", tvtest::kConstructList, 0, 7, "x",
         [](const auto& g) { return QString::number(g->Constructs->GetConstruct(0)->Output()); }, "0", ""},
        {"an item's value: the whole text, trimmed, TABs made blanks", kItemList, -1, 2, "Low\tand\nfalling ",
         [](const auto& g) { return g->Data(QStringLiteral("Cost")).toString(); }, "Low and\nfalling",
         "Change Field Value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListPage u(dragGrid(), row.list);
        const QString before = u.text();
        // The row of Cost is looked up in the open window, because the items list shows other
        // entries too and the table cannot know its place.
        const int r = row.row >= 0 ? row.row : itemRow(u, QStringLiteral("Cost"));
        tvtest::dropText(u.viewport(), u.at(r, row.column), row.text);
        EXPECT_EQ(row.stored(u.g), row.expected);
        EXPECT_EQ(u.steps(), row.step.isEmpty() ? QStringList{} : QStringList{row.step});
        EXPECT_EQ(u.w->Changed, !row.step.isEmpty());
        // Undo is pressed even when the drop recorded no step; it must then leave the text as it
        // was.
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

// An edit that a right click ended stores nothing; text dropped on a cell
// afterwards is stored all the same.
TEST(GridWindowDrag, ADropAfterAnEditEndedByARightClickIsStored) {
    tvtest::ElementsWindow u(dragGrid());
    fw::ListBoxCellEditor* e = u.open(0, 1);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("Nobody"));
    u.click(2, 1, Qt::RightButton);
    // The editor must be gone before the drop, or the drop would meet an open cell and test
    // something else.
    ASSERT_EQ(u.list().activeCell(), nullptr);
    EXPECT_EQ(u.g->Elements->GetElement(0)->name, QStringLiteral("Ann"));
    tvtest::dropText(u.viewport(), u.at(1, 1), QStringLiteral("Zed"));
    EXPECT_EQ(u.g->Elements->GetElement(1)->name, QStringLiteral("Zed"));
    // Exactly one step, the drop's: the typing of "Nobody" left none behind.
    EXPECT_EQ(u.steps(), QStringList{QStringLiteral("Change Element Data")});
}

// The row under the drop point is the row shown there, however far the list
// is scrolled.
TEST(GridWindowDrag, ADropOnAScrolledListFindsTheRowShown) {
    QStringList names;
    // Names count from 1 and rows from 0, so row 41 is E42 and row 1 is E2.
    for (int i = 1; i <= 60; ++i)
        names << QStringLiteral("E%1").arg(i);
    tvtest::ElementsWindow u(tvtest::readBack(tvtest::smallGrid(names)));
    u.list().setScrollPosition(40);
    QApplication::processEvents();
    // If the list had not reached row 40, the drop point for row 41 would not test scrolling at
    // all, so the test stops here.
    ASSERT_EQ(u.list().scrollPosition(), 40);
    tvtest::dropText(u.viewport(), u.at(41, 1), QStringLiteral("Zed"));
    EXPECT_EQ(u.g->Elements->GetElement(41)->name, QStringLiteral("Zed"));
    // Row 41 is the second row in view. A lookup that ignored the scrolling would have overwritten
    // element 1 instead, so E2 must still be there.
    EXPECT_EQ(u.g->Elements->GetElement(1)->name, QStringLiteral("E2"));
}

TEST(GridWindowDrag, TextDroppedBelowTheRowsAdds) {
    // In the first case "  Eve  " loses its blanks, and "Fay\tnf\tignored" keeps its first two
    // fields and drops the third. Cases with an empty `added` must leave neither an entry nor a
    // step, whether or not an alert appears.
    const struct Row {
        const char* name;
        WindowList list;
        QString text;
        QStringList added;   // elements as name|note, constructs as poles|name|note|kind, items as name=value
        QString step;
        QString alert;   // the heading of the alert shown, if any
    } rows[] = {
        {"elements, one a line, any line end, blank lines skipped", tvtest::kElementList,
         "Dan\tnd\r\n\r\n  Eve  \r\nFay\tnf\tignored\rGus", {"Dan|nd", "Eve|", "Fay|nf", "Gus|"}, "Drag Elements", ""},
        {"elements, only blank lines", tvtest::kElementList, " \n\t\r\n", {}, "", ""},
        {"constructs: poles, name and note, of the last construct's kind", tvtest::kConstructList,
         "warm\tcold\tTemp\tfelt\nbig", {"warm|cold|Temp|felt|R", "big||||R"}, "Drag Constructs", ""},
        {"an item", kItemList, "Price\tLow", {"Price=Low"}, "Drag Items", ""},
        {"an item's label on one line, its value trimmed", kItemList, "Two\nlines\t two\nlines \n",
         {"Two lines=two\nlines"}, "Drag Items", ""},
        {"an item named as a standard field", kItemList, "Focus\tx", {}, "", "Name reserved"},
        {"an item named as another", kItemList, "cost\tx", {}, "", "Name in use"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListPage u(dragGrid(), row.list);
        const QString before = u.text();
        const auto keysBefore = u.g->mData->count();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        // An answer is set up only where an alert is due. Elsewhere `seen.heading` stays empty and
        // is compared with the empty `alert`.
        if (!row.alert.isEmpty())
            tvtest::answerMessage(0, &seen);
        tvtest::dropText(u.viewport(), u.below(), row.text);
        EXPECT_EQ(seen.heading, row.alert);
        QStringList added;
        if (row.list.list == &GW::LElements) {
            added = elementsOf(u.g, 3);
            // The list on screen must grow with the grid: three rows from the fixture plus one for
            // each element added.
            EXPECT_EQ(u.list().rowCount(), 3 + added.size());
        } else if (row.list.list == &GW::LConstructs) {
            added = constructsOf(u.g, 3);
            EXPECT_EQ(u.list().rowCount(), 3 + added.size());
            // Each new construct starts unrated: one "?" for each of the three elements.
            for (std::int64_t k = 3; k < u.g->Constructs->Count(); ++k)
                EXPECT_EQ(tvtest::column(u.g, k), (QStringList{"?", "?", "?"}));
        } else {
            added = itemsOf(u.g, keysBefore);
            for (const QString& item : added)
                EXPECT_GE(itemRow(u, item.section(QLatin1Char('='), 0, 0)), 0);
        }
        EXPECT_EQ(added, row.added);
        EXPECT_EQ(u.steps(), row.step.isEmpty() ? QStringList{} : QStringList{row.step});
        EXPECT_EQ(u.w->Changed, !row.step.isEmpty());
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

// Dropped at the same place, rows dragged without a key would be reordered. With Option they
// travel as "name TAB note" lines, and the drop reads those as new elements, so duplicates of
// existing names are accepted.
TEST(GridWindowDrag, OptionDraggedElementRowsDroppedBelowTheRowsAreAddedAgain) {
    tvtest::ElementsWindow u(dragGrid());
    u.select({0, 1});
    const QString before = u.text();
    u.dragRow(0, Qt::AltModifier, u.dropHere(u.below()));
    EXPECT_EQ(elementsOf(u.g), (QStringList{"Ann|na", "Ben|nb", "Cara|nc", "Ann|na", "Ben|nb"}));
    EXPECT_EQ(u.column(1), (QStringList{"Ann", "Ben", "Cara", "Ann", "Ben"}));
    EXPECT_EQ(u.steps(), QStringList{QStringLiteral("Drag Elements")});
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
}

// Into a grid whose last construct holds whole numbers: the new constructs
// are of that kind, without ratings.
TEST(GridWindowDrag, ConstructRowsDraggedToAnotherWindowAreAddedThere) {
    tvtest::ConstructsPage from(dragGrid());
    // Three constructs from the fixture and the one added below make four, so the dropped ones
    // start at index 4.
    auto other = tvtest::smallGrid({"Xa", "Xb"});
    other->AddConstruct(QStringLiteral("I"))->SetEndRangeStr(QStringLiteral("few"), QStringLiteral("many"));
    tvtest::ConstructsPage to(tvtest::readBack(other));
    from.select({0, 1});
    const QString fromBefore = from.text();
    const QString toBefore = to.text();
    // The press is on the second of the two selected rows, yet the rows arrive in list order,
    // "kind" before "calm": which selected row is grabbed does not matter.
    from.dragRow(1, Qt::AltModifier, to.dropHere(to.below()));
    EXPECT_EQ(constructsOf(to.g, 4), (QStringList{"kind|cruel|Care||I", "calm|tense|Mood|asked|I"}));
    // The target grid has two elements, hence two "?" for each new construct, whatever ratings the
    // source rows had.
    for (std::int64_t k = 4; k < 6; ++k)
        EXPECT_EQ(tvtest::column(to.g, k), (QStringList{"?", "?"}));
    EXPECT_EQ(to.steps(), QStringList{QStringLiteral("Drag Constructs")});
    // The window the rows came from keeps its text and gets no step; the undo belongs to the
    // receiving window alone.
    EXPECT_EQ(from.text(), fromBefore);
    EXPECT_TRUE(from.steps().isEmpty());
    to.pressUndo();
    EXPECT_EQ(to.text(), toBefore);
}

// Lines past the grid's limit are left out, and the user is told.
TEST(GridWindowDrag, ADropStopsAtTheGridsLimit) {
    // Both limits are 4 and the fixture fills three places, so of "D\nE\nF" the first line fits
    // and two are left out, the count given in the alert. `addOffered` differs by list: the
    // element button is hidden, the construct button disabled.
    const struct Row {
        const char* name;
        WindowList list;
        std::function<void(tv::Grid&)> limit;
        std::function<QStringList(const fw::Ref<tv::Grid>&)> added;
        QStringList expected;
        QString step;
        QString description;
        std::function<bool(GW&)> addOffered;
    } rows[] = {
        {"elements", tvtest::kElementList, [](tv::Grid& g) { g.SetLimitE(4); },
         [](const auto& g) { return elementsOf(g, 3); }, {"D|"}, "Drag Elements",
         "The grid cannot hold more elements: 2 of the lines dropped were left out.",
         [](GW& w) { return !w.EAdder->isHidden(); }},
        {"constructs", tvtest::kConstructList, [](tv::Grid& g) { g.SetLimitC(4); },
         [](const auto& g) { return constructsOf(g, 3); }, {"D||||R"}, "Drag Constructs",
         "The grid cannot hold more constructs: 2 of the lines dropped were left out.",
         [](GW& w) { return w.CAdder->isEnabled(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = dragGrid();
        // The limit is set before the window opens and before the drop, while the grid still has
        // one free place.
        row.limit(*g);
        ListPage u(g, row.list);
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        tvtest::dropText(u.viewport(), u.below(), QStringLiteral("D\nE\nF"));
        EXPECT_EQ(row.added(u.g), row.expected);
        // A drop that is cut short still records its one step for the line that did fit.
        EXPECT_EQ(u.steps(), QStringList{row.step});
        EXPECT_EQ(seen.heading, QStringLiteral("Not every line was added"));
        EXPECT_EQ(seen.description, row.description);
        EXPECT_FALSE(row.addOffered(*u.w));
    }
}

// A drag of several texts (as another program may offer them): below the
// rows each makes an item and a step; on a cell the first text goes there
// and the others are not looked at.
TEST(GridWindowDrag, EachTextOfADragMakesAnItem) {
    // `steps` is both the number of undo steps expected and the number of undos needed to get back
    // to the old text.
    const struct Row {
        const char* name;
        bool onCell;
        QStringList added;
        int steps;
        QString cost;
    } rows[] = {
        {"below the rows", false, {"A=1", "B=2"}, 2, "High"},
        {"on the value of Cost", true, {}, 1, "A 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListPage u(dragGrid(), kItemList);
        const QString before = u.text();
        const auto keysBefore = u.g->mData->count();
        fw::DragItem drag;
        drag.setText(QStringLiteral("A\t1"));
        // An entry with a file and no text, placed between the two texts: below the rows it must
        // be passed over without ending the drop, so that B is still reached.
        drag.addItem().file = QStringLiteral("/tmp/no-text");
        drag.addItem().text = QStringLiteral("B\t2");
        drag.rewind();
        const QRect cell = u.list().cellRect(itemRow(u, QStringLiteral("Cost")), 2);
        // Both points share the column of the value. The second lies 4 pixels above the list's
        // bottom edge, which is below the rows as long as they do not fill the list.
        const QPoint at = row.onCell ? cell.center() : QPoint(cell.center().x(), u.list().height() - 4);
        drag.dropLeft = at.x();
        drag.dropTop = at.y();
        // The drag goes straight to the list's own drop, and true means that the list took it.
        ASSERT_TRUE(u.list().drop(drag, Qt::CopyAction));
        EXPECT_EQ(itemsOf(u.g, keysBefore), row.added);
        // Dropped on the cell, "A\t1" is treated as a value and not split into name and value: the
        // TAB becomes a blank, giving "A 1".
        EXPECT_EQ(u.g->Data(QStringLiteral("Cost")).toString(), row.cost);
        EXPECT_EQ(u.w->UndoData.size(), row.steps);
        // Two items made two steps, so a single undo would take back just one of them.
        for (int i = 0; i < row.steps; ++i)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

} // namespace
