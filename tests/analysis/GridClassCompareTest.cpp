// The group comparison of grids: the test per cell, the rating buckets,
// the text report, the map of paired histograms and the script values.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AnalysisFixtures.h"
#include "analysis/GridClassCompare.h"
#include "analysis/charts/cHistoGraph.h"
#include "framework/core/Exceptions.h"
#include "grid/Ratings.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace {

// The scale ends become the construct's own range, so a grid can be given a wider range than its
// neighbours, as the bucket test does with 1..9.
fw::Ref<tv::Grid> cmpRated(const QString& name, const QList<int>& ratings, int min = 1, int max = 5) {
    return tvtest::namedRatings(name, ratings, min, max);
}

// One grid per rating of a single cell, named G0, G1, …
fw::Ref<tv::GridClassCompare> cmpOneCell(const QList<int>& ratings) {
    QList<fw::Ref<tv::Grid>> grids;
    // Grid k holds ratings[k], so the group indices passed to Compare are also positions in the
    // rating list.
    for (qsizetype k = 0; k < ratings.size(); ++k)
        grids << cmpRated(QStringLiteral("G%1").arg(k), {ratings[k]});
    return fw::Ref<tv::GridClassCompare>::make(tvtest::gridSet(grids));
}

// Both ends are included: cmpRange(0, 3) gives 0, 1, 2, 3. A `from` above `to` gives an empty
// array.
fw::Array<std::int64_t> cmpRange(std::int64_t from, std::int64_t to) {
    fw::Array<std::int64_t> a;
    for (std::int64_t k = from; k <= to; ++k)
        a.append(k);
    return a;
}

fw::Array<fw::Ref<tv::OStyle>> cmpStyles() { return {fw::Ref<tv::OStyle>::make(), fw::Ref<tv::OStyle>::make()}; }

