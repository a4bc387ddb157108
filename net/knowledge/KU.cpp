// Type maps, node names and truth symbols of knowledge nets.
#include "net/knowledge/KU.h"

#include "framework/core/Dictionary.h"
#include "framework/core/Variant.h"

namespace tv::KU {

// Roles already in map are carried over: {2, 1} with three names starts as 2, 1, 0, and the
// entries then overwrite only the types they name.
void SetupTypeMap(fw::Array<std::int64_t>& map, const QString& typeList, const QStringList& names) {
    const fw::Ref<fw::Dictionary> index = fw::Dictionary::create();
    for (qsizetype i = 0; i < names.size(); ++i)
        index->setValue(fw::Variant(names[i]), fw::Variant::fromInt64(i));
    fw::Array<std::int64_t> sized;
    for (qsizetype i = 0; i < names.size(); ++i)
        sized.append(i < map.count() ? map[i] : 0);
    map = sized;
    // Entries are neither trimmed nor skipped when empty, so in "A;;B" the type B gets role 3.
    const QStringList entries = typeList.split(QLatin1Char(';'));
    for (qsizetype j = 0; j < entries.size(); ++j) {
        const fw::Variant found = index->lookup(fw::Variant(entries[j]), fw::Variant());
        if (!found.isNil())
            map[found.toInt64()] = j + 1;
    }
}

QString CleanStr(const QString& text, std::int64_t& counter, const QString& replacement, const QString& mark) {
    QString s = text;
    // Labels end their lines with CR, texts from elsewhere with LF: both go.
    while (!s.isEmpty() && (s.back() == QLatin1Char('\r') || s.back() == QLatin1Char('\n')))
        s.chop(1);
    // Replacing an empty string would insert the replacement around every character, hence the
    // check.
    if (!mark.isEmpty())
        s.replace(mark, replacement);
    s.replace(QLatin1Char(' '), replacement);
    // The pair goes before its single characters; otherwise "a\r\nb" would become "a__b" instead
    // of "a_b".
    s.replace(QStringLiteral("\r\n"), replacement);
    s.replace(QLatin1Char('\r'), replacement);
    s.replace(QLatin1Char('\n'), replacement);
    // With mark "$" and a counter of 0 an empty label becomes "$1". A label of blanks alone is not
    // empty here unless the replacement is.
    if (s.isEmpty()) {
        ++counter;
        s = mark + QString::number(counter);
    }
    return s;
}

QString SymStr(bool isTrue, bool isFalse) {
    if (isTrue)
        return isFalse ? QStringLiteral("\u2295") : QString();
    return isFalse ? QStringLiteral("\u00AC") : QStringLiteral("\u20DF");
}

} // namespace tv::KU
