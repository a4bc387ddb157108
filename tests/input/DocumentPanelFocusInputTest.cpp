// Tab and Shift+Tab in a document window with its style panel closed, at
// its upper half (Style) and whole (Edit Style), as the user presses them:
// every control the keys reach shows on the screen, a round of Tab meets
// each once, the paragraph style box is as many Shift+Tabs away as the
// controls that show make, and what the window does not show reads to a
// screen reader as not showing.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "DocumentInputFixture.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/PopupMenu.h"

namespace {

using namespace tv;

// The part of the widget its window shows: its rectangle cut by each
// widget it lies in, in the window's coordinates; empty when hidden.
QRect shownPart(const QWidget* w) {
    if (!w->isVisible())
        return {};
    QRect r = w->rect();
    for (const QWidget* c = w; !c->isWindow(); c = c->parentWidget())
        r = r.translated(c->pos()).intersected(c->parentWidget()->rect());
    return r;
}

QString nameOf(const QWidget* w) {
    const fw::Control* c = fw::Control::fromWidget(const_cast<QWidget*>(w));
    return c ? c->name() : w->metaObject()->className();
}

class DocumentPanelFocusInputTest : public tvtest::DocumentInputFixture {
protected:
    // Presses the key on the widget with the focus; the widget it went to,
    // which must show on the screen.
    QWidget* press(Qt::KeyboardModifiers modifiers) {
        QWidget* from = QApplication::focusWidget();
        EXPECT_NE(from, nullptr);
        if (!from)
            return nullptr;
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        EXPECT_NE(now, nullptr);
        if (now) {
            EXPECT_FALSE(shownPart(now).isEmpty()) << nameOf(now).toStdString() << " took the focus off the screen";
        }
        return now;
    }
};

TEST_F(DocumentPanelFocusInputTest, TabMeetsOnlyTheControlsOnTheScreen) {
    const struct {
        const char* name;
        const char* command;   // the menu command that shows the panel, none for closed
        int split;
    } states[] = {{"closed", nullptr, FWindow::kSplitClosed},
                  {"Style", "TextStyle", FWindow::kSplitStyles},
                  {"Edit Style", "TextEditStyle", FWindow::kSplitEditor}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        ASSERT_NE(newDocument(), nullptr);
        // A panel shown once and closed again, as well as one shown now.
        ASSERT_TRUE(choose("TextStyle"));
        if (state.command) {
            if (window->getFTCtop() != state.split) {
                ASSERT_TRUE(choose(state.command));
            }
        } else {
            ASSERT_TRUE(choose("TextStyle"));
        }
        ASSERT_EQ(window->getFTCtop(), state.split);
        ccStyles* panel = window->madeStylePanel();
        ASSERT_NE(panel, nullptr);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), pane);

        // A round of Shift+Tab from the text (Tab in the text types a tab)
        // until a control comes again.
        QList<QWidget*> round{pane};
        for (int step = 0; step < 200; ++step) {
            QWidget* now = press(Qt::ShiftModifier);
            if (!now || round.contains(now))
                break;
            round << now;
        }
        if (state.split != FWindow::kSplitEditor) {
            EXPECT_EQ(QApplication::focusWidget(), pane) << "Shift+Tab does not come back to the text";
        }
        // Every control of the editor lies below the panel's upper half:
        // reached only while the editor shows.
        int inEditor = 0;
        for (QWidget* w : round)
            inEditor += panel->isAncestorOf(w) && w->mapTo(panel, QPoint(0, 0)).y() >= FWindow::kSplitStyles;
        if (state.split == FWindow::kSplitEditor)
            EXPECT_GT(inEditor, 10);
        else
            EXPECT_EQ(inEditor, 0);
        if (state.split == FWindow::kSplitClosed) {
            for (QWidget* w : round)
                EXPECT_FALSE(panel->isAncestorOf(w)) << nameOf(w).toStdString() << " of the closed panel";
        }

        // Shift+Tab from the text to the paragraph style box: the controls
        // before it in the round, each on the screen, and no more (the
        // editor's two dozen more while it shows).
        QWidget* box = panel->ParaStylePM->focusTarget();
        if (state.split != FWindow::kSplitClosed) {
            ASSERT_TRUE(round.contains(box));
            QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
            int count = 0;
            while (QApplication::focusWidget() != box && count < 200) {
                ++count;
                if (!press(Qt::ShiftModifier))
                    break;
            }
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(count, round.indexOf(box));
            if (state.split == FWindow::kSplitStyles) {
                EXPECT_LT(count, 20);
            }
        }

        // What lies below the split reads as not showing.
        for (fw::Control* c : panel->findChildren<fw::Control*>()) {
            if (c->isHidden() && panel->isVisible())
                continue;
            if (c->mapTo(panel, QPoint(0, 0)).y() < state.split)
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c);
            ASSERT_NE(face, nullptr);
            EXPECT_TRUE(face->state().invisible) << c->name().toStdString() << " reads as showing";
        }
    }
}

} // namespace
