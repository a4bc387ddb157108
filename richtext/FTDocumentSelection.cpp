// The document's caret and selection. The selection is two positions that
// are unset (paragraph -1) while nothing is selected, or the one character
// of a picture in resize mode; which end the caret holds is the anchor.
// Caret and selection are independent: placing the caret never changes the
// range, and the control collapses the range itself before it moves the
// caret. Every change of the range raises SelectionChanged exactly once per
// setSelectionRange; selectSegment over an existing range therefore raises
// it twice (the clearing and the new range).
#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {
// Raises instead of returning null, so the caret moves below can use the paragraph without a check
// of their own.
fw::Ref<FTParagraph> caretParagraphOrThrow(const FTInsertionPoint& caret) {
    const auto p = caret.getCurrentParagraph();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The caret stands in no paragraph"));
    return p;
}
} // namespace

FTInsertionPoint* FTDocument::getInsertionPoint() const {
    return caret_.get();
}

fw::Ref<FTInsertionOffset> FTDocument::getInsertionOffset() const {
    return caret_->getOffset();
}

// A null position leaves the caret where it is.
void FTDocument::setInsertionPoint(const FTInsertionOffset* position, bool flag) {
    if (position)
        caret_->setInsertionPoint(position, flag);
}

// The last argument is true at offset 0 and false elsewhere, whereas the overload taking a
// paragraph index passes false for every offset.
void FTDocument::setInsertionPoint(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, bool flag) {
    caret_->setInsertionPoint(paragraph.get(), offset, flag, offset == 0);
}

void FTDocument::setInsertionPoint(std::int64_t paragraph, std::int64_t offset, bool flag) {
    caret_->setInsertionPoint(paragraph, offset, flag, false);
}

// Only the paragraph and the offset are passed on; the bias of the given position is not.
fw::Ref<FTInsertionOffset> FTDocument::newInsertionOffset(const FTInsertionOffset& position) {
    return newInsertionOffset(position.paragraph, position.offset);
}

// With no paragraph to stand in, the caret stays as reset() left it.
void FTDocument::resetInsertionCaret() {
    caret_->reset();
    if (!paragraphs_.empty())
        caret_->setInsertionPoint(std::int64_t(0), 0, true, true);
}

void FTDocument::moveInsertionPoint(std::int64_t count, bool flag) {
    if (count == 0)
        return;
    const auto at = getInsertionOffset();
    // The count is in characters while offsets count units, so it is converted first, starting
    // from the caret's place. If the addition yields no position, the caret does not move.
    const auto moved = at->operator_add(unitsOfCharacters(*at, count));
    if (!moved)
        return;
    // A character move never leaves the caret shown at the end of a wrapped line.
    if (getParagraph(moved->paragraph) && isOffsetBetweenLines(*moved))
        moved->bias = true;
    caret_->setInsertionPoint(moved.get(), flag);
}

void FTDocument::moveInsertionPointToBeginning(bool flag) {
    caret_->setInsertionPoint(std::int64_t(0), 0, flag, false);
}

