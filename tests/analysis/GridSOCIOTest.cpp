// SOCIO analyses of small sets of grids: the numbering of items, the match
// values, links and mode scores, the run's progress and stop, the refusals
// before a run, the exchange analysis and the summaries.
#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/AnalysisFixtures.h"
#include "analysis/RecordingStream.h"
#include "analysis/GridSOCIO.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Thread.h"
#include "grid/Ratings.h"
#include "grid/GridWindowInterface.h"
#include "framework/core/FolderItem.h"
#include "numeric/UMatrix.h"
#include "util/OStyle.h"
#include "util/StringU.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"

namespace {

using tvtest::ratingsGrid;

// Elements "E0".., one construct per row of stored offsets on low..high,
// poles "l<k>"/"r<k>".
fw::Ref<tv::Grid> scaleGrid(const QList<QList<int>>& rows, int low, int high) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    // Elements go in before any construct, because each construct below is sized by the element
    // count at that moment.
    for (qsizetype i = 0; i < rows.first().size(); ++i)
        g->AddElement1(QStringLiteral("E%1").arg(i), QString(), 1);
    int k = 0;
    for (const auto& row : rows) {
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, g->Elements->Count(), low, high, QStringLiteral("l%1").arg(k),
                       QStringLiteral("r%1").arg(k), QString(), QString());
        for (qsizetype i = 0; i < row.size(); ++i)
            c->SetValue(i, fw::Variant::fromInt64(row[i]));
        g->Constructs->Push(c);
        ++k;
    }
    g->ResetSorts(true, true);
    return g;
}

// A grid's position in this list is the grid number used in the expectations: the first is grid 0,
// though report texts count from 1.
fw::Ref<tv::GridVector> setOf(const QList<fw::Ref<tv::Grid>>& grids) {
    auto set = fw::Ref<tv::GridVector>::make();
    for (const auto& g : grids)
        set->Push(g);
    return set;
}

// Records what an analysis posts, in order. The function from post() holds a pointer to this
// object, so the recorder must stay in place for as long as the analysis may post.
struct Posts {
    QList<QPair<QString, QVariant>> list;
    tv::GridSOCIO::Post post() {
        return [this](const QString& k, const QVariant& v) { list.append({k, v}); };
    }
};

// Runs a whole analysis on the calling thread and returns it with its results. The stop question
// is answered with no each time, so the run goes to its end or throws a refusal.
fw::Ref<tv::GridSOCIO> run(const QList<fw::Ref<tv::Grid>>& grids, double power, bool exchange, bool esame,
                           Posts* posts = nullptr) {
    auto s = fw::Ref<tv::GridSOCIO>::make(setOf(grids), power, exchange, esame, QStringLiteral("Socio"));
    // Takes the posts when the caller passes no recorder. It lasts for this call, so set new
    // callbacks before running the returned analysis again.
    Posts local;
    s->SetCallbacks((posts ? posts : &local)->post(), [] { return false; });
    s->CalcSocioMatches();
    return s;
}

TEST(GridSOCIO, InitNumbersItemsGridByGrid) {
    auto s = fw::Ref<tv::GridSOCIO>::make(setOf({ratingsGrid({{0}}), ratingsGrid({{0}}), ratingsGrid({{0}})}), 1.0,
                                          false, true, QStringLiteral("Socio"));
    // Init takes the last item index of each grid, not a count: 2 means three items, -1 none and 3
    // four. An item's overall number is offI[grid] plus its own index, so item 3 of grid 2 is 3 +
    // 3 = 6, which is also bndGI. The empty grid 1 shares its offset with grid 2.
    s->Init(fw::Array<std::int64_t>{2, -1, 3});
    EXPECT_EQ(QList<std::int64_t>(s->offI.begin(), s->offI.end()), (QList<std::int64_t>{0, 3, 3}));
    EXPECT_EQ(s->bndGI, 6);
    const QList<QPair<int, int>> want{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}};
    ASSERT_EQ(s->idx.count(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        EXPECT_EQ(tv::UMatrix::a(s->idx[i]), want[i].first);
        EXPECT_EQ(tv::UMatrix::b(s->idx[i]), want[i].second);
    }
    // No matches have been calculated yet. An item against itself is answered as 100 all the same,
    // while two different items read the zero that Init left.
    EXPECT_EQ(s->GetMatch(0, 1, 0, 1), 100);
    EXPECT_EQ(s->GetMatch(0, 1, 2, 3), 0);
}

TEST(GridSOCIO, ParametersPowerAndTitleTexts) {
    QList<fw::Ref<tv::Grid>> five;
    for (int i = 0; i < 5; ++i)
        five << ratingsGrid({{0, 1}});
    // The field after the name is the kind of analysis: 1 for common elements, 2 for common
    // constructs, 3 for exchange. The grid count follows, then the numbers of common elements and
    // constructs, then the power. Powers are held within 0.01 to 100, and a power of 1 adds no
    // text to titles.
    const struct {
        double power;
        bool exchange, esame;
        QString param, powerStr;
    } cases[] = {
        {1, false, true, "T\t1\t5\t0\t0\t1", ""},
        {2, false, false, "T\t2\t5\t0\t0\t2", " [Power: 2]"},
        {250, false, true, "T\t1\t5\t0\t0\t100", " [Power: 100]"},   // bounded as the power setting is
        {0, false, true, "T\t1\t5\t0\t0\t0.01", " [Power: 0.01]"},
        {-3, false, true, "T\t1\t5\t0\t0\t0.01", " [Power: 0.01]"},
    };
    for (const auto& c : cases) {
        // This analysis is not run, so both common counts are still 0 in its parameter line. The
        // exchange case further down is run first and shows 2 and 1.
        tv::GridSOCIO s(setOf(five), c.power, c.exchange, c.esame, QStringLiteral("Socio"));
        EXPECT_EQ(s.MakeParam("T"), c.param) << c.power;
        EXPECT_EQ(s.PowerStr(), c.powerStr) << c.power;
    }
    auto ex = run(five, 1, true, false);
    EXPECT_EQ(ex->MakeParam("T"), QStringLiteral("T\t3\t5\t2\t1\t1"));
    EXPECT_EQ(ex->mTitle, QStringLiteral("2 elements and 1 construct in common"));
}

