// The ruler from the keyboard: choosing, moving, placing and removing tab
// stops and changing their kind, and what a screen reader is told of it.
#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QKeyEvent>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cLeader.h"
#include "document/ui/cTabBar.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/MenuPlace.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "util/NumU.h"

namespace tv {

namespace {

// Places the keys set are read back in hundredths of an inch, as the
// pointer's are.
constexpr double kKeySamePlace = 0.005;
// Shift with Left or Right goes to the next eighth, the ruler's finest mark.
constexpr double kKeyEighths = 8;
// Insert places a stop this far right of the chosen one.
constexpr double kKeyInsertStep = 0.5;

QString inchesInWords(double value) { return NumU::RoundStr(value, 2) + QStringLiteral(" in"); }

// Takes a count, not a last index, so accessibleFace passes last + 1 and an empty list reads "no
// tab stops".
QString stopCountInWords(std::int64_t n) {
    return n == 0 ? QStringLiteral("no tab stops")
                  : n == 1 ? QStringLiteral("1 tab stop") : QString::number(n) + QStringLiteral(" tab stops");
}

} // namespace

QString cTabRule::stopWords(const FTTabStop& stop) const {
    QString words = stop.label();
    // Type 5 is the line kinds (bar, rules, boxes). Their sub-type holds the shape of the line
    // rather than a leader, so both the word "tab" and the leader phrase are left out for them.
    if (stop.getType() != 5)
        words += QStringLiteral(" tab");
    words += QStringLiteral(" at ") + inchesInWords(stop.getPosition());
    if (stop.getType() != 5)
        words += QStringLiteral(", ") + (stop.getSubType().isEmpty() ? QStringLiteral("no leader")
                                                                    : QStringLiteral("leader ") +
                                                                          cLeader::leaderName(stop.getSubType()));
    if (const QString style = stop.styleName(); !style.isEmpty())
        words += QStringLiteral(", style ") + style;
    return words;
}

fw::DrawnFace cTabRule::accessibleFace() const {
    fw::DrawnFace face;
    face.role = QAccessible::List;
    face.name = QStringLiteral("Ruler");
    face.description = QStringLiteral(
        "Left and Right choose a tab stop, Shift with them moves it, Up and Down change its kind, Insert or Return "
        "places a stop, Delete removes it, the menu key sets its leader and style");
    // In state "c" the face keeps its role and description but gets no items, in step with the
    // keys, which choose and edit nothing there.
    const bool shown = mState != QStringLiteral("c");
    const fw::Ref<FTTabStops> stops = getTabStops();
    // Both the list and the pixel positions are indexed below, so the shorter of the two sets the
    // end.
    const std::int64_t last = std::min(stops->LastIndex(), std::int64_t(mTabStopPosition.size()) - 1);
    face.value = shown ? stopCountInWords(last + 1) : QStringLiteral("no tab stops for a character style");
    if (!shown)
        return face;
    const double page = origin() + mMarginL;
    for (std::int64_t i = 0; i <= last; ++i) {
        fw::DrawnFace item;
        item.role = QAccessible::ListItem;
        item.name = stopWords(*(*stops)[i]);
        item.checked = item.focused = i == keyStop_;
        const int x = int(std::trunc(page + mTabStopPosition[std::size_t(i)]));
        // Seven pixels wide and centred on the stop, about the zone in which findHit takes the
        // pointer to be on it.
        item.rect = QRect(x - 3, 0, 7, height());
        face.items.push_back(item);
    }
    return face;
}

void cTabRule::tell(const QString& words) { fw::announce(this, words); }

// The page width is in inches and the margins are in pixels, 72 * mScale of them to the inch. With
// an 8.5 inch page, margins of 72 pixels each and a scale of 1 this gives 8.5 - 144 / 72 = 6.5. A
// scale of 0 gives 0 instead of a division by zero.
double cTabRule::textWidthInches() const {
    return mScale > 0 ? mPageW - (mMarginL + mMarginR) / (72 * mScale) : 0;
}

void cTabRule::keyPressEvent(QKeyEvent* e) {
    bool taken = false;
    // DoKey compares the modifiers for equality, so the keypad flag has to go first; with it,
    // Enter or an arrow on the keypad would not count as plain.
    fw::dispatch([&] { taken = DoKey(e->key(), e->modifiers() & ~Qt::KeypadModifier); });
    if (taken)
        e->accept();
    else
        fw::Canvas::keyPressEvent(e);
}

void cTabRule::focusInEvent(QFocusEvent* e) {
    fw::Canvas::focusInEvent(e);
    // Tab brings the focus to the first stop; back from a menu or another
    // window it finds the stop it left.
    const std::int64_t count = getTabStops()->count();
    const bool byTab = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                       e->reason() == Qt::OtherFocusReason || e->reason() == Qt::ShortcutFocusReason;
    // The index can be out of date when the list changed while the focus was elsewhere, so it is
    // checked against the count here as well.
    if (byTab || keyStop_ < 0 || keyStop_ >= count)
        keyStop_ = count > 0 ? 0 : -1;
    if (keyStop_ >= 0 && mState != QStringLiteral("c"))
        fw::notifyAccessibleFocus(this, int(keyStop_));
    update();
}

void cTabRule::focusOutEvent(QFocusEvent* e) {
    fw::Canvas::focusOutEvent(e);
    update();
}

// Returns whether the key was used; keyPressEvent hands the others to the base class. A key that
// can do nothing, such as Left with no stops, still counts as used and speaks its reason.
bool cTabRule::DoKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers == Qt::ShiftModifier;
    const bool plain = modifiers == Qt::NoModifier;
    // Counting 0 in state "c" sends the choosing keys to chooseByKeys with -1, which then says why
    // there is nothing to choose.
    const std::int64_t count = mState == QStringLiteral("c") ? 0 : getTabStops()->count();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The ends do not wrap: with 3 stops, Right on index 2 gives 3, clamped back to 2. From -1
        // either arrow lands on 0. The test for a count of 0 comes first because clamp needs an
        // upper bound no lower than 0.
        if (plain)
            chooseByKeys(count == 0 ? -1 : std::clamp<std::int64_t>(keyStop_ + (key == Qt::Key_Right ? 1 : -1), 0, count - 1), true);
        else if (shift)
            moveByKeys(key == Qt::Key_Right);
        else
            return false;
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain)
            return false;
        chooseByKeys(count == 0 ? -1 : key == Qt::Key_Home ? 0 : count - 1, true);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Has to come before the test for plain, which would turn Alt+Down away.
        if (key == Qt::Key_Down && modifiers == Qt::AltModifier) {
            menuByKeys();
            return true;
        }
        if (!plain)
            return false;
        kindByKeys(key == Qt::Key_Down);
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return too: a screen reader may hold Insert as its own key.
        if (!plain)
            return false;
        insertByKeys();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!plain)
            return false;
        deleteByKeys();
        return true;
    case Qt::Key_Menu:
        menuByKeys();
        return true;
    case Qt::Key_F10:
        if (!shift)
            return false;
        menuByKeys();
        return true;
    default:
        return false;
    }
}

