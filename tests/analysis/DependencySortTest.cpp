// The dependency sort against its rule run as it reads: passes from the last
// waiting record to the first, a placed number scanned out of every record
// still waiting at once. Random records with repeats, numbers of no record,
// records that wait for themselves, two records of one number and circles.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "grid/cDepSort.h"

namespace {

struct RuleResult {
    std::vector<std::int64_t> sort, levels, waitingIdx;
    std::vector<std::vector<std::int64_t>> waitingDeps;
    bool err = false;
    std::int64_t level = 0;
};

RuleResult byTheRule(std::vector<tv::cDep> dep) {
    RuleResult r;
    while (!dep.empty()) {
        const std::size_t before = dep.size();
        for (std::size_t n = dep.size(); n-- > 0;) {
            if (!dep[n].IsEmpty())
                continue;
            const std::int64_t idx = dep[n].mIdx;
            r.sort.push_back(idx);
            dep.erase(dep.begin() + std::ptrdiff_t(n));
            for (tv::cDep& d : dep)
                d.RemoveDep(idx);
            r.levels.push_back(r.level);
        }
        if (dep.size() == before) {
            r.err = true;
            break;
        }
        if (!dep.empty())
            ++r.level;
    }
    for (const tv::cDep& d : dep) {
        r.waitingIdx.push_back(d.mIdx);
        r.waitingDeps.push_back(d.mDep);
    }
    return r;
}

TEST(DependencySort, GivesWhatItsRuleGives) {
    std::mt19937_64 rng(42);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int count = int(rng() % 40);
        const int spread = 1 + int(rng() % 6);   // how far back a record mostly looks
        std::vector<tv::cDep> records;
        for (int i = 0; i < count; ++i) {
            // Mostly numbers below this record's; now and then one above it
            // (found later in the pass), itself, a number of no record, a
            // repeat or a second record of one number.
            tv::cDep d(rng() % 25 == 0 && i > 0 ? i - 1 : i);
            const int refs = int(rng() % 4);
            for (int k = 0; k < refs; ++k) {
                const int pick = int(rng() % 20);
                std::int64_t v = i - 1 - std::int64_t(rng() % std::uint64_t(spread));
                if (pick == 0)
                    v = i;
                else if (pick == 1)
                    v = count + 3;
                else if (pick < 5)
                    v = i + 1 + std::int64_t(rng() % 4);
                if (v < 0)
                    continue;
                d.mDep.push_back(v);
                if (pick == 5)
                    d.mDep.push_back(v);
            }
            records.push_back(d);
        }
        const RuleResult want = byTheRule(records);
        tv::cDepSort s;
        for (const tv::cDep& d : records)
            s.Add(d);
        s.Sort();
        EXPECT_EQ(s.GetSort(), want.sort);
        EXPECT_EQ(s.GetLevels(), want.levels);
        EXPECT_EQ(s.err, want.err);
        EXPECT_EQ(s.level, want.level);
        EXPECT_EQ(s.Unsorted(), want.waitingIdx);
        ASSERT_EQ(s.mDep.size(), want.waitingDeps.size());
        for (std::size_t k = 0; k < s.mDep.size(); ++k)
            EXPECT_EQ(s.mDep[k].mDep, want.waitingDeps[k]);
    }
}

// A record emptied by a placement below it is placed in the same pass, one
// above it in the next: 3 waits for 0 and 1 waits for 2, so the pass from
// the top places 2, then 1 (below it), then 0; 3 follows a level later.
TEST(DependencySort, APassPlacesWhatItEmptiesFurtherOn) {
    tv::cDepSort s;
    tv::cDep d0(0), d1(1), d2(2), d3(3);
    d1.AddDep(2);
    d3.AddDep(0);
    for (const tv::cDep& d : {d0, d1, d2, d3})
        s.Add(d);
    s.Sort();
    EXPECT_EQ(s.GetSort(), (std::vector<std::int64_t>{2, 1, 0, 3}));
    EXPECT_EQ(s.GetLevels(), (std::vector<std::int64_t>{0, 0, 0, 1}));
    EXPECT_FALSE(s.err);
}

} // namespace
