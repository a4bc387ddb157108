#pragma once
// A rating scale (type code "R"): values are points of an integer scale from
// range 0's Min to its Max, stored as offsets from Min; range 1 is the left
// pole and the last range, when there are at least three, the right pole.
// Categories derive from it.
//
//   auto c = fw::Ref<tv::Ratings>::make();
//   c->Constructor(grid, 3, 1, 5, "bad", "good", "quality", "");
//   c->SetValStr(0, "4");        // stores the offset 3
//   c->GetValStr(0, true);       // "4"
//
// The operations live in the .cpp files of their topics: Ratings.cpp
// (constructors, readers, value text), RatingsScale.cpp (range, flip, copies,
// identity), RatingsValues.cpp (value lists, categories, truth values),
// RatingsDistrib.cpp (distributions), RatingsEncode.cpp (other encodings).
#include <cstdint>

#include <QString>

#include "grid/Construct.h"

namespace tv {

class Ratings : public Construct {
public:
    Ratings() { useCompactStore(); }
    QString className() const override { return QStringLiteral("Ratings"); }
    using Construct::Constructor;

    // --- constructors ---------------------------------------------------------------
    // Reads a construct record: the pole layout (file version 7 or lower, or 8
    // with fewer than 10 fields) or the range-list layout. A range-list record
    // whose count is 0 or less gets range 0 from the grid's "MinR"/"MaxR"; a
    // count larger than the record holds is cut to the ranges it holds.
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                     const QString& delimiter) override;
    // Range 0 from the grid's "MinR"/"MaxR", the base's keys, then poles from
    // "LHP" and "RHP" (without the suffix) when both are present and non-blank.
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                     const QString& suffix) override;
    // Range 0 from minimum to maximum (-10000: the grid's "MinR"/"MaxR"), poles
    // derived from the scale and labelled left and right, and the note.
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t minimum,
                             std::int64_t maximum, const QString& left, const QString& right, const QString& name,
                             const QString& note);

    // --- type texts and value texts -----------------------------------------------------
    QString GetTypeCodeStr() override;
    // Min " to " Max.
    QString GetTypeStr() override;
    // The stored form as it stands: a meta code or the number rounded.
    void DecodeValStrs(std::int64_t first, std::span<const QStringView> texts) override;
    // A meta code as it is; a point within the scale as its offset; else "?".
    void SetValStr(std::int64_t i, const QString& text) override;
    // The label of the value with PlotCat (unless numeric); else the scale
    // point, mirrored when rev is set.
    QString GetVStr(const fw::Variant& value, bool numeric) override;
    // LHP, or RHP when right.
    virtual QString GetPoleStr(bool right);

    // --- the scale as a whole ---------------------------------------------------------------
    // New integral ends (-100 to 100, minimum below maximum); every value is
    // carried over so that both ends stay ends.
    void SetRange(const QString& low, const QString& high) override;
    // The older conversion of seven-point values to a wider scale.
    virtual void SetRange79(const QString& low, const QString& high);
    // Mirrors the values and the range entries after range 0.
    void Flip() override;
    // The end shown on that side: 0 when right equals rev, else Max - Min.
    void SetValToEnd(std::int64_t i, bool right) override;
    // A new, empty Ratings (also for a Categories) with copies of all ranges.
    fw::Ref<Construct> CopyConstructType(const fw::Ref<Grid>& grid) override;
    fw::Ref<Construct> Copy(const fw::Ref<Grid>& grid) override;
    // Another rating scale (or categories) with the same name, poles and ends.
    bool SameConstructID(const fw::Ref<Construct>& other) override;

    // --- value lists, categories, truth values ---------------------------------------------
    // Appends, for each scale point, the point, a blank and its categories.
    // A scale of more than MaxScalePoints points raises
    // InvalidArgumentException with the list unchanged.
    void GetValues(fw::Array<QString>& list) override;
    // The scale's ends are finite and hold at most MaxScalePoints points.
    bool WithinBounds() override;
    static constexpr double MaxScalePoints = 10000;
    // Names of the ranges holding the point: computed ranges first.
    virtual fw::Array<QString> GetCategories(std::int64_t value);
    fw::Ref<fw::Array<QString>> GetTruthValA(std::int64_t i, const QString& negationPrefix) override;

    // --- distributions ------------------------------------------------------------------------
    fw::Ref<fw::Array<QString>> GetDistribLab() override;
    void GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                    fw::Array<double>& metaCounts) override;

    // --- other encodings ------------------------------------------------------------------------
    // The construct record followed by the older interchange fields.
    virtual QString EncodeIV();
    // The construct record followed by every range spelled out.
    virtual QString EncodeV();
    // The short range form when ranges 1 and last are the only computed poles.
    virtual QString EncodeRangesx();

protected:
    // Entry 0 of the range list; the readers always make one.
    cRange& scale() { return *Ranges[0]; }
};

} // namespace tv
