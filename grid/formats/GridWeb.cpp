// The web form of the native text: one hidden form input per record. Writing
// is Grid::EncodeField's web form; this reads the inputs of a saved page back.
#include <algorithm>
#include <utility>

#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "util/cText.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Character references of a form value: the named ones a page writer uses and
// numeric ones; anything else stays as it stands.
QString decodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const std::pair<const char*, QChar> named[] = {
        {"amp", QLatin1Char('&')}, {"lt", QLatin1Char('<')}, {"gt", QLatin1Char('>')},
        {"quot", QLatin1Char('"')}, {"apos", QLatin1Char('\'')}, {"nbsp", QChar(0xA0)}};
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // A reference ends within ten characters of its ampersand: only they
        // are searched, so that a value of bare ampersands is not searched to
        // its end once for each of them.
        const qsizetype semi = text.at(i) == QLatin1Char('&')
                                   ? QStringView(text).first(std::min(text.size(), i + 11)).indexOf(QLatin1Char(';'), i + 1)
                                   : -1;
        if (semi > i + 1 && semi - i <= 10) {
            const QString name = text.mid(i + 1, semi - i - 1);
            bool done = false;
            if (name.startsWith(QLatin1Char('#'))) {
                bool ok = false;
                const uint code = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'))
                                      ? name.mid(2).toUInt(&ok, 16)
                                      : name.mid(1).toUInt(&ok, 10);
                if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                    out += fw::chr(char32_t(code));
                    done = true;
                }
            } else {
                for (const auto& [entity, ch] : named)
                    if (name == QLatin1String(entity)) {
                        out += ch;
                        done = true;
                        break;
                    }
            }
            if (done) {
                i = semi + 1;
                continue;
            }
        }
        out += text.at(i++);
    }
    return out;
}

} // namespace

fw::Ref<fw::Dictionary> Grid::DecodeWeb(cText& source, const QString& joiner) {
    static const QString prefix = QStringLiteral("<input type=\"hidden\" name=\"");
    static const QString valueMark = QStringLiteral("VALUE=\"");
    const QChar quote = QLatin1Char('"');
    auto records = fw::Dictionary::create();
    while (!source.EOF_()) {
        const QString line = source.NextLine();
        if (!line.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const qsizetype keyEnd = line.indexOf(quote, prefix.size());
        if (keyEnd < 0)
            continue;
        const QString key = decodeEntities(line.mid(prefix.size(), keyEnd - prefix.size()));
        const qsizetype mark = line.indexOf(valueMark, keyEnd + 1, Qt::CaseInsensitive);
        if (mark < 0)
            continue;
        const qsizetype start = mark + valueMark.size();
        const qsizetype end = line.indexOf(quote, start);
        StringU::AddJoined(
            records, key,
            StringU::QuoteEOLReinstate(decodeEntities(end < 0 ? line.mid(start) : line.mid(start, end - start))),
            joiner);
    }
    return records;
}

} // namespace tv
