// The input-method side of the text-input canvas: pre-edits and commits
// become the canvas's events, and Qt's queries are answered from them.
#include "framework/gui/TextInputCanvas.h"

#include <QInputMethodEvent>

#include "framework/core/Fonts.h"

namespace fw {

void TextInputCanvas::inputMethodEvent(QInputMethodEvent* e) {
    dispatch([&] {
        std::optional<TextRange> replacement;
        if (e->replacementLength() > 0 || e->replacementStart() != 0) {
            const TextRange sel = Event_SelectedRange();
            replacement = TextRange{sel.location + e->replacementStart(), e->replacementLength()};
        }
        if (!e->commitString().isEmpty()) {
            Event_InsertText(e->commitString(), replacement);
            replacement.reset();
        }
        if (!e->preeditString().isEmpty()) {
            TextRange relative{static_cast<int>(e->preeditString().size()), 0};
            for (const QInputMethodEvent::Attribute& a : e->attributes())
                if (a.type == QInputMethodEvent::Cursor)
                    relative = TextRange{a.start, 0};
                else if (a.type == QInputMethodEvent::Selection)
                    relative = TextRange{a.start, a.length};
            Event_SetIncompleteText(e->preeditString(), replacement, relative);
        } else if (e->commitString().isEmpty()) {
            Event_DiscardIncompleteText();
        }
    });
    e->accept();
}

QVariant TextInputCanvas::inputMethodQuery(Qt::InputMethodQuery query) const {
    auto* self = const_cast<TextInputCanvas*>(this);
    QVariant answer;
    dispatch([&] {
        const TextRange sel = self->Event_SelectedRange();
        switch (query) {
        case Qt::ImEnabled:
            answer = self->Event_IsEditable();
            break;
        case Qt::ImCursorRectangle:
            answer = self->Event_RectForRange(TextRange{sel.endLocation(), 0});
            break;
        case Qt::ImFont:
            answer = makeFont(self->Event_FontNameAtLocation(sel.location), self->Event_FontSizeAtLocation(sel.location));
            break;
        case Qt::ImCursorPosition:
            answer = sel.endLocation();
            break;
        case Qt::ImAnchorPosition:
            answer = sel.location;
            break;
        case Qt::ImSurroundingText:
            answer = self->Event_TextForRange(TextRange{0, self->Event_TextLength()});
            break;
        case Qt::ImCurrentSelection:
            answer = self->Event_TextForRange(sel);
            break;
        default:
            answer = Canvas::inputMethodQuery(query);
            break;
        }
    });
    return answer;
}

} // namespace fw