TEST(GridSOCIO, MatchValuesOfTwoConstructs) {
    // A match is 10000 × (1 − mean distance), with each difference divided by the scale's width.
    // Offsets that differ by 1 on 1..5 are 0.25 apart: 7500. The second construct is also tried
    // reversed, and a negative sign marks that the reversed form was nearer. In the fourth row the
    // plain differences 3, 1, 1, 3 give 5000, the reversed ones are all 1 and give 7500, so −7500
    // is stored.
    const struct {
        QList<int> a, b;
        int low, high;
        double power;
        int match;
    } cases[] = {
        {{0, 1, 2, 3}, {1, 2, 3, 4}, 1, 5, 1, 7500},
        {{0, 1, 2, 3}, {1, 2, 3, 4}, 1, 5, 2, 7500},
        {{3, 2, 1, 0}, {0, 1, 2, 3}, 1, 4, 1, -10000},   // the reversed copy
        {{3, 2, 1, 0}, {0, 1, 2, 3}, 1, 5, 1, -7500},
        {{0, 4}, {2, 2}, 1, 5, 1, 5000},                 // plain and reversed tie: not reversed
        {{0, 4}, {0, 4}, 1, 5, 1, 10000},
        {{0, 4}, {1, 3}, 1, 5, 2, 7500},                 // root of the mean squared distance
    };
    for (const auto& c : cases) {
        auto s = run({scaleGrid({c.a}, c.low, c.high), scaleGrid({c.b}, c.low, c.high)}, c.power, false, true);
        // Each grid has a single construct, so overall items 0 and 1 are the two being compared.
        EXPECT_EQ(s->MatchAll->at(0, 1), c.match) << c.power << " " << c.a.first();
        // GetMatch takes grid and item pairs, returns per cent and keeps the sign of a reversed
        // match: −10000 becomes −100.
        EXPECT_DOUBLE_EQ(s->GetMatch(0, 0, 1, 0), c.match * 0.01);
        EXPECT_EQ(s->mTitle, QStringLiteral("%1 elements in common").arg(c.a.size()));
    }
}

TEST(GridSOCIO, MetaCodesMatchAsTheDistanceOfTwoValuesSays) {
    // "?" lies at distance 1 from any number; "*" at 0; "^" at 1 less the
    // other value's distance from the scale's middle (its scaled value 0.25
    // here: 0.75).
    const struct {
        const char* code;
        QList<int> other;
        int match;
    } cases[] = {{"?", {0, 0}, 5000}, {"*", {0, 0}, 10000}, {"^", {0, 1}, 6250}};
    for (const auto& c : cases) {
        auto b = ratingsGrid({{0, 0}});
        // The code replaces the second rating alone, and the first cells are equal, so the match
        // is 10000 × (1 − d / 2) for a code at distance d. For "^" d is 0.75, which gives 6250.
        b->Constructs->GetConstruct(0)->SetValue(1, fw::Variant(QString::fromLatin1(c.code)));
        auto s = run({ratingsGrid({c.other}), b}, 1, false, true);
        EXPECT_EQ(s->MatchAll->at(0, 1), c.match) << c.code;
        // Starts as true so that the check below proves DistC sets it. With two elements the
        // expected distance equals the sum over the cells: 1 for "?" and 0.75 for "^".
        bool reversed = true;
        EXPECT_DOUBLE_EQ(s->DistC(0, 1, reversed), (10000 - c.match) / 5000.0);
        EXPECT_FALSE(reversed);
    }
}

TEST(GridSOCIO, LinksAndModeScoresOfTwoGrids) {
    // All four cells are 0.25 apart, so the mean and the root of the mean square agree, and both
    // powers must give 75.
    for (double power : {1.0, 2.0}) {
        auto s = run({ratingsGrid({{0, 1, 2, 3}}), ratingsGrid({{1, 2, 3, 4}})}, power, false, true);
        ASSERT_TRUE(s->Completed());
        const auto g = s->GetMatchG();
        EXPECT_DOUBLE_EQ(g(0, 1), 75);
        EXPECT_DOUBLE_EQ(g(1, 0), 75);
        EXPECT_DOUBLE_EQ(g(0, 0), 100);
        // There is one mode score per item, numbered grid by grid; the two-argument form below
        // takes the grid and then the item within it.
        EXPECT_EQ(s->GetModeScore(), (fw::Array<double>{75, 75}));
        EXPECT_DOUBLE_EQ(s->GetModeScore(1, 0), 75);
        // Both directions of the one pair are listed, and the diagonal is left out.
        EXPECT_EQ(s->MatchGSort.count(), 2);
    }
}

TEST(GridSOCIO, IdenticalGridsLinkAndScoreFully) {
    // With common elements the items are constructs, three in each grid, so nine scores. With
    // common constructs they are elements, four in each grid, so twelve.
    for (bool esame : {true, false}) {
        auto s = run({tvtest::smallGrid(), tvtest::smallGrid(), tvtest::smallGrid()}, 1, false, esame);
        const auto g = s->GetMatchG();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_DOUBLE_EQ(g(r, c), 100);
        for (double score : s->GetModeScore())
            EXPECT_DOUBLE_EQ(score, 100);
        EXPECT_EQ(s->GetModeScore().count(), esame ? 9 : 12);
        // The cut-off includes scores equal to it, so a score of exactly 100 counts at 100.
        EXPECT_EQ(s->CountModeAbove(100), esame ? 9 : 12);
    }
}

TEST(GridSOCIO, LinkFromAGridHoldingEveryItemOfAnother) {
    // Grid 1 holds grid 0's construct and one more: every item of grid 0 is
    // found in grid 1, not the other way.
    auto s = run({ratingsGrid({{0, 1, 2}}), ratingsGrid({{0, 1, 2}, {4, 4, 0}})}, 1, false, true);
    // The row is the grid that reproduces and the column the grid being reproduced. Grid 0 cannot
    // fully reproduce grid 1, because {4, 4, 0} equals neither {0, 1, 2} nor its reversed form {4,
    // 3, 2}.
    EXPECT_DOUBLE_EQ(s->MatchG->GetData(1, 0), 100);
    EXPECT_LT(s->MatchG->GetData(0, 1), 100);
    // Sorted ascending: the weaker link first, read from the last down.
    EXPECT_EQ(tv::UMatrix::a(s->MatchGSort[1]), 1);
    EXPECT_EQ(tv::UMatrix::b(s->MatchGSort[1]), 0);
}

TEST(GridSOCIO, RatingsFarOutsideTheirScaleAreClampedNotWrapped) {
    // Offset 40 on a 1..5 scale: the mean distance is 9, so 10000 × (1 − 9)
    // would not fit 16 bits; links stop at −100.00 and scores at 0.
    auto s = run({ratingsGrid({{0, 0}}), ratingsGrid({{40, 40}})}, 1, false, true);
    EXPECT_DOUBLE_EQ(s->MatchG->GetData(0, 1), -100);
    EXPECT_DOUBLE_EQ(s->MatchG->GetData(1, 0), -100);
    EXPECT_EQ(s->GetModeScore(), (fw::Array<double>{0, 0}));
    // The plain distance is 40 / 4 = 10 and the reversed one 36 / 4 = 9, so the reversed form is
    // nearer. That is what turns the clamped value's sign, and why a positive 10000 here is not a
    // perfect match.
    EXPECT_EQ(s->MatchAll->at(0, 1), 10000);   // −10000, then negated for the reversed match
}

