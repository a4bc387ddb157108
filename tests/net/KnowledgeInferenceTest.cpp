// Propagation, definitions, exploration, model counts, necessary values,
// probes and abduction, read through the keyed operations.
#include <gtest/gtest.h>

#include <random>

#include "KnowledgeKit.h"

namespace {

using knettest::KnowledgeNet;
using KnowledgeInference = KnowledgeNet;

// A node's word keeps its truth in the low two bits (0 open, 1 true, 2 false, 3 both) and the
// reason for it in bits 4 to 7. The 49 read back for Wet is 0x31: true, with reason 3, the forward
// step.
TEST_F(KnowledgeInference, AnImplicationPassesTruthForwardAndFalsityBack) {
    node("Rain");
    node("Wet");
    link("Rain", "Wet", 1);
    auto k = build();
    set(*k, {"TV", "0", "1"});
    EXPECT_EQ(get(*k, {"Infer", "-1", "1", "False"}), QStringLiteral("Rain \u2291 Wet\n"));
    EXPECT_EQ(get(*k, {"TV", "1"}), "49");

    // A second net over the same map starts from the nodes' marks, so nothing inferred in the
    // first one reaches it.
    auto back = build();
    set(*back, {"TV", "1", "2"});
    EXPECT_EQ(get(*back, {"Infer", "-1", "1", "False"}), QStringLiteral("\u00ACWet \u2291 \u00ACRain\n"));
    // 0x42 is false with reason 4, which tells the backward step from the forward one.
    EXPECT_EQ(tv(*back, 0), 0x42u);
}

TEST_F(KnowledgeInference, AFalseConjunctionWithOneOpenConjunctFalsifiesIt) {
    node("N");
    node("A");
    node("B");
    link("N", "A", 9);
    link("N", "B", 9);
    auto k = build();
    set(*k, {"TV", "0", "2"});
    set(*k, {"TV", "1", "1"});
    // N is false and A is true, so B has to be the false conjunct, and it gets 0x52: false with
    // reason 5. The 102 in the report is N's word in hex: false, plus the mark 0x100 that a false
    // member leaves on its definition.
    EXPECT_EQ(get(*k, {"Infer", "-1", "3", "False"}),
              QStringLiteral("\u00ACN \u2293 A \u2291 \u00ACB\nCHECK DEFINITION NOT SATISFIED: N 102\n"));
    EXPECT_EQ(tv(*k, 2), 0x52u);
}

TEST_F(KnowledgeInference, ExplorationTriesEachOpenConjunctAndRestores) {
    node("Ok");
    node("Valve");
    node("Pump");
    link("Ok", "Valve", 9);
    link("Ok", "Pump", 9);
    auto k = build();
    set(*k, {"TV", "0", "2"});
    // With both conjuncts open, the false N does not say which one fails, so each is tried as
    // false in turn and gives a state of its own. The expected report holds this pass twice, with
    // the states numbered from 1 both times.
    const QString pass = QStringLiteral(
        "Explore node Ok, Level 1.1: \u22A6\u00ACValve \u2291 \u00ACOk\n\u00ACValve \u2291 \u00ACValve\n"
        "State 1: \u00ACValve\n\n"
        "Explore node Ok, Level 1.2: \u22A6\u00ACPump \u2291 \u00ACOk\n\u00ACPump \u2291 \u00ACPump\n"
        "State 2: \u00ACPump\n\nInfer: \r\n");
    EXPECT_EQ(get(*k, {"Infer", "-1", "1", "True"}), pass + pass);
    // The trial values must be gone afterwards: N keeps its given 2 and both conjuncts are open
    // again.
    EXPECT_EQ(words(*k), std::vector<std::int64_t>({2, 0, 0}));
    EXPECT_EQ(k->currWhy, 0);
    EXPECT_EQ(k->mLevel, 1);
}

TEST_F(KnowledgeInference, ModelCountsFollowTheClauses) {
    struct Link {
        const char* from;
        const char* to;
        std::int64_t role;
    };
    // Each count can be checked by hand. In the third row D is the disjunction of A, B and C, so
    // it adds no freedom, and barring A and B together leaves 8 - 2 = 6. In the fourth, A, B and C
    // are equal: true forces D, false leaves it free, so 1 + 2 = 3. In the sixth, X false with Y
    // true fits all the links, yet the count is 0 because no node stays open.
    const struct {
        QStringList nodes;
        std::vector<Link> links;
        const char* count;
    } rows[] = {
        {{"A", "B"}, {}, "4\t"},
        {{"A", "B", "C"}, {{"A", "B", 8}}, "4\t"},
        {{"A", "B", "C", "D"}, {{"A", "D", 11}, {"B", "D", 11}, {"C", "D", 11}, {"A", "B", 4}}, "6\t"},
        {{"A", "B", "C", "D"}, {{"A", "B", 2}, {"B", "C", 2}, {"C", "D", 1}}, "3\t"},
        {{"X", "Y"}, {{"X", "Y", 1}, {"Y", "X", 3}}, "2\t"},
        {{"X", "Y"}, {{"X", "Y", 1}, {"Y", "X", 3}, {"Y", "X", 6}}, "0\t"},
        {{"X", "Y"}, {{"X", "X", 3}, {"X", "X", 5}}, "0\t"},
    };
    for (const auto& row : rows) {
        // Nodes and links pile up in the shared map, so each row needs an empty one.
        freshNet();
        for (const QString& n : row.nodes)
            node(n);
        for (const Link& l : row.links)
            link(QLatin1String(l.from), QLatin1String(l.to), l.role);
        auto k = build();
        EXPECT_EQ(get(*k, {"Models", "0"}), QLatin1String(row.count)) << row.nodes.join(",").toStdString();
    }
}

TEST_F(KnowledgeInference, ModelsTraceTheNecessaryValueAndEachModel) {
    node("X");
    node("Y");
    link("X", "Y", 1);
    link("Y", "X", 3);
    auto k = build();
    // Trying X as true makes Y both true and false, so X is necessarily false. Y then fits either
    // way, and the two states list it false first, then true.
    EXPECT_EQ(get(*k, {"Models", "1"}),
              QStringLiteral("2\t\u00ACX \u2291 \u00ACX\nX \u2291 X \u2293 \u2295Y \u2293 \u2295Y\n\u2295Y \u2291 \u2295X\n"
                             "\u00ACY \u2291 \u00ACY\nY \u2291 Y\nState 1: \u00ACY\n\nState 2: Y\n\nInfer: \r\n"));
    // 0x72 is false with reason 7, the reason a necessary value carries; it stays on the node
    // after the count.
    EXPECT_EQ(tv(*k, 0), 0x72u);
}

TEST_F(KnowledgeInference, NecessaryValuesCarryTheirOwnReasonAfterAnInference) {
    node("X");
    node("Y");
    link("X", "Y", 1);
    link("Y", "X", 3);
    node("N");
    node("A");
    link("N", "A", 9);
    auto k = build();
    set(*k, {"TV", "3", "1"});
    get(*k, {"Infer", "-1", "0", "False"});   // tests N's definition: the reason rose to 80
    set(*k, {"Necessary"});
    // The word is the same 0x72 as in a net where no inference ran first, so the raised reason has
    // not leaked into it.
    EXPECT_EQ(tv(*k, 0), 0x72u);
}

// The clause reading of the roles, counted over every assignment.
std::int64_t bruteForce(int n, const std::vector<std::array<int, 3>>& links) {
    std::int64_t count = 0;
    // Bit i of the counter is the value of node i, so n nodes give 2 to the power n assignments.
    // For two nodes and one link of role 1 from 0 to 1, bits = 1 (source true, target false) fails
    // and the other three count.
    for (int bits = 0; bits < (1 << n); ++bits) {
        const auto v = [&](int i) { return ((bits >> i) & 1) != 0; };
        bool ok = true;
        // A definition can be judged once all its members are known, so roles 9 to 12 are gathered
        // here and tested after the loop, while the two-node clauses are tested at once. Roles 9
        // and 10 define the link's source, 11 and 12 its target; the flag is the value a member
        // must have to count as fulfilled.
        auto conj = std::vector<std::vector<std::pair<int, bool>>>(std::size_t(n));
        auto disj = conj;
        for (const auto& l : links) {
            const bool s = v(l[0]), t = v(l[1]);
            switch (l[2]) {
            case 1: ok = ok && (!s || t); break;
            case 2: ok = ok && (s == t); break;
            case 3:
            case 4: ok = ok && !(s && t); break;
            case 5:
            case 6: ok = ok && (s || t); break;
            case 7:
            case 8: ok = ok && (s != t); break;
            case 9: conj[std::size_t(l[0])].push_back({l[1], true}); break;
            case 10: conj[std::size_t(l[0])].push_back({l[1], false}); break;
            case 11: disj[std::size_t(l[1])].push_back({l[0], true}); break;
            case 12: disj[std::size_t(l[1])].push_back({l[0], false}); break;
            }
        }
        for (int i = 0; i < n; ++i) {
            // A node without members must be skipped: the conjunction of nothing is true and would
            // force the node true.
            if (!conj[std::size_t(i)].empty()) {
                bool all = true;
                for (auto [m, sign] : conj[std::size_t(i)])
                    all = all && (v(m) == sign);
                ok = ok && (v(i) == all);
            }
            // Likewise, an empty disjunction is false and would force the node false.
            if (!disj[std::size_t(i)].empty()) {
                bool any = false;
                for (auto [m, sign] : disj[std::size_t(i)])
                    any = any || (v(m) == sign);
                ok = ok && (v(i) == any);
            }
        }
        count += ok ? 1 : 0;
    }
    return count;
}

// Random nets of 2 to 7 nodes: the count agrees with the clauses whenever
// some node stays open after the necessary values (the count's own rule
// gives 0 for a fully determined net). Definitions are kept to distinct
// nodes and no node is defined both ways, where the propagation is complete.
TEST_F(KnowledgeInference, ModelCountsAgreeWithABruteForceCount) {
    // The fixed seed makes the generator repeat its sequence, so a trial number in a failure
    // message names the same net on the next run.
    std::mt19937 random(83);
    int compared = 0;
    for (int trial = 0; trial < 300; ++trial) {
        freshNet();
        const int n = 2 + int(random() % 6);
        for (int i = 0; i < n; ++i)
            node(QStringLiteral("N%1").arg(i));
        std::vector<std::array<int, 3>> links;
        const int m = int(random() % std::uint32_t(n + 2));
        for (int j = 0; j < m; ++j) {
            const int s = int(random() % std::uint32_t(n));
            // The target is drawn from n - 1 values and moved past the source, so no link joins a
            // node to itself. With n = 4 and s = 1, the draws 0, 1, 2 become 0, 2, 3. At least two
            // nodes are needed, or the modulus would be zero.
            int t = int(random() % std::uint32_t(n - 1));
            t += t >= s ? 1 : 0;
            const int role = 1 + int(random() % 8);
            links.push_back({s, t, role});
            link(QStringLiteral("N%1").arg(s), QStringLiteral("N%1").arg(t), role);
        }
        auto k = build();
        const QString got = get(*k, {"Models", "0"});
        // Models has already left its necessary values in k, so whether a node stays open is asked
        // of a fresh net.
        auto probe = build();
        probe->SetNecessary();
        const bool open = probe->GetOpenNode() != nullptr;
        bool inconsistent = false;
        for (const tv::KNode* x : probe->mNodes->mNodes)
            inconsistent = inconsistent || x->IsInconsistent;
        const std::int64_t expected = open ? bruteForce(n, links) : 0;
        // Inconsistent nets are still checked below, but they do not add to the tally.
        if (!inconsistent && open)
            ++compared;
        EXPECT_EQ(got, QString::number(expected) + QLatin1Char('\t')) << "trial " << trial;
    }
    // This guards the test itself: if nearly all nets were determined or contradictory, the
    // comparison would mostly be 0 against 0 and prove little.
    EXPECT_GT(compared, 100);
}

TEST_F(KnowledgeInference, ProbesTabulateModelsAndLeaveTheNetAsItWas) {
    node("A");
    node("B");
    auto free = build();
    // Columns are nodes and cells are truth bits, with false tried before true and the last node
    // changing fastest. The key True adds the value 3, so two open nodes give 3 * 3 = 9 rows
    // instead of 4.
    EXPECT_EQ(free->kGetA2I(keys({"Probes", "False"})), (fw::Array2D<std::int64_t>{{2, 2}, {2, 1}, {1, 2}, {1, 1}}));
    EXPECT_EQ(free->kGetA2I(keys({"Probes", "True"})),
              (fw::Array2D<std::int64_t>{{2, 2}, {2, 1}, {2, 3}, {1, 2}, {1, 1}, {1, 3}, {3, 2}, {3, 1}, {3, 3}}));

    node("C");
    link("A", "B", 1);
    auto k = build();
    set(*k, {"TV", "0", "1"});
    const auto before = words(*k);
    // A was given and B follows from it, yet both also show up as 3 even with the key False. B is
    // 3 just where A is 3, and the open C still takes 2 and 1 in each case.
    EXPECT_EQ(k->kGetA2I(keys({"Probes", "False"})),
              (fw::Array2D<std::int64_t>{{1, 1, 2}, {1, 1, 1}, {3, 1, 2}, {3, 1, 1}, {3, 3, 2}, {3, 3, 1}}));
    EXPECT_EQ(words(*k), before);
}

TEST_F(KnowledgeInference, AGivenWordOfReasonEightIsNeverProbed) {
    node("A");
    node("B");
    link("A", "B", 1);
    auto k = build();
    set(*k, {"TV", "0", "129"});
    // 129 is 0x81: true with reason 8. A plain 1 also gave rows with A at 3 and B at 1 in the test
    // above; here A is 3 only together with B.
    EXPECT_EQ(k->kGetA2I(keys({"Probes", "0"})), (fw::Array2D<std::int64_t>{{1, 1}, {3, 3}}));
}

TEST_F(KnowledgeInference, AbductionTriesEachBottomCause) {
    node("Rain");
    node("Sprinkler");
    node("Wet");
    link("Rain", "Wet", 1);
    link("Sprinkler", "Wet", 1);
    auto k = build();
    // Rain and Sprinkler are each assumed alone, and the first is withdrawn before the second is
    // tried. Afterwards both are open again, while Wet keeps 0x61: true with reason 6.
    EXPECT_EQ(get(*k, {"Abduct", "2", "1"}),
              QStringLiteral("Rain \u2291 Wet\nState 1: Rain \u2293 Wet\n\nSprinkler \u2291 Wet\n"
                             "State 2: Sprinkler \u2293 Wet\n\nInfer: Wet\r\n"));
    EXPECT_EQ(words(*k), std::vector<std::int64_t>({0, 0, 0x61}));
}

TEST_F(KnowledgeInference, AbductionOverAnEquivalenceEnds) {
    node("A");
    node("B");
    link("A", "B", 2);
    auto k = build();
    // The equivalence leads from A to B and back, so the search for causes must not follow it
    // round. No cause is found, and the report has no state.
    EXPECT_EQ(get(*k, {"Abduct", "0", "1"}), QStringLiteral("Infer: \r\n"));
}

} // namespace

