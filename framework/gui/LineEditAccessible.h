#pragma once
// What a screen reader reads of a one-line field (Qt's line edit, in every
// field and list cell of the program's): its text, caret, selection and the
// characters, words and the line around a place, and edits, as Qt's own
// answers them, but for one fault: Qt's own answer for the word at the end
// of the text (where the caret stands after typing) never returns, and the
// program hangs while a reader waits for it. At the end a character is
// nothing and a word or sentence is the one that ends there.
#include <QAccessibleWidget>

class QLineEdit;

namespace fw {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType t) override;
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
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Edits, as typing makes them (a read-only field takes none).
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
    // What the field shows: its text, or the dots of a password.
    QString shown() const;
    struct Span {
        int start, end;
    };
    Span unitAt(int offset, QAccessible::TextBoundaryType type) const;
    QString answer(Span span, int* startOffset, int* endOffset) const;
};

} // namespace fw
