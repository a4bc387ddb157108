#pragma once
// One SOCIO analysis of a set of grids: every item of every grid (its
// constructs when the grids share elements, its elements when they share
// constructs) matched with every item of the other grids over the common
// ground, condensed into links between grids and a mode score per item; or,
// in an exchange analysis, the grids compared cell by cell over both their
// common elements and common constructs.
//
// The analysis is itself a grid set. It runs over copies of the grids (the
// caller makes them), so lining their order lists up touches nothing the
// user sees; it keeps, per grid, the map from common position to stored
// index, and every output reads the copies and that map.
//
// The run (CalcSocioMatches) is meant for a worker thread. It knows no
// window: it posts ("progress", per mille) and ("end", true) through the
// poster it was given and asks the stop test at every outer step. A stopped
// run keeps the results it had before (Completed() stays false for it).
//
//   auto socio = fw::Ref<tv::GridSOCIO>::make(copies, 1.0, false, true, "Socio");
//   socio->SetCallbacks(post, shouldStop);
//   socio->CalcSocioMatches();
//   socio->GetMatchG();                       // links in per cent
//
// The operations live by topic: GridSOCIO.cpp (the object, numbering, the
// run and its limits), SocioMatching.cpp (item matching), SocioLinks.cpp
// (links, mode scores, their summaries), SocioExchange.cpp (exchange
// analysis), SocioReports.cpp (text reports), SocioModeGrids.cpp (mode
// grids), SocioMetaGrid.cpp (meta grid).
#include <cstdint>
#include <functional>
#include <vector>

#include <QString>
#include <QVariant>

#include "analysis/GridVector.h"
#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/Int16Matrix.h"
#include "numeric/Int16MatrixT.h"

namespace tv {

class Map;
class OStream;
class OStyle;

class GridSOCIO : public GridVector {
public:
    using Post = std::function<void(const QString& key, const QVariant& value)>;
    using ShouldStop = std::function<bool()>;

    // Shares the set's entry list; the power is bounded as the power setting
    // is (0.01..100) before it is used.
    GridSOCIO(const fw::Ref<GridVector>& grids, double power, bool exchange, bool esame, const QString& requestor);
    QString className() const override { return QStringLiteral("GridSOCIO"); }

    void SetCallbacks(Post post, ShouldStop shouldStop);

    // --- the run and its limits (GridSOCIO.cpp) ---------------------------------------
    // The bytes one run's tables take: I(I−1) + 8·I·G + 10·G² for I items and
    // G grids, plus 8·G²·nc for an exchange analysis (nc common constructs).
    // OutOfMemoryException when the count overflows.
    static std::int64_t EstimateBytes(std::int64_t items, std::int64_t grids, std::int64_t commonConstructs,
                                      bool exchange);
    // The most bytes a run may take: 1 GiB or half the physical memory,
    // whichever is smaller.
    static std::int64_t MemoryLimit();
    // Empty when the run can go ahead, else the message that refuses it:
    // fewer than 2 grids, a grid without items, nothing in common, or tables
    // beyond `limitBytes` (the counts and the bytes named). Reads counts
    // only; lines nothing up and allocates nothing.
    QString RunRefusal(std::int64_t limitBytes);
    // The run: the exchange analysis or the item matching, then the copies'
    // order lists reset. Raises RuntimeException with RunRefusal's message
    // (at MemoryLimit) before anything is allocated.
    void CalcSocioMatches();
    // True once a run has finished without being stopped.
    bool Completed() const { return mCompleted; }

    // --- numbering (GridSOCIO.cpp) ----------------------------------------------------
    // bounds(g): the last item index of grid g (−1 for none).
    void Init(const fw::Array<std::int64_t>& bounds);
    void InitIdx();
    // The socionet's own layout step: there is none, the map places its nodes.
    void CalcLayout() {}
    // "" at power 1, else " [Power: p]".
    QString PowerStr() const;
    // source TAB kind (3 exchange, 1 elements in common, 2 constructs) TAB
    // grids TAB ne TAB nc TAB power.
    QString MakeParam(const QString& source) const;