// The end is the offset after the last character of the last paragraph. A document without
// paragraphs has no such place and raises.
void FTDocument::moveInsertionPointToEnd(bool flag) {
    if (paragraphs_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The document holds no paragraph"));
    caret_->setInsertionPoint(paragraphs_.back().get(), paragraphs_.back()->getLength(), flag, false);
}


void FTDocument::moveInsertionPointToParagraphStart(bool flag) {
    const auto p = caretParagraphOrThrow(*caret_);
    caret_->setInsertionPoint(p.get(), 0, flag, false);
}

void FTDocument::moveInsertionPointToParagraphEnd(bool flag) {
    const auto p = caretParagraphOrThrow(*caret_);
    caret_->setInsertionPoint(p.get(), p->getLength(), flag, false);
}


std::int64_t FTDocument::findLineOffset(const FTParagraph& paragraph, std::int64_t x, std::int64_t line,
                                       double scale) const {
    if (line < 0)
        return 0;
    if (line >= paragraph.getLineCount())
        return paragraph.getLength() + 1;
    // getParagraphOffset() counts from 1 and offsets from 0, hence the 1 taken off below: a line
    // that starts at 11, hit 4 units in, gives 11 + 4 - 1 = 14 before the result is moved to a
    // character boundary.
    const auto l = paragraph.getLine(line);
    // Beyond a reordered line's right lies whichever end stands there.
    if (line == paragraph.getLineCount() - 1 && double(x) >= l->getWidth(scale) && !l->isReordered())
        return paragraph.getLineLength(0, line) + 1;
    // The line's search measures every unit; the caret stops only between characters.
    return nearestCharacterOffset(paragraph, l->getParagraphOffset() + paragraph.findOffsetInLine(line, x, scale) - 1);
}

// The common last step of the vertical moves and of the move within a line. The offset where a
// line wraps belongs to two lines, the end of one and the start of the next; the bias decides
// which of them shows the caret, and true means the later line.
void FTDocument::moveToLine(const fw::Ref<FTParagraph>& paragraph, std::int64_t line, std::int64_t x, double scale) {
    const auto l = paragraph->getLine(line);
    if (!l)
        throw fw::OutOfBoundsException(QStringLiteral("Paragraph %1 has no line %2").arg(paragraph->getAbsoluteIndex()).arg(line));
    const auto offset = double(x) >= l->getWidth(scale) && !l->isReordered() ? paragraph->getLineLength(0, line)
                                                                              : findLineOffset(*paragraph, x, line, scale);
    // The bias is set after the placing, which passes false for it and would undo an earlier
    // setting.
    caret_->setInsertionPoint(paragraph.get(), offset, false, false);
    // On a reordered line the caret keeps to this line only at its start,
    // wherever that is shown.
    caret_->setBias(l->isReordered() ? offset == l->getParagraphOffset() - 1 : x == 0);
}

void FTDocument::moveInsertionPointByLine(std::int64_t count, std::int64_t x, double scale) {
    if (count == 0)
        return;
    const auto at = getInsertionOffset();
    // At the very start or end there is no line to go to. Elsewhere on the first or last line the
    // move still goes on, to the document's start or end.
    if ((count < 0 && at->isBeginning()) || (count > 0 && at->isEnd()))
        return;
    const auto p = caretParagraphOrThrow(*caret_);
    std::int64_t inside = 0;
    const auto target = p->getInsertionLine(at->offset, at->bias, inside) + count;
    if (target < 0) {
        if (const auto before = getPreviousParagraph(p->getAbsoluteIndex()))
            moveToLine(before, before->getLineCount() - 1, x, scale);
        else
            caret_->setInsertionPoint(std::int64_t(0), 0, false, true);
    } else if (target > p->getLineCount() - 1) {
        if (const auto next = getNextParagraph(p->getAbsoluteIndex()))
            moveToLine(next, 0, x, scale);
        else
            moveInsertionPointToEnd(false);
    } else {
        moveToLine(p, target, x, scale);
    }
}

void FTDocument::moveInsertionPointInCurrentLine(std::int64_t x, double scale) {
    const auto p = caretParagraphOrThrow(*caret_);
    const auto at = getInsertionOffset();
    std::int64_t inside = 0;
    // The caret's bias goes into the search for its line: at a wrap the offset alone would fit two
    // lines.
    moveToLine(p, p->getInsertionLine(at->offset, at->bias, inside), x, scale);
}

void FTDocument::moveInsertionPointToLineStart(bool flag) {
    const auto p = caretParagraphOrThrow(*caret_);
    const auto at = getInsertionOffset();
    // A caret with its bias set is taken to stand at the start of its line already.
    if (at->bias)
        return;
    std::int64_t line = 0, inside = 0;
    p->findLine(0, at->offset, at->bias, line, inside);
    const auto offset = line > 0 ? p->getLineLength(0, line - 1) : 0;
    caret_->setInsertionPoint(p.get(), offset, flag, false);
    caret_->setBias(true);
}

void FTDocument::moveInsertionPointToLineEnd(bool flag) {
    const auto p = caretParagraphOrThrow(*caret_);
    const auto at = getInsertionOffset();
    std::int64_t line = 0, inside = 0;
    p->findLine(0, at->offset, at->bias, line, inside);
    const auto offset = line >= p->getLineCount() - 1 ? p->getLength() : p->getLineLength(0, line);
    caret_->setInsertionPoint(p->getAbsoluteIndex(), offset, flag, false);
}

} // namespace tv


