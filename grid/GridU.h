#pragma once
// The grid helper module: free functions over grids and their values.
//
//   tv::GridU::MetaIndex("!");                            // 2
//   tv::GridU::Dist(fw::Variant(0), fw::Variant(4), 0.25, 0.25, true);   // 1
#include <cstdint>
#include <functional>

#include <QList>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace fw {
class Dictionary;
} // namespace fw

namespace tv {
class cText;
class DoublePair;
class Grid;
class GridWindowInterface;
class Map;
class MapWindowInterface;
class Node;
class OStream;
} // namespace tv

namespace tv::GridU {

// A posted form or a small file may not make a grid far larger than itself:
// beyond this many cells, the element records must hold at least one
// character per cell.
inline constexpr std::int64_t gFreeCells = 1000000;
// Whether a text of that many characters may make that many cells.
inline bool CellsVouchedFor(std::int64_t cells, std::int64_t characters) { return cells <= gFreeCells + characters; }

// A stored value's text; an object stored in its place has none.
inline QString TextOf(const fw::Variant& v) { return v.isObject() ? QString() : v.toString(); }

// A keyed value's key as a message shows it: its line ends and TABs written
// \r, \n and \t.
QString ShownKey(const QString& key);
// Why a grid cannot keep a keyed value under the key, in words that name it
// as ShownKey shows it ("the key of the keyed value ... holds a line end or
// a TAB, ..."): the native text writes a key as it stands, so a line end or
// a TAB would end the key and its record there, in the file as in an undo
// step or a copy. "" for any other key.
QString KeyRefusal(const QString& key);
// KeyRefusal of the first keyed value among the records ("_Key" holds the
// value of "Key") whose key a grid cannot keep; "" when it can keep them all.
QString KeyRefusalAmong(const fw::Ref<fw::Dictionary>& records);

// The slot of a meta code: "?" 1, "!" 2, "*" 3, "^" 4, "~" 5 (never 0; any
// other text sorts to 2 or 5 by its order against "?").
std::int64_t MetaIndex(const QString& code);
// The meta codes by slot: "" at slot 0, then "?", "!", "*", "^", "~".
fw::Array<QString> MetaStr();

// The distance, 0 to 1, of two stored values, each number multiplied by its
// construct's scale factor. Ordered numbers: the difference; unordered: 0 when
// their whole parts agree, else 1. Meta codes: both "~", either "*" or both
// "^" give 0; one "^" gives 1 - |v*s - 0.5| for the other value v (a code
// counts 0); anything else 1.
double Dist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB, bool ordered);
// The same with numbers always ordered; `reversed` receives the distance of a
// to the mirror image of b, |a*fa + b*fb - 1| (the distance itself when a meta
// code takes part).
double Dist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB, double& reversed);
// (Both forms: a factor that is no finite number, 1 / 0 for a construct of
// zero range, counts as 0, so every value of that construct sits at one point.)
// A number as both forms of Dist read it (the value times the usable
// factor) into `scaled`; false, leaving it alone, for a meta code. The
// ordered distance of two numbers is the absolute difference of theirs.
bool ScaledNumber(const fw::Variant& v, double factor, double& scaled);

// True when the line is not a row of n ratings of the older grid text: with
// commas, unless it has n fields; else unless it has n characters each of
// "0123456789BNU?!^*~" (letters in either case).
bool NotRatings(const QString& line, std::int64_t n);

} // namespace tv::GridU

