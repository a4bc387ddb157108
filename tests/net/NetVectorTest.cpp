// Nets as vector pictures: node frames with their rings, enclosures, special
// nodes, marks and texts, link pieces, pictures and charts, copying shapes.
#include "NetKit.h"

#include "framework/core/VectorPicture.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/MapExport.h"
#include "net/MapU.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"

namespace {

using namespace tv;
using nettest::NetTest;

// Gives each test a net from boxNet() with its styles reset to state 0 and a black frame, so the
// shapes counted below depend on what the test itself sets. Tests draw one node through of() and
// pick shapes by index through item(), which makes drawing order part of what is checked.
class NetVector : public NetTest {
protected:
    NetVector() : net(boxNet()) {
        for (const auto& t : net->Styles) {
            t->state = 0;
            t->setFrame(fw::rgb(0, 0, 0));
        }
        MapU::InitDashes();
    }
    std::shared_ptr<fw::Group2D> of(Node& n) {
        auto g = std::make_shared<fw::Group2D>();
        n.O2D(*g);
        return g;
    }
    // The cast yields null for a shape of another kind, so an ASSERT_TRUE on the result checks the
    // kind found at that index as well as its presence.
    template <class T>
    static std::shared_ptr<T> item(const fw::Group2D& g, int i) {
        return std::dynamic_pointer_cast<T>(g.items.at(size_t(i)));
    }
    fw::Ref<Map> net;
};

TEST_F(NetVector, TheFrameGrowsInwardsByItsPenWidth) {
    const auto n = box(net, 10, 20, 40, 30);
    auto g = of(*n);
    const auto frame = item<fw::RectShape>(*g, 0);
    ASSERT_TRUE(frame);
    // A shape's x and y are its centre: the pen of 1 leaves 39 by 29 of the 40 by 30 box, and 10 +
    // 39 / 2 = 29.5, 20 + 29 / 2 = 34.5.
    EXPECT_EQ(QList<double>({frame->width, frame->height, frame->x, frame->y, frame->border}),
              QList<double>({39, 29, 29.5, 34.5, 100}));
    // A pen of 3 is drawn as three rings, each 2 narrower than the last. The group has to be drawn
    // again, since the one taken before keeps the old pen.
    net->Styles[0]->pensize = 3;
    g = of(*n);
    ASSERT_GE(g->count(), 3);
    EXPECT_EQ(QList<double>({item<fw::RectShape>(*g, 0)->width, item<fw::RectShape>(*g, 1)->width,
                             item<fw::RectShape>(*g, 2)->width}),
              QList<double>({39, 37, 35}));
    // A pen wider than the node (its width comes from the file) gives rings
    // only while there is room inside: one of a million made a million.
    for (const std::int64_t form : {0, 3}) {
        // The form serves both as node type and as index of the style whose pen is changed, so the
        // two must stay in step.
        const auto wide = box(net, 0, 0, 40, 30, form);
        net->Styles[size_t(form)]->pensize = 1000000;
        const auto rings = of(*wide);
        qsizetype rects = 0;
        for (const auto& i : rings->items)
            if (const auto r = std::dynamic_pointer_cast<fw::RectShape>(i)) {
                ++rects;
                EXPECT_GE(r->width, 0) << form;
                EXPECT_GE(r->height, 0) << form;
            }
        // Ring heights in a box 30 high run 29, 27 and so on down to 1, which makes 15; the bounds
        // leave a little room around that.
        EXPECT_LE(rects, 20) << form;
        EXPECT_GE(rects, 14) << form;
        net->Styles[size_t(form)]->pensize = 1;
    }
    // An oval spans the whole box.
    const auto oval = box(net, 10, 20, 40, 30, 2);
    // The group is a temporary that ends with this statement; the shared pointer returned by
    // item() keeps the oval alive after it.
    const auto o = item<fw::OvalShape>(*of(*oval), 0);
    ASSERT_TRUE(o);
    EXPECT_EQ(QList<double>({o->width, o->height, o->x, o->y}), QList<double>({40, 30, 30, 35}));
}

TEST_F(NetVector, EnclosureTitleAndSpecialPoints) {
    Style& t = *net->Styles[3];
    t.state = Style::HeadShown;
    t.width = 40;
    const auto n = box(net, 0, 0, 200, 100, 3);
    n->label = QStringLiteral("Inside");
    // The line's width is given by hand instead of being measured, and no CalcRect follows that
    // would replace it.
    n->wid = {60};
    // The second state mirrors the first across the box of 200: the title's 68 becomes 132 and the
    // label's 122 becomes 78, each pair adding up to 200.
    for (const auto& [state, head, label] : {std::tuple{0, 68.0, 122.0}, std::tuple{8192, 132.0, 78.0}}) {
        t.state = Style::HeadShown | state;
        const auto g = of(*n);
        std::shared_ptr<fw::StringShape> h, l;
        // Title and label are told apart by their text, not their index, so the style's name must
        // differ from the label "Inside".
        for (const auto& i : g->items)
            if (auto s = std::dynamic_pointer_cast<fw::StringShape>(i))
                (s->text == t.name ? h : l) = s;
        ASSERT_TRUE(h && l);
        EXPECT_EQ(h->x, head) << state;
        EXPECT_EQ(l->x, label) << state;
    }
    const auto dot = box(net, 100, 50, 0, 0);
    // The type is set after the box is made, and its bits lie above the low ten. The node has no
    // size of its own, yet a dot 3 wide is drawn, centred one right of and one below the node's
    // corner.
    dot->type = 3 << 10;
    const auto g = of(*dot);
    ASSERT_EQ(g->count(), 1);
    const auto o = item<fw::OvalShape>(*g, 0);
    ASSERT_TRUE(o);
    EXPECT_EQ(QList<double>({o->x, o->y, o->width, o->height, o->borderWidth}), QList<double>({101, 51, 3, 3, 0}));
}

TEST_F(NetVector, MarksAndTextStandOnTheFrameShapes) {
    const auto n = box(net, 10, 20, 80, 40);
    n->label = QStringLiteral("first line second");
    // Counts leave out the space at which the line breaks: 10 characters, one space skipped, then
    // 6, which covers all 17 of the label.
    n->num = {10, 6};
    n->yBody = 25;
    n->mark = 16 | 32;
    net->Styles[0]->th = 12;
    const auto g = of(*n);
    QStringList kinds;
    for (const auto& i : g->items)
        kinds << (std::dynamic_pointer_cast<fw::StringShape>(i) ? "text"
                  : std::dynamic_pointer_cast<fw::OvalShape>(i) ? "oval"
                  : std::dynamic_pointer_cast<fw::RectShape>(i) ? "rect"
                                                               : "other");
    // This order is what the indices below rely on; a shape added in between shifts each of them.
    EXPECT_EQ(kinds, (QStringList{"rect", "oval", "rect", "rect", "text", "text"}));
    const auto dot = item<fw::OvalShape>(*g, 1);
    EXPECT_EQ(dot->width, 32) << "a box twice as wide as high: a dot of 0.8 of its height";
    // By the pen rule the frame itself is 79 wide, so the mark's two rings go outwards in steps of
    // 2, to 81 and 83.
    EXPECT_EQ(item<fw::RectShape>(*g, 2)->width, 81);
    EXPECT_EQ(item<fw::RectShape>(*g, 3)->width, 83);
    const auto second = item<fw::StringShape>(*g, 5);
    EXPECT_EQ(second->text, QStringLiteral("second"));
    // The text is centred at 10 + 80 / 2 = 50. The first line stands at the node's top plus yBody,
    // 20 + 25 = 45, and the second one line height of 12 lower, at 57.
    EXPECT_EQ(QList<double>({second->x, second->y}), QList<double>({50, 57}));
}

TEST_F(NetVector, LinkPiecesHeadsAndDashes) {
    auto g = std::make_shared<fw::Group2D>();
    const double setBack = MapU::O2DShapeP(*g, 8, fw::rgb(0, 0, 0), 100, 50, 1, 0, 4, 10, 7);
    EXPECT_EQ(setBack, 12);
    ASSERT_EQ(g->count(), 1);
    const auto head = item<fw::FigureShape>(*g, 0);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->borderWidth, 0);
    ASSERT_EQ(head->count(), 3);
    // The third side ends where the first begins, so the head is a closed outline.
    EXPECT_EQ(head->items[2]->x2, head->items[0]->x);
    EXPECT_EQ(head->items[2]->y2, head->items[0]->y);