TEST(GridSOCIO, ProgressIsPerMilleOfPairsPostedOnChangeThenEnd) {
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 6; ++i)
        grids << ratingsGrid({{0, 1, 2}, {i % 5, 1, 0}, {4, 3, i % 3}});
    Posts posts;
    run(grids, 1, false, true, &posts);
    // The checks below read the last two posts, so there must be at least two.
    ASSERT_GE(posts.list.size(), 2);
    EXPECT_EQ(posts.list.last().first, QStringLiteral("end"));
    EXPECT_EQ(posts.list.last().second, QVariant(true));
    const auto& last = posts.list[posts.list.size() - 2];
    EXPECT_EQ(last.first, QStringLiteral("progress"));
    EXPECT_EQ(last.second.toDouble(), 1000);
    // Lies below the first expected value, so that a first post of 0 passes the strictly rising
    // check.
    double previous = -1;
    for (qsizetype i = 0; i + 1 < posts.list.size(); ++i) {
        EXPECT_GT(posts.list[i].second.toDouble(), previous);
        previous = posts.list[i].second.toDouble();
    }
    // Rising whole values from 0 to 1000 make at most 1001 progress posts, and "end" adds one.
    EXPECT_LE(posts.list.size(), 1002);
    EXPECT_EQ(posts.list.first().second.toDouble(), 0);
}

TEST(GridSOCIO, StopAtAnOuterStepKeepsEarlierResultsOut) {
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 3; ++i)
        grids << ratingsGrid({{0, 1, 2}, {2, 1, i}});
    for (int stopAt : {0, 3}) {
        auto s = fw::Ref<tv::GridSOCIO>::make(setOf(grids), 1.0, false, true, QStringLiteral("Socio"));
        Posts posts;
        int asked = 0;
        // The run asks once per outer item, before comparing it with the later ones. With stopAt 3
        // the first three questions get no and the fourth yes, so rows 0 to 2 are filled. Yes is
        // given a single time, so the run must leave at once and not ask again.
        s->SetCallbacks(posts.post(), [&] { return asked++ == stopAt; });
        s->CalcSocioMatches();
        EXPECT_FALSE(s->Completed());
        EXPECT_EQ(posts.list.last().first, QStringLiteral("end"));
        EXPECT_TRUE(s->mTitle.isEmpty());
        // The half-filled match table stays readable, but links, scores and title are withheld, so
        // a stopped run cannot pass for a finished one.
        EXPECT_THROW(s->GetMatchG(), fw::NilObjectException);
        EXPECT_TRUE(s->GetModeScore().isEmpty());
        for (int i = 0; i <= s->bndGI; ++i)
            for (int j = i + 1; j <= s->bndGI; ++j) {
                // A zero means that the pair was not reached. For ratings within their scale the
                // plain and reversed distances of a cell add up to at most 1, so the nearer form
                // gives a match of at least 5000 in size.
                if (i >= stopAt)
                    EXPECT_EQ(s->MatchAll->at(i, j), 0) << i << j;
                else
                    EXPECT_NE(s->MatchAll->at(i, j), 0) << i << j;
            }
    }
}

TEST(GridSOCIO, RunOnAThreadStopsAndPostsEndLast) {
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 4; ++i)
        grids << ratingsGrid({{0, 1, 2}, {2, 1, i % 5}});
    auto s = fw::Ref<tv::GridSOCIO>::make(setOf(grids), 1.0, false, true, QStringLiteral("Socio"));
    fw::Thread thread;
    QList<QVariantMap> delivered;
    // Gathers the batches in the order they arrive; each post below travels as a map with one key.
    thread.setUserInterfaceUpdate([&](const QList<QVariantMap>& batch) { delivered.append(batch); });
    thread.setRun([&](fw::Thread& t) {
        s->SetCallbacks(
            [&t](const QString& key, const QVariant& value) {
                t.addUserInterfaceUpdate(QVariantMap{{key, value}});
                if (key == QStringLiteral("progress"))
                    t.requestStop();   // as a user would, once the bar moved
            },
            [&t] { return t.shouldStop(); });
        s->CalcSocioMatches();
    });
    thread.start();
    // Waits for the run to finish with a limit, so a run that ignores the stop fails the test and
    // does not hang it.
    ASSERT_TRUE(thread.wait(10000));
    // The posts reach the handler while this thread handles its events, so the loop does that
    // until "end" is in, for at most 50 rounds.
    for (int i = 0; i < 50 && (delivered.isEmpty() || !delivered.last().contains("end")); ++i)
        QCoreApplication::processEvents();
    // One progress post and the end: the stop requested from inside the first post takes effect
    // before a second one is made.
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_TRUE(delivered.first().contains("progress"));
    EXPECT_TRUE(delivered.last().value("end").toBool());
    EXPECT_FALSE(s->Completed());
}

TEST(GridSOCIO, RunsThatCannotWorkAreRefusedBeforeTheyStart) {
    // Has an element but no construct. With common elements the constructs are the items, so this
    // grid brings nothing to compare.
    auto empty = tv::Grid::New();
    empty->AddElement1("E0", QString(), 1);
    empty->ResetSorts(true, true);
    auto other = ratingsGrid({{0, 1}});
    // Elements are paired across grids by name, so renaming both leaves no common element while
    // the ratings stay alike.
    other->Elements->GetElement(0)->name = "X0";
    other->Elements->GetElement(1)->name = "X1";
    const struct {
        QList<fw::Ref<tv::Grid>> grids;
        bool esame;
        QString start;
    } cases[] = {
        {{ratingsGrid({{0, 1}})}, true, "A SOCIO analysis needs at least 2 grids; 1 chosen."},
        {{ratingsGrid({{0}}), empty}, true, "Grid 2"},
        {{ratingsGrid({{0, 1}}), other}, true, "The 2 grids have no elements in common."},
    };
    for (const auto& c : cases) {
        tv::GridSOCIO s(setOf(c.grids), 1, false, c.esame, QStringLiteral("Socio"));
        // RunRefusal gives the reason as text and does not throw. CalcSocioMatches throws with the
        // same opening, so a caller can ask first or catch later.
        EXPECT_TRUE(s.RunRefusal(tv::GridSOCIO::MemoryLimit()).startsWith(c.start)) << s.RunRefusal(1 << 30).toStdString();
        try {
            s.CalcSocioMatches();
            ADD_FAILURE() << "ran";
        } catch (const fw::RuntimeException& e) {
            EXPECT_TRUE(e.message().startsWith(c.start));
        }
        // The match table was not created, so the refusal came before any large allocation.
        EXPECT_FALSE(s.MatchAll);
    }
}