// ----- eigenvalue models, tie runs and spacing (grid/GridUNumbers.cpp) -----
namespace tv::GridU {

// The broken-stick percentages of n + 1 components, largest first, summing
// to 100: entry k is 100 / (n + 1) times the sum of 1/j for j from k + 1 to
// n + 1. n = -1 gives an empty list.
fw::Array<double> EVDistrib(std::int64_t n);
// Where the observed percentages rise from below the expected ones (at the
// higher component) to at or above them, linearly interpolated: (component
// position from 1, observed percentage), from the last component towards the
// first. `expected` must be at least as long as `observed`.
fw::Array<fw::Ref<DoublePair>> EVCross(const fw::Array<double>& observed, const fw::Array<double>& expected);
// At the highest index of each run of equal values (ascending list), the
// run's length; counts is resized to the values and other entries are kept.
void SetupCounts(const fw::Array<float>& values, fw::Array<std::int64_t>& counts);
// At the highest index of each run: the mean of the ranks it covers (rank 1
// the largest value) and "H", "I" or "L" for the top, middle and bottom third
// of n items. A count below 1 counts as a run of one, so the walk always ends.
void SetupIndices(const fw::Array<float>& values, const fw::Array<std::int64_t>& counts,
                  fw::Array<float>& meanRanks, fw::Array<QString>& labels, std::int64_t n);
// The layout numbers of histograms from the text after a parameter string's
// flags: the number before the first blank (3), then comma fields 2 to 6
// (value 1, 8, 8, 4, 1); defaults in brackets stand for empty fields.
void DecodeHistoSpacing(const QString& text, std::int64_t& barWidth, std::int64_t& unitHeight,
                        std::int64_t& histogramGap, std::int64_t& fourth, std::int64_t& fifth,
                        std::int64_t& barGap);
// The same for scree plots: points per tick (1, limited to 1 or 2), tick
// height (3), component distance (20) and margin (10).
void DecodeScreeSpacing(const QString& text, std::int64_t& pointsPerTick, std::int64_t& tickHeight,
                        std::int64_t& step, std::int64_t& margin);

} // namespace tv::GridU

// ----- grid header summary (grid/GridUHeader.cpp) -----
namespace tv::GridU {

// The summary of the grid text at the cursor, read from its header lines
// alone: construct count, element count, name, note, status, date, time and
// place joined by TAB, as the text holds them; "" for a text that is no grid
// header (a current header needs all its 11 fields).
QString DecodeHeader(cText& text);

} // namespace tv::GridU

// ----- analysis nets (grid/GridUNets.cpp) -----
namespace tv::GridU {

// The x of a title or footer that is centred on the net's contents.
inline constexpr std::int64_t kCentred = -10000;

// A fresh net for an analysis picture with the node and link types of the
// grid's "Style" value for the flags (MakeGridStyles), its background the
// fill of "gT" and marked unchanged. With a title it is the net of a new net
// window of that title, which `window` then holds; without one (or when no
// window can be made) `window` is set to nil and the net stands alone. A
// window held before is left as it is.
fw::Ref<Map> MakeAnalysisMap(fw::Ref<MapWindowInterface>& window, const fw::Ref<Grid>& grid, std::int64_t flags,
                             const QString& title);
// The same for a socionet, whose types are copies of the source net's node
// types 0 and 1, then its "Grid" and "Title" node types and its "Line",
// "Arrow" and "Arrow-" link types where the net lacks them, then the
// defaults; its background and black-and-white settings are the source's
// and its "Creator" is "Socionets" (TAB and the detail when there is one).
fw::Ref<Map> MakeSOCIOMap(fw::Ref<MapWindowInterface>& window, const fw::Ref<Map>& source, const QString& detail,
                          const QString& title);
// A title node (type 0, note "T") above the picture: the title, a carriage
// return and the subtitle in double quotes when there is one, centred on x
// (kCentred: on the contents) with its bottom edge y below the top of the
// contents' bounds (the nodes' extent widened by 4).
fw::Ref<Node> DrawTitle(const fw::Ref<Map>& net, const QString& title, const QString& subtitle, std::int64_t x,
                        std::int64_t y);
// A footer node (type 0, note "F") centred on x, its top y below the bottom
// of the contents' bounds.
void DrawFooter(const fw::Ref<Map>& net, const QString& text, std::int64_t x, std::int64_t y);

} // namespace tv::GridU

