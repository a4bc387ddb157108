// The developer listings of a net and the dictionary forms of nets and
// links: what each writes, line by line.
#include "NetKit.h"

#include "net/LinkStyle.h"
#include "net/RectItem.h"
#include "util/OStream.h"

namespace {

using namespace tv;
using nettest::NetTest;

// Gathers what a callback writes to an OStream into one string. The line end is set before the
// callback runs, so the expected texts can spell each line end as a bare newline and be compared
// character for character.
QString written(const std::function<void(OStream&)>& write) {
    OStream out(QStringLiteral("-0"), 4000);
    out.Seteol(QStringLiteral("\n"));
    write(out);
    return out.GetString(true);
}

class NetListings : public NetTest {};

TEST_F(NetListings, AnEmptyNetListsTheThreeHeadingsOnly) {
    const auto net = Map::New();
    EXPECT_EQ(written([&](OStream& s) { net->DumpMap(s); }),
              "**Types**  0\n\n\n**Nodes**  0\n\n\n**Groups**  0\n\n");
}

TEST_F(NetListings, EachItemContinuesTheLineOfItsNumber) {
    auto net = Map::New();
    net->AddStyle(nettest::boxType(QStringLiteral("Box")));
    const auto a = box(net, 10, 20, 30, 40);
    a->label = QStringLiteral("Idea");
    a->note = QStringLiteral("why");
    // num and wid are parallel lists: one entry in each gives the pair "4,22" in the listing. The
    // second box leaves both empty, and its num/wid line is still written, with nothing after the
    // colon.
    a->num = fw::Array<std::int64_t>{4};
    a->wid = fw::Array<std::int64_t>{22};
    const auto b = box(net, 50, 60, 70, 80);
    a->temp = 0;
    b->temp = 1;
    net->AddGroup(fw::Array<fw::Ref<Node>>{a, b});
    const QString listing = written([&](OStream& s) { net->DumpMap(s); });
    // The font name, its measures and the width come from measuring, so the expected line takes
    // them from the type itself; the other values are spelled out.
    const auto& s = *net->Styles[0];
    const QString type = QStringLiteral("Box  form=0  dec=0  font=%1  size=9  state=0  th=%2  ta=%3  pensize=1  headwidth=%4")
                             .arg(s.font)
                             .arg(s.th)
                             .arg(s.ta)
                             .arg(s.width);
    // The listing counts from 1 (T1, N1, G1) while the lists count from 0. The first box has Label
    // and Note lines; the second has neither, so its Group= follows the number directly. Group= is
    // empty although both boxes were put in a group. The group's own line is its Encode text with
    // each tab turned into " G ".
    EXPECT_EQ(listing, QStringLiteral("**Types**  1\n\n"
                                      "  T1 ") + type + QStringLiteral("\n\n"
                                      "**Nodes**  2\n\n"
                                      "  N1   Label=Idea\n  Note=why\n  Group=\nRect:  L=10, T=20, W=30, H=40 A1\n"
                                      "  num/wid:   4,22\n"
                                      "  N2   Group=\nRect:  L=50, T=60, W=70, H=80 A1\n  num/wid: \n\n"
                                      "**Groups**  1\n\n"
                                      "  G1 ") + net->Groups[0]->Encode().replace(QLatin1Char('\t'), QStringLiteral(" G ")) +
                           QStringLiteral("\n"));
}

TEST_F(NetListings, LinksAsTextAndAsDictionaries) {
    auto net = boxNet();
    const auto a = box(net, 1, 2, 3, 4);
    const auto b = box(net, 5, 6, 7, 8);
    const auto link = net->AddLink(a, b, 0, -1, 0, QString());
    // The end points are overwritten with fixed values, so the expected texts do not depend on
    // where AddLink placed them.
    link->startX = 11;
    link->startY = 12;
    link->endX = 13;
    link->endY = 14;
    const auto rect = [](const fw::Ref<Node>& n) {
        return QStringLiteral("%1 %2 %3 %4").arg(n->left).arg(n->top).arg(n->width).arg(n->height);
    };
    EXPECT_EQ(link->Str(), QStringLiteral("SN: ") + rect(a) + QStringLiteral(" EN: ") + rect(b) +
                               QStringLiteral(" SX: 11 SY: 12 EX: 13 EY: 14"));
    EXPECT_EQ(written([&](OStream& s) { link->Dump(s); }), "Link:  SX=11, SY=12, EX=13, EY=14\n");

    // The numbers run against the order of the nodes in the net: the first box is 1 and the second
    // 0. Start 1 and End 0 can therefore only come from this table, not from list positions.
    const QHash<const Node*, std::int64_t> numbers{{a.get(), 1}, {b.get(), 0}};
    const auto d = fw::Dictionary::create();
    // The last argument is added to the end of every key looked up below, which lets several links
    // share one dictionary.
    link->GetDictionaryx(d, numbers, QStringLiteral(".3"));
    EXPECT_EQ(d->lookup(QStringLiteral("Type.3"), fw::Variant()).toString(), QStringLiteral("0"));
    EXPECT_EQ(d->lookup(QStringLiteral("Start.3"), fw::Variant()).toInt64(), 1);
    EXPECT_EQ(d->lookup(QStringLiteral("End.3"), fw::Variant()).toInt64(), 0);
    // AddLink was given -1 as the second type, and Type then read "0" alone. Once type[1] holds 0,
    // a real type number, both are written with a space between: "0 0".
    link->type[1] = 0;
    link->GetDictionaryx(d, numbers, QString());
    EXPECT_EQ(d->lookup(QStringLiteral("Type"), fw::Variant()).toString(), QStringLiteral("0 0"));
}

TEST_F(NetListings, TheWholeNetAsOneDictionary) {
    auto net = boxNet();
    box(net, 1, 2, 3, 4)->label = QStringLiteral("first");
    box(net, 5, 6, 7, 8)->label = QStringLiteral("second");
    net->AddLink(net->Nodes[0], net->Nodes[1], 0, -1, 0, QString());
    const auto d = fw::Dictionary::create();
    net->EncodeDictionaryx(d);
    // A key that is missing gives the empty Variant passed as the default, so a lookup needs no
    // check first.
    const auto at = [&d](const char* key) { return d->lookup(QLatin1String(key), fw::Variant()); };
    EXPECT_EQ(at("Net").toInt64(), 0);
    EXPECT_FALSE(d->hasKey(QStringLiteral("Window")));   // no canvas shows it
    EXPECT_EQ(at("Label.0").toString(), QStringLiteral("first"));
    // The number after the dot is the node's position in the list, so Left.1 is the left edge of
    // the second box.
    EXPECT_EQ(at("Left.1").toInt64(), 5);
    // N and L list the numbers of the nodes and links, parted by tabs: two nodes give 0 and 1, the
    // one link gives 0.
    EXPECT_EQ(at("N").toString(), QStringLiteral("0\t1"));
    EXPECT_EQ(at("L").toString(), QStringLiteral("0"));
    EXPECT_FALSE(d->hasKey(QStringLiteral("Start.0")));   // no link entries
}

TEST_F(NetListings, OperationsThatDoNothing) {
    EXPECT_EQ(Map::SemNetCreate(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
                                QStringLiteral("i"), QStringLiteral("j")),
              QString());
    // The record fills in every field, the name included, so the empty text from Encode1 is not
    // the result of an empty type.
    const auto style = LinkStyle::FromRecord(QStringLiteral("\t"), QStringLiteral("1\t0\t0\t0\t1\t0\t000000\t000000\t000000\t000000\tArrow"));
    EXPECT_EQ(style->Encode1(), QString());
}

TEST_F(NetListings, TheSecondSvgFormOfChartRectanglesTurnsFillOrStrokeOffByStyle) {
    // Types 0 and 1 lose their fill, 3 and 5 their stroke, and 6 writes nothing at all. For the
    // ellipse the box 1, 2, 3, 4 becomes a centre and two radii: cx = 1 + 3/2 = 2.5, cy = 2 + 4/2
    // = 4, rx = 1.5 and ry = 2.
    const struct {
        std::int64_t type;
        const char* line;   // "" for none
    } rows[] = {
        {0, "<rect style=\"fill: none;\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"},
        {1, "<rect style=\"fill: none;\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" rx=\"5\" ry=\"5\"/>\n"},
        {3, "<rect style=\"stroke: none;\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"},
        {5, "<ellipse style=\"stroke: none;\" cx=\"2.5\" cy=\"4\" rx=\"1.5\" ry=\"2\"/>\n"},
        {6, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const RectItem item(row.type, 1, 2, 3, 4, QString());
        EXPECT_EQ(written([&](OStream& s) { item.ExportSVG1(s); }), QString::fromUtf8(row.line));
        // The first form keeps its attributes.
        EXPECT_EQ(written([&](OStream& s) { item.ExportSVG(s); }).contains(QStringLiteral("style=")), false);
    }
}

} // namespace
