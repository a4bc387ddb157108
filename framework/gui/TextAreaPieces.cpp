// How a text area holds a text: a line too long for Qt's view to lay out in
// good time is held in pieces, and a character that would end Qt's
// paragraph stands as a line separator marked with what it is.
#include "framework/gui/TextAreaPieces.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace fw::textarea {

namespace {

// Qt's plain layout gives every paragraph the document's alignment; a
// paragraph aligned on its own is drawn, and its caret placed and hit, at
// its alignment once it is laid out (which the view does through here before
// it draws or places anything in it).
class TextAreaLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        const QRectF r = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
        if (!layout || layout->lineCount() == 0 || layout->lineAt(0).width() >= kTextAreaUnwrapped)
            return r;
        const QTextBlockFormat f = block.blockFormat();
        const Qt::Alignment a = f.hasProperty(QTextFormat::BlockAlignment)
                                    ? f.alignment()
                                    : document()->defaultTextOption().alignment();
        QTextOption option = layout->textOption();
        if (option.alignment() != a) {
            option.setAlignment(a);
            layout->setTextOption(option);
        }
        if (continuesLine(block) && continueRow(block, *layout))
            return QPlainTextDocumentLayout::blockBoundingRect(block);
        return r;
    }

private:
    // What a piece's layout was made for: the row it goes on in, the width of
    // the lines and the piece's revision; whether it shares the row.
    struct Continued {
        qreal end = -1;
        qreal width = -1;
        int revision = -1;
        bool shared = false;
    };

    static bool sharesRow(const QTextLayout& layout) { return layout.lineCount() > 0 && layout.lineAt(0).y() < 0; }

    // A piece that continues the line of the piece before goes on in the
    // room that piece's last visual line leaves: its first line is laid out
    // in that room, on the same row (above the piece's own top, which is
    // where the row ends), and its other lines at the full width below, so
    // that the line wraps across the pieces as one line. The row is shared
    // only where the piece's first line ends where a line may wrap (or at
    // the piece's end), or where the line has no place to wrap at the cut
    // at all; else its first word does not fit the room, the row before is
    // full to within that word, and the piece is laid out as Qt lays it.
    // The line count the view keeps for the piece follows. True when the
    // piece is laid out here anew.
    bool continueRow(const QTextBlock& block, QTextLayout& layout) const {
        const QTextBlock before = block.previous();
        if (!before.isValid() || layout.textOption().wrapMode() == QTextOption::NoWrap)
            return false;
        const Qt::Alignment a = QStyle::visualAlignment(layout.textOption().textDirection(),
                                                        layout.textOption().alignment()) &
                                (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
        if (a != Qt::AlignLeft)
            return false;
        QTextLayout* previous = before.layout();
        if (!previous)
            return false;
        if (previous->lineCount() == 0)
            QPlainTextDocumentLayout::blockBoundingRect(before);
        if (previous->lineCount() == 0 || layout.lineCount() == 0)
            return false;
        const qreal margin = document()->documentMargin();
        // The full width of the lines: Qt's own, of a line that shares no row.
        qreal width = -1;
        for (const QTextLayout* each : {previous, &layout}) {
            const int line = sharesRow(*each) ? 1 : 0;
            if (width < 0 && line < each->lineCount())
                width = each->lineAt(line).width();
        }
        if (width <= 0 || width >= kTextAreaUnwrapped)
            return false;
        const QTextLine last = previous->lineAt(previous->lineCount() - 1);
        const qreal end = last.x() - margin + last.horizontalAdvance();
        Continued& kept = continued_[&layout];
        if (kept.end == end && kept.width == width && kept.revision == block.revision()
            && kept.shared == sharesRow(layout))
            return false;
        if (continued_.size() > std::size_t(4 * document()->blockCount() + 64)) {
            continued_.clear();
            return continueRow(block, layout);
        }
        const qreal rowTop = last.y() - previous->boundingRect().bottom();
        const auto layOut = [&](bool share) {
            qreal height = 0;
            layout.beginLayout();
            for (int i = 0;; ++i) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLeadingIncluded(true);
                if (i == 0 && share) {
                    line.setLineWidth(width - end);
                    line.setPosition(QPointF(margin + end, rowTop));
                    continue;
                }
                line.setLineWidth(width);
                line.setPosition(QPointF(margin, height));
                height += line.height();
                if (line.leading() < 0)
                    height += std::ceil(line.leading());
            }
            layout.endLayout();
        };
        bool share = width - end >= 1;
        if (share) {
            layOut(true);
            const QTextLine first = layout.lineAt(0);
            const QString text = block.text();
            const int at = first.textStart() + first.textLength();
            if (at < text.size()) {
                // Qt wraps a line in the middle of a word only where no
                // place to wrap fits: then the word does not fit the room,
                // unless the line had no place to wrap at the cut either.
                const QString beforeText = before.text();
                const QString around = beforeText.right(1) + text.left(1);
                QTextBoundaryFinder cut(QTextBoundaryFinder::Line, around);
                cut.setPosition(int(around.size()) - 1);
                const bool cutWraps = beforeText.isEmpty() || text.isEmpty() ||
                                      (cut.isAtBoundary() && (cut.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity));
                QTextBoundaryFinder wraps(QTextBoundaryFinder::Line, text);
                wraps.setPosition(at);
                const bool wrapsThere =
                    wraps.isAtBoundary() && (wraps.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity);
                share = first.textLength() > 0 && (wrapsThere || !cutWraps) &&
                        first.naturalTextWidth() <= width - end + 1.0 / 64;
            }
        }
        if (!share)
            layOut(false);
        kept = {end, width, block.revision(), share && sharesRow(layout)};
        if (block.lineCount() != layout.lineCount())
            QTextBlock(block).setLineCount(layout.lineCount());
        return true;
    }

    mutable std::unordered_map<const QTextLayout*, Continued> continued_;
};

} // namespace

