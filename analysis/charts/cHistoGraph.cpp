// Histogram charts: the bars, their scale and labels, and the messages.
#include "analysis/charts/cHistoGraph.h"

#include <algorithm>
#include <cmath>

#include "analysis/charts/ChartMeasure.h"
#include "framework/core/Numbers.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "text/Style.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"

namespace tv {

cHistoGraph::cHistoGraph(const fw::Ref<Map>& net, const QString& tag, const fw::Ref<fw::Object>& interaction)
    : Graph(net), mTag(tag), mInteract(interaction) {}

void cHistoGraph::Plot(const fw::Array2D<double>& values, std::int64_t textType,
                       const fw::Array<std::int64_t>& seriesTypes, const fw::Array<QString>& labels,
                       std::int64_t barWidth, std::int64_t unitHeight, std::int64_t barGap, std::int64_t groupGap,
                       std::int64_t margin, bool withAxis) {
    plot(values, textType, seriesTypes, labels, barWidth, unitHeight, barGap, groupGap, margin, withAxis, false);
}

void cHistoGraph::Plotx(const fw::Array2D<double>& values, std::int64_t textType,
                        const fw::Array<std::int64_t>& seriesTypes, const fw::Array<QString>& labels,
                        std::int64_t barWidth, std::int64_t unitHeight, std::int64_t barGap, std::int64_t groupGap,
                        std::int64_t margin, bool withAxis) {
    plot(values, textType, seriesTypes, labels, barWidth, unitHeight, barGap, groupGap, margin, withAxis, true);
}

// Works out the category centres and the scale, draws the axis, fixes the rectangle and the
// positions relative to it, and adds the bars last. The values need at least one category, and a
// label list that isn't empty needs an entry for each category, because both are indexed without a
// test.
void cHistoGraph::plot(const fw::Array2D<double>& values, std::int64_t textType,
                       const fw::Array<std::int64_t>& seriesTypes, const fw::Array<QString>& labels,
                       std::int64_t barWidth, std::int64_t unitHeight, std::int64_t barGap, std::int64_t groupGap,
                       std::int64_t margin, bool withAxis, bool ticksByLabels) {
    const fw::Ref<Map> net = ItsMap();
    const qsizetype series = values.rows();
    const qsizetype categories = values.columns();
    const bool labelled = !labels.isEmpty();

    // Text measures of the text type: line height and ascent, label widths.
    const Style& textStyle = *net->Styles[textType];
    std::int64_t ascent = 0;
    const std::int64_t lineHeight = GeneralU::MeasureFont(textStyle.DrawnFont(), textStyle.size, ascent);
    // The shared measuring font has to be set before the label widths are taken.
    ChartMeasure::SetupWidths(textStyle);
    fw::Array<std::int64_t> widths;
    for (const QString& label : labels)
        widths.append(StringU::StringWidth(label));

    // Categories: each as wide as the wider of its label and its bar group.
    const std::int64_t group = std::int64_t(series) * barWidth + std::int64_t(series - 1) * barGap;
    // Index 0 stays 0 for the left end, 1 to categories hold the centres, and the last entry holds
    // the right end; hence the j + 1 further down.
    fw::Array<std::int64_t> centres(categories + 2, 0);
    fw::Array<double> halves(categories, 0);
    double cursor = double(margin + (withAxis ? 4 : 0));
    for (qsizetype j = 0; j < categories; ++j) {
        halves[j] = (labelled ? double(std::max(widths[j], group)) : double(group)) / 2;
        // Two bars of width 3 with barGap 1 make a group of 7. With margin 4 and groupGap 8 the
        // first centre is 7.5, rounded to 8; the cursor goes on from the rounded value to 19.5,
        // which gives 23 and then 38.
        centres[j + 1] = fw::roundToInt64(cursor + halves[j]);
        cursor = double(centres[j + 1]) + halves[j] + double(groupGap);
    }
    centres[categories + 1] = fw::toInt64(double(centres[categories]) + halves[categories - 1] + double(margin));
    const std::int64_t right = centres[categories + 1];

    double largest = 0;
    for (qsizetype i = 0; i < series; ++i)
        for (qsizetype j = 0; j < categories; ++j)
            largest = std::max(largest, std::ceil(values(i, j)));
    // Starting at 0 and rounding up gives a whole, non-negative maximum: 3.2 becomes 4, and at
    // unitHeight 2 the scale top lies at -8.
    const std::int64_t maximum = fw::toInt64(largest);
    const std::int64_t scaleTop = -unitHeight * maximum;

    auto axis = fw::Ref<GraphItems>::make(net, textType, 2);
    Add(axis);
    axis->AddLineItem(0, 0, right, 0);
    const qsizetype ticks = ticksByLabels ? labels.count() : categories;
    for (qsizetype j = 0; j < ticks; ++j) {
        const std::int64_t x = centres[j + 1];
        axis->AddLineItem(x, 0, x, 3);
        if (labelled)
            axis->AddTextItem(x - fw::roundToInt64(double(widths[j]) / 2), ascent + 3, labels[j]);
    }
    if (withAxis) {
        axis->AddLineItem(0, scaleTop, 0, 0);
        // Below 2 pixels per unit only the odd counts get a tick, so that ticks don't run
        // together; of the longer ones at multiples of 5, those at 10, 20 and so on then drop out.
        const std::int64_t step = unitHeight < 2 ? 2 : 1;
        for (std::int64_t k = 1; k <= maximum; k += step)
            axis->AddLineItem(0, -k * unitHeight, k % 5 == 0 ? 4 : 2, -k * unitHeight);
    }

    const std::int64_t below = labelled ? lineHeight : 2;
    // Leaves 2 pixels of room around the drawing. Without labels and with scale top -8 this asks
    // for top -10 and height 14. It has to come before the positions below, which are taken from
    // the resulting left and top.
    Union(-2, scaleTop - 2, right + 4, below - scaleTop + 4, 1);
    mHistoL = 0 - left;
    mHistoR = right - left;
    mScaleL = centres[1] - left;
    mScaleR = centres[categories] - left;
    mHistoB = 0 - top;
    mHistoT = scaleTop - top;

    // Half the group is cut to a whole number: a group of 7 gives -3, so around centre 8 the first
    // series starts at 5 and the second at 9.
    std::int64_t offset = -(group / 2);
    for (qsizetype i = 0; i < series; ++i) {
        auto bars = fw::Ref<GraphItems>::make(net, seriesTypes[i], 2);
        Add(bars);
        for (qsizetype j = 0; j < categories; ++j) {
            const std::int64_t h = fw::roundToInt64(values(i, j) * double(unitHeight));
            // The bar starts h above the baseline and is h high, so its foot rests at 0. The text
            // attached to it is what GetMessage later gets back as the hit.
            bars->AddRectItem(3, centres[j + 1] + offset, -h, barWidth, h,
                              QString::number(i) + QLatin1Char('\t') + QString::number(j));
        }
        offset += barWidth + barGap;
    }
}

QString cHistoGraph::GetMessage(std::int64_t x, std::int64_t y, fw::Variant& interaction) {
    // Set before the hit test, so the caller gets the builder on a miss as well; it is null once
    // the builder is gone.
    interaction = fw::Variant(mInteract.lock());
    const QString hit = mItems->GetHit(x, y);
    const QString tab = QStringLiteral("\t");
    if (hit.isEmpty())
        return QStringLiteral("G") + tab + mTag + tab;
    // With tag "2", TAB, "7", the bar of series 0 and category 2 gives the fields GC, 2, 7, 0, 2.
    return QStringLiteral("GC") + tab + mTag + tab + hit;
}

} // namespace tv
