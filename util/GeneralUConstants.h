#pragma once
// The interface helper module's constants and start-up: the text constants
// every reader and writer of the system's text formats shares, a few shared
// objects, the globals through which dialogs hand back their answers, and the
// bit, array and comparison helpers. Init() sets them once at start-up; before
// it runs every text is empty and every object absent.
//
// The module's other topics have headers of their own (util/GeneralU.h
// includes those below the windows): alerts and the log (GeneralUAlerts.h),
// platform calls (GeneralUPlatform.h), colours (GeneralUColours.h), measuring
// (GeneralUFonts.h), listings (GeneralUDumps.h); and, with the windows,
// pop-up menus, window placement, list boxes and cursors (util/ui/).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include <QList>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Random.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/cRect.h"

namespace tv {
class cNamed;
} // namespace tv

namespace tv::GeneralU {

// --- set by Init (the fixed texts hold their values from the start, so code
// that runs before Init, such as a reader in a test, never sees them empty) ---
inline std::shared_ptr<fw::Random> gRandom;
inline QString gDelete = QString(QChar(8));   // character 8: what key events deliver for the Delete key
inline QString gLF = QString(QChar(10));       // line feed
inline QString gCR = QString(QChar(13));       // carriage return: the line end inside every text source
inline QString gRETURN = QString(QChar(13));   // the Return key's character
inline QString gESC = QString(QChar(27));      // the Escape key's character
inline QString gDEL = QString(QChar(9));      // TAB: the field delimiter of every native text format
inline QString gBOM = QString(QChar(0xFEFF));      // U+FEFF, three bytes in UTF-8
inline QString gEOL = QString(QChar(10));      // the line end of every text the system writes
inline QString gUnixEOL = QString(QChar(10));  // LF
inline QString gCRLF = QStringLiteral("\r\n");     // CR LF: HTTP, web forms and restored line ends
inline QString gNUMSP = QString(QChar(0x2007));    // U+2007 figure space, the pad character of script number formats
inline std::shared_ptr<cRect> gInvalRect;  // the area of a net that must be repainted

// Number of set bits of every byte value; exists (all zero) before Init.
inline std::array<int, 256> BCnt{};

// --- bits, flag words, arrays and comparators ---------------------------------
// Comparators answer 1 when the first value sorts after the second, -1 when
// before, 0 when they tie.

// Set bits of the word, a byte at a time through BCnt.
std::int64_t CountBits(std::uint64_t word);
// Set bits among the lowest n bits (n from 0 to 64).
std::int64_t CountBits(std::uint64_t word, std::int64_t n);
// The value with the mask's bits set (on) or cleared.
std::uint64_t BitSet(std::uint64_t value, std::uint64_t mask, bool on);
// Bit i set when flag i is true: MakeFlags({true, false, true}) == 5.
std::uint64_t MakeFlags(std::initializer_list<bool> flags);
std::uint64_t MakeFlags(const QList<bool>& flags);
// value AND mask above 0 (a result with the sign bit set is false).
bool TestBit(std::int64_t value, std::int64_t mask);
// The first array followed by the second.
fw::Array<double> AppendArrays(const fw::Array<double>& a, const fw::Array<double>& b);
fw::Array<double> AppendArrays(const fw::Array<std::int64_t>& a, const fw::Array<std::int64_t>& b);
// Each value rounded, halves away from zero.
fw::Array<std::int64_t> AInteger(const fw::Array<double>& values);
// Dates (ISO, e-mail or the locale's short form) decide, then the times
// "h:mm"; 0 when either date cannot be read.
std::int64_t CompareDatesTimes(const QString& date1, const QString& time1, const QString& date2,
                               const QString& time2);
// An ascending sort puts true before false.
std::int64_t CompareBooleans(bool a, bool b);
// Grid cell values: meta codes (texts, in the order ? ! * ^ ~) before numbers,
// numbers by value.
std::int64_t ComparegridValues(const fw::Variant& x, const fw::Variant& y);
// The number (from 1) of the first field equal to the item ignoring case; 0.
std::int64_t Find(const QString& text, const QString& item, const QString& delimiter);
// The text without every stretch from a start marker to the next end marker
// (both ignoring case); an unclosed stretch is dropped to the end.
QString RemoveAllFromTo(const QString& text, const QString& from, const QString& to);
// Named lists: the index of the first object of that name (ignoring case), -1.
std::int64_t NameLookup(const QString& name, const fw::Array<fw::Ref<cNamed>>& objects);
// For each object of `from`, NameLookup of its name in `to`.
fw::Array<std::int64_t> NameMap(const fw::Array<fw::Ref<cNamed>>& from,
                                const fw::Array<fw::Ref<cNamed>>& to);

// --- display conversions -------------------------------------------------------
// "t" or "f".
QString enboo(bool flag);
// The number of characters after the first "." (0 without one).
std::int64_t GetDecPlace(const QString& text);

// --- set by their owners -----------------------------------------------------
inline QString gFeol;       // line end of text sources: CR once any text source was made
inline QString gClip;       // net text of the last copied net fragment
// The answers of the last alert and of the last confirmation or save question,
// as the message dialogs leave them (the Show functions also answer them):
// scripts read them right after a dialog.
inline bool gAlertESC = false;  // the alert dialog was closed with Escape
inline int gConfirm = 0;        // answer of the confirmation and save dialogs

// Sets the globals above; run once at start-up.
void Init();
// Fills BCnt.
void InitBCnt();

// The text before the first occurrence of `lineEnd` in `text`; `text` becomes
// what follows it (empty when nothing does). Without a line end, the whole text
// is the line. Positions count characters, so CR LF is skipped whole.
QString NextLine(QString& text, const QString& lineEnd);
// The same with gFeol as the line end.
QString NextLine(QString& text);

} // namespace tv::GeneralU
