// Nets saved by older versions (8, 7, 6 and 3) read into today's net, and
// the repair of the socionets of versions 6 and 7.
#include "NetTextKit.h"

#include "net/NodeGraph.h"

namespace {

using namespace tv;
using nettest::NetTest;
using nettest::readNet;

// Four node types in today's record, named as given.
QString typeLines(const QStringList& names) {
    // The section starts with the number of types, which has to match the lines that follow, so it
    // is taken from the list.
    QString out = QStringLiteral("T\t%1\n").arg(names.size());
    for (const QString& name : names)
        out += QStringLiteral("0\t0\tGeneva\t9\t1\t0\t000000\tFFFFFF\t000000\t000000\t4\t2\t0\t\t") + name +
               QLatin1Char('\n');
    return out;
}

// One link type and one mark type, the sections that the texts of versions 7 and 8 have between
// the node types and the nodes.
const QString kLinkAndMarkTypes = QStringLiteral(
    "A\t1\n1\t0\t0\t0\t1\t0\t000000\t000000\t000000\t000000\tArrow\nM\t1\nFF0000\t0000FF\tMark\n");

QStringList typeNames(const Map& net) { return net.GetStyleNamesNodes(); }

// GetNodeTypes is not a const member, hence the cast; the nets given here were not created const.
fw::Array<std::int64_t> nodeTypes(const Map& net) { return const_cast<Map&>(net).GetNodeTypes(); }

class OldNetText : public NetTest {};

TEST_F(OldNetText, Version8HasBackNodesAndNetData) {
    // The N line gives 3 nodes, of which the first 2 are back nodes. The link runs from node 0 to
    // node 2. The G section at the end holds a group of nodes 0 and 1.
    auto net = readNet(QStringLiteral("\tC\t8\tFFFFFF\t\t32\nD\t1\nCreator\tOld\n") +
                    typeLines({QStringLiteral("Box")}) + kLinkAndMarkTypes +
                    QStringLiteral("N\t3\t2\n0\t0\t0\t0\t40\t20\ta\t\n0\t0\t100\t0\t40\t20\tb\t\n"
                                   "0\t0\t200\t0\t40\t20\tc\t\nL\t1\t0\n0\t2\t0\nG\t1\n0 1\t\n"));
    EXPECT_EQ(net->Data(QStringLiteral("Creator")), QStringLiteral("Old"));
    ASSERT_EQ(net->Nodes.count(), 3);
    EXPECT_TRUE(net->Nodes[0]->back);
    EXPECT_TRUE(net->Nodes[1]->back);
    EXPECT_FALSE(net->Nodes[2]->back);
    EXPECT_EQ(net->Links.count(), 1);
    EXPECT_EQ(net->Groups.count(), 0);  // version 8 has no groups
}

// Charts follow the links, each a rectangle line and its item records; they
// go in after the back nodes.
TEST_F(OldNetText, Version8ChartsFollowTheLinks) {
    // Each chart opens with its rectangle, and the G line gives the number of items: 2 here, 1 in
    // the second text.
    const QString first = QStringLiteral("R\t10\t20\t40\t30\nG\t2\t-1\t0\nR\t0\t10\t20\t30\t40\nL\t10\t20\t50\t50\n");
    const QString second = QStringLiteral("R\t60\t0\t20\t20\nG\t1\t-1\t0\nT\t60\t10\tpeak\n");
    auto net = readNet(QStringLiteral("\tC\t8\tFFFFFF\t\t32\nD\t0\n") + typeLines({QStringLiteral("Box")}) +
                       kLinkAndMarkTypes +
                       QStringLiteral("N\t2\t1\n0\t0\t0\t0\t40\t20\ta\t\n0\t0\t100\t0\t40\t20\tb\t\n"
                                      "L\t1\t0\n0\t1\t0\n") +
                       first + second);
    ASSERT_EQ(net->Nodes.count(), 4);
    // With one back node, a, the charts take the places 1 and 2, and b moves from 1 to 3.
    EXPECT_EQ(net->Nodes[0]->label, QStringLiteral("a"));
    EXPECT_EQ(net->Nodes[3]->label, QStringLiteral("b"));
    QStringList charts;
    for (qsizetype i : {1, 2}) {
        auto chart = net->Nodes[i].as<NodeGraph>();
        ASSERT_TRUE(chart);
        // Written out again, a chart must give the very text it was read from.
        charts << chart->mGraph->Encode(0, 0);
    }
    // The second chart comes first, because each goes in directly after the back nodes and so in
    // front of the one read before it.
    EXPECT_EQ(charts, (QStringList{second, first}));
    ASSERT_EQ(net->Links.count(), 1);
    // The link was saved as 0 to 1, with numbers from before the charts went in. It has to follow
    // the node b to its new place, not point at the chart now at 1.
    EXPECT_TRUE(net->Links[0]->startNode == net->Nodes[0]);
    EXPECT_TRUE(net->Links[0]->endNode == net->Nodes[3]);
}

TEST_F(OldNetText, Version7SkipsThePLineAndRepairsSocionets) {
    const QString types = typeLines({QStringLiteral("Idea"), QStringLiteral("Example"), QStringLiteral("Grid"),
                                     QStringLiteral("Note")});
    // One node of each type in turn, so the node types read 0, 1, 2, 3 before any repair and show
    // how the types were moved.
    const QString nodes = QStringLiteral("N\t4\n0\t0\t0\t0\t40\t20\ta\t\n1\t0\t100\t0\t40\t20\tb\t\n"
                                         "2\t0\t200\t0\t40\t20\tc\t\n3\t0\t300\t0\t40\t20\td\t\n");
    struct Row {
        const char* name;
        QString links;
        QStringList types;
        fw::Array<std::int64_t> nodeTypes;
        std::int64_t cutoff;
    } rows[] = {
        {"labelled links", QStringLiteral("L\t1\t0\n0\t1\t0\t75\n"),
         {QStringLiteral("Link label"), QStringLiteral("Grid"), QStringLiteral("Example"), QStringLiteral("Idea"),
          QStringLiteral("Note")},
         {3, 2, 1, 4},
         2},
        {"unlabelled links", QStringLiteral("L\t1\t0\n0\t1\t0\n"),
         {QStringLiteral("Idea"), QStringLiteral("Example"), QStringLiteral("Grid"), QStringLiteral("Note")},
         {0, 1, 2, 3},
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text after P is no number and no record, so it would spoil the read if it were not
        // passed over.
        auto net = readNet(QStringLiteral("\tC\t7\tFF0000\t\t32\nP\tignored\n") + types + kLinkAndMarkTypes + nodes +
                        row.links);
        EXPECT_EQ(typeNames(*net), row.types);
        EXPECT_EQ(nodeTypes(*net), row.nodeTypes);
        EXPECT_EQ(net->CutoffNode() ? net->CutoffNode()->IndexInMap() : -1, row.cutoff);
        if (row.cutoff >= 0) {
            EXPECT_EQ(net->Styles[0]->fillc, fw::rgb(255, 0, 0));  // the net's background
            EXPECT_EQ(net->Links[0]->label, QStringLiteral("0.75"));
            EXPECT_EQ(net->Links[0]->flags, 1);
        }
    }
    // Version 7 has no net data section, and needs its mark types.
    EXPECT_FALSE(Map::New()->Decode(QStringLiteral("\tC\t7\tFFFFFF\t\t32\nD\t0\n") + types));
    auto net = Map::New();
    // Goes from the link types straight to the nodes, without an M section between them.
    EXPECT_FALSE(net->Decode(QStringLiteral("\tC\t7\tFFFFFF\t\t32\n") + types +
                             QStringLiteral("A\t1\n1\t0\t0\t0\t1\t0\t0\t0\t0\t0\tArrow\nN\t0\n")));
    EXPECT_EQ(net->Styles.count(), 0);   // refused, the net stays as it was
    EXPECT_TRUE(net->ReadError().contains(QStringLiteral("mark type")));
}

TEST_F(OldNetText, Version6NodesNotesAndOldLinkCodes) {
    // The first field may hold a type and, after a space, a mark in hexadecimal. The backslash in
    // the label stands for a line break, and a line that starts with a tab is the note of the node
    // above. The second node has neither mark nor note.
    auto net = readNet(QStringLiteral("\tC\t6\tFFFFFF\t\t32\n") +
                    typeLines({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) +
                    QStringLiteral("N\t3\n3 1F02\t10\t20\t100\t40\tab\\cd\n\tthe note\n1\t200\t0\t40\t20\tx\n"
                                   "0\t300\t0\t40\t20\ty\nL\t1\t0\t5\n0\t1\t17\n"));
    ASSERT_EQ(net->Nodes.count(), 3);
    const Node& first = *net->Nodes[0];
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.mark, 0x1F02u);
    EXPECT_EQ(first.label, QStringLiteral("ab\rcd"));
    EXPECT_EQ(first.note, QStringLiteral("the note"));
    EXPECT_EQ(net->Nodes[1]->mark, 0u);
    EXPECT_EQ(net->Nodes[1]->note, QString());
    // The old code 17 made the link type it names.
    ASSERT_EQ(net->Links.count(), 1);
    EXPECT_EQ(net->LinkStyles[net->Links[0]->type[0]]->name, QStringLiteral("Solid Arrow"));
    // The text has no mark types, and reading version 6 adds none.
    EXPECT_EQ(net->MarkStyles.count(), 0);
}

TEST_F(OldNetText, Version3TypesNodesAndLinks) {
    // The type lines give colours as three 16-bit numbers at the end of a group: 65535 becomes 255
    // and 32768 becomes 128. The node lines give the edges left, top, right and bottom, not a
    // size.
    auto net = readNet(QStringLiteral(
        "\tC\t3\nT2\nx\tx\t6\t\t\t\tx\tPlain\nx\tx\t0\t1 1 1 2 1 1 65535 32768 0\t1 1 1 1 1 1 0 0 65535\t"
        "1 0 1 1 1 1 0 65535 0\tx\tBoxed\nN2\nx\t0\tx\t10\t20\t110\t60\tab\\cd\nx\t1\tx\t200\t0\t240\t20\tb\n"
        "A1\n0\t1\n"));
    ASSERT_GE(net->Styles.count(), 2);
    // Its groups for frame, text and fill are empty, so these figures are what the reader falls
    // back to.
    const Style& plain = *net->Styles[0];
    EXPECT_EQ(plain.form, 0);
    EXPECT_EQ(plain.decoration, 3);
    EXPECT_EQ(plain.pensize, 1);
    EXPECT_EQ(plain.fillc, fw::rgb(255, 255, 255));
    EXPECT_EQ(plain.size, 9);
    const Style& boxed = *net->Styles[1];
    EXPECT_EQ(boxed.state, 4);
    EXPECT_EQ(boxed.pensize, 2);
    EXPECT_EQ(boxed.framec, fw::rgb(255, 128, 0));
    EXPECT_EQ(boxed.fillc, fw::rgb(0, 0, 255));
    EXPECT_EQ(boxed.textc, fw::rgb(0, 255, 0));
    EXPECT_EQ(boxed.size, 9);
    ASSERT_EQ(net->Nodes.count(), 2);
    EXPECT_EQ(net->Nodes[0]->label, QStringLiteral("ab\rcd"));
    // Right 110 less left 10.
    EXPECT_EQ(net->Nodes[0]->width, 100);
    // The default types are added: link type 0 is "Arrow".
    ASSERT_EQ(net->Links.count(), 1);
    EXPECT_EQ(net->LinkStyles[0]->name, QStringLiteral("Arrow"));
    // The text names no mark types; three are there all the same.
    EXPECT_EQ(net->MarkStyles.count(), 3);

    auto broken = Map::New();
    // The section after the nodes begins with B where the link section's A belongs.
    EXPECT_FALSE(broken->Decode(QStringLiteral("\tC\t3\nT0\nN0\nB0\n")));
    EXPECT_EQ(broken->LinkStyles.count(), 0);  // a failed read leaves the net as it was
}

TEST_F(OldNetText, DamagedOldTextsAreRefusedInWords) {
    struct Row {
        const char* name;
        QString text;
        // The part of the message that names the place of the damage: a count, a link or a type.
        const char* says;
    } rows[] = {
        {"version 6 count 10^9", QStringLiteral("\tC\t6\tFFFFFF\t\t32\nT\t0\nN\t1000000000\n"), "names 1000000000"},
        {"version 6 link to node 99",
         QStringLiteral("\tC\t6\tFFFFFF\t\t32\nT\t0\nN\t0\nL\t1\t0\n0\t99\t1\n"), "link 0"},
        {"version 3 count 10^9", QStringLiteral("\tC\t3\nT1000000000\n"), "names 1000000000"},
        {"version 3 link to node 99", QStringLiteral("\tC\t3\nT0\nN0\nA1\n0\t99\n"), "link 0"},
        {"version 8 node type past the list",
         QStringLiteral("\tC\t8\tFFFFFF\t\t32\nT\t0\nA\t0\nM\t0\nN\t1\t0\n5\t0\t0\t0\t1\t1\t\t\nL\t0\t0\n"),
         "node type 5"},
        {"version 4", QStringLiteral("\tC\t4\n"), "version 4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = Map::New();
        EXPECT_FALSE(net->Decode(row.text));
        // The message is printed on failure, as the words are what is being checked.
        EXPECT_TRUE(net->ReadError().contains(QString::fromUtf8(row.says))) << qPrintable(net->ReadError());
    }
}

} // namespace
