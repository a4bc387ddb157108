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
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {
class cText;
class DoublePair;
class Grid;
class GridWindowInterface;
} // namespace tv

namespace tv::GridU {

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

// ----- windows and analysis options (grid/GridUWindow.cpp) -----
namespace tv::GridU {

// A new grid window on the grid, shown and filled from it, through the
// window library's factory (GridWindowInterface::Construct); nil without one.
fw::Ref<GridWindowInterface> MakeGridWindow(const fw::Ref<Grid>& grid);
// The power text read as a number, bounded to 0.01..100, as its decimal text.
QString FixPower(const QString& power);

} // namespace tv::GridU

// ----- grid file formats (grid/formats/, grid/GridUStyles.cpp) -----
namespace tv::GridU {

// Brings the grid's comma-separated "Style" value to the default's number of
// fields: missing fields are taken from the default, extra ones cut.
void FixGridStyles(const fw::Ref<Grid>& grid);

// Reads a tab-separated table of one or more rating grids, one block of rows
// per grid, and appends one new grid per block to `grids` (not emptied
// first). True when the table was read to its end; false when it holds no
// "Grid" row or ends in rows that start no block (the grids read stay).
bool DecodeSSGridData(const QString& text, QList<fw::Ref<Grid>>& grids);

} // namespace tv::GridU

// ----- the web page of a grid (grid/GridUWeb.cpp) -----
namespace tv::GridU {

// The page that puts a grid on the web server, one piece per line: the head
// (base address <server>/Nimbrel/, utf-8, the scripts and the style sheet by
// which a saved copy is recognised), the title "Nimbrel " and the grid's name,
// the post form "grid" holding the grid's web form, a "Continue" button and a
// script that presses the button `buttonId` once the page is ready. The name
// and the button are escaped, so a grid name cannot add mark-up to the page.
// The first form asks the application for the server's address (switching the
// server on) through gServerAddress.
QString NimbrelHTML(Grid& grid, const QString& buttonId);
QString NimbrelHTML(Grid& grid, const QString& buttonId, const QString& serverAddress);
// The web grid server's address, switching the server on: the start window's,
// installed by the application (InstallWindows); "" without it.
inline std::function<QString()> gServerAddress;

} // namespace tv::GridU