TEST(GridSOCIO, HugeRunIsRefusedWithItsCountsAndBytes) {
    // Three grids of 20,000 constructs over one element: 60,000 items.
    QList<fw::Ref<tv::Grid>> grids;
    for (int g = 0; g < 3; ++g) {
        auto grid = tv::Grid::New();
        grid->AddElement1("E0", QString(), 1);
        for (int k = 0; k < 20000; ++k)
            tvtest::addRatings(grid, "l", "r", QString(), {fw::Variant::fromInt64(k % 5)});
        grid->ResetSorts(true, true);
        grids << grid;
    }
    tv::GridSOCIO s(setOf(grids), 1, false, true, QStringLiteral("Socio"));
    const std::int64_t bytes = tv::GridSOCIO::EstimateBytes(60000, 3, 0, false);
    // Two bytes for each of the n × (n − 1) / 2 item pairs, then 8 for each item and grid, then 10
    // for each pair of grids: 3,599,940,000 + 1,440,000 + 90. The cast matters, because the first
    // product does not fit 32 bits.
    EXPECT_EQ(bytes, std::int64_t(60000) * 59999 + 8 * 60000 * 3 + 10 * 9);
    // The test relies on MemoryLimit() lying below the roughly 3.6 GB worked out above.
    const QString why = s.RunRefusal(tv::GridSOCIO::MemoryLimit());
    EXPECT_TRUE(why.contains("60000 items over 3 grids")) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::number(bytes))) << why.toStdString();
    EXPECT_THROW(s.CalcSocioMatches(), fw::RuntimeException);
    EXPECT_FALSE(s.MatchAll);
    // The square of 2^40 does not fit 64 bits. The estimate must throw here, since a wrapped
    // result could look small enough to run.
    EXPECT_THROW(tv::GridSOCIO::EstimateBytes(std::int64_t(1) << 40, 2, 0, false), fw::OutOfMemoryException);
}

// Before a run, matrix readers throw for the absent matrix and a single score is out of bounds,
// while the count is 0 and the sorted list is empty with an upper bound of −1.
TEST(GridSOCIO, AccessorsBeforeARunFail) {
    tv::GridSOCIO s(setOf({ratingsGrid({{0}}), ratingsGrid({{0}})}), 1, false, true, QStringLiteral("Socio"));
    EXPECT_THROW(s.GetMatchG(), fw::NilObjectException);
    EXPECT_THROW(s.GetMatch(0, 0, 1, 0), fw::NilObjectException);
    EXPECT_THROW(s.GetModeScore(0, 0), fw::OutOfBoundsException);
    EXPECT_THROW(s.GetSocioLinksValA(0), fw::NilObjectException);
    EXPECT_EQ(s.CountModeAbove(0), 0);
    EXPECT_EQ(s.GetSocioSort().ubound(1), -1);
}

TEST(GridSOCIO, ExchangeLinksAndScores) {
    // Power 1, a 1..5 construct, ratings differing by 1 in every shared cell.
    auto s = run({ratingsGrid({{0, 1, 2}, {3, 3, 3}}), ratingsGrid({{1, 2, 3}, {4, 4, 4}})}, 1, true, false);
    // The analysis was made with esame false; exchange sets it to true.
    EXPECT_TRUE(s->esame);
    EXPECT_EQ(s->MatchG->at(0, 1), 7500);
    EXPECT_EQ(s->MatchG->at(1, 0), 7500);
    // Exchange links are the same in both directions, so each pair is listed once with the lower
    // grid first, unlike the two entries per pair of the other kinds.
    ASSERT_EQ(s->MatchGSort.count(), 1);
    EXPECT_EQ(s->MatchGSort[0], tv::UMatrix::Pack(0, 1));
    // One score for each grid and common construct: two grids times two constructs.
    EXPECT_EQ(s->GetModeScore(), (fw::Array<double>{75, 75, 75, 75}));
    EXPECT_TRUE(s->MatchI.isEmpty());
    const auto same = run({tvtest::smallGrid(), tvtest::smallGrid(), tvtest::smallGrid()}, 2, true, false);
    EXPECT_EQ(same->MatchG->at(0, 2), 10000);
    for (double score : same->GetModeScore())
        EXPECT_DOUBLE_EQ(score, 100);
    std::int64_t linked = 0, atCutoff = 0;
    double lowest = 0, allLinked = 0, highest = 0;
    // The call returns a count and fills the five variables passed by reference. Three grids make
    // three pairs, all at 100, so a cut-off of 50 keeps every one.
    EXPECT_EQ(same->GetSocioLinksVal(50, linked, atCutoff, lowest, allLinked, highest), 3);
    EXPECT_EQ(linked, 3);   // each pair once
    EXPECT_EQ(atCutoff, 3);
}

// Truncated hundredths drop a real fraction only: a value that is a whole
// number of hundredths but comes out a few units of the last binary place
// below it keeps its number.
TEST(GridSOCIO, TruncatedHundredthsKeepExactValues) {
    // The result is 10000 × (1 − root), cut towards zero or rounded. One binary step above 0.36
    // must still give 6400, while 1e-9 above it is a real fraction, 6399.99999, and gives 6399. So
    // the allowance has to stay under 0.00001 of a hundredth. Below zero, −2000.1 is cut to −2000.
    const struct {
        const char* name;
        double root;
        bool truncate;
        std::int32_t expected;
    } rows[] = {
        {"64 % a hair low", std::nextafter(0.36, 1.0), true, 6400},
        {"64 % a hair high", std::nextafter(0.36, 0.0), true, 6400},
        {"80 % from 1 - 0.8", 0.2, true, 8000},
        {"20 % from 1 - 0.8", 0.8, true, 2000},
        {"a real fraction below", 0.36 + 1e-9, true, 6399},
        {"half a hundredth below", 0.36005, true, 6399},
        {"below the scale", 1.2, true, -2000},
        {"a real fraction below zero", 1.20001, true, -2000},
        {"rounding unchanged", 0.36005, false, 6400},
        {"rounding below", 0.360051, false, 6399},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tv::GridSOCIO::hundredthsOf(row.root, row.truncate), row.expected);
    }
    // Ratings whose mean distance is exactly 0.36, summed to a hair above it.
    auto s = run({ratingsGrid({{1, 2, 1, 1, 3}, {2, 3, 0, 2, 0}, {0, 0, 4, 1, 2}, {1, 4, 0, 1, 0}, {1, 0, 2, 4, 1}}),
                  ratingsGrid({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}})},
                 1, true, false);
    // The ratings of the first grid add up to 36 and the second grid is all 0, so the mean
    // distance is 36 / 4 / 25 = 0.36 and the link 64 %.
    EXPECT_EQ(s->MatchG->at(0, 1), 6400);
    EXPECT_DOUBLE_EQ(s->MatchG->GetData(0, 1), 64);
}

