// The grid window's undo stack: every step undoes to the grid's exact text,
// the stack keeps the limit plus one, and a step that would give the grid
// more than it may hold changes nothing.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/Timer.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/GridWindowPageControls.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "support/RealKeys.h"
#include "support/Soon.h"
#include "text/LogStream.h"
#include "text/ui/KBase.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace {

// On the Elements page, the element list focused.
struct UndoWindow : tvtest::ShownGridWindow {
    explicit UndoWindow(const fw::Ref<tv::Grid>& grid) : ShownGridWindow(grid), g(grid) {
        QTest::mouseClick(w->Pane[1], Qt::LeftButton, {}, w->Pane[1]->rect().center());
        w->LElements->focusTarget()->setFocus();
    }
    // What the user presses: Cmd+Z, on the list that has the focus.
    void pressUndo() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QString text() { return g->Encode(QStringLiteral("TavroGrid")); }
    fw::MenuItem& undoItem() {
        // The menu-enabling timer, however late a loaded machine runs it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return w->EnableMenuItemsTimer->mode() == fw::Timer::Mode::Off; }));
        return *fw::MenuBar::model().find(QStringLiteral("EditUndo"));
    }

    fw::Ref<tv::Grid> g;
};

fw::Ref<tv::Grid> threeByThree() {
    auto g = tvtest::smallGrid({"Ann", "Bob", "Cy"});
    // Read back once, so that the grid holds what its own text holds.
    auto read = tv::Grid::New();
    read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid"))));
    return read;
}

// Undone steps come back with Cmd+Shift+Z, newest undone first, and the
// Edit menu's Redo item names the step it would do again; a new edit after
// an Undo leaves nothing to redo.
TEST(GridWindowUndo, TwoStepsUndoneAndRedoneWithTheKeys) {
    UndoWindow u(threeByThree());
    const QString start = u.text();
    u.w->RecordEdit(QStringLiteral("Add Element"), [&] {
        u.g->AddElement1(QStringLiteral("Dee"), QString(), 1);
        return true;
    });
    u.w->Init();
    const QString one = u.text();
    u.w->RecordEdit(QStringLiteral("Change Options Data"), [&] {
        u.g->setData(QStringLiteral("Name"), QStringLiteral("Zoe"));
        return true;
    });
    const QString two = u.text();
    const auto redoItem = [&u]() -> fw::MenuItem& {
        u.undoItem();
        return *fw::MenuBar::model().find(QStringLiteral("EditRedo"));
    };
    EXPECT_FALSE(redoItem().enabled());
    u.pressUndo();
    u.pressUndo();
    EXPECT_EQ(u.text(), start);
    EXPECT_EQ(redoItem().text(), QStringLiteral("Redo Add Element"));
    EXPECT_TRUE(redoItem().enabled());
    const auto pressRedo = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    };
    pressRedo();
    EXPECT_EQ(u.text(), one);
    EXPECT_EQ(redoItem().text(), QStringLiteral("Redo Change Options Data"));
    pressRedo();
    EXPECT_EQ(u.text(), two);
    EXPECT_FALSE(redoItem().enabled());
    EXPECT_EQ(u.undoItem().text(), QStringLiteral("Undo Change Options Data"));
    // Undone once more, then a new edit: the undone step is not offered again.
    u.pressUndo();
    EXPECT_EQ(u.text(), one);
    EXPECT_TRUE(redoItem().enabled());
    u.w->RecordEdit(QStringLiteral("Change Options Data"), [&] {
        u.g->setData(QStringLiteral("Name"), QStringLiteral("Ida"));
        return true;
    });
    EXPECT_FALSE(redoItem().enabled());
    pressRedo();
    EXPECT_EQ(u.g->Data(QStringLiteral("Name")).toString(), QStringLiteral("Ida"));
}

// The window's text fields, and what each holds.
struct RedoField {
    const char* name;
    std::function<fw::Control*(tv::GridWindow&)> field;
    std::function<QString(QWidget*)> text;
};
const RedoField kRedoFields[] = {
    {"Name", [](tv::GridWindow& w) -> fw::Control* { return w.SName; },
     [](QWidget* t) { return static_cast<QLineEdit*>(t)->text(); }},
    {"Annotation", [](tv::GridWindow& w) -> fw::Control* { return w.SAnnotation; },
     [](QWidget* t) { return static_cast<QPlainTextEdit*>(t)->toPlainText(); }},
};

