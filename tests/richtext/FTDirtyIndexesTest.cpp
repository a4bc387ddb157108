// The list of paragraphs to compose again answers as an ordered set would,
// however its indexes come: in order, out of order, again and again.
#include "richtext/FTDirtyIndexes.h"

#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Step {
    enum Kind { Insert, Erase, Clear } kind;
    std::int64_t index = 0;
};

TEST(DirtyIndexes, AnswersAsAnOrderedSet) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    std::vector<Step> repeated;
    // Far past the point where the list is put in order while it grows.
    for (int k = 0; k < 500; ++k)
        repeated.push_back({Step::Insert, (k * 37) % 11});
    std::vector<Step> falling;
    for (int k = 300; k > 0; --k)
        falling.push_back({Step::Insert, k});
    falling.push_back({Step::Erase, 150});
    falling.push_back({Step::Insert, 1});
    // Every other paragraph of a long text, then those between from the
    // end, and some taken out of the runs that makes.
    std::vector<Step> interleaved;
    for (int k = 0; k < 200; k += 2)
        interleaved.push_back({Step::Insert, k});
    for (int k = 199; k > 0; k -= 2)
        interleaved.push_back({Step::Insert, k});
    for (const int k : {100, 0, 199, 57, 58, 101})
        interleaved.push_back({Step::Erase, k});
    // A read marks each new paragraph as it is made and again as it is filled.
    std::vector<Step> twice;
    for (int k = 0; k < 300; ++k) {
        twice.push_back({Step::Insert, k});
        twice.push_back({Step::Insert, k});
    }
    twice.push_back({Step::Insert, 150});
    const std::vector<Row> rows = {
        {"each marked twice as it comes, as a read does", twice},
        {"rising", {{Step::Insert, 0}, {Step::Insert, 1}, {Step::Insert, 5}}},
        {"the same twice", {{Step::Insert, 3}, {Step::Insert, 3}}},
        {"falling then rising", {{Step::Insert, 4}, {Step::Insert, 2}, {Step::Insert, 9}, {Step::Insert, 2}}},
        {"erased out of order", {{Step::Insert, 7}, {Step::Insert, 1}, {Step::Erase, 7}, {Step::Erase, 8}}},
        {"cleared then out of order",
         {{Step::Insert, 8}, {Step::Insert, 2}, {Step::Clear}, {Step::Insert, 6}, {Step::Insert, 6}, {Step::Insert, 0}}},
        {"one index again and again among others", repeated},
        {"falling for long", falling},
        {"in steps, then between them", interleaved},
        {"erased from the middle of a run, then put back",
         {{Step::Insert, 1}, {Step::Insert, 2}, {Step::Insert, 3}, {Step::Insert, 4}, {Step::Erase, 3},
          {Step::Erase, 2}, {Step::Insert, 3}, {Step::Insert, 0}, {Step::Insert, 2}, {Step::Erase, 4}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::FTDirtyIndexes list;
        std::set<std::int64_t> model;
        for (const Step& step : row.steps) {
            switch (step.kind) {
            case Step::Insert:
                list.insert(step.index);
                model.insert(step.index);
                break;
            case Step::Erase:
                list.erase(step.index);
                model.erase(step.index);
                break;
            case Step::Clear:
                list.clear();
                model.clear();
                break;
            }
            ASSERT_EQ(list.empty(), model.empty());
            ASSERT_EQ(list.size(), model.size());
            for (const std::int64_t from : {std::int64_t(-1), std::int64_t(0), step.index, step.index + 1}) {
                const auto at = model.lower_bound(from);
                ASSERT_EQ(list.firstFrom(from),
                          at == model.end() ? std::nullopt : std::optional<std::int64_t>(*at))
                    << from;
            }
            ASSERT_EQ(list.toSet(), model);
        }
        EXPECT_EQ(std::vector<std::int64_t>(list.begin(), list.end()),
                  std::vector<std::int64_t>(model.begin(), model.end()));
    }
}

} // namespace
