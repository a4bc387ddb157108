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
            // An empty event ends the composition without text. (A bare
            // replacement, an input method deleting text around the
            // cursor, is not taken: the events have no deletion of a range.)
            if (!replaces)
                Event_DiscardIncompleteText();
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

QVariant TextInputCanvas::inputMethodQuery(Qt::InputMethodQuery query) const {
    auto* self = const_cast<TextInputCanvas*>(this);
    QVariant answer;
    dispatch([&] {
        // Qt's cursor stands where the composition starts, and the text
        // around it leaves the composition out.
        PlainSelection sel = plainSelection(*self);
        std::optional<TextRange> composing = self->Event_IncompleteTextRange();
        if (composing) {
            composing->location = std::max(composing->location - 1, 0);
            sel = {composing->location, composing->location};
        }
        const auto around = [&] {
            const TextRange paragraph = self->Event_SurroundingRange(sel.end);
            QString text = self->Event_TextForRange(paragraph);
            if (composing && composing->location >= paragraph.location)
                text.remove(composing->location - paragraph.location, composing->length);
            return text;
        };
        switch (query) {
        case Qt::ImEnabled:
            answer = self->Event_IsEditable();
            break;
        case Qt::ImCursorRectangle: {
            TextRange at{sel.end, 0};
            answer = self->Event_RectForRange(at).value_or(QRect());
            break;
        }
        case Qt::ImFont: {
            QString name = self->Event_FontNameAtLocation(sel.end);
            int size = self->Event_FontSizeAtLocation(sel.end);
            // At the end of a run (the end of the text) the font before.
            if (name.isEmpty() && sel.end > 0) {
                name = self->Event_FontNameAtLocation(sel.end - 1);
                size = self->Event_FontSizeAtLocation(sel.end - 1);
            }
            answer = name.isEmpty() ? font() : makeFont(name, size);
            break;
        }
        case Qt::ImSurroundingText:
            answer = around();
            break;
        case Qt::ImCursorPosition:
            answer = sel.end - self->Event_SurroundingRange(sel.end).location;
            break;
        case Qt::ImAnchorPosition:
            answer = std::max(sel.start - self->Event_SurroundingRange(sel.end).location, 0);
            break;
        case Qt::ImCurrentSelection:
            answer = self->Event_TextForRange(TextRange{sel.start, sel.end - sel.start});
            break;
        default:
            answer = Canvas::inputMethodQuery(query);
            break;
        }
    });
    return answer;
}

} // namespace fw
