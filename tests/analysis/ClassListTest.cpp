// A grid's classes: their lines in the grid's text read and written again,
// their covers, the classes that depend on others, validation after a
// deletion, and their texts in words and in logic notation.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/AnalysisFixtures.h"
#include "grid/cClasses.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "util/BitVector.h"

namespace {

using tvtest::colours;
using tvtest::withClasses;

// The elements that may be in class i, by name.
QStringList members(tv::Grid& g, std::int64_t i) {
    const auto bits = g.Classes->GetClass(i)->GetPosCover();
    QStringList out;
    for (std::int64_t e = 0; e < bits->Getnbits(); ++e)
        if (bits->Bit(e))
            out << g.Elements->GetElement(e)->name;
    return out;
}

TEST(ClassList, LinesReadAndWrittenAgain) {
    const struct Row {
        const char* name;
        QStringList in;
        QStringList names;   // in list order
        QStringList out;
    } rows[] = {
        {"no terms", {"0\t0\t0\tA\t"}, {"A"}, {"0\t0\t0\tA\t"}},
        {"a note and other flag bits", {"0\t6\t0\tA\tseen twice"}, {"A"}, {"0\t6\t0\tA\tseen twice"}},
        {"a negated class term on record 0", {"0\t0\t0\tA\t", "1\t1\t1\t-0\tB\t"}, {"A", "B"},
         {"0\t0\t0\tA\t", "1\t1\t1\t-0\tB\t"}},
        // Written in dependency order: the referred class first, each line's
        // first field its place in the list.
        {"records in dependency order", {"1\t0\t0\tBase\t", "0\t0\t1\t0\tSub\t"}, {"Sub", "Base"},
         {"1\t0\t0\tBase\t", "0\t0\t1\t0\tSub\t"}},
        {"construct terms", {"0\t0\t3\t0 \t0 -\t0 0 1\tC\t"}, {"C"}, {"0\t0\t3\t0 \t0 -\t0 0 1\tC\t"}},
        {"a whole construct written with a plus", {"0\t0\t1\t0 +\tC\t"}, {"C"}, {"0\t0\t1\t0 \tC\t"}},
        {"a negated category", {"0\t0\t1\t0 -1\tC\t"}, {"C"}, {"0\t0\t1\t0 -1\tC\t"}},
        {"a line without its note", {"0\t0\t0\tA"}, {"A"}, {"0\t0\t0\tA\t"}},
        // Every record is read before terms are resolved: an earlier record
        // may name a later one, and is written after it.
        {"an earlier record refers to a later one", {"0\t0\t1\t1\tA\t", "1\t0\t0\tB\t"}, {"A", "B"},
         {"1\t0\t0\tB\t", "0\t0\t1\t0\tA\t"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = withClasses(row.in);
        EXPECT_EQ(tvtest::classNames(*g), row.names);
        g->Classes->Store();
        EXPECT_EQ(tvtest::classRecords(*g), row.out);
    }
}

TEST(ClassList, SelectionKeepsTheOtherFlagBits) {
    auto g = withClasses({"0\t6\t0\tA\t"});
    auto a = g->Classes->GetClass(0);
    a->setSelected(true);
    EXPECT_EQ(a->mFlags, 7u);
    a->setSelected(false);
    EXPECT_EQ(a->mFlags, 6u);
}

TEST(ClassList, CoversAreTheConjunctionOfTheTerms) {
    const struct Row {
        const char* name;
        QString wildCards;
        QStringList lines;   // the class asked about is the last
        QStringList members;
    } rows[] = {
        {"no terms: every element", "*", {"0\t0\t0\tAll\t"}, {"Ann", "Ben", "Cara", "Dan"}},
        {"a category", "*", {"0\t0\t1\t0 0\tRed\t"}, {"Ann", "Dan"}},
        {"a category with the open value as a wild card", "?", {"0\t0\t1\t0 0\tRed\t"}, {"Ann", "Cara", "Dan"}},
        {"either category", "*", {"0\t0\t1\t0 0 1\tAny\t"}, {"Ann", "Ben", "Dan"}},
        {"a negated category", "*", {"0\t0\t1\t0 -0\tNot red\t"}, {"Ben"}},
        {"a class term", "*", {"0\t0\t1\t0 0\tRed\t", "1\t0\t1\t0\tAlso red\t"}, {"Ann", "Dan"}},
        {"a negated class term", "*", {"0\t0\t1\t0 0\tRed\t", "1\t0\t1\t-0\tNot red\t"}, {"Ben"}},
        {"contradicting terms", "*", {"0\t0\t2\t0 0\t0 1\tBoth\t"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = withClasses(row.lines);
        EXPECT_TRUE(g->SetupClassCover(row.wildCards));
        EXPECT_EQ(members(*g, g->Classes->Bound()), row.members);
    }
}

TEST(ClassList, DeletingAClassAndValidatingTheRest) {
    // B refers to A only; C to A and to red; D to nothing.
    auto g = withClasses({"0\t0\t0\tA\t", "1\t0\t1\t0\tB\t", "2\t0\t2\t0\t0 0\tC\t", "3\t0\t1\t0 1\tD\t"});
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    EXPECT_FALSE(g->Classes->DependentClasses({3}, pairs));
    EXPECT_TRUE(g->Classes->DependentClasses({0}, pairs));
    EXPECT_EQ(pairs, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 0}, {2, 0}}));

    fw::Array<std::int64_t> remove{0};
    g->Classes->Remove(remove);
    EXPECT_TRUE(g->Classes->ValidateClasses());
    // B had no other term and goes too; C keeps its construct term.
    EXPECT_EQ(tvtest::classNames(*g), (QStringList{"C", "D"}));
    EXPECT_TRUE(g->Classes->GetClass(0)->mClassTerms.empty());
    EXPECT_EQ(g->Classes->GetClass(0)->mConcats.size(), 1u);
    EXPECT_FALSE(g->Classes->ValidateClasses());
}

TEST(ClassList, TextsInWordsAndInLogic) {
    // Sub: Base, red and not Other; Top: only the negated Other.
    auto g = withClasses({"0\t0\t0\tBase\t", "1\t0\t0\tOther one\t", "2\t0\t3\t0\t-1\t0 0\tSub\t",
                          "3\t0\t1\t-1\tTop\t"});
    g->setData(QStringLiteral("E"), QStringLiteral("person"));
    auto& classes = *g->Classes;
    const auto sub = classes.GetClass(2);
    const auto top = classes.GetClass(3);
    const auto words = [&](const tv::cClass& c, bool asRules, std::int64_t number) {
        tv::OStream out(QStringLiteral("-0"), 200);
        c.Write(out, asRules, number);
        return out.GetString(true);
    };
    const auto logic = [&](const tv::cClass& c, bool asRules) {
        tv::OStream out(QStringLiteral("-0"), 200);
        c.WriteLogic(out, asRules);
        return out.GetString(true);
    };
    EXPECT_EQ(sub->GetDescription(false), QStringLiteral("Base and red Colour but prefer Other one"));
    EXPECT_EQ(sub->GetDescription(true), QStringLiteral("Base and red Colour but not Other one"));
    EXPECT_EQ(words(*sub, true, 3), QStringLiteral(" 3: Sub means Base and red Colour but not Other one"));
    EXPECT_EQ(words(*top, false, 0), QStringLiteral("Top means person but prefer Other one"));
    EXPECT_EQ(logic(*sub, true), QStringLiteral("Sub ≡ Base ⊓ red_Colour ⊓ ¬Other_one"));
    EXPECT_EQ(logic(*top, false), QStringLiteral("Top ⊑ person ≺ Other_one"));
}

} // namespace

TEST(ClassList, ClassLinesFollowTheirConstructsWhenConstructsAreReorderedOrDeleted) {
    // A class on the second construct; the constructs are then put in the
    // other order, or the first is deleted, before the grid is written.
    struct Row {
        const char* name;
        std::function<void(tv::Grid&)> change;
    };
    const Row rows[] = {
        {"reordered", [](tv::Grid& g) { g.Constructs->Sort(fw::Array<std::int64_t>{1, 0}); }},
        {"first deleted",
         [](tv::Grid& g) {
             fw::Array<std::int64_t> first{0};
             g.Constructs->Remove(first);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = colours();
        auto size = fw::Ref<tv::Categories>::make();
        size->Constructor(g, 4, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Size", "small", "large"}));
        g->Constructs->Push(size);
        g->ResetSorts(true, true);
        auto c = tv::cClass::New(g->Classes, QStringLiteral("Sized"));
        c->mConcats.emplace_back(size);
        g->Classes->Add(c);
        row.change(*g);
        auto read = tv::Grid::New();
        ASSERT_EQ(read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid")))), 0);
        ASSERT_EQ(read->Classes->Count(), 1);
        const auto& terms = read->Classes->GetClass(0)->mConcats;
        ASSERT_EQ(terms.size(), 1u);
        ASSERT_TRUE(terms[0].mConstruct());
        EXPECT_EQ(terms[0].mConstruct()->GetName(), QStringLiteral("Size"));
    }
}
