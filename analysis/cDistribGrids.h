#pragma once
// Rating distributions over a set of grids: for every construct and element
// all grids share, the rating each grid gives (a meta code counts as its
// construct's scale midpoint), their mean and standard deviation across the
// grids, and every cell ordered by deviation. The reports, the mean grid and
// the script queries read this state; it is a snapshot made when the object
// is, never recomputed (the collection window makes a new one when its grids
// or matching change).
//
//   auto set = fw::Ref<tv::GridVector>::make();   // the selected grids
//   tv::cDistribGrids d(set, "Study");
//   d.mDatStr;                                     // "3 grids with 8 elements and 6 constructs in common"
//   d.GetSDfromSort(0);                            // the smallest deviation
//
// Indices: grids g count the set from 0, constructs c and elements e the
// common items in the first grid's order (Data(g, c, e)); a histogram bin is
// a scale point of the construct counted from its minimum.
//
// The operations live by topic: cDistribGridsData.cpp (the statistics and
// histograms), cDistribGridsReports.cpp (the text reports),
// cDistribGridsMean.cpp (the mean grid), cDistribGridsNet.cpp (the
// distribution net), cDistribGridsQueries.cpp (the script queries).
#include <cstdint>

#include "analysis/GridVector.h"
#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Array3D.h"
#include "numeric/DoubleMatrix.h"
#include "util/InteractInterface.h"

namespace tv {

class Map;
class OStream;
class OStyle;

class cDistribGrids : public GridVector, public InteractInterface {
public:
    // Shares the set's entry list (not a copy), keeps the title and builds
    // all state (Init).
    cDistribGrids(const fw::Ref<GridVector>& set, const QString& title);
    ~cDistribGrids() override;
    QString className() const override { return QStringLiteral("cDistribGrids"); }

    // --- statistics and histograms (cDistribGridsData.cpp) --------------------------------
    void Init();
    // Data(g, c, e) for every grid, in set order.
    fw::Array<double> BuildData(std::int64_t c, std::int64_t e) const;
    // Means and deviations (divisor n), then mSDSort.
    void CalcMeanSD();
    // The same with the divisor n − 1 (0 for a single grid).
    void CalcMeanSDy();
    void CalcMeanSDMIUN();
    fw::Array2D<double> GetMeansMatrix() const;
    fw::Array2D<double> GetSDMatrix() const;
    // Row k: construct and element of the k-th smallest deviation.
    fw::Array2D<std::int64_t> GetSDSort() const;
    double GetSDfromSort(std::int64_t k) const;
    // The distributions pane's line: "N distributions  σ lo to hi", the
    // smallest and largest deviations to two decimals, nearest (no range
    // when there is no cell), and how many meta-coded ratings were taken at
    // their scale midpoints when there are any.
    QString PaneLine() const;
    // The smallest (or, with `upper`, the largest) deviation at the two
    // decimals shown, rounded outward: a range between the two texts, read
    // back, holds every distribution. Empty without a common cell.
    QString SDBound(bool upper) const;
    // The grids' ratings of the cell counted by scale point, one row; the
    // labels become the scale points. A rating outside the construct's scale
    // (another grid's scale for the same construct) falls in no bin: it is
    // left out here and counted by OutsideScale.
    fw::Array2D<double> BuildHistoData(std::int64_t c, std::int64_t e, fw::Array<QString>& labels) const;
    // The grids whose rating of the cell falls in the bin, ascending.
    fw::Array<std::int64_t> BuildGridsFromHistoData(std::int64_t c, std::int64_t e, std::int64_t bin) const;
    // How many grids rate the cell outside its construct's scale.
    std::int64_t OutsideScale(std::int64_t c, std::int64_t e) const;
    // GridVector::GetGridItems over the grids of one bin of a cell; the
    // reserved number is not used.
    fw::Array<QString> GetGridItems(std::int64_t c, std::int64_t e, std::int64_t reserved, std::int64_t bin,
                                    const QString& key, bool numbered, const QString& separator) const;
    using GridVector::GetGridItems;

