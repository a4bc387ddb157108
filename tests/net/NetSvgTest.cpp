// Nets exported as SVG documents: the frame, the drawing order, node, link,
// mark, enclosure and picture elements, and escaping of what net files hold.
#include "NetKit.h"

#include <QTemporaryDir>

#include "framework/core/Codecs.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Picture.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/MapExport.h"
#include "net/MapU.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"
#include "util/OStream.h"

namespace {

using namespace tv;
using nettest::NetTest;
using nettest::expectBox;

// Tests here compare SVG text line by line. lines() gives the whole document and nodeLines() one
// node's group. plainNet() supplies a net with known colours and cleared flags, so that a test
// sets just the style it is about and can spell out the expected coordinates.
class NetSvg : public NetTest {
protected:
    static QStringList lines(Map& net) {
        QStringList out = net.ExportStr(QStringLiteral("SVG"), false).split(QLatin1Char('\n'));
        // The export ends with a line end, so split leaves an empty last piece. Dropping it lets
        // tests compare whole lists. An export that gives no text splits into one empty piece and
        // so becomes an empty list.
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    // The lines of one node's group, without its opening and closing.
    static QStringList nodeLines(Node& node, std::int64_t index = 0) {
        // Writes the node alone, without the document's frame. The index goes into the group's id
        // and need not be the node's place in the net.
        OStream stream(QStringLiteral("-0"), 100);
        node.ExportSVG(stream, index);
        QStringList out = stream.GetString(true).split(QLatin1Char('\n'));
        // This takes off the empty piece after the final line end. If the group did not end in a
        // line end, its closing tag would go instead and the check on the last line would fail.
        // The node must write at least its group lines, even with nothing between them.
        out.removeLast();
        EXPECT_EQ(out.first(), QStringLiteral("<g id=\"N%1\">").arg(index));
        EXPECT_EQ(out.last(), QStringLiteral("</g>"));
        // Without the two group lines, index 0 is the first thing drawn, usually the frame. A
        // group of three lines gives one, a bare group gives an empty list.
        return out.mid(1, out.size() - 2);
    }
    // A net whose types frame in black and fill in white, pen 1.
    fw::Ref<Map> plainNet() {
        auto net = boxNet();
        for (const auto& t : net->Styles) {
            t->setFrame(fw::rgb(0, 0, 0));
            t->setFill(fw::rgb(255, 255, 255));
            // Clears every flag boxNet() may have set, so the flag given to type 3 has to come
            // after the loop.
            t->state = 0;
        }
        net->Styles[3]->state = Style::HeadShown;
        return net;
    }
};

TEST_F(NetSvg, TheFrameIsTheNetsRectangleWithItsBackground) {
    auto net = Map::New();
    net->width = 8;
    net->height = 8;
    net->SetBackColor(fw::rgb(229, 218, 166));
    // The list is the complete document for a net without nodes, so a line too many fails as well
    // as a wrong one. The colour is the three parts in hexadecimal: 229, 218, 166 is E5DAA6.
    const QStringList frame = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\""),
        QStringLiteral(" width=\"8\" height=\"8\">"),
        QStringLiteral("<rect fill=\"#E5DAA6\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>"),
        QStringLiteral("</svg>"),
    };
    EXPECT_EQ(lines(*net), frame);
    net->setBackground(false);
    // The lines are joined first because contains() on a list matches whole entries, while this
    // looks for the beginning of an element.
    EXPECT_FALSE(lines(*net).join(QString()).contains(QStringLiteral("<rect")));
    net->setBackground(true);
    // The fourth part of a colour counts transparency, not opacity: 64 of 255 is written as 1 -
    // 64/255 = 0.749. An opaque colour carries no fill-opacity, as the first list shows.
    net->SetBackColor(fw::rgb(229, 218, 166, 64));
    EXPECT_TRUE(lines(*net).contains(
        QStringLiteral("<rect fill=\"#E5DAA6\" fill-opacity=\"0.749\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>")));
    EXPECT_EQ(net->ExportStr(QStringLiteral("PDF"), false), QString());
    EXPECT_EQ(net->ExportStr(QStringLiteral("xyz"), false), QString());
    EXPECT_TRUE(net->ExportStr(QStringLiteral("svg"), false).startsWith(QStringLiteral("<?xml"))) << "any case";
    // A rectangle without size still gives a document with one.
    net->width = 0;
    EXPECT_TRUE(lines(*net).contains(QStringLiteral(" width=\"1\" height=\"8\">")));
}

