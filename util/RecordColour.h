#pragma once
// The colour of a record field read from a file (hexadecimal RRGGBB, or
// RRGGBBAA, as GeneralU::encol writes it): black for an empty or malformed
// field, so that a damaged colour never stops a reader. The same colour as
// Col(text) where that reads; damaged fields are common in what readers
// meet, so they are told apart without raising (an exception costs far more
// than the field).
#include <QString>

#include "framework/core/Color.h"

namespace tv::GeneralU {

inline fw::Color ColField(const QString& text) { return fw::Color::tryParseDigits(text).value_or(fw::Color()); }

} // namespace tv::GeneralU
