// How far the document's selection covers an item. Nothing is stored: each
// question reads the document's selection as it stands.
#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

namespace {
// The selection as the items read it: paragraphs Ps, Pe; S the first
// selected position (in Ps), E the last (in Pe), both from 1.
struct SelectionSpan {
    std::int64_t ps = 0, pe = 0, s = 0, e = 0;
    bool empty = false;
};

SelectionSpan selectionOf(const FormattedTextInterface& control) {
    const auto doc = control.getDoc();
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The item's control has no document"));
    SelectionSpan span;
    // Without a selection the range reads (0, 0) to (0, 0); no paragraph holds it.
    if (!doc->isSelected()) {
        span.empty = true;
        span.ps = span.pe = -1;
        return span;
    }
    fw::Ref<FTInsertionOffset> start, end;
    doc->getSelectionRange(start, end);
    // Two equal ends are a mere caret. The positions are still filled in, and isSelected uses this
    // flag to answer no.
    span.empty = start->operator_compare(end.get()) == 0;
    span.ps = start->paragraph;
    span.pe = end->paragraph;
    // Offsets are gaps between positions, so the first selected position is the one after the
    // start gap: offsets 3 to 7 select positions 4 to 7.
    span.s = start->offset + 1;
    span.e = end->offset;
    return span;
}

std::int64_t paragraphIndex(const fw::Ref<FTParagraph>& p) {
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The item lies in no paragraph"));
    return p->getAbsoluteIndex();
}
} // namespace

// Answers in positions of the item, from 1, or -1 and -1 when the paragraph lies outside the
// selection. The ends are not clamped: an item at 5 to 10 under a selection 8 to 20 gets 4 to 16.
void FTObject::getSelection(std::int64_t& start, std::int64_t& end) {
    start = -1;
    end = -1;
    emptySelect_ = false;
    const SelectionSpan sel = selectionOf(*control());
    const auto p = paragraph();
    const std::int64_t index = paragraphIndex(p);
    const std::int64_t a = startPosition_, b = endPosition_;
    if (index < sel.ps || index > sel.pe)
        return;
    // An empty paragraph has no positions to report, so both stay -1 and the flag tells
    // drawSelectedBackground to paint its fixed width.
    if (p->getLength() == 0) {
        emptySelect_ = true;
        return;
    }
    if (sel.ps < index && index < sel.pe) {
        start = 1;
        end = getLength();
    } else if (sel.ps == sel.pe) {
        if ((a >= sel.s && b <= sel.e) || (a <= sel.s && sel.s <= b) || (a <= sel.e && sel.e <= b)) {
            start = sel.s - a + 1;
            end = sel.e - a + 1;
        }
    } else if (index == sel.ps) {
        // In the first and last paragraph of a longer selection overlap is not tested here, which
        // is why drawSelectedBackground asks isSelected first.
        start = sel.s - a + 1;
        end = getLength();
    } else {
        start = 1;
        end = sel.e - a + 1;
    }
}

bool FTObject::isSelected() const {
    const SelectionSpan sel = selectionOf(*control());
    if (sel.empty)
        return false;
    const std::int64_t index = paragraphIndex(paragraph());
    const std::int64_t a = startPosition_, b = endPosition_;
    if (index < sel.ps || index > sel.pe)
        return false;
    if (sel.ps < index && index < sel.pe)
        return true;
    // The item lies inside the selection, or holds its first or its last position. The strict
    // signs lose nothing for an item with a length, since equal ends fall under the other two
    // tests.
    if (sel.ps == sel.pe)
        return (sel.s < a && b < sel.e) || (a <= sel.s && sel.s <= b) || (a <= sel.e && sel.e <= b);
    // In the first paragraph the selection runs on to the paragraph's end, so only the item's last
    // position matters. An item without length counts as selected.
    if (index == sel.ps)
        return getLength() == 0 || b >= sel.s;
    return getLength() == 0 || sel.e >= a;
}

bool FTObject::isFirstPositionSelected() {
    std::int64_t start = 0, end = 0;
    getSelection(start, end);
    return start == 1;
}

bool FTObject::isLastPositionSelected() {
    std::int64_t start = 0, end = 0;
    getSelection(start, end);
    // The end can lie beyond the item because getSelection does not clamp it, hence the comparison
    // with >=.
    return end >= getLength();
}

} // namespace tv
