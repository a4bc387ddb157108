// Extending the selection from the keyboard, around its anchor: one end of
// the selection stays where it is while the other, where the caret stands,
// moves by characters (Shift with Left or Right) or by composed lines (Shift
// with Up or Down).
//
// Each step works on copies of the selection's ends (the caret twice without
// a selection), lets the variant of the current anchor move one of them and
// say whether anything stays selected, then hands the pair to
// updateSelectionAndAnchor, which selects it (in order) and puts the caret
// at the end the anchor names: the end for Right, the start otherwise.
// Because of that last rule a variant that leaves the moving end before the
// fixed one must also flip the anchor and hand the pair over in order,
// otherwise the caret lands on the fixed end and the next step moves the
// wrong one (ExtendByLine's UpwardStepAcrossTheStartsParagraphReverses).
//
// Character steps recompute the caret's remembered horizontal offset; line
// steps aim at it and never change it, so a run of Shift+Down keeps to the
// column it began in.
#include <algorithm>
#include <climits>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

namespace {
std::int64_t lengthOf(const FTDocument& d, std::int64_t paragraph) {
    const auto p = d.getParagraph(paragraph);
    return p ? p->getLength() : 0;
}

bool inEmptyParagraph(const FTDocument& d, const FTInsertionOffset& at) {
    return at.offset == 0 && lengthOf(d, at.paragraph) == 0;
}

// A step that would leave the document keeps the position where it is. The
// amount is in units, as addToSelection made it for the moving end; the
// steps that take one more character use movedByCharacters.
fw::Ref<FTInsertionOffset> moved(const FTInsertionOffset& from, std::int64_t amount) {
    auto to = from.operator_add(amount);
    return to ? to : from.clone();
}
} // namespace

// --- by character ------------------------------------------------------------------------------

void FTDocument::addToSelection(std::int64_t amount) {
    if (amount == 0)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    std::int64_t length = 0;
    if (isSelected()) {
        getSelectionRange(start, end);
        length = getSelectionLength();
    } else {
        start = getInsertionOffset();
        end = start->clone();
    }
    // The moving end passes whole characters: the variants count units, and
    // their collapse tests compare them with the selection's length. None
    // at the document's ends, where the unit step stays there as well.
    if (const auto units = unitsOfCharacters(anchor == AnchorTag::Right ? *end : *start, amount); units != 0)
        amount = units;
    bool ok = false;
    switch (anchor) {
    case AnchorTag::None: ok = addToSelectionAnchorNone(amount, length, start, end); break;
    case AnchorTag::Left: ok = addToSelectionAnchorLeft(amount, length, start, end); break;
    case AnchorTag::Right: ok = addToSelectionAnchorRight(amount, length, start, end); break;
    }
    updateSelectionAndAnchor(ok, *start, *end);
    caret_->calculateCaretOffset();
}

bool FTDocument::addToSelectionAnchorNone(std::int64_t amount, std::int64_t length, fw::Ref<FTInsertionOffset>& start,
                                          fw::Ref<FTInsertionOffset>& end) {
    if (length != 0)
        return true;
    const auto caret = getInsertionOffset();
    if (amount < 0) {
        if (caret->isBeginning())
            return false;
        start = moved(*caret, amount);
        end = caret->clone();
        if (inEmptyParagraph(*this, *caret)) {
            // The end of the paragraph before, the one position a step back takes.
            const auto before = std::max<std::int64_t>(caret->paragraph - 1, 0);
            end = FTInsertionOffset::make(doc(), before, lengthOf(*this, before), false);
        }
        anchor = AnchorTag::Left;
        setInsertionPoint(start.get(), true);
        return true;
    }
    if (caret->isEnd())
        return false;
    start = caret->clone();
    end = moved(*caret, amount);
    if (inEmptyParagraph(*this, *caret)) {
        start->bias = true;
        if (amount == 1)
            end = FTInsertionOffset::make(doc(), caret->paragraph, 0, false);
    }
    anchor = AnchorTag::Right;
    setInsertionPoint(end.get(), true);
    return true;
}

