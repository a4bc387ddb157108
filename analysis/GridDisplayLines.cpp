// The grid display's connector lines, which join every name of one kind to
// the base line of a tree drawn to their right, and the percentage scales
// drawn along the trees.
#include <algorithm>

#include "analysis/GridDisplay.h"
#include "framework/core/Numbers.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "util/StringU.h"

namespace tv {

// Draws the connector lines and percentage scales beside the trees. `connect_` serves four thin
// wrappers: it picks names, positions and group by two flags, then leaves the new line ends in the
// shared position arrays and the base line in `cr` or `er`. The two scale drawers both ask
// `SetupScale` for step, count and spacing, then place numbers from 100 downwards, upwards on the
// page for `DrawScaleV` and to the right for `DrawScaleH`.
void GridDisplay::connect_(std::int64_t x, bool constructs, bool rows) {
    const std::int64_t n = constructs ? nc : ne;
    fw::Array<std::int64_t>& ends = constructs ? chpos : ehPos;
    GraphItems& lines = constructs ? *GCLin : *GELin;
    (constructs ? cr : er) = x;
    for (std::int64_t i = 0; i < n; ++i) {
        // `y` is a reference, so lifting it changes the stored position too, and later readers
        // meet the line's height. A second call for the same items would lift them again. List
        // positions run backwards: of 4 items, item 0 takes `bvPos[3]`.
        std::int64_t& y = rows ? gvPos[i] : bvPos[n - 1 - i];
        y -= ta / 4;
        lines.AddLineItem(ends[i], y, x, y);
        ends[i] = x;
    }
}

void GridDisplay::DrawConstructLinesC(std::int64_t x) { connect_(x, true, true); }

void GridDisplay::DrawConstructLinesE(std::int64_t x) { connect_(x, true, false); }

void GridDisplay::DrawElementLinesC(std::int64_t x) { connect_(x, false, false); }

void GridDisplay::DrawElementLinesE(std::int64_t x) { connect_(x, false, true); }

std::int64_t GridDisplay::SetupScale(std::int64_t length, std::int64_t minimum, std::int64_t extent,
                                     std::int64_t& count, float& spacing) {
    // Without an extent (nothing to keep apart) the numbers may stand close.
    const std::int64_t k = extent > 0 ? fw::toInt64(double(length) / double(extent)) : (length > 0 ? 20 : 0);
    std::int64_t step = 100;
    if (k >= 20)
        step = 5;
    else if (k >= 10)
        step = 10;
    else if (k >= 5)
        step = 20;
    else if (k >= 2)
        step = 50;
    // Scales run from 100 down to a match, which lies between 0 and 100: a
    // minimum beyond that would only add ticks nobody can read.
    minimum = std::clamp<std::int64_t>(minimum, 0, 100);
    // Rounds up so that the last tick reaches or passes the minimum: with step 10 and minimum 55,
    // 54 / 10 gives 5 ticks after 100, ending at 50. A minimum of 100 gives 0, just the tick at
    // 100.
    count = (100 - minimum + step - 1) / step;
    spacing = float(double(step) * double(length) / 100);
    return step;
}

void GridDisplay::DrawScaleV(GraphItems& items, std::int64_t x, std::int64_t y, std::int64_t length,
                             std::int64_t minimum, bool left) {
    std::int64_t n = 0;
    float spacing = 0;
    const std::int64_t step = SetupScale(length, minimum, th, n, spacing);
    const auto along = [&](std::int64_t m) { return fw::toInt64(double(y) - double(m) * double(spacing)); };
    items.AddLineItem(x, y, x, along(n));
    for (std::int64_t m = 0; m <= n; ++m) {
        const QString number = QString::number(100 - m * step);
        const std::int64_t ym = along(m);
        if (left) {
            items.AddTextItem(x - StringU::StringWidth(number) - 6, ym + 1, number);
            items.AddLineItem(x, ym, x - 3, ym);
        } else {
            items.AddTextItem(x + 5, ym + 1, number);
            items.AddLineItem(x, ym, x + 3, ym);
        }
    }
    // The last number rises above its tick, so the chart's bounds go `ta` further.
    GR->Union(x, fw::toInt64(double(y) - double(n) * double(spacing) - double(ta)), 0, 0, 1);
}

void GridDisplay::DrawScaleH(GraphItems& items, std::int64_t x, std::int64_t y, std::int64_t length,
                             std::int64_t minimum, bool axis) {
    measureWith_(items);
    std::int64_t n = 0;
    float spacing = 0;
    // Three digits stand for the widest number, 100.
    const std::int64_t step = SetupScale(length, minimum, StringU::StringWidth(QStringLiteral("000")), n, spacing);
    const auto along = [&](std::int64_t m) { return fw::toInt64(double(x) + double(m) * double(spacing)); };
    if (!axis) {
        // Without an axis line the tick past the minimum is dropped: for minimum 55 and step 10,
        // 50 goes and 60 is last.
        if (100 - n * step < minimum)
            --n;
    } else {
        items.AddLineItem(x, y, along(n), y);
    }
    for (std::int64_t m = 0; m <= n; ++m) {
        const QString number = QString::number(100 - m * step);
        const std::int64_t w = StringU::StringWidth(number);
        const std::int64_t xm = along(m);
        // Puts the last digit just right of the tick: "100" at 6 per digit starts 12 before it and
        // ends 6 after.
        items.AddTextItem(xm - w + w1, y - th + ta - 2, number);
        items.AddLineItem(xm, y, xm, y - 3);
    }
    GR->Union(x, y - th, fw::toInt64(double(n) * double(spacing) + double(w1)), 1, 1);
}

} // namespace tv
