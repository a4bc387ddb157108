// The escapes by which stored values keep their line ends, quotes and tabs out
// of the record structure, the cleaners of typed text, and the key-value reader.
#include "framework/core/Text.h"
#include "text/cText.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv::StringU {

QString ReplaceLineEnds(const QString& text, const QString& with) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += with;
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += with;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {


QString reinstate(const QString& text, const QString& lineEnd) {
    if (!text.contains(QChar(kEOLMark)))
        return text;
    QString out = text;
    return out.replace(QChar(kEOLMark), lineEnd);
}

} // namespace

QString EOLSubstitute(const QString& text) { return ReplaceLineEnds(text, QString(QChar(kEOLMark))); }

QString EOLReinstateCR(const QString& text) { return reinstate(text, QStringLiteral("\r")); }

QString EOLReinstateCRLF(const QString& text) { return reinstate(text, QStringLiteral("\r\n")); }

QString EOLTABSubstitute(const QString& text) {
    return EOLSubstitute(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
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
    while (!source.EOF_()) {
        const QString line = source.NextLine();
        const qsizetype at = delimiter.isEmpty() ? -1 : line.indexOf(delimiter, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const QString key = line.left(at);
        QString value = EOLReinstateCRLF(line.mid(at + delimiter.size()));
        if (dict->hasKey(key))
            value = dict->value(key).toString() + joiner + value;
        dict->setValue(key, value);
    }
    return dict;
}

} // namespace tv::StringU
