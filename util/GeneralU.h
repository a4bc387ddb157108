#pragma once
// The interface helper module: the text constants every reader and writer of
// the system's text formats shares, a few shared objects, and the globals
// through which dialogs hand back their answers. Init() sets them once at
// start-up; before it runs every text is empty and every object absent.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include <QList>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Random.h"
#include "framework/core/Variant.h"
#include "net/cRect.h"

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

// --- display conversions -------------------------------------------------------
// "t" or "f".
QString enboo(bool flag);
// The number of characters after the first "." (0 without one).
std::int64_t GetDecPlace(const QString& text);

// --- set by their owners -----------------------------------------------------
inline QString gFeol;       // line end of text sources: CR once any text source was made
inline QString gClip;       // net text of the last copied net fragment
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

// ===== Platform calls, alerts, error texts and the log ========================
// (one block, defined in util/GeneralUPlatform.cpp, util/GeneralUAlerts.cpp
// and util/GeneralULog.cpp)
} // namespace tv::GeneralU

#include <functional>
#include <QHash>

class QWidget;

namespace fw {
class RuntimeException;
class FolderItem;
template <typename T> class Ref;
}

namespace tv {
class cText;
class LogStream;
}

namespace tv::GeneralU {

// Host text (letter case ignored) to address text; emptied when it holds more
// than 1000 entries and a new one is about to be stored.
inline QHash<QString, QString> DNSCache;
// The DNS look-up GetIPAddressDNS uses; tests replace it.
inline std::function<QString(const QString&)> gDNSLookup;

// The IP address of the machine's first network interface, or "local".
QString GetIPAddress();
// The address the DNS gives for the host (the machine's own address for
// ""), cached for the run, a failed look-up too.
QString GetIPAddressDNS(const QString& host);

// The alert (OK closes it; Escape closes it and sets gAlertESC) and the
// OK/Cancel confirmation (gConfirm 1 after OK, else 0). Both may be called
// from any thread: the dialog runs on the main thread and the call returns
// when it has closed (a parent window is then ignored).
void ShowAlert(const QString& message, const QString& explanation, QWidget* parent);
void ShowConfirm(const QString& message, const QString& explanation, QWidget* parent);
// A one-line description of an error: its kind ("Nil Object", "Out of
// Bounds", "Type Mismatch"; "Runtime" for any other kind without a message),
// then a blank and the message when there is one.
QString ExceptionStr(const fw::RuntimeException& e);

// A text source read from the file; nil for a null or missing item or a folder.
fw::Ref<cText> NewText(const fw::FolderItem& f);

// The log stream: made on first use (number format "-0", the fixed-width font
// at size 9) and held by reference until CloseLog, so nothing else (a user's
// window or file called "Log") is ever taken for it. It keeps its text in
// memory and, where the log window is wanted, writes into that window too: a
// plain text window titled "Log", opened at the first use and again at the
// first use after the user closed it. Main thread only.
LogStream& Log();
// Drops the log stream (the log window stays on screen, no longer written
// to); the next Log() starts a new one.
void CloseLog();
// Where the log goes besides memory: Automatic writes into the log window
// when the program has a display (not on the offscreen or minimal
// platforms, so tests and headless runs stay in memory); Window always;
// Memory never.
enum class LogDestination { Automatic, Memory, Window };
void SetLogDestination(LogDestination d);

} // namespace tv::GeneralU

// ===== Colours and colour names, dictionary extensions, pop-up menus ==========
// (kept in one block: util/GeneralUColours.cpp, util/GeneralUDict.cpp,
// util/GeneralUMenus.cpp; the ExtendsU halves are declared in util/ExtendsU.h)
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"

namespace fw {
class MenuItem;
class PopupMenu;
} // namespace fw

namespace tv {
class cNamed;
class VariantVector;
} // namespace tv