// In a field of the window, both keys of the platform redo what was typed
// and undone: Ctrl+Shift+Z and Ctrl+Y, which only a window whose menus give
// it to another command (a text's Style) takes from its fields.
TEST(GridWindowUndo, BothRedoKeysRedoInAField) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
    } keys[] = {
        {"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y},
    };
    for (const RedoField& field : kRedoFields)
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(field.name) + ", " + key.name);
            UndoWindow u(threeByThree());
            QTest::mouseClick(u.w->Pane[0], Qt::LeftButton, {}, u.w->Pane[0]->rect().center());
            QWidget* target = field.field(*u.w)->focusTarget();
            target->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), target);
            const QString before = field.text(target);
            QTest::keyClicks(target, QStringLiteral("xyz"));
            const QString typed = field.text(target);
            ASSERT_NE(typed, before);
            u.pressUndo();
            ASSERT_EQ(field.text(target), before);
            QTest::keyClick(target, key.key, key.modifiers);
            QApplication::processEvents();
            EXPECT_EQ(field.text(target), typed);
        }
}

// The same with real keys, which the end-to-end run types on an X display
// (the xcb platform, whose key scheme gives Redo only Ctrl+Shift+Z): the
// typing undone with Ctrl+Z comes back with Ctrl+Y, and with Ctrl+Shift+Z.
TEST(RealKeysGridWindow, CtrlYRedoesInAField) {
    for (const RedoField& field : kRedoFields)
        for (const char* redo : {"ctrl+y", "ctrl+shift+z"}) {
            SCOPED_TRACE(std::string(field.name) + ", " + redo);
            UndoWindow u(threeByThree());
            QTest::mouseClick(u.w->Pane[0], Qt::LeftButton, {}, u.w->Pane[0]->rect().center());
            QWidget* target = field.field(*u.w)->focusTarget();
            tvtest::RealKeys keys;
            ASSERT_TRUE(keys.activate(*u.w->window(), target));
            ASSERT_EQ(QApplication::focusWidget(), target);
            const QString before = field.text(target);
            keys.type(QStringLiteral("xyz"));
            const QString typed = field.text(target);
            ASSERT_NE(typed, before);
            keys.press(QStringLiteral("ctrl+z"));
            ASSERT_EQ(field.text(target), before);
            keys.press(QString::fromLatin1(redo));
            EXPECT_EQ(field.text(target), typed);
        }
}

TEST(GridWindowUndo, EachStepUndoesToTheGridsExactText) {
    UndoWindow u(threeByThree());
    const struct Row {
        const char* caption;
        std::function<void(tv::Grid&)> edit;
    } rows[] = {
        {"Add Element", [](tv::Grid& g) { g.AddElement1(QStringLiteral("Dee"), QStringLiteral("new"), 1); }},
        {"Change Element Data", [](tv::Grid& g) { g.Constructs->GetConstruct(1)->SetValStr(2, QStringLiteral("!")); }},
        {"Delete Element", [](tv::Grid& g) { g.RemoveElement(0); }},
        {"Delete Construct", [](tv::Grid& g) { g.Constructs->Remove(2); }},
        {"Change Options Data", [](tv::Grid& g) { g.setData(QStringLiteral("Name"), QStringLiteral("Zoe")); }},
    };
    QStringList before;
    for (const Row& row : rows) {
        before.append(u.text());
        u.w->UndoSave(QLatin1String(row.caption));
        row.edit(*u.g);
        u.g->ResetSorts(true, true);
        EXPECT_NE(u.text(), before.last()) << row.caption;
    }
    EXPECT_EQ(u.undoItem().text(), QStringLiteral("Undo Change Options Data"));
    EXPECT_TRUE(u.undoItem().enabled());
    const std::int64_t state = u.w->currState;
    for (int i = int(std::size(rows)) - 1; i >= 0; --i) {
        SCOPED_TRACE(rows[i].caption);
        u.pressUndo();
        EXPECT_EQ(u.text(), before[i]);
        EXPECT_EQ(u.w->UndoData.size(), i);
        EXPECT_EQ(u.undoItem().text(), i > 0 ? QStringLiteral("Undo ") + QLatin1String(rows[i - 1].caption)
                                             : QStringLiteral("Undo"));
    }
    EXPECT_FALSE(u.undoItem().enabled());
    // Undoing every step lands on the grid as it was opened: the window is
    // no longer marked changed, and undoing counts nothing.
    EXPECT_FALSE(u.w->Changed);
    EXPECT_EQ(u.w->currState, state);
    // The elements' and constructs' links lead to the window's grid.
    EXPECT_EQ(u.g->Elements->GetElement(0)->itsGrid().get(), u.g.get());
    EXPECT_EQ(u.g->Constructs->GetConstruct(0)->itsGrid().get(), u.g.get());
    EXPECT_EQ(u.g->Elements->GetElement(0)->name, QStringLiteral("Ann"));
    // With nothing left, Undo is not the window's to handle.
    EXPECT_FALSE(u.w->Undo());
}

