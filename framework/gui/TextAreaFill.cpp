// A text area's whole text set at once (setText, replaceText): a long text
// goes in a slice at a time, so that the work says how far it is between
// the slices (TextArea::fillGoesOn) and whoever listens may answer events
// there; a short one in one step.
#include <algorithm>

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include "framework/gui/TextArea.h"
#include "framework/gui/TextAreaPieces.h"

namespace fw {

namespace {

// A text longer than this many characters goes in in slices of about as
// many: Qt's document and the view's layout take each slice's lines in a
// small part of a second, where a text of millions of characters took
// seconds in one step.
constexpr qsizetype kTextAreaFillSlice = 1 << 18;
// The held characters and piece marks set between two reports.
constexpr std::size_t kTextAreaFillMarks = 4096;

// The end of the slice that starts at `from`: just past the first paragraph
// end at or after a slice's length (a line is at most a piece long, so one
// comes soon), so that each slice starts a paragraph of its own.
qsizetype fillSliceEnd(const QString& text, qsizetype from, QChar lineEnd) {
    if (text.size() - from <= kTextAreaFillSlice)
        return text.size();
    const qsizetype end = text.indexOf(lineEnd, from + kTextAreaFillSlice);
    return end < 0 ? text.size() : end + 1;
}

} // namespace

using namespace textarea;

void TextArea::fillText(const QString& t, bool caretAtEnd) {
    // A text of carriage returns alone (as a file is read) goes in as it
    // stands: the document ends a paragraph at each, as at a line feed.
    const bool crOnly = !t.contains(QLatin1Char('\n'));
    const QChar lineEnd = crOnly ? QLatin1Char('\r') : QLatin1Char('\n');
    const QString qtText = crOnly ? t : toQtLineEnds(t);
    // Qt empties the document and fills it again: two changes that may add
    // up to none. A whole new text costs its length anyway, so compare it.
    QScopedValueRollback<bool> same(sameTextSet_,
                                    textLength() == qtText.size() && text() == toSystemLineEnds(t));
    // What would end a paragraph is held by a marked line separator at the
    // same place, and a long line goes in in pieces.
    const DocumentText d = documentText(qtText, lineEnd);
    QTextDocument* doc = qt()->document();
    const bool sliced = d.text.size() > kTextAreaFillSlice;
    // The steps of a sliced fill: its slices, then its marks.
    const double steps = double(d.text.size()) + double(d.held.size() + d.pieceStarts.size()) * 64 + 1;
    const qsizetype first = sliced ? fillSliceEnd(d.text, 0, lineEnd) : d.text.size();
    fromCode([&] {
        // One edit for the layout (a slice of a long text one each), which
        // then lays out only what is shown. The insertion point moves on
        // from a place that is laid out.
        const bool undo = doc->isUndoRedoEnabled();
        // A sliced fill's changes are noted once, when it is whole: the
        // mirror of the characters is made again then, and the text's
        // change told once, as a fill in one step tells it.
        QScopedValueRollback<bool> filling(filling_, sliced);
        bool whole = false;
        const auto restore = qScopeGuard([&] {
            doc->setUndoRedoEnabled(undo);
            if (!whole) {
                // Stopped part-way, the area holds a part of the text, which
                // is thrown away; its positions are the document's, and the
                // mirror is made again at the next change, as it no longer fits.
                heldBreaks_ = false;
                pieces_ = false;
                pieceEndsKnown_ = false;
            }
        });
        QTextCursor edit(doc);
        edit.beginEditBlock();
        // The new text takes the format of the insertion point, but for a
        // held line separator's or a piece end's mark: the view's filling
        // gives it that format whole, the document's own none.
        const QTextCharFormat caret = qt()->textCursor().charFormat();
        const QTextCharFormat format = unmarked(caret);
        bool formatLeft = false;
        const QString head = sliced ? d.text.left(first) : d.text;
        if (caretAtEnd) {
            // Filled from its start, where the insertion point stands after
            // the emptying, the document takes it on to its end.
            doc->setPlainText(head);
            formatLeft = format.propertyCount() > 0;
        } else {
            qt()->setPlainText(head);
            formatLeft = format != caret;
        }
        doc->setUndoRedoEnabled(false);
        if (formatLeft) {
            edit.select(QTextCursor::Document);
            edit.setCharFormat(format);
        }
        if (sliced) {
            // The rest a slice at a time, each at the end, where it takes
            // the format of the text before it; nothing of it can be undone.
            edit.endEditBlock();
            fillGoesOn(double(first) / steps);
            QTextCursor end(doc);
            for (qsizetype from = first; from < d.text.size();) {
                const qsizetype to = fillSliceEnd(d.text, from, lineEnd);
                end.movePosition(QTextCursor::End);
                end.insertText(d.text.mid(from, to - from));
                from = to;
                fillGoesOn(double(from) / steps);
            }
            edit.beginEditBlock();
        }
        std::size_t marks = 0;
        const auto marked = [&] {
            if (sliced && ++marks % kTextAreaFillMarks == 0) {
                edit.endEditBlock();
                fillGoesOn((double(d.text.size()) + double(marks) * 64) / steps);
                edit.beginEditBlock();
            }
        };
        for (const auto& [at, character] : d.held) {
            holdCharacter(doc, at, character);
            marked();
        }
        for (int at : d.pieceStarts) {
            markPiece(doc, at);
            marked();
        }
        edit.endEditBlock();
        if (sliced) {
            fillGoesOn(1);
            filling_ = false;
            pieceEndsKnown_ = false;
            textChanged_ = false;
            // The characters compared whole, once.
            if (noteChange(-1, 0, 0) && !sameTextSet_)
                TextChange();
        }
        whole = true;
    });
    heldBreaks_ = !d.held.empty();
    pieces_ = !d.pieceStarts.empty();
    pieceEndsKnown_ = false;
}

} // namespace fw