    // --- accessors (GridSOCIO.cpp) ----------------------------------------------------
    // NilObjectException before a run made them.
    fw::Array2D<double> GetMatchG() const;
    fw::Array2D<std::int64_t> GetSocioSort() const;
    fw::Array2D<std::int64_t> GetModeSort() const;
    fw::Array<double> GetModeScore() const;
    // OutOfBoundsException when there is no such score.
    double GetModeScore(std::int64_t grid, std::int64_t item) const;
    double GetMatch(std::int64_t g1, std::int64_t k1, std::int64_t g2, std::int64_t k2) const;

    // --- item matching (SocioMatching.cpp) ---------------------------------------------
    void CalcEsame();
    void CalcCsame();
    // Summed powered distance of two constructs (items i, j) over the common
    // elements, the smaller of plain and reversed; `reversed` tells which.
    double DistC(std::int64_t i, std::int64_t j, bool& reversed) const;
    // Of two elements over the common constructs.
    double DistE(std::int64_t i, std::int64_t j) const;

    // --- links and mode scores (SocioLinks.cpp) --------------------------------------
    // From the nearest-item table: item x, grid g at x·(bndG + 1) + g, the
    // smallest mean powered distance of x to an item of g (1e11 for none).
    void CalcSocioLinks(const std::vector<double>& nearest);
    void CalcSocioMode(const std::vector<double>& nearest);
    // The mean's 1/power root, without pow at powers 1 and 2.
    double rootOf(double mean) const;
    // 10000 × (1 − root) rounded halves away from zero (or truncated, a value
    // within rounding noise of a whole number taken as that number), kept
    // within lo..hi so that it fits its 16 bits (NaN gives 0).
    static std::int32_t hundredthsOf(double root, bool truncate = false, std::int32_t lo = -10000,
                                     std::int32_t hi = 10000);
    std::int64_t CountModeAbove(double cutoff) const;
    std::int64_t GetSocioLinksVal(double cutoff, std::int64_t& linked, std::int64_t& atCutoff, double& lowest,
                                  double& allLinked, double& highest) const;
    fw::Array<QString> GetSocioLinksValA(float cutoff) const;
    double GetSOCIOLinkedVal() const;

    // --- exchange analysis (SocioExchange.cpp) -----------------------------------------
    void CalcExchange();
    // Common construct × common element mean ratings of the grids whose
    // exchange score on the construct is at or above the cutoff; `counts`
    // gets the number of grids per construct.
    fw::Ref<DoubleMatrix> CalcModeMeans(double cutoff, fw::Array<std::int64_t>& counts);
    // The stored construct index of common construct position c of grid g
    // (exchange analysis).
    std::int64_t CommonConstruct(std::int64_t g, std::int64_t c) const;

    // --- text reports (SocioReports.cpp) ------------------------------------------------
    // styles: entry 0 body, entry 1 headings.
    void OutputModeValues(double cutoff, std::int64_t flags, OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles);
    void OutputSocioNetMatrixText(std::int64_t flags, OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles);
    void OutputSocioNetSortedText(double cutoff, std::int64_t flags, std::int64_t onlyGrid, OStream& stream,
                                  const fw::Array<fw::Ref<OStyle>>& styles);

    // The "Layout" developer command's window: an empty report window with
    // the title, left unchanged.
    void OutputLayoutText(const QString& title);
    // One row per item (global index): its grid's identifier, then for
    // elements the name and its mode score ("##0.00"), for constructs the
    // left pole, the right pole, the name and the score.
    fw::Array2D<QString> GetContentx(std::int64_t flags) const;

    // --- mode grids (SocioModeGrids.cpp) ------------------------------------------------
    // A new grid over the common elements (constructs) holding every construct
    // (element) whose mode score is at or above the cut-off, best first, each
    // noted with its grid's identifier; then the reference grid's remaining
    // items (−1: none) noted "*". Lines the copies' shared kind up and resets
    // the other. `fold` asks, in an exchange analysis, for the grid of mean
    // ratings instead.
    fw::Ref<Grid> MakeModeGrid(double cutoff, std::int64_t flags, std::int64_t referenceGrid, bool fold,
                               std::int64_t decimals);
    fw::Ref<Grid> MakeModeGridESame(double cutoff, std::int64_t flags, std::int64_t referenceGrid);
    fw::Ref<Grid> MakeModeGridCSame(double cutoff, std::int64_t flags, std::int64_t referenceGrid);
    // The common elements and, for every common construct some grid scored
    // at or above the cut-off on, the mean ratings of those grids, weighted
    // by their number: rating constructs at 0 decimal places (means
    // rounded), real-number constructs otherwise. Names, poles, scales and
    // "Context", "MinR", "MaxR" from the first grid.
    fw::Ref<Grid> MakeModeGridExchange(double cutoff, std::int64_t decimals);
    // The older form: the first grid's copy in the common order, constructs
    // no grid scored at the cut-off removed, each other weighted by its count
    // and given the unrounded means after the values it holds; `unused` is
    // not read.
    fw::Ref<Grid> MakeModeGridExchange1(double cutoff, std::int64_t unused);

