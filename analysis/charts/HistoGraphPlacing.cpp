// Histogram charts once plotted: captions, the mean and deviation marker,
// growing upwards, and moving and stacking with the captions.
#include "analysis/charts/cHistoGraph.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

namespace {
bool isSide(const QString& side, const char* name) { return fw::sameText(side, QLatin1String(name)); }
} // namespace

// Works from the positions that plotting sets, so the chart must be plotted first. For "T" the
// current top counts, so a TopUp belongs before such a caption.
fw::Ref<Node> cHistoGraph::AddLabel(const QString& side, const QString& text, std::int64_t type,
                                    std::int64_t offset) {
    // Whole-number division: with left 10, mHistoL 2 and mHistoR 47 the middle is (12 + 57) / 2 =
    // 34.
    const std::int64_t middle = (left + mHistoL + left + mHistoR) / 2;
    std::int64_t x = 0, y = 0, hcode = -1, vcode = -1;
    if (isSide(side, "L")) {
        x = left + mHistoL - offset - 4;
        y = top + mHistoB;
        // The codes say which point of the caption lies at (x, y): 0 is the left or top edge, 1
        // the middle, 2 the right or bottom edge.
        hcode = 2;
        vcode = 1;
    } else if (isSide(side, "R")) {
        x = left + mHistoR + offset + 4;
        y = top + mHistoB;
        hcode = 0;
        vcode = 1;
    } else if (isSide(side, "B")) {
        x = middle;
        y = top + height + offset;
        hcode = 1;
        vcode = 0;
    } else if (isSide(side, "T")) {
        x = middle;
        y = top - offset;
        hcode = 1;
        vcode = 2;
    }
    fw::Ref<Node> node = ItsMap()->AddNode(type, x, y, text);
    // Both codes are set together, so testing one is enough to detect an unknown side.
    if (hcode >= 0)
        node->Place(hcode, vcode, 0, 0);
    mLabels.append(node);
    return node;
}

fw::Ref<Node> cHistoGraph::AddLabel(const QString& side, const QString& text, std::int64_t type,
                                    const fw::Ref<Node>& node, std::int64_t offset) {
    fw::Ref<Node> caption = ItsMap()->AddNode(type, 0, 0, text);
    // The caption is made at the origin first because its size is needed here. With the node's top
    // at 100, a caption height of 14 and an offset of 3, dy is 83 and the bottom lies at 97.
    const std::int64_t dy = node->top - caption->height - offset;
    if (isSide(side, "L"))
        caption->MoveBy(node->left + node->width - caption->width, dy, false);
    else if (isSide(side, "R"))
        caption->MoveBy(node->left, dy, false);
    mLabels.append(caption);
    return caption;
}

void cHistoGraph::AddMeanSD(const QString& side, double mean, double sd, std::int64_t type, std::int64_t offset) {
    auto marker = fw::Ref<GraphItems>::make(ItsMap(), type, 2);
    Add(marker);
    if (!isSide(side, "T"))
        return;
    // With category centres from 8 to 38 the span is 30, so mean 0.5 and sd 0.2 give a bar from 17
    // to 29 and a tick at 23. A single category has span 0, and the bar shrinks to a point.
    const double span = double(mScaleR - mScaleL);
    const double xm = double(left + mScaleL) + mean * span;
    const double d = sd * span;
    const std::int64_t y = top + mHistoT - offset;
    marker->AddLineItem(fw::roundToInt64(xm - d), y, fw::roundToInt64(xm + d), y);
    marker->AddLineItem(fw::roundToInt64(xm), y, fw::roundToInt64(xm), y + 3);
}

// Raising the top alone would shift everything measured from it, so mHistoB and mHistoT grow by
// the same n: top -20 with mHistoB 20 becomes -25 with 25, still height 0. An existing surround is
// not updated.
void cHistoGraph::TopUp(std::int64_t n) {
    top -= n;
    height += n;
    mHistoB += n;
    mHistoT += n;
}

void cHistoGraph::Complete() {
    // Starts again from the chart's own rectangle, so a repeated call takes in captions added
    // since the last one.
    cRect surround = cRect::GetRect();
    for (const fw::Ref<Node>& caption : mLabels)
        surround.Union(caption.get(), 0);
    mSurround = surround;
}

void cHistoGraph::MoveHistogramBy(std::int64_t dx, std::int64_t dy, bool redraw) {
    MoveBy(dx, dy, redraw);
    for (const fw::Ref<Node>& caption : mLabels)
        caption->MoveBy(dx, dy, redraw);
    // The surround holds absolute coordinates and must be shifted, unlike the six positions, which
    // are relative to the rectangle.
    if (mSurround)
        mSurround->Offset(dx, dy);
}

std::int64_t cHistoGraph::PlaceTopAt(std::int64_t y, bool redraw) {
    // An existing surround is reused as it stands; captions added after it was made count only
    // after another Complete.
    if (!mSurround)
        Complete();
    MoveHistogramBy(0, y - mSurround->top, redraw);
    return mSurround->top + mSurround->height;
}

} // namespace tv
