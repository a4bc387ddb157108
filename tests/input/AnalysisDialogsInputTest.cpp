// The analysis option dialogs as the user meets them: a grid opened from a
// file, each analysis's options asked for from the keyboard (Alt+Return on
// its focused button) and at the right end of its button; the dialog opens
// with its first field focused and mnemonics on its buttons, Escape and the
// Cancel button's mnemonic cancel, a click in the dialog and Return is OK.
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QSet>
#include <QStyleOption>

#include "InputFixture.h"
#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/GridStyleDia.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PushButton.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "text/LogStream.h"
#include "text/cUndo.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;

// One grid of three elements and two constructs.
const char* const kGrid = tvtest::kStudyGrid;

AnalysisDialog* openDialog() {
    for (fw::Window* w : fw::Window::windows())
        if (auto* d = dynamic_cast<AnalysisDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The analyses whose buttons have option dialogs.
const QStringList kOptionAnalyses = {"Match", "Crossplot", "RidiRere Map", "Synopsis", "Display", "Focus Cluster"};

class AnalysisDialogsInputTest : public tvtest::InputFixture {
protected:
    // The analysis's options asked for from the keyboard, Alt+Return on its
    // focused button: the dialog, once it is the active window (else null).
    static AnalysisDialog* openByKeys(GridWindow& grid, KClick* button) {
        activate(grid.window());
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return, Qt::AltModifier);
        QApplication::processEvents();
        AnalysisDialog* d = openDialog();
        EXPECT_NE(d, nullptr);
        return d && QTest::qWaitForWindowActive(d) ? d : nullptr;
    }
};

TEST_F(AnalysisDialogsInputTest, EachOptionsDialogTakesTheKeyboardEscapeClicksAndReturn) {
    MapWindow::Install();   // as at start-up: analysis nets open in net windows
    App().OpenFile(write(QStringLiteral("study.txt"), kGrid));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> grid = GridWindow::OpenWindows().last();
    activate(grid->window());
    ASSERT_EQ(grid->Document()->Getnc(), 2);
    grid->Changed = false;
    // The mnemonic letter of a caption shown with one ("&Cancel": c).
    const auto mnemonic = [](const QString& shown) {
        const qsizetype at = shown.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < shown.size() ? shown[at + 1].toLower() : QChar();
    };
    for (int i = 0; i < 8; ++i) {
        KClick* button = grid->AKC[i];
        if (!kOptionAnalyses.contains(button->GetLabel()))
            continue;
        SCOPED_TRACE(button->GetLabel().toStdString());
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(escape ? "Escape" : "the Cancel button's mnemonic");
            AnalysisDialog* d = openByKeys(*grid, button);
            ASSERT_NE(d, nullptr);
            // The first field has the focus, no button.
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->window(), d);
            EXPECT_EQ(dynamic_cast<fw::PushButton*>(fw::Control::fromWidget(focused)), nullptr);
            // Both buttons show a mnemonic of their own; their captions read as set.
            const QChar ok = mnemonic(d->OKBut->qt()->text()), cancel = mnemonic(d->CloseBut->qt()->text());
            EXPECT_FALSE(ok.isNull());
            EXPECT_FALSE(cancel.isNull());
            EXPECT_NE(ok, cancel);
            EXPECT_EQ(d->CloseBut->caption(), QStringLiteral("Cancel"));
            const std::int64_t changes = grid->currState;
            if (escape)
                QTest::keyClick(focused, Qt::Key_Escape);
            else
                QTest::keyClick(focused, Qt::Key(Qt::Key_A + (cancel.unicode() - u'a')), Qt::AltModifier);
            // A mnemonic clicks the button as a press does, shown pressed first.
            EXPECT_TRUE(QTest::qWaitFor([] { return openDialog() == nullptr; }));
            EXPECT_EQ(grid->currState, changes);
            if (AnalysisDialog* left = openDialog())
                delete left;
        }
        activate(grid->window());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        QApplication::processEvents();
        AnalysisDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        fw::CheckBox* box = nullptr;
        for (fw::Control* c : d->controls())
            if (auto* b = dynamic_cast<fw::CheckBox*>(c); b && b->isEnabled() && b->width() > 20 && !box)
                box = b;
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, box->focusTarget()->rect().center());
        const qsizetype from = GeneralU::Log().Text().size();
        const std::int64_t changes = grid->currState;
        const QString caption = AnalysisDialog::undoCaption(d->title());
        const QList<fw::Window*> before = fw::Window::windows();
        QTest::keyClick(box->focusTarget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(openDialog(), nullptr);
        // The analysis ran (a box turned off may leave it nothing to draw);
        // the match tables open in a result window.
        QStringList titles;
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w)) {
                titles << w->title();
                delete w;
            }
        EXPECT_FALSE(GeneralU::Log().Text().mid(from).contains(QStringLiteral("is not available yet")));
        if (button->GetLabel() == QLatin1String("Match")) {
            EXPECT_TRUE(titles.join(QLatin1Char('|')).contains(QStringLiteral("Match "))) << titles.join(" | ").toStdString();
        }
        // The clicked box changed a string: one more change, one undo step.
        EXPECT_EQ(grid->currState, changes + 1);
        ASSERT_FALSE(grid->UndoData.isEmpty());
        EXPECT_EQ(grid->UndoData.last()->name, caption);
    }
    EXPECT_TRUE(grid->Changed);
}