// A stream that fails after so many writes.
class FailingStream : public OStream {
public:
    explicit FailingStream(int writes) : OStream(QStringLiteral("-0"), 100), left_(writes) {}
    void Write(const QString& text) override {
        // The count is tested before it is lowered. With 2, two writes pass and the third throws;
        // with 0 the first one does. The count goes on below zero, so later writes throw as well.
        if (left_-- <= 0)
            throw std::runtime_error("disk full");
        OStream::Write(text);
    }

private:
    int left_;
};

TEST_F(NetSvg, BackNodesLinksLabelsThenTheRestWithDistinctIds) {
    auto net = plainNet();
    const auto a = box(net, 0, 0, 40, 20);
    const auto b = box(net, 100, 0, 40, 20);
    const auto c = box(net, 0, 100, 40, 20);
    a->back = true;
    c->back = true;   // after a node without the flag: drawn among the rest
    // Each link also gets a group for its label. Those ids go on after the three nodes, 3 + 0 and
    // 3 + 1, which gives N3 and N4 in the expected order and keeps them apart from N0 to N2.
    net->LinkEdit(a, b, 0, false, false);
    net->LinkEdit(b, c, 0, false, false);
    for (const auto& l : net->Links) {
        l->label = QStringLiteral("lab");
        l->flags |= Link::LabelShown;
    }
    net->setBW(true);
    QStringList groups;
    // The opening text up to and including the quote is 7 characters long, so the id runs from
    // there to the next quote. Groups without an id, such as those around marks, are passed over.
    for (const QString& line : lines(*net))
        if (line.startsWith(QStringLiteral("<g id=")))
            groups << line.mid(7, line.indexOf(QLatin1Char('"'), 7) - 7);
    EXPECT_EQ(groups, (QStringList{"N0", "L0", "L1", "N3", "N4", "N1", "N2"}));
    // gBW is static and so shared by all nets, while setBW() was called on this one. An export has
    // to leave it false, or the black and white of this net would carry over to others.
    EXPECT_FALSE(Map::gBW);
    // Stops the export after 0 to 11 writes, so that the flag is checked wherever the throw falls.
    // The net must need more than 11 writes: a shorter document would be finished without a throw
    // and fail the test.
    for (int writes = 0; writes < 12; ++writes) {
        FailingStream broken(writes);
        EXPECT_THROW(net->Export(broken, QStringLiteral("SVG"), false), std::runtime_error);
        EXPECT_FALSE(Map::gBW) << "after " << writes << " writes";
    }
}

