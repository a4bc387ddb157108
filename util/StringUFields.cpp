// Fields of delimited records, their numeric readers, joining and splitting.
#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/RegEx.h"
#include "framework/core/Text.h"
#include "util/StringU.h"

namespace tv::StringU {

// Reads, replaces, joins and splits the fields of delimited text, counting fields from 1. sGetV
// chooses its answer by its arguments: a leading text is the delimiter (TAB without one), then no
// number gives the field count, one number n gives field n, two give fields n to m, and m = -1
// hands over to sRest. sGet, sGetI and sGetD convert that answer. The va readers turn one field
// into a number, while the pattern and bracket splitters return arrays in which an element's place
// tells what it is. Nothing is kept between calls.
fw::Variant sGetV(const QString& text, const ArgList& args) {
    QString delimiter = QStringLiteral("\t");
    qsizetype k = 0;
    // Only a first argument that is text counts as the delimiter, so a field number passed as text
    // would be taken for one. k marks where the numbers begin.
    if (!args.isEmpty() && args.first().isString()) {
        delimiter = args.first().toString();
        k = 1;
    }
    if (args.size() <= k)
        return fw::Variant::fromInt64(fw::countFields(text, delimiter));
    const std::int64_t n = args[k].toInt64();
    if (args.size() <= k + 1)
        return fw::nthField(text, delimiter, n);
    const std::int64_t m = args[k + 1].toInt64();
    if (m == -1)
        return sRest(text, delimiter, n);
    // A range that ends before it starts, such as 0 to -2, does not throw; it comes out empty
    // below.
    if (n < 1 && m >= n)
        throw fw::OutOfBoundsException(
            QStringLiteral("Field range %1 to %2 starts before the first field").arg(n).arg(m));
    const QStringList fields = fw::split(text, delimiter);
    const qsizetype u = fields.size() - 1;
    // Both ends become 0-based and are held at the last field: with three fields, 2 to 9 gives a =
    // 1 and b = 2, the second and third. A start past the end is held there too.
    const qsizetype a = std::min<qsizetype>(n - 1, u);
    const qsizetype b = std::min<qsizetype>(m - 1, u);
    if (fields.isEmpty() || b < a)
        return QString();
    return fw::join(fields.mid(a, b - a + 1), delimiter);
}

QString sGet(const QString& text, const ArgList& args) { return sGetV(text, args).toString(); }

std::int64_t sGetI(const QString& text, const ArgList& args) { return sGetV(text, args).toInt64(); }

double sGetD(const QString& text, const ArgList& args) { return sGetV(text, args).toDouble(); }

double va(const QString& text, const QString& delimiter, qsizetype n) {
    return fw::val(fw::nthField(text, delimiter, n));
}

std::int64_t vai(const QString& text, const QString& delimiter, qsizetype n) {
    // va answers a double, so whole numbers beyond 2^53 may have lost their last digits before the
    // rounding.
    return fw::roundToInt64(va(text, delimiter, n));
}

std::int64_t vah(const QString& text, const QString& delimiter, qsizetype n) {
    // The prefix makes val read the field as hexadecimal: 1F gives 31.
    return fw::toInt64(fw::val(QStringLiteral("&h") + fw::nthField(text, delimiter, n)));
}

double va2DecHex(const QString& text, const QString& delimiter, qsizetype n, double& hexPart) {
    // One field holds two numbers parted by a blank: "12 1F" returns 12 and sets hexPart to 31.
    // Without a second part hexPart becomes 0.
    const QStringList parts = fw::nthField(text, delimiter, n).split(QLatin1Char(' '));
    hexPart = parts.size() > 1 ? fw::val(QStringLiteral("&h") + parts[1]) : 0.0;
    return fw::val(parts.isEmpty() ? QString() : parts[0]);
}

QString ReplaceNthField(const QString& text, const QString& value, const QString& delimiter,
                        qsizetype n) {
    // A field number past the end leaves the text as it is; no empty fields are added to reach it.
    const qsizetype c = fw::countFields(text, delimiter);
    if (c < n)
        return text;
    const fw::Fields fields(text, delimiter);
    QString out;
    for (qsizetype i = 1; i < n; ++i) {
        out += fields.view(i);
        out += delimiter;
    }
    out += value;
    for (qsizetype i = n + 1; i <= c; ++i) {
        out += delimiter;
        out += fields.view(i);
    }
    return out;
}

QString RestOfFields(const QString& text, const QString& delimiter, qsizetype n) {
    const qsizetype c = fw::countFields(text, delimiter);
    if (c < n)
        return QString();
    const fw::Fields fields(text, delimiter);
    QString out = fields.text(n);
    for (qsizetype i = n + 1; i <= c; ++i) {
        out += delimiter;
        out += fields.view(i);
    }
    return out;
}

QString sRest(const QString& text, const QString& delimiter, qsizetype n) {
    if (n <= 1)
        return text;
    qsizetype pos = 0;
    for (qsizetype i = 1; i < n; ++i) {
        // inStr answers a 1-based position, or 0 for none, so each search starts one past the last
        // hit. In a,b,c with n = 3 the hits are 2 and 4, and the tail starts at 5.
        pos = fw::inStr(pos + 1, text, delimiter);
        if (pos == 0)
            return QString();
    }
    return fw::mid(text, pos + fw::len(delimiter));
}

QString JoinVariants(const fw::Array<fw::Variant>& values, const QString& separator) {
    QString out;
    for (qsizetype i = 0; i < values.count(); ++i) {
        // Empty values keep their separator here, so every value holds its place; StrConcat skips
        // them.
        if (i > 0)
            out += separator;
        out += values[i].toString();
    }
    return out;
}

QString StrConcat(const QString& prefix, const QString& separator, const QString& suffix,
                  const fw::Array<fw::Variant>& values) {
    QString joined;
    for (const fw::Variant& v : values) {
        const QString s = v.toString();
        if (s.isEmpty())
            continue;
        // Testing the joined text instead of an index keeps a separator from standing before the
        // first value that is not empty.
        if (!joined.isEmpty())
            joined += separator;
        joined += s;
    }
    return joined.isEmpty() ? QString() : prefix + joined + suffix;
}

QString DictToString(const fw::Ref<fw::Dictionary>& dict, const QString& separator) {
    QString out;
    // The separator follows each entry, the last one included.
    for (qsizetype i = 0; i < dict->count(); ++i)
        out += dict->key(i).toString() + QStringLiteral(": ") + dict->valueAt(i).toString() + separator;
    return out;
}

fw::Array<fw::Variant> SV(const fw::Array<QString>& texts) {
    fw::Array<fw::Variant> out;
    for (const QString& s : texts)
        out.append(fw::Variant(s));
    return out;
}

fw::Array<fw::Variant> SV(std::initializer_list<QString> texts) {
    return SV(fw::Array<QString>(QList<QString>(texts)));
}

fw::Array<std::int64_t> StrArray(const QString& text, const QString& delimiter) {
    fw::Array<std::int64_t> out;
    const qsizetype c = fw::countFields(text, delimiter);
    const fw::Fields fields(text, delimiter);
    for (qsizetype i = 1; i <= c; ++i)
        out.append(fw::Variant(fields.text(i)).toInt64());
    return out;
}

fw::Array<QString> sSplit(const QString& text, const QString& pattern) {
    fw::RegEx re(pattern);
    fw::Array<QString> out;
    const auto m = re.search(text);
    if (!m)
        return out;
    // Expression 0 is the whole match, so the groups start at 1. Only the first match in the text
    // is used.
    for (int i = 1; i < m->subExpressionCount(); ++i)
        out.append(m->subExpressionString(i));
    return out;
}

fw::Array<QString> sDecompose(const QString& text, const QString& pattern) {
    fw::RegEx re(pattern);
    fw::Array<QString> out;
    qsizetype end = 0;
    auto m = re.search(text);
    while (m) {
        for (int i = 1; i < m->subExpressionCount(); ++i)
            out.append(m->subExpressionString(i));
        // Text between two matches is not returned, only what follows the last one. Without a
        // match, end stays 0 and the whole text is the single element.
        end = m->subExpressionStart(0) + m->subExpressionLength(0);
        m = re.searchNext();
    }
    out.append(text.mid(end));
    return out;
}

fw::Array<QString> sSplitPS(const QString& text, const QString& open, const QString& close) {
    fw::Array<QString> out;
    qsizetype c = 0; // 0-based
    for (;;) {
        const qsizetype o = open.isEmpty() ? -1 : text.indexOf(open, c, Qt::CaseInsensitive);
        if (o < 0) {
            out.append(text.mid(c));
            return out;
        }
        // Even elements lie outside the marks and odd ones inside, which WebDecode and WebFilter
        // rely on: a[b]c gives a, b, c. Text that starts with a mark gets an empty first element
        // to keep that order.
        out.append(text.mid(c, o - c));
        const qsizetype afterOpen = o + open.size();
        const qsizetype e = close.isEmpty() ? -1 : text.indexOf(close, afterOpen, Qt::CaseInsensitive);
        if (e < 0) {
            // An opening mark that is never closed: the remaining text becomes an odd element with
            // the mark still on it.
            out.append(text.mid(o));
            return out;
        }
        out.append(text.mid(afterOpen, e - afterOpen));
        c = e + close.size();
    }
}

} // namespace tv::StringU