void cTabRule::chooseByKeys(std::int64_t index, bool tell_) {
    keyStop_ = index;
    update();
    if (!tell_)
        return;
    if (mState == QStringLiteral("c"))
        tell(QStringLiteral("A character style has no tab stops"));
    else if (index < 0)
        tell(QStringLiteral("No tab stops; Return places one"));
    else
        fw::notifyAccessibleFocus(this, int(index));
}

// State "p" needs nothing here, as ModifyTabStops tells the panel itself in that state.
void cTabRule::rereadStops() {
    if (mState != QStringLiteral("f"))
        return;
    FWindow* w = ItsWindow();
    if (ccStyles* panel = w ? w->ccStyl() : nullptr)
        panel->UpdateControls();
}

// Runs an edit at an exact place in inches. While keyPlace_ is set, ModifyTabStops uses it in
// place of the pointer's mHitX; it is reset straight after so that the next pointer edit reads the
// pointer again. The caller sets mType, mSubType and, for a change, mHitTab and mStyle beforehand.
void cTabRule::keyEdit(const QString& operation, double place, std::int64_t kind) {
    keyPlace_ = place;
    ModifyTabStops(operation);
    keyPlace_.reset();
    rereadStops();
    chooseStopAt(place, kind);
}

// Finds the stop again by place and kind, since an edit may have given it another index. With no
// match the old index stays, cut down to the last stop.
void cTabRule::chooseStopAt(double place, std::int64_t kind) {
    const fw::Ref<FTTabStops> stops = getTabStops();
    std::int64_t found = -1;
    // The last of several alike: an edit adds its stop after those at its place.
    for (std::int64_t i = 0; i <= stops->LastIndex(); ++i)
        if (std::abs((*stops)[i]->getPosition() - place) < kKeySamePlace && (*stops)[i]->getType() == kind)
            found = i;
    keyStop_ = found >= 0 ? found : std::min(keyStop_, stops->LastIndex());
    update();
}

