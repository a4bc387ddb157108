// The grid window's Classes page strip, tab strip, script console and
// script engine, driven with real clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "document/ui/FPane.h"
#include "richtext/FTParagraph.h"
#include "support/PaneKit.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "text/LogStream.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace {

using tvtest::ShownGridWindow;

// Clicks the widget's centre unless a point is given. QPoint(0, 0) counts as null too, so the top
// left corner cannot be asked for this way.
void click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// A grid's default "XList" leaves every listing option off.
TEST(GridWindowClasses, ANewGridShowsTheDefaultsAndOneInterpretation) {
    ShownGridWindow open;
    auto& w = *open.w;
    // Each row pairs a box with its caption and its state in a new grid. Only the count and the
    // meaning start checked.
    const struct Row {
        const char* name;
        fw::CheckBox* box;
        const char* caption;
        bool on;
    } rows[] = {
        {"count", w.ShowCountX, "Count", true},   {"meaning", w.ShowX, "Meaning", true},
        {"note", w.ShowNtX, "Note", false},       {"include", w.IncludeX, "Include", false},
        {"select", w.SelX, "Select", false},      {"by class", w.ClassX, "Class", false},
        {"by construct", w.ConX, "Construct", false}, {"by element", w.EleX, "Element", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.box->caption(), QLatin1String(row.caption));
        EXPECT_EQ(row.box->value(), row.on);
        EXPECT_EQ(row.box->parentControl(), w.ClassesRect);
    }
    EXPECT_EQ(w.ClassMeta->text(), QStringLiteral("*"));
    EXPECT_EQ(w.ClassCaseRule[0]->caption(), QStringLiteral("Case"));
    EXPECT_EQ(w.ClassCaseRule[1]->caption(), QStringLiteral("Rule"));
    // The index within the group is checked apart from the caption, since it tells the two buttons
    // apart.
    EXPECT_EQ(w.ClassCaseRule[1]->index(), 1);
    EXPECT_TRUE(w.ClassCaseRule[0]->value());

    // The Classes page has to be in front before its radio button can be clicked like a user
    // would, so a failure to switch ends the test at the next line.
    click(w.Pane[3]);
    ASSERT_EQ(w.EditPanel->value(), 3);
    click(w.ClassCaseRule[1]->focusTarget(), QPoint(6, 10));
    // Choosing one button must also release the other, so both states are checked.
    EXPECT_TRUE(w.ClassCaseRule[1]->value());
    EXPECT_FALSE(w.ClassCaseRule[0]->value());
}

TEST(GridWindowStrip, EachTabShowsItsPageAndTheScriptButtonOnlyWithScripts) {
    ShownGridWindow open;
    auto& w = *open.w;
    EXPECT_EQ(w.Pane[0]->GetLabel(), QStringLiteral("Options"));
    EXPECT_TRUE(w.Pane[0]->GetValue());
    EXPECT_FALSE(w.ScriptsKC->isVisible());
    // No page follows itself, the first step from page 0 included, because the loop expects the
    // previous tab to be released. Page 5 comes first and last, so the script button is seen to
    // appear, vanish and return, and the last tab is ready for the repeated click below.
    for (int page : {5, 1, 2, 3, 4, 0, 5}) {
        SCOPED_TRACE(page);
        // Read before the click, which overwrites CurrentPanelValue with the new page.
        const int before = w.CurrentPanelValue;
        click(w.Pane[page]);
        EXPECT_EQ(w.EditPanel->value(), page);
        EXPECT_EQ(w.CurrentPanelValue, page);
        EXPECT_TRUE(w.Pane[page]->GetValue());
        EXPECT_FALSE(w.Pane[before]->GetValue());
        EXPECT_EQ(w.ScriptsKC->isVisible(), page == 5);
    }
    // A click on the tab already chosen changes nothing.
    click(w.Pane[5]);
    EXPECT_TRUE(w.Pane[5]->GetValue());
    EXPECT_EQ(w.EditPanel->value(), 5);
}