TEST_F(NetSvg, FrameShapesAndDecorations) {
    auto net = plainNet();
    const auto n = box(net, 10, 20, 100, 40);
    // SVG centres a stroke on its path, so the shape is drawn in by half the pen to keep the line
    // inside the node. With pen 1 the left edge 10 becomes 10.5 and the width 100 becomes 99.
    EXPECT_EQ(nodeLines(*n).first(),
              QStringLiteral("<rect stroke=\"#000000\" fill=\"#FFFFFF\" x=\"10.5\" y=\"20.5\" width=\"99\" height=\"39\"/>"));
    Style& t = *net->Styles[0];
    t.decoration = 1;
    // Decoration 1 is a second, unfilled frame 3 units inside the node: 10 + 3 = 13 across, and
    // 100 - 6 = 94 wide.
    EXPECT_EQ(nodeLines(*n).at(1),
              QStringLiteral("<rect stroke=\"#000000\" fill=\"none\" x=\"13\" y=\"23\" width=\"94\" height=\"34\"/>"));
    t.decoration = 2;
    // Decoration 2 is a short line inside each side at half height, 20 + 40 / 2 = 40.
    const QStringList ticks = nodeLines(*n);
    EXPECT_EQ(ticks.at(1), QStringLiteral("<line stroke=\"#000000\" x1=\"11\" y1=\"40\" x2=\"14\" y2=\"40\"/>"));
    EXPECT_EQ(ticks.at(2), QStringLiteral("<line stroke=\"#000000\" x1=\"105\" y1=\"40\" x2=\"108\" y2=\"40\"/>"));
    t.decoration = 0;
    t.state = Style::NoFill | Style::NoFrame;
    EXPECT_TRUE(nodeLines(*n).isEmpty()) << "neither framed nor filled: no shape";

    const auto oval = box(net, 0, 0, 100, 50, 2);
    // Half of pen 3 comes off each radius: 50 - 1.5 = 48.5 and 25 - 1.5 = 23.5. The centre does
    // not move.
    net->Styles[2]->pensize = 3;
    EXPECT_EQ(nodeLines(*oval).first(), QStringLiteral("<ellipse stroke=\"#000000\" fill=\"#FFFFFF\" stroke-width=\"3\" "
                                                       "cx=\"50\" cy=\"25\" rx=\"48.5\" ry=\"23.5\"/>"));
}

TEST_F(NetSvg, HeadSeparatorAndLabelLines) {
    auto net = plainNet();
    Style& oval = *net->Styles[2];
    oval.state = Style::HeadShown;
    const auto n = box(net, 0, 0, 100, 60, 2);
    n->yHead = 12;
    const QStringList out = nodeLines(*n);
    ASSERT_GE(out.size(), 3);
    EXPECT_TRUE(out.at(1).startsWith(QStringLiteral("<text font-family=\"Geneva\" font-size=\"9\" fill=\"#000000\" "
                                                     "font-weight=\"bold\" text-anchor=\"middle\" x=\"50\" y=\"12\">Oval</text>")));
    // The separator lies 4 below the head's baseline, 12 + 4 = 16. It is cut to the oval's width
    // at that height, so it ends near 6 and 93.7 and not at the box's edges 0 and 100.
    EXPECT_EQ(out.at(2),
              QStringLiteral("<line stroke=\"#000000\" x1=\"6\" y1=\"16\" x2=\"93.6744611879544\" y2=\"16\"/>"));
    // A separator below the oval has no chord: it is left out.
    n->yHead = 80;
    // The head's baseline at 80 puts the separator beyond the node's height of 60, where no line
    // crosses the oval.
    for (const QString& line : nodeLines(*n))
        EXPECT_FALSE(line.startsWith(QStringLiteral("<line"))) << line.toStdString();

    const auto labelled = box(net, 10, 20, 100, 40);
    // Holds what XML needs escaped, a control character that XML 1.0 does not allow even as a
    // reference, and a CR, which separates label lines. The expected text has the first escaped
    // and the control character dropped.
    labelled->label = QStringLiteral("A & B <c>") + QChar(1) + QStringLiteral("\rline two");
    // The length of each label line, set by hand in place of a layout, so it must agree with the
    // label. The first line has 10 characters with the control character, the second 8, and the CR
    // belongs to neither.
    labelled->num = {10, 8};
    // The first baseline is the node's top plus this, 20 + 10 = 30, and the next line stands 12
    // lower. Both are centred at 10 + 100 / 2 = 60.
    labelled->yBody = 10;
    const QStringList text = nodeLines(*labelled);
    EXPECT_TRUE(text.contains(QStringLiteral("<text x=\"60\" y=\"30\">A &amp; B &lt;c&gt;</text>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<text x=\"60\" y=\"42\">line two</text>")));
}

