// Bit counts, flag words, array helpers, list comparators and the display
// conversions of the interface module.
#include <optional>

#include <QLocale>

#include "framework/core/Date.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/cNamed.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

// Adds up the table's count for each low byte and shifts that byte out, so the loop ends after the
// highest set byte: 0x0103 takes two rounds, 2 + 1 = 3. BCnt must be filled by InitBCnt first;
// while it is all zero every word counts 0.
std::int64_t CountBits(std::uint64_t word) {
    std::int64_t n = 0;
    while (word != 0) {
        n += BCnt[word & 0xFF];
        word >>= 8;
    }
    return n;
}

std::int64_t CountBits(std::uint64_t word, std::int64_t n) {
    // The number of full bytes to count; the n & 7 bits left over are handled in the round where i
    // equals whole.
    const std::int64_t whole = n >> 3;
    std::int64_t count = 0;
    for (std::int64_t i = 0; i <= whole && word != 0; ++i) {
        if (i < whole) {
            count += BCnt[word & 0xFF];
            word >>= 8;
        } else {
            // Masks the last byte down to its n & 7 lowest bits. With n = 11, one byte counts in
            // full and the next is cut by 0xFF >> 5 = 0x07. When n is a multiple of 8 the mask is
            // 0 and this round adds nothing.
            count += BCnt[word & 0xFF & (0xFFu >> (8 - (n & 7)))];
        }
    }
    return count;
}

std::uint64_t BitSet(std::uint64_t value, std::uint64_t mask, bool on) { return on ? value | mask : value & ~mask; }

std::uint64_t MakeFlags(const QList<bool>& flags) {
    std::uint64_t result = 0;
    std::uint64_t weight = 1;
    for (bool f : flags) {
        if (f)
            result += weight;
        weight <<= 1; // 0 after the 64th flag, so later flags add nothing
    }
    return result;
}

std::uint64_t MakeFlags(std::initializer_list<bool> flags) { return MakeFlags(QList<bool>(flags)); }

bool TestBit(std::int64_t value, std::int64_t mask) { return (value & mask) > 0; }

fw::Array<double> AppendArrays(const fw::Array<double>& a, const fw::Array<double>& b) {
    fw::Array<double> out = a;
    for (double v : b)
        out.append(v);
    return out;
}

// The integers become doubles, so values beyond 2^53 in size can lose their last digits.
fw::Array<double> AppendArrays(const fw::Array<std::int64_t>& a, const fw::Array<std::int64_t>& b) {
    fw::Array<double> out;
    for (std::int64_t v : a)
        out.append(double(v));
    for (std::int64_t v : b)
        out.append(double(v));
    return out;
}

fw::Array<std::int64_t> AInteger(const fw::Array<double>& values) {
    fw::Array<std::int64_t> out;
    for (double v : values)
        out.append(fw::toInt64(fw::roundHalfAway(v)));
    return out;
}

namespace {

// Fw::Date::parse goes first; only a text it rejects is read as the default locale's short date,
// taken at the start of that day. No value means that both readings failed.
std::optional<double> dateSeconds(const QString& text) {
    if (const auto d = fw::Date::parse(text))
        return d->totalSeconds();
    const QDate local = QLocale().toDate(fw::trim(text), QLocale::ShortFormat);
    if (!local.isValid())
        return std::nullopt;
    return fw::Date::fromQDateTime(local.startOfDay()).totalSeconds();
}

// Minutes since midnight: "9:05" gives 60 * 9 + 5 = 545. A third field is not read.
double timeKey(const QString& time) {
    return 60 * fw::val(fw::nthField(time, QStringLiteral(":"), 1)) + fw::val(fw::nthField(time, QStringLiteral(":"), 2));
}

} // namespace

std::int64_t CompareDatesTimes(const QString& date1, const QString& time1, const QString& date2,
                               const QString& time2) {
    const auto d1 = dateSeconds(date1);
    const auto d2 = dateSeconds(date2);
    if (!d1 || !d2)
        return 0;
    // A clock time adds less than 1440 while days lie about 86400 seconds apart, so between two
    // dates at midnight the time decides only when the days are equal.
    const double k1 = *d1 + timeKey(time1);
    const double k2 = *d2 + timeKey(time2);
    return k1 > k2 ? 1 : k1 < k2 ? -1 : 0;
}

std::int64_t CompareBooleans(bool a, bool b) { return (!a && b) ? 1 : (a && !b) ? -1 : 0; }

std::int64_t ComparegridValues(const fw::Variant& x, const fw::Variant& y) {
    if (x.isString() || y.isString()) {
        if (!x.isString())
            return 1;
        if (!y.isString())
            return -1;
        static const QString codes = QStringLiteral("?!*^~");
        // Only the first character counts: "?" ranks 1 and "~" ranks 5. An empty text and one
        // starting with any other character both rank 0, so they tie and come before the codes.
        auto rank = [](const QString& s) { return s.isEmpty() ? 0 : codes.indexOf(s[0]) + 1; };
        const qsizetype p1 = rank(x.toString());
        const qsizetype p2 = rank(y.toString());
        return p1 > p2 ? 1 : p1 < p2 ? -1 : 0;
    }
    const double a = x.toDouble();
    const double b = y.toDouble();
    return a > b ? 1 : a < b ? -1 : 0;
}

std::int64_t Find(const QString& text, const QString& item, const QString& delimiter) {
    const qsizetype n = fw::countFields(text, delimiter);
    const fw::Fields fields(text, delimiter);
    for (qsizetype i = 1; i <= n; ++i)
        if (fields.view(i).compare(item, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// Positions count from 1. With "a<b>c" and the markers "<" and ">", f is 2 and "a" is kept, t is
// 4, and the next round starts at 5 and keeps "c".
QString RemoveAllFromTo(const QString& text, const QString& from, const QString& to) {
    QString out;
    qsizetype start = 1;
    for (;;) {
        const qsizetype f = fw::inStr(start, text, from);
        if (f == 0) {
            out += fw::mid(text, start);
            return out;
        }
        out += fw::mid(text, start, f - start);
        // The search starts behind the start marker, so the two markers may be the same text
        // without one occurrence serving as both.
        const qsizetype t = fw::inStr(f + from.size(), text, to);
        if (t == 0)
            return out;
        start = t + to.size();
        if (start > text.size())
            return out;
    }
}

QString enboo(bool flag) { return flag ? QStringLiteral("t") : QStringLiteral("f"); }

// Counts whatever follows the point, digits or not: "3.25" gives 4 - 2 = 2, "1.5e3" gives 3.
std::int64_t GetDecPlace(const QString& text) {
    const qsizetype p = fw::inStr(text, QStringLiteral("."));
    return p > 0 ? text.size() - p : 0;
}

// Objects are read in order up to the first match, so none of those may be null.
std::int64_t NameLookup(const QString& name, const fw::Array<fw::Ref<cNamed>>& objects) {
    for (qsizetype i = 0; i <= objects.ubound(); ++i)
        if (fw::sameText(objects[i]->name, name))
            return i;
    return -1;
}

// The result runs parallel to `from`, with -1 where `to` lacks the name. Objects of the same name
// get the same index.
fw::Array<std::int64_t> NameMap(const fw::Array<fw::Ref<cNamed>>& from, const fw::Array<fw::Ref<cNamed>>& to) {
    fw::Array<std::int64_t> map;
    for (qsizetype i = 0; i <= from.ubound(); ++i)
        map.append(NameLookup(from[i]->name, to));
    return map;
}

} // namespace tv::GeneralU
