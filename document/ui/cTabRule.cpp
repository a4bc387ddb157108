// The ruler's model: its page and paragraph values, showing and hiding it,
// scrolling and placing it with the tab selector.
#include "document/ui/cTabRule.h"

#include <algorithm>

#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabSelect.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"

namespace tv {

cTabRule::cTabRule(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    // Tab reaches it; a click leaves the focus in the text.
    setFocusPolicy(Qt::TabFocus);
    // With this attribute off, Qt does not take the widget to paint every pixel, so whatever
    // DoPaint leaves untouched shows the background, not stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// --- framework events ---------------------------------------------------------------------------

bool cTabRule::Event_MouseDown(int x, int y) {
    // Ctrl with the left button is a contextual click too.
    if (isContextualClick())
        return false;
    if (showContextualMenuOnControlClick(x, y))
        return false;
    return DoMouseDown(x, y);
}

void cTabRule::Event_MouseDrag(int x, int y) { DoMouseDrag(x, y); }
void cTabRule::Event_MouseUp(int x, int y) { DoMouseUp(x, y); }
void cTabRule::Event_Open() { DoOpen(); }
void cTabRule::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    DoPaint(g);
}
bool cTabRule::Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) { return DoMenuCreate(base, x, y); }
bool cTabRule::Event_ContextualMenuAction(fw::MenuItem& item) {
    DoMenuAction(item);
    return false;
}
void cTabRule::Event_MouseMove(int x, int y) { DoMouseMove(x, y); }
void cTabRule::Event_MouseExit() { DoMouseExit(); }

// --- links ---------------------------------------------------------------------------------------

FWindow* cTabRule::ItsWindow() const { return dynamic_cast<FWindow*>(trueWindow()); }

FPane* cTabRule::ftc() const {
    FWindow* w = ItsWindow();
    return w ? w->ftc() : nullptr;
}

// Reached through the window, unlike the bar's parent lookup; null without a window, so callers
// test the result.
cTabSelect* cTabRule::itsTabSelect() const {
    FWindow* w = ItsWindow();
    return w ? w->TabSelect() : nullptr;
}

void cTabRule::DoOpen() {
    // The window opens its controls when it is shown; what the style panel
    // handed over before stays.
    if (opened_)
        return;
    opened_ = true;
    // TabUpdate or getTabStops may have set a list before the window opened; replacing it here
    // would drop those stops.
    if (!mTabStops) {
        FPane* p = ftc();
        mTabStops = p ? fw::Ref<FTTabStops>::make(p->link()) : fw::Ref<FTTabStops>::make();
    }
}

// --- showing ---------------------------------------------------------------------------------------

void cTabRule::setShow(bool show) {
    // Forced because bShow is still false at this point and an unforced Update would return at
    // once.
    if (show)
        Update(true);
    FPane* p = ftc();
    // Showing and hiding each shift the pane by the ruler's height, so a repeated call with the
    // same value must stop here or the pane would move twice.
    if (!bUse || show == bShow || !p)
        return;
    bShow = show;
    cTabSelect* select = itsTabSelect();
    // The selector stands left of the page: the page keeps room for it
    // however narrow the window, so that it covers neither the ruler's
    // zero nor the margin and indent markers.
    p->DisplayLeftRoom = show && select ? std::int64_t(select->width()) * (p->IsHiDPT ? 2 : 1) : 0;
    if (show) {
        // The ruler takes the pane's top before the pane moves down. With the pane at 40, 500
        // high, and an 18 pixel ruler, the ruler lands at 40 and the pane at 58 with 482 left;
        // hiding gives back 40 and 500.
        setBounds(left(), p->top(), width(), height());
        p->setBounds(p->left(), p->top() + height(), p->width(), std::max(0, p->height() - height()));
        setVisible(true);
        raise();
        if (select) {
            select->setVisible(true);
            select->raise();
        }
        setTabSelect();
        // The window needs no test: p was obtained through it.
        ItsWindow()->UpdateTabSelect();
    } else {
        setVisible(false);
        if (select)
            select->setVisible(false);
        p->setBounds(p->left(), p->top() - height(), p->width(), p->height() + height());
    }
    // Comes after the new bounds and DisplayLeftRoom are set, so that the pane lays out with both.
    p->resizeDisplay();
    if (show)
        Update(true);
}

void cTabRule::setUse(bool on) {
    if (on == bUse)
        return;
    // setShow refuses to act while bUse is false, so it is raised for the call even when switching
    // off; otherwise the ruler could not be hidden. The real value follows.
    bUse = true;
    setShow(on);
    bUse = on;
    // The ruler follows the selection by the style panel's refresh.
    if (FWindow* w = ItsWindow()) {
        if (on)
            w->ccStyl();
        w->SetStyles();
    }
}

