// Line composition and page slicing of one paragraph.
//
// composeLines breaks the items into lines at the wrap width (points at
// scale 1): a line ends at a soft return, at a tab whose stop lies past the
// width, or where the text overflows, moved back to the last break
// character (" -–—_") when there is one. Lines refer to the paragraph's
// own items (a text run as a range of its characters), so composing copies
// nothing. Every composition rebuilds all lines; the paragraph is marked
// clean only once its lines, types and height are complete, so a failure
// half-way leaves it dirty for the next pass.
//
// getProxyLines and the add*Proxy operations cut the composed lines into
// the slices that fit the pages; a slice caches its height at scale 1 per
// before-space flag.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "framework/core/Numbers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

bool isBreakCharacter(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014)
           || c == QLatin1Char('_');
}

} // namespace

void FTParagraph::composeLines() {
    if (!dirty_)
        return;
    // The values as reopening the saved paragraph gives them, before the
    // wrap width is read.
    holdToPage();
    composedLines_ = false;
    // Marks the paragraph as composing for the scope: edits made by the
    // composition itself (the spelling check cutting runs) reset caches
    // only instead of registering the paragraph for yet another composition.
    struct ComposingScope {
        FTParagraph& p;
        const bool before;
        ~ComposingScope() { p.composing_ = before; }
    } const composing{*this, composing_};
    composing_ = true;
    optimizeParagraph();
    if (spellingDirty_)
        spellCheckParagraph(false);
    clearProxies(-1);
    clearLines(-1);
    updatePositions(false);
    const auto c = parentControl();
    const double W = getWrapWidth();
    const bool single = c && c->viewMode() == FormattedTextInterface::ViewMode::Single;
    if (single) {
        const auto last = getItemCount() - 1;
        const auto end = last >= 0 ? items_[size_t(last)]->getLength() : 0;
        if (foldsOnlyLines)
            foldLine(1, last, end);
        else
            lines_.push_back(getSubRun(1, 0, 1, last, end));
    } else if (W <= 0) {
        // No room between the margins: no lines, and the paragraph stays as it was.
        dirty_ = false;
        return;
    } else {
        std::int64_t s = 0, o = 1;
        const auto lastItem = getItemCount() - 1;
        while (true) {
            std::int64_t e = s, eo = o - 1;
            if (!findLineEnd(s, o, e, eo, W, lines_.empty(), true))
                break;
            const auto position = getPosition(s, o);
            // The first line holds every item to the end of the last one,
            // which is no soft return: the only line, kept folded.
            if (lines_.empty() && foldsOnlyLines && e == lastItem && eo == items_[size_t(e)]->getLength()
                && !isKindOf<FTSoftReturn>(items_[size_t(e)])) {
                foldLine(position, e, eo);
                break;
            }
            lines_.push_back(getSubRun(position, s, o, e, eo));
            // A paragraph of many lines (a text of one long line) is long
            // work of its own: an open's progress answers events meanwhile.
            if (lines_.size() % std::size_t(WorkProgress::kEvery) == 0)
                WorkProgress::reportWorking(WorkProgress::Stage::Composing);
            s = e;
            o = eo + 1;
            if (items_[size_t(s)]->getLength() >= o)
                continue;
            if (s < lastItem) {
                ++s, o = 1;
                continue;
            }
            if (lines_.back()->hasSoftReturn()) {
                // The empty line after a trailing soft return, in the style of
                // the run before it.
                const auto position = getPosition(s, o);
                auto empty = FTLine::make(c, sharedAs<FTParagraph>(), position, getLineSpacing());
                fw::Ref<FTStyleRun> styleOf;
                for (auto i = lastItem; i >= 0 && !styleOf; --i)
                    styleOf = kindRef<FTStyleRun>(items_[size_t(i)]);
                auto run = styleOf ? styleOf->clone().as<FTStyleRun>() : fw::Ref<FTStyleRun>::make(c, true);
                run->setText(QString(), 0);
                run->setParagraph(sharedAs<FTParagraph>());
                run->setPosition(position);
                empty->addObject(run);
                empty->computeDescent();
                lines_.push_back(empty);
                // The caret at the paragraph's end goes onto the new line;
                // the length is counted afresh (a reset leaves its cache empty).
                if (const auto d = doc())
                    if (const auto at = d->getInsertionOffset(); at && at->paragraph == index_ && at->offset >= getLength())
                        d->setInsertionPoint(sharedAs<FTParagraph>(), position, true);
            }
            break;
        }
    }
    if (lines_.size() > 1) {
        lines_.front()->setLineType(FTLine::Line_Type::First, getBeforeParagraphSpace(), 0);
        lines_.back()->setLineType(FTLine::Line_Type::Last, 0, getAfterParagraphSpace());
    } else if (lines_.size() == 1) {
        lines_.front()->setLineType(FTLine::Line_Type::Only, getBeforeParagraphSpace(), getAfterParagraphSpace());
    }
    trimLines();
    computeHeight();
    characterInsertionPoint = -1;
    dirty_ = false;
    const auto d = doc();
    if (d)
        d->adjustSoftReturnInsertion();
    composedLines_ = true;
    composedDirtyCount_ = std::uint32_t(dirtyCount_);
    composedKey_ = d ? compositionKey(d->getMarginWidth(), d->docMargins.pageHeight) : compositionKey(0, 0);
    composedView_ = c ? std::int8_t(c->viewMode()) : -1;
}

