// Developer listings of a net: its node types, nodes and groups, and one
// line per link. Nothing in the menus of users calls them; the canvas's
// developer command shows the net's listing.
#include "framework/core/Numbers.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGroup.h"
#include "util/OStream.h"
#include "text/Style.h"
#include "util/GeneralUConstants.h"

namespace tv {

// Writes a net as readable text: DumpMap goes through the types, the nodes and then the groups,
// writes each item's number and hands the stream to that item's own dump method for the rest.
// Links are not part of this walk; Link::Dump writes a single link for its caller. The methods
// share only the stream, so the order of the calls is the order of the listing.
void Map::DumpMap(OStream& stream) const {
    const QString& eol = GeneralU::gEOL;
    // Each item's listing continues the line of its number.
    stream.Writeln(QStringLiteral("**Types**  ") + QString::number(Styles.count()) + eol);
    // Numbers are printed from 1, one above the index: T1 is Styles[0].
    for (qsizetype i = 0; i < Styles.count(); ++i) {
        stream.Write(QStringLiteral("  T") + QString::number(i + 1) + QLatin1Char(' '));
        Styles[i]->DumpStyle(stream);
    }
    stream.Writeln(eol + QStringLiteral("**Nodes**  ") + QString::number(Nodes.count()) + eol);
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        stream.Write(QStringLiteral("  N") + QString::number(i + 1) + QLatin1Char(' '));
        Nodes[i]->DumpNode(stream);
    }
    stream.Writeln(eol + QStringLiteral("**Groups**  ") + QString::number(Groups.count()) + eol);
    for (qsizetype i = 0; i < Groups.count(); ++i) {
        stream.Write(QStringLiteral("  G") + QString::number(i + 1) + QLatin1Char(' '));
        Groups[i]->DumpGroup(stream);
    }
}

void Node::DumpNode(OStream& stream) const {
    if (!label.isEmpty())
        stream.Writeln(QStringLiteral("  Label=") + label);
    if (!note.isEmpty())
        stream.Writeln(QStringLiteral("  Note=") + note);
    // Tells only that the node has a group, not which one.
    if (itsGroup())
        stream.Writeln(QStringLiteral("  Group="));
    DumpRect(&stream);
    QString lines = QStringLiteral("  num/wid: ");
    // Pairs by index, led by num: num 3, 4 with wid 50 gives "3,50" and "4,", and widths beyond
    // the last num are not listed.
    for (qsizetype i = 0; i < num.count(); ++i)
        lines += QStringLiteral("  ") + fw::str(num[i]) + QLatin1Char(',') +
                 (i < wid.count() ? fw::str(wid[i]) : QString());
    stream.Writeln(lines);
}

void NodeGroup::DumpGroup(OStream& stream) const {
    // The tabs are replaced in the returned text, so the group itself stays unchanged.
    stream.Writeln(Encode().replace(QLatin1Char('\t'), QStringLiteral(" G ")));
}

void Link::Dump(OStream& stream) const {
    stream.Writeln(QStringLiteral("Link:  SX=") + fw::str(startX) + QStringLiteral(", SY=") + fw::str(startY) +
                   QStringLiteral(", EX=") + fw::str(endX) + QStringLiteral(", EY=") + fw::str(endY));
}

void Style::DumpStyle(OStream& stream) const {
    // The value shown as headwidth is the field named width.
    stream.Writeln(name + QStringLiteral("  form=") + fw::str(form) + QStringLiteral("  dec=") + fw::str(decoration) +
                   QStringLiteral("  font=") + font + QStringLiteral("  size=") + fw::str(size) +
                   QStringLiteral("  state=") + fw::str(state) + QStringLiteral("  th=") + fw::str(th) +
                   QStringLiteral("  ta=") + fw::str(ta) + QStringLiteral("  pensize=") + fw::str(pensize) +
                   QStringLiteral("  headwidth=") + fw::str(width));
}

} // namespace tv
