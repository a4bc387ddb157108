#include "framework/core/Text.h"

#include "framework/core/Bidi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fw {

qsizetype len(const QString& s) { return s.size(); }

QString mid(const QString& s, qsizetype start, qsizetype length) {
    if (start < 1)
        start = 1;
    if (start > s.size() || length == 0)
        return {};
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

QString left(const QString& s, qsizetype count) { return count <= 0 ? QString() : s.left(count); }

QString right(const QString& s, qsizetype count) { return count <= 0 ? QString() : s.right(count); }

qsizetype inStr(const QString& s, const QString& find) { return inStr(1, s, find); }

namespace {

// Position from 1 of `find` at or after `start` (below 1 counts as 1); 0 when
// it is not there or is empty.
qsizetype findFrom(qsizetype start, const QString& s, const QString& find, Qt::CaseSensitivity cs) {
    if (find.isEmpty())
        return 0;
    if (start < 1)
        start = 1;
    return s.indexOf(find, start - 1, cs) + 1;
}

} // namespace

qsizetype inStr(qsizetype start, const QString& s, const QString& find) {
    return findFrom(start, s, find, Qt::CaseInsensitive);
}

qsizetype inStrExact(qsizetype start, const QString& s, const QString& find) {
    return findFrom(start, s, find, Qt::CaseSensitive);
}

qsizetype inStrRev(const QString& s, const QString& find) {
    if (find.isEmpty())
        return 0;
    return s.lastIndexOf(find, -1, Qt::CaseInsensitive) + 1;
}

qsizetype surrogatePairs(QStringView s) {
    // Without a branch, so that the count of a long text runs at the speed
    // of reading it.
    const char16_t* p = s.utf16();
    qsizetype pairs = 0;
    for (qsizetype i = 1; i < s.size(); ++i)
        pairs += qsizetype(QChar::isHighSurrogate(p[i - 1]) & QChar::isLowSurrogate(p[i]));
    return pairs;
}

qint64 utf8Bytes(QStringView s) {
    qint64 n = 0;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        n += 1 + qint64(u >= 0x80) + qint64(u >= 0x800 && !QChar::isSurrogate(u));
    }
    return n;
}

qsizetype unitsAfter(QStringView s, qsizetype from, qsizetype count) {
    const qsizetype n = s.size();
    qsizetype at = std::clamp<qsizetype>(from, 0, n);
    for (; count > 0 && at < n; --count)
        at += QChar::isHighSurrogate(s[at].unicode()) && at + 1 < n && QChar::isLowSurrogate(s[at + 1].unicode()) ? 2 : 1;
    return at;
}

qsizetype unitsBefore(QStringView s, qsizetype from, qsizetype count) {
    qsizetype at = std::clamp<qsizetype>(from, 0, s.size());
    for (; count > 0 && at > 0; --count)
        at -= at >= 2 && QChar::isLowSurrogate(s[at - 1].unicode()) && QChar::isHighSurrogate(s[at - 2].unicode()) ? 2 : 1;
    return at;
}

QStringList split(const QString& s, const QString& delimiter) {
    if (s.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {s};
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

qsizetype countFields(const QString& s, const QString& delimiter) {
    if (s.isEmpty())
        return 0;
    if (delimiter.isEmpty())
        return 1;
    // Delimiters that overlap count once, as split and nthField see them
    // (QString::count would count "aa" twice in "aaa").
    qsizetype fields = 1;
    for (qsizetype at = s.indexOf(delimiter, 0, Qt::CaseInsensitive); at >= 0;
         at = s.indexOf(delimiter, at + delimiter.size(), Qt::CaseInsensitive))
        ++fields;
    return fields;
}

QString nthField(const QString& s, const QString& delimiter, qsizetype n) {
    if (n < 1 || s.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return n == 1 ? s : QString();
    qsizetype from = 0;
    for (qsizetype field = 1; field < n; ++field) {
        const qsizetype at = s.indexOf(delimiter, from, Qt::CaseInsensitive);
        if (at < 0)
            return {};
        from = at + delimiter.size();
    }
    const qsizetype end = s.indexOf(delimiter, from, Qt::CaseInsensitive);
    return end < 0 ? s.mid(from) : s.mid(from, end - from);
}

QString join(const QStringList& items, const QString& delimiter) { return items.join(delimiter); }

QStringList splitLines(QStringView s) {
    QStringList lines;
    const QChar* const begin = s.data();
    const QChar* const end = begin + s.size();
    const QChar* start = begin;
    for (const QChar* p = begin; p != end; ++p) {
        if (*p != u'\r' && *p != u'\n')
            continue;
        lines.append(QString(start, p - start));
        if (*p == u'\r' && p + 1 != end && p[1] == u'\n')
            ++p;
        start = p + 1;
    }
    lines.append(QString(start, end - start));
    return lines;
}

QString replace(const QString& s, const QString& find, const QString& with) {
    if (find.isEmpty())
        return s;
    const qsizetype at = s.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return s;
    QString out = s;
    out.replace(at, find.size(), with);
    return out;
}

QString replaceAll(const QString& s, const QString& find, const QString& with) {
    if (find.isEmpty())
        return s;
    QString out = s;
    return out.replace(find, with, Qt::CaseInsensitive);
}

QString replaceAllExact(const QString& s, const QString& find, const QString& with) {
    if (find.isEmpty())
        return s;
    QString out = s;
    return out.replace(find, with, Qt::CaseSensitive);
}

namespace {
bool isBlank(QChar c) { return c.isSpace(); }
} // namespace

QString trim(const QString& s) { return rtrim(ltrim(s)); }

QString ltrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.mid(i);
}

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.left(n);
}

int compareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }
bool sameText(const QString& a, const QString& b) {
    // Texts that ignore case alike fold code unit by code unit, so they have
    // as many units; most that are the same are so to the letter.
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0)
        return true;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {
// Four code units in the lanes of one word, low unit first.
inline std::uint64_t lane(std::uint64_t unit, int k) { return (unit & 0xFFFF) << (16 * k); }
// Four ASCII units (no lane's top nine bits set) lower-cased at once: a lane
// at or above 'A' and one above 'Z' are found by what an addition carries
// into the lane's top bit (no lane overflows); a zero lane stays zero.
inline bool asciiWord(std::uint64_t w) { return (w & 0xFF80FF80FF80FF80ULL) == 0; }
inline std::uint64_t foldAsciiWord(std::uint64_t w) {
    const std::uint64_t atLeastA = w + 0x003F003F003F003FULL, aboveZ = w + 0x0025002500250025ULL;
    return w | (((atLeastA & ~aboveZ) & 0x0080008000800080ULL) >> 2);
}
inline std::uint64_t mixWord(std::uint64_t h, std::uint64_t w) {
    h ^= w;
    h *= 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}
} // namespace

