// When the control brings its display up to date, and how: the update entry
// points (now, at the next timer tick, everything, the visible pages), the
// drawing into the display picture with its background, the frame and the
// bars' corner, following a change of size, and the four view modes and the
// zoom.
//
// setInhibitUpdates is a nesting guard: bulk work saves the value it
// returns, works, restores it, and only the outermost level updates.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <QElapsedTimer>

#include "framework/core/Graphics.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

namespace {

// A few pixels past a band for what glyphs and rules reach into the
// neighbours; the neighbours met are drawn again, clipped.
constexpr double kReach = 3;

// The line of the slice the caret stands on, counted from the slice's first; -1 off it.
std::int64_t caretLineOf(const FTParagraph& p, const FTParagraphProxy& slice, const FTInsertionPoint& caret) {
    const auto at = caret.getOffset();
    if (!at)
        return -1;
    std::int64_t line = -1, lineOffset = 0;
    p.findLine(slice.getLineStart(), at->offset, at->bias, line, lineOffset);
    return line >= slice.getLineStart() && line <= slice.getLineEnd() ? line - slice.getLineStart() : -1;
}

} // namespace

// --- updating ----------------------------------------------------------------------------------

void FormattedText::updateDisplay() {
    if (!m_inhibitUpdates) {
        updateFlag = true;
        requestUpdateTick();
    }
    // Whatever asked for this update may have changed more than a typed key.
    typedParagraph.reset();
}

void FormattedText::updateDisplay(bool compose, bool redraw) {
    if (m_inhibitUpdates || !initialized || !doc)
        return;
    QElapsedTimer clock;
    clock.start();
    // Paragraphs changed since the last composition (keys typed just now,
    // whose own update is not due yet) are composed before anything draws:
    // this update takes the place of theirs, and drawn uncomposed they would
    // stay as they were until the next change.
    if (redraw && doc->hasDirtyParagraphs())
        compose = true;
    updateFlag = false;
    caretBlinked = false;
    if (doc->getParagraphCount() - 1 != lastParagraphCount) {
        doc->markAllPagesDirty();
        lastParagraphCount = doc->getParagraphCount() - 1;
    }
    if (compose) {
        doc->compose();
        adjustScrollbarParameters();
    }
    if (redraw)
        draw();
    if (redraw && drawnBand)
        update(*drawnBand);
    else
        update();
    // The diagnostic totals (getOptimizationData).
    ++updateCallsTotal;
    updateTimeTotal += double(clock.nsecsElapsed()) / 1000.0;
}

void FormattedText::updateDraw() {
    if (!doc)
        return;
    if (m_inhibitUpdates) {
        // What is pending waits for the updates to be let through again.
        if (updateFlag || caretBlinked || scrollToCaretFlag)
            requestUpdateTick();
        return;
    }
    if (updateFlag)
        updateDisplay(doc->hasDirtyParagraphs(), true);
    else if (std::exchange(caretBlinked, false) && !drawCaretPlace())
        updateDisplay(doc->hasDirtyParagraphs(), true);
    if (scrollToCaretFlag) {
        scrollToCaret();
        scrollToCaretFlag = false;
    }
}

void FormattedText::requestUpdateTick() {
    if (updateTimer)
        updateTimer->request();
}

void FormattedText::updateFull(bool changesMarked) {
    if (m_inhibitUpdates || !doc)
        return;
    hasMoved = true;
    if (changesMarked)
        doc->markUncomposedParagraphsDirty();
    else
        doc->markAllParagraphsDirty();
    updateDisplay(true, true);
}

void FormattedText::updatePages(bool compose, bool redraw) {
    if (!doc)
        return;
    doc->markAllPagesDirty();
    updateDisplay(compose, redraw);
}

void FormattedText::updatePartial(std::int64_t pagesBefore, std::int64_t pagesAfter) {
    if (!doc)
        return;
    hasMoved = true;
    doc->markAllVisibleParagraphsDirty(pagesBefore, pagesAfter);
    updateDisplay(true, true);
}

bool FormattedText::setInhibitUpdates(bool inhibit) {
    return std::exchange(m_inhibitUpdates, inhibit);
}

// --- drawing -------------------------------------------------------------------------------------

void FormattedText::draw() {
    if (m_inhibitUpdates || !doc)
        return;
    if (!isVisible()) {
        drawPending_ = true;
        return;
    }
    drawPending_ = false;
    drawNow();
}

