#pragma once
// The colour of a record field read from a file (hexadecimal RRGGBB, or
// RRGGBBAA, as GeneralU::encol writes it): black for an empty or malformed
// field, so that a damaged colour never stops a reader.
#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Exceptions.h"
#include "util/GeneralUColours.h"

namespace tv::GeneralU {

inline fw::Color ColField(const QString& text) {
    try {
        return Col(text);
    } catch (const fw::RuntimeException&) {
        return fw::Color();
    }
}

} // namespace tv::GeneralU
