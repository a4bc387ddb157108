// Symbol sequences, automaton states and the automaton model search.
#include <cmath>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "numeric/cAutomaton.h"
#include "numeric/cSequence.h"
#include "util/OStream.h"
#include "util/cText.h"

namespace {

tv::cSequence sequenceOf(const QString& text) {
    tv::cSequence s;
    tv::cText source(text);
    s.SeqLoad(source);
    return s;
}

QString listing(const auto& dump) {
    tv::OStream out(QStringLiteral("-0"), 1000);
    out.Seteol(QStringLiteral("\n"));
    dump(out);
    return out.GetString(true);
}

// "a→1, b→2 | a→1": each state's transitions in creation order, states 1-based.
QString shape(const tv::cAutomaton& m) {
    QStringList states;
    for (const tv::cState& s : m.mStates) {
        QStringList moves;
        for (const auto& [symbol, index] : s.mTransitions)
            moves << symbol + QStringLiteral("→") + QString::number(m.GetTransition(index).mNextState + 1);
        states << (moves.isEmpty() ? QStringLiteral("(none)") : moves.join(QStringLiteral(", ")));
    }
    return states.join(QStringLiteral(" | "));
}

double costOf(tv::cAutomaton& m, const tv::cSequence& s) {
    EXPECT_TRUE(m.SetupCounts(s));
    m.SetupProbabilities();
    return m.NLOGP();
}

// Models of exactly `complexity`, enumerated with that limit.
int exactModels(const QString& text, std::int64_t complexity, std::int64_t type = tv::cAutomaton::kStates) {
    const tv::cSequence s = sequenceOf(text);
    tv::cAutomaton m(type);
    int n = 0;
    while (m.BuildNext(s, complexity))
        n += m.GetComplexity() == complexity;
    return n;
}

TEST(cSequence, SymbolsAreRunsBetweenBlanks) {
    const struct Row {
        const char* text;
        QStringList symbols;
    } rows[] = {
        {"a  b", {"a", "b"}},
        {" a b ", {"a", "b"}},
        {"a\tb c", {"a\tb", "c"}},
        {"a b\rc", {"a", "b", "c"}},
        {"a b\nc", {"a", "b", "c"}},
        {"a b\r\n\r\nc", {"a", "b", "c"}},
        {"A a", {"A", "a"}},
        {"", {}},
        {"   \n\n  ", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(sequenceOf(QString::fromUtf8(row.text)).mSeq, row.symbols);
    }
    EXPECT_EQ(sequenceOf(QString()).Bound(), -1);
}

TEST(cSequence, LoadAppendsAndDumpNumbersFromOne) {
    tv::cSequence s = sequenceOf(QStringLiteral("a b"));
    EXPECT_EQ(listing([&](tv::OStream& o) { s.Dump(o); }), "  1: a\n  2: b\n");
    tv::cText more(QStringLiteral("c"));
    s.SeqLoad(more);
    EXPECT_EQ(s.Bound(), 2);
    EXPECT_EQ(s.GetSym(2), "c");
    EXPECT_THROW(s.GetSym(3), fw::OutOfBoundsException);
    EXPECT_THROW(s.GetSym(-1), fw::OutOfBoundsException);
    s.Empty();
    EXPECT_EQ(s.Bound(), -1);

    tv::cSequence many = sequenceOf(QStringLiteral("x ").repeated(1000));
    const QStringList lines = listing([&](tv::OStream& o) { many.Dump(o); }).split('\n');
    EXPECT_EQ(lines[998], "999: x");
    EXPECT_EQ(lines[999], "1000: x");
}

TEST(cState, MapsSymbolsExactlyInCreationOrder) {
    tv::cState s;
    EXPECT_EQ(s.GetTransition(QStringLiteral("a")), -1);
    s.AddTransition(QStringLiteral("a"), 3);
    s.AddTransition(QStringLiteral("a"), 5);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.GetTransition(QStringLiteral("a")), 5);
    s.AddTransition(QStringLiteral("A"), 1);
    s.AddTransition(QStringLiteral("b"), 2);
    EXPECT_EQ(s.GetTransition(QStringLiteral("A")), 1);
    EXPECT_EQ(s.GetTransition(std::int64_t(0)), 5);
    EXPECT_EQ(s.GetTransition(std::int64_t(2)), 2);
    EXPECT_THROW(s.GetTransition(std::int64_t(3)), fw::OutOfBoundsException);

    tv::cState copy(s);
    copy.RemoveTransition(QStringLiteral("A"));
    copy.AddTransition(QStringLiteral("c"), 0);
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.GetTransition(QStringLiteral("c")), -1);
    EXPECT_EQ(copy.GetTransition(std::int64_t(1)), 2);
}

