// Each kind of edit the window records, made with the mouse and the keys,
// then undone with Cmd+Z and done again with Cmd+Shift+Z: the grid's text
// is exactly as before the edit, then exactly as after it, the changed
// mark follows, and the window shows what it shows filled afresh. On a large grid the steps keep what changed only, and
// neither the edits nor their undoing walk the whole grid's records.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "framework/gui/CheckBox.h"
#include "framework/gui/Control.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/GridUndoStep.h"
#include "grid/Ratings.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/ResidentMemory.h"
#include "support/Soon.h"

namespace {

using tv::GridWindow;

// Ann, Ben and Cara on three scales, with three classes.
fw::Ref<tv::Grid> fixture() {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    for (const char* line : {"0\t0\t0\tFriends\tclose ones", "1\t0\t0\tFamily\t", "2\t0\t1\t-0\tOthers\t"})
        g->mClassRecords.append(QLatin1String(line));
    return tvtest::readBack(g);
}

// A page of the window with every column of its list shown, the window
// unmarked.
struct Page : tvtest::ListPage {
    Page(const fw::Ref<tv::Grid>& grid, const tvtest::WindowList& shown) : ListPage(grid, shown), page(shown.page) {
        w->Changed = false;
        QApplication::processEvents();
    }
    // Cmd+Z, Cmd+Shift+Z: in the list, or on the Options page in a check box
    // (a text field would take the keys for its own undo).
    void press(Qt::KeyboardModifiers modifiers) {
        w->window()->activateWindow();
        QWidget* target = page == 0 ? w->STypes[0]->focusTarget() : list().focusTarget();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Z, modifiers);
        QApplication::processEvents();
    }
    void pressUndo() { press(Qt::ControlModifier); }
    void pressRedo() { press(Qt::ControlModifier | Qt::ShiftModifier); }
    int page;
    // Replaces a field's text as a user does, then clicks into another field.
    void enter(fw::TextField* field, const QString& text) {
        QWidget* t = field->focusTarget();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(t, text);
        fw::TextField* other = field == w->SContext ? w->SNote : w->SContext;
        QTest::mouseClick(other->focusTarget(), Qt::LeftButton);
        QApplication::processEvents();
    }
};

// What the window shows of its grid, a line for each control: every list's
// headings, widths and rows (their cells and selection), every menu's rows
// and choice, every field's text, every box's tick and every label.
QStringList shown(GridWindow& w) {
    QStringList lines;
    for (fw::Control* c : w.window()->controls()) {
        const QString name = c->name() + QLatin1Char('[') + QString::number(c->index()) + QStringLiteral("] ");
        if (auto* list = dynamic_cast<fw::ListBox*>(c)) {
            QStringList headings;
            for (int column = 0; column < list->columnCount(); ++column)
                headings << list->heading(column);
            lines << name + headings.join(QLatin1Char('|')) + QLatin1Char(' ') + list->columnWidths();
            for (int r = 0; r < list->rowCount(); ++r)
                lines << name + list->cell(r, -1) + (list->selected(r) ? QStringLiteral(" (selected)") : QString());
        } else if (auto* menu = dynamic_cast<fw::PopupMenu*>(c)) {
            QStringList rows;
            for (int r = 0; r < menu->listCount(); ++r)
                rows << menu->list(r);
            lines << name + rows.join(QLatin1Char('|')) + QStringLiteral(" chosen ") + menu->text();
        } else if (auto* field = dynamic_cast<fw::TextField*>(c)) {
            lines << name + field->text();
        } else if (auto* area = dynamic_cast<fw::TextArea*>(c)) {
            lines << name + area->text();
        } else if (auto* box = dynamic_cast<fw::CheckBox*>(c)) {
            lines << name + (box->value() ? QStringLiteral("ticked") : QStringLiteral("clear"));
        } else if (auto* label = dynamic_cast<fw::Label*>(c)) {
            lines << name + label->text();
        }
    }
    return lines;
}