// ----- windows and analysis options (grid/GridUWindow.cpp) -----
namespace tv::GridU {

// A new grid window on the grid, shown and filled from it, through the
// window library's factory (GridWindowInterface::Construct); nil without one.
fw::Ref<GridWindowInterface> MakeGridWindow(const fw::Ref<Grid>& grid);
// A grid the program made that has no file yet (a mean grid, a class
// grid): its window as MakeGridWindow makes it, titled and marked changed,
// so that a close asks about it and the keep of unsaved work has it.
fw::Ref<GridWindowInterface> OpenMadeGrid(const fw::Ref<Grid>& grid, const QString& title);
// The power text read as a number, bounded to 0.01..100, as its decimal text.
QString FixPower(const QString& power);
// What a read of a grid file gave.
struct GridFileRead {
    fw::FolderItem file;    // the file read (where the link leads, with followLink)
    bool there = false;     // something other than a folder was there
    bool stopped = false;   // the wait was stopped: nothing was read
    fw::Ref<Grid> grid;     // nil for no file, a folder, a file that cannot be read or one that is no grid
};
// The grid a file holds, read by its kind (the file set on it): the looks
// and the read made on a worker under the box whose line is `what`, by its
// child (LookAside), so that a disk that stops answering holds neither the
// windows nor the program's end; the grid is made of the bytes here. Only a
// regular file is read, no more than a grid file may hold. With
// `followLink`, a link is followed first where a write may follow it
// (FileU::Resolve), as a drop gives a file.
GridFileRead ReadGridFile(const fw::FolderItem& file, const QString& what, bool followLink = false);

} // namespace tv::GridU

// ----- analysis net styles and report styles (grid/GridUStyles.cpp, grid/GridUTextStyles.cpp) -----
namespace tv::GridU {

// The grid's comma-separated "Style" value (the default's 28 fields: size,
// font, colours of background, titles, elements, constructs, values, lines,
// rating thirds, label links, dimension lines, axes, plane, two flag words,
// scree colours, class description colours, fixed-width size and font,
// Voronoi cells) made into node and link types on the net: "gT", "gE", "gC",
// "gR" (indices 0 to 3), "gS" with flags 8; "Arrow" and the net's defaults
// with flags 2, then "gL", "gA", "gD", "gP" with flags 4 as well. The net's
// background colour is the fill of "gT"; field 17 sets its black-and-white
// (2) and no-background (1) settings. A value of fewer than 18 fields is
// first rewritten in the 21-field layout (older 14-field values reordered),
// also with no net. Every field missing or unreadable reads as the default's.
void MakeGridStyles(const fw::Ref<Map>& net, const fw::Ref<Grid>& grid, std::int64_t flags);
// Brings the grid's "Style" value to the default's number of fields: a value
// of fewer than 15 is rewritten first; missing fields are taken from the
// default, extra ones cut.
void FixGridStyles(const fw::Ref<Grid>& grid);

// The report fonts, as the last MakeTextStyles set them ("" and 0 before).
inline QString TextFont;
inline std::int64_t TextSize = 0;
inline QString MonoFont;
inline std::int64_t MonoSize = 0;
// Sets the report fonts from the style text (the grid's "Style" value when
// empty): body size and font from fields 1 and 2, fixed-width size and font
// from fields 26 and 27 when the text has 27 fields, else 10 and FontFW.
void MakeTextStyles(const fw::Ref<Grid>& grid, const QString& style);
// Prepares the stream for a report of the kind ("Class", "ClassDlg",
// "Match", "Focus", "PrinCom"; any other gets the common styles): its
// background, a default tab of 0.6 inch, the measuring font, and the styles
// "Element", "Construct", "Value", "Title", "Subtitle" and those of the kind
// ("Body", "Rule", "Data", "Class", "Semantic", "Logical", "Link"). Styles
// that the stream's document has already are left as they are.
void SetupStyles(const QString& kind, OStream& stream, const fw::Ref<Grid>& grid);
// One section of an analysis report: an empty "Subtitle" paragraph that takes
// the heading, a "Data" paragraph, then the table's text; heading and table
// in the section's character style.
void WriteReportSection(OStream& stream, const QString& heading, const QString& style, const QString& table);

} // namespace tv::GridU

// ----- overlap removal (grid/GridUOverlap.cpp) -----
namespace tv::GridU {

// Pulls the overlapping (or touching) boxes of plotted nodes apart, moving
// them vertically only: the list is sorted by centre y (stable) and, from
// the first node whose centre lies below y = 0, colliding nodes above are
// set onto the top edge of the node they meet and those below onto its
// bottom edge. The links of every moved node are recomputed, nothing is
// invalidated. Fewer than two nodes: nothing changes.
void FixOverlap(fw::Array<fw::Ref<Node>>& nodes);

} // namespace tv::GridU

