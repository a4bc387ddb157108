// Shift-press selection and the scroll that follows a pressed pointer out
// of the display.
#include "richtext/ui/FormattedText.h"

#include <cstdlib>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"

namespace tv {

void FormattedText::mouseShiftDragSelection(int x, int y) {
    scrollToMouse(x, y);
    const auto d = getDoc();
    bool bias = false;
    if (!d || !d->findInsertionPoint(x, y, bias))
        return;
    const auto point = d->getInsertionOffset();
    if (lastEndPosition && point->operator_compare(lastEndPosition.get()) == 0)
        return;
    lastEndPosition = point->clone();
    if (d->isSelected()) {
        fw::Ref<FTInsertionOffset> start, end;
        d->getSelectionRange(start, end);
        if (point->operator_compare(start.get()) < 0) {
            // Before the selection: its end stays.
            d->selectSegment(point.get(), end.get());
            anchorOffset = end->clone();
        } else {
            // After it or inside it: its start stays.
            d->selectSegment(start.get(), point->clone().get());
            anchorOffset = start->clone();
        }
    } else if (currentInsertionOffset) {
        const auto& caret = currentInsertionOffset;
        if (caret->operator_compare(point.get()) > 0)
            d->selectSegment(point.get(), caret.get());
        else
            d->selectSegment(caret.get(), point->clone().get());
        anchorOffset = caret->clone();
    }
    m_inMouseDrag = true;
    updateDisplay(true, true);
}

namespace {

// The scroll value that brings a coordinate of the display (outside it)
// to its nearest edge; -1 when no scroll is needed.
std::int64_t scrollTowards(std::int64_t scrolled, std::int64_t at, std::int64_t extent) {
    if (at >= 0 && at <= extent)
        return -1;
    const std::int64_t now = std::abs(scrolled);
    const std::int64_t target = std::max<std::int64_t>(now + at, 0);
    if (now >= target)
        return target;
    if (target > now + extent)
        return target - extent;
    return -1;
}

} // namespace

void FormattedText::scrollToMouse(int x, int y) {
    if (const auto v = scrollTowards(vScrollValue, y, getDisplayHeight()); v >= 0)
        vScrollTo(v);
    if (const auto h = scrollTowards(hScrollValue, x, getDisplayWidth()); h >= 0)
        hScrollTo(h);
}

} // namespace tv
