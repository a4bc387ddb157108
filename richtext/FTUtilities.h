#pragma once
// The rich-text engine's utility module: object ids, the text forms of
// booleans and colours used by every element of the document XML, word ends,
// the script-level toggle, file kinds for pasting and dropping files, the
// preparation of inserted text and text measuring; and the small records that
// paragraphs, the document, the control and the undo items pass around whole.
// Its two conversions to plain text need a window and are declared with it
// (richtext/ui/FTCConverterWindow.h).
//
//   FTUtilities::colorToString(fw::rgb(10, 20, 30, 1));      // "0A141E01"
//   FTUtilities::stringToColor("255 0 0", none);              // opaque red
//   FTUtilities::prepareText("a\nb\r\nc");                    // "a\rb\rc"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include <QString>
#include <QStringView>

#include "framework/core/Color.h"

namespace fw {
class FolderItem;
}

namespace tv {

class FTStyled;
class FTStyleRun;

namespace FTUtilities {

// The packed attributes of one paragraph, copied whole.
struct ParagraphAttributes {
    std::int64_t alignment = 0;      // FTParagraph::Alignment_Type
    double lineSpacing = 1.0;        // factor on each line's natural height
    std::int64_t paragraphStyle = 0; // id of its FTParagraphStyle
    double afterSpace = 0;           // inches
    double beforeSpace = 0;
    double firstIndent = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    fw::Color backgroundColor = fw::Color::fromValue(0xFFFFFFFF);   // none
    bool pageBreak = false;

    friend bool operator==(const ParagraphAttributes&, const ParagraphAttributes&) = default;
};

// Whether two records hold the very same values: lengths alike to the bit
// (0 and -0 apart), as a record written and read back keeps them.
struct SameParagraphAttributes {
    bool operator()(const ParagraphAttributes& a, const ParagraphAttributes& b) const {
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        return a.alignment == b.alignment && bits(a.lineSpacing) == bits(b.lineSpacing) &&
               a.paragraphStyle == b.paragraphStyle && bits(a.afterSpace) == bits(b.afterSpace) &&
               bits(a.beforeSpace) == bits(b.beforeSpace) && bits(a.firstIndent) == bits(b.firstIndent) &&
               bits(a.leftMargin) == bits(b.leftMargin) && bits(a.rightMargin) == bits(b.rightMargin) &&
               a.backgroundColor == b.backgroundColor && a.pageBreak == b.pageBreak;
    }
};

// The four page margins of a document, inches.
struct DisplayMargins {
    double top = 1;
    double bottom = 1;
    double left = 1;
    double right = 1;

    friend bool operator==(const DisplayMargins&, const DisplayMargins&) = default;
};

// The page size of a document, inches.
struct DocumentMargins {
    double pageWidth = 8.5;
    double pageHeight = 11;