std::uint32_t FTParagraph::compositionKey(double marginWidth, double pageHeight) {
    // Zero and zero, the one pair every thread meets, keep one key, 1; the
    // others are drawn from one count, so that two threads never give one
    // key to two pairs.
    constexpr std::uint32_t kNoRoom = 1;
    if (marginWidth == 0 && pageHeight == 0)
        return kNoRoom;
    static std::atomic<std::uint32_t> drawn{kNoRoom};
    struct Kept {
        double marginWidth = 0, pageHeight = 0;
        std::uint32_t key = 0;   // 0: an empty slot
    };
    constexpr std::size_t kKept = 16;
    thread_local std::array<Kept, kKept> kept{};
    thread_local std::size_t newest = 0;
    for (std::size_t n = 0; n < kKept; ++n) {
        const Kept& k = kept[(newest + kKept - n) % kKept];
        if (k.key != 0 && k.marginWidth == marginWidth && k.pageHeight == pageHeight)
            return k.key;
    }
    std::uint32_t key = ++drawn;
    while (key <= kNoRoom)
        key = ++drawn;
    // A pair unequal to itself (not a number) is met afresh every time.
    if (marginWidth == marginWidth && pageHeight == pageHeight) {
        newest = (newest + 1) % kKept;
        kept[newest] = {marginWidth, pageHeight, key};
    }
    return key;
}

fw::Ref<FTLine> FTParagraph::composeLine(std::int64_t s, std::int64_t o, std::int64_t& e, std::int64_t& eo, double W,
                                         bool firstLine) {
    return composeLineWith(s, o, e, eo, W, firstLine, true);
}

namespace {

// A run whose rest, at its average character width, needs a quarter more than
// the room left: it overflows the line, without shaping the whole rest to
// say so. Only an estimate: the caller makes sure of it.
bool clearlyOverflows(FTStyleRun& run, std::int64_t from, double room) {
    const auto L = run.getLength();
    const auto rest = L - from + 1;
    if (rest < 16 || room <= 0)
        return false;
    const QString& text = run.getText();
    if (from >= 1 && from <= std::int64_t(text.size()))
        if (const auto fit = FTUtilities::estimateStringFit(run, QStringView(text).mid(qsizetype(from - 1)),
                                                            1.25 * room, 1.0))
            return *fit < rest;
    const double whole = run.getWidth(1.0, 0.0);
    return whole / double(L) * double(rest) > 1.25 * room;
}

} // namespace

fw::Ref<FTLine> FTParagraph::composeLineWith(std::int64_t s, std::int64_t o, std::int64_t& e, std::int64_t& eo,
                                             double W, bool firstLine, bool estimate) {
    if (!findLineEnd(s, o, e, eo, W, firstLine, estimate))
        return {};
    return getSubRun(getPosition(s, o), s, o, e, eo);
}