void FormattedText::drawNow() {
    fw::Graphics* g = getDisplay();
    if (!g)
        return;
    if (LastVScrollValue != vScrollValue || LastHScrollValue != hScrollValue)
        hasMoved = true;
    drawnBand.reset();
    movedLines = 0;
    if (FTInsertionPoint* caret = doc->getInsertionPoint())
        caret->setShownPlace(std::nullopt);
    if (drawTypedParagraph()) {
        endDisplayGraphics();
        return;
    }
    drawBackground();
    PreDisplayDraw(*g);
    xDisplayAlignmentOffset = calculateDisplayAlignmentOffset(DisplayAlignment);
    const std::int64_t x = isSingleViewMode() ? xDisplayAlignmentOffset : hScrollValue + xDisplayAlignmentOffset;
    doc->draw(x, vScrollValue, getDisplayHeight());
    PostDisplayDraw(*g);
    LastVScrollValue = vScrollValue;
    LastHScrollValue = hScrollValue;
    hasMoved = false;
    noteDrawnCaret();
    // The surface ends here, so that the paint copies a finished picture.
    endDisplayGraphics();
}

// The display picture is drawn as a whole drawing draws it, under a clip to
// the caret's place: what the clip leaves out is neither shaped nor drawn,
// and what it keeps comes out as the whole drawing would make it
// (FormattedTextViewsTest's blink rows compare the two).
bool FormattedText::drawCaretPlace() {
    if (m_inhibitUpdates || !initialized || !doc || hasMoved || drawPending_ || doc->isSelected()
        || doc->hasDirtyParagraphs())
        return false;
    if (LastVScrollValue != vScrollValue || LastHScrollValue != hScrollValue
        || doc->getParagraphCount() - 1 != lastParagraphCount)
        return false;
    FTInsertionPoint* caret = doc->getInsertionPoint();
    if (!caret || !caret->shownPlace())
        return false;
    const QRect place = caret->shownPlace()->toAlignedRect() & QRect(QPoint(0, 0), picDisplay.deviceIndependentSize().toSize());
    if (place.isEmpty() || picDisplay.isNull())
        return false;
    const auto& at = caret->position();
    const bool shown = caret->getCaretState();
    auto& kept = caretPixels_;
    if (kept && (displayGraphics_ || kept->draws != displayDraws_ || kept->picture != picDisplay.cacheKey()
                 || kept->place != place || kept->paragraph != at.paragraph || kept->offset != at.offset
                 || kept->bias != at.bias))
        kept.reset();
    if (kept && !(shown ? kept->shown : kept->hidden).isNull()) {
        const QImage& from = shown ? kept->shown : kept->hidden;
        const qsizetype depth = picDisplay.depth() / 8;
        const auto bytes = size_t(qsizetype(kept->pixels.width()) * depth);
        const qsizetype line = picDisplay.bytesPerLine();
        uchar* to = picDisplay.bits() + qsizetype(kept->pixels.top()) * line + qsizetype(kept->pixels.left()) * depth;
        for (int row = 0; row < kept->pixels.height(); ++row, to += line)
            std::memcpy(to, from.constScanLine(row), bytes);
        kept->picture = picDisplay.cacheKey();
        showCaretPlace(place);
        return true;
    }
    fw::Graphics* g = getDisplay();
    if (!g)
        return false;
    typedParagraph.reset();
    g->painter().setClipRect(place);
    // The drawing ends the display's graphics, and the clip with them.
    drawNow();
    showCaretPlace(place);
    // What the clipped drawing made is kept for this phase's next blink.
    const qreal ratio = picDisplay.devicePixelRatio();
    const QRect pixels = QRectF(place.x() * ratio, place.y() * ratio, place.width() * ratio, place.height() * ratio)
                             .toAlignedRect()
                         & picDisplay.rect();
    if (!kept)
        kept = CaretPixels{place, pixels, at.paragraph, at.offset, at.bias};
    (shown ? kept->shown : kept->hidden) = picDisplay.copy(pixels);
    kept->draws = displayDraws_;
    kept->picture = picDisplay.cacheKey();
    return true;
}

