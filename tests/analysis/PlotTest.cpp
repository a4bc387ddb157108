// Plot charts: scales, polylines, crossing labels and the scree plot.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ChartKit.h"
#include "analysis/charts/ChartMeasure.h"
#include "analysis/charts/cPlot.h"
#include "net/NodeGraph.h"
#include "net/NodeGroup.h"

namespace {

using charttest::expectBox;
using tv::cPlot;

// Gives every test fresh plots on the net of the base fixture. The two numbers that group() passes
// on come back in the header record of the group, as in "G, 83, 2, 3" for the scales of the scree
// plot.
class PlotTest : public charttest::ChartTest {
protected:
    fw::Ref<cPlot> plot() { return fw::Ref<cPlot>::make(net); }
    fw::Ref<tv::GraphItems> group() { return fw::Ref<tv::GraphItems>::make(net, 2, 3); }
};

// Line height 14 (size 14): one text line covers 14 × u ÷ p value units.
TEST_F(PlotTest, VerticalScaleNumbersLeaveATextLineBetweenThem) {
    // The step is the line's value height rounded up to a readable number: 14 × 2 / 3 = 9.33
    // becomes 10, 4.67 becomes 5 and 14 becomes 20. In the first row the axis is 20 × 3 / 2 = 30
    // high and a step of 10 is 15 pixels, more than the 14 of a line. A top of 0 still gets its 0.
    struct Row {
        const char* name;
        std::int64_t top, u, p;
        QStringList numbers;
        std::int64_t rectTop;
    } rows[] = {
        {"u 2, p 3: t 9.33, step 10", 20, 2, 3, {"T\t-11\t5\t0", "T\t-19\t-10\t10", "T\t-19\t-25\t20"}, -32},
        {"u 1, p 3: t 4.67, step 5", 10, 1, 3, {"T\t-11\t5\t0", "T\t-11\t-10\t5", "T\t-19\t-25\t10"}, -32},
        {"u 1, p 1: t 14, step 20", 45, 1, 1, {"T\t-11\t5\t0", "T\t-19\t-15\t20", "T\t-19\t-35\t40"}, -47},
        {"top 0: the first tick and 0 all the same", 0, 1, 3, {"T\t-11\t5\t0"}, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ScaleV is entered directly here, so the text widths are set up by hand first. The tests
        // that go through PlotScree do without this call.
        tv::ChartMeasure::SetupWidths(*net->Styles[2]);
        auto p = plot();
        auto g = group();
        p->ScaleV(*g, row.top, row.u, row.p);
        // The first record is the group's header, so it is cut off; after that the axis line comes
        // first, ahead of the ticks and numbers.
        const QStringList items = records(*g).mid(1);
        QStringList texts = items.filter(QRegularExpression("^T"));
        EXPECT_EQ(texts, row.numbers);
        EXPECT_EQ(items[0], QStringLiteral("L\t0\t%1\t0\t0").arg(-(row.top * row.p) / row.u));
        // The rectangle reaches from the topmost number's left, 2 above the axis top.
        EXPECT_EQ(p->top, row.rectTop);
        // The box starts 2 left of the widest number. Two digits begin at -19, giving -21; a lone
        // 0 begins at -11, giving -13.
        EXPECT_EQ(p->left, row.numbers.size() > 1 ? -21 : -13);
    }
    // Ticks every p pixels up to the axis top, every fifth 4 long.
    auto p = plot();
    auto g = group();
    p->ScaleV(*g, 20, 2, 3);
    const QStringList ticks = records(*g).mid(2, 10);
    EXPECT_EQ(ticks[0], "L\t0\t-3\t2\t-3");
    EXPECT_EQ(ticks[4], "L\t0\t-15\t4\t-15");
    EXPECT_EQ(ticks[9], "L\t0\t-30\t4\t-30");
}

TEST_F(PlotTest, HorizontalScaleNumbersPointsFromOne) {
    tv::ChartMeasure::SetupWidths(*net->Styles[2]);
    auto p = plot();
    auto g = group();
    // Three points 20 apart with the first at 10: the axis is 3 × 20 = 60 long and the ticks stand
    // at 10, 30 and 50. Each tick is followed by its number, which starts 4 to the left so that a
    // digit 8 wide is centred under it.
    p->ScaleH(*g, 3, 20, 10);
    EXPECT_EQ(records(*g).mid(1), (QStringList{"L\t0\t0\t60\t0", "L\t10\t0\t10\t3", "T\t6\t14\t1", "L\t30\t0\t30\t3",
                                               "T\t26\t14\t2", "L\t50\t0\t50\t3", "T\t46\t14\t3"}));
    expectBox(*p, -2, -2, 64, 21);
}

// The frontier is the broken-stick share of each component: (1 + 1/2 + 1/3) / 3 = 61.11 %, then
// 27.78 % and 11.11 %, which at 3 pixels per percent gives 183, 83 and 33. It rises above the
// largest value, 60, so the axis must go up to 62, that is 186 pixels.
TEST_F(PlotTest, ScreeOfThreeComponentsWithTheFrontier) {
    auto p = plot();
    p->PlotScree({60, 30, 10}, 2, 3, 1, 3, 20, 10);
    ASSERT_EQ(p->mItems->Count(), 3);
    const QStringList scales = records(*p->mItems->Items[0]);
    EXPECT_EQ(scales[0], "G\t83\t2\t3");   // axis, 62 ticks, 13 numbers; axis, 3 ticks, 3 numbers
    EXPECT_EQ(scales[1], "L\t0\t-186\t0\t0");
    EXPECT_EQ(records(*p->mItems->Items[1]), (QStringList{"G\t2\t2\t1", "L\t10\t-183\t30\t-83", "L\t30\t-83\t50\t-33"}));
    EXPECT_EQ(records(*p->mItems->Items[2]), (QStringList{"G\t2\t2\t0", "L\t10\t-180\t30\t-90", "L\t30\t-90\t50\t-30"}));
    // One crossing, between components 2 and 3 (at 2.67, value 16.67).
    ASSERT_EQ(p->mNodes.count(), 1);
    const tv::Node& label = *p->mNodes[0];
    // At component 2 the values lie 2.22 above the frontier, at component 3 they lie 1.11 below
    // it, so the lines cross at 2 + 2.22 / 3.33 = 2.67. The label stands 3 right of x = 10 + 1.67
    // × 20 = 43 and 3 above y = -50.
    EXPECT_EQ(label.label, "2.7");
    EXPECT_EQ(label.type, 4);
    EXPECT_EQ(label.left, 46);
    EXPECT_EQ(label.top, -50 - label.height / 2 - 3);
    // From the topmost number ("60", 16 wide) to past the horizontal axis.
    expectBox(*p, -21, -188, 83, 207);
    // The plot's own box leaves the labels out, but GetRect takes them in, so the right edge is
    // whichever reaches further.
    const tv::cRect all = p->GetRect();
    EXPECT_EQ(all.top, -188);
    EXPECT_EQ(all.left + all.width, std::max<std::int64_t>(62, label.left + label.width));

    // Until this call the label is held by the plot alone. Completing puts the chart and the label
    // into the net and ties the two into one group.
    p->Complete();
    ASSERT_EQ(net->Nodes.count(), 2);
    auto chart = net->Nodes[0].as<tv::NodeGraph>();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->mGraph.get(), p.get());
    ASSERT_EQ(net->Groups.count(), 1);
}

// The largest value is rounded up to a whole multiple of u. 37.2 gives 38 either way; 37.0 stays
// 37 with u = 1 but becomes 38 with u = 2, drawn 38 × 3 / 2 = 57 pixels high.
TEST_F(PlotTest, ScreeTopFollowsTheLargestValue) {
    struct Row {
        double largest;
        std::int64_t u, axisTop;
    } rows[] = {{37.2, 1, -38 * 3}, {37.2, 2, -38 * 3 / 2}, {37.0, 1, -37 * 3}, {37.0, 2, -38 * 3 / 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.largest << " u " << row.u);
        auto p = plot();
        p->PlotScree({row.largest, 5}, 2, 0, row.u, 3, 20, 10);
        EXPECT_EQ(p->mItems->Count(), 2);   // no frontier
        EXPECT_TRUE(p->mNodes.isEmpty());
        EXPECT_EQ(records(*p->mItems->Items[0])[1], QStringLiteral("L\t0\t%1\t0\t0").arg(row.axisTop));
    }
}

// With a single component the frontier is also 100 %, so the two lines meet in the point itself.
// That still counts as a crossing at 1.0, with its label at 10 + 3 = 13, though one point makes no
// line.
TEST_F(PlotTest, OneValueDrawsBothScalesAndItsOwnCrossing) {
    auto p = plot();
    p->PlotScree({100}, 2, 3, 1, 3, 20, 10);
    EXPECT_EQ(records(*p->mItems->Items[0])[1], "L\t0\t-300\t0\t0");
    EXPECT_EQ(records(*p->mItems->Items[2]), QStringList{"G\t0\t2\t0"});   // no polyline
    ASSERT_EQ(p->mNodes.count(), 1);
    EXPECT_EQ(p->mNodes[0]->label, "1.0");
    EXPECT_EQ(p->mNodes[0]->left, 13);
}

// Pixels per tick of 0 or less (the grid's "Scree" setting can hold them)
// used to loop for ever; they count as 1.
TEST_F(PlotTest, TickSizesBelowOneCountAsOne) {
    auto reference = plot();
    reference->PlotScree({60, 30, 10}, 2, 3, 1, 1, 20, 10);
    for (std::int64_t p : {0, -5}) {
        for (std::int64_t u : {1, 0, -2}) {
            SCOPED_TRACE(testing::Message() << "p " << p << " u " << u);
            auto chart = plot();
            chart->PlotScree({60, 30, 10}, 2, 3, u, p, 20, 10);
            // The whole encoding is compared, so scales, lines and labels must all match the chart
            // drawn with 1 and 1, not just its size.
            EXPECT_EQ(chart->Encode(0, 0), reference->Encode(0, 0));
        }
    }
}

TEST_F(PlotTest, PositionMovesPlotAndLabelsTogether) {
    auto bare = plot();
    bare->PlotScree({60, 30, 10}, 2, 0, 1, 3, 20, 10);
    const tv::cRect own = bare->GetRect();
    expectBox(own, bare->left, bare->top, bare->width, bare->height);

    auto p = plot();
    p->PlotScree({60, 30, 10}, 2, 3, 1, 3, 20, 10);
    // The labels are separate nodes that Position has to shift by the same amount as the plot. The
    // kept offset shows that no label is left behind.
    const std::int64_t labelOffset = p->mNodes[0]->left - p->left;
    p->Position(0, 500, 1, 0);
    const tv::cRect r = p->GetRect();
    EXPECT_EQ(r.top, 500);
    EXPECT_EQ(r.left + r.width / 2, 0);
    EXPECT_EQ(p->mNodes[0]->left - p->left, labelOffset);
    const QString before = p->Encode(0, 0);
    // Positioning twice at the same place must change nothing. A move that started from a box not
    // updated by the first call would drift.
    p->Position(0, 500, 1, 0);
    EXPECT_EQ(p->Encode(0, 0), before);
    // The last two arguments say which part of the box lands on the point: 1 is the middle and 2
    // the right or bottom edge, while 0 in the call above is the top. The box includes the
    // crossing label.
    p->Position(100, 40, 2, 2);
    const tv::cRect moved = p->GetRect();
    EXPECT_EQ(moved.left + moved.width, 100);
    EXPECT_EQ(moved.top + moved.height, 40);
}

TEST_F(PlotTest, CompletingWithoutLabelsMakesNoGroup) {
    auto p = plot();
    p->PlotScree({60, 30, 10}, 2, 0, 1, 3, 20, 10);
    net->AddNode(0, 0, 0, QStringLiteral("before"));
    p->Complete();
    ASSERT_EQ(net->Nodes.count(), 2);
    EXPECT_TRUE(net->Nodes[0].as<tv::NodeGraph>());   // charts first: painted beneath the rest
    EXPECT_TRUE(net->Groups.isEmpty());
}

} // namespace