std::size_t hashText(QStringView s, std::size_t seed) {
    // Hashes the units as the comparison ignoring case sees them: each unit
    // case-folded on its own, a low surrogate as the folded code point it
    // ends (its low 16 bits). Four units make a word; a word of four ASCII
    // units is folded in one step, which gives the same lanes as folding
    // each unit.
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    std::uint64_t h = std::uint64_t(seed) ^ (std::uint64_t(n) * 0xFF51AFD7ED558CCDULL);
    char16_t last = 0;
    auto fold = [&last](char16_t c) -> std::uint64_t {
        char32_t u = c;
        if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(last))
            u = QChar::surrogateToUcs4(last, c);
        last = c;
        if (u < 0x80)
            return u >= u'A' && u <= u'Z' ? u + 0x20 : u;
        return QChar::toCaseFolded(u);
    };
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (asciiWord(w)) {
            w = foldAsciiWord(w);
            last = p[i + 3];
        } else {
            w = lane(fold(p[i]), 0) | lane(fold(p[i + 1]), 1) | lane(fold(p[i + 2]), 2) | lane(fold(p[i + 3]), 3);
        }
        h = mixWord(h, w);
    }
    if (i < n) {
        // The last one to three units, the empty lanes zero.
        std::uint64_t w = 0;
        std::memcpy(&w, p + i, size_t(n - i) * sizeof(char16_t));
        if (asciiWord(w)) {
            w = foldAsciiWord(w);
        } else {
            w = 0;
            for (int k = 0; i < n; ++i, ++k)
                w |= lane(fold(p[i]), k);
        }
        h = mixWord(h, w);
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return std::size_t(h);
}
int compareExact(const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive); }
bool sameExact(const QString& a, const QString& b) { return a == b; }
bool beginsWith(const QString& s, const QString& prefix) { return s.startsWith(prefix, Qt::CaseInsensitive); }
bool endsWith(const QString& s, const QString& suffix) { return s.endsWith(suffix, Qt::CaseInsensitive); }

QString chr(char32_t codePoint) {
    // Not QString::fromUcs4 for a valid one: it takes U+FEFF at the start
    // for a byte order mark and drops it.
    if (codePoint <= 0x10FFFF && !QChar::isSurrogate(codePoint)) {
        if (!QChar::requiresSurrogates(codePoint))
            return QString(QChar(char16_t(codePoint)));
        const QChar pair[2] = {QChar(QChar::highSurrogate(codePoint)), QChar(QChar::lowSurrogate(codePoint))};
        return QString(pair, 2);
    }
    const char32_t cp[1] = {codePoint};
    return QString::fromUcs4(cp, 1);
}

char32_t asc(const QString& s) {
    if (s.isEmpty())
        return 0;
    const QList<uint> ucs4 = s.left(2).toUcs4();
    return ucs4.isEmpty() ? 0 : ucs4.first();
}

QString lowercase(const QString& s) { return s.toLower(); }
QString uppercase(const QString& s) { return s.toUpper(); }

QString titlecase(const QString& s) {
    QString out = s.toLower();
    bool startOfWord = true;
    for (QChar& c : out) {
        if (c.isLetterOrNumber()) {
            if (startOfWord)
                c = c.toTitleCase();
            startOfWord = false;
        } else {
            startOfWord = true;
        }
    }
    return out;
}

Qt::LayoutDirection textDirection(QStringView s) {
    return firstStrongDirection(s) == TextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace fw