// ----- grid file formats (grid/formats/) -----
namespace tv::GridU {

// Reads a tab-separated table of one or more rating grids, one block of rows
// per grid, and appends one new grid per block to `grids` (not emptied
// first). True when the table was read to its end; false when it holds no
// "Grid" row or ends in rows that start no block (the grids read stay), or
// when its blocks would make more cells than its length vouches for: then
// no grid is appended and `reason`, when given, says why.
bool DecodeSSGridData(const QString& text, QList<fw::Ref<Grid>>& grids, QString* reason = nullptr);

} // namespace tv::GridU

// ----- the web page of a grid (grid/GridUWeb.cpp) -----
namespace tv::GridU {

// The page that hands a grid to the web server, one line each: the head
// (base address http://<server>/Nimbrel/, utf-8, the scripts and the style
// sheet by which a saved copy is recognised), the title "Nimbrel " and the
// grid's name, the post form "grid" holding the grid's web form, the page's
// own mark (the hidden field "NimbrelToken": 32 hexadecimal digits of 128
// random bits, by which a server script knows a second post of one page),
// the "Continue" button and the script that calls doBtn with the action once
// the page is ready. The name is HTML-escaped and the action written as a
// script string, so that neither can add mark-up or script to the page.
// The first form asks gServerAddress for the address (which starts nothing).
QString NimbrelHTML(Grid& grid, const QString& action);
QString NimbrelHTML(Grid& grid, const QString& action, const QString& serverAddress);
// The bytes a browser posts back from the grid's page (its hidden fields and
// the action's and the mark's fields, URL-encoded, "&" between), counted from the grid's
// records without making the page; the count stops once it is past `most`
// and answers what it has reached then. The action's field counts the
// action or Continue's "OK", whichever posts more. Each text is counted
// where it stands, without a copy; `between`, when given, is called after
// each record.
qsizetype PagePostedBytes(Grid& grid, const QString& action, qsizetype most,
                          const std::function<void()>& between = nullptr);
// Builds the page, saves it under a new random name in "ServerDocs" of the
// documents folder and opens it through the server in the browser. The page
// is built from a copy of the grid on a thread of its own while the main
// loop serves only the web server (fw::runServingTheNetwork): its clients
// are answered meanwhile, also between the parts of the copy the main
// thread makes first (Grid::CopyingToEncode), and the user's input waits
// until the page is written. False,
// saying why, when the server is off, when the page would post more fields
// (ServerU::kMaxFormFields, counted before the copy is made) or bytes
// (HttpRequest::kMaxBody, counted from the copy's records before the page is
// made: PagePostedBytes) than the server takes, or when the page cannot be
// saved; no page is written and no browser opens then. When no browser can be opened (none is installed,
// the desktop's opener fails) an alert says so and gives the page's address,
// how long it serves and to whom.
// The server's log says that the page is made, until when it serves and that
// its address says its time is over after that (gServerLog).
// The page is removed gTransferPageLife ms later, or when the next transfer
// begins; its name then goes to the server's expired pages
// (ServerU::PageExpired).
// The page goes with the program too, however it ends (Quit, a signal, the
// display's loss); its name is listed in "ServerData/Grid pages.txt" before
// it is written, so that its address says its time is over at every later
// start.
bool NimbrelTransfer(const fw::Ref<Grid>& grid, const QString& action);
inline int gTransferPageLife = 120000;
// At the start: every grid page an earlier run left in ServerDocs (a kill,
// a crash, a power cut gave it no time to go) is removed, and the address
// of each page listed as made, and of each page removed, says its time is
// over (ServerU::PageExpired).
void SweepEarlierPages();
// Called on the page's thread once the page is made, before it is handed
// back (tests hold the thread there while the server answers).
inline std::function<void()> gPageMadeForTests;
// The count of the page's bytes, then the copy of the grid its page is made
// from, are made on the main thread in parts of at most this many
// microseconds, the server's clients answered between them.
inline double gPageCopyPartMicroseconds = 5000;
// Called on the main thread before each part of that copy: the part is made
// when it answers true, and otherwise the clients are answered and it is
// asked again (tests hold the copy there while the server answers).
inline std::function<bool()> gPageCopyPartForTests;

// The web grid server's address ("host" or "host:port") while it runs; ""
// when it is off or there is no application. Asking starts nothing. The
// application installs it (InstallWindows).
inline std::function<QString()> gServerAddress;
// One entry, with its time stamp, in the web grid server's log; unset
// without an application. The application installs it (InstallWindows).
inline std::function<void(const QString&)> gServerLog;

} // namespace tv::GridU
