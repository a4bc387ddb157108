#pragma once
// The string helper module: fields of delimited records, the escapes of the
// native text formats, number formatting and scanning, XML escapes and web
// text, small statistics and the text listings of matrices.
//
// Fields are numbered from 1 and the delimiter is matched ignoring letter
// case, as everywhere in the system. Arrays are fw::Array (ubound −1 when
// empty). Nothing here keeps state, except the measuring font of TextWidth.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {
class cText;
class OStream;
}

namespace tv::StringU {

// The argument list of sGet and its relatives: an optional delimiter (a text)
// first, then one or two field numbers.
using ArgList = QList<fw::Variant>;

// ============================================================================
// Delimited fields and values
// ============================================================================

// By the arguments after the text (TAB unless the first is a text):
//   none            the field count (an integer; 0 for "")
//   n               field n ("" outside 1..count)
//   n, -1           the rest of the text from field n on, delimiters included
//   n, m            fields n to m joined by the delimiter; both ends are cut
//                   back to the last field, and m < n gives ""
// A range starting below field 1 raises OutOfBoundsException.
//   sGet("a\tb\tc", {2, -1})   // "b\tc"
fw::Variant sGetV(const QString& text, const ArgList& args = {});
QString sGet(const QString& text, const ArgList& args = {});
std::int64_t sGetI(const QString& text, const ArgList& args = {});
double sGetD(const QString& text, const ArgList& args = {});

// Field n read as a number (0 when it holds none).
double va(const QString& text, const QString& delimiter, qsizetype n);
// The same rounded to the nearest integer, halves away from zero.
std::int64_t vai(const QString& text, const QString& delimiter, qsizetype n);
// Field n read as hexadecimal digits ("1F" → 31).
std::int64_t vah(const QString& text, const QString& delimiter, qsizetype n);
// Field n holds "decimal hex": answers the decimal part and stores the
// hexadecimal part in `hexPart` (0 when the field has no blank).
double va2DecHex(const QString& text, const QString& delimiter, qsizetype n, double& hexPart);

// The text with field n replaced; unchanged when it has fewer than n fields.
QString ReplaceNthField(const QString& text, const QString& value, const QString& delimiter,
                        qsizetype n);
// Fields n to the last joined by the delimiter ("" when fewer than n fields).
QString RestOfFields(const QString& text, const QString& delimiter, qsizetype n);
// The text from the start of field n on (the whole text for n ≤ 1).
QString sRest(const QString& text, const QString& delimiter, qsizetype n);

// The elements as texts joined by the separator.
QString JoinVariants(const fw::Array<fw::Variant>& values, const QString& separator);
// The non-empty element texts joined by the separator, wrapped in prefix and
// suffix; "" when every element is empty.
QString StrConcat(const QString& prefix, const QString& separator, const QString& suffix,
                  const fw::Array<fw::Variant>& values);
// Every entry as "key: value" followed by the separator.
QString DictToString(const fw::Ref<fw::Dictionary>& dict, const QString& separator);

fw::Array<fw::Variant> SV(const fw::Array<QString>& texts);
fw::Array<fw::Variant> SV(std::initializer_list<QString> texts);
// Every field read as an integer.
fw::Array<std::int64_t> StrArray(const QString& text, const QString& delimiter);

// The capture groups of the first match (empty without a match or groups).
fw::Array<QString> sSplit(const QString& text, const QString& pattern);
// The capture groups of every match in turn, then the rest of the text after
// the last match; never empty.
fw::Array<QString> sDecompose(const QString& text, const QString& pattern);
// Outside and inside pieces in turn: "x[a]y[b" with "[" and "]" gives x, a, y, [b.
fw::Array<QString> sSplitPS(const QString& text, const QString& open, const QString& close);

// ============================================================================
// Stored-text escapes and the key-value reader
// ============================================================================

// The placeholder of one line end inside a stored value (U+FFFD), and of a
// double quote inside a web-form value (character 15).
inline constexpr char16_t kEOLMark = 0xFFFD;
inline constexpr char16_t kQuoteMark = 15;

// Every line end (CR LF, CR or LF) made one U+FFFD.
QString EOLSubstitute(const QString& text);
// A name shown on one line in a message: each CR, LF and TAB as "\r", "\n"
// and "\t", as the list of kept work stores them.
QString ShownOnOneLine(const QString& text);
// Every U+FFFD made CR, or CR LF.
QString EOLReinstateCR(const QString& text);
// The same of a field standing in a record, copied once.
QString EOLReinstateCR(QStringView text);
QString EOLReinstateCRLF(const QString& text);
// EOLSubstitute, then every TAB made a blank.
QString EOLTABSubstitute(const QString& text);
// The placeholder of one TAB inside a stored value that must come back
// whole (a net's data values): U+FDD0, a character Unicode keeps for a
// program's own use, which no text from elsewhere holds.
inline constexpr char16_t kTabMark = 0xFDD0;
// EOLSubstitute, then every TAB made kTabMark; EOLTABReinstateCR undoes
// both (U+FFFD as CR), so the value reads back as it was.
QString EOLTABEscape(const QString& text);
QString EOLTABReinstateCR(const QString& text);
// Double quotes made character 15, then EOLSubstitute; and back, with CR LF.
QString QuoteEOLSubstitute(const QString& text);
QString QuoteEOLReinstate(const QString& text);
// TABs made blanks, line ends made CR LF, trimmed.
QString CleanGridStr(const QString& text);
// Trimmed, TABs and line ends made blanks, runs of blanks made one, and every
// blank made the joiner when it is not empty: ("  a\t\tb\rc ", "_") → "a_b_c".
QString CleanStr(const QString& text, const QString& joiner);
// Reads key-delimiter-value lines from the source's read position to its end
// (the delimiter is the source's first character); a repeated key joins its
// values with the joiner; lines without the delimiter are skipped; U+FFFD in a
// value becomes CR LF.
fw::Ref<fw::Dictionary> TextDict(cText& source, const QString& joiner);
// Stores the value under the key, or joins it with the joiner to the value the
// key holds already (readers of keyed lines where a key may repeat).
void AddJoined(const fw::Ref<fw::Dictionary>& dict, const QString& key, const QString& value, const QString& joiner);

// ============================================================================
// XML escapes and web text
// ============================================================================

// "&", "<", ">" and the double quote made entities, and with `full` also "%"
// ("&#37;") and "/" ("&#47;"); the apostrophe never.
QString XMLEsc(const QString& text, bool full);
// The exact inverse; "&amp;" is decoded last, so each entity is decoded once.
QString XMLRestore(const QString& text, bool full);
// The bracket mark-up of the self-test pages made HTML: "[B bold words]",
// "[I …]", "[BI …]", "[IB …]", "[P]", "[IH host/picture.png]"; other codes
// are dropped, and a bracket pair holding only blanks makes the result "".
QString WebDecode(const QString& text);
// HTML typed into a web form, cleaned: text is escaped, and only the tags
// br, p, b, i, div, h1, h2 (with their class), NB, img with its src and a
// with its href survive. A link or picture address must be http, https,
// mailto or relative; any other (javascript:, data:, …) drops the tag.
// Attribute values are written escaped, "&" included.
QString WebFilter(const QString& text);

// ============================================================================
// Number and text formatting and scanning
// ============================================================================

// fw::format with the mask, then the pad put in front once for every
// character the result is shorter than the mask: NStr(7, "###", " ") == "  7".
QString NStr(double value, const QString& mask, const QString& pad = QStringLiteral(" "));
// The most decimal places a number format shows: a double holds no more
// significant digits, and a format is never longer than this.
inline constexpr int MaxDecimalPlaces = 15;
// "-0.00" for (2, true); "0" for (0, false). Places are taken within 0 to
// MaxDecimalPlaces.
QString MakeDPFormat(int places, bool isSigned);
// The pad put in front until the text is at least `length` long (an empty pad
// leaves the text as it is).
QString PadStr(const QString& text, qsizetype length, const QString& pad);
QString OctStr(std::int64_t value, int width);
QString HexStr(std::int64_t value, int width);
QString BinStr(std::int64_t value, int width);
// Upper-case hexadecimal digits without leading zeros ("0" for 0).
QString Hex64(std::uint64_t value);
// A duration in microseconds: "2.500 sec", "123.5 msec", "12.35 msec", "1.234 msec".
QString SecsStr(double microseconds);
// The word, or "not " and the word.
QString BooStr(bool flag, const QString& word);
// The count and its noun, singular for one alone: CountStr(1, "grid",
// "grids") == "1 grid", CountStr(0, "grid", "grids") == "0 grids".
QString CountStr(std::int64_t count, const QString& one, const QString& many);

// Up to 16 hexadecimal digits as an unsigned 64-bit value.
std::uint64_t HexToUInt64(const QString& text);
// 1, 0 or -1 as the number at the start of a is greater, equal or less.
int CompareStrNumbers(const QString& a, const QString& b);
// Scanners: `pos` counts from 1 and is left on the first character not read.
// Decimal digits; true when at least one was read. A value past the 64-bit
// range stays at the largest one.
bool IsPosNum(const QString& text, qsizetype& pos, std::int64_t& value);
// An optional "-" (blanks may follow it) and digits; on failure pos is put
// back and value is 0.
bool IsInteger(const QString& text, qsizetype& pos, std::int64_t& value);
// An integer with an optional "." and fraction digits; no exponent.
bool IsNumber(const QString& text, qsizetype& pos, double& value);
// Skips blanks (not tabs).
void SkipSpaces(const QString& text, qsizetype& pos);
// The position just after the prefix when the text begins with it (ignoring
// case), else 0; an empty prefix gives 1.
qsizetype Begins(const QString& text, const QString& prefix);

// `count` copies of the indent, then the text.
QString IndentStr(const QString& text, int count, const QString& indent);
// The first character in upper case.
QString sCapitalize(const QString& text);
// The first (leftmost) text that matches the pattern, ignoring case; "".
QString ExtractPattern(const QString& text, const QString& pattern);
// The data cut into consecutive blocks of the given sizes (short or empty
// blocks when the data runs out).
QList<QByteArray> GetBlocks(const QByteArray& data, const QList<quint32>& sizes);

// Text measuring in the font of the shared measuring graphics
// (GeneralU::GraphicsW), by the process's measurer (fw::textMetrics).
// StringWidthSetup sets every text setting of that graphics, the character
// spacing to 0; StringWidth is TextWidth rounded half away from zero.
void StringWidthSetup(const QString& fontName, int size, bool bold, bool italic, bool underline);
std::int64_t StringWidth(const QString& text);
double TextWidth(const QString& text);

// Every line end (CR LF counted once, lone CR, lone LF) replaced by `with`.
QString ReplaceLineEnds(const QString& text, const QString& with);
// ReplaceLineEnds over a text that comes in pieces, handing on what it
// gives piece by piece: a CR LF split between two pieces is one line end
// all the same. Joined, what `put` is given is ReplaceLineEnds of the pieces
// joined (the text itself for an empty `with`).
class LineEndsReplaced {
public:
    LineEndsReplaced(QString with, std::function<void(QStringView)> put)
        : with_(std::move(with)), put_(std::move(put)) {}
    void add(QStringView piece);

private:
    QString with_;
    std::function<void(QStringView)> put_;
    bool afterCR_ = false;
};

} // namespace tv::StringU
