// The style panel's superscript and subscript picker.
#include "document/ui/SubSup.h"

#include <QEvent>

#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"

namespace tv {

SubSup::SubSup(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {}

void SubSup::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    DoPaint(g);
}

bool SubSup::Event_MouseDown(int x, int y) {
    DoMouseDown(x, y);
    return true;
}

void SubSup::changeEvent(QEvent* e) {
    // DoPaint picks its colours by whether the window is active, so a change of activation needs a
    // repaint even though the state is the same.
    if (e->type() == QEvent::ActivationChange)
        update();
    fw::Canvas::changeEvent(e);
}

// Only the height decides: the top third is superscript, the bottom third subscript.
void SubSup::DoMouseDown(int x, int y) {
    (void)x;
    const double h = height();
    FTUtilities::FScriptType picked = FTUtilities::FScriptType::Normal;
    // With a height of 30 the limits are 9.9 and 19.8: y from 0 to 9 picks superscript, 10 to 19
    // normal, 20 and up subscript.
    if (double(y) < h * 0.33)
        picked = FTUtilities::FScriptType::Superscript;
    else if (double(y) > h * 0.66)
        picked = FTUtilities::FScriptType::Subscript;
    // SetState raises Clicked even for an unchanged state, so a press on the level already shown
    // is dropped here. Mixed equals none of the three picks, so any press leaves it.
    if (picked != mState)
        SetState(picked);
}

namespace {

// Top to bottom, in the order of kLevelNames. The index is also the item number in accessibleFace
// and doAccessibleAction, so all of these must keep one order.
constexpr FTUtilities::FScriptType kLevels[] = {FTUtilities::FScriptType::Superscript,
                                                FTUtilities::FScriptType::Normal,
                                                FTUtilities::FScriptType::Subscript};
const char* const kLevelNames[] = {"Superscript", "Normal", "Subscript"};

} // namespace

fw::DrawnFace SubSup::accessibleFace() const {
    fw::DrawnFace face;
    face.role = QAccessible::Grouping;
    const int third = height() / 3;
    for (int i = 0; i < 3; ++i) {
        // While the state is Mixed no entry matches, and none of the three shows as chosen.
        fw::DrawnFace level = fw::DrawnFace::choice(mState == kLevels[i]);
        level.name = QString::fromLatin1(kLevelNames[i]);
        // The last part takes what the integer division leaves over: a height of 20 gives parts of
        // 6, 6 and 8, with no gap at the bottom.
        level.rect = QRect(0, i * third, width(), i == 2 ? height() - 2 * third : third);
        face.items.push_back(level);
    }
    return face;
}

void SubSup::doAccessibleAction(const QString& action, int item) {
    (void)action;
    // The range is tested before item indexes kLevels. As with a press, picking the level already
    // shown raises no Clicked.
    if (item >= 0 && item < 3 && mState != kLevels[item])
        SetState(kLevels[item]);
}

void SubSup::SetState(FTUtilities::FScriptType state) {
    // Compared before mState is overwritten; afterwards the two would always be equal.
    const bool changed = state != mState;
    mState = state;
    update();
    // One entry may lose its mark while another gains it, so all three are reported, and only
    // after mState holds the new value that accessibleFace reads.
    if (changed)
        for (int i = 0; i < 3; ++i)
            fw::notifyAccessibleChecked(this, i);
    // Comes last, so a handler that asks for the state or the script level gets the new one.
    Clicked(mState);
}

void SubSup::SetScript(int level) {
    switch (level) {
    case 0:
        SetState(FTUtilities::FScriptType::Normal);
        break;
    case 1:
        SetState(FTUtilities::FScriptType::Superscript);
        break;
    case -1:
        SetState(FTUtilities::FScriptType::Subscript);
        break;
    // Mixed does not survive a round trip: SetScript(2) shows the bar, and GetScript then returns
    // 0. GetState tells the two apart.
    default:
        SetState(FTUtilities::FScriptType::Mixed);
        break;
    }
}

int SubSup::GetScript() const {
    switch (mState) {
    case FTUtilities::FScriptType::Superscript:
        return 1;
    case FTUtilities::FScriptType::Subscript:
        return -1;
    default:
        return 0;
    }
}

void SubSup::DoPaint(fw::Graphics& g) {
    const double w = width();
    const double h = height();
    // A 20 by 20 picker gets its shaft at x 9, from y 2 down to 16, and the mixed bar at y 9, from
    // x 3 to 15.
    const double cx = w / 2 - 1;
    const double cy = h / 2 - 1;
    const double right = w - 5;
    const double bottom = h - 4;
    const bool active = window() && window()->isActiveWindow();
    // Mixed counts as chosen too, so it gets the blue fill. In an inactive window nothing does,
    // and the face stays white with a grey outline.
    const bool chosen = active && mState != FTUtilities::FScriptType::Normal;
    g.setForeColor(chosen ? QColor(54, 86, 251) : QColor(255, 255, 255));
    g.fillRoundRect(0, 0, w, h, 6, 6);
    g.setForeColor(QColor(184, 184, 184));
    if (!chosen)
        g.drawRoundRect(0, 0, w, h, 6, 6);
    // White shows on the blue fill, black on the white fill of an inactive window. An active
    // window showing normal would have white on white, but that state draws no mark.
    g.setForeColor(active ? QColor(255, 255, 255) : QColor(0, 0, 0));
    // The shafts with a pen of one and a half pixels, the arrow heads with one,
    // the mixed bar with two.
    switch (mState) {
    case FTUtilities::FScriptType::Superscript:
        g.setPenWidthF(1.5);
        g.drawLine(cx, 2, cx, bottom);
        g.setPenSize(1);
        g.drawLine(cx, 2, cx - 3, 5);
        g.drawLine(cx, 2, cx + 3, 5);
        break;
    case FTUtilities::FScriptType::Subscript:
        g.setPenWidthF(1.5);
        g.drawLine(cx, 2, cx, bottom);
        g.setPenSize(1);
        g.drawLine(cx, bottom, cx - 3, bottom - 3);
        g.drawLine(cx, bottom, cx + 3, bottom - 3);
        break;
    case FTUtilities::FScriptType::Mixed:
        g.setPenSize(2);
        g.drawLine(3, cy, right, cy);
        break;
    default:
        break;
    }
    // Leaves the pen at one pixel, whichever branch widened it.
    g.setPenSize(1);
}

} // namespace tv