TEST(GridSOCIO, ExchangeReadsEachGridsConstructsThroughTheCommonOrder) {
    // Grid B stores the two shared constructs the other way round.
    auto a = ratingsGrid({{0, 0}, {4, 4}});
    auto b = ratingsGrid({{4, 4}, {0, 0}});
    // Constructs are paired by their pole names. After the swap the {4, 4} row of b is l1, as it
    // is in a, and every shared cell agrees.
    b->Constructs->GetConstruct(0)->SetEndRangeStr("l1", "r1");
    b->Constructs->GetConstruct(1)->SetEndRangeStr("l0", "r0");
    auto s = run({a, b}, 1, true, false);
    EXPECT_EQ(s->MatchG->at(0, 1), 10000);
    // Takes a grid and a common position and gives the stored position: common construct 0 is the
    // second one stored in grid 1.
    EXPECT_EQ(s->CommonConstruct(1, 0), 1);
    fw::Array<std::int64_t> counts;
    // Averages each common construct over the grids whose score reaches the cut-off, and counts
    // those grids. Both grids count for both constructs here.
    auto means = s->CalcModeMeans(0, counts);
    EXPECT_EQ(counts, (fw::Array<std::int64_t>{2, 2}));
    EXPECT_DOUBLE_EQ(means->Data(0, 0), 0);
    EXPECT_DOUBLE_EQ(means->Data(1, 1), 4);
    // No score reaches 101, so the counts are 0 and the means stay 0 instead of coming from a
    // division by zero.
    auto none = s->CalcModeMeans(101, counts);
    EXPECT_EQ(counts, (fw::Array<std::int64_t>{0, 0}));
    EXPECT_DOUBLE_EQ(none->Data(1, 1), 0);
}

TEST(GridSOCIO, LinkSummaryTexts) {
    auto s = run({ratingsGrid({{0, 1, 2, 3}}), ratingsGrid({{1, 2, 3, 4}})}, 1, false, true);
    const auto texts = s->GetSocioLinksValA(75);
    EXPECT_EQ(QStringList(texts.begin(), texts.end()),
              (QStringList{"2", "2", "2", "75.00", "75.00", "75.01", "75.00"}));
    // Both scores are exactly 75. They count at a cut-off of 75 and drop out one hundredth above
    // it.
    EXPECT_EQ(s->CountModeAbove(75), 2);
    EXPECT_EQ(s->CountModeAbove(75.01), 0);
    EXPECT_DOUBLE_EQ(s->GetSOCIOLinkedVal(), 75);
}

fw::Array<fw::Ref<tv::OStyle>> twoStyles() { return {fw::Ref<tv::OStyle>::make(), fw::Ref<tv::OStyle>::make()}; }

TEST(GridSOCIOReports, ModeValuesRankFromTheBestDown) {
    // One offset of 2 in four cells: the mean distance 0.125, 87.50 each.
    auto s = run({ratingsGrid({{0, 0, 0, 0}}), ratingsGrid({{0, 0, 0, 2}})}, 1, false, true);
    tvtest::RecordingStream out(QStringLiteral("-##0.00"));
    s->OutputModeValues(0, 2, out, twoStyles());
    const QStringList lines = out.text().split('\n');
    EXPECT_EQ(lines[0], QStringLiteral("Sorted mode constructs for 2 grids with 4 elements in common"));
    // Equal scores still get their own rank numbers, 1 and 2. The ranks start on the third line,
    // after the heading and a blank line.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  1:  87.50 "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("  2:  87.50 "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("l0"))) << lines[2].toStdString();
    s->OutputModeValues(87.51, 2, out, twoStyles());
    // The text holds one heading, so the second report does not follow on from the first. With the
    // cut-off a hundredth above both scores, no ranked line is left.
    EXPECT_EQ(out.text(), QStringLiteral("Sorted mode constructs for 2 grids with 4 elements in common\n\n\n"));
}

TEST(GridSOCIOReports, SortedLinksWithAndWithoutOneGrid) {
    auto s = run({ratingsGrid({{0, 1, 2}}), ratingsGrid({{0, 1, 2}, {4, 4, 0}}), ratingsGrid({{4, 3, 2}})}, 2, false,
                 true);
    tvtest::RecordingStream out(QStringLiteral("-##0.00"));
    // The third argument picks a grid by its number from 0; −1 lists the links of all grids.
    s->OutputSocioNetSortedText(0, 2, -1, out, twoStyles());
    QStringList lines = out.text().split('\n');
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" [Power: 2]")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  1: 100.00 "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" --> ")));
    s->OutputSocioNetSortedText(0, 2, 2, out, twoStyles());
    lines = out.text().split('\n');
    // Only the links to grid 3, numbered 1, 2 without gaps.
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  1: ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("  2: ")));
    EXPECT_TRUE(lines[4].isEmpty());
    auto ex = run({ratingsGrid({{0, 1, 2}}), ratingsGrid({{1, 2, 3}})}, 1, true, false);
    ex->OutputSocioNetSortedText(0, 2, -1, out, twoStyles());
    lines = out.text().split('\n');
    // An exchange link has no direction, so it is drawn with a plain dash where the others have an
    // arrow.
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" -- "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].isEmpty());   // each pair once
}

TEST(GridSOCIOReports, ExchangeModeValuesNameConstructsThroughTheCommonOrder) {
    auto a = ratingsGrid({{0, 0}, {4, 4}});
    auto b = ratingsGrid({{4, 4}, {0, 1}});
    b->Constructs->GetConstruct(0)->SetEndRangeStr("l1", "r1");
    b->Constructs->GetConstruct(1)->SetEndRangeStr("l0", "r0");
    auto s = run({a, b}, 1, true, false);
    tvtest::RecordingStream out(QStringLiteral("-##0.00"));
    s->OutputModeValues(0, 2, out, twoStyles());
    const QStringList lines = out.text().split('\n');
    // Common construct 0 (l0/r0) differs by 1 in one of two cells: 87.50;
    // the other matches exactly. Every line's label names l0 or l1 with the
    // score that belongs to it.
    for (int i = 2; i < 6; ++i) {
        const bool first = lines[i].contains(QStringLiteral("l0"));
        // Grid B stores l1 first. A label taken by stored position would put l1 beside 87.50 and
        // l0 beside 100.00 for that grid, which this check catches.
        EXPECT_TRUE(lines[i].contains(first ? QStringLiteral(" 87.50 ") : QStringLiteral("100.00"))) << lines[i].toStdString();
    }
}