namespace tv {

namespace {
// A document without a control does not inhibit selections.
bool inhibited(const FTDocument& d) {
    const auto c = d.parentControl();
    return c && c->InhibitSelections();
}

void selectionChanged(const FTDocument& d) {
    if (const auto c = d.parentControl())
        c->callSelectionChangedEvent();
}
} // namespace

// Leaves picture resize mode alone; setResizePicture ends it.
void FTDocument::deselectAll() {
    // A picture in resize mode counts as selected and is not released here, so isSelected() can
    // still be true after this call.
    if (!isSelected())
        return;
    // The caret's place is fetched before the range is cleared, because clearing raises
    // SelectionChanged, and is set again once the event has run.
    const auto caret = getInsertionOffset();
    setSelectionRange();
    setInsertionPoint(caret.get(), false);
}

// Lines are numbered within their own paragraph. Without a selection, both ends are the line of
// the caret.
void FTDocument::findSelectionLines(std::int64_t& startParagraph, std::int64_t& startLine, std::int64_t& endParagraph,
                                    std::int64_t& endLine) const {
    if (!isSelected()) {
        const auto at = getInsertionOffset();
        const auto p = getParagraph(at->paragraph);
        std::int64_t line = 0, inside = 0;
        if (p)
            p->findLine(0, at->offset, at->bias, line, inside);
        startParagraph = endParagraph = at->paragraph;
        startLine = endLine = line;
        return;
    }
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    startParagraph = start->paragraph;
    endParagraph = end->paragraph;
    if (const auto p = getParagraph(startParagraph)) {
        // The last line stands if no line of the paragraph reports itself selected.
        startLine = p->getLineCount() - 1;
        for (std::int64_t i = 0; i < p->getLineCount(); ++i)
            if (p->getLine(i)->isLineSelected()) {
                startLine = i;
                break;
            }
    }
    if (!end->isBeginningOfParagraph()) {
        if (const auto p = getParagraph(endParagraph))
            for (auto i = p->getLineCount() - 1; i >= 0; --i)
                if (p->getLine(i)->isLineSelected()) {
                    endLine = i;
                    break;
                }
        return;
    }
    // An end at a paragraph's start ends, line-wise, on the paragraph before.
    if (endParagraph == 0) {
        endLine = 0;
        return;
    }
    // A range that ends at offset 0 of paragraph 4 covers nothing of it, so the end given is the
    // last line of paragraph 3.
    --endParagraph;
    const auto before = getParagraph(endParagraph);
    endLine = before ? before->getLineCount() - 1 : 0;
}

// Asks every paragraph, not just the one remembered, to end resize mode, but only while a picture
// is held; a document without one is spared the walk.
void FTDocument::deselectResizePictures() {
    if (resizePicture_)
        for (const auto& p : paragraphs_)
            p->deselectResizePictures();
    setResizePicture();
}

// The modes are switched off first, through the two references, which are then dropped.
void FTDocument::setResizePicture() {
    if (resizeParagraph_)
        resizeParagraph_->deselectResizePictures();
    if (resizePicture_)
        resizePicture_->setResizeMode(false);
    clearResizePicture();
}

// Forgets the picture without touching its own resize mode. To end that mode as well, call
// setResizePicture() without arguments.
void FTDocument::clearResizePicture() {
    resizePicture_ = {};
    resizeParagraph_ = {};
    resizeHandle_ = 0;
}

// On a read-only control nothing changes, not even the picture held so far. A null picture leaves
// none held.
void FTDocument::setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph) {
    if (const auto c = parentControl(); c && c->ReadOnly())
        return;
    resizePicture_ = picture;
    resizeParagraph_ = paragraph;
    resizeHandle_ = 0;
    if (picture)
        picture->setResizeMode(true);
}