bool FTDocument::addToSelectionAnchorLeft(std::int64_t amount, std::int64_t length, fw::Ref<FTInsertionOffset>& start,
                                          fw::Ref<FTInsertionOffset>& end) {
    if (amount < 0) {
        start = moved(*start, amount);
        // Growing over a paragraph end takes the paragraph's last character too.
        if (start->isEndOfParagraph() && lengthOf(*this, start->paragraph) > 0)
            start = movedByCharacters(*start, -1);
        if (start->isBetweenLines())
            start->bias = true;
        return true;
    }
    if (length > 0 && length == amount) {
        anchor = AnchorTag::None;
        if (lengthOf(*this, end->paragraph) == 0)
            end = movedByCharacters(*end, 1);
        setInsertionPoint(end.get(), true);
        return false;
    }
    const auto next = moved(*start, amount);
    if (next->operator_compare(end.get()) != 1) {
        start = next;
    } else {
        start = end;
        end = next;
        anchor = AnchorTag::Right;
    }
    return true;
}

bool FTDocument::addToSelectionAnchorRight(std::int64_t amount, std::int64_t length, fw::Ref<FTInsertionOffset>& start,
                                           fw::Ref<FTInsertionOffset>& end) {
    if (amount > 0) {
        end = moved(*end, amount);
        // An end never rests at the start of a non-empty paragraph: growing
        // over a paragraph end takes the next paragraph's first character too.
        if (end->isBeginningOfParagraph() && lengthOf(*this, end->paragraph) > 0)
            end = movedByCharacters(*end, 1);
        else
            end->bias = false;
        return true;
    }
    if (length > 0 && length == -amount) {
        anchor = AnchorTag::None;
        setInsertionPoint(start.get(), true);
        return false;
    }
    const auto next = moved(*end, amount);
    if (next->operator_compare(start.get()) == -1) {
        end = start;
        start = next;
        anchor = AnchorTag::Left;
        return true;
    }
    end = next;
    if (end->isBeginningOfParagraph() && lengthOf(*this, end->paragraph) > 0)
        end = movedByCharacters(*end, -1);
    return true;
}

bool FTDocument::addToSelectionCheck(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                                     std::int64_t endOffset, double caretX) {
    if (startParagraph != endParagraph || startOffset != endOffset)
        return true;
    deselectAll();
    setInsertionPoint(startParagraph, startOffset, false);
    caret_->setBias(caretX == 0);
    anchor = AnchorTag::None;
    return false;
}

// --- by line -----------------------------------------------------------------------------------

namespace {
struct LineStep {
    double scale = 1;
    std::int64_t x = 0;
    std::int64_t so = 0, eo = 0;
    std::int64_t sp = 0, sl = 0, ep = 0, el = 0;
};

LineStep beginLineStep(const FTDocument& d, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    LineStep s;
    const auto c = d.parentControl();
    s.scale = c ? c->getDisplayScale() : 1;
    s.x = FTUtilities::Int(d.getInsertionPoint()->getCaretOffset(false));
    s.so = start.offset;
    s.eo = end.offset;
    d.findSelectionLines(s.sp, s.sl, s.ep, s.el);
    return s;
}

fw::Ref<FTLine> lineOf(const FTDocument& d, std::int64_t paragraph, std::int64_t line) {
    const auto p = d.getParagraph(paragraph);
    return p ? p->getLine(line) : fw::Ref<FTLine>();
}

bool firstPositionSelected(const FTDocument& d, std::int64_t paragraph, std::int64_t line) {
    const auto l = lineOf(d, paragraph, line);
    return l && l->isFirstPositionSelected();
}

bool lastPositionSelected(const FTDocument& d, std::int64_t paragraph, std::int64_t line) {
    const auto l = lineOf(d, paragraph, line);
    return l && l->isLastPositionSelected();
}

// An end at the start of a paragraph that opens with a picture, tab, soft
// return or other object of one piece steps past it, so that the object is
// selected with the line it opens.
void stepPastMonolithic(const FTDocument& d, std::int64_t paragraph, std::int64_t line, std::int64_t& offset) {
    const auto l = lineOf(d, paragraph, line);
    if (!l)
        return;
    const auto item = l->getItemFromOffset(l->getParagraphOffset() - offset);
    if (item && item->isMonolithic())
        ++offset;
}

// A step whose moving end passed the fixed one on a path the rules above do
// not reverse themselves (the start stepping down from the document's start,
// the end coming back to its column from the document's end) reverses here:
// the pair in order, the anchor on the end that moved.
void orderLineStep(LineStep& s, FTDocument::AnchorTag& anchor) {
    if (s.sp < s.ep || (s.sp == s.ep && s.so <= s.eo))
        return;
    std::swap(s.sp, s.ep);
    std::swap(s.so, s.eo);
    anchor = anchor == FTDocument::AnchorTag::Left ? FTDocument::AnchorTag::Right : FTDocument::AnchorTag::Left;
}

std::int64_t offsetOnLine(const FTDocument& d, std::int64_t paragraph, std::int64_t x, std::int64_t line,
                          double scale) {
    const auto p = d.getParagraph(paragraph);
    return p ? d.findLineOffset(*p, x, line, scale) : 0;
}
} // namespace