TEST(GridClassCompare, SeparatedGroupsOnAFivePointScale) {
    auto cmp = cmpOneCell({1, 2, 3, 4, 5});
    cmp->Compare({0, 1, 2}, {3, 4}, false);
    // All 3 × 2 pairs have the group 2 rating above the group 1 rating, so d is the full 100;
    // positive means that group 2 is the higher one.
    EXPECT_DOUBLE_EQ(cmp->mMWd(0, 0), 100);
    // Mann-Whitney by the normal approximation, in per cent: U = 0, its mean is 3·2/2 = 3 and its
    // variance 3·2·6/12 = 3, so z = 3/1.732 = 1.732 and the one-sided p is 4.163. A continuity
    // correction would give a larger p.
    EXPECT_NEAR(cmp->mMWSig(0, 0), 4.163, 0.001);
    EXPECT_NEAR(cmp->mMeanG1(0, 0), 2, 1e-12);
    // The deviation divides by n, not n - 1: for 1, 2, 3 it is sqrt(2/3) = 0.8165, where n - 1
    // would give 1.
    EXPECT_NEAR(cmp->mSDG1(0, 0), 0.8165, 1e-4);
    EXPECT_NEAR(cmp->mMeanG2(0, 0), 4.5, 1e-12);
    EXPECT_NEAR(cmp->mSDG2(0, 0), 0.5, 1e-12);
    fw::Array<QString> labels;
    // One row per group and one column per bucket; each entry is the number of that group's grids
    // with that rating.
    EXPECT_EQ(cmp->BuildHistoData(cmp->mG1, cmp->mG2, 0, 0, labels),
              (fw::Array2D<double>{{1, 1, 1, 0, 0}, {0, 0, 0, 1, 1}}));
    EXPECT_EQ(labels, (fw::Array<QString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(cmp->BuildBuckets(0).list(), (QList<std::int64_t>{1, 2, 3, 4, 5}));

    cmp->Compare({0, 1, 2}, {3, 4}, true);
    // The two-sided p is twice the one-sided one: 2 × 4.163 = 8.326.
    EXPECT_NEAR(cmp->mMWSig(0, 0), 8.326, 0.001);
    cmp->Compare({3, 4}, {0, 1, 2}, false);
    EXPECT_DOUBLE_EQ(cmp->mMWd(0, 0), -100) << "swapping the groups negates d";
    // Only d carries the direction. The one-sided p is the same whichever group is higher, so it
    // must be read together with the sign of d.
    EXPECT_NEAR(cmp->mMWSig(0, 0), 4.163, 0.001);
}

TEST(GridClassCompare, TiesShareTheirRanksWithoutCorrection) {
    auto cmp = cmpOneCell({2, 3, 4, 4, 4, 5, 6});
    cmp->Compare({0, 1, 2, 3}, {4, 5, 6}, false);
    // The three 4s take ranks 3 to 5 and get 4 each, so group 2 has the rank sum 4 + 6 + 7 = 17
    // and U = 11 against a mean of 6. With the plain variance 4·3·8/12 = 8, z = 1.768 and p =
    // 3.85; a variance corrected for ties would give about 3.33.
    EXPECT_NEAR(cmp->mMWSig(0, 0), 3.85, 0.005);
}

TEST(GridClassCompare, EqualRatingsOneRatingAndAnEmptyGroup) {
    auto same = cmpOneCell({3, 3, 3, 3});
    same->Compare({0, 1}, {2, 3}, false);
    // With every rating tied, U equals its mean and z is 0, which leaves half of the distribution:
    // 50.
    EXPECT_NEAR(same->mMWSig(0, 0), 50, 1e-4);
    EXPECT_EQ(same->mMWd(0, 0), 0);
    // One rating in both groups together is expected to read 50 although group 2 is empty. With
    // two ratings and an empty group, as in the next call, p and d are not numbers.
    same->Compare({0}, {}, false);
    EXPECT_NEAR(same->mMWSig(0, 0), 50, 1e-4);
    same->Compare({0, 1}, {}, true);
    // NaN is unequal even to itself, so an equality check could not test for it.
    EXPECT_TRUE(std::isnan(same->mMWSig(0, 0)));
    EXPECT_TRUE(std::isnan(same->mMWd(0, 0)));
    // Unlike p and d, the mean and deviation of an empty group are plain zeros. A zero mean
    // therefore does not tell an empty group from one rated 0.
    EXPECT_EQ(same->mMeanG2(0, 0), 0);
    EXPECT_EQ(same->mSDG2(0, 0), 0);
    EXPECT_ANY_THROW(same->Compare({0, 9}, {1}, false));
}

// A grid number outside the set is refused before any cell is tested:
// every cell reads every grid of both groups, so none could be filled, and
// the results of the last comparison stay whole.
TEST(GridClassCompare, AGroupIndexOutsideTheSetKeepsTheLastResults) {
    // The set built below has four grids, 0 to 3, so 4 is the first number past its end. The
    // second row puts the bad number after valid ones, so checking only the first entry would not
    // be enough.
    const struct Row {
        const char* name;
        fw::Array<std::int64_t> group1, group2;
    } rows[] = {
        {"past the last grid in group 1", {0, 4}, {2}},
        {"past the last grid in group 2", {0}, {2, 3, 4}},
        {"a negative number", {-1}, {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto cmp = cmpOneCell({1, 2, 4, 5});
        cmp->Compare({0, 1}, {2, 3}, false);
        const double p = cmp->mMWSig(0, 0), d = cmp->mMWd(0, 0);
        // The refused call asks for a two-sided test while the last good one was one-sided, so
        // mTwoSided shows below whether the flag was stored before the indices were checked.
        EXPECT_THROW(cmp->Compare(row.group1, row.group2, true), fw::OutOfBoundsException);
        EXPECT_EQ(cmp->mG1.list(), (QList<std::int64_t>{0, 1}));
        EXPECT_EQ(cmp->mG2.list(), (QList<std::int64_t>{2, 3}));
        EXPECT_FALSE(cmp->mTwoSided);
        // Exact equality is meant here: the stored value must be untouched, not merely computed
        // again to something close.
        EXPECT_EQ(cmp->mMWSig(0, 0), p);
        EXPECT_EQ(cmp->mMWd(0, 0), d);
    }
}

TEST(GridClassCompare, CompareKeepsCopiesOfTheGroups) {
    auto cmp = cmpOneCell({1, 5});
    fw::Array<std::int64_t> g1{0}, g2{1};
    cmp->Compare(g1, g2, false);
    // The caller reuses its array after the call. The results belong to grid 0, so mG1 must go on
    // naming grid 0 for a later histogram or report to match them.
    g1[0] = 1;
    EXPECT_EQ(cmp->mG1.list(), (QList<std::int64_t>{0}));
}

TEST(GridClassCompare, BucketsOfScaleEndsAndOfRatingsOutsideTheScale) {
    // A grid whose construct runs 1..9 rates 9: outside the reference's 1..5,
    // it falls into the top bucket and is counted.
    auto cmp = fw::Ref<tv::GridClassCompare>::make(
        tvtest::gridSet({cmpRated("A", {1}), cmpRated("B", {9}, 1, 9), cmpRated("C", {1})}));
    cmp->Compare({0, 2}, {1}, false);
    fw::Array<QString> labels;
    // The groups are taken from the arguments, not from the last Compare, and a grid listed twice
    // is counted twice: grid 0 gives the 2 in the first bucket.
    EXPECT_EQ(cmp->BuildHistoData({0, 0}, {1}, 0, 0, labels), (fw::Array2D<double>{{2, 0, 0, 0, 0}, {0, 0, 0, 0, 1}}));
    EXPECT_EQ(cmp->OutsideScale(0, 0), 1);
    // The reverse lookup keeps the order and the repeats of the list it is given. Grids 0 and 2
    // both rate 1, which is bucket 0; bucket 3, the rating 4, has no grid.
    EXPECT_EQ(cmp->BuildGridsFromHistoData({0, 2, 0}, 0, 0, 0).list(), (QList<std::int64_t>{0, 2, 0}));
    EXPECT_TRUE(cmp->BuildGridsFromHistoData({0, 2}, 0, 0, 3).isEmpty());

    // Row 0 holds the low ends and row 1 the high ends, one column per construct. Ends that are
    // not whole give four buckets and labels here but three histogram columns, so the two lengths
    // must not be taken as equal.
    cmp->mEndValues = fw::Array2D<double>{{0.4}, {2.6}};
    EXPECT_EQ(cmp->BuildBuckets(0).count(), 4);
    EXPECT_EQ(cmp->BuildHistoData({}, {}, 0, 0, labels), (fw::Array2D<double>{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(labels.count(), 4);
    EXPECT_EQ(cmp->Bucket(3.5 - 0.9, 0), 2) << "halves round away from zero";
}

TEST(GridClassCompare, ReportSections) {
    // This is a global setting, separate from the stream's own line end below. Both are set
    // because the expected texts contain bare newlines.
    tv::GeneralU::gEOL = QStringLiteral("\n");
    auto cmp = cmpOneCell({1, 2, 3, 4, 5});
    cmp->Compare({0, 1, 2}, {3, 4}, false);
    tv::OStream s(QStringLiteral("-##0.00"), 4096);
    s.Seteol(QStringLiteral("\n"));
    // The modes are bits that can be combined.
    cmp->WriteReport(s, 1 | 16, 5, QStringLiteral("Low"), QStringLiteral("High"), cmpStyles());
    // Passing true also empties the stream: the same stream is read again further down and must
    // then hold only what was written since.
    const QString text = s.GetString(true);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Group 1: Low (3)\n  G0\n  G1\n  G2\n\nGroup 2: High (2)\n  G3\n  G4\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Sorted significance of differences between distributions of ratings for Low and High (one-sided \u22645%)\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("       p       d     \u03c31     \u03bc1     \u03c32     \u03bc2  Construct: Element\n")))
        << text.toStdString();
    // The values follow the heading's order: p, d, then deviation and mean of group 1, then those
    // of group 2.
    EXPECT_TRUE(text.contains(QStringLiteral("  1:   4.16  100.00   0.82   2.00   0.50   4.50  warm\u2014cold: E1\n")))
        << text.toStdString();
    // Both group lines are written for a rating even when one group has no grid there.
    EXPECT_TRUE(text.contains(QStringLiteral("       1 G1: G0\n         G2: \n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("       5 G1: \n         G2: G4\n"))) << text.toStdString();

    // Mode 8 alone writes nothing; a threshold below every p lists no cell.
    cmp->WriteReport(s, 8, 5, QStringLiteral("Low"), QStringLiteral("High"), cmpStyles());
    EXPECT_EQ(s.GetString(true), QString());
    // The threshold is compared with the unrounded p. The cell's 4.163 lies above 4.16, although
    // the report prints it as 4.16.
    cmp->WriteSigSorted(s, false, 4.16);
    EXPECT_FALSE(s.GetString(true).contains(QStringLiteral("  1:")));
    EXPECT_ANY_THROW(cmp->WriteMeanSD(s, 1, 3, 0));
}

TEST(GridClassCompare, ACellWithAnEmptyGroupIsNeverListed) {
    tv::GeneralU::gEOL = QStringLiteral("\n");
    auto cmp = cmpOneCell({1, 2, 3});
    cmp->Compare({0, 1, 2}, {}, false);
    tv::OStream s(QStringLiteral("-##0.00"), 4096);
    s.Seteol(QStringLiteral("\n"));
    // A threshold of 100 would admit any p that is a number, so only the missing p can keep the
    // cell out.
    cmp->WriteSigSorted(s, false, 100);
    EXPECT_FALSE(s.GetString(true).contains(QStringLiteral("  1:")));
}

// The matrix listings write a cell that has no p or d (one group empty)
// as the stream's number formatter writes a value that is not a number,
// in its number field like every other cell.
TEST(GridClassCompare, MatrixListingsWriteAMissingValueAsTheFormatterDoes) {
    tv::GeneralU::gEOL = QStringLiteral("\n");
    auto cmp = cmpOneCell({1, 2, 3});
    cmp->Compare({0, 1, 2}, {}, false);
    tv::OStream s(QStringLiteral("-##0.00"), 4096);
    s.Seteol(QStringLiteral("\n"));
    const QString missing = tv::StringU::NStr(std::nan(""), QStringLiteral("-##0.00"), QStringLiteral(" "));
    EXPECT_EQ(missing, QStringLiteral("    NaN"));
    cmp->WriteReport(s, 2 | 4 | 8, 5, QStringLiteral("All"), QStringLiteral("None"), cmpStyles());
    const QString text = s.GetString(true);
    // The row is expected twice because p and d are both missing for this cell.
    EXPECT_EQ(text.count(QStringLiteral("  1 |") + missing + QStringLiteral("  warm\u2014cold\n")), 2)
        << text.toStdString();
}

// Eight grids over ten elements: G0..G3 rate every element 1, G4..G7 rate 5,
// so every cell's p is 1.05% one-sided.
fw::Ref<tv::GridClassCompare> cmpTenCells() {
    QList<fw::Ref<tv::Grid>> grids;
    for (int k = 0; k < 8; ++k)
        grids << cmpRated(QStringLiteral("G%1").arg(k), QList<int>(10, k < 4 ? 1 : 5));
    auto cmp = fw::Ref<tv::GridClassCompare>::make(tvtest::gridSet(grids));
    // Four against four without overlap: U = 0, mean 8, variance 4·4·9/12 = 12, so z = 2.309 and p
    // = 1.05.
    cmp->Compare(cmpRange(0, 3), cmpRange(4, 7), false);
    return cmp;
}

TEST(GridClassCompare, MapOfAThresholdSelectionWithItsNote) {
    auto cmp = cmpTenCells();
    auto templ = tv::Map::New();
    templ->AddDefaults();
    // The selection holds the threshold in per cent and, after the TAB, the number of cells
    // tested. That number is taken as given: this set has only ten cells, yet the note expects 576
    // × 0.025 = 14.4.
    auto net = cmp->OutputMap(*templ, QStringLiteral("P2.50\t576"), 2, 0, 0, 2, QStringLiteral("3"),
                              QStringLiteral("Low"), QStringLiteral("High"), QStringLiteral("Distribution comparisons"));
    ASSERT_TRUE(net);
    QStringList texts;
    std::int64_t charts = 0;
    for (const auto& n : net->Nodes.list()) {
        texts << n->label;
        if (n->className() == QStringLiteral("NodeGraph"))
            ++charts;
    }
    // Every cell has p = 1.05, below 2.5, so each of the ten gets a chart.
    EXPECT_EQ(charts, 10);
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Probability of 10 or more with p \u2264 2.5% when 14.4 expected out of 576 tested is 91.10%")))
        << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("p = 1.05%  d = 100.00%")))
        << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("4 Low  \u03c3 = 0.00  \u03bc = 1.00")));
    EXPECT_EQ(net->Data(QStringLiteral("LastScript")), QStringLiteral("HistoGrids"));
    EXPECT_TRUE(net->Data(QStringLiteral("Creator")).contains(QStringLiteral("Histo classes")));
    // A freshly made map must not count as edited.
    EXPECT_FALSE(net->XChanged);
    EXPECT_EQ(net->mInteractObjects.count(), 1) << "the net keeps the comparison its charts answer for";
    EXPECT_EQ(net->left, 0);
    EXPECT_EQ(net->top, 0);
}

// The spacing comes from the collection's settings as typed: spacings beyond
// what a chart holds draw as the largest, and the net reads back once saved.
TEST(GridClassCompare, MapSpacingsBeyondTheLargestDrawAsTheLargest) {
    auto cmp = cmpTenCells();
    auto templ = tv::Map::New();
    templ->AddDefaults();
    auto map = [&](const char* spacing) {
        return cmp->OutputMap(*templ, QStringLiteral("P2.50\t576"), 2, 0, 0, 2, QString::fromLatin1(spacing),
                              QStringLiteral("Low"), QStringLiteral("High"), QString());
    };
    // The reference size; the larger spacings below must give exactly the same width and height.
    const auto largest = map("200,200,200,200,200,200");
    ASSERT_TRUE(largest);
    // 9e18 is close to the largest 64-bit integer, about 9.22e18. Adding two such spacings would
    // overflow, so they have to be limited before any sum is formed.
    for (const char* spacing : {"900,900,900,900,900,900", "1e15,1e15,1e15,1e15,1e15,1e15",
                                "9e18,9e18,9e18,9e18,9e18,9e18"}) {
        SCOPED_TRACE(spacing);
        const auto net = map(spacing);
        ASSERT_TRUE(net);
        EXPECT_EQ(net->width, largest->width);
        EXPECT_EQ(net->height, largest->height);
        EXPECT_TRUE(tv::Map::New()->Decode(net->Encode(false, false)));
    }
}

TEST(GridClassCompare, MapRefusesThresholdsOutsideTheOpenRange) {
    auto cmp = cmpTenCells();
    auto templ = tv::Map::New();
    // Both ends, 0 and 100, are refused as well as values beyond them, and the refusal is a null
    // result, not an exception.
    for (const char* selection : {"P100\t576", "P0\t576", "P150\t10"})
        EXPECT_FALSE(cmp->OutputMap(*templ, QString::fromLatin1(selection), 2, 0, 0, 2, QString(), QStringLiteral("a"),
                                    QStringLiteral("b"), QStringLiteral("t")))
            << selection;
}

TEST(GridClassCompare, SelectionsOfAnElementOrAConstruct) {
    auto cmp = cmpOneCell({1, 2, 3, 4, 5});
    cmp->Compare({0, 1, 2}, {3, 4}, false);
    // Both outputs start at -1 so that the zeros expected below prove that SelectCells wrote them.
    double t = -1;
    std::int64_t n = -1;
    QString heading;
    EXPECT_EQ(cmp->SelectCells(QStringLiteral("E0"), false, t, n, heading).count(), 1);
    // The number in the selection counts from 0 while the fixture's names count from 1, so E0
    // selects the element named E1.
    EXPECT_EQ(heading, QStringLiteral("E1"));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cmp->SelectCells(QStringLiteral("C0"), true, t, n, heading).count(), 1);
    EXPECT_EQ(heading, QStringLiteral("warm\u2014cold"));
    // An unknown kind of selection gives an empty list, but a known kind with an index out of
    // range throws.
    EXPECT_TRUE(cmp->SelectCells(QStringLiteral("Q"), false, t, n, heading).isEmpty());
    EXPECT_ANY_THROW(cmp->SelectCells(QStringLiteral("E7"), false, t, n, heading));
    // An empty group: p not a number sorts last.
    auto two = fw::Ref<tv::GridClassCompare>::make(tvtest::gridSet({cmpRated("A", {1, 1}), cmpRated("B", {5, 1})}));
    two->Compare({0}, {1}, false);
    // Before this line the first cell would lead: 1 against 5 gives p = 15.9, while the tied
    // second cell has 50. Overwriting it with NaN must send it behind the 50.
    two->mMWSig(0, 0) = std::nan("");
    const auto cells = two->SelectCells(QStringLiteral("C0"), false, t, n, heading);
    ASSERT_EQ(cells.count(), 2);
    EXPECT_EQ(cells[0].second, 1);
}

// Eight grids over two constructs and four elements; grids 4 and 7 (Pilot
// and Trial) rate construct 1 at element 3 two steps above the low end.
fw::Ref<tv::GridClassCompare> cmpScripted() {
    QList<fw::Ref<tv::Grid>> grids;
    for (int k = 0; k < 8; ++k) {
        const int v = k == 4 || k == 7 ? 2 : 0;
        // Each inner list is one construct and each position in it one element, so v sits at
        // construct 1, element 3.
        auto g = tvtest::ratingsGrid({{0, 0, 0, 0}, {0, 0, 0, v}});
        g->setData(QStringLiteral("Name"), k == 4 ? QStringLiteral("Pilot") : k == 7 ? QStringLiteral("Trial")
                                                                                        : QStringLiteral("G%1").arg(k));
        grids << g;
    }
    grids[1]->setData(QStringLiteral("Name"), QString());
    auto cmp = fw::Ref<tv::GridClassCompare>::make(tvtest::gridSet(grids));
    // Group 1 is the whole set and group 2 its first two grids: the groups may overlap.
    cmp->Compare(cmpRange(0, 7), {0, 1}, false);
    return cmp;
}

// Script arguments arrive as text, numbers included, so the called methods have to convert them.
std::vector<fw::Variant> cmpArgs(const QStringList& texts) {
    std::vector<fw::Variant> a;
    for (const QString& t : texts)
        a.emplace_back(t);
    return a;
}

TEST(GridClassCompare, ScriptsListTheGridsBehindABar) {
    auto cmp = cmpScripted();
    // The arguments after the name are construct, element, group and bucket; group 0 is the first
    // group. The menu form adds "@" and the grid's number in the set, which still identifies a
    // grid whose name is empty.
    EXPECT_EQ(cmp->iGetA(cmpArgs({"GridsMenu", "1", "3", "0", "2"})), (QStringList{"Pilot@4", "Trial@7"}));
    // Arguments beyond the fifth are ignored here.
    EXPECT_EQ(cmp->iGetA(cmpArgs({"Grids", "1", "3", "0", "2", "extra"})), (QStringList{"Pilot", "Trial"}));
    // Call names match in any letter case, and a bucket without grids gives an empty list instead
    // of an exception.
    EXPECT_EQ(cmp->iGetA(cmpArgs({"grids", "1", "3", "0", "4"})), QStringList());
    // Group 5 is group 2 (grids 0 and 1); grid 1 has no name.
    EXPECT_EQ(cmp->iGetA(cmpArgs({"GridsMenu", "0", "0", "5", "0"})), (QStringList{"G0@0", "@1"}));
    EXPECT_EQ(cmp->GetGridMenuStrx(1, 3, 0, 2), QStringLiteral("PilotTrial"));
}

TEST(GridClassCompare, ScriptCallsNotServedNameTheCall) {
    auto cmp = cmpScripted();
    // `array` chooses between iGetA and iGet; the expected message begins with nGet for both.
    struct Case {
        QStringList call;
        bool array;
        const char* message;
    };
    // A wrong name or argument count is answered with the call alone. A well-formed call that
    // points at a missing grid or cell gets the reason after a colon: the set has grids 0 to 7 and
    // elements 0 to 3.
    const Case cases[] = {
        {{"GridOpen", "0", "1"}, false, "nGet(GridOpen, 0, 1)"},
        {{"GridOpen"}, false, "nGet(GridOpen)"},
        {{}, false, "nGet()"},
        {{"Grids", "2", "5", "0"}, true, "nGet(Grids, 2, 5, 0)"},
        {{"Other", "1", "1", "0", "0"}, true, "nGet(Other, 1, 1, 0, 0)"},
        {{"GridOpen", "99"}, false, "nGet(GridOpen, 99): no grid 99"},
        {{"Grids", "1", "9", "0", "0"}, true, "nGet(Grids, 1, 9, 0, 0): no such cell"},
    };
    for (const Case& c : cases) {
        try {
            if (c.array)
                cmp->iGetA(cmpArgs(c.call));
            else
                cmp->iGet(cmpArgs(c.call));
            // Reached only when the call did not throw. ADD_FAILURE records the failure and goes
            // on, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const tv::NetException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // Without the window library no window opens; the call is still served.
    EXPECT_TRUE(cmp->iGet(cmpArgs({"gridopen", "0"})).isNil());
}

} // namespace