void FormattedText::showCaretPlace(const QRect& place) {
    // Painted now, inside the blink's own wake-up, rather than asked for:
    // an update request is a posted event, and the turn of the event loop
    // that delivers it costs an idle window more than the paint does. A
    // paint already under way (a blink asked for from inside one) gets
    // the request instead.
    if (window()->paintingActive() || paintingActive())
        update(place);
    else
        repaint(place);
}

void FormattedText::noteDrawnCaret() {
    const auto caret = doc->getInsertionPoint();
    const auto paragraph = caret ? caret->getCurrentParagraph() : fw::Ref<FTParagraph>();
    drawnCaretParagraph = doc->isSelected() || !paragraph ? -1 : paragraph->getAbsoluteIndex();
}

// What the band leaves alone must be as the last drawing left it. So: the
// display neither scrolled nor moved, page view at zoom 1 with no display
// events (they may draw anywhere), no selection, the caret in the typed
// paragraph then and now, nothing else asked for an update since the key,
// and the key's composition composed that paragraph alone. When it kept its
// line count and height, the band is the paragraph's one slice, which keeps
// its place. When it grew or shrank, everything below it moved and nothing
// above it: the band runs from its top to the page's foot, its first slice
// still where it stood, and the visible pages after it are drawn whole.
void FormattedText::noteTypedParagraph(const QString& text) {
    typedParagraph.reset();
    if (updateFlag || hasMoved || !isPageViewMode() || scale != 1 || displayScale != 1 || !doc)
        return;
    if (text.contains(QChar(13)) || text.contains(QChar(10)))
        return;
    const auto paragraph = doc->getInsertionPoint()->getCurrentParagraph();
    if (!paragraph || paragraph->getAbsoluteIndex() != drawnCaretParagraph || paragraph->getProxyItemCount() != 1)
        return;
    const auto slice = paragraph->getProxyItem(0);
    if (!slice || slice->getDrawnHeight() < 0)
        return;
    const auto page = doc->getPage(slice->getAbsolutePage());
    typedParagraph = TypedParagraph{.paragraph = paragraph->getAbsoluteIndex(),
                                    .page = slice->getAbsolutePage(),
                                    .top = slice->getDrawnTop(),
                                    .height = slice->getDrawnHeight(),
                                    .composed = doc->composedParagraphCount(),
                                    .pages = doc->getNumberOfPages(),
                                    .below = page ? page->drawnLinesAfter(*slice) : std::vector<FTPage::DrawnLine>{},
                                    .lines = FTPage::drawnLooks(*slice),
                                    .caretLine = caretLineOf(*paragraph, *slice, *doc->getInsertionPoint())};
}

std::pair<double, double> FormattedText::typedRows(const TypedParagraph& typed, FTParagraphProxy& slice) {
    const auto paragraph = slice.getParent();
    bool flag = !slice.isFirstParagraphOnPage();
    if (paragraph)
        paragraph->checkSpaceApply(flag);
    const auto caretLine = paragraph ? caretLineOf(*paragraph, slice, *doc->getInsertionPoint()) : -1;
    if (!paragraph || typed.caretLine < 0 || caretLine < 0) {
        bool asDrawn = flag;
        return {typed.top, typed.top + double(std::max(typed.height, slice.heightAsDrawn(asDrawn)))};
    }
    const auto rows = FTPage::adoptUnchangedLines(slice, typed.top, flag, typed.lines, {typed.caretLine, caretLine});
    slice.adoptDrawnPlace(typed.top, typed.height, flag);
    return rows;
}

bool FormattedText::drawTypedParagraph() {
    const auto typed = std::exchange(typedParagraph, std::nullopt);
    if (!typed || hasMoved || !isPageViewMode() || scale != 1 || displayScale != 1)
        return false;
    if (PreDisplayDraw.isBound() || PostDisplayDraw.isBound() || PrePageDraw.isBound() || PostPageDraw.isBound()
        || DrawLine.isBound())
        return false;
    if (doc->isSelected() || doc->isInResizeMode() || doc->hasDirtyParagraphs())
        return false;
    if (doc->composedParagraphCount() != typed->composed + 1 || doc->getNumberOfPages() != typed->pages)
        return false;
    const bool moved = doc->lastCompositionMovedLines();
    const auto paragraph = doc->getParagraph(typed->paragraph);
    const auto caret = doc->getInsertionPoint()->getCurrentParagraph();
    if (!paragraph || caret != paragraph || paragraph->getProxyItemCount() < 1
        || (!moved && paragraph->getProxyItemCount() != 1))
        return false;
    const auto slice = paragraph->getProxyItem(0);
    if (!slice || slice->getAbsolutePage() != typed->page)
        return false;
    const std::int64_t x = hScrollValue + xDisplayAlignmentOffset;
    const auto rows = typedRows(*typed, *slice);
    if (moved && drawMovedBand(*typed, *slice, x, rows))
        return true;
    if (hasMoved)
        return false;
    const double bottom = moved ? std::numeric_limits<double>::infinity() : rows.second + kReach;
    const auto band = doc->drawPageBand(x, vScrollValue, getDisplayHeight(), typed->page, rows.first - kReach,
                                        bottom, moved);
    // The slice must have come out where it stood, as tall as it was unless
    // the paragraph moved what follows it.
    if (!band || slice->getDrawnTop() != typed->top || (!moved && slice->getDrawnHeight() != typed->height)) {
        hasMoved = true;
        return false;
    }
    drawnBand = *band;
    noteDrawnCaret();
    return true;
}