// What the screen shows of a widget: its window's backing store as last
// painted, and the widget drawn afresh (a grab paints it anew).
QImage onScreen(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), at.width(), at.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
QImage drawnAfresh(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// An Undo or Redo shows what the window shows when filled afresh from its
// grid, the element and the construct chosen above the lists as they were,
// and the list on the page is drawn again where it changed.
void expectShownAsFilled(GridWindow& w) {
    for (fw::ListBox* list : {w.LElements, w.LConstructs, w.LClasses, w.LItems}) {
        if (!list->isVisible())
            continue;
        QWidget* rows = list->view()->viewport();
        EXPECT_TRUE(QTest::qWaitFor([rows] { return onScreen(rows) == drawnAfresh(rows); }, tvtest::kSoonCeiling))
            << list->name().toStdString();
    }
    // The class list as its page shows it: the classes' counts are worked
    // out again as the page comes up.
    w.TabinClasses();
    const std::string now = shown(w).join(QLatin1Char('\n')).toStdString();
    const int element = w.MEConstructs->listIndex(), construct = w.MCElements->listIndex();
    const bool changed = w.Changed;
    w.Init();
    // A choice in the menus is the window's look, not a change of the grid.
    w.MEConstructs->setListIndex(element);
    w.MCElements->setListIndex(construct);
    w.Changed = changed;
    QApplication::processEvents();
    EXPECT_EQ(now, shown(w).join(QLatin1Char('\n')).toStdString());
}

TEST(GridWindowUndoRedo, EachKindOfEditUndoesAndRedoesToTheExactText) {
    const auto typed = [](int row, int column, const char* text) {
        return [=](Page& u) { u.edit(row, column, QLatin1String(text)); };
    };
    const auto key = [](Qt::Key k) { return [k](Page& u) { QTest::keyClick(u.list().focusTarget(), k); }; };
    const auto button = [](tv::KClick* GridWindow::*b) { return [b](Page& u) { tvtest::clickButton(u.w.get()->*b); }; };
    const tvtest::WindowList& elements = tvtest::kElementList;
    const tvtest::WindowList& constructs = tvtest::kConstructList;
    const tvtest::WindowList classes{&GridWindow::LClasses, 3};
    const tvtest::WindowList options{&GridWindow::LElements, 0};
    const tvtest::WindowList items{&GridWindow::LItems, 4};
    const struct Row {
        const char* name;
        const tvtest::WindowList& page;
        std::function<void(Page&)> edit;
        // Selected first, before the grid is looked at: a click into a cell
        // selects its row, and a selection is no step.
        QList<int> selected = {};
    } rows[] = {
        {"an element's name", elements, typed(0, GridWindow::kElementNameColumn, "Zoe"), {0}},
        {"an element's note", elements, typed(1, GridWindow::kElementNoteColumn, "asked twice"), {1}},
        {"an element's weight", elements, typed(2, GridWindow::kElementWeightColumn, "2.5"), {2}},
        {"a rating typed on an element's row",
         elements,
         [](Page& u) {
             u.list().focusTarget()->setFocus();
             QTest::keyClick(u.list().focusTarget(), '1');
         },
         {1}},
        {"a construct's pole", constructs, typed(1, GridWindow::kConstructLeftColumn, "warm"), {1}},
        {"a construct's name", constructs, typed(0, GridWindow::kConstructNameColumn, "Mood"), {0}},
        {"a construct's note", constructs, typed(2, GridWindow::kConstructNoteColumn, "late"), {2}},
        {"a construct's weight", constructs, typed(1, GridWindow::kConstructWeightColumn, "3"), {1}},
        {"a construct's level", constructs, typed(0, GridWindow::kConstructLevelColumn, "2"), {0}},
        {"an element added and named",
         elements,
         [](Page& u) {
             tvtest::clickButton(u.w->EAdder);
             fw::ListBoxCellEditor* e = u.editor();
             ASSERT_NE(e, nullptr);
             QTest::keyClicks(e, QStringLiteral("Dee"));
             QTest::keyClick(e, Qt::Key_Return);
         }},
        {"an element deleted", elements, key(Qt::Key_Delete), {0}},
        {"two constructs deleted", constructs, button(&GridWindow::CDelete), {0, 2}},
        {"a construct reversed", constructs, button(&GridWindow::CFlip), {1}},
        {"a construct added", constructs, button(&GridWindow::CAdder)},
        {"the elements sorted by name",
         elements,
         [](Page& u) {
             u.clickHeader(GridWindow::kElementNameColumn);
             u.clickHeader(GridWindow::kElementNameColumn);
             ASSERT_TRUE(tvtest::enabledSoon(u.w->ESorter, true));
             tvtest::clickButton(u.w->ESorter);
         }},
        {"the constructs sorted by their left poles",
         constructs,
         [](Page& u) {
             u.clickHeader(GridWindow::kConstructLeftColumn);
             ASSERT_TRUE(tvtest::enabledSoon(u.w->CSorter, true));
             tvtest::clickButton(u.w->CSorter);
         }},
        {"a class added", classes, button(&GridWindow::XAdder)},
        {"a class's name", classes, typed(0, GridWindow::kClassNameColumn, "Near"), {0}},
        {"an item added", items, button(&GridWindow::IAdder)},
        {"a class deleted", classes, button(&GridWindow::XDeleter), {1}},
        {"the grid's name on the Options page", options,
         [](Page& u) { u.enter(u.w->SName, QStringLiteral("Mood grid")); }},
        {"the scale's maximum on the Options page", options,
         [](Page& u) { u.enter(u.w->SRMax, QStringLiteral("7")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page u(fixture(), row.page);
        if (!row.selected.isEmpty())
            u.select(row.selected);
        u.w->Changed = false;
        const QString before = u.text();
        ASSERT_FALSE(u.w->XChanged());
        row.edit(u);
        QApplication::processEvents();
        const QString after = u.text();
        ASSERT_NE(after, before);
        // An element added and named is two steps.
        const qsizetype steps = u.w->UndoData.size();
        ASSERT_GE(steps, 1);
        EXPECT_TRUE(u.w->XChanged());
        const auto undoAll = [&] {
            for (qsizetype i = 0; i < steps; ++i) {
                u.pressUndo();
                expectShownAsFilled(*u.w);
            }
            EXPECT_EQ(u.text(), before);
            EXPECT_FALSE(u.w->XChanged());
            EXPECT_EQ(u.w->RedoData.size(), steps);
        };
        undoAll();
        for (qsizetype i = 0; i < steps; ++i) {
            u.pressRedo();
            expectShownAsFilled(*u.w);
        }
        EXPECT_EQ(u.text(), after);
        EXPECT_TRUE(u.w->XChanged());
        undoAll();
    }
}

// In a list the user sorted on screen, a note undone and done again is drawn
// in its row where the row stands: the rows keep their sorted order, each
// its construct, and the list stays sorted.
TEST(GridWindowUndoRedo, ARowOfAListSortedOnScreenChangesWhereItStands) {
    Page u(fixture(), tvtest::kConstructList);
    u.clickHeader(GridWindow::kConstructLeftColumn);
    const QStringList poles{"calm", "kind", "slow"};
    ASSERT_EQ(u.column(GridWindow::kConstructLeftColumn), poles);
    u.edit(0, GridWindow::kConstructNoteColumn, QStringLiteral("late"));
    QApplication::processEvents();
    ASSERT_EQ(u.construct(1)->note, QStringLiteral("late"));
    for (const QString& note : {QString(), QStringLiteral("late")}) {
        SCOPED_TRACE(note.toStdString());
        if (note.isEmpty()) {
            u.pressUndo();
        } else {
            u.pressRedo();
        }
        EXPECT_EQ(u.column(GridWindow::kConstructLeftColumn), poles);
        EXPECT_EQ(u.w->CGetNum(0), 1);
        EXPECT_EQ(u.list().cell(0, GridWindow::kConstructNoteColumn), note);
        EXPECT_EQ(u.list().model().sortedColumn(), GridWindow::kConstructLeftColumn);
    }
}

// A grid of many constructs made at once: one rating scale copied.
fw::Ref<tv::Grid> manyConstructs(std::int64_t n, const QStringList& elements = {"Ann", "Ben", "Cara"}) {
    auto g = tvtest::smallGrid(elements);
    const auto model = g->Constructs->GetConstruct(0);
    while (g->Constructs->Count() < n)
        g->Constructs->Push(fw::Variant(model->Copy(g)));
    g->ResetSorts(true, true);
    return g;
}

// Edits of a grid of 100,000 constructs, each undone and done again: the
// steps keep some bytes for what changed, none of the grid's size, and no
// whole walk of the grid's records is made.
TEST(GridWindowUndoRedo, ALargeGridsStepsKeepOnlyWhatChanged) {
    Page u(manyConstructs(100000), tvtest::kConstructList);
    const auto walks = [] { return tv::Grid::sRecordWalks.load(); };
    const std::uint64_t start = walks();
    const struct Row {
        const char* name;
        std::function<void(Page&)> edit;
    } rows[] = {
        {"a construct's note", [](Page& u) { u.edit(0, GridWindow::kConstructNoteColumn, QStringLiteral("late")); }},
        {"a construct's pole", [](Page& u) { u.edit(1, GridWindow::kConstructLeftColumn, QStringLiteral("warm")); }},
        {"a construct's weight", [](Page& u) { u.edit(2, GridWindow::kConstructWeightColumn, QStringLiteral("3")); }},
    };
    const auto c = [&u](std::int64_t k) { return u.g->Constructs->GetConstruct(k); };
    const QString note = c(0)->note;
    const QString pole = c(1)->GetEndRangeStr(false);
    const double weight = c(2)->Weight;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto steps = u.w->UndoData.size();
        row.edit(u);
        QApplication::processEvents();
        ASSERT_EQ(u.w->UndoData.size(), steps + 1);
        EXPECT_LT(u.w->UndoData.last()->BytesKept(), 4096);
    }
    EXPECT_EQ(c(0)->note, QStringLiteral("late"));
    EXPECT_EQ(c(1)->GetEndRangeStr(false), QStringLiteral("warm"));
    EXPECT_EQ(c(2)->Weight, 3);
    for (int i = 0; i < 3; ++i)
        u.pressUndo();
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_EQ(c(0)->note, note);
    EXPECT_EQ(c(1)->GetEndRangeStr(false), pole);
    EXPECT_EQ(c(2)->Weight, weight);
    EXPECT_FALSE(u.w->XChanged());
    std::int64_t kept = 0;
    for (const auto& step : u.w->RedoData)
        kept += step->BytesKept();
    EXPECT_LT(kept, 3 * 4096);
    for (int i = 0; i < 3; ++i)
        u.pressRedo();
    EXPECT_EQ(c(0)->note, QStringLiteral("late"));
    EXPECT_EQ(c(1)->GetEndRangeStr(false), QStringLiteral("warm"));
    EXPECT_EQ(c(2)->Weight, 3);
    EXPECT_EQ(u.g->Constructs->Count(), 100000);
    EXPECT_EQ(walks(), start);
}

// A million constructs of one element, a note typed into the construct
// list, then five Undos and Redos with the keys: each step draws again the
// row it changed where it stands and fills no list again (no row is taken
// out or put in, no list reset), the row shows the note as it was and as
// typed, on screen too, and what the program holds does not keep growing.
// (Each step filled the whole window again, lists and pages: half a second
// a step, and 57 MB more kept after the first Redo.)
TEST(GridWindowUndoRedo, AMillionConstructsUndoAndRedoDrawOnlyTheRowChanged) {
    const fw::Ref<tv::Grid> grid = manyConstructs(1000000, {"Ann"});
    // An item of its own, so that the items list has rows to fill again.
    grid->setData(QStringLiteral("Mood"), QStringLiteral("calm"));
    Page u(grid, tvtest::kConstructList);
    const int row = 3;
    const QString note = u.construct(row)->note;
    u.edit(row, GridWindow::kConstructNoteColumn, QStringLiteral("late"));
    QApplication::processEvents();
    ASSERT_EQ(u.construct(row)->note, QStringLiteral("late"));
    int filled = 0;
    for (fw::ListBox* list : {u.w->LElements, u.w->LConstructs, u.w->LClasses, u.w->LItems}) {
        fw::ListBoxModel* m = &list->model();
        QObject::connect(m, &QAbstractItemModel::modelReset, [&filled] { ++filled; });
        QObject::connect(m, &QAbstractItemModel::rowsInserted, [&filled] { ++filled; });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&filled] { ++filled; });
    }
    QWidget* rows = u.list().view()->viewport();
    const auto shows = [&](const QString& text) {
        EXPECT_EQ(u.list().cell(row, GridWindow::kConstructNoteColumn), text);
        EXPECT_TRUE(QTest::qWaitFor([rows] { return onScreen(rows) == drawnAfresh(rows); }, tvtest::kSoonCeiling));
    };
    const double before = tvtest::residentMB();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        u.pressUndo();
        EXPECT_EQ(u.construct(row)->note, note);
        shows(note);
        u.pressRedo();
        EXPECT_EQ(u.construct(row)->note, QStringLiteral("late"));
        shows(QStringLiteral("late"));
    }
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(u.list().rowCount(), 1000000);
    if (tvtest::kFreedMemoryCanShow) {
        EXPECT_LT(tvtest::residentMB() - before, 32.0);
    }
}

} // namespace
