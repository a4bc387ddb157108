// The escapes by which stored values keep their line ends, quotes and tabs out
// of the record structure, the cleaners of typed text, and the key-value reader.
#include <algorithm>

#include "framework/core/Text.h"
#include "framework/core/TextScan.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv::StringU {

QString ReplaceLineEnds(const QString& text, const QString& with) {
    const QStringView all(text);
    // The next CR and LF are each found by a search of their own, which
    // runs far faster over the long lines of a file than a test of every
    // character; each is searched for again only once it is passed.
    qsizetype cr = all.indexOf(u'\r');
    qsizetype lf = all.indexOf(u'\n');
    if (cr < 0 && lf < 0)
        return text;
    // Only LFs, each made one character: the text changes in place, in one pass.
    if (cr < 0 && with.size() == 1) {
        QString out = text;
        out.replace(QLatin1Char('\n'), with.at(0));
        return out;
    }
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;   // the first character not yet copied
    while (cr >= 0 || lf >= 0) {
        const qsizetype i = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        out += all.mid(start, i - start);
        out += with;
        // CR LF is one line end.
        start = i + (i == cr && lf == i + 1 ? 2 : 1);
        if (cr >= 0 && cr < start)
            cr = all.indexOf(u'\r', start);
        if (lf >= 0 && lf < start)
            lf = all.indexOf(u'\n', start);
    }
    out += all.mid(start);
    return out;
}

void LineEndsReplaced::add(QStringView piece) {
    if (piece.isEmpty())
        return;
    if (with_.isEmpty()) {
        put_(piece);
        return;
    }
    // The LF of a CR LF whose CR ended the piece before is written already.
    if (afterCR_ && piece.front() == u'\n')
        piece = piece.mid(1);
    afterCR_ = false;
    if (piece.isEmpty())
        return;
    afterCR_ = piece.back() == u'\r';
    if (!piece.contains(u'\r') && !piece.contains(u'\n')) {
        put_(piece);
        return;
    }
    put_(ReplaceLineEnds(piece.toString(), with_));
}

namespace {


QString reinstate(const QString& text, const QString& lineEnd) {
    if (!text.contains(QChar(kEOLMark)))
        return text;
    QString out = text;
    return out.replace(QChar(kEOLMark), lineEnd);
}

// A text of its own, copied once.
QString reinstate(QStringView text, const QString& lineEnd) {
    QString out = text.toString();
    if (fw::findChar(text, 0, kEOLMark) >= 0)
        out.replace(QChar(kEOLMark), lineEnd);
    return out;
}

} // namespace

QString EOLSubstitute(const QString& text) { return ReplaceLineEnds(text, QString(QChar(kEOLMark))); }

QString ShownOnOneLine(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

QString EOLReinstateCR(const QString& text) { return reinstate(text, QStringLiteral("\r")); }

QString EOLReinstateCR(QStringView text) { return reinstate(text, QStringLiteral("\r")); }

QString EOLReinstateCRLF(const QString& text) { return reinstate(text, QStringLiteral("\r\n")); }

QString EOLTABSubstitute(const QString& text) {
    return EOLSubstitute(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QString EOLTABEscape(const QString& text) {
    QString s = EOLSubstitute(text);
    if (s.contains(QLatin1Char('\t')))
        s.replace(QLatin1Char('\t'), QChar(kTabMark));
    return s;
}

QString EOLTABReinstateCR(const QString& text) {
    QString s = EOLReinstateCR(text);
    if (s.contains(QChar(kTabMark)))
        s.replace(QChar(kTabMark), QLatin1Char('\t'));
    return s;
}

QString QuoteEOLSubstitute(const QString& text) {
    QString s = text;
    if (s.contains(QLatin1Char('"')))
        s.replace(QLatin1Char('"'), QChar(kQuoteMark));
    return EOLSubstitute(s);
}

QString QuoteEOLReinstate(const QString& text) {
    QString s = text;
    if (s.contains(QChar(kQuoteMark)))
        s.replace(QChar(kQuoteMark), QLatin1Char('"'));
    return EOLReinstateCRLF(s);
}

QString CleanGridStr(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return fw::trim(ReplaceLineEnds(s, QStringLiteral("\r\n")));
}

QString CleanStr(const QString& text, const QString& joiner) {
    QString s = fw::trim(text);
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s = ReplaceLineEnds(s, QStringLiteral(" "));
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    if (!joiner.isEmpty())
        s.replace(QLatin1Char(' '), joiner);
    return s;
}

fw::Ref<fw::Dictionary> TextDict(cText& source, const QString& joiner) {
    auto dict = fw::Dictionary::create();
    const QString delimiter = source.Delimiter();
    // Each line is read where it stands in the source's text: of a long
    // record only its value is copied, once.
    while (!source.EOF_()) {
        const QStringView line = source.NextLineView();
        const qsizetype at = delimiter.isEmpty() ? -1 : line.indexOf(delimiter, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        AddJoined(dict, line.first(at).toString(), reinstate(line.sliced(at + delimiter.size()), QStringLiteral("\r\n")),
                  joiner);
    }
    return dict;
}

void AddJoined(const fw::Ref<fw::Dictionary>& dict, const QString& key, const QString& value, const QString& joiner) {
    if (!dict->hasKey(key)) {
        dict->setValue(key, value);
        return;
    }
    // The dictionary lets go of the text while it grows, so that the text is
    // extended where it stands: joining every line of a text that repeats one
    // key stays linear.
    QString joined = dict->value(key).toString();
    dict->setValue(key, fw::Variant());
    joined += joiner;
    joined += value;
    dict->setValue(key, joined);
}

} // namespace tv::StringU
