/*
 * Answers an assistive tool's questions about a QPlainTextEdit straight from its document and text
 * cursor, keeping no copy of the text. Offsets are document positions, each paragraph end counting
 * as one character. The methods that select, move the caret or replace a range work on a copy of
 * the view's cursor and hand it back with setTextCursor, without which the view would not change.
 * Questions about units go through unitAt, which works within the paragraph around the offset.
 */
#include "framework/gui/TextAreaAccessible.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "framework/core/TextUnit.h"

namespace fw {

namespace {

// A paragraph's characters, without the separator that ends it.
QString blockText(const QTextBlock& block) { return block.text(); }

// The starts of the words of a paragraph's text, in order.
QList<int> wordStarts(const QString& text) {
    QList<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // Boundaries also fall at the ends of words, so only those that start an item are kept: "one
    // two" gives 0 and 4, and an empty text gives none.
    for (qsizetype at = finder.position(); at >= 0 && at < text.size(); at = finder.toNextBoundary())
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            starts << int(at);
    return starts;
}

} // namespace

TextAreaAccessible::TextAreaAccessible(QPlainTextEdit* edit) : TextUnitsAccessible(edit, QAccessible::EditableText) {}

QPlainTextEdit* TextAreaAccessible::edit() const { return static_cast<QPlainTextEdit*>(widget()); }

QString TextAreaAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return edit()->toPlainText();
    return QAccessibleWidget::text(t);
}

void TextAreaAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Setting the whole value resets the undo history, unlike replaceText, whose edit can be
    // undone.
    if (!edit()->isReadOnly())
        edit()->setPlainText(text);
}

QAccessible::State TextAreaAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

void TextAreaAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor c = edit()->textCursor();
    // A text cursor holds one selection, so index 0 is the only one; any other reads as the empty
    // range 0, 0.
    if (selectionIndex != 0 || !c.hasSelection())
        return;
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
}

int TextAreaAccessible::selectionCount() const { return edit()->textCursor().hasSelection() ? 1 : 0; }

// With room for one selection, adding one replaces whatever was selected.
void TextAreaAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextAreaAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0)
        return;
    QTextCursor c = edit()->textCursor();
    c.clearSelection();
    edit()->setTextCursor(c);
}

void TextAreaAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    const int n = characterCount();
    QTextCursor c = edit()->textCursor();
    c.setPosition(std::clamp(startOffset, 0, n));
    // KeepAnchor leaves the anchor at the start offset and puts the caret at the end offset; a
    // start greater than the end selects backwards.
    c.setPosition(std::clamp(endOffset, 0, n), QTextCursor::KeepAnchor);
    edit()->setTextCursor(c);
}

int TextAreaAccessible::cursorPosition() const { return edit()->textCursor().position(); }

void TextAreaAccessible::setCursorPosition(int position) {
    QTextCursor c = edit()->textCursor();
    c.setPosition(std::clamp(position, 0, characterCount()));
    edit()->setTextCursor(c);
}

