// The grid display's names: construct poles beside their rows, element names
// beside their rows, and the list of column names below the table, each with
// the item's number, note and weight on request. Every drawer records where
// its names end (chpos, ehPos, cr, er) and the rectangle they cover.
#include <algorithm>

#include "analysis/GridDisplay.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QString kBlank = QStringLiteral(" ");

// The element's name with its number in front and its weight after, as the
// element names show them; `weightEnd` closes the weight.
QString elementLabel(Element& element, std::int64_t index, bool numbers, bool notes, bool weights,
                     const QString& weightEnd) {
    QString label = element.GetNameNote(notes);
    // The index counts from 0 and the shown number from 1: index 4 gives "5 name".
    if (numbers)
        label = QString::number(index + 1) + kBlank + label;
    if (weights)
        label += QStringLiteral(" [") + fw::str(element.Weight) + weightEnd;
    return label;
}

} // namespace

// The layout fields (gridRect, gvPos, w1, th, ta, rh) must be set before the call, with gvPos and
// chpos holding at least nc entries. Plain leaves the composing of both labels to GetIdentifier
// and asks for note and weight on the right pole only; the other two forms build the labels here
// and put note and weight on the left.
void GridDisplay::drawConstructRows_(Grid& grid, bool numbers, bool notes, bool weights, RowNames form) {
    // The measuring font is shared between the drawers, so it is set before the first StringWidth;
    // otherwise the widths would follow whichever group measured last.
    measureWith_(*GConstructs);
    // Space between frame and names, half a digit rounded up: w1 = 7 gives 4.
    const std::int64_t h = (w1 + 2) / 2;
    const std::int64_t left = gridRect.left;
    const std::int64_t right = gridRect.left + gridRect.width;
    // The widths take 2 for the gap to the table, but in the narrow form.
    const std::int64_t gap = form == RowNames::InFrontNarrow ? 0 : 2;
    std::int64_t wL = 0;
    std::int64_t wR = 0;
    for (std::int64_t p = 0; p < nc; ++p) {
        const std::int64_t y = gvPos[p];
        const fw::Ref<Construct> c = grid.GetSConstruct(p);
        // The number shown comes from the order list, not from the row, so it need not equal p +
        // 1.
        const std::int64_t k = grid.GetCSortNum(p);
        QString leftText;
        QString rightText;
        if (form == RowNames::Plain) {
            leftText = c->GetIdentifier(k, QStringLiteral("L"), false, numbers, false, false, true);
            rightText = c->GetIdentifier(k, QStringLiteral("R"), true, numbers, notes, weights, true);
        } else {
            // Each part goes in front of the text so far, so the order of these steps is the
            // reading order reversed. With everything on, construct 3 of weight 1 reads "[1]
            // (note) pole 3" on the left and "3 pole" on the right.
            const QString n = QString::number(k + 1);
            leftText = c->GetEndStr(false, true);
            if (numbers)
                leftText += kBlank + n;
            if (notes && !c->note.isEmpty())
                leftText = QStringLiteral("(") + c->Note1stLine() + QStringLiteral(") ") + leftText;
            if (weights)
                leftText = QStringLiteral("[") + fw::str(c->Weight) + QStringLiteral("] ") + leftText;
            rightText = (numbers ? n + kBlank : QString()) + c->GetEndStr(true, true);
        }
        // Makes the left poles end flush at left - h - gap. With left = 100, h = 4, gap = 2 and a
        // text 30 wide, a is 32, the text starts at 64 and ends at 94.
        const std::int64_t a = StringU::StringWidth(leftText) + gap;
        wL = std::max(wL, a);
        GConstructs->AddTextItem(left - h - a, y, leftText);
        const std::int64_t b = StringU::StringWidth(rightText) + gap;
        // Two units past the text's end; the maximum keeps an end already recorded further right.
        chpos[p] = std::max(chpos[p], right + h + b + 2);
        wR = std::max(wR, b);
        GConstructs->AddTextItem(right + h + gap, y, rightText);
    }
    // Must come before RectC, whose width is taken from cr so that its right edge falls exactly on
    // cr, even when an earlier drawer had pushed cr further out.
    cr = std::max(cr, right + h + wR);
    RectC = cRect(left - h - wL, gridRect.top + th - ta + 1, cr + h + wL - left, rh * nc, 1);
    GR->Union(&RectC, 0);
    topC = true;
}

void GridDisplay::DrawConstructsC(Grid& grid, bool numbers, bool notes, bool weights) {
    drawConstructRows_(grid, numbers, notes, weights, RowNames::Plain);
}

void GridDisplay::DrawConstructsC1(Grid& grid, bool numbers, bool notes, bool weights) {
    drawConstructRows_(grid, numbers, notes, weights, RowNames::InFrontNarrow);
}

void GridDisplay::DrawConstructsC2(Grid& grid, bool numbers, bool notes, bool weights) {
    drawConstructRows_(grid, numbers, notes, weights, RowNames::InFront);
}