bool FormattedText::drawMovedBand(const TypedParagraph& typed, FTParagraphProxy& slice, std::int64_t x,
                                  std::pair<double, double> changed) {
    const auto page = doc->getPage(typed.page);
    if (!page || typed.below.empty())
        return false;
    bool flag = !slice.isFirstParagraphOnPage();
    const auto height = slice.heightAsDrawn(flag);
    const auto dy = height - typed.height;
    const auto lines = page->linesMovedAfter(slice, typed.top, height, typed.below, dy);
    if (lines.count == 0 || dy == 0)
        return false;
    const auto rows = doc->moveDrawnRows(x, vScrollValue, getDisplayHeight(), typed.page, lines.top, lines.bottom, dy);
    if (!rows)
        return false;
    // Each line records the place its pixels went to, the lowest first
    // when they went down, so that no item's record is moved twice.
    for (std::size_t i = 0; i < lines.count; ++i)
        typed.below[dy > 0 ? lines.count - 1 - i : i].line->moveDrawnPlace(typed.page, dy);
    // Drawn again: the paragraph, the rows the move brought nothing to, and
    // everything after the moved lines (with the pages below), each band a
    // few pixels wider for what glyphs reach into their neighbours.
    std::vector<std::pair<double, double>> bands{{changed.first - kReach, changed.second + kReach}};
    for (const auto& [top, bottom] : rows->bare)
        bands.emplace_back(top - kReach, bottom + kReach);
    bands.emplace_back(double(lines.bottom + dy) - kReach, std::numeric_limits<double>::infinity());
    QRect shown = rows->shown;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto band = doc->drawPageBand(x, vScrollValue, getDisplayHeight(), typed.page, bands[i].first,
                                            bands[i].second, i + 1 == bands.size());
        if (!band) {
            hasMoved = true;
            return false;
        }
        shown |= *band;
    }
    // Every moved line must stand where its pixels went, the paragraph where it was.
    bool sound = slice.getDrawnTop() == typed.top && slice.getDrawnHeight() == height;
    for (std::size_t i = 0; i < lines.count && sound; ++i) {
        const auto& was = typed.below[i];
        sound = was.line->top == was.top + dy;
    }
    if (!sound) {
        hasMoved = true;
        return false;
    }
    drawnBand = shown;
    movedLines = lines.count;
    noteDrawnCaret();
    return true;
}

void FormattedText::drawBackground() {
    if (!hasMoved && isPageViewMode())
        return;
    fw::Graphics* g = getDisplay();
    if (!g)
        return;
    g->setForeColor(isPageViewMode() ? BackgroundColor.toQColor() : QColor(255, 255, 255));
    g->fillRect(0, 0, double(getDisplayWidth()), double(getDisplayHeight()));
}

void FormattedText::drawBorder(fw::Graphics& g) {
    if (!DrawControlBorder)
        return;
    g.setPenSize(1);
    g.setForeColor(BorderColor.toQColor());
    g.drawRect(0, 0, double(width()), double(height()));
}

QRect FormattedText::cornerPlace() const {
    const FTScrollbar* h = hScrollbar.data();
    const FTScrollbar* v = vScrollbar.data();
    if (!h || !v || !h->isVisibleTo(this) || !v->isVisibleTo(this))
        return {};
    // The bars are the control's children: their places are its own coordinates.
    const int x = h->x() + h->width();
    const int y = v->y() + v->height();
    return {x, y, width() - x, height() - y};
}