    friend bool operator==(const DocumentMargins&, const DocumentMargins&) = default;
};

// Print offsets: kept in the document, never filled nor read.
struct PrintMarginOffset {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The auto-enable flags of the six standard Edit menu items, saved while the
// control switches them off.
struct AutoEnableData {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
};

// The script-type picker of the style panel.
enum class FScriptType : std::int64_t { Normal = 0, Superscript = 1, Subscript = 2, Mixed = 3 };

// --- ids ------------------------------------------------------------------------------
// The next id of the process-wide counter: 1, 2, … 2147483647, then 1 again.
std::int64_t getNewID();
// Moves the counter past an id read from a file, so that a new id never
// repeats one loaded; ids outside 1 … 2147483647 are left alone.
void noteLoadedID(std::int64_t id);
// The counter's last id (tests set it to reach the wrap).
std::int64_t lastID();
void setLastID(std::int64_t id);

// --- text forms -----------------------------------------------------------------------
QString booleanToString(bool value);
// True only for "true" in any letter case.
bool stringToBoolean(QStringView text);
// RRGGBB when opaque, else RRGGBBAA (transparency last); upper-case digits.
QString colorToString(fw::Color c);
// Empty text: the default. Without a blank: RRGGBB or RRGGBBAA (hexadecimal);
// text that is neither gives the default. With blanks: red, green, blue and
// transparency as decimal numbers (missing parts 0, parts after the fourth
// ignored, each clamped to 0 … 255).
fw::Color stringToColor(const QString& text, fw::Color defaultColor);

// A length in inches as the document XML writes it: the shortest text that
// reads back the same, in fixed notation (no exponent). A length that is no
// finite number is refused (fw::InvalidArgumentException, see
// requireFinite): "INF" or "NaN" in a file would read back as 0.
QString lengthToString(double inches);
// The same text appended to `out`, making no text of its own.
void appendLength(QString& out, double inches);
// Room for the longest such text (to_chars' fixed notation of a double).
using LengthBuffer = std::array<char, 400>;
// The same text in `buffer`, for a writer that copies it at once: the
// document XML writes several lengths for every paragraph it saves.
QLatin1StringView lengthText(double inches, LengthBuffer& buffer);
// The value itself when it is a finite number; otherwise the writers'
// refusal, fw::InvalidArgumentException naming `what` and the value, so
// that a save stops before anything is written and says why.
double requireFinite(double value, const char* what);
// A number as the document XML's readers take it: the leading number of the
// text, 0 when there is none; exponents are read.
double readNumber(QStringView text);

// --- words ----------------------------------------------------------------------------
// Blanks, control characters and ASCII punctuation divide words; letters,
// digits, the apostrophe and every character from 128 on do not.
bool isWordDivider(QStringView ch);
// From a 1-based position: forward, the last word character before the next
// divider (the position − 1 when it divides itself); backward, the position
// just after the previous divider. The text's length, or 1, when no divider
// is met. A result never splits a surrogate pair.
std::int64_t findEndOfWord(const QString& text, std::int64_t position, bool forward);

// Subscript (flag true) or superscript toggled on a script level.
std::int64_t flipScriptLevel(std::int64_t level, bool subscript);

// The line spacings a stored paragraph or paragraph style may ask for, as
// multiples of single spacing: the range the style editor offers.
inline constexpr double kMinLineSpacing = 1;
inline constexpr double kMaxLineSpacing = 10;
// A stored line spacing held to that range; single for what is no number.
double storedLineSpacing(double spacing);
// A paragraph's space held to ±the page's height, or a margin or indent to
// ±the width between the page margins (`limit`; none when it is 0): the
// reader holds what it reads so, and the setters what they are given, so
// that what is saved reopens the same.
inline double heldToPage(double v, double limit) { return limit > 0 ? std::clamp(v, -limit, limit) : v; }
// The default tab interval, in inches, that a control keeps: above 0 and at
// most the widest page; half an inch for what is no such number.
inline constexpr double kMaxDefaultTabStop = 50;
double storedDefaultTabStop(double inches);
// A shadow's offset, blur, transparency, angle or size as stored: 0 for what
// is no finite number (a text of four hundred digits reads as infinity), as
// the document readers take it, so that what is saved reads back the same.
inline double storedShadowNumber(double v) { return std::isfinite(v) ? v : 0.0; }

// --- files ----------------------------------------------------------------------------
// The extension without the dot; "" for a missing file or a name without one.
QString ExtractExtension(const fw::FolderItem& file);
// Whole extensions, any letter case: png, jpeg, jpg, gif, tif, tiff.
bool isPictureFile(const fw::FolderItem& file);
// Whole extensions, any letter case: txt, text, rtf, html, htm.
bool isTextfile(const fw::FolderItem& file);
// The text after the last full stop; "" when none or at the end.
QString getSuffix(const QString& text);
// The largest file readTextFile and readFileBytes take, in bytes.
inline constexpr std::int64_t kMaxTextFileBytes = 64 * 1024 * 1024;
// A missing file gives false and leaves the bytes alone. A file larger than
// the cap raises IOException with a message and reads nothing; so does one
// that cannot be read.
bool readFileBytes(const fw::FolderItem& file, QByteArray& bytes);
// The same, the bytes read as UTF-8.
bool readTextFile(const fw::FolderItem& file, QString& text);

// Every line ending made one CR, and every control character but TAB, VT
// and CR removed.
QString prepareText(const QString& text);

// --- measuring ------------------------------------------------------------------------
// A length in whole pixels: truncated toward zero, out-of-range values
// saturated, and 0 for a value that is no finite number.
std::int64_t Int(double v);
// A number as the layout's records keep it in 32 bits (ids, counts, line
// indexes, drawn places): held to the bounds, which no real text reaches.
inline std::int32_t held32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
// length × pixels per inch × scale, in that order.
double getScaledLength(double length, double scale, double pixelsPerInch);
// The room a character spacing adds after each character, in pixels at the
// scale: the spacing is a percentage in which 100 stands for 240 twips (12
// points, a pixel a point at scale 1), as RTF's \expndtw carries it, so
// that the screen, the print and another program reading the RTF agree.
double characterSpacingPixels(std::int64_t spacing, double scale);
// Through fw::textMetrics(): the item's font name, size, bold and italic.
double getStringAscent(const FTStyled& item, double scale);
double getStringHeight(const FTStyled& item, double scale);
// The width of the run's text from start (0-based) for length units at the
// run's size × scale rounded, with the run's character spacing.
double getStringWidth(const FTStyleRun& run, std::int64_t start, std::int64_t length, double scale);
double getStringWidth(const FTStyleRun& run, const QString& text, double scale);
// Quick estimates of the same without shaping (the measurer's character
// advances added up); nothing when the measurer has none.
std::optional<double> estimateStringWidth(const FTStyleRun& run, QStringView text, double scale);
// How many leading characters of text stay within width, estimated so.
std::optional<qsizetype> estimateStringFit(const FTStyleRun& run, QStringView text, double width, double scale);

// The double-click interval in ticks (1/60 s), from the platform's style hints.
std::int64_t getDoubleClickTime();
// Kept for the control's Open event; the measurer needs no scratch surface.
void initialize();

} // namespace FTUtilities
} // namespace tv