bool FTParagraph::findLineEnd(std::int64_t s, std::int64_t o, std::int64_t& e, std::int64_t& eo, double W,
                              bool firstLine, bool estimate) {
    const double fullWidth = W;
    double X = pa->leftMargin * 72;
    if (firstLine && pa->firstIndent != 0) {
        X = (pa->leftMargin + pa->firstIndent) * 72;
        W -= pa->firstIndent * 72;
    }
    const auto last = getItemCount() - 1;
    if (last < s)
        return false;
    double A = 0;
    std::int64_t cursor = 0;
    std::int64_t from = o;
    double B = 0;
    bool overflow = false;
    bool estimated = false;
    for (auto i = s; i <= last; ++i) {
        const auto& item = items_[size_t(i)];
        e = i;
        eo = item->getLength();
        // Raw looks at the item's kind: a reference copy per item and kind
        // costs more than the measuring of a short run.
        if (auto* const tab = kindCast<FTTab>(item.get())) {
            const FTTabStop* const stop = ownTabStops().find(A + X, cursor);
            if (stop) {
                const double T = stop->getPosition() * 72 - X;
                switch (stop->getTabType()) {
                case FTTabStop::TabType::Left:
                    A = T;
                    tab->setTabProperties(T / 72, *stop);
                    break;
                case FTTabStop::TabType::Right:
                    A = std::max(T - widthToTerminator(i + 1, last, T - A), A);
                    tab->setTabProperties(A / 72, *stop);
                    break;
                case FTTabStop::TabType::Center:
                    A = std::max(T - widthToTerminator(i + 1, last, (T - A) * 2) / 2, A);
                    tab->setTabProperties(A / 72, *stop);
                    break;
                case FTTabStop::TabType::Decimal:
                    A = std::max(T - widthToNumber(i + 1, last, T - A), A);
                    tab->setTabProperties(A / 72, *stop);
                    break;
                default:
                    break;
                }
            }
            if (A >= W)
                break;
            continue;
        }
        if (isKindOf<FTSoftReturn>(item))
            break;
        from = i == s ? o : 1;
        B = A;
        if (auto* const run = estimate ? kindCast<FTStyleRun>(item.get()) : nullptr;
            run && clearlyOverflows(*run, from, W - B)) {
            estimated = true;
            overflow = true;
            break;
        }
        A += item->getWidth(from, item->getLength(), 1, 0);
        if (A < W)
            continue;
        if (A == W)
            break;
        overflow = true;
        break;
    }
    if (overflow) {
        const auto run = kindRef<FTStyleRun>(items_[size_t(e)]);
        if (!run) {
            // An object wider than the rest of the line: after the item before
            // it, or on a line of its own when it comes first (ending before
            // the line's own start would never move on).
            if (e > s) {
                --e;
                eo = items_[size_t(e)]->getLength();
            }
        } else {
            eo = run->seekEndPosition(from, fw::toInt64(std::trunc(W - B)));
            // All of the rest fits after all: the estimate was wrong, so the
            // line is composed again measuring every item.
            if (estimated && eo >= run->getLength())
                return findLineEnd(s, o, e, eo, fullWidth, firstLine, false);
            const auto savedE = e, savedEo = eo;
            while (true) {
                eo = trimToWord(*kindRef<FTStyleRun>(items_[size_t(e)]), from, eo);
                if (eo != 0)
                    break;
                if (e == s) {
                    e = savedE, eo = savedEo;
                    break;
                }
                --e;
                eo = items_[size_t(e)]->getLength();
                if (!isKindOf<FTStyleRun>(items_[size_t(e)]))
                    break;
                from = e == s ? o : 1;
            }
        }
    }
    return true;
}

std::int64_t FTParagraph::trimToWord(const FTStyleRun& run, std::int64_t a, std::int64_t b) const {
    const QString t = run.getText();
    const auto n = std::int64_t(t.size());
    b = std::min(b, n);
    if (b < 1)
        return 0;
    const auto alignment = getAlignment();
    const auto at = [&](std::int64_t k) { return t.at(qsizetype(k - 1)); };
    // Left-aligned lines keep every space of the gap, even past the width.
    if (at(b).unicode() <= 32 && alignment == Alignment_Type::Left) {
        while (b < n && at(b + 1) == QLatin1Char(' '))
            ++b;
        return b;
    }
    for (auto k = b; k >= std::max<std::int64_t>(a, 1); --k) {
        if (!isBreakCharacter(at(k)))
            continue;
        if (at(k) == QLatin1Char(' ') && alignment == Alignment_Type::Right) {
            // A right-aligned line ends at the last character before the gap.
            auto j = k - 1;
            while (j > a && at(j) == QLatin1Char(' '))
                --j;
            k = std::max(j, a);
        }
        return k <= a ? 0 : k;
    }
    return 0;
}

fw::Ref<FTLine> FTParagraph::getSubRun(std::int64_t position, std::int64_t s, std::int64_t o, std::int64_t e,
                                       std::int64_t eo) {
    auto line = FTLine::make(parentControl(), sharedAs<FTParagraph>(), position, getLineSpacing());
    fillLine(*line, s, o, e, eo);
    return line;
}