bool cTabRule::refusesEdits() {
    // Stops change only in the scopes of a paragraph and a paragraph style.
    if (mState != QStringLiteral("c"))
        return false;
    tell(QStringLiteral("A character style has no tab stops"));
    return true;
}

// An empty result means the reason has been spoken already, so callers just return.
fw::Ref<FTTabStop> cTabRule::chosenStopOrSay() {
    if (refusesEdits())
        return {};
    const fw::Ref<FTTabStops> stops = getTabStops();
    if (keyStop_ < 0 || keyStop_ > stops->LastIndex()) {
        tell(QStringLiteral("No tab stop chosen"));
        return {};
    }
    return (*stops)[keyStop_];
}

// Fills in the fields a pointer press would have set, which ModifyTabStops copies into the stop.
// The style must be carried over too, or the stop would take whatever mStyle was left from an
// earlier hit.
void cTabRule::changeChosen(const FTTabStop& stop, double place, std::int64_t kind, const QString& sub) {
    mHitTab = keyStop_;
    // Left true, this would make the edit shift the stops together and ignore the kind and leader.
    mMoveAll = false;
    mType = kind;
    mSubType = sub;
    mStyle = stop.getStyle();
    keyEdit(QStringLiteral("Property"), place, kind);
    if (keyStop_ >= 0)
        tell(stopWords(*(*getTabStops())[keyStop_]));
}

void cTabRule::moveByKeys(bool right) {
    const fw::Ref<FTTabStop> stop = chosenStopOrSay();
    if (!stop)
        return;
    const double at = stop->getPosition();
    // Stops are kept in hundredths, so an eighth is stored up to 0.005 inch off, which is 0.04 of
    // an eighth; the 0.05 absorbs that. From 1.12, standing for 1.125, the product is 8.96: with
    // the allowance floor gives 9 and the next mark is 1.25. Without it floor gives 8 and the step
    // would lead back to 1.125, leaving the stop stuck.
    double to = right ? (std::floor(at * kKeyEighths + 0.05) + 1) / kKeyEighths
                      : (std::ceil(at * kKeyEighths - 0.05) - 1) / kKeyEighths;
    to = NumU::RoundDP(std::clamp(to, 0.0, textWidthInches()), 2);
    // After clamping, a stop already at the margin has nowhere to go; it is read out with that
    // margin and no edit is made.
    if (std::abs(to - at) < kKeySamePlace) {
        tell(stopWords(*stop) + (right ? QStringLiteral(", at the right margin") : QStringLiteral(", at the left margin")));
        return;
    }
    changeChosen(*stop, to, stop->getType(), stop->getSubType());
}

void cTabRule::kindByKeys(bool forward) {
    const fw::Ref<FTTabStop> stop = chosenStopOrSay();
    if (!stop)
        return;
    std::int64_t kind = stop->getType();
    QString sub = stop->getSubType();
    // Works on the local copies, so the stop in the list stays as it is until changeChosen
    // replaces it.
    if (!cTabBar::stepOnRing(kind, sub, forward))
        return;
    // A line kind carries no leader, and a tab kind stepped into from a
    // line carries none either.
    if (kind != 5 && stop->getType() == 5)
        sub.clear();
    changeChosen(*stop, stop->getPosition(), kind, sub);
}

