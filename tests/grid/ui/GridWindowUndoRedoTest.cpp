// Each kind of edit the window records, made with the mouse and the keys,
// then undone with Cmd+Z and done again with Cmd+Shift+Z: the grid's text
// is exactly as before the edit, then exactly as after it, and the changed
// mark follows. On a large grid the steps keep what changed only, and
// neither the edits nor their undoing walk the whole grid's records.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/gui/ListBox.h"
#include "framework/gui/TextField.h"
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
        {"a class added", classes, button(&GridWindow::XAdder)},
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
            for (qsizetype i = 0; i < steps; ++i)
                u.pressUndo();
            EXPECT_EQ(u.text(), before);
            EXPECT_FALSE(u.w->XChanged());
            EXPECT_EQ(u.w->RedoData.size(), steps);
        };
        undoAll();
        for (qsizetype i = 0; i < steps; ++i)
            u.pressRedo();
        EXPECT_EQ(u.text(), after);
        EXPECT_TRUE(u.w->XChanged());
        undoAll();
    }
}

// A grid of many constructs made at once: one rating scale copied.
fw::Ref<tv::Grid> manyConstructs(std::int64_t n) {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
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

} // namespace