    auto dashes = std::make_shared<fw::Group2D>();
    MapU::O2DShapeL(*dashes, 2, fw::rgb(0, 0, 0), 0, 0, 40, 0, 1, 0);
    QList<double> ends;
    for (const auto& i : dashes->items) {
        const auto c = std::dynamic_pointer_cast<fw::CurveShape>(i);
        ends << c->x << c->x2;
    }
    // Start and end of each piece in turn: dashes of 10 with gaps of 6. The third would run from
    // 32 to 42 and is cut at the line's end, 40.
    EXPECT_EQ(ends, QList<double>({0, 10, 16, 26, 32, 40}));
}

TEST_F(NetVector, ClonesKeepKindsMembersAndEmptyItems) {
    auto inner = std::make_shared<fw::Group2D>();
    auto text = std::make_shared<fw::StringShape>();
    text->text = QStringLiteral("kept");
    inner->append(text);
    // An empty item has to stay in its place in the copy; dropping it would shift the index of
    // whatever follows.
    inner->append(nullptr);
    auto outer = std::make_shared<fw::Group2D>();
    outer->x = 7;
    outer->append(inner);
    auto oval = std::make_shared<fw::OvalShape>();
    oval->segments = 5;
    outer->append(oval);
    const auto copy = std::dynamic_pointer_cast<fw::Group2D>(MapU::Clone(*outer));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->x, 7);
    const auto copiedInner = std::dynamic_pointer_cast<fw::Group2D>(copy->items[0]);
    ASSERT_TRUE(copiedInner);
    EXPECT_EQ(copiedInner->items[1], nullptr);
    auto copiedText = std::dynamic_pointer_cast<fw::StringShape>(copiedInner->items[0]);
    ASSERT_TRUE(copiedText);
    // Changing a text two levels down in the copy shows that nested shapes are copied too, not
    // shared with the source.
    copiedText->text = QStringLiteral("changed");
    EXPECT_EQ(text->text, QStringLiteral("kept"));
    const auto copiedOval = std::dynamic_pointer_cast<fw::OvalShape>(copy->items[1]);
    ASSERT_TRUE(copiedOval);
    EXPECT_EQ(copiedOval->segments, 5);
}