void FTParagraph::fillLine(FTLine& line, std::int64_t s, std::int64_t o, std::int64_t e, std::int64_t eo) {
    const auto item = [&](std::int64_t i) { return items_[size_t(i)]; };
    if (s < 0 || s >= getItemCount())
        return;
    if (s == e) {
        line.addPiece(item(s), std::max<std::int64_t>(o, 1), eo);
        return;
    }
    // The line's items. The two pieces trimming may split off its ends come
    // only for lined runs that start or end in spaces: room kept for them on
    // every line cost a long text 80 bytes a line.
    line.reservePieces(std::size_t(std::max<std::int64_t>(std::min(e, getItemCount() - 1) - s + 1, 0)));
    line.addPiece(item(s), std::max<std::int64_t>(o, 1), item(s)->getLength());
    for (auto i = s + 1; i < e && i < getItemCount(); ++i)
        line.addObject(item(i));
    if (eo > 0 && e < getItemCount())
        line.addPiece(item(e), 1, eo);
}

void FTParagraph::trimLines() {
    // The lines composition has just made: a folded line was settled as it
    // was measured, and making it here would undo the folding.
    double y = 0;
    for (const auto& line : lines_)
        y = settleLine(*line, y);
}

double FTParagraph::settleLine(FTLine& line, double y) const {
    line.trim(pa->alignment);
    // Composition's baseline and metrics at scale 1; drawing moves them.
    line.ascent = line.getAscent(1);
    line.height = line.getHeight(1);
    line.y = y + line.ascent;
    return y + line.height;
}

void FTParagraph::fillOnlyLine(FTLine& line, std::int64_t e, std::int64_t eo) {
    fillLine(line, 0, 1, e, eo);
    line.setLineType(FTLine::Line_Type::Only, getBeforeParagraphSpace(), getAfterParagraphSpace());
    settleLine(line, 0);
}

void FTParagraph::foldLine(std::int64_t position, std::int64_t e, std::int64_t eo) {
    // Measured on a line that is never listed or kept: the one unfoldLine
    // makes, but on the stack.
    FTLine line;
    line.bind(parentControl(), sharedAs<FTParagraph>(), position, getLineSpacing());
    fillOnlyLine(line, e, eo);
    folded_ = line.summary();
}

void FTParagraph::unfoldLine() {
    const auto last = getItemCount() - 1;
    auto line = FTLine::make(parentControl(), sharedAs<FTParagraph>(), folded_.offset, getLineSpacing());
    fillOnlyLine(*line, last, last >= 0 ? items_[size_t(last)]->getLength() : 0);
    lines_.push_back(line);
    folded_.length = -1;
}

// --- widths and heights ------------------------------------------------------------------------

double FTParagraph::getWrapWidth() const {
    if (wrapWidthCache < 0) {
        const auto d = doc();
        wrapWidthCache = ((d ? d->getMarginWidth() : 0) - pa->leftMargin - pa->rightMargin) * 72;
    }
    return wrapWidthCache;
}

double FTParagraph::getFirstLineWidth(double scale) const {
    const auto d = doc();
    return ((d ? d->getMarginWidth() : 0) - pa->leftMargin - pa->rightMargin - pa->firstIndent) * 72 * scale;
}

double FTParagraph::getFirstIndentWidth(double scale) const {
    return pa->firstIndent * 72 * scale;
}

double FTParagraph::getLeftMarginWidth() const {
    return pa->leftMargin * 72;
}

double FTParagraph::getRightMarginWidth() const {
    return pa->rightMargin * 72;
}

double FTParagraph::getBeforeParagraphSpaceLength() const {
    return pa->beforeSpace * 72;
}

double FTParagraph::getAfterParagraphSpaceLength() const {
    return pa->afterSpace * 72;
}

double FTParagraph::getSingleLineWidth() const {
    double w = 0;
    for (const auto& item : items_)
        w += item->getWidth(1, 0);
    return w;
}

void FTParagraph::computeHeight() {
    double h = 0;
    for (std::int64_t i = 0; i < getLineCount(); ++i)
        h += getLineSummary(i).height;
    height = h + getBeforeParagraphSpaceLength() + getAfterParagraphSpaceLength();
}