QString TextAreaAccessible::text(int startOffset, int endOffset) const {
    const int n = characterCount();
    // A negative or too large end means the end of the text: in 10 characters, 3 to -1 reads 3 to
    // 10. The end is settled first because it is the upper bound of the start's clamp.
    if (endOffset < 0 || endOffset > n)
        endOffset = n;
    startOffset = std::clamp(startOffset, 0, endOffset);
    QTextCursor c(edit()->document());
    c.setPosition(startOffset);
    c.setPosition(endOffset, QTextCursor::KeepAnchor);
    // A paragraph's end reads as the line end it is.
    return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Qt counts the final paragraph separator too, which is not part of the text: "ab", line end, "cd"
// counts 6 there and 5 here, and an empty document 0.
int TextAreaAccessible::characterCount() const { return std::max(0, edit()->document()->characterCount() - 1); }

TextAreaAccessible::Span TextAreaAccessible::unitAt(int offset, QAccessible::TextBoundaryType type) const {
    const int n = characterCount();
    // An offset of -2 stands for the caret; other negative offsets, and those past the end, give
    // an empty span.
    if (offset == -2)
        offset = cursorPosition();
    if (offset < 0 || offset > n)
        return {0, 0};
    if (type == QAccessible::NoBoundary)
        return {0, n};
    // At the end: nothing for a character, the unit that ends there for the
    // others.
    if (offset == n) {
        if (type == QAccessible::CharBoundary || n == 0)
            return {n, n};
        offset = n - 1;
    }
    const QTextBlock block = edit()->document()->findBlock(offset);
    const int from = block.position();
    const QString text = blockText(block);
    const int size = int(text.size());
    const int at = offset - from;
    // The paragraph's end, which the next paragraph follows.
    const int separator = block.next().isValid() ? 1 : 0;
    // The offset stands on the separator itself. With "ab" followed by another paragraph, offset 2
    // gives 0 to 3 for a line or paragraph, but 2 to 3 for a character, word or sentence.
    if (at >= size)
        return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary
                   ? Span{from, from + size + separator}
                   : Span{from + size, from + size + separator};
    switch (type) {
    case QAccessible::CharBoundary: {
        const TextUnit character = characterAt(text, at);
        return {from + int(character.start), from + int(character.end)};
    }
    case QAccessible::WordBoundary: {
        // From the word's start to the next word's: the spaces after a word
        // are read with it; those before a paragraph's first word alone.
        const QList<int> starts = wordStarts(text);
        // In "one two", place 3 (the space) gives 0 to 4 and place 5 gives 4 to 7. In a text with
        // two leading spaces, place 0 gives 0 to 2, as no start has been met yet.
        int start = 0, end = size;
        for (const int s : starts) {
            if (s <= at)
                start = s;
            else {
                end = s;
                break;
            }
        }
        return {from + start, from + end};
    }
    case QAccessible::SentenceBoundary: {
        const TextUnit sentence = textUnitAt(QTextBoundaryFinder::Sentence, text, at);
        return {from + int(sentence.start), from + int(sentence.end)};
    }
    case QAccessible::LineBoundary: {
        // The line as shown; a paragraph not laid out yet is one line.
        const QTextLayout* layout = block.layout();
        if (layout && layout->lineCount() > 0) {
            const QTextLine line = layout->lineForTextPosition(at);
            if (line.isValid()) {
                const bool last = line.lineNumber() == layout->lineCount() - 1;
                // The last shown line takes the separator with it. Ten characters wrapped after
                // the sixth, with a paragraph following, give 0 to 6 and 6 to 11 from the
                // paragraph's start.
                const int end = last ? size + separator : line.textStart() + line.textLength();
                return {from + line.textStart(), from + end};
            }
        }
        return {from, from + size + separator};
    }
    default:
        return {from, from + size + separator};
    }
}

QRect TextAreaAccessible::characterRect(int offset) const {
    const int n = characterCount();
    if (offset < 0 || offset >= n)
        return {};
    // From the caret's place before and after the character, as the view
    // draws them; the caret itself is not moved, which a reader would hear.
    QPlainTextEdit* e = edit();
    QTextCursor c(e->document());
    c.setPosition(offset);
    const QRect before = e->cursorRect(c);
    c.setPosition(offset + 1);
    const QRect after = e->cursorRect(c);
    // When the next caret place is on another line, its left edge says nothing about this
    // character's width, so 1 pixel is used. On the same line, edges at 40 and 48 give a width of
    // 8, and never less than 1.
    const int right = after.top() == before.top() ? std::max(after.left(), before.left() + 1) : before.left() + 1;
    const QRect r(before.left(), before.top(), right - before.left(), before.height());
    return QRect(e->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int TextAreaAccessible::offsetAtPoint(const QPoint& point) const {
    QPlainTextEdit* e = edit();
    const QPoint inside = e->viewport()->mapFromGlobal(point);
    if (!e->viewport()->rect().contains(inside))
        return -1;
    // The view's cursor lookup finds the nearest place for any point, so points outside the
    // viewport have to be turned away above.
    return e->cursorForPosition(inside).position();
}

void TextAreaAccessible::scrollToSubstring(int startIndex, int endIndex) {
    (void)endIndex;
    // Scrolling goes by the caret, so this moves it to the start of the range and drops any
    // selection.
    setCursorPosition(startIndex);
    edit()->ensureCursorVisible();
}

QString TextAreaAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int n = characterCount();
    *startOffset = *endOffset = offset;
    if (offset < 0 || offset >= n)
        return {};
    // The run of one format the character stands in, within its paragraph.
    const QTextBlock block = edit()->document()->findBlock(offset);
    // Fragment positions count from the document's start, as the offset does, so they compare
    // directly. No fragment covers the separator, which therefore falls through to the end of the
    // method.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || offset < f.position() || offset >= f.position() + f.length())
            continue;
        *startOffset = f.position();
        *endOffset = f.position() + f.length();
        const QTextCharFormat format = f.charFormat();
        const QFont font = format.font();
        QStringList attrs;
        attrs << QStringLiteral("font-family:\"%1\"").arg(font.family());
        // A font sized in pixels has a point size of -1, and its size is then left out.
        if (font.pointSizeF() > 0)
            attrs << QStringLiteral("font-size:%1pt").arg(font.pointSizeF());
        attrs << QStringLiteral("font-weight:%1").arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
        attrs << QStringLiteral("font-style:%1").arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
        if (font.underline())
            attrs << QStringLiteral("text-underline-style:solid");
        // The colour is named only when the format sets one; otherwise the text takes the view's
        // own.
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor c = format.foreground().color();
            attrs << QStringLiteral("color:rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
        }
        return attrs.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    // The paragraph's end: a run of its own.
    *endOffset = offset + 1;
    return {};
}

void TextAreaAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    QPlainTextEdit* e = edit();
    if (e->isReadOnly())
        return;
    const int n = characterCount();
    QTextCursor c = e->textCursor();
    // Both ends are clamped to the length before the edit. Equal offsets make this a plain
    // insertion, an empty text a deletion, and the caret ends up after the new text.
    c.setPosition(std::clamp(startOffset, 0, n));
    c.setPosition(std::clamp(endOffset, 0, n), QTextCursor::KeepAnchor);
    // As the user's typing edits: through the view's cursor, one undo step.
    c.insertText(text);
    e->setTextCursor(c);
}

} // namespace fw
