#pragma once
// What an analysis drew, in a form a test compares whole: the records of a
// chart group's items, and the title node of a net.
//
//   tvtest::records(*display.GRatings);   // {"T 6 12 1", ..., "R 0 -2 2 55 40"}
#include <QStringList>

#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tvtest {

// One record a line, the group's own line left out, fields joined by blanks.
inline QStringList records(const tv::GraphItems& group) {
    QStringList lines = group.Encode(0, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeFirst();
    for (QString& l : lines)
        l.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return lines;
}

// The node noted "T"; nil when the net has none.
inline fw::Ref<tv::Node> titleNode(const tv::Map& net) {
    for (const auto& n : net.Nodes)
        if (n->note == QStringLiteral("T"))
            return n;
    return {};
}

} // namespace tvtest
