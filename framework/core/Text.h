#pragma once
// Text functions as the system's code expects them: character positions count
// from 1, and comparing, searching, replacing and splitting ignore letter case
// unless the function's name says Exact. Plain QString == compares exactly and
// so is not the system's ordinary comparison: use sameText() or compareText().
#include <QString>
#include <QStringList>

namespace fw {

// --- positions from 1 --------------------------------------------------------
qsizetype len(const QString& s);
// The characters from 1-based `start` on, at most `length` of them (all when
// length < 0). A start below 1 counts from 1; past the end gives "".
QString mid(const QString& s, qsizetype start, qsizetype length = -1);
QString left(const QString& s, qsizetype count);
QString right(const QString& s, qsizetype count);
// 1-based position of `find` in `s` at or after `start`, ignoring case; 0 when
// absent or when `find` is empty.
qsizetype inStr(const QString& s, const QString& find);
qsizetype inStr(qsizetype start, const QString& s, const QString& find);
qsizetype inStrExact(qsizetype start, const QString& s, const QString& find);
// Position of the last occurrence (1-based), 0 when absent.
qsizetype inStrRev(const QString& s, const QString& find);

// --- characters as code points ---------------------------------------------------
// Scripts count a text's characters as code points, as Asc and Chr read and
// make them: a character written as a pair of surrogates counts once (a lone
// surrogate once too), so that no count or position of theirs falls between
// the two halves of one. Offsets are in code units from 0 and stand between
// characters.
// The pairs a text holds: its characters are its size less these.
qsizetype surrogatePairs(QStringView s);
// The bytes of the text in UTF-8 (a pair split over two parts of a text
// counts its halves apart, two and two bytes, as whole it counts four).
qint64 utf8Bytes(QStringView s);
// The offset `count` characters after `from` (the end at most), and before
// it (0 at least).
qsizetype unitsAfter(QStringView s, qsizetype from, qsizetype count);
qsizetype unitsBefore(QStringView s, qsizetype from, qsizetype count);

// --- fields --------------------------------------------------------------------
// Fields are numbered from 1. A number below 1 or past the count gives "".
// The field count of "" is 0; the delimiter is matched ignoring case.
QString nthField(const QString& s, const QString& delimiter, qsizetype n);
qsizetype countFields(const QString& s, const QString& delimiter);
// split("") is an empty list; otherwise as many items as countFields.
QStringList split(const QString& s, const QString& delimiter);
QString join(const QStringList& items, const QString& delimiter);
// The lines of a text, each ended by CR LF, CR or LF; a text that ends with a
// line end has an empty last line, "" is one empty line.
QStringList splitLines(QStringView s);

// --- replacing (ignoring case) --------------------------------------------------
QString replace(const QString& s, const QString& find, const QString& with);
QString replaceAll(const QString& s, const QString& find, const QString& with);
QString replaceAllExact(const QString& s, const QString& find, const QString& with);

// --- white space ------------------------------------------------------------------
// Blanks, tabs and line ends at either end are removed.
QString trim(const QString& s);
QString ltrim(const QString& s);
QString rtrim(const QString& s);

// --- comparison ---------------------------------------------------------------------
// Ignoring case: negative, 0 or positive as a sorts before, with or after b.
int compareText(const QString& a, const QString& b);
bool sameText(const QString& a, const QString& b);
// A hash that agrees with sameText (texts the same but for letter case hash
// alike), made without a folded copy of the text.
std::size_t hashText(QStringView s, std::size_t seed = 0);
// The hash and the equality of texts as sameText compares them, for a
// container whose keys are names.
struct TextHash {
    std::size_t operator()(const QString& s) const { return hashText(s); }
};
struct SameTextKey {
    bool operator()(const QString& a, const QString& b) const { return sameText(a, b); }
};
// Exact, code unit by code unit.
int compareExact(const QString& a, const QString& b);
bool sameExact(const QString& a, const QString& b);
// sameExact, answered without comparing when both stand on the same
// characters (a shared text, or one literal): for a kept answer asked again
// with the very text it was kept from.
inline bool sameCharacters(const QString& a, const QString& b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
bool beginsWith(const QString& s, const QString& prefix);
bool endsWith(const QString& s, const QString& suffix);

// --- characters -------------------------------------------------------------------------
QString chr(char32_t codePoint);
// The code point of the first character; 0 for "".
char32_t asc(const QString& s);
QString lowercase(const QString& s);
QString uppercase(const QString& s);
// First letter of each word upper case, the rest lower case.
QString titlecase(const QString& s);

// --- direction ----------------------------------------------------------------------------
// The direction a paragraph of the text reads in, by the bidirectional
// algorithm's rule: right to left when its first strong character is
// (Hebrew, Arabic), left to right when it is of another script or the text
// has none. Every place that lays a paragraph or a label out, draws it or
// writes it for another program asks this, so that one text reads in one
// order everywhere.
Qt::LayoutDirection textDirection(QStringView s);
inline bool readsRightToLeft(QStringView s) { return textDirection(s) == Qt::RightToLeft; }

} // namespace fw
