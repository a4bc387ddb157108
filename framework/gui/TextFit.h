#pragma once
// Captions that fit: labels, push buttons, check boxes and radio buttons are
// placed by fixed bounds, which were chosen for one font; here they grow to
// what their text needs in the font they really draw with (the Qt widget's
// own size hint), so that no caption is clipped.
//
// A control grows only as far as its text needs and only in width (height
// for a wrapped or many-line label). It keeps the edge its alignment holds:
// a right-aligned label grows to the left, a centred one to both sides, the
// others to the right; never past its parent's edges. When a window opens,
// the controls that stand to the right of a grown one in its row move over
// by as much, so that the row keeps its order without overlapping.
//
//   fw::textNeed(label)          // {72, 16}: what its caption needs
//   fw::fitToText(label);        // grown to that, in place
//   fw::fitTextControls(window); // every caption of the window, rows kept apart
#include <QSize>

class QWidget;

namespace fw {

class Control;

// The size the caption of a label, push button, check box or radio button
// needs; an empty size for other controls and for an empty caption. A
// wrapped label needs its width as it is and the height its lines take.
QSize textNeed(const Control& control);
// True when the control is narrower or lower than its caption needs.
bool clipsText(const Control& control);
// Grows the control to what its caption needs (see above). True when it grew.
bool fitToText(Control& control);
// After a caption or font changed: fits the control when its window has
// opened already (before that, the window's opening fits them all, and while
// it makes a part it left out, the part's opening does), into
// the free room beside it in its row only, so that a long text set later
// never covers a neighbour.
void refitText(Control& control);
// Fits every caption below root and moves the controls to the right of a
// grown one in its row by as much as it grew there.
void fitTextControls(QWidget* root);

} // namespace fw