void GridDisplay::DrawElementsE(Grid& grid, bool numbers, bool notes, bool weights) {
    measureWith_(*GElements);
    const std::int64_t e = gridRect.left + gridRect.width + (w1 + 2) / 2;
    std::int64_t f = 0;
    for (std::int64_t p = 0; p < ne; ++p) {
        const QString label =
            elementLabel(*grid.GetSElement(p), grid.GetESort(p), numbers, notes, weights, QStringLiteral("] "));
        const std::int64_t s = StringU::StringWidth(label);
        // The text starts at e + 2, so this too is two units past its end. The blank after the
        // weight's bracket counts in s.
        ehPos[p] = std::max(ehPos[p], e + s + 4);
        f = std::max(f, s + 2);
        GElements->AddTextItem(e + 2, gvPos[p], label);
    }
    er = std::max(er, e + f);
    RectE = cRect(e, gridRect.top + th - ta + 1, f, rh * ne, 1);
    GR->Union(&RectE, 0);
}

void GridDisplay::drawColumnList_(Grid& grid, bool constructs, bool numbers, bool aside, bool notes,
                                  bool weights) {
    GraphItems& names = constructs ? *GConstructs : *GElements;
    GraphItems& lines = constructs ? *GCLin : *GELin;
    fw::Array<std::int64_t>& ends = constructs ? chpos : ehPos;
    const std::int64_t n = constructs ? nc : ne;
    measureWith_(names);
    const std::int64_t left = gridRect.left;
    const std::int64_t e = aside ? gridRect.left + gridRect.width + w1 / 2 : left;
    // Makes a strip for the numbers above and below the table. With th = 14, gt goes from 50 to 38
    // and gb from 200 to 214. This has to precede the baselines below, which start from the moved
    // gb; each call with numbers moves the fields again.
    if (numbers) {
        gt = gt - th + 2;
        gb = gb + th;
        blint = gb;
    }
    // bvPos must be empty on entry, as the loop below indexes it from 0.
    for (std::int64_t i = 1; i <= n; ++i)
        bvPos.append(gb + i * th);
    std::int64_t t = 0;
    for (std::int64_t p = 0; p < n; ++p) {
        const std::int64_t index = constructs ? grid.GetCSortNum(p) : grid.GetESort(p);
        // An element's number and weight are left off here and added below, because the number is
        // also drawn by itself at the column.
        QString label = constructs ? grid.GetSConstruct(p)->GetIdentifier(index, QStringLiteral("\u2014"), true,
                                                                           numbers, notes, weights, true)
                                   : elementLabel(*grid.GetSElement(p), index, false, notes, false, QString());
        std::int64_t c = w1;
        if (numbers) {
            const QString number = QString::number(index + 1);
            c = StringU::StringWidth(number);
            names.AddTextItem(ghPos[p] - c, gt + ta - 2, number);
            names.AddTextItem(ghPos[p] - c, gb + ta - th + 1, number);
            if (!constructs)
                label = number + kBlank + label;
            GR->Union(left, gt, gridRect.width, th, 1);
        }
        if (weights && !constructs)
            label += QStringLiteral(" [") + fw::str(grid.GetSElement(p)->Weight) + QStringLiteral("]");
        const std::int64_t s = StringU::StringWidth(label);
        ends[p] = std::max(ends[p], e + s + 2);
        // The first column takes the lowest line and the last column the highest. A connector
        // going down from column p thus passes only names of columns further right, which start to
        // its right, and crosses none of them.
        const std::int64_t y = bvPos[n - 1 - p];
        const std::int64_t x0 = ghPos[p] - w1 / 2 - 1;
        // Aside, the connector turns right a quarter of the ascent above the baseline and stops 2
        // short of the name; otherwise it drops straight to just above its name.
        if (aside) {
            lines.AddLineItem(x0, blint, x0, y - ta / 4);
            lines.AddLineItem(x0, y - ta / 4, e - 2, y - ta / 4);
            names.AddTextItem(e, y, label);
            t = std::max(t, s);
        } else {
            lines.AddLineItem(x0, blint, x0, y - th + 2);
            names.AddTextItem(ghPos[p] - c, y, label);
            t = std::max(t, constructs ? ghPos[p] - c + s : x0 + s);
        }
    }
    const cRect covered(e, gb + th - ta + 1, t, th * n, 1);
    if (constructs) {
        cr = std::max(cr, e + t);
        RectC = covered;
    } else {
        er = std::max(er, e + t);
        RectE = covered;
    }
    GR->Union(&covered, 0);
}

void GridDisplay::DrawElementsC(Grid& grid, bool numbers, bool aside, bool notes, bool weights) {
    drawColumnList_(grid, false, numbers, aside, notes, weights);
}

void GridDisplay::DrawConstructsE(Grid& grid, bool numbers, bool aside, bool notes, bool weights) {
    drawColumnList_(grid, true, numbers, aside, notes, weights);
}

} // namespace tv