TEST(GridSOCIOReports, MatrixNeedsARun) {
    tv::GridSOCIO s(setOf({ratingsGrid({{0}}), ratingsGrid({{0}})}), 1, false, true, QStringLiteral("Socio"));
    tvtest::RecordingStream out(QStringLiteral("-##0.00"));
    EXPECT_THROW(s.OutputSocioNetMatrixText(2, out, twoStyles()), fw::NilObjectException);
    auto r = run({ratingsGrid({{0, 1, 2, 3}}), ratingsGrid({{1, 2, 3, 4}})}, 1, false, true);
    r->OutputSocioNetMatrixText(2, out, twoStyles());
    const QString text = out.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Grid match values for 2 grids with 4 elements in common\n\n")));
    // The diagonal shows each grid against itself as 100.00; both directions between the two grids
    // are 75.00.
    EXPECT_TRUE(text.contains(QStringLiteral("100.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("75.00")));
}

QStringList constructNotes(tv::Grid& g) {
    QStringList out;
    for (std::int64_t k = 0; k < g.Constructs->Count(); ++k)
        out << g.Constructs->GetConstruct(k)->note;
    return out;
}

TEST(GridSOCIOModeGrids, ConstructModeGridTakesScoresAtOrAboveTheCutoff) {
    // Grid 1's second construct has no counterpart: its score is lower.
    auto a = ratingsGrid({{0, 1, 2}});
    auto b = ratingsGrid({{0, 1, 2}, {4, 0, 4}});
    a->setData("Name", "A");
    b->setData("Name", "B");
    auto s = run({a, b}, 1, false, true);
    const double low = s->GetModeScore(1, 1);
    // The table below needs a score under 100, since its rows at cut-off 100 expect this construct
    // to be left out or marked.
    ASSERT_LT(low, 100);
    // Constructs at or above the cut-off are copied. A reference grid also adds those of its own
    // constructs that fall short, with a note starting with "*". At 100 that is the second
    // construct of grid 1; at 101 nothing qualifies, so both of its constructs come in marked.
    const struct {
        double cutoff;
        std::int64_t reference;
        QStringList notes;
    } cases[] = {
        {0, -1, {"", "", ""}},
        {100, -1, {"", ""}},
        {low, -1, {"", "", ""}},   // a score equal to the cut-off is taken
        {100, 1, {"", "", "*"}},
        {101, 1, {"*", "*"}},
    };
    for (const auto& c : cases) {
        auto m = s->MakeModeGrid(c.cutoff, 0, c.reference, false, 0);
        EXPECT_EQ(m->Elements->Count(), 3);
        const QStringList notes = constructNotes(*m);
        ASSERT_EQ(notes.size(), c.notes.size()) << c.cutoff;
        for (qsizetype i = 0; i < notes.size(); ++i)
            EXPECT_EQ(notes[i].startsWith('*'), c.notes[i] == "*") << c.cutoff << " " << notes[i].toStdString();
    }
}

TEST(GridSOCIOModeGrids, ElementModeGridAndExchangeConstructs) {
    auto s = run({ratingsGrid({{0, 1}, {2, 3}}), ratingsGrid({{0, 4}, {2, 3}})}, 1, false, false);
    auto m = s->MakeModeGrid(0, 0, -1, false, 0);
    // The items are elements in this analysis, so the mode grid keeps the two common constructs
    // and gathers two elements from each of the two grids.
    EXPECT_EQ(m->Constructs->Count(), 2);
    EXPECT_EQ(m->Elements->Count(), 4);
    // Exchange: grid B stores the shared constructs the other way round; the
    // mode grid copies each by its common position.
    auto a = ratingsGrid({{0, 0}, {4, 4}});
    auto b = ratingsGrid({{4, 4}, {0, 0}});
    b->Constructs->GetConstruct(0)->SetEndRangeStr("l1", "r1");
    b->Constructs->GetConstruct(1)->SetEndRangeStr("l0", "r0");
    auto ex = run({a, b}, 1, true, false);
    auto g = ex->MakeModeGrid(0, 0, -1, false, 0);
    ASSERT_EQ(g->Constructs->Count(), 4);
    for (std::int64_t k = 0; k < 4; ++k) {
        auto c = g->Constructs->GetConstruct(k);
        // The label and the ratings must come from the same stored construct: l0 goes with 0 and
        // l1 with 4, whichever grid the copy came from.
        EXPECT_EQ(c->Value(0).toInt64(), c->GetEndRangeStr(false) == "l0" ? 0 : 4);
    }
}

TEST(GridSOCIOModeGrids, ExchangeGridOfMeanRatings) {
    auto s = run({ratingsGrid({{0, 1}, {4, 4}}), ratingsGrid({{1, 2}, {4, 4}})}, 1, true, false);
    // With the fourth argument true, the copies of a common construct become one construct of mean
    // ratings; the last argument is the number of decimals kept.
    auto rounded = s->MakeModeGrid(0, 0, -1, true, 0);
    ASSERT_EQ(rounded->Constructs->Count(), 2);
    EXPECT_EQ(rounded->Elements->Count(), 2);
    auto c0 = rounded->Constructs->GetConstruct(0);
    // The weight is the number of grids that went into the mean.
    EXPECT_EQ(c0->Weight, 2);
    EXPECT_EQ(c0->GetEndRangeStr(false), QStringLiteral("l0"));
    EXPECT_EQ(c0->Value(0).toInt64(), 1);   // mean 0.5, halves away from zero
    EXPECT_EQ(c0->Value(1).toInt64(), 2);
    auto real = s->MakeModeGrid(0, 0, -1, true, 2);
    EXPECT_DOUBLE_EQ(real->Constructs->GetConstruct(0)->Value(0).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(real->Constructs->GetConstruct(1)->Value(1).toDouble(), 4);
    // With no score at the cut-off there are no constructs to average, yet the grid still gets the
    // common elements.
    auto none = s->MakeModeGrid(101, 0, -1, true, 0);
    EXPECT_EQ(none->Constructs->Count(), 0);
    EXPECT_EQ(none->Elements->Count(), 2);
}

TEST(GridSOCIOMetaGrid, OtherGridsLinkedToTheTarget) {
    auto a = ratingsGrid({{0, 1, 2}});
    auto b = ratingsGrid({{0, 1, 2}, {4, 4, 0}});
    auto c = ratingsGrid({{4, 3, 2}});
    a->setData("Name", "A");
    b->setData("Name", "B");
    c->setData("Name", "B");
    auto s = run({a, b, c}, 1, false, true);
    auto meta = tv::Grid::New();
    meta->setData("ClassFlags", fw::Variant::fromInt64(2));
    const auto duplicates = s->MakeMetaGrid(meta, 0, 80);
    // The name shared by b and c is reported once, but both grids still become elements.
    EXPECT_EQ(duplicates, (fw::Array<QString>{"B"}));
    ASSERT_EQ(meta->Elements->Count(), 2);
    EXPECT_EQ(meta->Data("Context").toString(), QStringLiteral("links from 2 grids to A"));
    EXPECT_EQ(meta->Data("Annotation").toString(), QStringLiteral("B, B"));
    auto k = meta->Constructs->GetConstruct(0);
    // The target is the column here, so these are the links from grids 1 and 2 to grid 0, not the
    // ones from it.
    const double v1 = s->MatchG->GetData(1, 0), v2 = s->MatchG->GetData(2, 0);
    EXPECT_DOUBLE_EQ(k->Ranges[0]->Min, std::min(v1, v2));
    EXPECT_DOUBLE_EQ(k->Ranges[0]->Max, std::max(v1, v2));
    EXPECT_EQ(k->Ranges[1]->Name, QStringLiteral("low"));
    // The low range ends one hundredth under the cut-off, so at two decimals it neither overlaps
    // the range that starts at 80 nor leaves a gap.
    EXPECT_DOUBLE_EQ(k->Ranges[1]->Max, 79.99);
    EXPECT_DOUBLE_EQ(k->Ranges[2]->Min, 80);
    // Ratings are stored as offsets from the scale's lowest value, which is the weakest link here,
    // so the smaller of the two is stored as 0.
    EXPECT_DOUBLE_EQ(k->Value(0).toDouble(), v1 - std::min(v1, v2));
    EXPECT_THROW(s->MakeMetaGrid(tv::Grid::New(), -1, 80), fw::OutOfBoundsException);
}

// Supplies the three link styles that the socionet looks up by name: "Line" for exchange links,
// "Arrow" for the stronger direction of a pair and "Arrow-" for the weaker.
fw::Ref<tv::Map> styleNet() {
    auto net = tv::Map::New();
    for (const char* name : {"Line", "Arrow", "Arrow-"})
        net->AddLinkStyle(QString::fromLatin1(name), 0, fw::Color(), fw::Color());
    return net;
}

TEST(GridSOCIOSocionet, GridsOnAnEllipseLinksAscendingAndTheLevel) {
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 4; ++i)
        grids << ratingsGrid({{0, 1, 2}, {i % 5, 4, 0}});
    auto s = run(grids, 1, false, true);
    s->OutputSocionetMap(styleNet(), 100, 0, true, 2, QStringLiteral("Set"));
    ASSERT_TRUE(s->itsMap);
    auto& net = *s->itsMap;
    const std::int64_t x0 = net.Nodes[0]->left, y0 = net.Nodes[0]->top;
    // Offsets from the centre of the ellipse, which is three times as wide as it is high. The
    // first grid sits at −100 vertically, so the centre is 100 below its top; that is why 100 is
    // added in the check.
    const QList<QPair<int, int>> corners{{0, -100}, {300, 0}, {0, 100}, {-300, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(net.Nodes[k]->left - x0, corners[k].first) << k;
        EXPECT_EQ(net.Nodes[k]->top - y0, corners[k].second + 100) << k;
    }
    // Four grids with a link to each of the other three.
    ASSERT_EQ(net.Links.count(), 12);
    double previous = -1e9;
    // The second argument is returned when the name is not found. A missing "Arrow-" would give
    // the same number as "Arrow", which the later check for inequality would show.
    const std::int64_t arrow = net.FindLinkStyleN("Arrow", 0), weaker = net.FindLinkStyleN("Arrow-", arrow);
    int strong = 0;
    for (const auto& link : net.Links) {
        EXPECT_GE(link->label.toDouble(), previous);
        previous = link->label.toDouble();
        strong += link->type[0] == arrow ? 1 : 0;
        EXPECT_TRUE(link->type[0] == arrow || link->type[0] == weaker);
    }
    EXPECT_NE(arrow, weaker);
    EXPECT_EQ(strong, 6);   // the stronger of each two directions
    EXPECT_EQ(net.Nodes.count(), 6);   // grids, the level node, the caption
    auto ex = run({ratingsGrid({{0, 1, 2}}), ratingsGrid({{1, 2, 3}})}, 1, true, false);
    ex->OutputSocionetMap(styleNet(), 100, 0, false, 2, QStringLiteral("Set"));
    ASSERT_EQ(ex->itsMap->Links.count(), 1);
    EXPECT_EQ(ex->itsMap->Links[0]->type[0], ex->itsMap->FindLinkStyleN("Line", 0));
    EXPECT_EQ(ex->itsMap->Links[0]->label, QStringLiteral("75.00"));
}

TEST(GridSOCIOSocionet, WeakerDirectionFirstAndTheLevelNode) {
    // Grid 1 reproduces grid 0's construct at 80 %; grid 0 reproduces grid
    // 1's two constructs at 80 % and 60 %, 70 % on average.
    auto s = run({ratingsGrid({{0, 0, 0, 0, 0}}), ratingsGrid({{1, 1, 1, 1, 0}, {2, 2, 2, 2, 0}})}, 1, false, true);
    // The distances to grid 1's constructs are 4 / 20 = 0.2 and 8 / 20 = 0.4, so they match at 80
    // and 60. Grid 1 is credited with its better match, 80; grid 0 must answer for both and gets
    // the mean, 70.
    ASSERT_DOUBLE_EQ(s->MatchG->GetData(1, 0), 80);
    ASSERT_DOUBLE_EQ(s->MatchG->GetData(0, 1), 70);
    // The cut-off of 75 lies between the two links. It does not remove the weaker one from the
    // map.
    s->OutputSocionetMap(styleNet(), 100, 75, false, 2, QStringLiteral("Set"));
    auto& net = *s->itsMap;
    ASSERT_EQ(net.Links.count(), 2);
    EXPECT_EQ(net.Links[0]->label, QStringLiteral("70.00"));
    EXPECT_EQ(net.Links[0]->type[0], net.FindLinkStyleN("Arrow-", 0));
    EXPECT_EQ(net.Links[1]->label, QStringLiteral("80.00"));
    EXPECT_EQ(net.Links[1]->type[0], net.FindLinkStyleN("Arrow", 0));
    EXPECT_TRUE(net.CutoffNode());
    // The level shows the value of the lowest link that reaches the cut-off, 80.00, and not the 75
    // that was passed in.
    EXPECT_EQ(net.LinkLevelStr(0), QStringLiteral("80.00"));
}

// A window that only has a title.
class TitledWindow : public tv::GridWindowInterface {
public:
    explicit TitledWindow(QString title) : title_(std::move(title)) {}
    void InitFromGrid() override {}
    void Show() override {}
    void setTitle(const QString& title) override { title_ = title; }
    QString Title() const override { return title_; }
    void Close() override {}

private:
    QString title_;
};

// The caption keeps its lines, counts its links in the right number, and a
// grid without a Name is named by its title.
TEST(GridSOCIOSocionet, TheCaptionKeepsItsLinesAndANamelessGridShowsItsTitle) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Ben's grid.tgrid"));
    QFile made(file);
    // Creates an empty file, so that the path given to the grid below exists on disk.
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const auto window = fw::Ref<TitledWindow>::make(QStringLiteral("Untitled 3"));   // the grid holds it weakly
    const auto grids = [&] {
        QList<fw::Ref<tv::Grid>> g;
        for (int i = 0; i < 3; ++i)
            g << ratingsGrid({{0, 1, 2}, {i, 4, 0}});
        // Each grid has one source for its name: the first a Name, the second its file, shown
        // without the extension, and the third its window's title.
        g[0]->setData("Name", "Ann");
        g[1]->setitsFile(fw::FolderItem::fromNativePath(file));
        g[2]->setItsWindow(window);
        return g;
    };
    const struct {
        const char* name;
        qsizetype grids;
        bool exchange;
        fw::Ref<tv::Map> styles;
        const char* links;
    } rows[] = {
        {"one link, no styles", 2, true, tv::Map::New(), "All 1 link drawn at "},
        {"two links, no styles", 2, false, tv::Map::New(), "All 2 links drawn at "},
        {"six links, styles named", 3, false, styleNet(), "All 6 links drawn at "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An exchange run of two grids gives one link, the other kind gives two, and three grids
        // give six. Those are the counts in the captions, with "link" in the singular for one.
        auto s = run(grids().mid(0, row.grids), 1, row.exchange, !row.exchange);
        s->OutputSocionetMap(row.styles, 100, 0, true, 2, QStringLiteral("Set"));
        auto& net = *s->itsMap;
        // The caption is added last, after the grids and the level node, so it can be found
        // without knowing the number of grids.
        const fw::Ref<tv::Node> caption = net.Nodes.last();
        EXPECT_EQ(caption->type, net.FindStyleN(QStringLiteral("Title"), -1));
        const QStringList lines = caption->label.split(QChar(13));
        ASSERT_EQ(lines.size(), 3) << qPrintable(caption->label);
        EXPECT_TRUE(lines[2].startsWith(QString::fromLatin1(row.links))) << qPrintable(lines[2]);
        // Lays the label out, after which num has one entry per line. A count other than three
        // would mean that the breaks were lost or a line was wrapped.
        caption->CalcRect();
        EXPECT_EQ(caption->num.count(), 3) << "laid out on its three lines";
        const QStringList names{QStringLiteral("Ann"), QStringLiteral("Ben's grid"), QStringLiteral("Untitled 3")};
        for (qsizetype k = 0; k < row.grids; ++k)
            EXPECT_EQ(net.Nodes[k]->label, names[k]);
    }
}

} // namespace

namespace {

TEST(GridSOCIOItems, TheItemTableNamesEveryItemWithItsScore) {
    auto a = ratingsGrid({{0, 1, 2, 3}, {4, 4, 0, 0}});
    auto b = ratingsGrid({{1, 2, 3, 4}});
    a->setData("Name", "A");
    b->setData("Name", "B");
    auto constructs = run({a, b}, 1, false, true);
    const auto table = constructs->GetContentx(2);
    ASSERT_EQ(table.rows(), 3);
    ASSERT_EQ(table.columns(), 5);
    // Rows follow the item numbering, so row 2 comes after the two constructs of A and is the
    // single construct of B.
    const QStringList row2{table(2, 0), table(2, 1), table(2, 2)};
    EXPECT_EQ(row2, (QStringList{"B", "l0", "r0"}));
    // The last column is the item's score, kept in hundredths in MatchI and shown with two
    // decimals.
    EXPECT_EQ(table(0, 4), tv::StringU::NStr(constructs->MatchI[0] * 0.01, "##0.00", " "));
    auto elements = run({ratingsGrid({{0, 1, 2}, {1, 1, 1}}), ratingsGrid({{0, 1, 2}, {1, 1, 1}})}, 1, false, false);
    const auto byElement = elements->GetContentx(2);
    ASSERT_EQ(byElement.rows(), 6);
    ASSERT_EQ(byElement.columns(), 3);
    // Each grid has three elements, so row 4 is element 1 of the second grid. Element rows have
    // one name where construct rows have two poles, hence fewer columns.
    EXPECT_EQ(byElement(4, 1), QStringLiteral("E1"));
    EXPECT_EQ(byElement(4, 2), QStringLiteral("100.00"));
}

TEST(GridSOCIOModeGrids, TheOlderExchangeGridKeepsTheFirstGridsValuesAndAddsTheMeans) {
    auto s = run({ratingsGrid({{0, 1}, {4, 4}}), ratingsGrid({{1, 2}, {4, 4}})}, 1, true, false);
    auto grid = s->MakeModeGridExchange1(0, 99);
    ASSERT_EQ(grid->Constructs->Count(), 2);
    auto c0 = grid->Constructs->GetConstruct(0);
    EXPECT_EQ(c0->Weight, 2);
    // Two columns with the first grid's own ratings, 0 and 1, are followed by two with the means
    // over both grids, 0.5 and 1.5.
    ASSERT_EQ(c0->Count(), 4);
    EXPECT_EQ(c0->Value(0).toInt64(), 0);
    EXPECT_DOUBLE_EQ(c0->Value(2).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(c0->Value(3).toDouble(), 1.5);
    EXPECT_EQ(s->MakeModeGridExchange1(101, 0)->Constructs->Count(), 0);
}

} // namespace

namespace {

TEST(GridSOCIOLinks, TheSortedLinksAreTheMatrixSortOfTheLinks) {
    // Equal grids give equal links: the order among equal values is row by row.
    QList<fw::Ref<tv::Grid>> grids;
    for (int g = 0; g < 5; ++g)
        grids << ratingsGrid({{0, 1, 2, 3}, {g % 2, 2, 4, 0}});
    const auto s = run(grids, 1, false, true);
    // The grids alternate between two sets of ratings, so many links are equal. The whole lists
    // are compared, which means that any change to the order among equal links shows up here.
    EXPECT_EQ(s->MatchGSort, tv::UMatrix::Sort(s->MatchG->GetMatrixCopyD(), QStringLiteral("nodiag")));
    // Five grids with links to four others each; the diagonal is left out.
    EXPECT_EQ(s->MatchGSort.count(), 20);
}

} // namespace
