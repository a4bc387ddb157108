#pragma once
// What a screen reader reads of a text area (the plain-text view of every
// TextArea: the text window, logs, notes): its text, caret, selection, the
// characters, words, lines and paragraphs around a place, where a character
// stands, and edits. A word is the word and the spaces after it, up to the
// next word's start, as readers on this desktop count words (the AT-SPI
// word start): Ctrl+Right moves the caret to the next word's start, and a
// reader says the word it passed over, from the first press on a line on.
// Qt's own answer gave the word without its spaces, and the first press on
// a line was said as nothing.
#include "framework/gui/TextUnitsAccessible.h"

class QPlainTextEdit;

namespace fw {

class TextAreaAccessible : public TextUnitsAccessible {
public:
    explicit TextAreaAccessible(QPlainTextEdit* edit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    Span unitAt(int offset, QAccessible::TextBoundaryType type) const override;

private:
    QPlainTextEdit* edit() const;
};

} // namespace fw