QAbstractTextDocumentLayout* newLayout(QTextDocument* doc) { return new TextAreaLayout(doc); }

bool continuesLine(const QTextBlock& b) { return b.isValid() && b.charFormat().hasProperty(kTextAreaContinues); }

// A format for new text: without the marks of a held character or of a
// piece's end, which text typed or inserted beside them would take on.
QTextCharFormat unmarked(QTextCharFormat f) {
    f.clearProperty(kTextAreaStandsFor);
    f.clearProperty(kTextAreaContinues);
    return f;
}

// Where the piece of the line [at, end) that starts at `at` ends: after the
// last blank of its last quarter, or else at the last place there where the
// view may wrap a line (between "}," and "{" in a JSON line, say), so that
// it ends where a wrapped line may; else at the most a piece holds, never
// between the two halves of a character or before a mark that belongs to the
// character before it.
qsizetype pieceEnd(const QString& s, qsizetype at, qsizetype end) {
    if (end - at <= kTextAreaPiece)
        return end;
    qsizetype cut = at + kTextAreaPiece;
    const qsizetype from = cut - kTextAreaPiece / 4;
    for (qsizetype i = cut; i > from; --i)
        if (s.at(i - 1) == QLatin1Char(' ') || s.at(i - 1) == QLatin1Char('\t'))
            return i;
    // The window reaches one character past the cut, so that whether a line
    // may wrap at the cut is known; its own ends are no places to wrap.
    QTextBoundaryFinder wraps(QTextBoundaryFinder::Line, s.constData() + from, int(cut + 1 - from));
    wraps.setPosition(int(cut - from));
    for (qsizetype b = wraps.isAtBoundary() ? cut - from : wraps.toPreviousBoundary(); b > 0;
         b = wraps.toPreviousBoundary())
        if (wraps.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)
            return from + b;
    while (cut > at + 1 && (s.at(cut).isLowSurrogate() || s.at(cut).isMark()))
        --cut;
    return cut;
}

DocumentText documentText(const QString& qtText, QChar lineEnd) {
    DocumentText d;
    bool anyLong = false;
    for (qsizetype from = 0; from <= qtText.size() && !anyLong;) {
        qsizetype end = qtText.indexOf(lineEnd, from);
        if (end < 0)
            end = qtText.size();
        anyLong = end - from > kTextAreaPiece;
        from = end + 1;
    }
    if (!anyLong) {
        d.text = qtText;
    } else {
        d.text.reserve(qtText.size() + qtText.size() / (kTextAreaPiece * 3 / 4) + 1);
        for (qsizetype from = 0; from <= qtText.size();) {
            qsizetype end = qtText.indexOf(lineEnd, from);
            if (end < 0)
                end = qtText.size();
            for (qsizetype at = from;;) {
                const qsizetype cut = pieceEnd(qtText, at, end);
                d.text.append(QStringView(qtText).mid(at, cut - at));
                if (cut >= end)
                    break;
                d.text.append(lineEnd);
                d.pieceStarts.push_back(int(d.text.size()));
                at = cut;
            }
            if (end >= qtText.size())
                break;
            d.text.append(lineEnd);
            from = end + 1;
        }
    }
    // Qt ends a paragraph at U+2029 and at its frame marks (U+FDD0,
    // U+FDD1) and breaks a line at U+2028. Each kind is sought on its own,
    // many characters a step: a text of none (the usual) costs a few quick
    // searches.
    for (const char16_t c : {char16_t(QChar::LineSeparator), char16_t(QChar::ParagraphSeparator), u'\uFDD0', u'\uFDD1'})
        for (qsizetype i = d.text.indexOf(QChar(c)); i >= 0; i = d.text.indexOf(QChar(c), i + 1))
            d.held.emplace_back(int(i), c);
    std::sort(d.held.begin(), d.held.end());
    for (const auto& held : d.held)
        d.text[held.first] = QChar(QChar::LineSeparator);
    return d;
}

// Marks the paragraph end before the position (a paragraph's start) as the
// end of a piece.
void markPiece(QTextDocument* doc, int position) {
    QTextCursor c(doc);
    c.setPosition(position);
    QTextCharFormat mark;
    mark.setProperty(kTextAreaContinues, true);
    c.mergeBlockCharFormat(mark);
}

void holdCharacter(QTextDocument* doc, int position, char16_t character) {
    QTextCursor c(doc);
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    QTextCharFormat heldMark;
    heldMark.setProperty(kTextAreaStandsFor, int(character));
    c.mergeCharFormat(heldMark);
}


// From a place where a piece ends and the next begins, the far side of it
// (backwards: the end of the earlier piece; forwards: the start of the later).
int pastPieceStarts(const QTextDocument* doc, int pos) {
    for (QTextBlock b = doc->findBlock(pos); pos > 0 && continuesLine(b) && pos == b.position();
         b = doc->findBlock(pos))
        --pos;
    return pos;
}

int pastPieceEnds(const QTextDocument* doc, int pos) {
    for (QTextBlock b = doc->findBlock(pos); continuesLine(b.next()) && pos == b.position() + b.length() - 1;
         b = doc->findBlock(pos))
        ++pos;
    return pos;
}

} // namespace fw::textarea
