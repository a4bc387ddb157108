// Classes spelled out as cases and the term variants beside the ones the
// program uses: a class term over a class without cases, classes that lose
// their cases to the grid's limit, the circle told once per command, the
// dump of a list whose terms lost their classes, the case and cover
// variants of a construct term, its other wording, and the class paths of
// the class grids compared as they are spelt.
#include <gtest/gtest.h>

#include <optional>


#include "RecordingStream.h"
#include "analysis/AnalysisFixtures.h"
#include "analysis/cClassGrids.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "grid/Categories.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/cClasses.h"
#include "grid/cRange.h"
#include "util/OStream.h"
#include "util/BitVectorCompPair.h"

namespace {

using namespace tv;

// Four elements, the category construct "Colour" (red, blue, green,
// yellow) valued red, blue, green, red.
fw::Ref<Grid> fourColours() {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara", "Dan"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    auto c = fw::Ref<Categories>::make();
    c->Constructor(g, 4, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "blue", "green", "yellow"}));
    const char* values[] = {"red", "blue", "green", "red"};
    for (int i = 0; i < 4; ++i)
        c->SetValStr(i, QString::fromLatin1(values[i]));
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    g->Constructs->Setidx();
    return g;
}

fw::Ref<cClass> addClass(const fw::Ref<Grid>& g, const QString& name) {
    auto c = cClass::New(g->Classes, name);
    g->Classes->Add(c);
    return c;
}

QStringList elementNames(Grid& g) {
    QStringList out;
    for (std::int64_t e = 0; e < g.Elements->Count(); ++e)
        out << g.Elements->GetElement(e)->name;
    return out;
}

