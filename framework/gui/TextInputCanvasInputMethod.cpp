// The input-method side of the text-input canvas: pre-edits and commits
// become the canvas's events, and Qt's queries are answered from them. Qt
// counts plain indices from 0 and knows nothing of the composition inside
// the text: the canvas converts both ways.
#include "framework/gui/TextInputCanvas.h"

#include <algorithm>

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

#include "framework/core/Fonts.h"

namespace fw {

namespace {

// The selection in plain indices: its start and end (equal for a caret).
struct PlainSelection {
    int start = 0;
    int end = 0;
};

PlainSelection plainSelection(TextInputCanvas& canvas) {
    const TextRange sel = canvas.Event_SelectedRange();
    const int start = std::max(sel.location - 1, 0);
    return {start, start + std::max(sel.length - 1, 0)};
}

} // namespace

TextRange TextInputCanvas::Event_SurroundingRange(int) { return TextRange{0, Event_TextLength()}; }

void TextInputCanvas::inputMethodChanged() {
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void TextInputCanvas::inputMethodEvent(QInputMethodEvent* e) {
    dispatch([&] {
        const QString& commit = e->commitString();
        const QString& preedit = e->preeditString();
        const bool replaces = e->replacementLength() > 0 || e->replacementStart() != 0;
        if (commit.isEmpty() && preedit.isEmpty()) {
            // An empty event ends the composition without text; a bare
            // replacement deletes text around the cursor.
            if (!replaces)
                Event_DiscardIncompleteText();
            else if (e->replacementLength() > 0)
                deleteSurrounding(e->replacementStart(), e->replacementLength());
            return;
        }
        std::optional<TextRange> replacement;
        if (replaces) {
            // Qt counts the replacement from the cursor in the text without
            // the composition, so that goes first.
            if (Event_IncompleteTextRange())
                Event_DiscardIncompleteText();
            const int cursor = plainSelection(*this).end;
            replacement = TextRange{cursor + e->replacementStart() + 1, e->replacementLength()};
        }
        if (!commit.isEmpty()) {
            Event_InsertText(commit, replacement);
            replacement.reset();
        }
        if (!preedit.isEmpty()) {
            TextRange relative{static_cast<int>(preedit.size()), 0};
            for (const QInputMethodEvent::Attribute& a : e->attributes())
                if (a.type == QInputMethodEvent::Cursor)
                    relative = TextRange{a.start, 0};
                else if (a.type == QInputMethodEvent::Selection)
                    relative = TextRange{a.start, a.length};
            Event_SetIncompleteText(preedit, replacement, relative);
        }
    });
    e->accept();
    inputMethodChanged();
}

// The input method's deletion of the text at start (from the cursor) and
// length: the range is selected as a commit's replacement would be, then
// deleted as Backspace deletes a selection, so it is one step of undo. When
// the client did not select exactly that (a read-only client, a range
// outside the text), nothing more happens.
void TextInputCanvas::deleteSurrounding(int start, int length) {
    // Qt counts from the cursor in the text without the composition.
    if (Event_IncompleteTextRange())
        Event_DiscardIncompleteText();
    const int from = plainSelection(*this).end + start;
    if (from < 0)
        return;
    const TextRange range{from + 1, length};
    Event_InsertText(QString(), range);
    if (Event_SelectedRange() != TextRange{range.location, length + 1})
        return;
    const QString command = QStringLiteral("deleteBackward:");
    CommandKeysScope scope(*this, keysImpliedBy(command));
    Event_DoCommand(command);
}

QVariant TextInputCanvas::inputMethodQuery(Qt::InputMethodQuery query) const {
    auto* self = const_cast<TextInputCanvas*>(this);
    QVariant answer;
    dispatch([&] {
        // Qt's cursor stands where the composition starts, and the text
        // around it leaves the composition out. Each index costs the
        // client a walk over its text, so only what a query needs is asked.
        std::optional<TextRange> composing;
        const auto selection = [&] {
            composing = self->Event_IncompleteTextRange();
            if (!composing)
                return plainSelection(*self);
            composing->location = std::max(composing->location - 1, 0);
            return PlainSelection{composing->location, composing->location};
        };
        switch (query) {
        case Qt::ImEnabled:
            answer = self->Event_IsEditable();
            break;
        case Qt::ImCursorRectangle: {
            TextRange at{selection().end, 0};
            answer = self->Event_RectForRange(at).value_or(QRect());
            break;
        }
        case Qt::ImFont: {
            // What is typed at the cursor looks like the character before it.
            const int at = std::max(selection().end - 1, 0);
            const QString name = self->Event_FontNameAtLocation(at);
            answer = name.isEmpty() ? font() : makeFont(name, self->Event_FontSizeAtLocation(at));
            break;
        }
        case Qt::ImSurroundingText: {
            const PlainSelection sel = selection();
            const TextRange paragraph = self->Event_SurroundingRange(sel.end);
            QString text = self->Event_TextForRange(paragraph);
            if (composing && composing->location >= paragraph.location)
                text.remove(composing->location - paragraph.location, composing->length);
            answer = text;
            break;
        }
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition: {
            const PlainSelection sel = selection();
            const int start = self->Event_SurroundingRange(sel.end).location;
            answer = query == Qt::ImCursorPosition ? sel.end - start : std::max(sel.start - start, 0);
            break;
        }
        case Qt::ImCurrentSelection: {
            const PlainSelection sel = selection();
            answer = sel.start == sel.end ? QString() : self->Event_TextForRange(TextRange{sel.start, sel.end - sel.start});
            break;
        }
        default:
            answer = Canvas::inputMethodQuery(query);
            break;
        }
    });
    return answer;
}

} // namespace fw