void FormattedText::drawCorner(fw::Graphics& g) {
    const QRect corner = cornerPlace();
    if (corner.isEmpty())
        return;
    g.setForeColor(CornerColor.toQColor());
    g.fillRect(double(corner.x()), double(corner.y()), double(corner.width()), double(corner.height()));
}

bool FormattedText::touchesFrame(const QRegion& region) const {
    // The border's line, smoothed, reaches two pixels in from each edge.
    if (DrawControlBorder && !rect().adjusted(2, 2, -2, -2).contains(region.boundingRect()))
        return true;
    const QRect corner = cornerPlace();
    return !corner.isEmpty() && region.intersects(corner);
}

void FormattedText::resizeDisplay() {
    if (!initialized || !doc)
        return;
    adjustScrollbars();
    adjustDisplayPicture();
    if (isEditViewMode()) {
        doc->setPageWidth(double(getDisplayWidth()) / doc->getMonitorPixelsPerInch());
        updateDisplay(true, true);
    } else {
        adjustScrollbarParameters();
        hasMoved = true;
        draw();
        update();
    }
}

// --- view modes ------------------------------------------------------------------------------------

void FormattedText::checkDisplayMode() {
    doc->setPageSize(PageWidth, PageHeight);
    switch (Mode) {
    case Display_Mode::Page:
    case Display_Mode::Normal:
        doc->setLeftMargin(LeftMargin);
        doc->setRightMargin(RightMargin);
        doc->setTopMargin(TopMargin);
        doc->setBottomMargin(BottomMargin);
        if (Mode == Display_Mode::Page)
            setPageViewMode();
        else
            setNormalViewMode();
        break;
    case Display_Mode::Edit:
        setEditViewMode(EditViewMargin);
        break;
    default:
        // Single view keeps the document's own margins.
        break;
    }
}

FTUtilities::DisplayMargins FormattedText::pageMargins() const {
    return {.top = TopMargin, .bottom = BottomMargin, .left = LeftMargin, .right = RightMargin};
}

// A view mode changes no content: neither mode raises TextChanged.
void FormattedText::setPageViewMode() {
    enterWholeView(Display_Mode::Page);
}

void FormattedText::setNormalViewMode() {
    enterWholeView(Display_Mode::Normal);
}

void FormattedText::enterWholeView(Display_Mode mode) {
    Mode = mode;
    doc->checkPictureSizes();
    updateFull();
    resizeDisplay();
    vScrollTo(0);
    showHorizontalScrollbar(true);
    showVerticalScrollbar(true);
}

void FormattedText::setEditViewMode(double margin) {
    setEditViewMode(margin, margin, margin, margin);
}

void FormattedText::setSingleViewMode(double margin) {
    setSingleViewMode(margin, margin, margin, margin);
}

void FormattedText::setEditViewMode(double left, double right, double top, double bottom) {
    enterMarginView(Display_Mode::Edit, {.top = top, .bottom = bottom, .left = left, .right = right});
}

void FormattedText::setSingleViewMode(double left, double right, double top, double bottom) {
    enterMarginView(Display_Mode::Single, {.top = top, .bottom = bottom, .left = left, .right = right});
}

// The zoom goes back to 1 first, which takes effect only when coming from
// page or normal view; its drawing waits for the resize at the end.
void FormattedText::enterMarginView(Display_Mode mode, const FTUtilities::DisplayMargins& margins) {
    {
        UpdatesInhibited hold(*this);
        setScale(1.0, true);
        Mode = mode;
        doc->setMargins(margins);
        showHorizontalScrollbar(mode != Display_Mode::Edit);
        showVerticalScrollbar(true);
    }
    resizeDisplay();
}

void FormattedText::setScale(double factor, bool redraw) {
    if (!(factor > 0) || isEditViewMode() || isSingleViewMode())
        return;
    // An absurd factor would ask for a giant clipping page and picture.
    const double s = std::clamp(factor, kMinScale, kMaxScale);
    displayScale = s < 1 ? 1.0 : s;
    scale = s;
    if (redraw && doc) {
        doc->adjustClippingPage();
        doc->scale();
        // A zoom changes no content: it raises no TextChanged, so it does
        // not mark the host's document changed.
        updateFull();
    }
}

} // namespace tv
