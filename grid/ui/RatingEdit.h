#pragma once
// Storing one rating typed or chosen in a grid window list.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QString>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"

namespace tv {

// What the user is told when a typed rating was not stored as typed: a
// heading and a line of detail, both empty when it was.
struct RatingNote {
    QString heading;
    QString detail;
};

// Sets element e's rating on the construct from the text; true when what is
// stored changed (the same rating again, or text read as the same value, is
// no change and so no undo step). The construct stores what its kind makes
// of the text (a number off the scale or no value at all becomes open, a
// rating between two points the nearer one); `note`, when given, says so.
// A number that is no finite one is refused: nothing changes, and the note
// says why.
inline bool setRatingText(Construct& construct, std::int64_t e, const QString& text, RatingNote* note = nullptr) {
    const QString before = construct.GetRawValStr(e);
    try {
        construct.SetValStr(e, text);
    } catch (const fw::InvalidArgumentException& refused) {
        // A number that is no finite one changes nothing.
        if (note)
            *note = {refused.message(), QStringLiteral("The rating was not changed (%1).").arg(construct.GetValStr(e, true))};
        return false;
    }
    const bool changed = !fw::sameExact(construct.GetRawValStr(e), before);
    if (!note)
        return changed;
    *note = {};
    const QString typed = text.trimmed();
    const fw::Ref<Grid> owner = construct.itsGrid();
    Grid& grid = *owner;
    // A meta value typed is stored as that meta value.
    if (typed.isEmpty() || grid.DecodeVal(typed, false).isString())
        return changed;
    double hi = 0;
    const double lo = construct.GetEndValues(hi);
    const QString scale = QStringLiteral("%1 to %2").arg(fw::str(lo), fw::str(hi));
    const QString shown = construct.GetValStr(e, true);
    const QString field = fw::nthField(typed, QStringLiteral(" "), 1);
    bool number = false;
    const double v = field.toDouble(&number);
    const bool scaled = dynamic_cast<Ratings*>(&construct) || dynamic_cast<Floats*>(&construct);
    if (construct.GetRawValStrx(e) == QStringLiteral("?") && grid.DecodeVal(typed, false).toString() != QStringLiteral("?")) {
        if (number && scaled) {
            note->heading = QStringLiteral("\"%1\" is not on the scale").arg(typed);
            note->detail = QStringLiteral("Ratings of this construct run from %1. The rating is now open (%2).")
                               .arg(scale, shown);
        } else {
            note->heading = QStringLiteral("\"%1\" is not a value of this construct").arg(typed);
            note->detail = QStringLiteral("The rating is now open (%1).").arg(shown);
        }
        return changed;
    }
    if (number && scaled && std::isfinite(v) && std::fabs(construct.GetRawVal(e) + lo - v) > 1e-9 * std::max(1.0, std::fabs(v))) {
        note->heading = QStringLiteral("\"%1\" was stored as %2").arg(typed, shown);
        note->detail = QStringLiteral("Ratings of this construct are the points of the scale %1: the nearest one was taken.")
                           .arg(scale);
    }
    return changed;
}

} // namespace tv
