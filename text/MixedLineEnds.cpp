#include "text/MixedLineEnds.h"

#include <QHash>

#include "util/cText.h"

namespace tv {

namespace {

// The lines of a text split at every line end (CR LF once, lone CR, lone LF).
QList<QStringView> linesOf(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

QString endText(char code) {
    switch (code) {
    case 'r': return QStringLiteral("\r");
    case 'b': return QStringLiteral("\r\n");
    default: return QStringLiteral("\n");
    }
}

} // namespace

MixedLineEnds MixedLineEnds::Of(const cText& source) {
    // Only the head of released bytes is held: their ends are not all known.
    if (source.RawBytes().size() != source.RawSize() || source.TextReleased())
        return {};
    return Of(source.RawBytes(), source.GetData());
}

MixedLineEnds MixedLineEnds::Of(const QByteArray& bytes, QStringView linesAtCR) {
    // Bytes without a CR end every line in LF, bytes without an LF in CR:
    // a text opens without a pass over its bytes one at a time.
    qsizetype cr = bytes.indexOf('\r');
    qsizetype lf = bytes.indexOf('\n');
    if (cr < 0 || lf < 0)
        return {};
    // The ends found from one to the next, each kind of byte sought apart.
    QByteArray ends;
    bool kinds[3] = {false, false, false};
    while (cr >= 0 || lf >= 0) {
        if (lf >= 0 && (cr < 0 || lf < cr)) {
            ends += 'n';
            kinds[0] = true;
            lf = bytes.indexOf('\n', lf + 1);
            continue;
        }
        const bool pair = lf == cr + 1;
        ends += pair ? 'b' : 'r';
        kinds[pair ? 2 : 1] = true;
        if (pair)
            lf = bytes.indexOf('\n', lf + 1);
        cr = bytes.indexOf('\r', cr + 1);
    }
    if (int(kinds[0]) + int(kinds[1]) + int(kinds[2]) < 2)
        return {};
    MixedLineEnds kept;
    qsizetype start = 0;
    for (qsizetype cr = linesAtCR.indexOf(u'\r'); cr >= 0; cr = linesAtCR.indexOf(u'\r', start)) {
        kept.lines_.append(qHash(linesAtCR.sliced(start, cr - start)));
        start = cr + 1;
    }
    kept.lines_.append(qHash(linesAtCR.sliced(start)));
    // A text that does not line up with the bytes (an encoding of two bytes
    // a character, a reader that changed the lines) keeps no record.
    if (kept.lines_.size() != ends.size() + 1)
        return {};
    kept.ends_ = std::move(ends);
    return kept;
}

QString MixedLineEnds::apply(QStringView text, const QString& otherEnd) const {
    const QList<QStringView> lines = linesOf(text);
    const qsizetype n = lines.size(), o = lines_.size();
    qsizetype head = 0;
    while (head < n && head < o && qHash(lines[head]) == lines_[head])
        ++head;
    qsizetype tail = 0;
    while (tail < n - head && tail < o - head && qHash(lines[n - 1 - tail]) == lines_[o - 1 - tail])
        ++tail;
    QString out;
    out.reserve(text.size() + n);
    for (qsizetype i = 0; i < n; ++i) {
        out += lines[i];
        if (i + 1 == n)
            break;
        // The file's last line had no end: a line added after it takes
        // the other end.
        if (i < head && i < o - 1)
            out += endText(ends_[i]);
        else if (i >= n - tail)
            out += endText(ends_[i - n + o]);
        else
            out += otherEnd;
    }
    return out;
}

} // namespace tv