void cTabRule::setupParam() {
    FPane* p = ftc();
    // Without an initialized pane or a document, the values read last stay in force.
    if (!p || !p->isInitialized())
        return;
    const auto doc = p->getDoc();
    if (!doc)
        return;
    mHiDPT = p->IsHiDPT ? 2 : 1;
    mScale = p->getScale();
    // The pane's offset is halved at double resolution to reach control pixels: 40 becomes 40 / 2
    // + 1 = 21.
    mLeft = double(p->xDisplayAlignmentOffset) / mHiDPT + 1;
    // A page 8.5 inches wide at scale 1 gives 8.5 × 72 − 1 = 611.
    mWidth = doc->getPageWidth() * 72 * mScale - 1;
    mMarginL = doc->getLeftMargin() * 72 * mScale;
    mMarginR = doc->getRightMargin() * 72 * mScale;
    mPageW = doc->getPageWidth();
}

void cTabRule::Resize() { Update(false); }
void cTabRule::Resizing() { Update(false); }

void cTabRule::Scroll(std::int64_t horizontal, std::int64_t vertical) {
    (void)vertical;
    if (horizontal == mScrollH)
        return;
    // origin() adds this to mLeft, so scrolling needs only a repaint and no stop position is
    // recomputed.
    mScrollH = horizontal;
    update();
}

void cTabRule::Update(bool force) {
    if (!force && !bShow)
        return;
    setupParam();
    setTabSelect();
    update();
}

void cTabRule::followPage() {
    FPane* p = ftc();
    const auto doc = p && p->isInitialized() ? p->getDoc() : fw::Ref<FDocument>();
    if (!doc)
        return;
    const double inch = 72 * p->getScale();
    // mPageW is kept in inches but the margins in pixels, hence only the margins are multiplied by
    // inch.
    if (mPageW != doc->getPageWidth() || mMarginL != doc->getLeftMargin() * inch ||
        mMarginR != doc->getRightMargin() * inch || mScale != p->getScale())
        Update(false);
}

void cTabRule::setTabSelect() {
    // mLeft holds no scroll offset, so the selector stays put while the page scrolls sideways.
    if (cTabSelect* select = itsTabSelect())
        select->Relocate(int(mLeft), top());
}

void cTabRule::setTop(std::int64_t top) {
    setBounds(left(), int(top), width(), height());
    setTabSelect();
}

// --- the paragraph ---------------------------------------------------------------------------------

void cTabRule::TabUpdate(const QString& scope, const FTParagraphStyle* style) {
    setState(scope);
    // A hit found in the previous list must not be applied to the new one.
    mHit = 0;
    if (!style)
        return;
    // Uses the scale setupParam read last, 0 before the first read. Update does not recompute
    // these pixel values, so a new scale reaches them only through another TabUpdate.
    const double inch = 72 * mScale;
    // An undefined value is stored as 0 with its flag false; the flag alone tells it from a true
    // zero.
    mParaIndentSame = style->isFirstIndentDefined();
    mParaIndent = mParaIndentSame ? style->getFirstIndent() * inch : 0;
    mParaMarginLSame = style->isLeftMarginDefined();
    mParaMarginL = mParaMarginLSame ? style->getLeftMargin() * inch : 0;
    mParaMarginRSame = style->isRightMarginDefined();
    mParaMarginR = mParaMarginRSame ? style->getRightMargin() * inch : 0;
    mTabsSame = style->isTabStopsDefined();
    mTabStops = style->getTabStops();
    setupTabStopPositions();
    // The keys' stop stays where it stood, within the new list.
    keyStop_ = std::min(keyStop_, std::int64_t(mTabStopPosition.size()) - 1);
    // An empty list has left -1 above, so a focused ruler picks the first stop once there is one.
    if (keyStop_ < 0 && !mTabStopPosition.empty() && hasFocus())
        keyStop_ = 0;
    setCloned(false);
}

void cTabRule::setupTabStopPositions() {
    const fw::Ref<FTTabStops> stops = getTabStops();
    // LastIndex is one less than the count, so an empty list gives -1 and an empty vector. A stop
    // at 1.25 inches at scale 2 lands at 180.
    const std::int64_t n = stops->LastIndex();
    mTabStopPosition.assign(std::size_t(n + 1), 0.0);
    for (std::int64_t i = 0; i <= n; ++i)
        mTabStopPosition[std::size_t(i)] = (*stops)[i]->getPosition() * 72 * mScale;
}

fw::Ref<FTTabStops> cTabRule::getTabStops() const {
    if (!mTabStops) {
        // The list is created on first demand and stored even from this const method, so that
        // later callers share one object and need no null test.
        auto& self = const_cast<cTabRule&>(*this);
        FPane* p = ftc();
        self.mTabStops = p ? fw::Ref<FTTabStops>::make(p->link()) : fw::Ref<FTTabStops>::make();
    }
    return mTabStops;
}

void cTabRule::setCloned(bool cloned) {
    mCloned = cloned;
    update();
}

void cTabRule::setState(const QString& scope) {
    mState = scope;
    update();
}

} // namespace tv
