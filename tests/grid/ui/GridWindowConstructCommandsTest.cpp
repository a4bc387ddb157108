// The commands of the grid window's Constructs page: adding a construct of
// the kind the add button names, the kind chosen from its menu, reversing and
// deleting the selected constructs (with the question when classes depend on
// them), the construct limit, and the construct editor on a row with what it
// hands back. Every command undoes to the grid's exact text; one that
// changes nothing records no step.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include "framework/gui/NumberKeys.h"

#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/GridWindow.h"
#include "support/DialogAnswers.h"
#include "text/ui/KClick.h"

namespace {

using tvtest::ConstructsPage;

// Ann, Ben, Cara and Dan on three scales 1..5: "kind–cruel", "calm–tense"
// and "slow–quick".
using tvtest::threeConstructs;

QStringList leftPoles(ConstructsPage& u) { return u.column(1); }

// The construct editor, answered: it opens without waiting, so the test
// plays the user once the action returned. What it showed is kept, the
// user's changes are made, and OK (or Cancel) pressed; an editor open without
// a queued answer is cancelled.
struct EditorAnswer {
    bool shown = false;
    QString poles, minimum, maximum, labels, bins;
    void queue(std::function<void(tv::ConstructDlg&)> change = {}, bool ok = true) {
        change_ = std::move(change);
        ok_ = ok;
    }
    void play() {
        tv::ConstructDlg* d = nullptr;
        for (fw::Window* win : fw::Window::windows())
            if (auto* e = dynamic_cast<tv::ConstructDlg*>(win); e && e->isVisible())
                d = e;
        if (!d)
            return;
        shown = true;
        poles = d->STLabel->text();
        minimum = d->EFMin->text();
        maximum = d->EFMax->text();
        labels = d->EFCat->text();
        bins = d->BinTF->text();
        if (change_)
            change_(*d);
        fw::Window* gridWindow = d->opener();
        QPushButton* button = (ok_ ? d->okButton : d->cancelBtn)->qt();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
        // Back in the grid window, where Cmd+Z goes.
        gridWindow->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(gridWindow));
        if (!QApplication::focusWidget())
            gridWindow->setFocus();
    }

private:
    std::function<void(tv::ConstructDlg&)> change_;
    bool ok_ = false;
};