TEST_F(NetVector, PicturesWithinTheCapAndChartsShiftedWithoutMovingThem) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    const auto pic = net->AddPicture(image, QString(), 0, false);
    pic->left = 0, pic->top = 0, pic->width = 100, pic->yImage = 5;
    // Scaling the image itself to this size would take ten thousand million pixels, some 40 GB at
    // 4 bytes each. The shape takes the large size while the image it holds stays at 20 by 10.
    pic->mWidth = 100000, pic->mHeight = 100000;
    auto g = std::make_shared<fw::Group2D>();
    pic->O2DImage(*g, *net->Styles[0]);
    const auto shown = item<fw::PixmapShape>(*g, 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->image.size(), QSize(20, 10)) << "no copy beyond the cap";
    EXPECT_EQ(shown->width, 100000);

    auto chart = fw::Ref<Graph>::make(0, 0, 80, 40);
    chart->mItems = fw::Ref<GraphItems>::make(net);
    chart->mItems->AddLineItem(0, 0, 80, 0);
    const auto node = net->AddGraph(chart, 0, false);
    // A chart 80 wide in a node 100 wide is centred, so its shapes move right by (100 - 80) / 2 =
    // 10.
    node->left = 0, node->width = 100, node->top = 0, node->yImage = 0;
    auto cg = std::make_shared<fw::Group2D>();
    node->O2DImage(*cg, *net->Styles[0]);
    // A borrowed pointer: cg owns the group and has to outlive its use.
    fw::Group2D* items = dynamic_cast<fw::Group2D*>(cg->items.at(0).get());
    ASSERT_TRUE(items);
    double l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(fw::objectBox(*items, l, t, r, b));
    EXPECT_EQ(l, 9.5) << "10 further right, half the line's width outside";
    // The shift goes into the drawn shapes. Stored in the chart, it would add up with each
    // drawing.
    EXPECT_EQ(chart->left, 0);
}

TEST_F(NetVector, TheNetsPictureInDrawingOrder) {
    net->SetBackColor(fw::rgb(1, 2, 3));
    net->width = 50, net->height = 40;
    const auto a = box(net, 0, 0, 10, 10);
    const auto b = box(net, 30, 0, 10, 10);
    net->LinkEdit(a, b, 0, false, false);
    net->setBW(true);
    const auto g = net->O2D();
    // The flag belongs to the class, not to one net, so if it stayed set after drawing, the next
    // net drawn would find it on.
    EXPECT_FALSE(Map::gBW);
    // The background comes first, so that the rest lies over it; its centre is half of 50 by 40.
    const auto back = item<fw::RectShape>(*g, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(QList<double>({back->x, back->y, back->width, back->height, back->borderWidth}),
              QList<double>({25, 20, 50, 40, 0}));
    // A picture at other scales is drawn from it, truncated to whole pixels.
    net->SurroundRectNormal();
    const auto twice = MapExport::MakePicture(*net, false, 2);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->image().size(), QSize(int(net->width) * 2, int(net->height) * 2));
    // A width of 41, for example, would give 61 and not 61.5 or 62. The expected sizes are read
    // from the net after SurroundRectNormal, as that call may change them.
    EXPECT_EQ(MapExport::MakePicture(*net, false, 1.5)->width(), int(double(net->width) * 1.5));
}

} // namespace