TEST(GridWindowStrip, GrowingStretchesTheConsoleAndRulesAndKeepsTheTabs) {
    ShownGridWindow open;
    auto& w = *open.w;
    // The bounds in the table hold for this content size only.
    w.window()->setContentSize(800, 500);
    // Stretched parts follow the new size: the top rule starts at 404 and is 396 wide, ending at
    // 800, and the script button ends at 798, 2 short of the edge. Tabs stay 75 apart from x = 1,
    // which puts the sixth at 1 + 5 * 75 = 376.
    const struct Row {
        const char* name;
        QWidget* control;
        QRect bounds;
    } rows[] = {
        {"console", w.EText, {5, 49, 791, 392}},
        {"top rule", w.BackRect, {404, 21, 396, 1}},
        {"bottom rule", w.BottomRect, {0, 444, 800, 1}},
        {"script button", w.ScriptsKC, {648, 2, 150, 18}},
        {"first tab", w.Pane[0], {1, 1, 70, 23}},
        {"scripts tab", w.Pane[5], {376, 1, 70, 23}},
        {"interpretation", w.LabModeX, {377, 27, 100, 20}},
        // Moved over by the boxes on their left, which grow to their captions.
        {"rule", w.ClassCaseRule[1], {537, 27, 54, 20}},
        {"add class, with its strip", w.XAdder, {593, 370, 96, 20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The table stores plain widgets because the controls have different types. The cast
        // requires that each entry is an fw::Control.
        EXPECT_EQ(static_cast<fw::Control*>(row.control)->bounds(), row.bounds);
    }
}

// Typed characters reach the console, but commands that move the caret, clicks in the text and
// both ways to select everything must leave text and caret as they were.
TEST(GridWindowConsole, KeysAndClicksAreTheScriptContextsToRefuse) {
    ShownGridWindow open;
    auto& w = *open.w;
    click(w.Pane[5]);
    tv::FPane* edit = w.EText;
    click(edit);   // the first click only focuses the console
    // Without focus the typed keys would prove nothing, so the test stops here if the click failed
    // to give it.
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->itsText(), QStringLiteral("abc"));

    // Moving commands are answered for the console, so the caret stays.
    const auto caret = [&] { return tvtest::caretOf(*edit); };
    // The caret pair stays at (0, 3), 3 being the length of "abc". Return belongs in the list
    // because it must not break the line either.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        QTest::keyClick(edit, key);
        EXPECT_EQ(caret(), (std::pair<std::int64_t, std::int64_t>(0, 3)));
        EXPECT_EQ(edit->itsText(), QStringLiteral("abc"));
    }
    // A backward delete reaches only typed input after a prompt: this line has none.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->itsText(), QStringLiteral("abc"));
    // No click places the caret in the text, and nothing selects all of it.
    click(edit, QPoint(3, 5));
    EXPECT_EQ(caret(), (std::pair<std::int64_t, std::int64_t>(0, 3)));
    // Selecting everything is tried by the shortcut and then by the menu command, since the two
    // can reach the console by different paths.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(edit->getDoc()->isSelected());
    fw::MenuItem* selectAll = fw::MenuBar::model().find(QStringLiteral("EditSelectAll"));
    // The item is dereferenced below, so a missing one has to end the test.
    ASSERT_NE(selectAll, nullptr);
    fw::MenuBar::choose(*selectAll, w.window());
    EXPECT_FALSE(edit->getDoc()->isSelected());
}

TEST(GridWindowConsole, TheConsoleScrollsWithItsOwnBarInsideItsRightEdge) {
    ShownGridWindow open;
    auto& w = *open.w;
    click(w.Pane[5]);
    EXPECT_FALSE(w.ScrollBarV->isVisible());   // nothing to scroll yet
    QString lines;
    // Eighty lines, each ended by a carriage return, are more than the console can show at once,
    // which makes the bar appear.
    for (int i = 0; i < 80; ++i)
        lines += QStringLiteral("line %1\r").arg(i);
    w.EText->setItsText(lines);
    // Lets pending events run before the bar's visibility and bounds are read.
    QApplication::processEvents();
    EXPECT_TRUE(w.ScrollBarV->isVisible());
    // Inside the console's right edge, over its height.
    const QRect pane = w.EText->bounds();
    const QRect bar = w.ScrollBarV->bounds();
    EXPECT_EQ(bar.width(), 14);
    EXPECT_LE(bar.right(), pane.right());
    // With a width of 14, a left edge at most 20 pixels from the console's right edge leaves a gap
    // of no more than 7 pixels beside the bar.
    EXPECT_GE(bar.left(), pane.right() - 20);
    EXPECT_GE(bar.top(), pane.top());
    EXPECT_LE(bar.bottom(), pane.bottom());
    w.ScrollBarV->setValue(w.ScrollBarV->maximum());
    // The text moves up as the bar moves down, so the display position is the bar's value with the
    // sign turned.
    EXPECT_EQ(w.EText->getYDisplayPosition(), -w.ScrollBarV->maximum());
}

// Printed text, compile errors and runtime errors must all arrive in the shared log. One engine
// runs the three scripts in turn, so a script that does not compile must not keep the next from
// running.
TEST(GridWindowScript, TheEngineReportsToTheLog) {
    ShownGridWindow open;
    auto& w = *open.w;
    const struct Row {
        const char* name;
        const char* source;
        const char* logged;
    } rows[] = {
        {"printing", "Print \"from the script\"", "from the script"},
        {"not compiling", "If", "Compile error at line 1, Number: :"},
        {"failing", "Dim a(2) As Integer\na(5) = 1", "Runtime error at line 2 -- "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The log keeps its earlier text, so its length is noted first and only what this run adds
        // is searched. Otherwise an older message could satisfy the check.
        const qsizetype before = tv::GeneralU::Log().Text().size();
        w.GridScript->setSource(QString::fromUtf8(row.source));
        w.GridScript->run();
        EXPECT_TRUE(tv::GeneralU::Log().Text().mid(before).contains(QString::fromUtf8(row.logged)))
            << tv::GeneralU::Log().Text().mid(before).toStdString();
    }
}

} // namespace