    // --- text reports (cDistribGridsReports.cpp) -----------------------------------------
    // Each a heading (the report's name, the title and mDatStr, in styles
    // entry 1) and its body in styles entry 0, into the stream.
    void OutputMeans(OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles);
    void OutputSD(OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles);
    // Every cell by ascending deviation, with its mean; the threshold is not used.
    void OutputMeansSDSorted(double threshold, OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles);
    // The root mean square deviation per construct (SDE) or per element (SDC)
    // and over all cells; ascending when `sorted`.
    void OutputSDE(OStream& stream, bool sorted, const fw::Array<fw::Ref<OStyle>>& styles);
    void OutputSDC(OStream& stream, bool sorted, const fw::Array<fw::Ref<OStyle>>& styles);

    // --- the mean grid (cDistribGridsMean.cpp) -------------------------------------------
    // The common elements and constructs with the mean ratings: rating scales
    // rounded to scale points for 0 decimal places, real numbers with that
    // many places (at most 9) otherwise. Nil when the set has no common cell.
    fw::Ref<Grid> MakeMeanGrid(std::int64_t decimalPlaces);

    // --- the distribution net (cDistribGridsNet.cpp) -------------------------------------
    // The chosen cells as histogram charts stacked in a net, each grouped with
    // its poles, element and (asked) its mean ± σ bar and values; the title
    // node on top. `selector`: "from TAB to" (every cell with σ in the range,
    // by increasing σ), "E<n>" (element n's cells) or "C<n>" (construct n's);
    // `flags`: 1 no title, 2 numbered labels, 4 no bar, 8 no values, 16 no
    // rating labels, 32 no count scale. With a title in a new net window (its
    // net script "HistoGrids" then runs), without one a net alone. Nothing is
    // drawn (nil, said in an alert) for a key that names no item, a range
    // that runs backwards, or more than kMaxCharts charts unless confirmed.
    static constexpr std::int64_t kMaxCharts = 2000;
    fw::Ref<Map> OutputMap(const fw::Ref<Map>& templateNet, const QString& selector, bool sortSelected,
                           std::int64_t flags, std::int64_t decimals, const QString& spacing, const QString& title);

    // --- script queries (cDistribGridsQueries.cpp) -------------------------------------
    // "GridOpen", grid number: a copy of that grid in a new window. Any
    // refusal raises NetException "nGet(<arguments>)", with ": " and the
    // cause when the work itself failed.
    fw::Variant iGet(const std::vector<fw::Variant>& args, InteractCaller caller = InteractCaller::Local) override;
    // "Grids" / "GridsMenu", construct, element, reserved, bin: the grids'
    // names (with "@" and the grid number for the menu form).
    QStringList iGetA(const std::vector<fw::Variant>& args) override;
    void iSet(const std::vector<fw::Variant>& args) override;

    // --- state ------------------------------------------------------------------------------
    fw::Array3D<double> Data;
    fw::Array2D<double> mEndValues;
    fw::Array3D<std::uint8_t> meta;
    fw::Ref<Grid> mGrid;
    fw::Array<QString> mLabCols;
    fw::Array<QString> mLabRows;
    fw::Array<QString> mLabRowsL;
    fw::Array<QString> mLabRowsR;
    fw::Ref<DoubleMatrix> mMeans;
    fw::Ref<DoubleMatrix> mSD;
    QString mTitle;
    std::int64_t bndg = -1;
    std::int64_t bndc = -1;
    std::int64_t bnde = -1;
    QString mDatStr;
    fw::Array<std::int64_t> mStyles;
    fw::Array<std::uint64_t> mSDSort;
    // Ratings that hold a meta code and were taken at their scale midpoint.
    std::int64_t mMetaCount = 0;

private:
    void calc_(bool sample);
    // The bin of grid g's rating of the cell; −1 outside the scale.
    std::int64_t bin_(std::int64_t g, std::int64_t c, std::int64_t e) const;
};

} // namespace tv