TEST(cState, CountsProbabilitiesAndCosts) {
    tv::cState::Transitions list{tv::cTransition(0, 0, false, 0), tv::cTransition(1, 0, false, 1)};
    tv::cState none;
    none.SetupProbabilities(list);
    EXPECT_EQ(none.totTrans, 0);
    EXPECT_EQ(none.NLOGP(list), 0);
    EXPECT_EQ(listing([&](tv::OStream& o) { none.Dump(o, list); }), "");

    tv::cState one;
    one.AddTransition(QStringLiteral("a"), 0);
    list[0].mCount = 2;
    one.SetupProbabilities(list);
    EXPECT_EQ(one.totTrans, 2);
    EXPECT_EQ(list[0].mProbability, 1);
    EXPECT_EQ(one.NLOGP(list), 0);

    tv::cState two;
    two.AddTransition(QStringLiteral("a"), 0);
    two.AddTransition(QStringLiteral("b"), 1);
    list[1].mCount = 2;
    two.SetupProbabilities(list);
    EXPECT_EQ(list[1].mProbability, 0.5);
    EXPECT_DOUBLE_EQ(two.NLOGP(list), 4 * std::log(2.0));

    list[1].mCount = 3;
    list[0].mCount = 1;
    two.SetupProbabilities(list);
    EXPECT_EQ(listing([&](tv::OStream& o) { two.Dump(o, list); }), "  a: 1 (1)  0.25\n  b: 2 (3)  0.75\n");
    two.ZeroCounts(list);
    EXPECT_EQ(list[0].mCount + list[1].mCount, 0);
    EXPECT_EQ(two.totTrans, 4);

    tv::cState outside;
    outside.AddTransition(QStringLiteral("z"), 7);
    EXPECT_THROW(outside.NLOGP(list), fw::OutOfBoundsException);
}

TEST(cTransition, NothingCountedCostsNothing) {
    tv::cTransition t(4, 1, true, 2);
    EXPECT_EQ(t.mSeqPos, 4);
    EXPECT_EQ(t.mCurrState, 1);
    EXPECT_TRUE(t.mNewState);
    EXPECT_EQ(t.mNextState, 2);
    // A total of 0 and a count of 0 would be 0/0 and 0·ln 0.
    t.SetProbability(0);
    EXPECT_EQ(t.mProbability, 0);
    EXPECT_EQ(t.NLOGP(), 0);
    t.mCount = 1;
    t.SetProbability(0);
    EXPECT_EQ(t.mProbability, 0);
}

TEST(cAutomaton, EnumeratesTheWorkedOrder) {
    const tv::cSequence s = sequenceOf(QStringLiteral("a b a b"));
    const double c = 3 * std::log2(3.0) - 2;
    const struct Row {
        const char* shape;
        double cost;
    } rows[] = {
        {"a→1, b→1", 4},         {"a→1, b→2 | a→1", c},      {"a→1, b→2 | a→2, b→1", 4},
        {"a→1, b→2 | a→2, b→2", 4}, {"a→2 | b→1", 0},       {"a→2, b→1 | b→2, a→1", 4},
        {"a→2, b→2 | b→2, a→1", 4}, {"a→2 | b→2, a→2", c},
    };
    tv::cAutomaton m(tv::cAutomaton::kStates);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        ASSERT_TRUE(m.BuildNext(s, 2));
        EXPECT_EQ(shape(m), QString::fromUtf8(row.shape));
        EXPECT_NEAR(costOf(m, s), row.cost, 1e-12);
    }
    EXPECT_FALSE(m.BuildNext(s, 2));
    EXPECT_EQ(shape(m), "(none)");
    EXPECT_EQ(m.GetComplexity(), 1);
    EXPECT_EQ(m.GetLastTransition(), nullptr);
    // The next call starts again.
    ASSERT_TRUE(m.BuildNext(s, 2));
    EXPECT_EQ(shape(m), "a→1, b→1");
}

