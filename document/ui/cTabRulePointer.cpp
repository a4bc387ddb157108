// The ruler's pointer: what lies under it, the value or help tooltip, the
// press that sets a stop, and the drag and release of a marker or stop.
#include <cmath>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Desktop.h"
#include "framework/gui/Keys.h"
#include "framework/gui/TextField.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "util/GeneralUConstants.h"
#include "util/NumU.h"

namespace tv {

void cTabRule::FindHit(int x, int y) { findHit(x, y, true); }

void cTabRule::FindHit1(int x, int y) { findHit(x, y, false); }

// Sets mHit to 4 for a stop, 1 for the indent, 2 and 3 for the left and right paragraph margins,
// and 0 for an empty place. Stops are tried first and at any height, so a stop wins over a marker
// at the same x.
void cTabRule::findHit(int x, int y, bool withDirection) {
    // Has to run before mHitX is overwritten. True means the pointer is moving left; with x
    // unchanged the last direction stands, so a press finds the same stop as the hover before it.
    if (withDirection && x != mHitX)
        bDirection = x < mHitX;
    mHitX = x;
    mHitY = y;
    mHit = 0;
    mHitTab = -1;
    const fw::Ref<FTTabStops> stops = getTabStops();
    const double page = origin() + mMarginL;
    const std::int64_t last = std::min(stops->LastIndex(), std::int64_t(mTabStopPosition.size()) - 1);
    for (std::int64_t i = 0; i <= last; ++i) {
        const double xi = page + mTabStopPosition[std::size_t(i)];
        if (!(xi - 3 <= x && x < xi + 3))
            continue;
        const bool takeNext = withDirection ? bDirection : fw::Keyboard::commandKey();
        // Lets both of two crowded stops be reached. With stops at 100 and 102 and the pointer at
        // 101, the first matches; coming from the right, the second is taken instead.
        if (takeNext && i < last && std::abs(mTabStopPosition[std::size_t(i + 1)] - mTabStopPosition[std::size_t(i)]) <= 3)
            ++i;
        mHit = 4;
        mHitTab = i;
        const fw::Ref<FTTabStop> stop = (*stops)[i];
        // Copied so that a later change of one property writes the others back unaltered.
        mType = stop->getType();
        mSubType = stop->getSubType();
        mStyle = stop->getStyle();
        return;
    }
    const auto within = [x](double m) { return m - 9 <= x && x < m + 9; };
    // The upper half belongs to the indent marker and the lower to the margins, so the indent and
    // left margin can be told apart even when they share an x. If the two margins meet, the left
    // one is taken.
    if (y < height() / 2) {
        if (within(page + mParaMarginL + mParaIndent))
            mHit = 1;
    } else if (within(page + mParaMarginL)) {
        mHit = 2;
    } else if (within(origin() + mWidth - mMarginR - mParaMarginR)) {
        mHit = 3;
    }
    // Over an empty place a new stop would be kind 1 with no leader, unless the selector or the
    // menu says otherwise.
    if (mHit == 0) {
        mType = 1;
        mSubType.clear();
    }
}

QString cTabRule::valueText() const {
    double v = 0;
    QString label;
    switch (mHit) {
    case 1:
        v = mParaIndent;
        label = QStringLiteral("First line indent");
        break;
    case 2:
        v = mParaMarginL;
        label = QStringLiteral("Left margin");
        break;
    case 3:
        v = mParaMarginR;
        label = QStringLiteral("Right margin");
        break;
    case 4: {
        const fw::Ref<FTTabStops> stops = getTabStops();
        if (mHitTab >= 0 && mHitTab < std::int64_t(mTabStopPosition.size()) && mHitTab <= stops->LastIndex()) {
            v = mTabStopPosition[std::size_t(mHitTab)];
            label = (*stops)[mHitTab]->strLong(GeneralU::gEOL, false);
        }
        break;
    }
    default:
        // Over an empty place the value is the pointer's distance from the left page margin.
        v = double(mHitX) + 1 - std::trunc(mLeft + mMarginL + double(mScrollH));
        break;
    }
    // Rounds to whole points first and takes the inches from those, so the two figures agree: 108
    // pixels at a scale of 1.5 are 72 pt and 1 inch.
    const double points = mScale > 0 ? fw::roundHalfAway(v / mScale) : 0;
    QString text = QString::number(std::int64_t(points)) + QStringLiteral(" pt") + GeneralU::gEOL +
                   NumU::RoundStr(NumU::PtToInch(points, 2), 2) + QStringLiteral(" in");
    if (!label.isEmpty())
        text += GeneralU::gEOL + label;
    return text;
}

QString cTabRule::helpText() {
    const QString text = QStringLiteral(
        "Page and paragraph left/right margins, first line indent, and tab types, leaders and positions.\n\n"
        "Click to enter a tab stop.\n\n"
        "Click and drag on a margin or tab stop to adjust it.\n\n"
        "Shift-click on the left paragraph margin to adjust it separately from the first page indent.\n\n"
        "Click on a tab stop and drag it off the ruler to remove it.\n\n"
        "Control-click or right-click to specify the tab type, leader or style, or to change it for an existing "
        "tab stop.\n\n"
        "The popup distances are relative to the paragraph left margin (or the page margins if adjusting the "
        "paragraph margins).");
    return QString(text).replace(QStringLiteral("\n"), GeneralU::gEOL);
}

// The tip goes one ruler height below the pointer, and shift pixels to its left, which the long
// help text uses near the right end of the page.
void cTabRule::showTooltipAt(const QString& text, int x, int y, int shift) {
    tip_ = text;
    fw::Desktop::showTooltip(text, mapToGlobal(QPoint(x - shift, y + height())));
}

void cTabRule::hideTooltip() {
    tip_.clear();
    fw::Desktop::showTooltip(QString(), QPoint());
}

void cTabRule::DoMouseMove(int x, int y) {
    const int H = height();
    const bool inside = 1 < y && y < H - 2;
    // The last 20 pixels of the page and all beyond show the help. The return comes before the hit
    // test, so mHit keeps its earlier value there.
    if (double(x) > mLeft + mWidth - 20) {
        if (inside)
            showTooltipAt(helpText(), x, y, 400);
        else
            hideTooltip();
        return;
    }
    // During a drag the hit must stay on what was grabbed; a new FindHit could switch to another
    // stop or marker the pointer passes.
    if (!mDragging) {
        const std::int64_t hit = mHit;
        const std::int64_t tab = mHitTab;
        FindHit(x, y);
        if (mHit != hit || (mHit == 4 && mHitTab != tab))
            update();
    }
    if (double(x) > mLeft && inside)
        showTooltipAt(valueText(), x, y, 0);
    else
        hideTooltip();
}

// Returns true when something that can be dragged was hit, and false when the press was refused or
// has placed a new stop.
bool cTabRule::DoMouseDown(int x, int y) {
    if (mState == QStringLiteral("c"))
        return false;
    // What lies under the press itself: the last hover may have been
    // elsewhere (no move since a window switch, a touch, the help zone).
    FindHit(x, y);
    update();
    // Remembered so that DoMouseUp can tell a drag from a mere click.
    if (mHit == 4 && mHitTab >= 0 && mHitTab < std::int64_t(mTabStopPosition.size()))
        pressedStopX_ = mTabStopPosition[std::size_t(mHitTab)];
    if (mHit > 0)
        return true;
    if (cTabSelect* select = itsTabSelect()) {
        const fw::Ref<FTTabStop> proto = select->getTabStop();
        mType = proto->getType();
        mSubType = proto->getSubType();
    }
    // The place comes from mHitX, which FindHit has just set to the press.
    ModifyTabStops(QStringLiteral("Insert"));
    if (FPane* p = ftc())
        p->setFocus(Qt::MouseFocusReason);
    return false;
}

// The panel's fields hold whole points, so the pixels are divided by the scale and rounded.
void cTabRule::writeField(fw::TextField* field, double pixels) {
    if (!field || !(mScale > 0))
        return;
    field->setText(QString::number(std::int64_t(fw::roundHalfAway(pixels / mScale))));
}

void cTabRule::DoMouseDrag(int x, int y) {
    // The distance since the last call, not since the press, as mHitX is moved along each time;
    // the values below therefore add up step by step.
    const double d = double(x - mHitX);
    mHitdY += y - mHitY;
    mHitX = x;
    mHitY = y;
    // Must be set before DoMouseMove, which would otherwise search for a new hit in the middle of
    // the drag.
    mDragging = true;
    DoMouseMove(x, y);
    FWindow* w = ItsWindow();
    ccStyles* panel = w ? w->ccStyl() : nullptr;
    const auto field = [panel](fw::TextField* ccStyles::*member) { return panel ? panel->*member : nullptr; };
    // The text column between the paragraph margins stays 12 pixels wide at least.
    const auto excess = [this] { return mMarginL + mParaMarginL + mParaMarginR + mMarginR - mWidth + 12; };
    switch (mHit) {
    case 1:
        mParaIndent += d;
        // The first line may start left of the text but not left of the page, so indent and both
        // left margins together stay at 0 or more.
        if (mParaIndent + mMarginL + mParaMarginL < 0)
            mParaIndent = -(mMarginL + mParaMarginL);
        writeField(field(&ccStyles::indentTxt), mParaIndent);
        break;
    case 2: {
        mParaMarginL += d;
        if (mParaMarginL + mMarginL < 0)
            mParaMarginL = -mMarginL;
        // With a width of 612, page margins of 72, and paragraph margins of 400 and 60, the sum is
        // 4; the left margin goes back to 396, which leaves a column of exactly 12.
        const double e = excess();
        if (e > 0)
            mParaMarginL -= e;
        writeField(field(&ccStyles::leftTxt), mParaMarginL);
        // The indent counts from this margin, so it gives up what the margin gains: a margin going
        // from 36 to 46 takes an indent of 0 to -10, and the first line still starts at 36.
        if (fw::Keyboard::shiftKey()) {
            mParaIndent -= d;
            writeField(field(&ccStyles::indentTxt), mParaIndent);
        } else if (mParaIndent + mMarginL + mParaMarginL < 0) {
            mParaIndent = -(mMarginL + mParaMarginL);
            writeField(field(&ccStyles::indentTxt), mParaIndent);
        }
        break;
    }
    case 3: {
        // This margin is measured from the right, so moving the pointer right makes it smaller.
        mParaMarginR -= d;
        if (mParaMarginR + mMarginR < 0)
            mParaMarginR = -mMarginR;
        const double e = excess();
        if (e > 0)
            mParaMarginR -= e;
        writeField(field(&ccStyles::rightTxt), mParaMarginR);
        break;
    }
    case 4:
        // Moves the drawn position alone; the list of stops is not touched until DoMouseUp.
        if (mHitTab >= 0 && mHitTab < std::int64_t(mTabStopPosition.size()))
            mTabStopPosition[std::size_t(mHitTab)] += d;
        break;
    default:
        return;
    }
    update();
}

void cTabRule::DoMouseUp(int x, int y) {
    mHitX = x;
    mDragging = false;
    switch (mHit) {
    case 1:
        ModifyMargin(QStringLiteral("I"));
        break;
    case 2:
        ModifyMargin(QStringLiteral("L"));
        break;
    case 3:
        ModifyMargin(QStringLiteral("R"));
        break;
    case 4:
        // Released above or below the ruler, the stop is removed, however far it was also moved
        // sideways.
        if (y < 0 || y > height()) {
            ModifyTabStops(QStringLiteral("Delete"));
        } else if (mHitTab >= 0 && mHitTab < std::int64_t(mTabStopPosition.size()) &&
                   mTabStopPosition[std::size_t(mHitTab)] != pressedStopX_) {
            // Shift at the release, not at the press, decides that the stops move together.
            if (fw::Keyboard::shiftKey())
                mMoveAll = true;
            // The pointer may have gripped the stop a few pixels off its centre, so the edit takes
            // its place from the stop rather than from the pointer.
            mHitX = std::int64_t(
                std::trunc(mTabStopPosition[std::size_t(mHitTab)] + mLeft + double(mScrollH) + mMarginL));
            ModifyTabStops(QStringLiteral("Property"));
        }
        break;
    default:
        break;
    }
    mHitdY = 0;
    update();
}

void cTabRule::DoMouseExit() {
    // A drag goes on outside the ruler, which is how a stop is pulled off to be removed, so the
    // hit has to survive leaving it.
    if (mDragging)
        return;
    mHit = 0;
    mHitTab = -1;
    update();
}

// Passes a finished margin drag to the panel, whose fields DoMouseDrag has already filled in.
// State "f" has one call for all margins; state "p" picks the box belonging to the margin named by
// the code. Without a panel nothing happens.
void cTabRule::ModifyMargin(const QString& code) {
    FWindow* w = ItsWindow();
    ccStyles* panel = w ? w->ccStyl() : nullptr;
    if (!panel)
        return;
    if (mState == QStringLiteral("f")) {
        panel->SetParagraphMargins();
    } else if (mState == QStringLiteral("p")) {
        fw::CheckBox* box = code == QStringLiteral("I")   ? panel->IndentDefCB
                            : code == QStringLiteral("L") ? panel->LeftDefCB
                            : code == QStringLiteral("R") ? panel->RightDefCB
                                                          : nullptr;
        // Ticked through the panel, so that the style being defined is
        // rebuilt even when the box was ticked already.
        if (box)
            panel->ShowStyle(*box);
    }
}

} // namespace tv