TEST_F(NetSvg, MarksInTheMarkTypesColour) {
    auto net = plainNet();
    const auto n = box(net, 10, 20, 100, 40);
    // Four shape bits give four shapes inside one group that sets pen and colour for them all. The
    // bits from 8 up, zero here, hold the number of the mark type.
    n->mark = 1 | 2 | 16 | 32;
    const QStringList out = nodeLines(*n);
    const QStringList marks = {
        QStringLiteral("<g stroke-width=\"2\" stroke=\"#FF0000\" fill=\"#FF0000\">"),
        QStringLiteral("<line x1=\"60\" y1=\"21\" x2=\"60\" y2=\"59\"/>"),
        QStringLiteral("<line x1=\"11\" y1=\"40\" x2=\"109\" y2=\"40\"/>"),
        QStringLiteral("<circle cx=\"60\" cy=\"40\" r=\"16\"/>"),
        QStringLiteral("<rect fill=\"none\" x=\"9\" y=\"19\" width=\"102\" height=\"42\"/>"),
        QStringLiteral("</g>"),
    };
    // Starts at 1 because the node's own frame comes first and the marks are painted over it. The
    // marking rectangle lies one unit outside the node on every side.
    EXPECT_EQ(out.mid(1, marks.size()), marks);
    // A mark type beyond the net's list draws as the net answers for it.
    n->mark = 4 | (7 << 8);
    EXPECT_EQ(nodeLines(*n).at(1), QStringLiteral("<g stroke-width=\"2\" stroke=\"#000000\" fill=\"#000000\">"));
}

TEST_F(NetSvg, AnEnclosureHasItsBandOutlineSeparatorAndTitle) {
    auto net = plainNet();
    Style& t = *net->Styles[3];
    t.name = QStringLiteral("Group");
    t.pensize = 3;
    t.th = 14;
    t.font = QStringLiteral("sans-serif");
    t.size = 12;
    t.setFill(fw::rgb(0xE0, 0xE0, 0xE0));
    t.setText(fw::rgb(0x33, 0x33, 0x33));
    const auto n = box(net, 0, 0, 200, 100, 3);
    n->label = QStringLiteral("A & B");
    n->yHead = 12;
    // The order matters, since SVG paints later elements over earlier ones: the band, then the
    // unfilled outline over its edge, then separator and title. Pen 3 moves the outline in by 1.5,
    // which leaves 197 of the width 200.
    const QStringList want = {
        QStringLiteral("<rect fill=\"#E0E0E0\" x=\"0.5\" y=\"2.5\" width=\"199\" height=\"17.5\"/>"),
        QStringLiteral("<rect stroke=\"#000000\" fill=\"none\" stroke-width=\"3\" x=\"1.5\" y=\"1.5\" width=\"197\" "
                       "height=\"97\"/>"),
        QStringLiteral("<line stroke=\"#000000\" x1=\"2\" y1=\"21\" x2=\"197\" y2=\"21\"/>"),
        QStringLiteral("<text font-family=\"sans-serif\" font-size=\"12\" text-anchor=\"middle\" x=\"100\" y=\"12\">"
                       "<tspan fill=\"#000000\" font-weight=\"bold\">Group</tspan>"
                       "<tspan fill=\"#333333\" dx=\"4\">A &amp; B</tspan></text>"),
    };
    EXPECT_EQ(nodeLines(*n), want);
    // The tspans swap places but keep their own colours. The gap of 4 belongs to whichever comes
    // second, so it stays between name and label.
    t.state |= 8192;   // the name after the label
    EXPECT_TRUE(nodeLines(*n).last().contains(
        QStringLiteral("<tspan fill=\"#333333\">A &amp; B</tspan><tspan fill=\"#000000\" font-weight=\"bold\" dx=\"4\">")));
}