namespace tv::GeneralU {

// --- colours -----------------------------------------------------------------
// Colour text is hexadecimal RRGGBB for an opaque colour and RRGGBBAA (the
// transparency byte last) for any other; encol writes what Col reads, so
// every colour survives a round trip.
//   encol(fw::rgb(255, 0, 0, 128)) == "FF000080";  Col("FF000080") is that colour

// The colour of "&c" and the text: six digits (opaque) or eight with the
// transparency last, either case. Any other text raises TypeMismatchException.
fw::Color Col(const QString& text);
// Col of field n (from 1) of the text.
fw::Color Col(const QString& text, const QString& delimiter, qsizetype n);
// The colour text that Col reads back: RRGGBB when opaque, else RRGGBBAA.
QString encol(fw::Color c);
// RRGGBB, or RRGGBBAA when withAlpha or the colour is not opaque.
QString ColHex(fw::Color c, bool withAlpha);
// The colour's name from gColNames; transparentText for a fully transparent
// colour; "#" and ColHex for a colour without a name.
QString ColName(fw::Color c, const QString& transparentText);

// Derived colours, always opaque. Channel products are truncated toward zero;
// ColLevel clamps products above 255.
fw::Color ColComplement(fw::Color c);
fw::Color ColDark(fw::Color c);
fw::Color ColDarken(fw::Color c);   // × 0.7
fw::Color ColDarker(fw::Color c);   // × 0.9
fw::Color ColLevel(fw::Color c, double factor);
fw::Color ColBW(fw::Color c);       // grey of the channels' integer mean
fw::Color ColLightest(fw::Color c); // same hue and saturation, full brightness

// The ten groups of named colours: titles ("Whites", …) and group texts
// ("White@FFFFFF#Ghost White@F8F8FF#…").
const QStringList& ColGroupTitles();
const QStringList& ColGroupTexts();
// The colour menu in the pop-up menu language: each title, "#" and its group
// text, the groups joined by "\".
QString ColMenuText();

// Six-digit colour text to colour name; made by InitColNames(), read only after.
inline fw::Ref<fw::Dictionary> gColNames;
// Makes gColNames afresh from the ten groups (a later name for the same
// colour replaces an earlier one: FF00FF is "Magenta").
void InitColNames();
// Adds the "name@RRGGBB" pieces of one group text.
void InitColNames(const QString& groupText);

// The colour menu, with the item lists before and after it (each followed or
// preceded by a separator when given). On a choice the name and the hex tag
// are stored and the answer is true; otherwise both stay as they were.
bool PopColorMenu(QString& chosenText, fw::Variant& chosenTag, const QString& before,
                  const QString& after);

// --- pop-up menus -------------------------------------------------------------
// The menu language: items separated by "\"; an item with "#" is a submenu
// (title#entry#entry…, the title itself also an entry tagged with itself); an
// entry "text@tag@ignored" shows text and returns tag; a submenu entry
// without "@" returns the title, a blank and the entry; "-" is a separator.
//   PopMenu("Align\\Align#Left#Right")   // "Align Left" when Left is chosen

// The chosen entry's shown text and tag; false (results untouched) when the
// menu is dismissed.
bool PopMenu(const QStringList& items, QString& chosenText, fw::Variant& chosenTag);
// The chosen tag; nil when dismissed.
fw::Variant PopMenu(const QStringList& items);
// The menu text split at "\"; the chosen tag as text, "" when dismissed.
QString PopMenu(const QString& menuText);
// One entry per item, shown as it stands ("-" a separator); the chosen text or "".
QString PopMenuSimple(const QStringList& items);
// The menu tree PopMenu shows for the items (for callers that pop it up
// themselves). Entries are named after their shown text.
std::unique_ptr<fw::MenuItem> BuildMenu(const QStringList& items);

// Pop-up menu controls. A row outside the list selects no row (-1).
// Refills the menu with the items and selects the last row equal to current
// (ignoring case), else row 0.
void SetupMenu(fw::PopupMenu& menu, const QStringList& items, const QString& current);
// Refills the menu with the names of objects 0 to min(last index, lastIndex)
// and selects row `selection`, or the last row when selection is -1.
void SetupNamedMenu(fw::PopupMenu& menu, const fw::Array<fw::Ref<cNamed>>& objects,
                    std::int64_t selection, std::int64_t lastIndex);
void SetupNamedMenu(fw::PopupMenu& menu, VariantVector& objects, std::int64_t selection,
                    std::int64_t lastIndex);
// Selects the last row equal to text, else row defaultRow.
void SetMenu(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow);

// Named lists: the index of the first object of that name (ignoring case), -1.
std::int64_t NameLookup(const QString& name, const fw::Array<fw::Ref<cNamed>>& objects);
// For each object of `from`, NameLookup of its name in `to`.
fw::Array<std::int64_t> NameMap(const fw::Array<fw::Ref<cNamed>>& from,
                                const fw::Array<fw::Ref<cNamed>>& to);

} // namespace tv::GeneralU

// ===== Window placement and screens =============================================
// (util/GeneralUPlacement.cpp; the ExtendsU halves are declared in util/ExtendsU.h)
#include <QRect>

namespace fw {
class Window;
} // namespace fw

