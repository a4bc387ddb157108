#pragma once
// A control in its active window with the keyboard focus and a text in it,
// for tests that press keys on it:
//
//   tvtest::KeysKit<> kit(QStringLiteral("one two"));
//   kit.press(Qt::Key_Right, Qt::ControlModifier);
//   kit.caretIndex();                    // 3
//
// The control may be a probe subclass that records what its handlers see.
#include <QApplication>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "framework/gui/Keys.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace tvtest {

template <class Control = tv::FormattedText>
struct KeysKit : BasicControlKit<Control> {
    explicit KeysKit(const QString& text, int width = 400, int height = 300, bool bars = false)
        : BasicControlKit<Control>(width, height) {
        tv::MenuBarNormal();
        if (bars)
            this->withBars(false, true);
        this->open();
        this->setText(text);
        this->window->activateWindow();
        QApplication::setActiveWindow(this->window.get());
        this->control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        this->doc()->setInsertionPoint(std::int64_t(0), 0, true);
        this->doc()->setAnchor();
    }
    ~KeysKit() { fw::Keyboard::resetFake(); }

    QString text() const { return this->doc()->getText(); }
    // Positions as text indices: paragraph ends count one character.
    std::int64_t caretIndex() const {
        return this->control->TIC_GetOffsetFromInsertionOffset(*this->doc()->getInsertionOffset());
    }
    void caretAt(std::int64_t index) {
        const auto at = this->control->TIC_GetInsertionOffsetFromOffset(index);
        this->doc()->setInsertionPoint(at->paragraph, at->offset, true);
        this->doc()->setAnchor();
    }
    // The text indices from..to selected, the anchor set on them.
    void selectIndices(std::int64_t from, std::int64_t to) {
        const auto a = this->control->TIC_GetInsertionOffsetFromOffset(from);
        const auto b = this->control->TIC_GetInsertionOffsetFromOffset(to);
        this->doc()->selectSegment(a.get(), b.get());
        this->doc()->setAnchor();
    }
    // "s-e" of the selection, "none" without one.
    QString selection() const {
        if (!this->doc()->isSelected())
            return QStringLiteral("none");
        fw::Ref<tv::FTInsertionOffset> s, e;
        this->doc()->getSelectionRange(s, e);
        return QStringLiteral("%1-%2")
            .arg(this->control->TIC_GetOffsetFromInsertionOffset(*s))
            .arg(this->control->TIC_GetOffsetFromInsertionOffset(*e));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(this->control, key, modifiers); }
    QString undoName() const { return this->control->getUndoManager()->getUndoName(); }
};

} // namespace tvtest
