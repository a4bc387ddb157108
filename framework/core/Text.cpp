#include "framework/core/Text.h"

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
bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
int compareExact(const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive); }
bool sameExact(const QString& a, const QString& b) { return a == b; }
bool beginsWith(const QString& s, const QString& prefix) { return s.startsWith(prefix, Qt::CaseInsensitive); }
bool endsWith(const QString& s, const QString& suffix) { return s.endsWith(suffix, Qt::CaseInsensitive); }

QString chr(char32_t codePoint) {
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

} // namespace fw
