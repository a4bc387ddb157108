// The SOCIO analysis object: its parameters, the numbering of items, the run
// with its limits and its progress, and the result accessors.
#include "analysis/GridSOCIO.h"

#include <algorithm>
#include <limits>
#include <unistd.h>

#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "grid/OrderFlags.h"
#include "numeric/UMatrix.h"

namespace tv {

// The entry list is shared with the set passed in, not copied, so an entry pushed to or removed
// from either shows in both. bndG is read only once here, while RunRefusal asks Count() afresh, so
// the set must keep its size from construction to the end of the run.
GridSOCIO::GridSOCIO(const fw::Ref<GridVector>& grids, double power_, bool exchange, bool esame_,
                     const QString& requestor)
    : GridVector(grids) {
    // A power of 0 or below (or beyond 100) has no meaning for the distance
    // means: bound it as the power setting is bounded.
    power = fw::val(GridU::FixPower(fw::str(power_)));
    // The bounding above keeps power away from 0, so the quotient is finite; at the lower bound of
    // 0.01 it is 100.
    powerinv = 1 / power;
    bndG = Bound();
    mExchange = exchange;
    esame = esame_;
    mRequestor = requestor;
}

// Either function may be left empty, since each is tested before it is called. Nothing here
// synchronises with a run in progress, so set them before CalcSocioMatches starts on its thread.
void GridSOCIO::SetCallbacks(Post post, ShouldStop shouldStop) {
    mPost = std::move(post);
    mShouldStop = std::move(shouldStop);
}

// ----- limits -----

std::int64_t GridSOCIO::EstimateBytes(std::int64_t items, std::int64_t grids, std::int64_t commonConstructs,
                                      bool exchange) {
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Each product through checkedCount, whose overflow check refuses sizes
    // that no table could have.
    auto product = [&](std::int64_t a, std::int64_t b) {
        // A count of 0 ends here, before it would become a bound of -1. RunRefusal relies on this
        // when it passes 0 items to drop the item tables from the sum.
        if (a <= 0 || b <= 0)
            return std::int64_t(0);
        return fw::checkedCount({a - 1, b - 1}, most);
    };
    // For 30 items over 3 grids the terms are 30·29 = 870, 8·90 = 720 and 10·9 = 90, together 1680
    // bytes; an exchange analysis with 5 common constructs adds 8·9·5 = 360.
    std::int64_t bytes = product(items, items - 1);
    auto add = [&](std::int64_t more) {
        // Compared by subtraction because the sum itself could overflow; bytes is never negative,
        // so the difference always fits.
        if (more > most - bytes)
            throw fw::OutOfMemoryException(QStringLiteral("the tables of %1 items over %2 grids exceed any size")
                                               .arg(items)
                                               .arg(grids));
        bytes += more;
    };
    add(product(8, product(items, grids)));
    add(product(10, product(grids, grids)));
    if (exchange)
        add(product(8, product(product(grids, grids), commonConstructs)));
    return bytes;
}

std::int64_t GridSOCIO::MemoryLimit() {
    const std::int64_t gib = std::int64_t(1) << 30;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a value it cannot determine; the fixed 1 GiB then stands alone.
    if (pages <= 0 || size <= 0)
        return gib;
    return std::min(gib, std::int64_t(pages) * std::int64_t(size) / 2);
}

QString GridSOCIO::RunRefusal(std::int64_t limitBytes) {
    const std::int64_t grids = Count();
    if (grids < 2)
        return QStringLiteral("A SOCIO analysis needs at least 2 grids; %1 chosen.").arg(grids);
    // Items: constructs when the grids share elements (and in an exchange
    // analysis), elements when they share constructs.
    const bool constructItems = esame || mExchange;
    std::int64_t items = 0;
    for (std::int64_t g = 0; g < grids; ++g) {
        auto grid = GetGrid(g);
        const std::int64_t k = constructItems ? grid->Constructs->Count() : grid->Elements->Count();
        if (k == 0)
            return QStringLiteral("Grid %1 (%2) has no %3 to match.")
                .arg(g + 1)
                .arg(grid->MakeGridID(-1, QString()))
                .arg(constructItems ? QStringLiteral("constructs") : QStringLiteral("elements"));
        items += k;
    }
    std::int64_t total = 0, commonE = 0, commonC = 0;
    auto tooBig = [&](std::int64_t shown, std::int64_t bytes) {
        return QStringLiteral("A SOCIO analysis of %1 items over %2 grids needs %3 bytes, more than the %4 bytes "
                              "allowed.")
            .arg(shown)
            .arg(grids)
            .arg(bytes)
            .arg(limitBytes);
    };
    // An overflowing estimate becomes the largest number, so the caller gets a refusal text
    // instead of an exception.
    auto estimate = [&](std::int64_t items_, std::int64_t common) {
        try {
            return EstimateBytes(items_, grids, common, mExchange);
        } catch (const fw::OutOfMemoryException&) {
            return std::numeric_limits<std::int64_t>::max();
        }
    };
    // Item matching: the size is known from the counts alone, and is checked
    // before the common items are looked for (itself quadratic in the items).
    if (!mExchange) {
        const std::int64_t bytes = estimate(items, 0);
        if (bytes > limitBytes)
            return tooBig(items, bytes);
    }
    // The flag names the kind that is totalled, and the common count is of the other kind: true
    // totals constructs and counts shared elements. An exchange analysis needs both counts, so it
    // passes both tests.
    if (esame || mExchange)
        Count(true, total, commonE);    // elements in common
    if (!esame || mExchange)
        Count(false, total, commonC);   // constructs in common
    if (mExchange ? (commonE == 0 || commonC == 0) : (esame ? commonE == 0 : commonC == 0))
        return QStringLiteral("The %1 grids have no %2 in common.")
            .arg(grids)
            .arg(mExchange ? QStringLiteral("elements and constructs")
                           : (esame ? QStringLiteral("elements") : QStringLiteral("constructs")));
    if (mExchange) {
        // With 0 items only the grid tables count: 4 grids with 5 common constructs need 10·16 +
        // 8·16·5 = 800 bytes. This check has to wait until commonC is known.
        const std::int64_t bytes = estimate(0, commonC);
        if (bytes > limitBytes)
            return tooBig(commonC * grids, bytes);
    }
    return {};
}

// ----- the run -----

void GridSOCIO::CalcSocioMatches() {
    // A refusal is raised before the flags below are reset, so Completed() still answers for the
    // previous run.
    const QString refusal = RunRefusal(MemoryLimit());
    if (!refusal.isEmpty())
        throw fw::RuntimeException(refusal);
    // -1 is no per mille value, so the first progress of a new run is posted even when it is 0.
    mLastPermille = -1;
    mStopped = false;
    mCompleted = false;
    if (mExchange)
        CalcExchange();
    else if (esame)
        CalcEsame();
    else
        CalcCsame();
    // Reached after a stopped calculation as well, so the copies do not stay lined up. "end" is
    // posted with true in that case too; its handler must ask Completed() to tell the difference.
    ResetSorts(true, true);
    mCompleted = !mStopped;
    // Last: whoever handles "end" may read the analysis at once, so every
    // write of the run (the copies' orders, the completion) comes before it.
    if (mPost)
        mPost(QStringLiteral("end"), QVariant(true));
}

// The division truncates: of 3000 steps, 0 to 2 all give 0 and only the first of them is posted,
// step 3 gives 1. A total of 0 or less counts as finished.
void GridSOCIO::progress_(std::int64_t done, std::int64_t total) {
    const std::int64_t permille = total > 0 ? std::min<std::int64_t>(1000, done * 1000 / total) : 1000;
    if (permille == mLastPermille)
        return;
    mLastPermille = permille;
    if (mPost)
        mPost(QStringLiteral("progress"), QVariant(double(permille)));
}

// The answer latches: after one true the stop test is not asked again, and every later call
// answers true until the next run clears mStopped.
bool GridSOCIO::stopped_() {
    if (!mStopped && mShouldStop && mShouldStop())
        mStopped = true;
    return mStopped;
}

std::int64_t GridSOCIO::lineUp_(bool elements) {
    // Must come before the maps are read: the call puts the common items into each grid's order
    // list, so that entry k means the same item in every grid.
    const std::int64_t n = elements ? ESame(true) : CSame(true);
    auto& maps = elements ? mEMap : mCMap;
    maps.redim(bndG);
    for (std::int64_t g = 0; g <= bndG; ++g) {
        auto grid = GetGrid(g);
        auto& map = maps[g];
        map.redim(n - 1);
        // A construct's order entry may also stand for a reversal, so plainIndex reduces it to the
        // stored index; element entries are taken as they are.
        for (std::int64_t k = 0; k < n; ++k)
            map[k] = elements ? grid->GetESort(k) : plainIndex(grid->GetCSort(k));
    }
    return n;
}

// ----- numbering -----

void GridSOCIO::Init(const fw::Array<std::int64_t>& bounds) {
    // Bounds {2, 3} give offsets 0 and 3 and bndGI 6, seven items in all. A grid with bound -1
    // takes no numbers and shares its offset with the next. InitIdx reads these fields, so it runs
    // after them.
    bndI = bounds;
    offI.redim(bndG);
    std::int64_t t = 0;
    for (std::int64_t g = 0; g <= bndG; ++g) {
        offI[g] = t;
        t += bndI[g] + 1;
    }
    bndGI = t - 1;
    InitIdx();
    MatchAll = fw::Ref<Int16MatrixT>::make(bndGI, std::int16_t(10000), 0.01);
}

// The way back from global number to grid and item: with bounds {2, 3}, entry 4 holds the pair (1,
// 1).
void GridSOCIO::InitIdx() {
    idx.redim(bndGI);
    for (std::int64_t g = 0; g <= bndG; ++g)
        for (std::int64_t k = 0; k <= bndI[g]; ++k)
            idx[offI[g] + k] = UMatrix::Pack(g, k);
}

QString GridSOCIO::PowerStr() const {
    return power == 1 ? QString() : QStringLiteral(" [Power: ") + fw::str(power) + QStringLiteral("]");
}

QString GridSOCIO::MakeParam(const QString& source) const {
    // mExchange is tested first, as in CalcSocioMatches, so an exchange analysis is kind 3
    // whatever esame holds.
    const int kind = mExchange ? 3 : (esame ? 1 : 2);
    const QChar tab(9);
    return source + tab + QString::number(kind) + tab + QString::number(Bound() + 1) + tab + QString::number(ne) +
           tab + QString::number(nc) + tab + fw::str(power);
}

// ----- accessors -----

fw::Array2D<double> GridSOCIO::GetMatchG() const {
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::GetMatchG: no analysis has run"));
    return MatchG->GetMatrixCopyD();
}

fw::Array2D<std::int64_t> GridSOCIO::GetSocioSort() const { return UMatrix::A2I(MatchGSort); }

// Init fills idx without any scores, so the pairs are handed out only when MatchI has entries.
fw::Array2D<std::int64_t> GridSOCIO::GetModeSort() const { return UMatrix::A2I(MatchI.isEmpty() ? fw::Array<std::uint64_t>() : idx); }

fw::Array<double> GridSOCIO::GetModeScore() const {
    fw::Array<double> out;
    // redim takes the last index, not the count, so an empty score list gives a bound of -1 and an
    // empty result.
    out.redim(MatchISort.count() - 1);
    for (qsizetype i = 0; i < MatchISort.count(); ++i)
        out[i] = MatchISort[i] * 0.01;
    return out;
}

double GridSOCIO::GetModeScore(std::int64_t grid, std::int64_t item) const {
    if (grid < 0 || grid >= offI.count())
        throw fw::OutOfBoundsException(QStringLiteral("GridSOCIO::GetModeScore: no grid %1").arg(grid));
    // The grid number is checked first because offI is read here. Scores are stored as hundredths:
    // 8750 is answered as 87.5.
    const std::int64_t x = offI[grid] + item;
    if (x < 0 || x >= MatchI.count())
        throw fw::OutOfBoundsException(QStringLiteral("GridSOCIO::GetModeScore: no score for item %1").arg(x));
    return MatchI[x] * 0.01;
}

double GridSOCIO::GetMatch(std::int64_t g1, std::int64_t k1, std::int64_t g2, std::int64_t k2) const {
    if (!MatchAll)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::GetMatch: no matching has run"));
    return MatchAll->GetData(offI[g1] + k1, offI[g2] + k2);
}

} // namespace tv
