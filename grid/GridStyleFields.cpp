// The fields of a grid's "Style" value with the default string behind them.
#include "grid/GridStyleFields.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"

namespace tv {

namespace {

// An object as the default counts as no default: the empty text then stands in for it.
QString styleDefault(Grid& grid) {
    const fw::Variant d = grid.DataDefault(StyleParams::key());
    return d.isObject() ? QString() : d.toString();
}

} // namespace

GridStyleFields::GridStyleFields(Grid& grid) : GridStyleFields(StyleParams::of(grid).format(), styleDefault(grid)) {}

GridStyleFields::GridStyleFields(Grid& grid, const QString& value) : GridStyleFields(value, styleDefault(grid)) {}

GridStyleFields::GridStyleFields(const QString& value, const QString& defaults)
    : value_(value), fields_(StyleParams::parse(value)), defaults_(StyleParams::parse(defaults)) {}

// Only the count decides: an empty field inside the value stays empty, while on a value of 21
// fields n = 22 reads the default's field 22.
QString GridStyleFields::text(qsizetype n) const {
    return n <= fields_.count() ? fields_.field(int(n)) : defaults_.field(int(n));
}

std::int64_t GridStyleFields::number(qsizetype n) const { return fw::toInt64(std::trunc(fw::val(text(n)))); }

fw::Color GridStyleFields::colourOr(const QString& text, fw::Color fallback) {
    // The blanks go first because the prefix must meet the digits directly: " ff0000" is parsed as
    // "&cff0000".
    return fw::Color::tryParse(QStringLiteral("&c") + text.trimmed()).value_or(fallback);
}

fw::Color GridStyleFields::defaultColour(qsizetype n) const { return colourOr(defaults_.field(int(n)), fw::Color()); }

// Unlike text(), this also falls back when the field is there but does not parse as a colour.
fw::Color GridStyleFields::colour(qsizetype n) const {
    const fw::Color fallback = defaultColour(n);
    return n <= fields_.count() ? colourOr(fields_.field(int(n)), fallback) : fallback;
}

} // namespace tv
