#pragma once
// Buttons and fields of one name in one window ("Elements" check boxes in
// the row of notes, in the row of what is listed, in the rows of a
// diagram) are told apart by ear by their groups: each is named by its
// group and its caption ("Notes: Elements"), the group being the label at
// its left on its row (the row's heading, past its other controls) or,
// failing one (and always for a field, which its label names),
// the titled group box it stands in, as a sighted user reads them
// together. A control whose name is its own in the window keeps it.
class QWidget;

namespace fw {

// For the buttons made inside root; a window does it as it opens, after
// its fields are named by their labels.
void nameButtonsByGroups(QWidget* root);

} // namespace fw