TEST_F(NetSvg, SpecialNodesAreACrossOrADot) {
    auto net = plainNet();
    net->Styles[0]->setFill(fw::rgb(0x12, 0x34, 0x56));
    const auto n = box(net, 10, 20, 0, 0);
    // Set again after box(), so that the node is a bare point whatever size box() left it with.
    // The cross then reaches 2 units each way from 10, 20.
    n->width = 0, n->height = 0;
    // The number packs three values: 2 * 1024 for the kind, 1 * 256 for the colour part, and the
    // type in the low 8 bits. 2048 + 256 + 0 = 2304.
    n->type = 2304;   // kind 2, colour part 1 (fill), type 0
    EXPECT_EQ(nodeLines(*n), (QStringList{
                                 "<line  style=\"stroke: #123456;\" x1=\"8\" y1=\"18\" x2=\"12\" y2=\"22\"/>",
                                 "<line  style=\"stroke: #123456;\" x1=\"8\" y1=\"22\" x2=\"12\" y2=\"18\"/>",
                             }));
    n->type = (3 << 10) | (1 << 8);
    EXPECT_EQ(nodeLines(*n),
              QStringList{"<circle  style=\"stroke: none; fill: #123456;\" cx=\"10\" cy=\"20\" r=\"1.5\"/>"});
    // Kind 1 draws nothing, yet its group is still written, as nodeLines() checks on the way.
    n->type = 1 << 10;
    EXPECT_TRUE(nodeLines(*n).isEmpty());
    OStream raw(QStringLiteral("-0"), 100);
    n->type = 2 << 10;
    n->ExportRaw(raw, 0);
    EXPECT_EQ(raw.GetString(true), QStringLiteral("Node 0: Special: cross (10 20)\n"));
}

// The raw line of an ordinary node: shape, box, colours (a mark's own where
// its bits ask), the head and then " Body: " with " [" before each line.
// The style sheet a net's types offer: a font name with a blank stands
// between single quotes inside the rule's double quotes, written once; a
// hostile name stays inside its rule and the character data.
TEST_F(NetSvg, TheStyleSheetQuotesAFontNameOnce) {
    // The second font name holds the characters that would end a rule, a declaration or the CDATA
    // section. Each is expected with a backslash before it, so the name remains one string.
    const struct {
        const char* font;
        const char* rule;
    } rows[] = {
        {"My Font", ".N2H {font-family: \"'My Font'\"; font-size: 9; font-weight: bold; fill: #000000; text-anchor: middle;}"},
        {"a}b;c]]>d", ".N2H {font-family: \"a\\}b\\;c\\]\\]\\>d\"; font-size: 9; font-weight: bold; fill: #000000; "
                      "text-anchor: middle;}"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.font);
        auto net = plainNet();
        net->Styles[2]->font = QString::fromUtf8(r.font);
        net->Styles[2]->state = Style::HeadShown | Style::NoLabel;
        box(net, 10, 10, 40, 20, 2);
        net->SurroundRectNormal();
        OStream sheet(QStringLiteral("-0"), 100);
        net->ExportHeaderSVG(sheet, true);
        // The header leaves the svg element open for the nodes that would follow. It is closed by
        // hand here so that the text can be parsed as a complete document.
        sheet.Writeln(QStringLiteral("</svg>"));
        const QString styled = sheet.GetString(true);
        EXPECT_TRUE(styled.split(QLatin1Char('\n')).contains(QString::fromUtf8(r.rule))) << qPrintable(styled);
        // The one match is the end of the style sheet's own CDATA section. A second would mean
        // that the font name had closed it early.
        EXPECT_EQ(styled.count(QStringLiteral("]]>")), 1);
        nettest::expectWellFormedXml(styled);
        nettest::expectDrawnByRsvg(styled);
    }
}

