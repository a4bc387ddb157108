// Painting nets, nodes, node text and marks, and links, on a surface that
// records every call, and once into an image offscreen.
#include <cmath>
#include <functional>

#include <QFontDatabase>
#include <QPainter>

#include <gtest/gtest.h>

#include "framework/core/ShapedTexts.h"
#include "net/Link.h"
#include "net/MapU.h"
#include "NetKit.h"
#include "support/PaintKit.h"

using namespace tv;
using tvtest::RecordingGraphics;

namespace {

class Painting : public nettest::NetTest {
protected:
    // Fills every type with green, so that a fill in the recorded calls can be told from frames,
    // marks and backgrounds by its colour.
    Painting() {
        MapU::Init();
        net = boxNet();
        for (const auto& type : net->Styles)
            type->setFill(fw::rgb(0, 255, 0));
    }
    // The page size function is shared by all nets, and PageOutlinesAndTheDragFigure gives it one
    // that refers to its own local variables. Cleared here, it cannot be called after they are
    // gone.
    ~Painting() override { MapU::gPageSize = nullptr; }

    // A node with exactly this box and layout.
    fw::Ref<Node> node(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h, std::int64_t type = 0) {
        auto n = box(net, l, t, w, h, type);
        // Set again after adding, because a node added may be made larger to hold its text; the
        // expected calls rely on the exact figures.
        n->left = l, n->top = t, n->width = w, n->height = h;
        return n;
    }
    Style& type(std::int64_t index) { return *net->Styles[index]; }
    // Node type 0's shape settings.
    void shape(std::int64_t form, std::int64_t pen, std::int64_t decoration, std::int64_t state) {
        type(0).form = form;
        type(0).pensize = pen;
        type(0).decoration = decoration;
        type(0).state = state;
    }