// Places a stop half an inch right of the chosen one, or of the paragraph's left margin when none
// is chosen, skipping places already in use.
void cTabRule::insertByKeys() {
    if (refusesEdits())
        return;
    const fw::Ref<FTTabStops> stops = getTabStops();
    const bool chosen = keyStop_ >= 0 && keyStop_ <= stops->LastIndex();
    const double from = chosen ? (*stops)[keyStop_]->getPosition() : (mScale > 0 ? mParaMarginL / (72 * mScale) : 0);
    double place = NumU::RoundDP(std::max(0.0, from) + kKeyInsertStep, 2);
    const auto taken = [&](double p) {
        for (std::int64_t i = 0; i <= stops->LastIndex(); ++i)
            if (std::abs((*stops)[i]->getPosition() - p) < kKeySamePlace)
                return true;
        return false;
    };
    // With stops at 1 and 1.5 and the first chosen, 1.5 is taken and the new stop goes to 2. The
    // place grows by half an inch each round, so the loop ends once it is past the last stop.
    while (taken(place))
        place = NumU::RoundDP(place + kKeyInsertStep, 2);
    // The allowance lets a stop land on the right margin itself when rounding to hundredths has
    // put it a hair beyond.
    if (place > textWidthInches() + kKeySamePlace) {
        tell(QStringLiteral("No room for a tab stop right of %1: the right margin is at %2")
                 .arg(inchesInWords(from), inchesInWords(textWidthInches())));
        return;
    }
    // Kind 1 without a leader stands when there is no selector to ask.
    mType = 1;
    mSubType.clear();
    if (cTabSelect* select = itsTabSelect()) {
        const fw::Ref<FTTabStop> proto = select->getTabStop();
        mType = proto->getType();
        mSubType = proto->getSubType();
    }
    keyEdit(QStringLiteral("Insert"), place, mType);
    if (keyStop_ >= 0 && keyStop_ <= getTabStops()->LastIndex())
        tell(QStringLiteral("Placed ") + stopWords(*(*getTabStops())[keyStop_]));
}

void cTabRule::deleteByKeys() {
    const fw::Ref<FTTabStop> stop = chosenStopOrSay();
    if (!stop)
        return;
    // Put into words before the edit, while the stop is still in the list.
    const QString gone = stopWords(*stop);
    const std::int64_t at = keyStop_;
    mHitTab = keyStop_;
    ModifyTabStops(QStringLiteral("Delete"));
    rereadStops();
    const std::int64_t left = getTabStops()->count();
    // The choice passes to the stop that moved into the gap, or to the new last one: removing
    // index 2 of 3 leaves 2 stops and chooses index 1.
    keyStop_ = left == 0 ? -1 : std::min(at, left - 1);
    update();
    tell(QStringLiteral("Removed ") + gone + QStringLiteral("; ") + stopCountInWords(left) + QStringLiteral(" left"));
}

// Does by hand what FindHit does for a click, then opens the menu. With a stop chosen, mHit 4
// makes DoMenuAction change that stop; otherwise mHit 0 makes it insert one at the place worked
// out here.
void cTabRule::menuByKeys() {
    if (refusesEdits())
        return;
    const fw::Ref<FTTabStops> stops = getTabStops();
    const bool chosen = keyStop_ >= 0 && keyStop_ <= stops->LastIndex();
    double place = 0;
    if (chosen) {
        const fw::Ref<FTTabStop> stop = (*stops)[keyStop_];
        mHit = 4;
        mHitTab = keyStop_;
        mType = stop->getType();
        mSubType = stop->getSubType();
        mStyle = stop->getStyle();
        place = stop->getPosition();
    } else {
        mHit = 0;
        mHitTab = -1;
        mType = 1;
        mSubType.clear();
        place = NumU::RoundDP(std::max(0.0, mScale > 0 ? mParaMarginL / (72 * mScale) : 0) + kKeyInsertStep, 2);
    }
    // Compared with the list after the menu has closed, to tell a choice that changed something
    // from a menu dismissed or a choice without effect.
    const QString before = stops->encodeXML();
    const int x = int(std::trunc(origin() + mMarginL + place * 72 * mScale));
    // The flag keeps DoMenuCreate from running FindHit over the values just set, and keyPlace_
    // gives the edit its exact place. Both must last until the chosen action has run, so they are
    // cleared after showContextualMenu returns.
    menuByKeys_ = true;
    keyPlace_ = place;
    {
        const fw::KeyboardOpening byKeys(this);
        showContextualMenu(std::clamp(x, 0, std::max(0, width() - 1)), height() / 2);
    }
    keyPlace_.reset();
    menuByKeys_ = false;
    mHit = 0;
    rereadStops();
    const fw::Ref<FTTabStops> after = getTabStops();
    if (after->encodeXML() == before)
        return;
    // DoMenuAction may have changed mType, so the stop is looked for under its new kind. After
    // "Clear all" nothing is left to find and the index falls to -1.
    chooseStopAt(place, mType);
    if (keyStop_ >= 0)
        tell(stopWords(*(*after)[keyStop_]));
    else
        tell(QStringLiteral("Tab stops cleared"));
}

} // namespace tv