void FTDocument::addToSelectionByLine(std::int64_t amount) {
    if (amount == 0)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    bool ok = false;
    if (!isSelected())
        ok = addToSelectionByLineAnchorNone(amount, start, end);
    else if (anchor == AnchorTag::Left)
        ok = addToSelectionByLineAnchorLeft(amount, start, end);
    else if (anchor == AnchorTag::Right)
        ok = addToSelectionByLineAnchorRight(amount, start, end);
    updateSelectionAndAnchor(ok, *start, *end);
}

bool FTDocument::addToSelectionByLineRangeCheck(std::int64_t& paragraph, std::int64_t& line) const {
    const auto p = getParagraph(paragraph);
    if (!p)
        return false;
    if (line > p->getLineCount() - 1) {
        if (paragraph < getParagraphCount() - 1) {
            ++paragraph;
            line = 0;
            return true;
        }
        paragraph = getParagraphCount() - 1;
        line = getParagraph(paragraph)->getLineCount();
        return false;
    }
    if (line < 0) {
        if (paragraph > 0) {
            --paragraph;
            line = getParagraph(paragraph)->getLineCount() - 1;
            return true;
        }
        paragraph = 0;
        line = -1;
        return false;
    }
    return false;
}

bool FTDocument::addToSelectionByLineAnchorNone(std::int64_t amount, fw::Ref<FTInsertionOffset>& start,
                                                fw::Ref<FTInsertionOffset>& end) {
    const auto caret = getInsertionOffset();
    auto s = beginLineStep(*this, *caret, *caret);
    if (amount > 0) {
        s.el += amount;
        addToSelectionByLineRangeCheck(s.ep, s.el);
        const auto p = getParagraph(s.ep);
        s.eo = offsetOnLine(*this, s.ep, s.x, s.el, s.scale);
        // Past the document's last line the end lies after the last paragraph's end.
        if (p && s.el != p->getLineCount())
            stepPastMonolithic(*this, s.ep, s.el, s.eo);
        anchor = AnchorTag::Right;
    } else {
        s.so = offsetOnLine(*this, s.sp, s.x, s.sl, s.scale);
        bool atLineStart = false;
        if (s.so < caret->offset) {
            // The remembered column lies left of the caret: its own line first.
        } else if (s.sl == 0 && caret->isBetweenLines(atLineStart) && !atLineStart) {
            // At the end of a paragraph's first line: to that line's start.
            s.x = 0;
        } else {
            s.sl += amount;
        }
        addToSelectionByLineRangeCheck(s.sp, s.sl);
        s.so = offsetOnLine(*this, s.sp, s.x, s.sl, s.scale);
        anchor = AnchorTag::Left;
    }
    if (s.sp == s.ep && s.so == s.eo) {
        anchor = AnchorTag::None;
        return false;
    }
    start->set(s.sp, std::max<std::int64_t>(s.so, 0));
    end->set(s.ep, s.eo);
    return true;
}

