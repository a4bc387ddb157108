#pragma once
// The fields of a grid's comma-separated "Style" value, each read with the
// same field of the grid model's default string as its fallback: a value of
// an older, shorter layout (or one whose colour field is damaged) still gives
// every field a reader asks for, instead of failing halfway through setting
// up a net or a report.
//
//   tv::GridStyleFields f(*grid);     // the grid's value (else the default)
//   f.count();                        // fields of the value itself
//   f.number(1);                      // 12 for "12.7,…"
//   f.colour(22);                     // the default's field 22 on a 21-field value
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "grid/AnalysisStrings.h"

namespace tv {

class Grid;

class GridStyleFields {
public:
    // The grid's "Style" value, falling back to its default table's.
    explicit GridStyleFields(Grid& grid);
    // A given value, falling back to the grid's default string.
    GridStyleFields(Grid& grid, const QString& value);
    GridStyleFields(const QString& value, const QString& defaults);

    // The number of fields of the value (0 for an empty one).
    qsizetype count() const { return fields_.count(); }
    // The value itself.
    const QString& value() const { return value_; }
    // Field n (from 1) as the value holds it: "" beyond its last field.
    QString raw(qsizetype n) const { return fields_.field(int(n)); }
    // Field n, the default's field n when the value has fewer fields.
    QString text(qsizetype n) const;
    // The number of text(n), truncated toward zero (0 for no number).
    std::int64_t number(qsizetype n) const;
    // The colour of field n (six hexadecimal digits RRGGBB); the default's
    // field n when the value has none there or it is no colour; black when
    // neither is.
    fw::Color colour(qsizetype n) const;
    // The colour of the text, or `fallback` when it is no colour.
    static fw::Color colourOr(const QString& text, fw::Color fallback);
    // The colour of the default's field n (black when it is none).
    fw::Color defaultColour(qsizetype n) const;

private:
    QString value_;
    StyleParams fields_;
    StyleParams defaults_;
};

} // namespace tv