// Takes the picture and works out which of its handles lies under the display point x, y. The
// point is first made relative to the picture's top left corner, which is what isPointInHandle is
// given.
void FTDocument::setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph,
                                  std::int64_t x, std::int64_t y) {
    const auto c = parentControl();
    if (c && c->ReadOnly())
        return;
    resizePicture_ = picture;
    resizeParagraph_ = paragraph;
    resizeHandle_ = 0;
    if (!picture)
        return;
    std::int64_t page = 0, left = 0, top = 0;
    if (c)
        c->findPictureCoordinates(*picture, page, left, top);
    const double zoom = c ? c->getScale() : 1;
    std::int64_t px = x, py = y;
    if (zoom < 1 && c && !c->isPageViewMode()) {
        // Below full size outside page view the point is scaled back here: at zoom 0.5, x 120 with
        // the picture's left at 40 gives 120 / 0.5 - 40 = 200. In the other cases the control
        // converts the point, and without a control it is used as it is.
        px = std::int64_t(double(x) / zoom) - left;
        py = std::int64_t(double(y) / zoom) - top;
    } else {
        if (c)
            c->convertDisplayToPageCoordinates(x, y, page, px, py);
        px -= left;
        py -= top;
    }
    resizeHandle_ = std::int64_t(picture->isPointInHandle(px, py));
    picture->setResizeMode(true);
}

void FTDocument::setResizePicture(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, std::int64_t x,
                                  std::int64_t y) {
    if (const auto c = parentControl(); (c && c->ReadOnly()) || !paragraph)
        return;
    // The search below goes by item positions, so they are brought up to date first; the other
    // lookups here do the same.
    paragraph->updatePositions(false);
    const auto item = paragraph->getItem(paragraph->findPictureItem(offset));
    if (!item)
        return;
    // The picture already held is left alone and keeps its handle. An item that is no picture ends
    // resize mode, while finding no item changes nothing.
    if (const auto picture = item.as<FTPicture>()) {
        if (picture != resizePicture_)
            setResizePicture(picture, paragraph, x, y);
        return;
    }
    setResizePicture();
}

void FTDocument::setResizePictureAtOffset(const FTInsertionOffset& position) {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return;
    p->updatePositions(false);
    // Item positions count from 1, so the item right after offset 5 is at position 6. When it is
    // no picture, the one held is only forgotten; its own mode stays as it was.
    if (const auto picture = p->getItem(p->findPictureItem(position.offset + 1)).as<FTPicture>()) {
        if (picture != resizePicture_)
            setResizePicture(picture, p);
        return;
    }
    clearResizePicture();
}

// Returns a clone, so a change to the result does not reach the document. A text run is cut down
// to the one character at the position; other items come whole.
fw::Ref<FTObject> FTDocument::getObjectAtOffset(const FTInsertionOffset& position) const {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return {};
    p->updatePositions(false);
    const auto item = p->getItem(p->findItem(position.offset, false));
    if (!item)
        return {};
    auto copy = item->clone().as<FTObject>();
    if (const auto run = copy.as<FTStyleRun>()) {
        // For offset 13 in a run that starts at 11, k is 3, the character's place in the run. Both
        // cuts count from the run's start, so the right side goes first: cutting the left would
        // shift the places.
        const auto k = std::max<std::int64_t>(position.offset - item->startPosition() + 1, 0);
        run->deleteRight(k);
        run->deleteLeft(k);
    }
    return copy;
}

// Gives clones of the items that cover the units after the position, with the first and last text
// runs trimmed to fit. It stays within one paragraph: units past its end are left out.
std::vector<fw::Ref<FTObject>> FTDocument::getObjectsAfter(const FTInsertionOffset& position,
                                                           std::int64_t units) const {
    std::vector<fw::Ref<FTObject>> out;
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return out;
    p->updatePositions(false);
    // Positions of the items count characters from 1: the units are the
    // characters first … last.
    const auto first = position.offset + 1, last = std::min(position.offset + units, p->getLength());
    for (auto at = first; at <= last;) {
        const auto item = p->getItem(p->findItem(at, false));
        if (!item)
            break;
        const auto to = std::min(last, item->getEndPosition());
        auto copy = item->clone().as<FTObject>();
        if (const auto run = copy.as<FTStyleRun>()) {
            // For a run starting at 11 of which 13 to 15 are wanted, the right cut is at 5 and the
            // left cut at 3.
            run->deleteRight(to - item->startPosition() + 1);
            run->deleteLeft(at - item->startPosition() + 1);
        }
        out.push_back(copy);
        // Moves on by at least one position even if an item ends before the place asked for, so
        // the loop ends.
        at = std::max(to, at) + 1;
    }
    return out;
}

