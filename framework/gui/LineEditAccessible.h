#pragma once
// What a screen reader reads of a one-line field (Qt's line edit, in every
// field and list cell of the program's): its text, caret, selection and the
// characters, words and the line around a place, and edits, as Qt's own
// answers them, but for one fault: Qt's own answer for the word at the end
// of the text (where the caret stands after typing) never returns, and the
// program hangs while a reader waits for it. At the end a character is
// nothing and a word or sentence is the one that ends there.
#include "framework/gui/TextUnitsAccessible.h"

class QLineEdit;

namespace fw {

class LineEditAccessible : public TextUnitsAccessible {
public:
    explicit LineEditAccessible(QLineEdit* edit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // The text.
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

    // Edits, as typing makes them (a read-only field takes none).
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    Span unitAt(int offset, QAccessible::TextBoundaryType type) const override;
    bool oneLine() const override { return true; }

private:
    QLineEdit* edit() const;
    // What the field shows: its text, or the dots of a password.
    QString shown() const;
};

} // namespace fw