TEST_F(NetSvg, AnOrdinaryNodesRawLine) {
    auto net = plainNet();
    // Type 2 hides label and fill, so its rows have no Body part, and a Fill only when mark bit
    // 128 brings the mark's colour. Bit 64 does the same for the frame. The other types keep the
    // flags from plainNet().
    net->Styles[2]->state = Style::NoLabel | Style::NoFill;
    struct Row {
        const char* name;
        std::int64_t type;
        std::uint32_t mark;
        NodeLines num;
        const char* line;
    };
    const Row rows[] = {
        {"two lines", 0, 0, {3, 3}, "Node 7: Rectangle (10 20 100 40) Fill: &cFFFFFF Frame: &c000000 Body:  [One] [two]"},
        {"no lines", 0, 0, {}, "Node 7: Rectangle (10 20 100 40) Fill: &cFFFFFF Frame: &c000000 Body: "},
        {"mark colours", 0, 1 | 64 | 128, {3},
         "Node 7: Rectangle (10 20 100 40) Fill: &c0000FF Frame: &cFF0000 Mark: &cFF0000 Body:  [One]"},
        {"mark only", 0, 1, {3},
         "Node 7: Rectangle (10 20 100 40) Fill: &cFFFFFF Frame: &c000000 Mark: &cFF0000 Body:  [One]"},
        {"head shown", 3, 0, {3}, "Node 7: Enclosure (10 20 100 40) Fill: &cFFFFFF Frame: &c000000 Head: &c000000 [Frame] Body:  [One]"},
        {"body hidden, no fill", 2, 0, {3}, "Node 7: Oval (10 20 100 40) Frame: &c000000"},
        {"body hidden, mark fill", 2, 128, {3}, "Node 7: Oval (10 20 100 40) Fill: &c0000FF Frame: &c000000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto n = box(net, 10, 20, 100, 40, r.type);
        n->label = QStringLiteral("One\rtwo");
        // The line lengths decide how much of the label is written: {3, 3} gives both lines, {3}
        // just the first, and an empty list leaves Body with nothing after it.
        n->num = r.num;
        n->mark = r.mark;
        OStream raw(QStringLiteral("-0"), 100);
        n->ExportRaw(raw, 7);
        EXPECT_EQ(raw.GetString(true), QString::fromLatin1(r.line) + QLatin1Char('\n'));
    }
}

TEST_F(NetSvg, LinksWithDashesHeadsAndCentreDecorations) {
    auto net = plainNet();
    const auto a = box(net, 0, 40, 10, 20);
    const auto b = box(net, 100, 40, 10, 20);
    MapU::InitDashes();
    LinkStyle& t = *net->LinkStyles[0];
    t.Setup(8, 0, 0, 0, 2, 1, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    auto l = Link::New(a, b, 0, -1, 0, QString());
    // The ends are set by hand to a level line of length 100, which makes the expected points easy
    // to work out: the arrow's tip lies at 101 and its wings 4 above and below the line.
    l->startX = 0, l->startY = 50, l->endX = 100, l->endY = 50;
    OStream stream(QStringLiteral("-0"), 100);
    l->ExportSVG(stream, 0, *net);
    EXPECT_EQ(stream.GetString(true).split(QLatin1Char('\n')),
              (QStringList{
                  "<g id=\"L0\">",
                  "<line  stroke=\"#000000\" x1=\"0\" y1=\"50\" x2=\"100\" y2=\"50\" style=\"stroke-dasharray: 10 6;\"/>",
                  "<polyline stroke=\"none\" fill=\"#000000\" points=\"101,50 91,54 91,46\"/>",
                  "<line  stroke=\"#000000\" x1=\"44\" y1=\"46\" x2=\"44\" y2=\"54\"/>",
                  "</g>",
                  "",
              }));
    // A double link: the two types 4 units to either side, the second back from the end.
    t.Setup(0, 0, 0, 0, 1, 0, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    // A second type other than -1 makes the link double. The first line runs forward at y 4, the
    // second from 100 back to 0 at y -4.
    l->type = {0, 0};
    l->startX = 0, l->startY = 0, l->endX = 100, l->endY = 0;
    l->label = QStringLiteral("not shown on screen");
    l->flags = Link::LabelShown;
    EXPECT_FALSE(l->Export(stream, QStringLiteral("SVG"), 0, true, net)) << "a double link has no label node";
    const QString twice = stream.GetString(true);
    EXPECT_TRUE(twice.contains(QStringLiteral("x1=\"0\" y1=\"4\" x2=\"100\" y2=\"4\"")));
    EXPECT_TRUE(twice.contains(QStringLiteral("x1=\"100\" y1=\"-4\" x2=\"0\" y2=\"-4\"")));
    // Equal ends: no direction, and no number that is not one.
    t.Setup(8, 3, 8, 3, 1, 1, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    // Back to a single link, now with both ends at 0, 0. Its length is zero, so a direction found
    // by dividing by it would print as nan or inf. The text is lowered first to catch either
    // spelling.
    l->type = {0, -1};
    l->endX = 0;
    l->ExportSVG(stream, 0, *net);
    const QString still = stream.GetString(true).toLower();
    EXPECT_FALSE(still.contains(QStringLiteral("nan")));
    EXPECT_FALSE(still.contains(QStringLiteral("inf")));
}

TEST_F(NetSvg, PicturesAreWrittenFromMemoryNeverFromTheirFile) {
    auto net = plainNet();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(image.save(path));
    const auto n = net->AddPicture(image, QStringLiteral("file://") + path, 0, false);
    n->left = 10, n->top = 20, n->width = 110;
    // The picture is 200 pixels wide and shown 100 wide, hence the scale 0.5. Its corner is the
    // node's plus the offsets: 10 + 5 = 15 and 20 + 30 = 50.
    n->mWidth = 100, n->mHeight = 50, n->mLeft = 5, n->yImage = 30;
    // The file now holds other bytes: none of them may reach the document.
    fw::FolderItem::fromNativePath(path).writeAll("secret \"bytes\"");
    QString svg;
    for (const QString& line : nodeLines(*n))
        if (line.startsWith(QStringLiteral("<image")))
            svg = line;
    EXPECT_TRUE(svg.startsWith(QStringLiteral(
        "<image width=\"200\" height=\"100\" transform=\"matrix(0.5 0 0 0.5 15 50)\" xlink:href=\"data:image/png;base64,")));
    // Base64 turns every 3 bytes into 4 characters. The 6 bytes of this word therefore encode
    // without padding, exactly as they would at the start of the whole file, so a copy of the file
    // would contain them.
    EXPECT_FALSE(svg.contains(fw::encodeBase64("secret")));
    const QByteArray data = fw::decodeBase64(svg.section(QStringLiteral("base64,"), 1).section(QLatin1Char('"'), 0, 0));
    EXPECT_EQ(QImage::fromData(data).size(), QSize(200, 100));

    // Embedded bytes that are no picture are not copied either.
    n->mDel = QStringLiteral("\t");
    n->mFID = QStringLiteral("file://x.png\t") + fw::encodeBase64("<\"not a picture\">");
    // With this flag the picture is placed by x, y and its own 200 by 100 pixels instead of a
    // scaling matrix.
    net->Styles[0]->state |= Style::PictureOwnSize;
    QString plain;
    for (const QString& line : nodeLines(*n))
        if (line.startsWith(QStringLiteral("<image")))
            plain = line;
    EXPECT_TRUE(plain.startsWith(
        QStringLiteral("<image x=\"15\" y=\"50\" width=\"200\" height=\"100\" xlink:href=\"data:image/png;base64,")));
}

TEST_F(NetSvg, AChartIsMovedIntoItsNodeOnlyWhileWritten) {
    auto net = plainNet();
    auto chart = fw::Ref<Graph>::make(0, 0, 80, 40);
    chart->mItems = fw::Ref<GraphItems>::make(net);
    chart->mItems->AddLineItem(0, 0, 80, 0);
    const auto n = net->AddGraph(chart, 0, false);
    // The chart is 80 wide in a node of 100, so it is centred with (100 - 80) / 2 = 10 to its
    // left. Its line from 0 to 80 is therefore written from 10 to 90.
    n->left = 0, n->width = 100, n->top = 0, n->yImage = 0;
    const QString before = n->Encode(0, 0);
    const QStringList out = nodeLines(*n);
    EXPECT_TRUE(out.contains(QStringLiteral("<g id=\"G0\">")));
    EXPECT_TRUE(out.join(QString()).contains(QStringLiteral("x1=\"10\" y1=\"0\" x2=\"90\"")));
    // The shift must be undone after writing. If it stayed, the chart's record would change and a
    // second export would move it again.
    EXPECT_EQ(chart->left, 0);
    EXPECT_EQ(n->Encode(0, 0), before);
}

TEST_F(NetSvg, ExportingLeavesTheNetAsItWas) {
    auto net = plainNet();
    box(net, 10, 10, 40, 20);
    net->SurroundRectNormal();
    const QString text = net->Encode(false, false);
    const cRect before = net->GetRect();
    const QByteArray first = MapExport::MakeImageStr(*net, QStringLiteral("svg"), 1, false);
    // The same bytes twice show that the first export left nothing behind that alters the next.
    EXPECT_EQ(MapExport::MakeImageStr(*net, QStringLiteral("svg"), 1, false), first);
    (void)MapExport::MakeImageStr(*net, QStringLiteral("png"), 2, false);
    EXPECT_EQ(net->Encode(false, false), text);
    expectBox(net->GetRect(), before.left, before.top, before.width, before.height);
    // An empty net's rectangle does not grow by being exported.
    auto empty = Map::New();
    // Repeated, so that a margin added at each export would add up and show in the width.
    for (int i = 0; i < 3; ++i)
        (void)MapExport::MakeImageStr(*empty, QStringLiteral("svg"), 1, false);
    EXPECT_EQ(empty->width, 0);
}

TEST_F(NetSvg, WhatNetFilesNameCannotBreakTheDocument) {
    auto net = plainNet();
    net->Styles[0]->font = QStringLiteral("x\"/><script>");
    net->Styles[0]->name = QStringLiteral("]]><script>");
    net->Styles[0]->state = Style::HeadShown;
    net->Styles[3]->font = QStringLiteral("a b\"/><script>");
    const auto n = box(net, 10, 10, 100, 40);
    // Neither U+FFFF nor a surrogate without its partner is allowed in XML, so they have to be
    // gone for the document to parse. The label has 3 + 1 + 1 = 5 characters, which is the line
    // length set below.
    n->label = QStringLiteral("]]>") + QChar(0xFFFF) + QChar(0xD800);
    n->num = {5};
    box(net, 10, 100, 100, 40, 3)->label = QStringLiteral("<script>");
    net->SurroundRectNormal();
    const QString svg = net->ExportStr(QStringLiteral("SVG"), false);
    // Looks for the raw opening only: the same word written with an escaped bracket is plain text
    // and may stay.
    EXPECT_FALSE(svg.contains(QStringLiteral("<script")));
    nettest::expectWellFormedXml(svg);
    // The style sheet that the types offer holds no way out of its rules either.
    OStream sheet(QStringLiteral("-0"), 100);
    net->ExportHeaderSVG(sheet, true);
    sheet.Writeln(QStringLiteral("</svg>"));
    const QString styled = sheet.GetString(true);
    EXPECT_EQ(styled.count(QStringLiteral("]]>")), 1);
    nettest::expectWellFormedXml(styled);
}

} // namespace
