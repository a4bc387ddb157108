#pragma once
// A category construct (type code "C"): each value is one of the categories
// 1..n, stored as k - 1. Range 0 spans 1..n and carries the construct's name;
// each category is a computed point range at its own number, named by its
// label; explicit spans over several categories may stand among them.
//
//   auto c = fw::Ref<tv::Categories>::make();
//   c->Constructor(grid, 2, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green"}));
//   c->SetValStr(0, "green");    // stores 1
//   c->EncodeRanges();           // "2\tColour\tred\tgreen"
#include <cstdint>

#include <QString>

#include "grid/Ratings.h"

namespace tv {

class Categories : public Ratings {
public:
    Categories() = default;
    QString className() const override { return QStringLiteral("Categories"); }
    using Ratings::Constructor;

    // --- constructors ---------------------------------------------------------------
    // Reads a construct record in the label form (the count, the name, the
    // labels, the note) or, when it holds more fields, the full range list.
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                     const QString& delimiter) override;
    // The rating scale's dictionary form, then PlotCat.
    void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                     const QString& suffix) override;
    // From labels: label 0 names the construct, labels 1..u are the categories.
    // Nil labels: two unnamed categories. PlotCat is set.
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count,
                             const fw::Ref<fw::Array<QString>>& labels);
    // The rating scale's record reader, then PlotCat.
    virtual void Constructorx(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                              const QString& delimiter);

    QString GetTypeCodeStr() override;
    fw::Ref<Construct> Copy(const fw::Ref<Grid>& grid) override;
    // The label form when every range after range 0 is a computed point at its
    // own index; else the full range list.
    QString EncodeRanges() override;
    void EncodeRangesInPieces(const RecordPieces& put) override;

    // --- labels ------------------------------------------------------------------------
    // Numbers the plain labels 1..n in label order.
    void CalcLabels(const fw::Array<std::int64_t>& positions) override;
    // Replaces the categories and keeps each value with its label (a pure
    // renaming keeps the numbers).
    void SetLabels(fw::Array<QString>& lines) override;

    // --- value texts ------------------------------------------------------------------
    // The stored value of the highest category of the first range whose name
    // equals the text before the first U+066B; -1 when none does.
    virtual std::int64_t FindLabelRating(const QString& text);
    // A meta code as it is; a label as its category; anything else "?".
    void SetValStr(std::int64_t i, const QString& text) override;
    // The label with PlotCat or when asked; else the category number.
    QString GetVStr(const fw::Variant& value, bool asCategory) override;
    // The labels, each followed by U+066B, a blank and the name of every span
    // that holds it.
    void GetValues(fw::Array<QString>& list) override;
    // The names of ranges 1 to the last.
    virtual void GetValues1(fw::Array<QString>& list);
};

} // namespace tv