    // --- socionet (SocioMap.cpp) ---------------------------------------------------------
    // A new net (in a net window when there is a window library) styled from
    // the style net: grid k's node at (3R sin θ, −R cos θ), θ = 2πk / N, every
    // pair of MatchGSort linked in ascending order (the weaker direction
    // "Arrow-", the stronger "Arrow"; "Line" in an exchange analysis), the
    // link level at the cut-off with its node below, and on request a caption
    // above. itsMap holds it.
    void OutputSocionetMap(const fw::Ref<Map>& styleNet, std::int64_t scale, double cutoff, bool caption,
                           std::int64_t flags, const QString& title);

    // --- meta grid (SocioMetaGrid.cpp) -------------------------------------------------
    // Fills the caller's new grid ("ClassFlags" gives the identifier flags):
    // every grid but the target t as an element, one real-number construct of
    // their links to t, ranges "low" (below the cut-off) and "high", and
    // "Annotation" and "Context". Answers the duplicate identifiers.
    // OutOfBoundsException for a target outside the set.
    fw::Array<QString> MakeMetaGrid(const fw::Ref<Grid>& grid, std::int64_t t, double cutoff);

    // --- results -----------------------------------------------------------------------
    fw::Ref<Int16Matrix> MatchG;
    fw::Ref<Map> itsMap;
    bool esame = false;
    QString mTitle;
    double power = 1;
    bool mExchange = false;
    std::int64_t ne = 0;
    std::int64_t nc = 0;
    fw::Array<std::uint64_t> MatchGSort;
    double powerinv = 1;
    std::int64_t bndG = -1;
    std::int64_t bndGI = -1;
    fw::Array<std::int64_t> bndI;
    fw::Array<std::uint64_t> idx;
    fw::Ref<Int16MatrixT> MatchAll;
    fw::Array<std::uint16_t> MatchISort;
    fw::Array<std::int64_t> offI;
    fw::Array<std::uint64_t> SortI;
    QString mRequestor;
    fw::Array<std::uint64_t> UnSortI;
    fw::Array<std::uint16_t> MatchI;

private:
    // Posts ("progress", per mille of `done` of `total`) when it changed.
    void progress_(std::int64_t done, std::int64_t total);
    bool stopped_();
    // Lines the copies up (elements or constructs) and records each grid's
    // map from common position to stored index; answers the common count.
    std::int64_t lineUp_(bool elements);
    void matchOver_(bool elements);
    fw::Ref<Grid> modeGrid_(double cutoff, std::int64_t flags, std::int64_t referenceGrid, bool constructs);
    // The item matching over n common positions.
    void match_(std::int64_t n);
    void scaleItems_(std::int64_t n);
    // Sorts the scores ascending, carrying the pairs; equal scores keep
    // their order.
    void sortScores_(const fw::Array<std::uint16_t>& scores, const fw::Array<std::uint64_t>& pairs);

    Post mPost;
    ShouldStop mShouldStop;
    std::int64_t mLastPermille = -1;
    bool mStopped = false;
    bool mCompleted = false;
    // Per grid: stored element (construct) index of each common position.
    fw::Array<fw::Array<std::int64_t>> mEMap, mCMap;
    // The run's scaled values, item after item, n per item (NaN for a meta
    // code). An item holding a meta code keeps its n stored values in
    // mRawMeta from mMetaSlot[item]; a plain item's slot is -1.
    std::vector<double> mScaled;
    std::vector<fw::Variant> mRawMeta;
    std::vector<std::int64_t> mMetaSlot;
    // The stored values of an item holding a meta code; nil for a plain one.
    const fw::Variant* rawOf_(std::int64_t i) const;
    std::int64_t mN = 0;
};

} // namespace tv
