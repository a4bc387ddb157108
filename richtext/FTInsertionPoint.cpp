/*
 * Moves the caret and keeps in step what is derived from its position: the proxy it stands in, its
 * x offset and the position last put. The setInsertionPoint overloads lead to the one taking
 * paragraph and offset numbers, which clamps, stores, finds the proxy, optionally recomputes x and
 * then reports the change. The proxy is remembered by id only and looked up again on request.
 */
#include "richtext/FTInsertionPoint.h"

#include <cmath>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

// Both positions start with bias false, so a first move to the document's start with bias true
// passes the early return and finds a proxy, yet raises no event, as the comparison ignores bias.
FTInsertionPoint::FTInsertionPoint(const fw::Ref<FormattedTextInterface>& control,
                                   const fw::Ref<FTDocument>& document, bool trackChanges)
    : FTBase(control, document), io_(document, 0, 0, false), previousInsertionOffset_(document, 0, 0, false),
      trackChanges_(trackChanges) {}

void FTInsertionPoint::setInsertionPoint(std::int64_t p, std::int64_t o, bool recompute, bool bias) {
    // Nothing to move only while the caret still stands where it was last
    // put: an edit that moved its offset itself leaves it elsewhere.
    if (io_.isSet() && p == previousInsertionOffset_.paragraph && o == previousInsertionOffset_.offset
        && bias == previousInsertionOffset_.bias && io_.operator_compare(&previousInsertionOffset_) == 0
        && io_.bias == bias) {
        if (recompute)
            calculateCaretOffset();
        return;
    }
    const auto d = doc();
    if (p < 0) {
        // An unset position arrives here as paragraph −1 and becomes the document's start.
        p = 0, o = 0, bias = true;
    } else if (d && p >= d->getParagraphCount()) {
        p = d->getParagraphCount() - 1;
        o = d->getParagraph(p)->getLength();
        bias = false;
    }
    if (o < 0)
        o = 0;
    if (p == 0 && o == 0)
        bias = true;
    io_.set(p, o);
    // Must follow io_.set, which picks a bias of its own, and precede findProxy, which passes the
    // bias on to findLine.
    io_.bias = bias;
    findProxy();
    if (recompute)
        calculateCaretOffset();
    if (trackChanges_ && previousInsertionOffset_.operator_compare(&io_) != 0) {
        if (const auto control = parentControl())
            control->callInsertionPointChangedEvent(previousInsertionOffset_, io_);
    }
    // Updated only after the event, which needs both the old and the new position.
    previousInsertionOffset_.copy(io_);
}

void FTInsertionPoint::setInsertionPoint(const FTInsertionOffset* position, bool recompute) {
    if (!position)
        setInsertionPoint(std::int64_t(0), std::int64_t(0), recompute, true);
    else
        setInsertionPoint(position->paragraph, position->offset, recompute, position->bias);
}

void FTInsertionPoint::setInsertionPoint(const FTParagraph* paragraph, std::int64_t offset, bool recompute,
                                         bool bias) {
    // A nil paragraph leaves the caret where it is, unlike a nil position, which sends it to the
    // document's start.
    if (paragraph)
        setInsertionPoint(paragraph->getAbsoluteIndex(), offset, recompute, bias);
}

void FTInsertionPoint::setInsertionPoint(const FTParagraphProxy& slice, std::int64_t offset, bool recompute,
                                         bool bias) {
    currentProxyParagraph_ = slice.getProxyId();
    const auto paragraph = slice.getParent();
    // The offset counts from the slice's start, so the length of the lines ahead is added: with 40
    // units before the slice, offset 5 becomes 45.
    const auto before = paragraph->getLineLength(0, slice.getLineStart() - 1);
    // Makes findProxy keep the id stored above for one move instead of searching by line; it has
    // to be cleared before the call.
    setProxy_ = false;
    setInsertionPoint(paragraph->getAbsoluteIndex(), before + offset, recompute, bias);
}

fw::Ref<FTParagraph> FTInsertionPoint::getCurrentParagraph() const {
    const auto d = doc();
    return io_.isSet() && d ? d->getParagraph(io_.paragraph) : fw::Ref<FTParagraph>();
}

void FTInsertionPoint::findProxy() {
    if (currentProxyParagraph_ != -1 && !setProxy_) {
        setProxy_ = true;
        return;
    }
    const auto d = doc();
    const auto paragraph = d ? d->getParagraph(io_.paragraph) : fw::Ref<FTParagraph>();
    if (!paragraph)
        return;
    if (paragraph->getProxyItemCount() == 1) {
        currentProxyParagraph_ = paragraph->getProxyItem(0)->getProxyId();
        return;
    }
    std::int64_t line = 0;
    std::int64_t lineOffset = 0;
    paragraph->findLine(0, io_.offset, io_.bias, line, lineOffset);
    for (std::int64_t i = 0; i < paragraph->getProxyItemCount(); ++i) {
        const auto slice = paragraph->getProxyItem(i);
        std::int64_t first = 0;
        std::int64_t last = 0;
        slice->getStartAndEndLines(first, last);
        if (line >= first && line <= last) {
            currentProxyParagraph_ = slice->getProxyId();
            return;
        }
    }
}

fw::Ref<FTParagraphProxy> FTInsertionPoint::getCurrentProxyParagraph() {
    if (currentProxyParagraph_ < 0)
        return {};
    const auto paragraph = getCurrentParagraph();
    if (!paragraph)
        return {};
    if (auto slice = paragraph->getProxyById(currentProxyParagraph_))
        return slice;
    // The id names no proxy of this paragraph, so the document is composed and the search repeated
    // once; a second miss returns nil.
    if (const auto d = doc())
        d->compose();
    findProxy();
    const auto again = getCurrentParagraph();
    return again ? again->getProxyById(currentProxyParagraph_) : fw::Ref<FTParagraphProxy>();
}

void FTInsertionPoint::calculateCaretOffset() {
    // Zeroed first, so a caret without a paragraph reports 0. Of the values fetched below only x
    // is kept.
    caretOffset_ = 0;
    if (const auto paragraph = getCurrentParagraph()) {
        double x = 0, y = 0, ascent = 0, descent = 0;
        paragraph->getInsertionPoint(0, *this, x, y, ascent, descent);
        caretOffset_ = x;
    }
}

double FTInsertionPoint::getCaretOffset(bool recompute) {
    if (recompute)
        calculateCaretOffset();
    return caretOffset_;
}

std::int64_t FTInsertionPoint::getHeightToOffset() {
    if (currentProxyParagraph_ == -1)
        return 0;
    const auto slice = getCurrentProxyParagraph();
    if (!slice)
        return 0;
    const auto control = parentControl();
    const double scale = control ? control->getDisplayScale() : 1;
    // Truncated to whole units, so 37.8 gives 37; without a control the scale is 1.
    return std::int64_t(std::trunc(slice->findLineHeightToOffset(io_.offset, false, scale)));
}

bool FTInsertionPoint::isAtEndOfParagraph() const {
    const auto paragraph = getCurrentParagraph();
    // Holds only one past the length: in a paragraph of length 5, at offset 6 but not at 5.
    return paragraph && io_.offset == paragraph->getLength() + 1;
}

// previousInsertionOffset_ is kept. Putting the caret back there finds its proxy again, since io_
// is unset, but raises no event.
void FTInsertionPoint::reset() {
    caretState_ = false;
    io_.clear();
    caretOffset_ = 0;
    currentProxyParagraph_ = -1;
}

} // namespace tv