TEST(cAutomaton, CountsModelsOfEachComplexity) {
    const struct Row {
        const char* text;
        std::int64_t complexity;
        std::int64_t type;
        int models;
    } rows[] = {
        {"a b a b", 1, 0, 1},     {"a b a b", 2, 0, 7},     {"a b a b", 3, 0, 15},
        {"a b a b a b", 1, 0, 1}, {"a b a b a b", 2, 0, 7}, {"a b a b a b", 3, 0, 39},
        {"a b a b a b", 4, 0, 92}, {"a", 1, 0, 1},         {"a", 2, 0, 1},
        {"a", 3, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " " + std::to_string(row.complexity));
        EXPECT_EQ(exactModels(QString::fromUtf8(row.text), row.complexity, row.type), row.models);
    }
    // All models of at most the limit.
    const tv::cSequence s = sequenceOf(QStringLiteral("a b a b"));
    tv::cAutomaton m(tv::cAutomaton::kStates);
    int all = 0;
    while (m.BuildNext(s, 3))
        ++all;
    EXPECT_EQ(all, 23);
    const tv::cSequence one = sequenceOf(QStringLiteral("a"));
    for (const std::int64_t limit : {0, 1, 2, 3}) {
        tv::cAutomaton a(tv::cAutomaton::kStates);
        int n = 0;
        while (a.BuildNext(one, limit)) {
            ++n;
            EXPECT_EQ(costOf(a, one), 0);
        }
        EXPECT_EQ(n, limit <= 1 ? 1 : 2) << limit;
    }
}

TEST(cAutomaton, ComplexityInTransitions) {
    const tv::cSequence s = sequenceOf(QStringLiteral("a b a b"));
    tv::cAutomaton m(tv::cAutomaton::kTransitions);
    QList<std::int64_t> transitions;
    while (m.BuildNext(s, 2))
        transitions << m.GetComplexity();
    EXPECT_EQ(transitions, (QList<std::int64_t>{2, 2, 4, 4, 3}));
}

TEST(cAutomaton, AnEmptySequenceHasOneModel) {
    const tv::cSequence s;
    tv::cAutomaton m(tv::cAutomaton::kStates);
    ASSERT_TRUE(m.BuildNext(s, 5));
    EXPECT_EQ(costOf(m, s), 0);
    EXPECT_EQ(listing([&](tv::OStream& o) { m.Dump(o); }), "State: 1 (0)\n");
    EXPECT_FALSE(m.BuildNext(s, 5));
    EXPECT_FALSE(m.BuildNext(s, 5));
    m.Empty();
    EXPECT_TRUE(m.BuildNext(s, 5));
}

TEST(cAutomaton, ACopyKeepsItsCounts) {
    const tv::cSequence s = sequenceOf(QStringLiteral("a b a b"));
    tv::cAutomaton m(tv::cAutomaton::kStates);
    std::optional<tv::cAutomaton> kept;
    while (m.BuildNext(s, 2)) {
        if (costOf(m, s) == 0)
            kept.emplace(m);
    }
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(listing([&](tv::OStream& o) { kept->Dump(o); }),
              "State: 1 (2)\n  a: 2 (2)  1\nState: 2 (2)\n  b: 1 (2)  1\n");
    EXPECT_EQ(shape(m), "(none)");
}

TEST(cAutomaton, IndicesOutsideTheModelAreRefused) {
    const tv::cSequence s = sequenceOf(QStringLiteral("a b"));
    tv::cAutomaton m(tv::cAutomaton::kStates);
    EXPECT_THROW(m.GetState(1), fw::OutOfBoundsException);
    EXPECT_THROW(m.GetTransition(0), fw::OutOfBoundsException);
    // A sequence that is not a path of the model.
    EXPECT_THROW(m.SetupCounts(s), fw::OutOfBoundsException);
    ASSERT_TRUE(m.BuildNext(s, 1));
    EXPECT_EQ(m.GetLastTransition(), &m.GetTransition(1));
    EXPECT_THROW(m.GetTransition(2), fw::OutOfBoundsException);
    EXPECT_THROW(m.GetState(-1), fw::OutOfBoundsException);
}

} // namespace