    fw::Ref<Map> net;
};

TEST_F(Painting, NodeStepsByModeSelectionAndMark) {
    struct Row {
        const char* name;
        std::int64_t state, pen;
        std::uint32_t mark;
        std::int64_t sel, mode;
        QStringList want;
    };
    const QString fill = "fillRect 10 20 40 30 #00ff00", frame = "rect 10 20 40 30 p1 #000000";
    // The selection frame lies 4 outside the box: 10 - 4 = 6 and 40 + 8 = 48. In these rows state
    // bit 4 takes the fill away and bit 16 the outline, while mark bits 128 and 64 bring them back
    // in the mark's colours. A mark frame keeps the type's pen size, except that 0 becomes 2. The
    // mark's type starts at bit 8, and a number past the last mark type gives a white fill and a
    // black frame.
    const Row rows[] = {
        {"plain", 0, 1, 0, 0, 1, {fill, frame}},
        {"mode 2 leaves an unselected node out", 0, 1, 0, 0, 2, {}},
        {"mode 2 paints a selected node without its frame", 0, 1, 0, 1, 2, {fill, frame}},
        {"selection frame on screen", 0, 1, 0, 1, 0, {fill, frame, "rect 6 16 48 38 p4 #45cfe8"}},
        {"selection state 3", 0, 1, 0, 3, 0, {fill, frame, "rect 6 16 48 38 p4 #f016c4"}},
        {"selection state 4 draws no frame", 0, 1, 0, 4, 0, {fill, frame}},
        {"no fill and no outline", 4 | 16, 1, 0, 0, 1, {}},
        {"mark fill brings the fill back", 4 | 16, 1, 128, 0, 1, {"fillRect 10 20 40 30 #0000ff"}},
        {"mark frame brings the outline back", 4 | 16, 1, 64, 0, 1, {"rect 10 20 40 30 p1 #ff0000"}},
        {"mark frame on pen 0 draws at 2", 0, 0, 64, 0, 1, {fill, "rect 10 20 40 30 p2 #ff0000"}},
        {"mark frame on pen 3 draws at 3", 0, 3, 64, 0, 1, {fill, "rect 10 20 40 30 p3 #ff0000"}},
        {"mark type past the last: black and white", 0, 1, 64 | 128 | (5 << 8), 0, 1,
         {"fillRect 10 20 40 30 #ffffff", frame}},
        {"mark shapes in the mark colour", 0, 1, 1, 0, 1, {fill, frame, "line 30 21 30 47 p2 #ff0000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // State and pen belong to type 0, which the nodes of earlier rows share, so both are set
        // anew in each row.
        type(0).state = row.state;
        type(0).pensize = row.pen;
        auto n = node(10, 20, 40, 30);
        n->mark = row.mark;
        n->sel = row.sel;
        RecordingGraphics g;
        // Paints this one node; those added by earlier rows stay in the net without being drawn.
        n->Paint(g, row.mode, 0, 0);
        EXPECT_EQ(g.calls, row.want);
    }
}

TEST_F(Painting, FormsDecorationsAndOffsets) {
    struct Row {
        const char* name;
        std::int64_t form, pen, decoration, state;
        QStringList want;
    };
    // The inner outline lies 3 inside: 10 + 3 = 13 and 40 - 6 = 34. The side strokes are at half
    // height, 20 + 10 = 30. The side bars stand 3 in from the first and the last column, 10 and
    // 49, so at 13 and 46. With pen 2 the fill of the round rectangle shrinks by 1 on each side,
    // to keep within the outline.
    const Row rows[] = {
        {"round rectangle", 1, 2, 0, 0, {"fillRoundRect 11 21 38 18 10 10 #00ff00", "roundRect 10 20 40 20 10 10 p2 #000000"}},
        {"oval", 2, 2, 0, 0, {"fillOval 10 20 40 20 #00ff00", "oval 10 20 40 20 p2 #000000"}},
        {"header box", 3, 2, 0, 0,
         {"fillRect 10 22 40 10 #00ff00", "rect 10 20 40 20 p2 #000000", "line 11 32 48 32 p1 #000000"}},
        {"header box without separator", 3, 2, 0, 1024, {"fillRect 10 22 40 10 #00ff00", "rect 10 20 40 20 p2 #000000"}},
        {"a form without a shape", 5, 1, 0, 0, {}},
        {"inner outline", 0, 1, 1, 0,
         {"fillRect 10 20 40 20 #00ff00", "rect 10 20 40 20 p1 #000000", "rect 13 23 34 14 p1 #000000"}},
        {"side strokes", 0, 1, 2, 0,
         {"fillRect 10 20 40 20 #00ff00", "rect 10 20 40 20 p1 #000000", "line 11 30 13 30 p1 #000000",
          "line 46 30 48 30 p1 #000000"}},
        {"side bars", 0, 1, 3, 0,
         {"fillRect 10 20 40 20 #00ff00", "rect 10 20 40 20 p1 #000000", "line 13 21 13 38 p1 #000000",
          "line 46 21 46 38 p1 #000000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shape(row.form, row.pen, row.decoration, row.state);
        // Placed at 110, 220 and painted with the offsets 100, 200, so the calls must start at 10,
        // 20.
        auto n = node(110, 220, 40, 20);
        n->yBody = 12;
        RecordingGraphics g;
        n->Paint(g, 1, 100, 200);
        EXPECT_EQ(g.calls, row.want);
    }
    // A shapeless node still gets a rectangular selection frame.
    type(0).form = 5;
    type(0).decoration = 0;
    auto n = node(10, 20, 40, 20);
    // Only mode 0 draws the selection frame, so the node is painted with 0 here and not with the 1
    // used above.
    n->sel = 1;
    RecordingGraphics g;
    n->Paint(g, 0, 0, 0);
    EXPECT_EQ(g.calls, QStringList{"rect 6 16 48 28 p4 #45cfe8"});
}

TEST_F(Painting, SpecialNodesPaintTheirPoint) {
    struct Row {
        const char* name;
        std::int64_t type, sel;
        QStringList want;
    };
    // The kind of point starts at bit 10 of the type: 1024 is kind 1, 4096 kind 4. The figure is
    // centred on the node's left and top, so a dot 4 wide at 50, 60 starts at 48, 58. The selected
    // dot's green is 0xb2 = 178, about seven tenths of 255.
    const Row rows[] = {
        {"dot only while selected", 1024 | 256, 0, {}},
        {"selected dot, darkened fill colour", 1024 | 256, 1, {"fillOval 48 58 4 4 #00b200"}},
        {"cross", 2048, 0, {"line 48 58 52 62 p1 #000000", "line 48 62 52 58 p1 #000000"}},
        {"small dot", 3072 | 256, 0, {"fillOval 49 59 3 3 #00ff00"}},
        {"kind 4 draws nothing", 4096, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto n = net->AddNode(row.type, 50, 60, 4, 4, QString(), QString(), 0, false);
        // Set again after adding, so that the point is certain to be at 50, 60.
        n->left = 50, n->top = 60;
        n->sel = row.sel;
        RecordingGraphics g;
        n->Paint(g, 0, 0, 0);
        EXPECT_EQ(g.calls, row.want);
    }
}

TEST_F(Painting, MarkShapesStayInsideTheOutline) {
    struct Row {
        const char* name;
        std::int64_t form, pen, decoration, state, w, h;
        std::uint32_t mark;
        QStringList want;
    };
    // Mark bits 1, 2, 4 and 8 are the upright, the level and the two diagonal lines, 16 the dot,
    // 32 the outer outline. A line starts at the inset and ends 2 short of the far inset, the
    // width of its pen: with pen 1 on a height of 40 it runs from 1 to 40 - 1 - 2 = 37. A
    // decoration adds 3 to the inset, giving 4 and 34. In the ellipse the diagonal starts where
    // the curve is met at 45 degrees, about 0.146 of the size: 14 of 100 and 8 of 60.
    const Row rows[] = {
        {"vertical", 0, 1, 0, 0, 100, 40, 1, {"line 50 1 50 37 p2 #000000"}},
        {"vertical, outline hidden", 0, 1, 0, 16, 100, 40, 1, {"line 50 0 50 38 p2 #000000"}},
        {"decoration 2 widens only the sides", 0, 1, 2, 0, 100, 40, 3,
         {"line 50 1 50 37 p2 #000000", "line 4 20 94 20 p2 #000000"}},
        {"decoration 1 widens both", 0, 1, 1, 0, 100, 40, 3,
         {"line 50 4 50 34 p2 #000000", "line 4 20 94 20 p2 #000000"}},
        {"diagonal inside an ellipse", 2, 0, 0, 0, 100, 60, 4, {"line 14 8 84 50 p2 #000000"}},
        {"both diagonals of a round rectangle", 1, 0, 0, 0, 100, 60, 12,
         {"line 1 1 97 57 p2 #000000", "line 1 57 97 1 p2 #000000"}},
        {"dot", 0, 1, 0, 0, 100, 40, 16, {"fillOval 37 7 26 26 #000000"}},
        {"outline around a round rectangle", 1, 1, 0, 0, 100, 40, 32, {"roundRect -2 -2 104 44 11 11 p2 #000000"}},
        {"outline around a header box", 3, 1, 0, 0, 100, 40, 32, {"rect -2 -2 104 44 p2 #000000"}},
        {"no outline around form 4", 4, 1, 0, 0, 100, 40, 32, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shape(row.form, row.pen, row.decoration, row.state);
        auto n = node(0, 0, row.w, row.h);
        n->mark = row.mark;
        RecordingGraphics g;
        // Called directly and not through Paint, so the shapes come in the surface's own black and
        // not in the colour of the mark type.
        n->PaintMark(g, type(0), 0, 0);
        EXPECT_EQ(g.calls, row.want);
    }
    // On the header box the centre lines keep to the head band.
    shape(3, 1, 0, 0);
    auto n = node(0, 0, 100, 40);
    n->mark = 3;
    RecordingGraphics g;
    n->PaintMark(g, type(0), 0, 0);
    // The height of the head comes from the type. With 12 the upright line would end at 15 and the
    // level one lie at 1 + 6 + 2 = 9, both far above the middle of the box, which is 40 high.
    const std::int64_t th = type(0).th;
    EXPECT_EQ(g.calls, (QStringList{QStringLiteral("line 50 1 50 %1 p2 #000000").arg(th + 1 + 3 - 1),
                                    QStringLiteral("line 1 %1 97 %1 p2 #000000").arg(1 + th / 2 + 2)}));
}

TEST_F(Painting, NodeTextIsCentredFromTheLayout) {
    struct Row {
        const char* name;
        std::int64_t form, state, decoration;
        QString label;
        QList<std::int64_t> num, wid;
        QStringList want;
    };
    // Text is centred in the width of 120. Head (40) and label (30) with a gap of 4 take 74, so
    // the first starts at (120 - 74) / 2 = 23 and the second at 23 + 40 + 4 = 67, or 57 when the
    // label leads. Each line of a label is centred by its own width: 12 gives 54, 18 gives 51. The
    // next line is 12 lower. On the ellipse the separator runs from 6 to 113 instead of 1 to 118.
    const Row rows[] = {
        {"header box: head then label", 3, 8, 0, "lab", {3}, {30},
         {"text Frame 23 9 #000000 bold", "text lab 67 9 #000000"}},
        {"header box: label then head", 3, 8 | 8192, 0, "lab", {3}, {30},
         {"text Frame 57 9 #000000 bold", "text lab 23 9 #000000"}},
        {"header box: head alone", 3, 8 | 128, 0, "lab", {3}, {30}, {"text Frame 40 9 #000000 bold"}},
        {"header box: label on one line", 3, 0, 0, "a\rb", {1, 1}, {30}, {"text a b 45 9 #000000"}},
        {"lines of the label", 0, 0, 0, "ab\rcd", {2, 2}, {12, 18},
         {"text ab 54 30 #000000", "text cd 51 42 #000000"}},
        {"head with separator", 0, 8, 0, "", {}, {}, {"text Frame 40 9 #000000 bold", "line 1 12 118 12 p1 #ff0000"}},
        {"separator short of a decoration", 0, 8, 3, "", {}, {}, {"text Frame 40 9 #000000 bold", "line 4 12 115 12 p1 #ff0000"}},
        {"no separator", 0, 8 | 1024, 0, "", {}, {}, {"text Frame 40 9 #000000 bold"}},
        {"separator on an ellipse is its chord", 2, 8, 0, "", {}, {}, {"text Frame 40 9 #000000 bold", "line 6 12 113 12 p1 #ff0000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Style& s = type(3);
        s.form = row.form;
        s.state = row.state;
        s.decoration = row.decoration;
        // The width of the head's text, given by hand like the label's figures below, so that the
        // expected places do not depend on an installed font.
        s.width = 40;
        s.th = 12;
        auto n = node(0, 0, 120, 40, 3);
        n->label = row.label;
        // num holds the characters of each line, without the carriage return between them, and wid
        // the width of each line.
        n->num = fw::Array<std::int64_t>(row.num);
        n->wid = fw::Array<std::int64_t>(row.wid);
        n->yHead = 9;
        n->yBody = 30;
        RecordingGraphics g;
        // The red is for the separator; the texts keep the type's black.
        n->PaintText(g, s, 0, 0, fw::rgb(255, 0, 0));
        EXPECT_EQ(g.calls, row.want);
    }
}

TEST_F(Painting, SeparatorChordAboveOrBelowTheEllipseIsEmpty) {
    Style& s = type(2);
    s.pensize = 1;
    // The ellipse is 40 high, so 50 lies below it and -80 above it. There the equation of the
    // curve has no real solution, and the line expected ends at 49, one before its start at 50.
    for (std::int64_t head : {50, -80}) {
        SCOPED_TRACE(head);
        auto n = node(0, 0, 100, 40, 2);
        std::int64_t position = head;
        RecordingGraphics g;
        n->PaintSeparatorLine(g, s, 0, 0, fw::rgb(0, 0, 0), position);
        EXPECT_EQ(g.calls, QStringList{QStringLiteral("line 50 %1 49 %1 p1 #000000").arg(head + 3)});
    }
    // A flat ellipse has no chord at all.
    auto flat = node(0, 0, 100, 0, 2);
    std::int64_t position = 0;
    RecordingGraphics g;
    // Height 0 must not end in a division by zero; the result is the same empty line in the
    // middle.
    flat->PaintSeparatorLine(g, s, 0, 0, fw::rgb(0, 0, 0), position);
    EXPECT_EQ(g.calls, QStringList{"line 50 3 49 3 p1 #000000"});
}

// --- links --------------------------------------------------------------------------

class LinkPainting : public Painting {
protected:
    LinkPainting() {
        // Type 1: a solid line only; type 2: a second solid line in red.
        net->AddLinkStyle(QStringLiteral("Line"), 0, 0, 0, 0, 1, 0, fw::Color(), fw::Color(), fw::Color(), fw::Color());
        net->AddLinkStyle(QStringLiteral("Red"), 0, 0, 0, 0, 1, 0, fw::Color(), fw::Color(), fw::rgb(255, 0, 0),
                          fw::Color());
        a = node(0, 0, 10, 10);
        b = node(100, 0, 10, 10);
    }
    fw::Ref<Link> link(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t t1,
                       std::int64_t t2, std::int64_t flags = 0) {
        // The ends are set by hand after the link is added, so the expected lines do not depend on
        // where the joining mode would put them on a and b.
        auto l = net->AddLink(a, b, t1, t2, flags, QString());
        l->startX = x1, l->startY = y1, l->endX = x2, l->endY = y2;
        return l;
    }
    fw::Ref<Node> a, b;
};

TEST_F(LinkPainting, SingleAndDoubleLinks) {
    struct Row {
        const char* name;
        std::int64_t x1, y1, x2, y2, t2, flags, xo, yo;
        QStringList want;
    };
    // The offsets are taken off: 110 - 10 = 100 and 220 - 20 = 200. The two lines of a double link
    // lie 4 to either side of the straight line between the ends. The second runs from the end
    // back, unless flag 8 turns it the same way as the first.
    const Row rows[] = {
        {"moved by the offsets", 110, 220, 210, 220, -1, 0, 10, 20, {"line 100 200 200 200 p1 #000000"}},
        {"double: the second from the end back", 0, 0, 100, 0, 2, 0, 0, 0,
         {"line 0 4 100 4 p1 #000000", "line 100 -4 0 -4 p1 #ff0000"}},
        {"double the same way", 0, 0, 100, 0, 2, 8, 0, 0,
         {"line 0 4 100 4 p1 #000000", "line 0 -4 100 -4 p1 #ff0000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto l = link(row.x1, row.y1, row.x2, row.y2, 1, row.t2, row.flags);
        RecordingGraphics g;
        // The links have an empty label, and Paint returns nullptr for them.
        EXPECT_EQ(l->Paint(g, false, row.xo, row.yo, true, net), nullptr);
        EXPECT_EQ(g.calls, row.want);
    }
}

TEST_F(LinkPainting, SelectedOnlyLinkBaseAndLabels) {
    auto first = link(0, 0, 100, 0, 1, -1);
    auto second = link(0, 50, 100, 50, 1, -1);
    first->label = QStringLiteral("why");
    // Only the start of both links is selected. With the flag for selected links set, that is not
    // enough for a link to be drawn.
    a->sel = 1;
    RecordingGraphics g;
    net->PaintLinks(g, true, 0, 0, 0, 0);
    EXPECT_TRUE(g.calls.isEmpty());

    net->setShowLinkLabels(true);
    net->PaintLinks(g, false, 0, 0, 0, 0);
    ASSERT_EQ(g.only("line").size(), 2);
    // The label node comes after every link.
    EXPECT_EQ(g.calls[0], "line 0 0 100 0 p1 #000000");
    EXPECT_EQ(g.calls[1], "line 0 50 100 50 p1 #000000");
    EXPECT_EQ(g.only("text").size(), 1);
    // The two lines are the calls 0 and 1, so a text after 1 lies above both links, although it
    // belongs to the first.
    EXPECT_GT(g.calls.indexOf(g.only("text")[0]), 1);

    g.calls.clear();
    // Links before this index are left out, here the first one together with its label.
    net->linkbase = 1;
    net->PaintLinks(g, false, 0, 0, 0, 0);
    EXPECT_EQ(g.calls, QStringList{"line 0 50 100 50 p1 #000000"});
}

TEST_F(LinkPainting, LinksWhollyOutsideThePaintedAreaAreNotDrawn) {
    struct Row {
        const char* name;
        std::int64_t x1, y1, x2, y2;
        bool drawn;
    };
    // The area is 200 × 100 at the offsets (1000, 500); a link's figures
    // reach 64 beyond its ends.
    const Row rows[] = {
        {"inside", 1050, 550, 1150, 560, true},
        {"crossing, both ends outside", 900, 550, 1300, 550, true},
        {"crossing a corner diagonally", 950, 520, 1020, 450, true},
        {"left of it", 700, 550, 935, 560, false},
        {"left, its head reaching in", 700, 550, 937, 560, true},
        {"right of it", 1265, 550, 1500, 560, false},
        {"above it", 1050, 300, 1150, 435, false},
        {"below it", 1050, 665, 1150, 900, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One link at a time, so that the number of lines says whether this one was drawn.
        net->Links.clear();
        auto l = link(row.x1, row.y1, row.x2, row.y2, 1, -1);
        l->label = QStringLiteral("why");
        net->setShowLinkLabels(true);
        RecordingGraphics g;
        net->PaintLinks(g, false, 200, 100, 1000, 500);
        EXPECT_EQ(g.only("line").size(), row.drawn ? 1 : 0);
        // The label is painted either way: it may reach into the area.
        EXPECT_EQ(g.only("text").size(), 1);
    }
}

TEST_F(LinkPainting, ARepaintOfPartOfTheAreaDrawsOnlyTheLinksThatMeetThatPart) {
    struct Row {
        const char* name;
        std::int64_t x1, y1, x2, y2;
        bool drawn;
    };
    // The area is 400 × 300; the part repainted is 100 × 50 at (200, 100).
    const Row rows[] = {
        {"across the part", 150, 120, 350, 130, true},
        {"in the area, left of the part", 0, 120, 130, 130, false},
        {"in the area, below the part", 200, 220, 300, 290, false},
        {"below the part, its head reaching in", 250, 300, 250, 212, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        net->Links.clear();
        link(row.x1, row.y1, row.x2, row.y2, 1, -1);
        RecordingGraphics g;
        // The part spans 200 to 300 across and 100 to 150 down. With the reach of 64, an end at
        // 130 gets to 194 and misses, and a link from 220 down gets up to 156 and misses, while
        // 212 gets to 148 and meets it.
        net->PaintLinks(g, false, 400, 300, 0, 0, QRect(200, 100, 100, 50));
        EXPECT_EQ(g.only("line").size(), row.drawn ? 1 : 0);
    }
}

// Painting into a picture, but every line and figure kept: what drawing a
// window onto the net would give were no dash or head left out before it is
// drawn.
class EveryLine : public fw::Graphics {
public:
    explicit EveryLine(QImage* image) : fw::Graphics(image) {}
    // An empty area switches off the leaving out of dashes and heads, which makes this picture the
    // measure for the other.
    QRectF lineArea() const override { return {}; }
};

TEST_F(LinkPainting, AWindowOntoTheNetHasThePixelsOfEveryLineDrawn) {
    // Nodes of every shape, pen size and decoration, with labels and heads;
    // long links of every line kind (dashed, double, reversed, with heads,
    // tails and decorations) across the net, at every slope.
    for (std::int64_t i = 0; i < 4; ++i) {
        type(i).pensize = i;
        type(i).decoration = i;
        type(i).state = i % 2 == 0 ? Style::HeadShown : Style::Bold;
    }
    // A grid of four by four nodes, 70 apart across and 60 down, each column with its own type.
    for (std::int64_t i = 0; i < 16; ++i) {
        auto n = node(40 + 70 * (i % 4), 30 + 60 * (i / 4), 50 + i, 24 + i, i % 4);
        n->label = QStringLiteral("Node %1 of it").arg(i);
        // Every third node has the mark frame plus the shapes its index spells in bits: 15 gives
        // 64 + 15, the frame with both centre lines and both diagonals.
        n->mark = i % 3 == 0 ? 64 + (i & 63) : 0;
        // Works out the layout for the label just set; the texts are painted from it.
        n->CalcRect();
    }
    const std::int64_t first = net->LinkStyles.count();
    // Six kinds by four forms give 24 link types, with line pattern, decorations and sizes varied
    // along with the kind.
    for (const std::int64_t kind : {1, 2, 3, 4, 5, 6})
        for (const std::int64_t form : {0, 256, 512, 768})
            net->AddLinkStyle(QStringLiteral("Kind"), kind % 3, kind + 1, kind % 2, 11 + kind, kind + form, 22 - kind,
                              fw::rgb(200, 0, 0), fw::rgb(0, 120, 0), fw::rgb(0, 0, 0), fw::rgb(0, 0, 200));
    for (std::int64_t i = first; i < net->LinkStyles.count(); ++i) {
        // Each type turns its link on by 0.37 radians. The start lies on an ellipse around 160,
        // 120 with the radii 400 and 300, and the end is its mirror image through that centre, so
        // every link crosses the net and is at least 600 long.
        const double turn = double(i) * 0.37;
        const auto x = std::int64_t(std::lround(160 + 400 * std::cos(turn)));
        const auto y = std::int64_t(std::lround(120 + 300 * std::sin(turn)));
        // Every fifth index also gets a second type and so becomes a double link; even ones have
        // flag 8.
        link(x, y, 320 - x, 240 - y, i, (i % 5 == 0) ? first : -1, i % 2 == 0 ? 8 : 0);
    }
    struct Row {
        const char* name;
        int side;
        std::int64_t xo, yo;
        QRect exposed;
    };
    // Offsets and sides are chosen so that the window holds the whole grid, cuts through its
    // middle, looks past its corner, or repaints a part. The cuts matter most, as leaving out a
    // dash too many would show at the edges.
    const Row rows[] = {
        {"the whole net", 400, -40, -40, QRect()},
        {"a window into its middle", 120, 100, 80, QRect()},
        {"a window at its corner", 90, -30, 200, QRect()},
        {"a part of a window repainted", 160, 60, 40, QRect(30, 50, 70, 40)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage shown(row.side, row.side, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        // Both pictures start from the same white pixels. The copy shares its data with the first
        // only until one of them is painted on.
        QImage every = shown;
        {
            // Lives in a block of its own, so that painting has ended before the pictures are
            // compared.
            fw::Graphics g(&shown);
            net->PaintMap(g, 1, row.side, row.side, row.xo, row.yo, row.exposed);
        }
        {
            EveryLine g(&every);
            net->PaintMap(g, 1, row.side, row.side, row.xo, row.yo, row.exposed);
        }
        EXPECT_EQ(shown, every);
    }
}

TEST_F(LinkPainting, ALinkOfLengthZeroPaintsFinitely) {
    // Dashed, with a head, head and centre decorations and a tail spacer.
    net->AddLinkStyle(QStringLiteral("Busy"), 1, 4, 92, 2, 2, 22, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    // Type 3 is the one just added, after the fixture's 1 and 2. Start and end are the same point,
    // so a direction found by dividing by the length would be 0 / 0.
    auto l = link(50, 50, 50, 50, 3, 3);
    l->flags = 8;
    RecordingGraphics g;
    l->Paint(g, false, 0, 0, true, net);
    // Something must have been drawn, or the loop below would pass without looking at a single
    // call.
    ASSERT_FALSE(g.calls.isEmpty());
    for (const QString& call : g.calls)
        EXPECT_FALSE(call.contains("nan", Qt::CaseInsensitive) || call.contains("inf", Qt::CaseInsensitive)) << call.toStdString();
}

// --- the whole net ------------------------------------------------------------------

TEST_F(Painting, NetLayersBackNodesLinksThenTheRest) {
    net->AddLinkStyle(QStringLiteral("Line"), 0, 0, 0, 0, 1, 0, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    auto behind = node(0, 0, 10, 10), front = node(100, 0, 10, 10), late = node(200, 0, 10, 10);
    behind->back = true;
    late->back = true;   // after a node without the flag: above the links
    auto l = net->AddLink(behind, front, 1, -1, 0, QString());
    // The ends lie inside both boxes, so the order of painting decides what covers the line.
    l->startX = 5, l->startY = 5, l->endX = 105, l->endY = 5;
    net->mBackColor = fw::rgb(0, 0, 255);
    RecordingGraphics g;
    net->PaintMap(g, 1, 300, 50, 0, 0);
    // The leading back node is painted under the link. The first node without the flag ends that
    // layer, and everything from there on comes after the links, in list order.
    EXPECT_EQ(g.calls, (QStringList{"fillRect 0 0 300 50 #0000ff", "fillRect 0 0 10 10 #00ff00", "rect 0 0 10 10 p1 #000000",
                                    "line 5 5 105 5 p1 #000000", "fillRect 100 0 10 10 #00ff00",
                                    "rect 100 0 10 10 p1 #000000", "fillRect 200 0 10 10 #00ff00",
                                    "rect 200 0 10 10 p1 #000000"}));
    EXPECT_FALSE(Map::gBW);
}

TEST_F(Painting, NodesWhollyOutsideThePaintedAreaAreNotDrawn) {
    struct Row {
        const char* name;
        std::int64_t l, t, w, h, sel;
        QString label;
        std::int64_t lines, lineWidth;
        bool drawn;
    };
    // The area is 200 × 100; labels are laid out by hand, wider or lower than the box.
    const Row rows[] = {
        {"inside", 50, 30, 20, 10, 0, {}, 0, 0, true},
        {"right of it, its selection frame reaching in", 203, 30, 20, 10, 1, {}, 0, 0, true},
        {"right of it, out of reach", 240, 30, 20, 10, 1, {}, 0, 0, false},
        {"right of it, a label wider than the box reaching in", 230, 30, 10, 10, 0, "a long label text", 1, 102, true},
        {"above it, lines of its label reaching down into it", 50, -60, 20, 10, 0, "a\rb\rc\rd\re\rf", 6, 6, true},
        {"above it, out of reach", 50, -200, 20, 10, 0, "a", 1, 6, false},
        {"left of it", -40, 30, 20, 10, 0, {}, 0, 0, false},
        {"below it", 50, 120, 20, 10, 1, {}, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        net->Nodes.clear();
        auto n = node(row.l, row.t, row.w, row.h);
        n->sel = row.sel;
        n->label = row.label;
        // Drops the layout made when the node was added, so that only the lines given by the row
        // count.
        n->num.clear();
        n->wid.clear();
        for (std::int64_t i = 0; i < row.lines; ++i) {
            n->num.append(1);
            n->wid.append(row.lineWidth);
        }
        n->yBody = 9;
        RecordingGraphics g;
        net->PaintMap(g, 0, 200, 100, 0, 0);
        // The background is one call in every row, so more than one means that the node was
        // painted.
        EXPECT_EQ(g.calls.size() > 1, row.drawn) << g.calls.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(Painting, ARepaintOfPartOfTheAreaDrawsOnlyWhatMeetsThatPart) {
    struct Row {
        const char* name;
        std::int64_t l, t;
        QRect exposed;
        bool drawn;
    };
    // The area is 200 × 100; a 20 × 10 node, nothing reaching beyond its frames.
    const Row rows[] = {
        {"no part named: the whole area", 20, 70, QRect(), true},
        {"inside the part", 150, 20, QRect(100, 0, 100, 50), true},
        {"in the area, away from the part", 20, 70, QRect(100, 0, 100, 50), false},
        {"beside the part, its frames reaching in", 75, 20, QRect(100, 0, 100, 50), true},
        {"a part beyond the area", 20, 70, QRect(300, 300, 10, 10), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        net->Nodes.clear();
        auto n = node(row.l, row.t, 20, 10);
        n->num.clear();
        n->wid.clear();
        RecordingGraphics g;
        net->PaintMap(g, 0, 200, 100, 0, 0, row.exposed);
        EXPECT_EQ(g.calls.size() > 1, row.drawn) << g.calls.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(Painting, PageOutlinesAndTheDragFigure) {
    auto empty = Map::New();
    empty->width = 1000;
    empty->height = 700;
    // Page outlines are drawn with this on, in mode 0; the same net in mode 1 below has the
    // background alone.
    empty->mPrinter = true;
    qsizetype drawnBeforePage = -1;
    RecordingGraphics g;
    // Notes how much was drawn when the page size is asked for. It must be 0: the question comes
    // before the first drawing call.
    MapU::gPageSize = [&] {
        drawnBeforePage = g.calls.size();
        return QSizeF(500, 400);
    };
    empty->PaintMap(g, 0, 10, 10, 0, 0);
    EXPECT_EQ(drawnBeforePage, 0);
    // The pages are 500 by 400 for a net of 1000 by 700. The level lines are 1500 long, three
    // pages, and the upright ones 800, two pages; in each direction one more line follows past
    // that length.
    EXPECT_EQ(g.only("line"),
              (QStringList{"line 0 0 0 800 p1 #000000", "line 500 0 500 800 p1 #000000", "line 1000 0 1000 800 p1 #000000",
                           "line 1500 0 1500 800 p1 #000000", "line 2000 0 2000 800 p1 #000000",
                           "line 0 0 1500 0 p1 #000000", "line 0 400 1500 400 p1 #000000",
                           "line 0 800 1500 800 p1 #000000", "line 0 1200 1500 1200 p1 #000000"}));

    g.calls.clear();
    empty->PaintMap(g, 1, 10, 10, 0, 0);
    EXPECT_EQ(g.calls, QStringList{"fillRect 0 0 10 10 #ffffff"});

    struct Row {
        const char* name;
        std::int64_t active;
        QStringList want;
    };
    // The figure is placed by the offsets, 15 - 5 = 10 and 25 - 5 = 20. The lines are the two
    // diagonals of the rectangle: down from 10, 20 to 40, 60, and up between 40, 20 and 10, 60.
    const Row rows[] = {
        {"frame", 1, {"rect 10 20 30 40 p4 #ffffff"}},
        {"line down", 2, {"line 10 20 40 60 p1 #ffffff"}},
        {"line up", 3, {"line 40 20 10 60 p1 #ffffff"}},
        {"nothing", 0, {}},
    };
    empty->mPrinter = false;
    empty->mBackColor = fw::Color();   // black, but the background is off: white fill
    empty->setBackground(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        empty->TempRect = cRect(15, 25, 30, 40, row.active);
        RecordingGraphics t;
        t.setPenSize(7);
        empty->PaintMap(t, 0, 10, 10, 5, 5);
        QStringList want{"fillRect 0 0 10 10 #ffffff"};
        want += row.want;
        EXPECT_EQ(t.calls, want);
        // The figures set their own pen size, 4 or 1. Without a figure the 7 set before must still
        // be there.
        if (row.active == 0) {
            EXPECT_EQ(t.penWidth(), 7);
        }
    }
}

TEST_F(Painting, BlackAndWhiteNetsPaintGreys) {
    type(0).setFill(fw::rgb(255, 0, 0));
    node(0, 0, 10, 10);
    net->setBW(true);
    RecordingGraphics g;
    net->PaintMap(g, 1, 20, 20, 0, 0);
    // Red becomes the mean of its three parts, 255 / 3 = 85 or 0x55. Call 0 is the background.
    EXPECT_EQ(g.calls[1], "fillRect 0 0 10 10 #555555");
    // The switch is shared by all nets, so painting must turn it off again, or the next net would
    // come out grey as well.
    EXPECT_FALSE(Map::gBW);
}

// The net keeps the shapes of the texts it drew and draws them from their
// glyphs after: each change that gives a text other glyphs or another place
// paints as a fresh paint that shapes every text.
TEST_F(Painting, KeptTextShapesPaintAsAFreshPaint) {
    // With another font in its place the texts would not be shaped from the family the types name,
    // so the case is skipped.
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "the font DejaVu Sans is not installed";
    for (std::int64_t i = 0; i < 4; ++i) {
        type(i).font = QStringLiteral("DejaVu Sans");
        type(i).size = 9 + i;
        type(i).state = i % 2 == 0 ? Style::HeadShown : Style::Bold;
    }
    fw::Array<fw::Ref<Node>> nodes;
    for (std::int64_t i = 0; i < 12; ++i) {
        auto n = node(20 + 90 * (i % 4), 20 + 70 * (i / 4), 60, 30, i % 4);
        n->label = QStringLiteral("Label %1\rof it").arg(i);
        n->CalcRect();
        nodes.append(n);
    }
    // Needed after a change of label, size or style, since the line widths kept in the nodes are
    // used to centre the text. A move or a new zoom needs none.
    const auto relayout = [&] {
        for (const auto& n : nodes)
            n->CalcRect();
    };
    const auto paint = [&](double scale) {
        QImage image(int(380 * scale), int(240 * scale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        // The painter carries the scale, so the net is painted with the same 380 by 240 figures at
        // each zoom and only the pixels differ.
        fw::Graphics g(&painter, 380, 240);
        net->PaintMap(g, 1, 380, 240, 0, 0);
        return image;
    };
    struct Row {
        const char* name;
        std::function<void()> change;
        double scale;
        // Whether the paint shapes no text anew.
        bool allKept;
    };
    // The rows build on each other: each change stays for the rows after it, and the first paint
    // fills the store that the second finds full.
    const Row rows[] = {
        {"the first paint", [] {}, 1, false},
        {"painted again unchanged", [] {}, 1, true},
        {"a label edited", [&] { nodes[0]->label = QStringLiteral("Another label"); relayout(); }, 1, false},
        {"a label that moves", [&] { nodes[5]->left += 13, nodes[5]->top += 7; }, 1, true},
        {"a label moved by one point", [&] { nodes[6]->left += 1; }, 1, true},
        {"a type's font size changed", [&] { type(1).size = 14; relayout(); }, 1, false},
        {"a type made bold and italic", [&] { type(2).state |= Style::Bold | Style::Italic; relayout(); }, 1, false},
        {"a type's head renamed", [&] { type(0).name = QStringLiteral("Renamed"); }, 1, false},
        {"painted zoomed in", [] {}, 2, true},
        {"painted zoomed out", [] {}, 0.5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        // The size of the store tells whether a text was shaped anew: if it is the same after
        // painting, the shapes already kept were enough.
        const std::size_t before = fw::ShapedTexts::totalBytes();
        const QImage kept = paint(row.scale);
        EXPECT_GT(fw::ShapedTexts::totalBytes(), 0u);
        EXPECT_EQ(fw::ShapedTexts::totalBytes() == before, row.allKept);
        // The second picture is painted without the store and serves as the measure. Switching it
        // back on must find the earlier shapes still there, or the next row that expects no change
        // would see the size grow.
        fw::ShapedTexts::setEnabled(false);
        const QImage fresh = paint(row.scale);
        fw::ShapedTexts::setEnabled(true);
        EXPECT_EQ(kept, fresh);
    }
}

TEST_F(Painting, IntoAnImageOffscreen) {
    node(10, 10, 40, 20);
    net->mBackColor = fw::rgb(0, 0, 255);
    // The image is not filled first; the background painted by the net covers all 80 by 60 pixels.
    QImage image(80, 60, QImage::Format_ARGB32);
    {
        // The block ends the painting before the pixels are read.
        fw::Graphics g(&image);
        net->PaintMap(g, 1, 80, 60, 0, 0);
    }
    // The node spans 10 to 50 across and 10 to 30 down, so 30, 20 is its fill, 10, 15 its left
    // outline, and 70, 50 the background beside it.
    EXPECT_EQ(image.pixelColor(30, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 15), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(70, 50), QColor(0, 0, 255));
}

} // namespace
