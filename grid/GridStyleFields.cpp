// The fields of a grid's "Style" value with the default string behind them.
#include "grid/GridStyleFields.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"

namespace tv {

namespace {

const QString& comma() {
    static const QString c = QStringLiteral(",");
    return c;
}

QString styleDefault(Grid& grid) {
    const fw::Variant d = grid.DataDefault(QStringLiteral("Style"));
    return d.isObject() ? QString() : d.toString();
}

QString styleValue(Grid& grid) {
    const fw::Variant v = grid.Data(QStringLiteral("Style"));
    return v.isObject() ? QString() : v.toString();
}

} // namespace

GridStyleFields::GridStyleFields(Grid& grid) : GridStyleFields(styleValue(grid), styleDefault(grid)) {}

GridStyleFields::GridStyleFields(Grid& grid, const QString& value) : GridStyleFields(value, styleDefault(grid)) {}

GridStyleFields::GridStyleFields(const QString& value, const QString& defaults)
    : value_(value), fields_(value, comma()), defaults_(defaults, comma()) {}

QString GridStyleFields::text(qsizetype n) const {
    return n <= fields_.count() ? fields_.text(n) : defaults_.text(n);
}

std::int64_t GridStyleFields::number(qsizetype n) const { return fw::toInt64(std::trunc(fw::val(text(n)))); }

fw::Color GridStyleFields::colourOr(const QString& text, fw::Color fallback) {
    return fw::Color::tryParse(QStringLiteral("&c") + text.trimmed()).value_or(fallback);
}

fw::Color GridStyleFields::defaultColour(qsizetype n) const { return colourOr(defaults_.text(n), fw::Color()); }

fw::Color GridStyleFields::colour(qsizetype n) const {
    const fw::Color fallback = defaultColour(n);
    return n <= fields_.count() ? colourOr(fields_.text(n), fallback) : fallback;
}

} // namespace tv
