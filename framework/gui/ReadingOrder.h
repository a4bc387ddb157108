#pragma once
// The order a reader takes the controls of a window in: group by group
// (a group box, a canvas, a page, a panel: every widget that holds
// controls), and within each group row by row, top to bottom, each row
// left to right. A row is a band no control reaches across the edge of; a
// band without rows is read column by column, parted at its widest gap
// (a column of labelled fields beside a list reads field by field before
// the list). Controls that stand on one another (the pages of a panel) keep
// the order they were given. A control that holds others comes before
// them. Tab and the buttons' letters follow it.
#include <QList>

namespace fw {

class Control;

// `controls` (each inside `root`) in that order.
QList<Control*> inReadingOrder(const QList<Control*>& controls, const QWidget* root);

} // namespace fw
