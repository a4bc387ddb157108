#include "framework/gui/LineEditAccessible.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLineEdit>

#include "framework/core/TextUnit.h"

namespace fw {

LineEditAccessible::LineEditAccessible(QLineEdit* edit) : TextUnitsAccessible(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::edit() const { return static_cast<QLineEdit*>(widget()); }

QString LineEditAccessible::shown() const {
    return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
}

QString LineEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return shown();
    // The words the empty field shows describe it.
    const QString own = QAccessibleWidget::text(t);
    return own.isEmpty() && t == QAccessible::Description ? edit()->placeholderText() : own;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!edit()->isReadOnly())
        edit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + int(edit()->selectedText().size());
}

int LineEditAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void LineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, 0, n);
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const { return edit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    const QString t = shown();
    if (endOffset < 0 || endOffset > t.size())
        endOffset = int(t.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return t.mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const { return int(shown().size()); }

LineEditAccessible::Span LineEditAccessible::unitAt(int offset, QAccessible::TextBoundaryType type) const {
    const QString t = shown();
    const int n = int(t.size());
    if (offset == -2)
        offset = cursorPosition();
    if (offset < 0 || offset > n)
        return {0, 0};
    // One line: the line, a paragraph and the whole are the text.
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::NoBoundary)
        return {0, n};
    // At the end: nothing for a character, the unit that ends there for the
    // others.
    if (offset == n) {
        if (type == QAccessible::CharBoundary || n == 0)
            return {n, n};
        offset = n - 1;
    }
    if (type == QAccessible::CharBoundary) {
        const TextUnit character = characterAt(t, offset);
        return {int(character.start), int(character.end)};
    }
    const auto kind =
        type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence : QTextBoundaryFinder::Word;
    const TextUnit unit = textUnitAt(kind, t, offset);
    return {int(unit.start), int(unit.end)};
}

QRect LineEditAccessible::characterRect(int offset) const {
    const QString t = shown();
    const int n = int(t.size());
    if (offset < 0 || offset >= n)
        return {};
    // Measured from the caret as the field draws it, which holds its
    // scrolling and alignment: the caret is not moved, which a reader would
    // hear.
    QLineEdit* e = edit();
    const QFontMetrics fm(e->font());
    const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int origin = caret.center().x() - fm.horizontalAdvance(t.left(e->cursorPosition()));
    const int left = origin + fm.horizontalAdvance(t.left(offset));
    const int right = std::max(origin + fm.horizontalAdvance(t.left(offset + 1)), left + 1);
    return QRect(e->mapToGlobal(QPoint(left, caret.top())), QSize(right - left, caret.height()));
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    (void)endIndex;
    setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The field's text is one run, drawn in one font: a reader that reads
    // a line run by run (Orca joins the runs of one language) reads it to
    // its last letter. An empty run at each place would end the joined one
    // a letter short.
    const int n = characterCount();
    if (offset >= 0 && offset < n) {
        *startOffset = 0;
        *endOffset = n;
    } else {
        *startOffset = *endOffset = offset;
    }
    return {};
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (edit()->isReadOnly())
        return;
    const int n = int(edit()->text().size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, startOffset, n);
    // Through the field's own editing, as a typed edit: its checks apply and
    // it is undone as one.
    if (endOffset > startOffset)
        edit()->setSelection(startOffset, endOffset - startOffset);
    else
        edit()->setCursorPosition(startOffset);
    edit()->insert(text);
}

} // namespace fw