bool FTDocument::addToSelectionByLineAnchorRight(std::int64_t amount, fw::Ref<FTInsertionOffset>& start,
                                                 fw::Ref<FTInsertionOffset>& end) {
    anchor = AnchorTag::Right;
    auto s = beginLineStep(*this, *start, *end);
    const bool lastSel = lastPositionSelected(*this, s.ep, s.el);
    s.el += amount;
    addToSelectionByLineRangeCheck(s.ep, s.el);
    auto p = getParagraph(s.ep);
    const auto lastLine = [&] { return p ? p->getLineCount() - 1 : -1; };
    if (amount > 0) {
        bool afterEnd = false;
        if (s.x == 0) {
            // At the left edge a step takes the whole next line.
            if (s.el >= lastLine())
                afterEnd = true;
            else {
                ++s.el;
                addToSelectionByLineRangeCheck(s.ep, s.el);
            }
        }
        p = getParagraph(s.ep);
        if (s.el > lastLine()) {
            s.eo = lengthOf(*this, s.ep);   // the document's last line was passed
        } else {
            s.eo = afterEnd ? lengthOf(*this, s.ep) + 1 : offsetOnLine(*this, s.ep, s.x, s.el, s.scale);
            stepPastMonolithic(*this, s.ep, s.el, s.eo);
            if (s.so == lengthOf(*this, s.sp)) {
                // A start at its paragraph's end moves to the next one's beginning.
                ++s.sp;
                s.so = 0;
            }
        }
    } else if (s.x > 0 && end->isEnd()) {
        if (const auto l = p ? p->getLine(lastLine()) : fw::Ref<FTLine>(); l && l->getWidth(s.scale) > double(s.x))
            s.el = lastLine();
        s.eo = offsetOnLine(*this, s.ep, s.x, s.el, s.scale);
    } else {
        if (s.x == 0 && lastSel)
            s.x = INT_MAX;   // the line's last character selected: aim at its end
        s.eo = offsetOnLine(*this, s.ep, s.x, s.el, s.scale);
        if (s.ep < s.sp) {
            if (lengthOf(*this, s.ep) <= s.eo && s.so == 0) {
                s.sp = s.ep;   // the start joins the end
                s.so = s.eo;
            } else {
                stepPastMonolithic(*this, s.ep, s.el, s.eo);
                // The end went above the start: the pair in order, the
                // caret's end now the start.
                std::swap(s.sp, s.ep);
                std::swap(s.so, s.eo);
                anchor = AnchorTag::Left;
            }
        } else if (s.ep == s.sp && (s.el < s.sl || (s.el == s.sl && s.eo < s.so))) {
            std::swap(s.so, s.eo);
            anchor = AnchorTag::Left;
        }
    }
    orderLineStep(s, anchor);
    start->set(s.sp, std::max<std::int64_t>(s.so, 0));
    end->set(s.ep, s.eo);
    return addToSelectionCheck(s.sp, s.so, s.ep, s.eo, getInsertionPoint()->getCaretOffset(false));
}

bool FTDocument::addToSelectionByLineAnchorLeft(std::int64_t amount, fw::Ref<FTInsertionOffset>& start,
                                                fw::Ref<FTInsertionOffset>& end) {
    anchor = AnchorTag::Left;
    auto s = beginLineStep(*this, *start, *end);
    const bool firstSel = firstPositionSelected(*this, s.sp, s.sl);
    const auto startBefore = s.so;
    s.sl += amount;
    const bool wrapped = addToSelectionByLineRangeCheck(s.sp, s.sl);
    if (amount < 0) {
        if (firstSel && s.x > 0)
            s.x = 0;
        if (s.sl == -1) {
            s.so = 0;   // the document's first line was passed
        } else {
            const auto p = getParagraph(s.sp);
            const auto l = lineOf(*this, s.sp, s.sl);
            if (p && l && lengthOf(*this, s.sp) <= startBefore && double(s.x) >= l->getWidth(s.scale)
                && p->getLineCount() > 1) {
                // From a paragraph's end one more line up.
                --s.sl;
                addToSelectionByLineRangeCheck(s.sp, s.sl);
            }
            s.so = offsetOnLine(*this, s.sp, s.x, s.sl, s.scale);
            // An end at the next paragraph's start stays after this paragraph's end.
            if (s.ep < end->paragraph)
                s.eo = lengthOf(*this, s.ep) + 1;
        }
    } else if (start->isBeginning() && s.x > 0) {
        s.so = offsetOnLine(*this, s.sp, s.x, 0, s.scale);
    } else {
        if (firstSel)
            s.x = 0;
        s.so = offsetOnLine(*this, s.sp, s.x, s.sl, s.scale);
        if (wrapped && s.ep < s.sp) {
            s.ep = s.sp;   // the start went below the end's paragraph: the end joins it
            s.eo = s.so;
        }
        if (s.sp == s.ep) {
            if (lengthOf(*this, s.sp) <= s.so)
                s.eo = s.so;
            else if (s.el < s.sl || (s.el == s.sl && s.eo < s.so)) {
                std::swap(s.so, s.eo);
                anchor = AnchorTag::Right;
            }
        }
    }
    orderLineStep(s, anchor);
    start->set(s.sp, s.so);
    end->set(s.ep, s.eo);
    return addToSelectionCheck(s.sp, s.so, s.ep, s.eo, getInsertionPoint()->getCaretOffset(false));
}

} // namespace tv