// The add button names the kind it adds: "Add" and "Ratings" open the new
// rating's left pole, the other kinds open the construct editor.
TEST(GridWindowConstructCommands, AddingTheKindTheButtonNames) {
    const struct Row {
        const char* name;
        int types;
        const char* label;
        const char* code;
        const char* type;
        bool editor;
    } rows[] = {
        {"no kinds chosen", 0, "Add", "R", "0 to 9", false},
        {"ratings", 1, "Ratings", "R", "0 to 9", false},
        {"categories", 2, "Categories", "C", "1 to 2", true},
        {"integers", 4, "Integers", "I", "0 to 100", true},
        {"numbers", 8, "Numbers", "F", "0.00 to 100.00", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid();
        g->setData(QStringLiteral("Types"), row.types);
        g->setData(QStringLiteral("MinR"), 0);
        g->setData(QStringLiteral("MaxR"), 9);
        ConstructsPage u(tvtest::readBack(g));
        ASSERT_EQ(u.w->CAdder->GetLabel(), QString::fromLatin1(row.label));
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        EditorAnswer editor;
        if (row.editor)
            editor.queue({}, false);
        u.clickButton(u.w->CAdder);
        editor.play();
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        ASSERT_EQ(u.list().rowCount(), 4);
        const auto added = u.construct(3);
        EXPECT_EQ(added->GetTypeCodeStr(), QString::fromLatin1(row.code));
        EXPECT_EQ(added->GetTypeStr(), QString::fromLatin1(row.type));
        EXPECT_EQ(u.list().cell(3, 0), QStringLiteral(" 4"));
        EXPECT_EQ(u.list().cell(3, 1), QStringLiteral("LHP"));
        EXPECT_EQ(u.list().cell(3, 2), QStringLiteral("RHP"));
        EXPECT_EQ(added->GetRawValStr(0), QStringLiteral("?"));
        EXPECT_EQ(added->Weight, 1.0);
        // The Elements page shows the new construct's values.
        EXPECT_EQ(u.w->MCElements->listIndex(), 3);
        EXPECT_EQ(u.steps(), QStringList{"Add Construct"});
        EXPECT_EQ(editor.shown, row.editor);
        if (row.editor) {
            EXPECT_EQ(editor.poles, QStringLiteral("LHP\u2014RHP"));
            EXPECT_TRUE(u.list().selected(3));
            EXPECT_EQ(u.list().selCount(), 1);
        } else {
            ASSERT_NE(u.editor(), nullptr);
            EXPECT_EQ(u.list().editRow(), 3);
            EXPECT_EQ(u.list().editColumn(), 1);
            QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
        }
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
        EXPECT_EQ(u.list().rowCount(), 3);
    }
}

// The kind chosen from the button's menu is kept in the grid, without an
// undo step; choosing it again changes nothing. An editor answered without
// a change adds no step to the add's.
TEST(GridWindowConstructCommands, TheKindChosenFromTheMenu) {
    auto g = tvtest::smallGrid();
    g->setData(QStringLiteral("Types"), 15);
    ConstructsPage u(tvtest::readBack(g));
    fw::TestHooks::Scope hooks;
    const auto choose = [&u](const QString& item) {
        fw::TestHooks::answerPopUp(item);
        QTest::mouseClick(u.w->CAdder, Qt::RightButton, {}, QPoint(45, 10));
    };
    choose(QStringLiteral("Integers"));
    EXPECT_EQ(u.w->CAdder->GetLabel(), QStringLiteral("Integers"));
    EXPECT_EQ(u.g->Data("CAdder").toString(), QStringLiteral("Integers"));
    EXPECT_TRUE(u.w->Changed);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    u.w->Changed = false;
    choose(QStringLiteral("Integers"));
    EXPECT_FALSE(u.w->Changed);

    const QString before = u.text();
    EditorAnswer editor;
    editor.queue();
    u.clickButton(u.w->CAdder);
    editor.play();
    EXPECT_TRUE(editor.shown);
    EXPECT_EQ(editor.minimum, QStringLiteral("0"));
    EXPECT_EQ(editor.maximum, QStringLiteral("100"));
    EXPECT_EQ(u.construct(3)->GetTypeCodeStr(), QStringLiteral("I"));
    EXPECT_EQ(u.steps(), QStringList{"Add Construct"});
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
}

// An add without a kind (Tab past the last row, or text dropped on the list)
// takes the last construct's kind, or ratings in a grid without constructs.
TEST(GridWindowConstructCommands, AnAddWithoutAKindFollowsTheLastConstruct) {
    const struct Row {
        const char* name;
        const char* last;   // the kind of construct added last; "" none
        const char* code;
    } rows[] = {
        {"after ratings", "R", "R"},
        {"after categories", "C", "C"},
        {"after numbers", "N", "F"},
        {"without constructs", "", "R"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::initHelpers();
        auto g = tv::Grid::New();
        g->AddElement1(QStringLiteral("Ann"), QString(), 1);
        if (*row.last)
            g->AddConstruct(QString::fromLatin1(row.last));
        ConstructsPage u(tvtest::readBack(g));
        fw::TestHooks::Scope hooks;
        EditorAnswer editor;
        const bool rating = QString::fromLatin1(row.code) == QStringLiteral("R");
        if (!rating)
            editor.queue({}, false);
        EXPECT_TRUE(u.w->CAddUndo(QString()));
        editor.play();
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        const auto added = u.construct(u.g->Constructs->Count() - 1);
        EXPECT_EQ(added->GetTypeCodeStr(), QString::fromLatin1(row.code));
        EXPECT_EQ(editor.shown, !rating);
    }
}

// Reversing: a rating scale is mirrored, numbers stay as they are.
TEST(GridWindowConstructCommands, ReversingTheSelectedConstructs) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        g->AddElement1(QLatin1String(name), QString(), 1);
    tvtest::addRatings(g, QStringLiteral("kind"), QStringLiteral("cruel"), QString(),
                       {fw::Variant::fromInt64(0), fw::Variant::fromInt64(1), fw::Variant::fromInt64(2),
                        fw::Variant::fromInt64(3), fw::Variant::fromInt64(4), fw::Variant(QStringLiteral("?"))});
    for (const char* kind : {"I", "N"}) {
        auto c = g->AddConstruct(QLatin1String(kind));
        c->SetEndRangeStr(QStringLiteral("few"), QStringLiteral("many"));
        c->SetValStr(0, QStringLiteral("10"));
        c->SetValStr(1, QStringLiteral("55.5"));
    }
    const auto grid = tvtest::readBack(g);
    const struct Row {
        const char* name;
        QList<int> rows;
        QStringList values;   // of construct 0, shown
        QStringList poles;    // of the selected construct, or of construct 0
        bool step;
    } rows[] = {
        {"a rating scale", {0}, {"5", "4", "3", "2", "1", "?"}, {"cruel", "kind"}, true},
        {"integers", {1}, {"1", "2", "3", "4", "5", "?"}, {"few", "many"}, false},
        {"numbers", {2}, {"1", "2", "3", "4", "5", "?"}, {"few", "many"}, false},
        {"nothing selected", {}, {"1", "2", "3", "4", "5", "?"}, {"kind", "cruel"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConstructsPage u(tvtest::readBack(grid));
        u.select(row.rows);
        // The button follows the selection.
        ASSERT_TRUE(tvtest::enabledSoon(u.w->CFlip, !row.rows.isEmpty()));
        const int k = row.rows.isEmpty() ? 0 : row.rows.first();
        const QString before = u.text();
        u.clickButton(u.w->CFlip);
        QStringList shown;
        for (std::int64_t i = 0; i < 6; ++i)
            shown << u.construct(0)->GetValStr(i, true);
        EXPECT_EQ(shown, row.values);
        EXPECT_EQ(u.construct(k)->GetEndRangeStr(false), row.poles[0]);
        EXPECT_EQ(u.construct(k)->GetEndRangeStr(true), row.poles[1]);
        EXPECT_EQ(u.list().cell(k, 1), row.poles[0]);
        EXPECT_EQ(u.steps(), row.step ? QStringList{"Reverse Constructs"} : QStringList{});
        EXPECT_EQ(u.w->Changed, row.step);
        if (!row.step) {
            EXPECT_EQ(u.text(), before);
            continue;
        }
        // Twice is the identity; Undo takes one reversal back.
        u.clickButton(u.w->CFlip);
        EXPECT_EQ(u.text(), before);
        u.pressUndo();
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

TEST(GridWindowConstructCommands, DeletingTheSelectedConstructs) {
    const struct Row {
        const char* name;
        bool sorted;   // by the right pole, descending: tense, quick, cruel
        QList<int> rows;
        QStringList left;
    } rows[] = {
        {"one row", false, {1}, {"kind", "slow"}},
        {"two rows", false, {0, 2}, {"calm"}},
        {"the row's own construct in a sorted list", true, {0}, {"kind", "slow"}},
        {"nothing selected", false, {}, {"kind", "calm", "slow"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConstructsPage u(threeConstructs());
        if (row.sorted) {
            u.clickHeader(2);
            u.clickHeader(2);
            ASSERT_EQ(u.column(2), (QStringList{"tense", "quick", "cruel"}));
        }
        u.select(row.rows);
        ASSERT_TRUE(tvtest::enabledSoon(u.w->CDelete, !row.rows.isEmpty()));
        const QString before = u.text();
        u.clickButton(u.w->CDelete);
        QStringList left;
        for (std::int64_t k = 0; k < u.g->Constructs->Count(); ++k)
            left << u.construct(k)->GetEndRangeStr(false);
        EXPECT_EQ(left, row.left);
        EXPECT_EQ(leftPoles(u), row.left);
        const bool step = row.rows.size() > 0;
        EXPECT_EQ(u.steps(), step ? QStringList{"Delete Construct"} : QStringList{});
        EXPECT_EQ(u.w->Changed, step);
        if (step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
        EXPECT_EQ(u.list().rowCount(), 3);
    }
}

// A class whose meaning names one construct: when that construct is gone,
// the term goes and the class is left empty.
fw::Ref<tv::cClass> classOnConstruct(const fw::Ref<tv::Grid>& grid, std::int64_t k) {
    auto c = tv::cClass::New(grid->Classes, QStringLiteral("Kind ones"));
    c->mConcats.emplace_back(grid->Constructs->GetConstruct(k));
    return c;
}

TEST(GridWindowConstructCommands, DeletingAConstructThatAClassNamesAsksFirst) {
    const struct Row {
        const char* name;
        int row;
        bool asked;
        int answer;   // 1 OK, 0 Cancel
        QStringList left;
        int classes;
    } rows[] = {
        {"confirmed", 0, true, 1, {"calm", "slow"}, 0},
        {"declined", 0, true, 0, {"kind", "calm", "slow"}, 1},
        {"a construct no class names", 1, false, 1, {"kind", "slow"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = threeConstructs();
        g->Classes->Add(classOnConstruct(g, 0));
        ConstructsPage u(g);
        u.select({row.row});
        ASSERT_TRUE(tvtest::enabledSoon(u.w->CDelete, true));
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(row.answer, &seen);
        u.clickButton(u.w->CDelete);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), row.asked ? 0 : 1);
        if (row.asked) {
            EXPECT_EQ(seen.kind, QStringLiteral("Confirm"));
            EXPECT_EQ(seen.heading, QStringLiteral("Changes in dependent classes"));
            EXPECT_EQ(seen.description,
                      QStringLiteral("This deletion will modify classes that are dependent on the constructs deleted. "
                                     "Do you wish to proceed?"));
        }
        EXPECT_EQ(leftPoles(u), row.left);
        EXPECT_EQ(u.g->Classes->Count(), row.classes);
        const bool step = row.left.size() < 3;
        EXPECT_EQ(u.steps(), step ? QStringList{"Delete Construct"} : QStringList{});
        if (!step) {
            EXPECT_EQ(u.text(), before);
        }
    }
}

TEST(GridWindowConstructCommands, TheAddButtonFollowsTheConstructLimit) {
    auto g = threeConstructs();
    g->SetLimitC(3);
    ConstructsPage u(g);
    EXPECT_FALSE(u.w->CAdder->isEnabled());
    u.clickButton(u.w->CAdder);
    EXPECT_EQ(u.list().rowCount(), 3);
    EXPECT_TRUE(u.w->UndoData.isEmpty());

    u.select({0});
    ASSERT_TRUE(tvtest::enabledSoon(u.w->CDelete, true));
    u.clickButton(u.w->CDelete);
    EXPECT_TRUE(u.w->CAdder->isEnabled());
    u.clickButton(u.w->CAdder);
    EXPECT_EQ(u.list().rowCount(), 3);
    EXPECT_FALSE(u.w->CAdder->isEnabled());
    ASSERT_NE(u.editor(), nullptr);
    QTest::keyClick(u.list().activeCell(), Qt::Key_Escape);
    u.pressUndo();
    EXPECT_TRUE(u.w->CAdder->isEnabled());
}

// Three rating constructs and numbers from 0.00 to 100.00 in 4 bins.
fw::Ref<tv::Grid> withNumbers() {
    auto g = tvtest::smallGrid();
    auto c = g->AddConstruct(QStringLiteral("N"));
    c->SetEndRangeStr(QStringLiteral("cheap"), QStringLiteral("dear"));
    c->SetValStr(0, QStringLiteral("12.5"));
    return tvtest::readBack(g);
}

// A double click opens the editor on the row's construct; its OK stores what
// it shows as "Change Construct Data", and nothing when nothing changed.
TEST(GridWindowConstructCommands, TheConstructEditorsAnswer) {
    using D = tv::ConstructDlg;
    using C = tv::Construct;
    const struct Row {
        const char* name;
        int row;
        std::function<void(D&)> change;
        std::function<QString(C&)> stored;
        QString expected;
        bool step;
    } rows[] = {
        {"nothing changed", 0, {}, [](C& c) { return c.GetTypeStr(); }, "1 to 5", false},
        {"nothing changed on numbers", 3, {}, [](C& c) { return c.GetTypeStr(); }, "0.00 to 100.00", false},
        {"a note with a tab", 0, [](D& d) { d.EFNote->setText(QStringLiteral("first\tsecond")); },
         [](C& c) { return c.note; }, "first second", true},
        {"a longer scale", 0,
         [](D& d) {
             d.EFMin->setText(QStringLiteral("1"));
             d.EFMax->setText(QStringLiteral("7"));
         },
         [](C& c) { return c.GetTypeStr(); }, "1 to 7", true},
        {"new labels", 0, [](D& d) { d.EFCat->setText(QStringLiteral("gentle\rfair\rharsh")); },
         [](C& c) { return c.GetLabels().list().join(QLatin1Char('|')); }, "gentle|fair|harsh", true},
        {"not ordered", 0, [](D& d) { d.CBOrdered->setValue(false); },
         [](C& c) { return QString::number(c.Ordered()); }, "0", true},
        {"a range typed with decimal commas", 3,
         [](D& d) {
             for (auto [field, typed] : {std::pair{d.EFMin, "0,5"}, std::pair{d.EFMax, "7,5"}}) {
                 field->qt()->selectAll();
                 QTest::keyClicks(field->qt(), QString::fromLatin1(typed));
             }
         },
         [](C& c) { return c.GetTypeStr(); }, "0.5 to 7.5", true},
        {"bins", 3, [](D& d) { d.BinTF->setText(QStringLiteral("6")); },
         [](C& c) { return fw::str(double(c.mBins)); }, "6", true},
        {"bins that are no number", 3, [](D& d) { d.BinTF->setText(QStringLiteral("many")); },
         [](C& c) { return fw::str(double(c.mBins)); }, "0", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConstructsPage u(withNumbers());
        u.select({row.row});
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        EditorAnswer editor;
        editor.queue(row.change);
        // A scale that moves the construct's ratings is asked about first:
        // agreed.
        if (std::string(row.name) == "a longer scale")
            tvtest::answerMessage(1);
        u.doubleClick(row.row, 0);
        editor.play();
        EXPECT_TRUE(editor.shown);
        EXPECT_EQ(row.stored(*u.construct(row.row)), row.expected);
        EXPECT_EQ(u.steps(), row.step ? QStringList{"Change Construct Data"} : QStringList{});
        EXPECT_EQ(u.w->Changed, row.step);
        if (row.step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

// A range pasted with two decimal marks is refused in words at OK, the
// editor left open with the words as pasted and the construct unchanged.
TEST(GridWindowConstructCommands, ARangeOfTwoDecimalMarksIsRefusedInWords) {
    ConstructsPage u(withNumbers());
    u.select({3});
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    EditorAnswer editor;
    editor.queue([](tv::ConstructDlg& d) {
        QGuiApplication::clipboard()->setText(QStringLiteral("1,2.5"));
        d.EFMax->qt()->selectAll();
        QTest::keyClick(d.EFMax->qt(), Qt::Key_V, Qt::ControlModifier);
    });
    u.doubleClick(3, 0);
    editor.play();
    tv::ConstructDlg* open = nullptr;
    for (fw::Window* win : fw::Window::windows())
        if (auto* e = dynamic_cast<tv::ConstructDlg*>(win); e && e->isVisible())
            open = e;
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->EFMax->text(), QStringLiteral("1,2.5"));
    const QString said = fw::standingNumberRefusal(*open->EFMax);
    EXPECT_TRUE(said.contains(QStringLiteral("more than one decimal mark"))) << said.toStdString();
    QTest::mouseClick(open->cancelBtn->qt(), Qt::LeftButton, {}, open->cancelBtn->qt()->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.steps().isEmpty());
}

TEST(GridWindowConstructCommands, TheEditorShowsTheConstructOfTheRow) {
    ConstructsPage u(withNumbers());
    u.clickHeader(1);   // by the left pole: calm, cheap, kind, slow
    ASSERT_EQ(u.column(0), (QStringList{" 2", " 4", " 1", " 3"}));
    fw::TestHooks::Scope hooks;
    EditorAnswer editor;
    editor.queue({}, false);
    u.doubleClick(1, 0);
    editor.play();
    EXPECT_EQ(editor.poles, QStringLiteral("cheap\u2014dear"));
    EXPECT_EQ(editor.minimum, QStringLiteral("0.00"));
    EXPECT_EQ(editor.maximum, QStringLiteral("100.00"));
    EXPECT_EQ(editor.bins, QStringLiteral("4"));
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

TEST(GridWindowConstructCommands, TooManyBinsAreRefusedInWords) {
    ConstructsPage u(withNumbers());
    u.select({3});
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    EditorAnswer editor;
    editor.queue([](tv::ConstructDlg& d) { d.BinTF->setText(QStringLiteral("5000")); });
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    u.doubleClick(3, 0);
    editor.play();
    EXPECT_EQ(seen.heading, QStringLiteral("The bins were not changed"));
    EXPECT_EQ(u.construct(3)->mBins, 4);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_EQ(u.text(), before);
}

} // namespace
