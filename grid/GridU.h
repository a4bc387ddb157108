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
