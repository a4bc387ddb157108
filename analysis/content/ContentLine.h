#pragma once
// One line of the content layout, as its fields: an item ("I": grid, item,
// Index text, reversed) or a group ("G": the number of entries that follow
// as its children, expanded, name, note and, in a construct list, the two
// pole texts). The undo snapshots keep the layout in this form, so taking
// one copies fields and writes no text.
#include <cstdint>

#include <QString>

#include "util/StringU.h"

namespace tv {

struct ContentLine {
    bool group = false;
    std::int64_t grid = 0, item = 0;
    QString index;
    bool rev = false;
    std::int64_t children = 0;
    bool expanded = false;
    QString name, note, lhp, rhp;

    // The line's text; line ends in the texts as U+FFFD, TABs as blanks.
    QString text(bool constructs) const {
        const QChar tab = QLatin1Char('\t');
        if (!group)
            return QStringLiteral("I") + tab + QString::number(grid) + tab + QString::number(item) + tab + index +
                   (rev ? QStringLiteral("\tR") : QString());
        QString s = QStringLiteral("G") + tab + QString::number(children) + tab +
                    (expanded ? QStringLiteral("E") : QString()) + tab + StringU::EOLTABSubstitute(name) + tab +
                    StringU::EOLTABSubstitute(note);
        if (constructs)
            s += tab + StringU::EOLTABSubstitute(lhp) + tab + StringU::EOLTABSubstitute(rhp);
        return s;
    }
};

} // namespace tv