namespace tv::GeneralU {

// A screen: its full bounds and the area left for windows (less the menu bar,
// the dock, panels). Global pixel coordinates.
struct ScreenArea {
    QRect bounds;
    QRect available;
};

// The screens the placement functions consult; the platform's when unset.
// Tests set a list of their own.
inline std::function<QList<ScreenArea>()> gScreens;
// The screens in the platform's order (through gScreens when set).
QList<ScreenArea> Screens();

// Places w against r by a code per axis (w's content area against r's):
// -2 just before r (left of / above it), -1 first edges aligned, 1 far edges
// aligned, 2 just after r, anything else centred (truncated toward zero).
// No screen is consulted; a null window or reference does nothing.
//   WindowPosition(dialog, parent, 0, 0)   // centred over the parent
void WindowPosition(fw::Window* w, fw::Window* r, int horizontal, int vertical);
// The first screen whose available area holds the point with more than
// `margin` pixels to spare on every side, or -1.
int ScreenLocate(int x, int y, int margin);
// The first screen whose full bounds hold the rectangle's corner (edges
// included); the corner is made relative to that screen. -1 (and the
// rectangle untouched) when none does.
int GetScreen(cRect& rect);
// The frontmost visible document window, or null.
fw::Window* GetFrontWindow();

} // namespace tv::GeneralU

// ===== List box and text field helpers ============================================
// (util/GeneralUListBox.cpp; the ExtendsU halves are declared in util/ExtendsU.h)
namespace fw {
class ListBox;
class TextField;
} // namespace fw

namespace tv::GeneralU {

// The leading number of the column's cell, less 1, as a double (-1 when the
// cell starts with no number), for each row taken in row order: every row
// when `all`, else the rows whose selected state differs from `unselected`
// (the selected rows when it is false).
fw::Ref<VariantVector> GetListBoxSelected(fw::ListBox& list, int column, bool all, bool unselected);
// Selects the row and deselects every other (a row outside the list: none);
// then repaints the list and its window.
void SelectInListBox(fw::ListBox& list, int row);
// The cell under a point of the list box, by the list's own rule (heading
// and scroll position included): true when the point is on a row and in a
// column; row and column get -1 where there is none.
bool CalcRowCol(const fw::ListBox& list, int x, int y, int& row, int& column);
// Selects the field's whole text and gives it the focus; with a text, sets
// the text first.
void SetSelected(fw::TextField& field);
void SetSelected(fw::TextField& field, const QString& text);

} // namespace tv::GeneralU

// ===== Mouse cursors, font menus and text measuring, diagnostic dumps ==============
// (util/CursorU.cpp, util/GeneralUFonts.cpp, util/GeneralUDumps.cpp)
class QObject;

namespace fw {
class Graphics;
class Picture;
class XmlNode;
} // namespace fw

namespace tv {
class OStream;
} // namespace tv

namespace tv::GeneralU {

// Sets the cursor of a code (CursorU::ForCode; a code without a cursor gives
// none, so the platform's own shows) on a target: null → the whole
// application; a CursorU::CursorKeeper (the formatted-text pane) → its
// itsMouseCursor, the control's own cursor untouched; a control or a window →
// its cursor. Any other object is left alone.
//   CursorSet(canvas, 13);   // the X cursor over the canvas
//   CursorSet(nullptr, -1);  // the application's override removed
void CursorSet(QObject* target, int code);

// The measuring pictures and their graphics: gGraphicsH holds the font of
// line heights and ascents (MeasureFont), gGraphicsW that of widths
// (StringU::StringWidth, TextWidth); the process's measurer
// (fw::textMetrics) measures in their settings. Made by Init (or at their
// first use when Init ran before the application object existed); whoever
// measures sets the font first.
inline std::shared_ptr<fw::Picture> mp1;
inline std::shared_ptr<fw::Graphics> gGraphicsH;
inline std::shared_ptr<fw::Picture> mp2;
inline std::shared_ptr<fw::Graphics> gGraphicsW;
// Makes the two measuring graphics when they do not exist yet.
void InitMeasuring();
fw::Graphics& GraphicsH();
fw::Graphics& GraphicsW();

// Appends "Serif", "Sans-serif", "Monospace", "-" and every installed font
// to the menu (nothing is removed first).
void SetupFontMenu(fw::PopupMenu& menu);
// Rows 0 to 2: the application's serif, sans-serif and fixed-width font;
// any other row (or none): the menu's shown text.
QString GetFontMenuFont(const fw::PopupMenu& menu);
// The line height of the font at the size, in whole pixels; the ascent in
// `ascent`. "Arial Unicode MS" below 20 points is 2 pixels lower in both.
std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent);
// The width of the widest line of the text (CR, LF and CR LF end lines).
std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold);

// Developer listings; a null stream means the log (Log()).
// "Text Encoding:" and the text's encoding (UTF-8 for any text; "Unknown"
// for an empty one), then an empty line.
void DumpStringEncoding(const QString& text, OStream* stream);
// One line per node: kind, name, value, child count; attributes ("A 1: ")
// and children (" 1: ") below it, indented by two blanks per level.
void DumpXMLNode(const fw::XmlNode& node, std::int64_t depth, OStream* stream);
// Each screen's bounds and available area.
void DumpScreens(OStream* stream);
// Each open window, front first: bounds and title.
void DumpWindows(OStream* stream);

} // namespace tv::GeneralU
