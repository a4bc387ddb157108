#pragma once
// What a screen reader is told of a text the program edits, shared by the
// one-line fields (LineEditAccessible) and the text areas
// (TextAreaAccessible): the characters, words, sentences, lines and
// paragraphs at, before and after a place, each found from the unit that
// holds a place, which each kind answers for its own text (unitAt); and
// insertions and deletions as replacements.
#include <QAccessibleWidget>

namespace fw {

class TextUnitsAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    TextUnitsAccessible(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType t) override;
    using QAccessibleWidget::text;
    using QAccessibleTextInterface::text;

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

protected:
    struct Span {
        int start, end;
    };
    // The unit of the type that holds the place (-2: the caret).
    virtual Span unitAt(int offset, QAccessible::TextBoundaryType type) const = 0;
    // A text of one line has no line or paragraph before or after its own.
    virtual bool oneLine() const { return false; }
    QString answer(Span span, int* startOffset, int* endOffset) const;
};

} // namespace fw