// The changed mark after Undo and Redo: set exactly when the grid differs
// from what was opened or last saved. Elements are deleted with the Delete
// key on a row picked by its number, undone with Cmd+Z, redone with
// Cmd+Shift+Z, and the grid saved with Cmd+S ("g": by the grid itself, as a
// script saves it); "n" shows the note column, a change of the window's look
// that is no undo step.
TEST(GridWindowUndo, TheChangedMarkFollowsWhetherTheGridIsAsOpenedOrSaved) {
    QTemporaryDir dir;
    const struct Row {
        const char* name;
        const char* keys;
        bool marked;
    } rows[] = {
        {"a deletion undone", "du", false},
        {"undone and redone", "dur", true},
        {"two deletions undone", "dduu", false},
        {"one of two deletions undone", "ddu", true},
        {"undone past a save", "dsu", true},
        {"redone up to a save", "dsur", false},
        {"undone to a save", "dsdu", false},
        // A save the grid makes itself (a script's), not the window's command.
        {"undone past the grid's own save", "dgu", true},
        {"undone to the grid's own save", "dgdu", false},
        // The note column shown is kept with the grid when saved, not undone.
        {"after the look changed", "ndu", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::threeElements();
        g->setitsFile(fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("marks.tgrid"))));
        tvtest::ElementsWindow u(g);
        u.set(u.w->ShowNtE, false);
        u.w->Changed = false;
        for (const char key : std::string(row.keys)) {
            switch (key) {
            case 'd':
                u.select({0});
                QTest::keyClick(u.list().focusTarget(), Qt::Key_Delete);
                break;
            case 'u':
                u.pressUndo();
                break;
            case 'r':
                u.list().focusTarget()->setFocus();
                QTest::keyClick(u.list().focusTarget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case 's':
                fw::MenuBar::updateEnabling(u.w->window());
                QTest::keyClick(u.w->window(), Qt::Key_S, Qt::ControlModifier);
                ASSERT_FALSE(u.w->Changed);
                break;
            case 'n':
                u.set(u.w->ShowNtE, true);
                break;
            case 'g':
                ASSERT_TRUE(u.g->Save(fw::Ref<tv::GridWindowInterface>(u.w)));
                ASSERT_FALSE(u.w->Changed);
                break;
            }
            QApplication::processEvents();
        }
        EXPECT_EQ(u.w->XChanged(), row.marked);
        EXPECT_SOON_EQ(u.w->window()->isWindowModified(), row.marked);
    }
}

TEST(GridWindowUndo, TheStackKeepsTheLimitPlusOneNewestFirstInTheListing) {
    UndoWindow u(threeByThree());
    ASSERT_EQ(tv::VersionU::gUndoMax, 50);
    for (int i = 1; i <= 52; ++i)
        u.w->UndoSave(QStringLiteral("Step %1").arg(i));
    ASSERT_EQ(u.w->UndoData.size(), 51);
    EXPECT_EQ(u.w->UndoData.first()->name, QStringLiteral("Step 2"));
    EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Step 52"));
    EXPECT_EQ(u.w->currState, 52);

    UndoWindow small(threeByThree());
    for (const char* caption : {"Add Element", "Change Element Data", "Delete Element"})
        small.w->UndoSave(QLatin1String(caption));
    EXPECT_EQ(tvtest::dumpedUndo(*small.w), (QStringList{"Undo Stack Top Down -- Currstate=3", "   1: Delete Element",
                                                         "   2: Change Element Data", "   3: Add Element"}));
}

TEST(GridWindowUndo, AStepTheGridMayNotHoldChangesNothingAndSaysSo) {
    const struct Row {
        const char* name;
        std::function<void(tv::GridWindow&, tv::Grid&)> damage;
    } rows[] = {
        {"more elements than a script now allows", [](tv::GridWindow&, tv::Grid& g) { g.SetLimitE(2); }},
        {"more constructs than a script now allows",
         [](tv::GridWindow&, tv::Grid& g) { g.SetLimitC(2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UndoWindow u(threeByThree());
        u.w->UndoSave(QStringLiteral("Delete Element"));
        u.g->RemoveElement(1);
        u.g->Constructs->Remove(0);
        u.g->ResetSorts(true, true);
        row.damage(*u.w, *u.g);
        const QString after = u.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        u.pressUndo();
        EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
        EXPECT_EQ(seen.heading, QStringLiteral("\"Undo Delete Element\" failed"));
        EXPECT_EQ(u.text(), after);
        EXPECT_EQ(u.g->Constructs->Count(), 2);
        EXPECT_EQ(u.w->UndoData.size(), 1);
    }
}

TEST(GridWindowUndo, ClosedOnlyOnceTheCloseIsAccepted) {
    UndoWindow u(threeByThree());
    u.w->UndoSave(QStringLiteral("Add Element"));
    fw::TestHooks::Scope hooks;
    tvtest::answerMessage(0);   // Cancel: the window stays
    u.w->window()->closeWindow();
    EXPECT_FALSE(u.w->closed);
    ASSERT_NE(u.w->window(), nullptr);
    tvtest::answerMessage(2);   // Don't Save
    u.w->window()->closeWindow();
    EXPECT_TRUE(u.w->closed);
}

} // namespace