namespace {

TEST_F(KnowledgeInference, ThePreferenceStepKeepsThePreferredConjunct) {
    node("N");
    node("A");
    node("B");
    link("N", "A", 9);
    link("N", "B", 9);
    link("A", "B", 13);
    auto k = build();
    // Bound is the last index, so 0 means one entry and -1 none: a definition with a preference
    // among its members is listed in mPref and not in mDef.
    ASSERT_EQ(k->mPref->Bound(), 0);
    EXPECT_EQ(k->mDef->Bound(), -1);
    // The preference link takes the sign B has in the conjunction.
    EXPECT_EQ((*k->mNodes)[1].GetLinks().back(), (tv::KLinks::Row{6, 2, 1, 0, 13}));
    set(*k, {"TV", "0", "2"});
    k->SetOState(1);
    k->Propagate(k->mNodes->WithTV());
    // Taking the report here keeps the text of the propagation out of the comparison below.
    k->GetOS();
    k->currWhy = 96;   // as exploration runs the step
    EXPECT_TRUE(k->PrefSet());
    EXPECT_EQ(k->GetOS(), QStringLiteral("Not Preferred: A\nA \u2291 A\n\u00ACN \u2293 A \u2291 \u00ACB\n"));
    // A is made true and B, as the remaining conjunct, false, both with reason 6 from the 96
    // (0x60) set above. N's 0x502 is false plus the marks 0x100 and 0x400.
    EXPECT_EQ(words(*k), std::vector<std::int64_t>({0x502, 0x61, 0x62}));
    // A second call finds nothing more to decide. Clearing the flags then takes 0x400 off N and
    // leaves 0x100.
    EXPECT_FALSE(k->PrefSet());
    k->ClearPrefFlags();
    EXPECT_EQ(tv(*k, 0), 0x102u);
}

TEST_F(KnowledgeInference, NodeListsKeepMembersOnceAndRecordRows) {
    node("Valve");
    node("Pump");
    node("Gauge");
    auto k = build();
    tv::KNode& valve = (*k->mNodes)[0];
    tv::KNode& pump = (*k->mNodes)[1];
    tv::KNode& gauge = (*k->mNodes)[2];
    tv::KNodes set(true);
    set.AddNode(valve);
    set.AddNode(valve);
    // With the second argument true, the node counts as seen without being listed, so the plain
    // add after it has no effect.
    set.AddNode(gauge, true);
    set.AddNode(gauge);
    set.AddNode(pump);
    EXPECT_EQ(set.Bound(), 1);
    EXPECT_EQ(set.List(), "Valve Pump\n");
    EXPECT_EQ(set.SymStr(false), QStringLiteral("\u20DFPump \u2293 \u20DFValve"));
    valve.SetTVTo(*k, 0x101);
    gauge.SetTVTo(*k, 3);
    tv::KNodes::MarkRows rows;
    QSet<QString> seen;
    k->mNodes->UpdateMarkArray(rows, &seen);
    valve.mTV |= 0x200;   // only the truth bits make a row new
    k->mNodes->UpdateMarkArray(rows, &seen);
    EXPECT_EQ(rows, tv::KNodes::MarkRows({{1, 0, 3}}));
    EXPECT_TRUE(seen.contains("103"));
    // Without a set of seen rows nothing is filtered, and the same row is added again.
    k->mNodes->UpdateMarkArray(rows, nullptr);
    EXPECT_EQ(rows.size(), 2u);
    // The names come out last to first, and passing true also empties the list, so this has to
    // follow the other checks on it.
    EXPECT_EQ(set.SymStr(true), QStringLiteral("\u20DFPump \u2293 Valve"));
    EXPECT_EQ(set.Bound(), -1);
    EXPECT_EQ(k->mNodes->GetNodeNumByName("PUMP"), 1);
    EXPECT_EQ(k->mNodes->GetNodeByName("Hose"), nullptr);
}

} // namespace
