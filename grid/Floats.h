#pragma once
// A real-number construct (type code "F"): values are real numbers on range
// 0's scale with mDP decimal places, stored as offsets from range 0's Min.
// Ranges 1 and up are the explicit ranges (used with PlotCat); RangesN holds
// range 0 itself followed by mBins automatic bins of equal width, built on
// first use by GetRanges and dropped by ClearRangesN. Integers derive from it.
//
//   auto c = fw::Ref<tv::Floats>::make();
//   c->Constructor(grid, 3, 1, 10.0, 20.0, "length", "");
//   c->SetValStr(0, "12.47");    // stores 2.5
//   c->GetValStr(0, true);       // "12.5"
//
// The operations live in Floats.cpp (constructors, values, copies),
// FloatsRanges.cpp (scale, bins), FloatsValues.cpp (value lists, categories,
// truth values, labels) and FloatsDistrib.cpp (distributions).
#include <cstdint>

#include <QString>

#include "grid/Construct.h"

namespace tv {

class Floats : public Construct {
public:
    Floats() = default;
    QString className() const override { return QStringLiteral("Floats"); }
    using Construct::Constructor;

    // --- constructors ---------------------------------------------------------------
    // Reads a construct record: field 4 "places bins" and the range list from
    // field 5 (version 7 or later); 2 places, 4 bins and the list from field 6
    // before. A range count of 0 or less gives the default range 0 (0 to 100).
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                     const QString& delimiter) override;
    // Default range 0 (0 to 100, unnamed), then the base's keys.
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                     const QString& suffix) override;
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t places, double minimum,
                             double maximum, const QString& name, const QString& note);
    // Copies of the given ranges (an empty list gives the default range 0).
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t places,
                             const fw::Array<fw::Ref<cRange>>& ranges);

    // --- type texts and value texts -----------------------------------------------------
    QString GetTypeCodeStr() override;
    QString GetTypeStr() override;
    QString EncodeRanges() override;
    void EncodeRangesInPieces(const RecordPieces& put) override;
    void DecodeValStrs(std::int64_t first, std::span<const QStringView> texts) override;
    void SetValStr(std::int64_t i, const QString& text) override;
    void SetRawValStr(std::int64_t i, const QString& text) override;
    QString GetVStr(const fw::Variant& value, bool numeric) override;
    virtual QString GetRawValStrxx(std::int64_t i);
    QString GetEndValueStr(bool right) override;
    void SetValToEnd(std::int64_t i, bool right) override;
    std::int64_t GetFieldWidthNum() override;
    // x rounded to the decimal places.
    virtual double RoundF(double x);
    // The decimal places from the longer fraction of the two texts.
    virtual void SetDP(const QString& low, const QString& high);

    // --- copies and identity ----------------------------------------------------------------
    // Always a Floats with the same decimal places and copies of all ranges.
    fw::Ref<Construct> CopyConstructType(const fw::Ref<Grid>& grid) override;
    fw::Ref<Construct> Copy(const fw::Ref<Grid>& grid) override;
    bool SameConstructID(const fw::Ref<Construct>& other) override;

    // --- scale and bins ---------------------------------------------------------------------------
    void SetRange(const QString& low, const QString& high) override;
    // Why the ends would not make a scale, in words ("" when they do): an
    // end that is no finite number, or ends so far apart that the distance
    // between them (every value is stored as its distance from the low end)
    // is none either. SetRange refuses such ends (GridException).
    static QString ScaleRefusal(double low, double high);
    // Ranges with PlotCat, else RangesN (built when empty): the construct's own.
    // Building more than MaxBins bins raises InvalidArgumentException with
    // RangesN unchanged.
    virtual fw::Array<fw::Ref<cRange>>& GetRanges();
    // The scale's ends are finite, the bin count at most MaxBins and the
    // decimal places read from a record within what a value can show.
    bool WithinBounds() override;
    static constexpr std::int64_t MaxBins = 1000;
    void ClearRangesN() override;
    virtual void ComputeRangesN();
    virtual void ComputeRangesNx();

    // --- value lists, categories, truth values, labels, distributions ------------------------
    void GetValues(fw::Array<QString>& list) override;
    virtual fw::Array<QString> GetCategories(double x);
    fw::Ref<fw::Array<QString>> GetTruthValA(std::int64_t i, const QString& negationPrefix) override;
    fw::Array<QString> GetLabels(const QString& separator) override;
    fw::Ref<fw::Array<QString>> GetDistribLab() override;
    void GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                    fw::Array<double>& metaCounts) override;
    // Adds one per element to the lower, middle or upper third (slots 0-2) or
    // to its meta slot (1-5).
    virtual void GetDistribTern(fw::Array<std::int64_t>& thirds, fw::Array<std::int64_t>& metaCounts);

    fw::Array<fw::Ref<cRange>> RangesN;

protected:
    // The base's, and the bins of its own.
    void ownParts(const fw::Ref<Grid>& grid) override;
    cRange& scale() { return *Ranges[0]; }
    // A number in the construct's number format.
    QString fmt(double x) const;
    void computeBins(std::int64_t smallest, std::int64_t fallback);

private:
    // False when a record asked for decimal places beyond what a value can
    // show (they were taken at the nearest bound, and the reader refuses it).
    bool placesRead_ = true;
};

} // namespace tv
