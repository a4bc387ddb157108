#include "framework/gui/ListBoxHeader.h"

#include <QCoreApplication>
#include <QList>
#include <QPalette>
#include <QStyleOption>

namespace fw {

namespace {

// The palettes headings have drawn with, one for each set of colours, the
// last used first. A program draws its lists in a few colourings; one that
// falls off the end costs its sections no more than new names.
constexpr qsizetype kHeadingPalettesKept = 8;

QList<QPalette>& keptHeadingPalettes() {
    static QList<QPalette> kept = [] {
        // Emptied as the application ends: a brush may hold a pixmap,
        // which must go before the application does.
        qAddPostRoutine([] { keptHeadingPalettes().clear(); });
        return QList<QPalette>();
    }();
    return kept;
}

// A palette of the same colours as `palette` whose key repeats for every
// heading drawn in those colours.
QPalette headingPaletteLike(const QPalette& palette) {
    QList<QPalette>& kept = keptHeadingPalettes();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i] == palette) {
            kept.move(i, 0);
            QPalette same = kept.front();
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    kept.prepend(palette);
    if (kept.size() > kHeadingPalettesKept)
        kept.removeLast();
    return palette;
}

} // namespace

ListBoxHeader::ListBoxHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListBoxHeader::initStyleOption(QStyleOptionHeader* option) const {
    QHeaderView::initStyleOption(option);
    option->palette = headingPaletteLike(option->palette);
}

void ListBoxHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->palette = headingPaletteLike(option->palette);
}

} // namespace fw
