// Histogram charts: bars, scale and labels, messages, captions, markers and
// stacking.
#include <gtest/gtest.h>

#include "ChartKit.h"
#include "analysis/charts/cHistoGraph.h"
#include "framework/core/Dictionary.h"
#include "net/RectItem.h"

namespace {

using charttest::expectBox;
using tv::cHistoGraph;

// Size 10: characters 6 wide, ascent 8, height 10.
class HistoGraphTest : public charttest::ChartTest {
protected:
    HistoGraphTest() : ChartTest(10) {}

    // Two series over three categories: bar 3, unit 2, bar gap 1, group gap 8,
    // margin 4, no labels, no axis.
    fw::Ref<cHistoGraph> twoSeries(const fw::Ref<fw::Object>& owner = {}) {
        // The name given here comes back inside the chart's messages and the owner as their
        // interaction, which the message test relies on. The tab makes the name two fields of a
        // message.
        auto h = fw::Ref<cHistoGraph>::make(net, QStringLiteral("2\t7"), owner);
        h->Plot({{1, 2, 3.2}, {0, 1, 2}}, 3, {3, 4}, {}, 3, 2, 1, 8, 4, false);
        return h;
    }
};

// A group is 3 + 1 + 3 = 7 wide and the next one starts 8 further on, so the centres are 4 + 3.5,
// 22.5 and 37.5, rounded to 8, 23 and 38. The baseline ends at 4 + 3 × 7 + 2 × 8 + 4 = 45. The
// highest value, 3.2, takes the scale up to the whole count 4.
TEST_F(HistoGraphTest, TwoSeriesStandSideBySideAroundTheirCategoryCentres) {
    auto h = twoSeries();
    // Centres 8, 23, 38; the baseline to 45; the scale maximum 4 × 2 high.
    expectBox(*h, -2, -10, 49, 14);
    // These members are offsets from the box's own left and top, not chart coordinates: the
    // baseline starts at -2 + 2 = 0, and the scale maximum lies at -10 + 2 = -8.
    EXPECT_EQ(h->mHistoL, 2);
    EXPECT_EQ(h->mHistoR, 47);
    EXPECT_EQ(h->mScaleL, 10);
    EXPECT_EQ(h->mScaleR, 40);
    EXPECT_EQ(h->mHistoB, 10);
    EXPECT_EQ(h->mHistoT, 2);
    ASSERT_EQ(h->mItems->Count(), 3);
    EXPECT_EQ(records(*h->mItems->Items[0]),
              (QStringList{"G\t4\t3\t2", "L\t0\t0\t45\t0", "L\t8\t0\t8\t3", "L\t23\t0\t23\t3", "L\t38\t0\t38\t3"}));
    // Bar heights are rounded to whole units of the drawing: 3.2 × 2 = 6.4 gives 6. The bars grow
    // upwards, so each top is the negative height.
    EXPECT_EQ(records(*h->mItems->Items[1]),
              (QStringList{"G\t3\t3\t2", "R\t3\t5\t-2\t3\t2", "R\t3\t20\t-4\t3\t4", "R\t3\t35\t-6\t3\t6"}));
    EXPECT_EQ(records(*h->mItems->Items[2]),
              (QStringList{"G\t3\t4\t2", "R\t3\t9\t0\t3\t0", "R\t3\t24\t-2\t3\t2", "R\t3\t39\t-4\t3\t4"}));
    // The tag holds series and category, both counted from 0. Casting to references makes an item
    // of another type throw instead of yielding a null pointer.
    const auto& bar = dynamic_cast<const tv::RectItem&>(*dynamic_cast<const tv::GraphItems&>(*h->mItems->Items[2]).Items[1]);
    EXPECT_EQ(bar.tag, "1\t1");
}

// A point on a bar gives GC, the chart's name, the series and the category; any other point tried
// gives G and the name with an empty last field. The second row hits a bar of value 0, which has
// no height but still answers on the baseline. The builder is handed over in either case.
TEST_F(HistoGraphTest, MessagesNameTheBarAndHandOverTheBuilder) {
    const auto owner = fw::Dictionary::create();
    auto h = twoSeries(owner);
    struct Row {
        const char* name;
        std::int64_t x, y;
        const char* message;
    } rows[] = {
        {"series 0, category 2", 36, -3, "GC\t2\t7\t0\t2"},
        {"series 1, category 0", 10, 0, "GC\t2\t7\t1\t0"},
        {"between the bars", 30, -3, "G\t2\t7\t"},
        {"above the bars", 36, -9, "G\t2\t7\t"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Variant interaction;
        EXPECT_EQ(h->GetMessage(row.x, row.y, interaction), QString::fromLatin1(row.message));
        EXPECT_EQ(interaction, fw::Variant(owner));
    }
    auto anonymous = fw::Ref<cHistoGraph>::make(net, QString(), fw::Ref<fw::Object>());
    anonymous->Plot({{1}}, 3, {3}, {}, 3, 2, 1, 8, 4, false);
    // Starts out as 1, so the check for nil shows that GetMessage clears the variant when there is
    // no builder, rather than leaving it alone.
    fw::Variant interaction(1);
    EXPECT_EQ(anonymous->GetMessage(100, 100, interaction), "G\t\t");
    EXPECT_TRUE(interaction.isNil());
}

// At 6 per character the labels are 6, 60 and 6 wide, more than the bar's 3, so they set the
// category widths. They run from 8 to 14, 22 to 82 and 90 to 96, with the gap of 8 between them,
// and the margin of 4 ends the baseline at 100. The count at 5 gets a tick of 4 instead of 2.
TEST_F(HistoGraphTest, LabelsWidenTheirCategoriesAndTheAxisCountsUp) {
    struct Row {
        const char* name;
        std::int64_t unitHeight;
        QStringList verticalTicks;
    } rows[] = {
        {"unit 1: every other count", 1, {"L\t0\t-1\t2\t-1", "L\t0\t-3\t2\t-3", "L\t0\t-5\t4\t-5", "L\t0\t-7\t2\t-7"}},
        {"unit 2: every count",
         2,
         {"L\t0\t-2\t2\t-2", "L\t0\t-4\t2\t-4", "L\t0\t-6\t2\t-6", "L\t0\t-8\t2\t-8", "L\t0\t-10\t4\t-10",
          "L\t0\t-12\t2\t-12", "L\t0\t-14\t2\t-14"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto h = fw::Ref<cHistoGraph>::make(net, QString(), fw::Ref<fw::Object>());
        // The fourth label has no category: measured, neither drawn nor counted.
        h->Plot({{1, 7, 0}}, 0, {1}, {"a", "long label", "b", "extra"}, 3, row.unitHeight, 1, 8, 4, true);
        // The highest value, 7, is whole, so the scale ends exactly there. Upwards is negative.
        const std::int64_t top = -7 * row.unitHeight;
        QStringList axis{"G\t" + QString::number(8 + row.verticalTicks.size()) + "\t0\t2",
                         "L\t0\t0\t100\t0",
                         "L\t11\t0\t11\t3",
                         "T\t8\t11\ta",
                         "L\t52\t0\t52\t3",
                         "T\t22\t11\tlong label",
                         "L\t93\t0\t93\t3",
                         "T\t90\t11\tb",
                         "L\t0\t" + QString::number(top) + "\t0\t0"};
        axis += row.verticalTicks;
        EXPECT_EQ(records(*h->mItems->Items[0]), axis);
        // Bars centred on their categories; a value of 0 still has its bar.
        EXPECT_EQ(groupRecords(*h, 1),
                  (QStringList{QStringLiteral("R\t3\t10\t%1\t3\t%2").arg(-row.unitHeight).arg(row.unitHeight),
                               QStringLiteral("R\t3\t51\t%1\t3\t%2").arg(top).arg(-top), "R\t3\t92\t0\t3\t0"}));
        // The labels' line height below the baseline, 2 more for the frame.
        expectBox(*h, -2, top - 2, 104, 10 - top + 4);
        EXPECT_EQ(h->mHistoB, h->mHistoT + 7 * row.unitHeight);
    }
}

// Plot marks each category below the baseline even without labels; Plotx leaves the baseline alone
// in its group. The bars still stand on rounded centres: 4 + 1.5 = 5.5 becomes 6, and steps of 3 +
// 8 = 11 lead to 17 and 28.
TEST_F(HistoGraphTest, TheOlderFormTicksNothingWithoutLabels) {
    auto h = fw::Ref<cHistoGraph>::make(net, QString(), fw::Ref<fw::Object>());
    h->Plotx({{1, 2, 3}}, 0, {1}, {}, 3, 1, 1, 8, 4, false);
    EXPECT_EQ(groupRecords(*h, 0), QStringList{"L\t0\t0\t33\t0"});   // centres 6, 17, 28 (halves away from 0)
    EXPECT_EQ(groupRecords(*h, 1), (QStringList{"R\t3\t5\t-1\t3\t1", "R\t3\t16\t-2\t3\t2", "R\t3\t27\t-3\t3\t3"}));
}

// The letter picks the side, in either case, and the last number is the distance. Captions at the
// sides keep 4 from the baseline on top of that distance. An unknown letter still adds a label,
// left at 0, 0, which is why the count at the end is 7.
TEST_F(HistoGraphTest, CaptionsAndTheMeanMarkerSitWhereTheChartIs) {
    auto h = twoSeries();
    const auto left = h->AddLabel("L", "Left", 0, 0);
    EXPECT_EQ(left->left + left->width, -4);   // 4 left of the baseline's left end
    EXPECT_EQ(left->top, -(left->height / 2));   // centred on the baseline
    const auto right = h->AddLabel("r", "Right", 0, 2);
    EXPECT_EQ(right->left, 45 + 2 + 4);
    const auto below = h->AddLabel("B", "Below", 0, 3);
    EXPECT_EQ(below->left, 22 - below->width / 2);   // the baseline's middle, 45 / 2
    EXPECT_EQ(below->top, 4 + 3);
    const auto other = h->AddLabel("X", "Else", 0, 3);
    EXPECT_EQ(other->left, 0);
    EXPECT_EQ(other->top, 0);

    // Mean and deviation are fractions of the span between the outer centres: 8 + 0.5 × 30 = 23
    // and 0.25 × 30 = 7.5, so the line runs from 15.5 to 30.5, rounded to 16 and 31. With "B" the
    // group is added but stays empty.
    h->AddMeanSD("T", 0.5, 0.25, 2, 5);   // centres 8 and 38: mean at 23, ± 7.5, 5 above the maximum
    EXPECT_EQ(records(*h->mItems->Items[3]), (QStringList{"G\t2\t2\t2", "L\t16\t-13\t31\t-13", "L\t23\t-13\t23\t-10"}));
    h->AddMeanSD("B", 0.5, 0.25, 2, 5);
    EXPECT_EQ(records(*h->mItems->Items[4]), QStringList{"G\t0\t2\t2"});

    // Raises the top edge by 5 and leaves the drawing where it is. mHistoB and mHistoT count from
    // that edge, so they have to grow by the same 5 for their positions to hold.
    h->TopUp(5);
    expectBox(*h, -2, -15, 49, 19);
    EXPECT_EQ(h->top + h->mHistoB, 0);    // the same heights as before
    EXPECT_EQ(h->top + h->mHistoT, -8);
    const auto title = h->AddLabel("T", "Title", 0, 3);
    EXPECT_EQ(title->top + title->height, -15 - 3);   // above the raised top

    // Given a label instead of a distance alone, AddLabel stacks the new caption on top of it.
    // Left captions line up at their right edges and right ones at their left, so the edge facing
    // the chart stays even.
    const auto upper = h->AddLabel("L", "Upper caption", 0, left, 2);
    EXPECT_EQ(upper->left + upper->width, left->left + left->width);
    EXPECT_EQ(upper->top + upper->height, left->top - 2);
    const auto beside = h->AddLabel("R", "R2", 0, right, 1);
    EXPECT_EQ(beside->left, right->left);
    EXPECT_EQ(h->mLabels.count(), 7);
}

TEST_F(HistoGraphTest, PlacingMovesChartCaptionsAndSurroundTogether) {
    auto h = twoSeries();
    const auto caption = h->AddLabel("B", "Below", 0, 3);
    const tv::cRect before = *h;
    const std::int64_t captionTop = caption->top;
    // The surround takes in chart and caption, and its top is what lands on 100. The caption hangs
    // below, so the chart's own top at -10 is the highest point and everything moves down by 110.
    const std::int64_t bottom = h->PlaceTopAt(100, false);
    ASSERT_TRUE(h->mSurround);
    EXPECT_EQ(h->mSurround->top, 100);
    EXPECT_EQ(bottom, 100 + h->mSurround->height);
    EXPECT_EQ(bottom, caption->top + caption->height);   // the caption is the lowest
    const std::int64_t dy = 100 - before.top;
    EXPECT_EQ(h->top, before.top + dy);
    EXPECT_EQ(caption->top, captionTop + dy);
    EXPECT_EQ(h->left, before.left);
    EXPECT_EQ(records(*h->mItems->Items[1])[1], QStringLiteral("R\t3\t5\t%1\t3\t2").arg(-2 + dy));

    // The target is a position, not a distance, so a second call with the same value moves
    // nothing.
    EXPECT_EQ(h->PlaceTopAt(100, false), bottom);   // already there
    EXPECT_EQ(h->top, before.top + dy);
    // A caption added now moves along but does not widen the surround.
    const auto late = h->AddLabel("T", "Late", 0, 50);
    const std::int64_t height = h->mSurround->height;
    const std::int64_t lateTop = late->top;
    // The surround keeps the size from the first placing, so the move is 130 - 100 = 30 and the
    // returned bottom leaves the late caption out of account. That caption stands 50 above the
    // chart and so ends up above 130.
    EXPECT_EQ(h->PlaceTopAt(130, false), 130 + height);
    EXPECT_EQ(late->top, lateTop + 30);
    EXPECT_EQ(h->mSurround->height, height);
}

} // namespace
