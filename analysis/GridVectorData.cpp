// Data arrays over a set of grids and the counts per grid.
//
// The arrays are grid × common construct × common element, in the first
// grid's order: elements are lined up first, then constructs, the values
// read through each grid's lined-up order lists, and every order list is
// reset at the end (a failure on the way leaves them lined up).
#include <algorithm>
#include <vector>

#include "analysis/GridVector.h"
#include "framework/core/Exceptions.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/OrderFlags.h"
#include "grid/cRange.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Lines the set up and sizes the array to grids × common constructs ×
// common elements; the first grid's copy over the common items into `first`.
template <class T>
void lineUp(GridVector& set, fw::Array3D<T>& array, fw::Ref<Grid>& first, std::int64_t& nc, std::int64_t& ne) {
    array.redim(-1, -1, -1);
    ne = set.ESame(true);
    nc = set.CSame(true);
    if (set.Count() > 0) {
        const fw::Ref<Grid> g = set.GetGrid(0);
        first = g->CloneSortedGrid();
        // The copy shows each construct the way round the arrays give its
        // values: one the first grid shows reversed is turned over.
        for (std::int64_t i = 0; i < nc; ++i)
            if (isReversed(g->GetCSort(i)))
                first->Constructs->GetConstruct(i)->Flip();
    }
    array.redim(set.Bound(), nc - 1, ne - 1);
}

} // namespace

fw::Array3D<double> GridVector::GetGridData(fw::Array3D<std::uint8_t>& codes, fw::Ref<Grid>& first) {
    fw::Array3D<double> values;
    std::int64_t nc = 0;
    std::int64_t ne = 0;
    lineUp(*this, values, first, nc, ne);
    codes.redim(Bound(), nc - 1, ne - 1);
    // A grid's constructs are gathered first and their values read after:
    // each construct's value list lies elsewhere on the heap, so the next
    // list is fetched while the current one is read instead of each read
    // waiting for its own list.
    struct Row {
        fw::Ref<Construct> c;
        const fw::Variant* cells = nullptr;       // the general form, or
        const std::int16_t* codes = nullptr;      // the compact one
        qsizetype count = 0;
        double low = 0;
        double high = 0;
        bool reversed = false;
    };
    std::vector<Row> rows(std::size_t(std::max<std::int64_t>(nc, 0)));
    const auto fetch = [](const Row& r) {
        const char* from = r.codes ? reinterpret_cast<const char*>(r.codes) : reinterpret_cast<const char*>(r.cells);
        const char* to = r.codes ? reinterpret_cast<const char*>(r.codes + r.count)
                                 : reinterpret_cast<const char*>(r.cells + r.count);
        for (; from < to; from += 64)
            __builtin_prefetch(from);
    };
    std::vector<std::int64_t> stored(std::size_t(std::max<std::int64_t>(ne, 0)));
    for (std::int64_t k = 0; k < Count(); ++k) {
        const fw::Ref<Grid> g = GetGrid(k);
        // Construct::GetVal with its code, cell by cell, the element order
        // read once per grid.
        for (std::int64_t j = 0; j < ne; ++j)
            stored[std::size_t(j)] = g->GetESort(j);
        for (std::int64_t i = 0; i < nc; ++i) {
            Row& r = rows[std::size_t(i)];
            r.c = g->GetSConstruct(i);
            r.low = r.c->Ranges[0]->Min;
            r.high = r.c->Ranges[0]->Max;
            r.reversed = r.c->rev;
            r.codes = r.c->CompactCodes();
            r.cells = r.codes ? nullptr : r.c->GeneralValues();
            r.count = qsizetype(r.c->ValueCount());
        }
        if (nc > 0)
            fetch(rows[0]);
        for (std::int64_t i = 0; i < nc; ++i) {
            const Row& r = rows[std::size_t(i)];
            if (i + 1 < nc)
                fetch(rows[std::size_t(i + 1)]);
            const double low = r.low;
            const double high = r.high;
            const double midpoint = (low + high) * 0.5;
            const bool reversed = r.reversed;
            // The construct's stored values read in place, each cell written
            // straight into its row of the arrays (checked once per row).
            const fw::Variant* cells = r.cells;
            const qsizetype count = r.count;
            double* out = values.row(k, i);
            std::uint8_t* outCodes = codes.row(k, i);
            const auto check = [count](std::int64_t at) {
                if (at < 0 || at >= count)
                    throw fw::OutOfBoundsException(
                        QStringLiteral("Element %1 of a construct with %2")
                            .arg(at)
                            .arg(StringU::CountStr(count, QStringLiteral("value"), QStringLiteral("values"))));
            };
            if (const std::int16_t* compact = r.codes) {
                // The same values from their codes: a number as the stored
                // number, a meta code as its place in "?!*^~" (nil as 0).
                for (std::int64_t j = 0; j < ne; ++j) {
                    const std::int64_t at = stored[std::size_t(j)];
                    check(at);
                    const std::int16_t cell = compact[at];
                    const bool number = ValueCode::isNumber(cell);
                    const std::uint8_t code = number ? 0 : std::uint8_t(ValueCode::meta(cell));
                    const double x = number ? double(cell) : 0;
                    out[j] = !number && code != 0 ? midpoint : reversed ? high - x : x + low;
                    outCodes[j] = code;
                }
                continue;
            }
            for (std::int64_t j = 0; j < ne; ++j) {
                const std::int64_t at = stored[std::size_t(j)];
                check(at);
                const fw::Variant& cell = cells[at];
                std::uint8_t code = 0;
                double v = 0;
                // Numbers first: the kind test of a text costs more per cell.
                if (!cell.isNumeric() && cell.isString()) {
                    code = std::uint8_t(QStringLiteral("?!*^~").indexOf(cell.toString()) + 1);
                    v = midpoint;
                } else {
                    // A construct shown reversed gives its value as shown,
                    // the mirror image on its scale.
                    v = reversed ? high - cell.toDouble() : cell.toDouble() + low;
                }
                out[j] = v;
                outCodes[j] = code;
            }
        }
    }
    ResetSorts(true, true);
    return values;
}

fw::Array3D<double> GridVector::GetGridData(fw::Ref<Grid>& first) {
    // The same values as the masked form, whichever way a caller asks.
    fw::Array3D<std::uint8_t> codes;
    return GetGridData(codes, first);
}

std::int64_t GridVector::Statistics(std::int64_t& minE, std::int64_t& maxE, double& meanE, std::int64_t& minC,
                                    std::int64_t& maxC, double& meanC) const {
    minE = maxE = minC = maxC = 0;
    meanE = meanC = 0;
    const std::int64_t n = Count();
    if (n == 0)
        return 0;
    double sumE = 0;
    double sumC = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        const fw::Ref<Grid> g = GetGrid(k);
        const std::int64_t e = g->Elements->Count();
        const std::int64_t c = g->Constructs->Count();
        minE = k == 0 ? e : std::min(minE, e);
        maxE = k == 0 ? e : std::max(maxE, e);
        minC = k == 0 ? c : std::min(minC, c);
        maxC = k == 0 ? c : std::max(maxC, c);
        sumE += double(e);
        sumC += double(c);
    }
    meanE = sumE / double(n);
    meanC = sumC / double(n);
    return n;
}

} // namespace tv