namespace {
// For callers that need the paragraph to exist: a missing one raises here, while
// getPictureAfterOffset gives an empty result for it.
fw::Ref<FTParagraph> pictureParagraph(const FTDocument& doc, const FTInsertionOffset& position) {
    const auto p = doc.getParagraph(position.paragraph);
    if (!p)
        throw fw::NilObjectException(QStringLiteral("No paragraph %1 for a picture").arg(position.paragraph));
    p->updatePositions(false);
    return p;
}
} // namespace

// Looks at the character before the position; getPictureAfterOffset adds 1 and looks at the one
// after it.
fw::Ref<FTPicture> FTDocument::getPictureAtOffset(const FTInsertionOffset& position) {
    const auto p = pictureParagraph(*this, position);
    return p->getItem(p->findPictureItem(position.offset)).as<FTPicture>();
}

fw::Ref<FTPicture> FTDocument::getPictureAfterOffset(const FTInsertionOffset& position) {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return {};
    p->updatePositions(false);
    return p->getItem(p->findPictureItem(position.offset + 1)).as<FTPicture>();
}

// Finds the held picture again from the mode the pictures carry themselves. The first one found is
// taken, and its handle is worked out anew from x, y.
void FTDocument::findResizeModePicture(std::int64_t x, std::int64_t y) {
    for (const auto& p : paragraphs_)
        if (const auto picture = p->hasResizeModePicture()) {
            setResizePicture(picture, p, x, y);
            return;
        }
    clearResizePicture();
}

bool FTDocument::isInResizeMode() const {
    return bool(resizePicture_);
}

// Raises SelectionChanged even when nothing was selected, and leaves a picture in resize mode
// held.
void FTDocument::setSelectionRange() {
    selectStart_->clear();
    selectEnd_->clear();
    selectionChanged(*this);
}

void FTDocument::setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    // A missing end, or a start after the end, clears the selection rather than being put in
    // order; selectSegment is the one that swaps.
    if (!start || !end || start->operator_compare(end) == 1) {
        setSelectionRange();
        return;
    }
    // The document keeps clones, so the biases set next do not reach the caller's positions.
    selectStart_ = start->clone();
    selectEnd_ = end->clone();
    FTInsertionOffset::setRelativeEndBias(*selectStart_, *selectEnd_);
    selectionChanged(*this);
}

// The order is not checked here: the caller must pass the start first.
void FTDocument::setSelectionRange(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                                   std::int64_t endOffset) {
    selectStart_->set(startParagraph, startOffset);
    selectEnd_->set(endParagraph, endOffset);
    FTInsertionOffset::setRelativeEndBias(*selectStart_, *selectEnd_);
    selectionChanged(*this);
}

// Takes the two ends in either order. Equal, unset or null positions, and a control that inhibits
// selections, leave the present selection as it is.
void FTDocument::selectSegment(const FTInsertionOffset* a, const FTInsertionOffset* b) {
    if (inhibited(*this) || !a || !b)
        return;
    if (a->paragraph == b->paragraph && a->offset == b->offset)
        return;
    if (!a->isSet() || !b->isSet())
        return;
    // The caller's own positions take the order's biases, as they always did.
    auto* start = const_cast<FTInsertionOffset*>(a);
    auto* end = const_cast<FTInsertionOffset*>(b);
    // Only the local pointers are swapped: the caller's two positions keep their places and may
    // change in their bias alone.
    if (start->operator_compare(end) == 1)
        std::swap(start, end);
    FTInsertionOffset::setRelativeEndBias(*start, *end);
    if (isSelected())
        deselectAll();
    setSelectionRange(start, end);
    caret_->setCaretState(false);
}

void FTDocument::selectSegment(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                               std::int64_t endOffset) {
    const auto a = newInsertionOffset(startParagraph, startOffset);
    const auto b = newInsertionOffset(endParagraph, endOffset);
    selectSegment(a.get(), b.get());
}

