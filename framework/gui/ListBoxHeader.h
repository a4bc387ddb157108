#pragma once
// The heading of a list box: Qt's own, except for the palette its sections
// are drawn with.
//
// The style keeps each heading section it draws in the pixmap cache under a
// name that holds the key of the palette drawn with, and the cache keeps
// every name it was given until the same name is looked up again, with or
// without its pixmap. A list in a window of its own colour (setBackColor)
// has a palette whose key no other window's has, even in the same colours,
// so each window opened and closed left the names of its sections behind
// for good. The heading draws its sections with one palette for each set of
// colours instead: the sections of the next window find the same names.
#include <QHeaderView>

namespace fw {

class ListBoxHeader : public QHeaderView {
public:
    // A horizontal heading with Qt's list view's alignment (left, centred
    // across).
    explicit ListBoxHeader(QWidget* parent);

protected:
    void initStyleOption(QStyleOptionHeader* option) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace fw
