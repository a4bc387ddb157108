// The web form of the native text: one hidden form input per record. Writing
// is Grid::EncodeField's web form; this reads the inputs of a saved page back.
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "text/cText.h"
#include "util/StringU.h"

namespace tv {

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
        const QString key = line.mid(prefix.size(), keyEnd - prefix.size());
        const qsizetype mark = line.indexOf(valueMark, keyEnd + 1, Qt::CaseInsensitive);
        if (mark < 0)
            continue;
        const qsizetype start = mark + valueMark.size();
        const qsizetype end = line.indexOf(quote, start);
        QString value = StringU::QuoteEOLReinstate(end < 0 ? line.mid(start) : line.mid(start, end - start));
        if (records->hasKey(key))
            value = records->value(key).toString() + joiner + value;
        records->setValue(key, value);
    }
    return records;
}

} // namespace tv
