// Truth-value words of knowledge nodes and the steps along links.
#include <gtest/gtest.h>

#include "KnowledgeKit.h"

namespace {

using knettest::KnowledgeNet;
using KnowledgeNodes = KnowledgeNet;

TEST_F(KnowledgeNodes, SetTVMergesTruthBitsReasonsAndMarks) {
    // Truth bits are joined, so 0x31 with 0x22 gives 3 and takes the newcomer's reason: 0x23. If
    // the truth is already there, just a higher reason gets in (0x22 with 0x42), which does not
    // count as a change, and the mark 0x100 is not taken over. A larger currWhy replaces the
    // value's own reason: 0x31 under 0x60 becomes 0x61. The upper half of the word stays as it
    // was.
    const struct {
        std::uint32_t before, value;
        std::int64_t why;
        std::uint32_t after;
        bool changed, incoherent;
    } rows[] = {
        {0x00, 0x31, 0, 0x31, true, false},   {0x31, 0x31, 0, 0x31, false, false},
        {0x31, 0x22, 0, 0x23, true, true},    {0x22, 0x42, 0, 0x42, false, false},
        {0x22, 0x12, 0, 0x22, false, false},  {0x00, 0x31, 0x60, 0x61, true, false},
        {0x00, 0x131, 0, 0x131, true, false}, {0x31, 0x101, 0, 0x31, false, false},
        {0x00310031, 0x22, 0, 0x00310023, true, true}, {0x00, 0x00, 0, 0x00, false, false},
    };
    node("N");
    auto k = build();
    tv::KNode& n = (*k->mNodes)[0];
    for (const auto& row : rows) {
        n.SetTVTo(*k, row.before);
        // SetTV raises this flag but does not lower it, so one incoherent row would spoil those
        // after it.
        k->mIncoherent = false;
        k->currWhy = row.why;
        EXPECT_EQ(n.SetTV(*k, row.value), row.changed) << std::hex << row.before << " " << row.value;
        EXPECT_EQ(n.mTV, row.after) << std::hex << row.before << " " << row.value;
        EXPECT_EQ(k->mIncoherent, row.incoherent) << std::hex << row.before << " " << row.value;
        EXPECT_EQ(n.IsInconsistent, (n.mTV & 3u) == 3u);
        EXPECT_EQ(n.IsOpen, (n.mTV & 3u) == 0u);
    }
    k->currWhy = 0;
    n.SetTVTo(*k, 0);
    EXPECT_TRUE(n.SetTV(*k, false, 0x50, 0x50));
    EXPECT_EQ(n.mTV, 0x52u);
}

TEST_F(KnowledgeNodes, ANodeStartsFromItsMarkWord) {
    node("A", 0, 0x00310000);
    node("B", 0, 0x00020000);
    node("C", 0, 0x00030000);
    auto k = build();
    // The upper half of the mark word is copied to the lower half as the starting value. C's mark
    // holds both truth bits, so the net is incoherent as soon as it is built.
    EXPECT_EQ(tv(*k, 0), 0x00310031u);
    EXPECT_EQ(tv(*k, 1), 0x00020002u);
    EXPECT_TRUE(k->mIncoherent);
    EXPECT_EQ((*k->mNodes)[0].Str(false), QStringLiteral("A\tA\t00310031\t00310000\t(0)\n"));
}

TEST_F(KnowledgeNodes, LinksPassValuesWithTheirReasons) {
    node("S");
    node("T");
    link("S", "T", 3);   // S true makes T false
    auto k = build();
    tv::KNode& s = (*k->mNodes)[0];
    tv::KNode& t = (*k->mNodes)[1];
    tv::KLink& negative = (*s.mLf)[0];
    negative.Propagate(*k, true);
    EXPECT_EQ(t.mTV, 0x22u);
    ASSERT_TRUE(k->KNP);
    EXPECT_EQ(k->KNP->Bound(), 0);
    // The schedule is emptied so that the next check can tell whether the second link adds to it.
    k->KNP = nullptr;
    // Then a positive backward link also makes it false: reason 4, not scheduled.
    tv::KLink positive(&t, true, false, 1);
    positive.Propagate(*k, false);
    // T was false already, so the word just goes from reason 2 to reason 4. No truth is new, and
    // there is nothing to pass on.
    EXPECT_EQ(t.mTV, 0x42u);
    EXPECT_FALSE(k->KNP);
    positive.Propagate(*k, true);
    EXPECT_EQ(t.mTV & 3u, 3u);
    EXPECT_TRUE(k->mIncoherent);
    // Roles run from 1 to 13; a number on either side gives an empty text instead of an error.
    EXPECT_EQ(tv::KLink::ArrStr(0, false), QString());
    EXPECT_EQ(tv::KLink::ArrStr(14, true), QString());
    EXPECT_EQ(tv::KLink::ArrStr(5, true), QStringLiteral("\u2014||\u2014>"));
    EXPECT_EQ((*t.mLf)[0].Str("    ", false), QStringLiteral("    \u2014|\u2014>*\tS"));
}

TEST_F(KnowledgeNodes, SignalsMarkOrScheduleTheirDefinition) {
    node("N");
    node("A");
    link("N", "A", 10);   // not-A is a conjunct of N
    auto k = build();
    tv::KNode& a = (*k->mNodes)[1];
    tv::KLink& signal = (*a.mLcs)[0];
    // The second argument is A's own value. A false fulfils the conjunct not-A, so N is left
    // alone.
    signal.SignalC(*k, false, false);
    EXPECT_EQ(tv(*k, 0), 0u);
    EXPECT_FALSE(k->KNS);
    signal.SignalC(*k, true, false);   // the member not-A is false
    EXPECT_EQ(tv(*k, 0), 0x100u);
    EXPECT_FALSE(k->KNS);
    // With the third argument true, N is put on the schedule for its definition to be tested; the
    // call above set just the mark.
    signal.SignalC(*k, false, true);
    ASSERT_TRUE(k->KNS);
    EXPECT_EQ(k->KNS->Bound(), 0);
}

TEST_F(KnowledgeNodes, BottomNodesEndOnAnEquivalence) {
    node("A");
    node("B");
    node("C");
    link("A", "B", 2);
    link("C", "A", 1);
    auto k = build();
    tv::KNodes found(true);
    (*k->mNodes)[0].GetBottomNodes(*k, found);
    // The walk goes back from A to C, which has no cause of its own. B, tied to A by the
    // equivalence, is not taken for a cause.
    ASSERT_EQ(found.Bound(), 0);
    EXPECT_EQ(found[0].mName, "C");
}

} // namespace

namespace {

TEST_F(KnowledgeNodes, AReportLineShowsTheWordsAndNetNodes) {
    node("Note A", 2);
    node("Note B", 2);
    node("Note C", 2);
    node("Rain");
    auto k = build();
    set(*k, {"TV", "0", "49"});
    // Notes have no role in the knowledge net, so Rain is its node 0 but the map's node 3, the
    // number in brackets. The 49 that was set prints as hex 31.
    EXPECT_EQ((*k->mNodes)[0].Str(false), QStringLiteral("Rain\tRain\t00000031\t00000000\t(3)\n"));
    EXPECT_EQ((*k->mNodes)[0].Str(true), (*k->mNodes)[0].Str(false));
    // A net made empty infers nothing and has no model.
    tv::KNet bare(net);
    EXPECT_EQ(bare.Models(), 0);
    bare.Infer(-1, true);
}

} // namespace