TEST(ClassCases, APositiveClassTermMultipliesTheCasesAndAClassWithoutCasesLeavesNone) {
    const struct Row {
        const char* name;
        int ownCategories, otherCategories;   // 0: the other class loses its cases to the limit
        std::size_t cases;
    } rows[] = {
        {"one by one", 1, 1, 1},
        {"two by three", 2, 3, 6},
        {"over a class without cases", 2, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = fourColours();
        const auto colour = g->Constructs->GetConstruct(0);
        auto other = addClass(g, QStringLiteral("Other"));
        auto own = addClass(g, QStringLiteral("Own"));
        for (int k = 0; k < (row.otherCategories == 0 ? 2 : row.otherCategories); ++k)
            other->AddConCat(colour, k, false);
        // Two categories and a limit of one: the other class has no cases.
        ASSERT_EQ(other->SetupCases(1, row.otherCategories == 0 ? 1 : INT64_MAX), row.otherCategories != 0);
        ASSERT_EQ(other->mCases.size(), std::size_t(row.otherCategories));
        for (int k = 0; k < row.ownCategories; ++k)
            own->AddConCat(colour, k, false);
        own->AddClass(other, false);
        EXPECT_TRUE(own->SetupCases(1));
        EXPECT_EQ(own->mCases.size(), row.cases);
    }
}

TEST(ClassCases, AClassThatLostItsCasesToTheLimitSaysSoAndAClassOnItAddsNothing) {
    tvtest::AlertGuard guard;
    auto g = fourColours();
    const auto colour = g->Constructs->GetConstruct(0);
    g->mLimitE = 3;
    auto big = addClass(g, QStringLiteral("Big"));
    for (int k = 0; k < 4; ++k)
        big->AddConCat(colour, k, false);   // four cases, one over the limit
    auto on = addClass(g, QStringLiteral("On big"));
    on->AddClass(big, false);
    auto free = addClass(g, QStringLiteral("Free"));
    free->AddConCat(colour, 1, false);
    g->Classes->AddCasesToGrid(g, false);
    EXPECT_EQ(elementNames(*g), (QStringList{"Ann", "Ben", "Cara", "Dan", "Free"}));
    ASSERT_EQ(guard.alerts->shown.size(), 1);
    EXPECT_EQ(guard.alerts->shown[0],
              QStringLiteral("Too many cases | These classes spell out more than 3 cases, or rest on a class that "
                             "does, and add no elements: Big, On big"));
}

TEST(ClassCases, ACircleIsToldOnceWithinOneCommand) {
    for (const bool rules : {false, true})
        for (const bool once : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, once %2").arg(rules ? "rules" : "cases").arg(once).toStdString());
            tvtest::AlertGuard guard;
            auto g = tvtest::withClasses({"0\t0\t1\t1\tA\t", "1\t0\t1\t0\tB\t", "2\t0\t1\t0 0\tC\t"});
            {
                std::optional<cClasses::OneCircleAlert> command;
                if (once)
                    command.emplace(g->Classes);
                g->SetupClassCover(QStringLiteral("*"));
                if (rules)
                    g->Classes->AddRulesToGrid(g, false);
                else
                    g->Classes->AddCasesToGrid(g, false);
                EXPECT_EQ(guard.alerts->shown.size(), once ? 1 : 2);
                // The class that can be ordered is added either way.
                if (rules) {
                    EXPECT_EQ(g->Constructs->GetConstruct(g->Constructs->Count() - 1)->GetNameStr(),
                              QStringLiteral("C"));
                } else {
                    EXPECT_EQ(elementNames(*g).last(), QStringLiteral("C"));
                }
            }
            // The next command tells it again.
            const cClasses::OneCircleAlert next(g->Classes);
            g->Classes->AddCasesToGrid(g, false);
            EXPECT_EQ(guard.alerts->shown.size(), once ? 2 : 3);
        }
}

TEST(ClassCases, TheDumpLeavesOutTermsWhoseClassHasGone) {
    auto g = fourColours();
    const auto colour = g->Constructs->GetConstruct(0);
    auto kept = addClass(g, QStringLiteral("Kept"));
    kept->AddConCat(colour, 0, false);
    {
        auto gone = addClass(g, QStringLiteral("Gone"));
        kept->AddClass(gone, true);
        g->Classes->Remove(1);
    }
    tvtest::RecordingStream out(QStringLiteral("-0"));
    ASSERT_NO_THROW(g->Classes->DumpClasses(out));
    EXPECT_EQ(out.text(), QStringLiteral("  1: 0\t0\t1\t0 0\tKept\t\n\n"));
    EXPECT_TRUE(kept->mClassTerms.empty());
}

// Three elements on a rating construct whose categories are "low" (1 to 3,
// which includes the three that follow), "one", "two", "three" (a value
// each) and "high" (4 to 5).
fw::Ref<Grid> warmth() {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    tvtest::addRatings(g, QStringLiteral("cold"), QStringLiteral("warm"), QStringLiteral("warmth"),
                       {fw::Variant::fromInt64(0), fw::Variant::fromInt64(2), fw::Variant::fromInt64(4)});
    fw::Array<QString> lines{QStringLiteral("1 3 low"), QStringLiteral("1 one"), QStringLiteral("2 two"),
                             QStringLiteral("3 three"), QStringLiteral("4 5 high")};
    g->Constructs->GetConstruct(0)->SetLabels(lines);
    g->ResetSorts(true, true);
    g->Constructs->Setidx();
    return g;
}

// The ranges each case of the list holds for construct 0, by range index.
QList<std::int64_t> caseRanges(const std::vector<cCase>& cases, const Construct& c) {
    QList<std::int64_t> out;
    for (const cCase& k : cases) {
        const auto r = k.Get(0);
        std::int64_t found = -1;
        for (std::int64_t i = 0; i <= c.Ranges.ubound(); ++i)
            if (r && c.Ranges[i]->SameRange(*r))
                found = i;
        out << found;
    }
    return out;
}

TEST(ClassCases, TheCaseVariantsSpellOutOwnRangesInsteadOfTheFinestOnes) {
    auto g = warmth();
    const auto c = g->Constructs->GetConstruct(0);
    ASSERT_EQ(c->Ranges.ubound(), 5);
    cConCats term(c);
    term.Add(0, false);   // low: range 1, which includes ranges 2 to 4
    term.Add(2, false);   // two: range 3, a single value
    using Spell = bool (cConCats::*)(std::vector<cCase>&, std::int64_t) const;
    const struct Row {
        const char* name;
        Spell spell;
        QList<std::int64_t> ranges;
    } rows[] = {
        {"finest", &cConCats::SetupCases, {2, 3, 4, 3}},
        {"own ranges (2)", &cConCats::SetupCases2, {1, 3}},
        {"own ranges (3)", &cConCats::SetupCases3, {1, 3}},
        {"own ranges of one value", &cConCats::SetupCases1, {3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<cCase> cases{cCase(1)};
        EXPECT_TRUE((term.*row.spell)(cases, INT64_MAX));
        EXPECT_EQ(caseRanges(cases, *c), row.ranges);
        // Past the limit the cases stay as they were.
        std::vector<cCase> few{cCase(1)};
        EXPECT_FALSE((term.*row.spell)(few, 0));
        EXPECT_EQ(few.size(), 1u);
    }
    // The class's rule set-up is its case set-up, step for step.
    auto cls = addClass(g, QStringLiteral("Warmish"));
    cls->mConcats.push_back(term.Clone());
    ASSERT_TRUE(cls->SetupCases(1));
    const QList<std::int64_t> asCases = caseRanges(cls->mCases, *c);
    cls->mCases.clear();
    ASSERT_TRUE(cls->SetupRuleConstructs(1));
    EXPECT_EQ(caseRanges(cls->mCases, *c), asCases);
}

// The value of every element in a cover: 1, 0, "*" or "^".
QStringList coverValues(const BitVectorCompPair& cover, std::int64_t n) {
    QStringList out;
    for (std::int64_t i = 0; i < n; ++i)
        out << cover.GetVal(i).toString();
    return out;
}

TEST(ClassCases, TheCoverVariantsOfATerm) {
    auto g = fourColours();   // red, blue, green, red
    g->Constructs->SetupCover(QStringLiteral("*"));
    const auto colour = g->Constructs->GetConstruct(0);
    const auto term = [&](std::initializer_list<int> cats, bool negated) {
        cConCats t(colour);
        for (int k : cats)
            t.Add(k, false);
        if (negated && cats.size() == 1)
            t.Add(*cats.begin(), true);
        t.mNeg = negated;
        return t;
    };
    // Every value lies in the construct's whole scale.
    const QStringList whole = coverValues(*colour->Ranges[0]->mCover, 4);
    ASSERT_EQ(whole, (QStringList{"1", "1", "1", "1"}));
    const struct Row {
        const char* name;
        cConCats t;
        QStringList plain, one, x;   // GetCover, GetCover1, GetCoverx
    } rows[] = {
        {"red or blue", term({0, 1}, false), {"1", "1", "0", "1"}, {"1", "1", "0", "1"}, whole},
        {"not red", term({0}, true), {"0", "1", "1", "0"}, {"0", "1", "1", "0"}, {"0", "0", "0", "0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(coverValues(*row.t.GetCover(*g), 4), row.plain);
        EXPECT_EQ(coverValues(*row.t.GetCover1(*g), 4), row.one);
        EXPECT_EQ(coverValues(*row.t.GetCoverx(*g), 4), row.x);
    }
    // Without categories: the whole construct, no cover at all, or range 0's.
    const cConCats plainWhole = term({}, false), negatedWhole = term({}, true);
    EXPECT_EQ(coverValues(*plainWhole.GetCover(*g), 4), whole);
    EXPECT_FALSE(plainWhole.GetCover1(*g));
    EXPECT_THROW(negatedWhole.GetCover1(*g), fw::NilObjectException);
    EXPECT_EQ(coverValues(*plainWhole.GetCoverx(*g), 4), whole);
    // The covers are copies: the construct's own stay as they were.
    const auto copy = term({0}, false).GetCoverx(*g);
    copy->Operator_Negate();
    EXPECT_EQ(coverValues(*colour->Ranges[0]->mCover, 4), whole);
    // An output construct puts every element in.
    colour->setOutput(true);
    for (const cConCats& t : {term({0}, true), term({}, true)}) {
        EXPECT_EQ(coverValues(*t.GetCover1(*g), 4), (QStringList{"1", "1", "1", "1"}));
        EXPECT_EQ(coverValues(*t.GetCoverx(*g), 4), (QStringList{"1", "1", "1", "1"}));
    }
}

TEST(ClassCases, TheOtherWordingOfATerm) {
    auto g = fourColours();
    const auto colour = g->Constructs->GetConstruct(0);
    auto unnamed = fw::Ref<Categories>::make();
    unnamed->Constructor(g, 4, fw::Ref<fw::Array<QString>>::make(QList<QString>{"", "big", "small"}));
    g->Constructs->Push(unnamed);
    const auto written = [](const cConCats& t, bool soFar, bool rules) {
        tvtest::StyledRecordingStream out;
        t.Write1(out, soFar, rules);
        return out.lines().join(QLatin1Char('\n'));
    };
    cConCats two(colour);
    two.Add(0, false);
    two.Add(1, false);
    cConCats notRed(colour);
    notRed.Add(0, true);
    cConCats noName(unnamed);
    noName.Add(1, false);
    cConCats whole(colour, true);
    const struct Row {
        const char* name;
        const cConCats& t;
        bool soFar, rules;
        const char* text;
    } rows[] = {
        {"two categories first", two, false, false,
         "{Construct}Colour{Link} is {Value}red{Link} or {Value}blue"},
        {"negated after another term", notRed, true, false,
         "{Logical B} and {Construct}Colour{Link} is {Link}not {Value}red"},
        {"a construct without a name", noName, false, false, "{Construct}{Link} is {Construct}small"},
        {"a whole construct as Write gives it", whole, true, false, "{Logical B} and {Link}not {Construct}Colour"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(written(row.t, row.soFar, row.rules), QString::fromUtf8(row.text));
    }
    colour->setOutput(true);
    EXPECT_EQ(written(two, false, true),
              QStringLiteral("{Semantic B} and entails {Construct}Colour{Link} is {Value}red{Link} or {Value}blue"));
}

TEST(ClassGrids, PathsThatDifferOnlyInLetterCaseAreTwoClassGrids) {
    tvtest::initHelpers();
    cClassGrids cgs;
    for (const char* path : {"/tmp/study/Groups.tgrid", "/tmp/study/groups.tgrid", "/tmp/study/Groups.tgrid"}) {
        auto g = Grid::New();
        g->setData(QStringLiteral("ClassFlags"), QStringLiteral("0"));
        g->setitsFile(fw::FolderItem::fromNativePath(QString::fromLatin1(path)));
        cgs.Add(g);
    }
    fw::Array<std::int64_t> problems;
    const auto map = cgs.GetGridMap(problems, {});
    EXPECT_EQ(problems.list(), (QList<std::int64_t>{2}));
    ASSERT_EQ(map->count(), 2);
    EXPECT_EQ(map->value(QStringLiteral("/tmp/study/groups.tgrid")).toInt64(), 1);
    EXPECT_FALSE(map->hasKey(QStringLiteral("/tmp/study/GROUPS.tgrid")));
}

} // namespace
