// A document typed, sized and styled in its window with real keys, then every
// step undone and redone: each undo gives back the text and the runs as they
// stood before its step, each redo those after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "document/FDocument.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/PopupMenu.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"
#include "support/OneScreenTest.h"

namespace {

using namespace tv;

class FPaneStyleUndoTest : public tvtest::OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        MenuBarNormal();
        // A new document as the start window makes one: the starting
        // character styles, the style area open.
        w = new FWindow;
        pane = w->ftc();
        pane->addBasicStyles();
        w->UpdateStylesEditor(4);
        w->SplitSet(1);
        w->showWindow();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        pane->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(pane, k, m);
    }
    void type(const QString& text) { QTest::keyClicks(pane, text); }
    QString selected() const {
        fw::Ref<FTInsertionOffset> start, end;
        pane->getDoc()->getSelectionRange(start, end);
        return pane->getDoc()->getText(*start, *end);
    }

    // The text, and each stretch of characters of one look with that look:
    // which runs hold them does not matter, what they show does.
    QString state() const {
        QStringList paragraphs;
        const auto d = pane->getDoc();
        for (std::int64_t i = 0; i < d->getParagraphCount(); ++i) {
            QString out, last;
            for (const auto& item : d->getParagraph(i)->items()) {
                const auto run = item.as<FTStyleRun>();
                if (!run || run->getLength() == 0)
                    continue;
                const QString look = QStringLiteral("{%1 pt, style %2, colour %3}")
                                         .arg(run->fontSize())
                                         .arg(run->getCharacterStyle())
                                         .arg(run->getTextColor().value(), 0, 16);
                if (look != last && !out.isEmpty())
                    out += last;
                out += run->getText();
                last = look;
            }
            paragraphs << out + last;
        }
        return paragraphs.join(QLatin1Char('\n'));
    }

    FWindow* w = nullptr;
    FPane* pane = nullptr;
    std::size_t typingSteps = 0;
};

// Fault: the undo of "Red" put a copy of earlier text in place of "gamma",
// the next undo kept it, and redo garbled the text further: the copy of a
// range that starts in a later run of its paragraph began with the first.
TEST_F(FPaneStyleUndoTest, EveryStepUndoesToTheStateBeforeItAndRedoesToTheStateAfter) {
    const QString empty = state();
    type(QStringLiteral("Hello world again"));
    key(Qt::Key_Return);
    type(QStringLiteral("Second line: alpha beta gamma."));
    ASSERT_EQ(pane->getDoc()->getText(), QStringLiteral("Hello world again\rSecond line: alpha beta gamma."));
    // The state after the typing, then after each step recorded since.
    QStringList states{state()};
    const auto& undo = *pane->getUndoManager();
    const auto recorded = [&] {
        if (undo.undoStack().size() > std::size_t(states.size()) - 1 + typingSteps)
            states << state();
    };
    typingSteps = undo.undoStack().size();

    // "beta" selected with the keys, set to 24 points in the size box.
    key(Qt::Key_Left, Qt::NoModifier, 7);
    key(Qt::Key_Left, Qt::ShiftModifier, 4);
    ASSERT_EQ(selected(), QStringLiteral("beta"));
    QLineEdit* size = w->ccStyl()->FontSizeCMB->qt()->lineEdit();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("24"));
    QTest::keyClick(size, Qt::Key_Return);
    recorded();
    ASSERT_EQ(states.size(), 2);

    // "gamma" selected, the character style "Red" chosen from its menu with
    // the arrow key (each row passed on the way is applied, as it is chosen).
    pane->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_End);
    key(Qt::Key_Left);
    key(Qt::Key_Left, Qt::ShiftModifier, 5);
    ASSERT_EQ(selected(), QStringLiteral("gamma"));
    fw::PopupMenu& styles = *w->ccStyl()->CharStylePM;
    while (styles.listIndex() < 0 || styles.list(styles.listIndex()) != QStringLiteral("Red")) {
        const int before = styles.listIndex();
        QTest::keyClick(styles.qt(), Qt::Key_Down);
        ASSERT_NE(styles.listIndex(), before) << "no style Red in the menu";
        recorded();
    }
    ASSERT_TRUE(states.back().contains(QStringLiteral("gamma{12 pt, style 2, colour ff0000}")))
        << states.back().toStdString();

    // Undone step by step to the empty document, each undo of a recorded
    // step giving back the state before it; then redone to the end.
    pane->setFocus(Qt::OtherFocusReason);
    QStringList undone{state()};
    while (undo.isUndoable()) {
        key(Qt::Key_Z, Qt::ControlModifier);
        undone << state();
        ASSERT_LE(undone.size(), 40) << "undo never ends";
    }
    QStringList redone{state()};
    while (undo.isRedoable()) {
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        redone << state();
        ASSERT_LE(redone.size(), 40) << "redo never ends";
    }
    const auto text = [](const QString& s) { return s.toStdString(); };
    ASSERT_GE(undone.size(), states.size() + 1);
    for (qsizetype i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(undone[i]), text(states[states.size() - 1 - i]));
    }
    EXPECT_EQ(text(undone.back()), text(empty));
    // Each state undo passed through comes back, in the other order.
    const QStringList reversed(undone.rbegin(), undone.rend());
    EXPECT_EQ(text(redone.join(QStringLiteral("\n--\n"))), text(reversed.join(QStringLiteral("\n--\n"))));
}

} // namespace
