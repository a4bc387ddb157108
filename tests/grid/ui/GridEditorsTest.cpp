// The grid window's editors as the user meets them: the item value dialog
// of a double click in the items list, the construct editor's controls by
// the construct's kind and its layout as the window is resized, and the
// class editor with its menus, buttons, live description and Update. Every
// edit undoes to the grid's exact text; Cancel, Escape and an answer that
// changes nothing leave no step.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include "document/ui/FPane.h"
#include "framework/core/Dictionary.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "framework/gui/NumberKeys.h"
#include "support/DialogAnswers.h"
#include "support/RealKeys.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"

namespace {

using tvtest::openEditor;

// The first click of the two, then the double click and its release.
void doubleClickRow(tvtest::ListDriver& list, int row) {
    // From beside the cell, so that the list sees the pointer move onto it
    // even where the last test left the pointer.
    QTest::mouseMove(list.viewport(), list.at(row, 0) + QPoint(1, 1));
    list.click(row, 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.at(row, 0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.at(row, 0));
}

void press(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
}

// --- the item dialog ---------------------------------------------------------------------

// Price = Low among the grid's own items (row 4, after the identity items).
fw::Ref<tv::Grid> priced() {
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    g->setData(QStringLiteral("Price"), QStringLiteral("Low"));
    return tvtest::readBack(g);
}
constexpr int kPriceRow = 4;

TEST(GridEditors, TheItemDialogHandsTheValueBackWithCRLFLineEnds) {
    const struct Row {
        const char* name;
        std::function<void(QWidget*)> type;
        bool ok;
        QString stored;
        bool step;
    } rows[] = {
        {"typed on two lines",
         [](QWidget* area) {
             QTest::keyClick(area, Qt::Key_End);
             QTest::keyClick(area, Qt::Key_Return);
             QTest::keyClicks(area, QStringLiteral("cost"));
         },
         true, "Low\r\ncost", true},
        {"pasted with LF line ends",
         [](QWidget* area) {
             QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc"));
             QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
         },
         true, "a\r\nb\r\nc", true},
        {"one line, changed", [](QWidget* area) { QTest::keyClicks(area, QStringLiteral("er")); }, true, "Lower",
         true},
        {"emptied",
         [](QWidget* area) {
             QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(area, Qt::Key_Delete);
         },
         true, "", true},
        {"unchanged", [](QWidget*) {}, true, "Low", false},
        {"cancelled", [](QWidget* area) { QTest::keyClicks(area, QStringLiteral("er")); }, false, "Low", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ListPage u(priced(), &tv::GridWindow::LItems, 4);
        const QString before = u.text();
        doubleClickRow(u, kPriceRow);
        tv::FieldDlg* d = openEditor<tv::FieldDlg>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), QStringLiteral("Edit Item"));
        EXPECT_EQ(d->STTitle->text(), QStringLiteral("Value for"));
        EXPECT_EQ(d->STLabel->text(), QStringLiteral("Price"));
        EXPECT_EQ(d->FValue->text(), QStringLiteral("Low"));
        QWidget* area = d->FValue->qt();
        area->setFocus();
        QTest::keyClick(area, Qt::Key_End);
        row.type(area);
        press((row.ok ? d->okButton : d->cancelBtn)->qt());
        EXPECT_EQ(u.g->Data(QStringLiteral("Price")).toString(), row.stored);
        EXPECT_EQ(u.list().cell(kPriceRow, 2), row.stored);
        EXPECT_EQ(u.steps(), row.step ? QStringList{QStringLiteral("Change Field Value")} : QStringList());
        if (row.step)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridEditors, EscapeClosesTheElementDialogWithoutAStep) {
    tvtest::ListPage u(tvtest::readBack(tvtest::smallGrid({"Ann", "Ben", "Cara"})), &tv::GridWindow::LElements, 1);
    u.doubleClick(1, 0);
    auto* d = openEditor<tv::ElementDlg>();
    ASSERT_NE(d, nullptr);
    // The double click selected the row; the grid keeps that flag, which is no edit.
    const QString before = u.text();
    QTest::keyClicks(d->EFNote->qt(), QStringLiteral("never kept"));
    const QPointer<tv::ElementDlg> alive(d);
    QTest::keyClick(d->EFNote->qt(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_TRUE(u.steps().isEmpty());
    EXPECT_EQ(u.text(), before);
}

// --- the construct editor ----------------------------------------------------------------

// Ann, Ben, Cara and Dan on ratings 1..5, then one construct each of
// categories, integers and numbers.
fw::Ref<tv::Grid> everyKind() {
    auto g = tvtest::smallGrid();
    g->Constructs->Remove(2);
    g->Constructs->Remove(1);
    for (const char* kind : {"C", "I", "F"})
        g->AddConstruct(QString::fromLatin1(kind));
    g->ResetSorts(true, true);
    return tvtest::readBack(g);
}

tv::ConstructDlg* openConstructEditor(tvtest::ConstructsPage& u, int row) {
    u.doubleClick(row, 0);
    return openEditor<tv::ConstructDlg>();
}

TEST(GridEditors, TheConstructEditorShowsTheControlsOfTheKind) {
    const struct Row {
        const char* name;
        int row;
        const char* type;
        bool range, bins, ordered;
        int fieldWidth, maxLeft;
        const char* tipStart;
    } rows[] = {
        {"ratings", 0, "Ratings", true, false, false, 25, 105, "Category terms, one on each line. For bare terms"},
        {"categories", 1, "Categories", false, false, true, 70, 150, "Category terms, one on each line. The underlying"},
        {"integers", 2, "Integers", true, true, false, 70, 150, "Category terms, one on each line. For bare terms"},
        {"numbers", 3, "Numbers", true, true, false, 70, 150, "Category terms, one on each line. For bare terms"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ConstructsPage u(everyKind());
        tv::ConstructDlg* d = openConstructEditor(u, row.row);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), QStringLiteral("Construct Note & Categories"));
        EXPECT_EQ(d->STType->text(), QString::fromLatin1(row.type));
        EXPECT_EQ(d->RangeCnv->isVisible(), row.range);
        EXPECT_EQ(d->BinTF->isVisible(), row.bins);
        EXPECT_EQ(d->BinTxt->isVisible(), row.bins);
        EXPECT_EQ(d->CBOrdered->isVisible(), row.ordered);
        EXPECT_EQ(d->EFMin->width(), row.fieldWidth);
        EXPECT_EQ(d->EFMax->left(), row.maxLeft);
        EXPECT_TRUE(d->EFCat->toolTip().startsWith(QString::fromLatin1(row.tipStart)));
        press(d->cancelBtn->qt());
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

TEST(GridEditors, TheConstructEditorShowsTheRatingsEndsAndHeading) {
    tvtest::ConstructsPage u(everyKind());
    tv::ConstructDlg* d = openConstructEditor(u, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->STLabel->text(), QStringLiteral("kind\u2014cruel"));
    EXPECT_EQ(d->EFMin->text(), QStringLiteral("1"));
    EXPECT_EQ(d->EFMax->text(), QStringLiteral("5"));
    // The category terms, one a line, the poles first and last.
    EXPECT_TRUE(d->EFCat->text().startsWith(QStringLiteral("kind")));
    EXPECT_TRUE(d->EFCat->text().endsWith(QStringLiteral("cruel")));
    press(d->cancelBtn->qt());
}

// A scale's end typed with real keys (on an X display in the end-to-end
// run): a construct of ratings or of integers has whole numbers at its ends,
// so "7,5" is refused in words beside the field, which holds it as typed,
// and OK keeps the dialog and the scale; a construct of numbers takes 7.5.
TEST(RealKeysConstructEditor, AScaleEndOfRatingsOrIntegersIsAWholeNumber) {
    const struct Row {
        const char* name;
        int row;
        const char* typed;
        bool refused;
        const char* kept;   // the construct's right end after OK
    } rows[] = {
        {"ratings", 0, "7,5", true, "5"},   {"ratings", 0, "1x,5", true, "5"}, {"integers", 2, "7,5", true, nullptr},
        {"numbers", 3, "7,5", false, "7.5"}, {"numbers", 3, "1,234.5", true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.typed);
        tvtest::ConstructsPage u(everyKind());
        const fw::Ref<tv::Construct> c = u.g->Constructs->GetConstruct(row.row);
        const QString endBefore = c->GetEndValueStr(true);
        tv::ConstructDlg* d = openConstructEditor(u, row.row);
        ASSERT_NE(d, nullptr);
        tvtest::RealKeys keys;
        ASSERT_TRUE(keys.activate(*d, d->EFMax->focusTarget()));
        keys.press(QStringLiteral("ctrl+a"));
        keys.type(QString::fromLatin1(row.typed));
        const int refusals = fw::numberRefusals(*d->EFMax);
        const QPointer<tv::ConstructDlg> alive(d);
        press(d->okButton->qt());
        if (row.refused) {
            ASSERT_TRUE(alive);
            EXPECT_GT(fw::numberRefusals(*d->EFMax), refusals);
            EXPECT_FALSE(fw::lastNumberRefusal(*d->EFMax).isEmpty());
            EXPECT_EQ(d->EFMax->text(), QString::fromLatin1(row.typed));
            EXPECT_EQ(c->GetEndValueStr(true), endBefore);
            press(d->cancelBtn->qt());
        } else {
            EXPECT_FALSE(alive);
            EXPECT_EQ(fw::val(c->GetEndValueStr(true)), fw::val(QString::fromLatin1(row.kept)));
        }
    }
}

// A change of scale typed with real keys (on an X display in the
// end-to-end run) that moves ratings says so and asks first: a ratings
// construct's ratings are moved onto the new scale in proportion, an
// integers construct's ratings outside the new scale would be cleared. Kept,
// nothing changes and the editor stays; agreed, the scale and the ratings
// change. A change that moves none closes at once; ends the construct would
// not take are refused in words and the editor stays.
TEST(RealKeysConstructEditor, AChangeOfScaleThatMovesRatingsAsksFirst) {
    const struct Row {
        const char* name;
        int row;
        const char* scale;   // the construct's ends before, "" as made
        const char* rating;  // the first element's rating before
        const char* max;     // the right end typed
        int answer;
        const char* asked;   // the kind of box shown, "" for none
        const char* words;   // a word the box's text holds
        bool changed;        // the scale was changed and the editor closed
        const char* after;   // the first element's rating after
    } rows[] = {
        {"ratings kept", 0, "", "5", "7", 0, "Confirm", "moved", false, "5"},
        {"ratings moved", 0, "", "5", "7", 1, "Confirm", "moved", true, "7"},
        {"ratings past 100", 0, "", "5", "200", 1, "Alert", "-100 to 100", false, "5"},
        {"ratings ends crossed", 0, "", "5", "0", 1, "Alert", "below", false, "5"},
        {"integers kept", 2, "1 10", "9", "5", 0, "Confirm", "cleared", false, "9"},
        {"integers cleared", 2, "1 10", "9", "5", 1, "Confirm", "cleared", true, "?"},
        {"integers all within", 2, "1 10", "9", "20", 1, "", "", true, "9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ConstructsPage u(everyKind());
        const fw::Ref<tv::Construct> c = u.g->Constructs->GetConstruct(row.row);
        if (*row.scale) {
            const QStringList ends = QString::fromLatin1(row.scale).split(QLatin1Char(' '));
            c->SetRange(ends[0], ends[1]);
        }
        c->SetValStr(0, QString::fromLatin1(row.rating));
        ASSERT_EQ(c->GetValStr(0, false), QString::fromLatin1(row.rating));
        const QString endBefore = c->GetEndValueStr(true);
        tv::ConstructDlg* d = openConstructEditor(u, row.row);
        ASSERT_NE(d, nullptr);
        tvtest::RealKeys keys;
        ASSERT_TRUE(keys.activate(*d, d->EFMax->focusTarget()));
        keys.press(QStringLiteral("ctrl+a"));
        keys.type(QString::fromLatin1(row.max));
        ASSERT_EQ(d->EFMax->text(), QString::fromLatin1(row.max));
        // The question answered on a display too.
        const fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(row.answer, &seen);
        const QPointer<tv::ConstructDlg> alive(d);
        press(d->okButton->qt());
        EXPECT_EQ(seen.kind, QString::fromLatin1(row.asked));
        if (*row.asked) {
            EXPECT_TRUE(seen.heading.contains(QStringLiteral(" to %1").arg(QString::fromLatin1(row.max))))
                << seen.heading.toStdString();
            EXPECT_TRUE((seen.heading + seen.description).contains(QString::fromLatin1(row.words)))
                << seen.description.toStdString();
        }
        EXPECT_EQ(c->GetValStr(0, false), QString::fromLatin1(row.after));
        if (!row.changed) {
            ASSERT_TRUE(alive);
            EXPECT_EQ(c->GetEndValueStr(true), endBefore);
            EXPECT_TRUE(u.w->UndoData.isEmpty());
            press(d->cancelBtn->qt());
        } else {
            EXPECT_FALSE(alive);
            EXPECT_EQ(c->GetEndValueStr(true), QString::fromLatin1(row.max));
        }
    }
}

// The note and the terms share the height between the heading and the bottom row.
TEST(GridEditors, TheConstructEditorSharesItsHeight) {
    const struct Row {
        int height, noteHeight, boxesTop, termsTop;
    } rows[] = {{220, 65, 90, 110}, {221, 65, 90, 110}, {200, 55, 80, 100}, {300, 105, 130, 150}};
    tvtest::ConstructsPage u(everyKind());
    tv::ConstructDlg* d = openConstructEditor(u, 2);
    ASSERT_NE(d, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        d->setContentSize(400, row.height);
        QApplication::processEvents();
        EXPECT_EQ(d->EFNote->height(), row.noteHeight);
        EXPECT_EQ(d->CategoriesLabel->top(), row.boxesTop);
        for (fw::Control* c : std::initializer_list<fw::Control*>{d->CatPlot, d->BinTxt, d->BinTF, d->CBOrdered})
            EXPECT_EQ(c->top(), row.boxesTop);
        EXPECT_EQ(d->EFCat->top(), row.termsTop);
        EXPECT_EQ(d->EFCat->height(), row.noteHeight);
    }
    press(d->cancelBtn->qt());
}

// Terms typed on new lines reach the construct one a line; Escape and the
// close box leave everything as it was.
TEST(GridEditors, TheConstructEditorsTermsAndItsWaysOut) {
    const struct Row {
        const char* name;
        std::function<void(tv::ConstructDlg&)> leave;
        QString labels;
        bool step;
    } rows[] = {
        {"OK", [](tv::ConstructDlg& d) { press(d.okButton->qt()); }, "low|middle|high", true},
        {"Escape", [](tv::ConstructDlg& d) { QTest::keyClick(d.EFNote->qt(), Qt::Key_Escape); }, "", false},
        {"close box", [](tv::ConstructDlg& d) { d.close(); }, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ConstructsPage u(everyKind());
        const QString labelsBefore = u.construct(1)->GetLabels().list().join(QLatin1Char('|'));
        tv::ConstructDlg* d = openConstructEditor(u, 1);
        ASSERT_NE(d, nullptr);
        const QString before = u.text();   // the row the press selected included
        QWidget* terms = d->EFCat->qt();
        terms->setFocus();
        QTest::keyClick(terms, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(terms, QStringLiteral("low"));
        QTest::keyClick(terms, Qt::Key_Return);
        QTest::keyClicks(terms, QStringLiteral("middle"));
        QTest::keyClick(terms, Qt::Key_Return);
        QTest::keyClicks(terms, QStringLiteral("high"));
        const QPointer<tv::ConstructDlg> alive(d);
        row.leave(*d);
        QApplication::processEvents();
        EXPECT_TRUE(!alive || !alive->isVisible());
        const QString labels = u.construct(1)->GetLabels().list().join(QLatin1Char('|'));
        EXPECT_EQ(labels, row.step ? row.labels : labelsBefore);
        EXPECT_EQ(u.steps(), row.step ? QStringList{"Change Construct Data"} : QStringList{});
        if (row.step) {
            // Back in the grid window, Cmd+Z in its list.
            u.w->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(u.w->window()));
            u.list().focusTarget()->setFocus();
            u.pressUndo();
        }
        EXPECT_EQ(u.text(), before);
    }
}

// --- the class editor --------------------------------------------------------------------

// Ann, Ben and Cara on "kind–cruel", "calm–tense" and "slow–quick"; the
// classes Friends (selected, note "close ones"), Family (= Friends), Others
// (not Family) and Loners (no terms).
fw::Ref<tv::Grid> fourClasses() {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    for (const char* line :
         {"0\t1\t0\tFriends\tclose ones", "1\t0\t1\t0\tFamily\t", "2\t0\t1\t-1\tOthers\t", "3\t0\t0\tLoners\t"})
        g->mClassRecords.append(QString::fromUtf8(line));
    return tvtest::readBack(g);
}

struct ClassesPage : tvtest::ListPage {
    explicit ClassesPage(const fw::Ref<tv::Grid>& grid) : ListPage(grid, &tv::GridWindow::LClasses, 3) {}
    // The editor of the class in that row (rows in class order).
    tv::ClassDlg* open(int row) {
        doubleClickRow(*this, row);
        return openEditor<tv::ClassDlg>();
    }
    static QStringList rows(const fw::PopupMenu& menu) {
        QStringList out;
        for (int r = 0; r < menu.listCount(); ++r)
            out << menu.list(r);
        return out;
    }
};

TEST(GridEditors, TheClassMenuOffersOnlyClassesThatMakeNoCircle) {
    const struct Row {
        int row;
        QStringList offered;
    } rows[] = {
        {0, {"Loners"}},
        {1, {"Friends", "Loners"}},
        {2, {"Friends", "Family", "Loners"}},
        {3, {"Friends", "Family", "Others"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        ClassesPage u(fourClasses());
        tv::ClassDlg* d = u.open(row.row);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), QStringLiteral("Class Edit"));
        EXPECT_EQ(ClassesPage::rows(*d->ClassMenu), row.offered);
        EXPECT_EQ(d->ClassMenu->listIndex(), 0);
        EXPECT_EQ(d->ConMenu->listCount(), 3);
        press(d->CancelBut);
        EXPECT_TRUE(u.steps().isEmpty());
    }
}

TEST(GridEditors, TheClassEditorsButtonsFollowTheWorkingCopy) {
    ClassesPage u(fourClasses());
    tv::ClassDlg* d = u.open(3);
    ASSERT_NE(d, nullptr);
    // What each button's state is, Remove, Add, Not for classes, then
    // construct Remove, then category Remove, Add, Not, then Update.
    const auto state = [d] {
        QString s;
        for (tv::KClick* b : {d->ClassRemoveBut, d->ClassAddBut, d->ClassNotBut, d->ConRemoveBut, d->CatRemoveBut,
                              d->CatAddBut, d->CatNotBut, d->UpdateBut})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    const auto description = [d] { return d->ClassDefText->itsText().trimmed(); };
    EXPECT_EQ(state(), QStringLiteral("01100110"));
    EXPECT_EQ(description(), QString());
    const struct Step {
        const char* name;
        tv::KClick* tv::ClassDlg::*button;
        const char* after;
    } steps[] = {
        {"category added", &tv::ClassDlg::CatAddBut, "01111011"},
        {"category negated", &tv::ClassDlg::CatNotBut, "01111101"},
        {"category removed: the term goes", &tv::ClassDlg::CatRemoveBut, "01100110"},
        {"construct added", &tv::ClassDlg::ConAddBut, "01110111"},
        {"construct removed", &tv::ClassDlg::ConRemoveBut, "01100110"},
        {"class added", &tv::ClassDlg::ClassAddBut, "10100111"},
        {"class negated", &tv::ClassDlg::ClassNotBut, "11000111"},
        {"class removed", &tv::ClassDlg::ClassRemoveBut, "01100110"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        press(d->*step.button);
        EXPECT_EQ(state(), QString::fromLatin1(step.after));
        EXPECT_EQ(d->ClassMenu->listIndex(), 0);
        EXPECT_EQ(description().isEmpty(), QString::fromLatin1(step.after).endsWith(QLatin1Char('0')));
    }
    press(d->CancelBut);
    EXPECT_TRUE(u.steps().isEmpty());
}

TEST(GridEditors, ClassNotReadsPreferInTheCaseReading) {
    for (const bool rule : {false, true}) {
        SCOPED_TRACE(rule);
        ClassesPage u(fourClasses());
        QTest::mouseClick(u.w->ClassCaseRule[rule ? 1 : 0]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        tv::ClassDlg* d = u.open(3);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ClassNotBut->GetLabel(), rule ? QStringLiteral("Not") : QStringLiteral("Prefer"));
        press(d->ClassNotBut);
        const QString text = d->ClassDefText->itsText();
        EXPECT_TRUE(text.contains(rule ? QStringLiteral("not Friends") : QStringLiteral("prefer Friends"))) << qPrintable(text);
        press(d->CancelBut);
    }
}

// Update records one step, keeps the class's place and selection, and
// takes a note whose letter case alone changed.
TEST(GridEditors, UpdateIsOneStepThatKeepsTheClassSelected) {
    const struct Row {
        const char* name;
        std::function<void(tv::ClassDlg&)> edit;
        bool enabled;
        QString note;
        int terms;
    } rows[] = {
        {"a construct term", [](tv::ClassDlg& d) { press(d.ConAddBut); }, true, "close ones", 1},
        {"the note's case alone",
         [](tv::ClassDlg& d) {
             QWidget* note = d.ClassNote->qt();
             note->setFocus();
             QTest::keyClick(note, Qt::Key_Home);
             QTest::keyClick(note, Qt::Key_Delete);
             QTest::keyClicks(note, QStringLiteral("C"));
         },
         true, "Close ones", 0},
        {"nothing", [](tv::ClassDlg&) {}, false, "close ones", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClassesPage u(fourClasses());
        const QString before = u.text();
        tv::ClassDlg* d = u.open(0);
        ASSERT_NE(d, nullptr);
        row.edit(*d);
        EXPECT_EQ(d->UpdateBut->isEnabled(), row.enabled);
        press(row.enabled ? d->UpdateBut : d->CancelBut);
        const auto friends = u.g->Classes->GetClass(0);
        EXPECT_EQ(friends->mNote, row.note);
        EXPECT_EQ(std::int64_t(friends->mConcats.size()), row.terms);
        EXPECT_TRUE(friends->Selected());
        EXPECT_EQ(friends->idx, 0);
        EXPECT_TRUE(u.list().selected(0));
        EXPECT_EQ(u.list().cell(0, 4), row.note);
        EXPECT_EQ(u.steps(), row.enabled ? QStringList{"Update Class"} : QStringList{});
        if (row.enabled)
            u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridEditors, TheClassEditorSharesItsHeight) {
    const struct Row {
        int height, shared, noteTop, buttonsTop;
    } rows[] = {{215, 40, 145, 190}, {315, 90, 195, 290}, {200, 33, 138, 175}};
    ClassesPage u(fourClasses());
    tv::ClassDlg* d = u.open(3);
    ASSERT_NE(d, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        d->setContentSize(570, row.height);
        QApplication::processEvents();
        EXPECT_EQ(d->ClassDefText->height(), row.shared);
        EXPECT_EQ(d->ClassNote->height(), row.shared);
        EXPECT_EQ(d->ClassNoteLabel->top(), row.noteTop);
        EXPECT_EQ(d->ClassNote->top(), row.noteTop);
        EXPECT_EQ(d->UpdateBut->top(), row.buttonsTop);
        EXPECT_EQ(d->CancelBut->top(), row.buttonsTop);
    }
    press(d->CancelBut);
}

} // namespace