void FTDocument::selectAll() {
    if (inhibited(*this))
        return;
    // Resize mode has to end first: while a picture is held, getSelectionRange answers with that
    // picture and not with the range set below.
    setResizePicture();
    if (paragraphs_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The document holds no paragraph to select"));
    const auto last = getParagraphCount() - 1;
    setSelectionRange(0, 0, last, paragraphs_.back()->getLength());
    caret_->setCaretState(false);
}

void FTDocument::setAnchor() {
    if (!isSelected()) {
        anchor = AnchorTag::None;
        return;
    }
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    // Only the start is compared. With 3 to 8 selected, a caret at 8 gives Right and one at 3
    // gives Left.
    anchor = getInsertionOffset()->operator_compare(start.get()) == 1 ? AnchorTag::Right : AnchorTag::Left;
}

void FTDocument::reselect() {
    if (!isSelected())
        return;
    fw::Ref<FTInsertionOffset> start, end;
    // These are clones, so they outlast the clearing that selectSegment does before it sets the
    // range again.
    getSelectionRange(start, end);
    selectSegment(start.get(), end.get());
}

void FTDocument::updateSelectionAndAnchor(bool found, FTInsertionOffset& start, FTInsertionOffset& end) {
    deselectAll();
    if (!found) {
        anchor = AnchorTag::None;
        return;
    }
    selectSegment(&start, &end);
    // The selection does not move the caret, so it is placed here: at the end for a Right anchor,
    // otherwise at the start.
    setInsertionPoint(anchor == AnchorTag::Right ? &end : &start, false);
}

bool FTDocument::isSelected() const {
    // Testing the end is enough for the range, since the setters above set or clear both ends
    // together.
    return bool(resizePicture_) || (selectEnd_ && selectEnd_->isSet());
}

bool FTDocument::isPositionSelected(const FTInsertionOffset& position) const {
    if (!isSelected() || !position.isSet())
        return false;
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    // Both ends count as inside: with 3 to 8 selected, 3 and 8 are both selected positions.
    return position.operator_compare(start.get()) != -1 && end->operator_compare(&position) != -1;
}

std::int64_t FTDocument::getSelectionLength() const {
    if (!isSelected())
        return 0;
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    if (start->paragraph == end->paragraph && start->offset == end->offset)
        return start->bias && !end->bias ? 1 : 0;
    std::int64_t length = end->operator_subtract(*start);
    const auto last = getParagraph(end->paragraph);
    // An end in an empty paragraph, without bias, counts one more than the difference of the
    // positions.
    if (last && last->getLength() == 0 && !end->bias)
        ++length;
    return length;
}

void FTDocument::getSelectedParagraphIndexes(std::int64_t& first, std::int64_t& last) const {
    if (!isSelected()) {
        first = last = getInsertionOffset()->paragraph;
        return;
    }
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    first = start->paragraph;
    last = end->paragraph;
}

std::vector<fw::Ref<FTParagraph>> FTDocument::getSelectedParagraphs() const {
    std::vector<fw::Ref<FTParagraph>> out;
    if (!isSelected()) {
        if (const auto p = caret_->getCurrentParagraph())
            out.push_back(p);
        return out;
    }
    std::int64_t first = 0, last = 0;
    getSelectedParagraphIndexes(first, last);
    // The bounds guard against unset positions: a paragraph of -1 at both ends gives an empty
    // list.
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= last && i < getParagraphCount(); ++i)
        out.push_back(paragraphs_[size_t(i)]);
    return out;
}

void FTDocument::getSelectionRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    // A held picture goes before any text range. Its position counts from 1, so a picture at
    // position 6 gives the range from offset 5 to 6.
    if (resizePicture_ && resizeParagraph_) {
        start = FTInsertionOffset::make(doc(), resizeParagraph_->getAbsoluteIndex(),
                                        resizePicture_->startPosition() - 1, false);
        end = start->operator_add(1);
        return;
    }
    // Clones again, so that callers may change what they get without moving the selection.
    start = selectStart_->clone();
    end = selectEnd_->clone();
}

} // namespace tv
