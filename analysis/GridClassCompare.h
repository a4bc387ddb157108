#pragma once
// The comparison of two groups of grids of one grid set, cell by cell
// (construct by element of the set's first grid, sorted): per cell a
// Mann-Whitney test of the two groups' ratings, its probability p and effect
// size d (both in per cent; d > 0 when group 2 rates higher), and each
// group's mean and deviation (divisor n). A meta-coded rating takes part at
// its construct's scale midpoint.
//
//   auto cmp = fw::Ref<tv::GridClassCompare>::make(set);
//   cmp->Compare({0, 1, 2}, {3, 4}, false);
//   cmp->mMWSig(0, 0);                    // 4.16… (one-sided, per cent)
//   cmp->OutputData(1 | 2, 5, "Pilot", "Trial", styles);   // the report window
//   cmp->OutputMap(*templ, "P2.5\t576", 2, 0, 0, 2, "3", "Pilot", "Trial", "Distribution comparisons");
//
// Matrices are indexed [construct, element]. A cell whose group is empty
// has p and d not a number: reports and the map show "—" for it and list it
// last. A rating outside its construct's scale (a grid whose own scale is
// wider) falls into the nearest end bucket and is counted (OutsideScale).
//
// The operations live by topic: GridClassCompare.cpp (data, the test, the
// buckets), GridClassCompareReport.cpp (the text report),
// GridClassCompareMap.cpp (the map of paired histograms),
// GridClassCompareQueries.cpp (what scripts ask of the map).
#include <cstdint>

#include <QString>

#include "analysis/GridVector.h"
#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Array3D.h"
#include "framework/core/Ref.h"
#include "util/InteractInterface.h"

namespace tv {

class Map;
class OStream;
class OStyle;

class GridClassCompare : public fw::Object, public InteractInterface {
public:
    // Reads every rating and label of the set; an empty set leaves the labels
    // and scale ends empty.
    explicit GridClassCompare(const fw::Ref<GridVector>& set);
    QString className() const override { return QStringLiteral("GridClassCompare"); }

    // --- the test (GridClassCompare.cpp) ----------------------------------------------
    // The groups are indices into the set (copied); an index outside it raises
    // OutOfBoundsException before any cell is computed.
    void Compare(const fw::Array<std::int64_t>& group1, const fw::Array<std::int64_t>& group2, bool twoSided);
    // Data[group[k], c, e] in group order.
    fw::Array<double> BuildData(const fw::Array<std::int64_t>& group, std::int64_t c, std::int64_t e) const;

    // --- buckets (GridClassCompare.cpp) ---------------------------------------------------
    // Counts per scale value of the cell for group A (row 0) and B (row 1);
    // the labels become the values Round(lo)..Round(hi).
    fw::Array2D<double> BuildHistoData(const fw::Array<std::int64_t>& a, const fw::Array<std::int64_t>& b,
                                       std::int64_t c, std::int64_t e, fw::Array<QString>& labels) const;
    fw::Array<std::int64_t> BuildBuckets(std::int64_t c) const;
    // The entries of the group whose rating of the cell falls into bucket q.
    fw::Array<std::int64_t> BuildGridsFromHistoData(const fw::Array<std::int64_t>& group, std::int64_t c,
                                                    std::int64_t e, std::int64_t q) const;
    // The bucket of a rating, clamped into 0..Round(hi − lo).
    std::int64_t Bucket(double rating, std::int64_t c) const;
    // How many ratings of the cell, over the whole set, lie outside the scale.
    std::int64_t OutsideScale(std::int64_t c, std::int64_t e) const;

    // --- the report (GridClassCompareReport.cpp) ----------------------------------------
    // Mode bits: 1 groups, 2 p, 4 d, 8 (clear) sorted significance, 16 its
    // grids per value, 32 means, 64 deviations, 128 sorted deviations, 256
    // element and 512 construct pooled deviations, 1024 (clear) sorted.
    // Into a new report window titled "Results" (the log without windows).
    void OutputData(std::int64_t mode, double threshold, const QString& name1, const QString& name2,
                    const fw::Array<fw::Ref<OStyle>>& styles);
    // The same into a given stream.
    void WriteReport(OStream& stream, std::int64_t mode, double threshold, const QString& name1,
                     const QString& name2, const fw::Array<fw::Ref<OStyle>>& styles);
    void WriteSig(OStream& stream);
    void WriteD(OStream& stream);
    void WriteSigSorted(OStream& stream, bool listGrids, double threshold);
    // group 1 or any other (group 2); kind 0 means, 1 deviations, 2 sorted
    // deviations (DataException for another kind).
    void WriteMeanSD(OStream& stream, std::int64_t group, std::int64_t kind, double threshold);
    void WriteSD(OStream& stream, const fw::Array2D<double>& matrix, bool byConstruct, bool sorted);

    // --- the map (GridClassCompareMap.cpp) -----------------------------------------------
    // A net of paired histograms in a new net window (a free net without
    // windows, which the answer holds). The selection is "P" threshold TAB
    // tested count, "E" element or "C" construct. A threshold not above 0 or
    // not below 100 is refused with an alert and nothing is drawn (nil).
    fw::Ref<Map> OutputMap(const Map& templateNet, const QString& selection, std::int64_t pDecimals,
                           std::int64_t compareFlags, std::int64_t displayFlags, std::int64_t meanDecimals,
                           const QString& spacing, const QString& name1, const QString& name2,
                           const QString& title);
    // The cells of a selection in drawing order: p ascending (not a number
    // last) unless `natural`; t and n of a threshold selection.
    fw::Array<std::pair<std::int64_t, std::int64_t>> SelectCells(const QString& selection, bool natural, double& t,
                                                                   std::int64_t& n, QString& heading) const;

    // --- script values (GridClassCompareQueries.cpp) ---------------------------------------
    // "GridOpen", n: a copy of grid n in a new grid window. Anything else
    // raises NetException "nGet(<arguments>)".
    fw::Variant iGet(const std::vector<fw::Variant>& args, InteractCaller caller = InteractCaller::Local) override;
    // "Grids" / "GridsMenu", construct, element, group (0: group 1), bucket.
    QStringList iGetA(const std::vector<fw::Variant>& args) override;
    void iSet(const std::vector<fw::Variant>& args) override;
    fw::Array<QString> GetGridItems(std::int64_t c, std::int64_t e, std::int64_t group, std::int64_t q,
                                    const QString& key, bool numbered, const QString& separator) const;
    QString GetGridMenuStrx(std::int64_t c, std::int64_t e, std::int64_t group, std::int64_t q) const;

    // --- state ------------------------------------------------------------------------------
    fw::Array3D<std::uint8_t> meta;
    fw::Array3D<double> Data;
    fw::Ref<Grid> mGrid;
    fw::Ref<GridVector> mGV;
    fw::Array<QString> mLabCols;
    fw::Array<QString> mLabRows;
    fw::Array2D<double> mMWSig;
    fw::Array2D<double> mMeanG1;
    fw::Array2D<double> mMeanG2;
    fw::Array2D<double> mSDG1;
    fw::Array2D<double> mSDG2;
    fw::Array<std::int64_t> mG1;
    fw::Array<std::int64_t> mG2;
    fw::Array<QString> mLabRowsL;
    fw::Array<QString> mLabRowsR;
    fw::Array<std::int64_t> mStyles;
    bool mTwoSided = false;
    fw::Array2D<double> mEndValues;
    fw::Array2D<double> mMWd;

private:
    const fw::Array<std::int64_t>& group_(std::int64_t group) const { return group == 0 ? mG1 : mG2; }
};

} // namespace tv