// The field a dialog opens with shows its focus from the first moment, as
// after a Tab: the state the style draws from says so, and a check box
// looks at the open as it looks once Tab and Shift+Tab have brought the
// focus back to it, not as it looks without the focus.
TEST_F(AnalysisDialogsInputTest, TheFocusADialogOpensWithIsDrawnAtOnce) {
    MapWindow::Install();
    App().OpenFile(write(QStringLiteral("study.txt"), kGrid));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> grid = GridWindow::OpenWindows().last();
    int boxes = 0;
    for (int i = 0; i < 8; ++i) {
        KClick* button = grid->AKC[i];
        if (!kOptionAnalyses.contains(button->GetLabel()))
            continue;
        SCOPED_TRACE(button->GetLabel().toStdString());
        ASSERT_NE(openByKeys(*grid, button), nullptr);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QStyleOption state;
        state.initFrom(focused);
        EXPECT_TRUE(state.state & QStyle::State_HasFocus);
        EXPECT_TRUE(state.state & QStyle::State_KeyboardFocusChange);
        if (dynamic_cast<fw::CheckBox*>(fw::Control::fromWidget(focused))) {
            ++boxes;
            const QImage atOpen = focused->grab().toImage();
            QTest::keyClick(focused, Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), focused);
            const QImage away = focused->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), focused);
            EXPECT_EQ(atOpen, focused->grab().toImage());
            EXPECT_NE(atOpen, away);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return openDialog() == nullptr; }));
    }
    // The dialogs that open on a check box (Display's Title among them).
    EXPECT_GT(boxes, 0);
}

// The Style dialog's OK and Cancel had no Alt letters while the option
// dialogs' had: every dialog now gives its buttons theirs. Opened by a
// click on its button, the Style dialog's buttons each show a letter of
// their own, and Cancel's letter closes it with nothing changed.
TEST_F(AnalysisDialogsInputTest, TheStyleDialogsButtonsHaveAltLettersAndCancelsClosesIt) {
    MapWindow::Install();
    App().OpenFile(write(QStringLiteral("study.txt"), kGrid));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> grid = GridWindow::OpenWindows().last();
    activate(grid->window());
    grid->Changed = false;
    KClick* style = grid->AKC[4];
    ASSERT_EQ(style->GetLabel(), QStringLiteral("Style"));
    QTest::mouseClick(style, Qt::LeftButton, {}, style->rect().center());
    QApplication::processEvents();
    GridStyleDia* d = nullptr;
    for (fw::Window* w : fw::Window::windows())
        if (auto* s = dynamic_cast<GridStyleDia*>(w); s && s->isVisible())
            d = s;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QSet<QChar> letters;
    for (fw::Control* c : d->controls())
        if (auto* b = dynamic_cast<fw::PushButton*>(c); b && b->isVisible()) {
            SCOPED_TRACE(b->caption().toStdString());
            const QKeySequence key = QKeySequence::mnemonic(b->qt()->text());
            ASSERT_FALSE(key.isEmpty()) << qPrintable(b->qt()->text());
            const QChar letter = key.toString().back().toLower();
            EXPECT_FALSE(letters.contains(letter)) << "two buttons share Alt+" << letter.toLatin1();
            letters.insert(letter);
        }
    EXPECT_EQ(d->CancelBut->caption(), QStringLiteral("Cancel"));
    const QString cancel = d->CancelBut->qt()->text();
    const QChar letter = cancel[cancel.indexOf(QLatin1Char('&')) + 1].toLower();
    const std::int64_t changes = grid->currState;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + (letter.unicode() - u'a')), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] {
        for (fw::Window* w : fw::Window::windows())
            if (dynamic_cast<GridStyleDia*>(w) && w->isVisible())
                return false;
        return true;
    }));
    EXPECT_EQ(grid->currState, changes);
    EXPECT_FALSE(grid->Changed);
}

} // namespace