double FTParagraph::getHeight(bool applyBeforeSpace) const {
    checkSpaceApply(applyBeforeSpace);
    return applyBeforeSpace ? height : height - getBeforeParagraphSpaceLength();
}

double FTParagraph::getHeight(bool applyBeforeSpace, std::int64_t firstLine, std::int64_t lastLine,
                              double scale) const {
    if (lastLine < firstLine)
        return 0;
    checkSpaceApply(applyBeforeSpace);
    double sum = applyBeforeSpace ? pa->beforeSpace * 72 : 0;
    for (auto i = std::max<std::int64_t>(firstLine, 0); i <= lastLine && i < getLineCount(); ++i)
        sum += getLineSummary(i).height;
    if (lastLine == getLineCount() - 1)
        sum += pa->afterSpace * 72;
    return sum * scale;
}

double FTParagraph::getBaseLineOffset(std::int64_t fromLine, std::int64_t toLine) const {
    double sum = 0;
    for (auto i = std::max<std::int64_t>(fromLine, 1); i <= toLine && i < getLineCount(); ++i)
        sum += getLineSummary(i - 1).descent() + getLineSummary(i).ascent;
    const auto c = parentControl();
    return sum * (c ? c->getDisplayScale() : 1);
}

// --- cutting the lines into page slices ------------------------------------------------------

void FTParagraph::addFullProxy(std::int64_t page, double composePosition, const fw::Ref<FTParagraphProxy>& reuse) {
    clearProxies(-1);
    if (reuse) {
        reuse->place(sharedAs<FTParagraph>(), page, composePosition);
        ownProxies().push_back(reuse);
        return;
    }
    wholePage_ = FTUtilities::held32(std::max<std::int64_t>(page, 0));
    wholePosition_ = composePosition;
}

void FTParagraph::addPartialProxy(std::int64_t page, std::int64_t lineStart, std::int64_t lineEnd,
                                  double composePosition) {
    ownProxies().push_back(
        FTParagraphProxy::make(parentControl(), sharedAs<FTParagraph>(), page, lineStart, lineEnd, composePosition));
}

bool FTParagraph::getProxyLines(std::int64_t available, std::int64_t& start, std::int64_t& end, bool clearFirst,
                                bool emptyPage) {
    if (clearFirst)
        clearProxies(-1);
    const auto last = getLineCount() - 1;
    const auto& made = madeProxies();
    start = owesWholeSlice() ? getLineCount() : made.empty() ? 0 : made.back()->getLineEnd() + 1;
    if (last < start)
        return false;
    end = last;
    double sum = 0;
    for (auto i = start; i <= last; ++i) {
        sum += getSpacedLineHeight(i, true);
        if (sum >= double(available)) {
            if (i == start) {
                if (!emptyPage)
                    return false;
                end = start;
                return true;
            }
            end = i - 1;
            return true;
        }
    }
    return true;
}

fw::Ref<FTParagraphProxy> FTParagraph::getProxy(std::int64_t startLine, std::int64_t available, bool applyBeforeSpace,
                                                double composePosition) {
    if (startLine < 0 || startLine >= getLineCount())
        return {};
    const auto c = parentControl();
    const double scale = c ? c->getDisplayScale() : 1;
    if (available <= 0)
        return {};
    checkSpaceApply(applyBeforeSpace);
    double h = getLineSummary(startLine).height * scale;
    if (startLine == 0 && applyBeforeSpace)
        h += getBeforeParagraphSpaceLength();
    h = std::trunc(h);
    if (double(available) < h)
        return {};
    auto lastLine = getLineCount() - 1;
    for (auto i = startLine + 1; i < getLineCount(); ++i) {
        h = std::trunc(h + getLineSummary(i).height * scale);
        if (h >= double(available)) {
            lastLine = i - 1;
            break;
        }
    }
    return FTParagraphProxy::make(c, sharedAs<FTParagraph>(), -1, startLine, lastLine, composePosition);
}

double FTParagraphProxy::getHeight(bool applyBeforeSpace, double scale) const {
    // Summed each time: the lines keep their own heights at scale 1, and a
    // slice is made again whenever they change.
    const auto p = getParent();
    return p ? linesHeight(*p, applyBeforeSpace, firstLine_, lastLine_, scale) : 0;
}

double FTParagraphProxy::linesHeight(const FTParagraph& p, bool applyBeforeSpace, std::int64_t first,
                                     std::int64_t last, double scale) {
    return std::floor(p.getHeight(applyBeforeSpace, first, last, scale));
}

} // namespace tv
