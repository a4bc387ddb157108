// The class logic: the dependency sorter, the class line as the grid text
// keeps it (with forward references and circles), damaged class records,
// covers through class terms, the texts of terms, cases and their limit,
// and the category pairs.
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "analysis/AnalysisFixtures.h"
#include "grid/cClasses.h"
#include "support/TestSupport.h"
#include "RecordingStream.h"
#include "util/GeneralUAlerts.h"
#include "grid/Categories.h"
#include "grid/cRange.h"
#include "util/OStream.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"

namespace {

using tvtest::AlertGuard;
using tvtest::colours;
using tvtest::withClasses;

// The colour grid with these class lines read, and the reason it was not.
fw::Ref<tv::Grid> decoded(const QStringList& lines, std::int64_t* code = nullptr) {
    // The lines are put into the grid as raw text and pass through Encode as they stand, so
    // damaged ones reach Decode too.
    auto g = colours();
    for (const QString& line : lines)
        g->mClassRecords.append(line);
    auto read = tv::Grid::New();
    const std::int64_t c = read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid"))));
    // The grid is returned whatever the code says, so that a test can read the reason for a failed
    // decode from it.
    if (code)
        *code = c;
    return read;
}

// The expected rows fit a sorter that goes through the unplaced records from last to first, places
// those whose numbers are all placed, and starts over until a pass places nothing. With 1 on 0,
// the first pass skips 1 and places 0, and the second places 1, giving the order {0, 1}. Records
// left over at the end set err.
TEST(ClassLogic, DependencySorterOrdersAndLevels) {
    const struct Row {
        const char* name;
        std::vector<std::vector<std::int64_t>> deps;   // record i's numbers
        // The levels run parallel to the sort and count passes, not depth. With 0 on 1, record 1
        // is placed first and 0 follows in the same pass, so both are at level 0.
        std::vector<std::int64_t> sort, levels;
        bool err;
    } rows[] = {
        {"no records", {}, {}, {}, false},
        {"three free", {{}, {}, {}}, {2, 1, 0}, {0, 0, 0}, false},
        {"0 on 2", {{2}, {}, {}}, {2, 1, 0}, {0, 0, 0}, false},
        {"1 on 0", {{}, {0}}, {0, 1}, {0, 1}, false},
        {"0 on 1", {{1}, {}}, {1, 0}, {0, 0}, false},
        {"a circle", {{1}, {0}}, {}, {}, true},
        {"a circle beside a free one", {{}, {2}, {1}}, {0}, {0}, true},
        {"a class naming itself", {{0}}, {}, {}, true},
        // Each number is held once, so a class named twice is still placed.
        {"one class named twice", {{}, {0, 0}}, {0, 1}, {0, 1}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::cDepSort s;
        for (std::size_t i = 0; i < row.deps.size(); ++i) {
            // A record's number has to be its place in the sorter, since the others refer to it by
            // that number.
            tv::cDep d{std::int64_t(i)};
            for (const std::int64_t n : row.deps[i])
                d.AddDep(n);
            s.Add(d);
        }
        s.Sort();
        EXPECT_EQ(s.GetSort(), row.sort);
        EXPECT_EQ(s.GetLevels(), row.levels);
        EXPECT_EQ(s.err, row.err);
    }
}

TEST(ClassLogic, TheClassLineOfTheWorkedExample) {
    // B (place 0) = not A, not the whole of construct 3, construct 4 in
    // categories 1 or 2; flags 5, note "n"; A (place 1) has no terms.
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    // Constructs K0 to K4 each have the categories a, b and c, numbered 0 to 2.
    for (int k = 0; k < 5; ++k) {
        auto c = fw::Ref<tv::Categories>::make();
        c->Constructor(g, 1, fw::Ref<fw::Array<QString>>::make(QList<QString>{QStringLiteral("K%1").arg(k), "a", "b", "c"}));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    auto b = tv::cClass::New(g->Classes, QStringLiteral("B"));
    auto a = tv::cClass::New(g->Classes, QStringLiteral("A"));
    // B is added first and so has place 0, although it refers to A and has to be written after it.
    g->Classes->Add(b);
    g->Classes->Add(a);
    b->AddClass(a, true);
    b->AddCon(g->Constructs->GetConstruct(3), true);
    // The two calls on construct 4 share one term that holds both categories. B therefore has
    // three terms: the class, construct 3 and construct 4.
    b->AddConCat(g->Constructs->GetConstruct(4), 1, false);
    b->AddConCat(g->Constructs->GetConstruct(4), 2, false);
    b->mFlags = 5;
    b->mNote = QStringLiteral("n");
    const QString text = g->Encode(QStringLiteral("TavroGrid"));
    // The first field is the class's place in the list, but a class term counts written records. A
    // has place 1 and is record 0, so B's term on it is "-0". Zero has no negative as a number, so
    // the minus sign has to be read from the text.
    EXPECT_EQ(tvtest::classRecords(*g), (QStringList{"1\t0\t0\tA\t", "0\t5\t3\t-0\t3 -\t4 1 2\tB\tn"}));

    auto read = tv::Grid::New();
    ASSERT_EQ(read->Decode(fw::Ref<tv::cText>::make(text)), 0);
    // Decoding puts the classes back by their first field, so B leads again although its record
    // came second.
    EXPECT_EQ(tvtest::classNames(*read), (QStringList{"B", "A"}));
    const auto rb = read->Classes->GetClass(0);
    ASSERT_EQ(rb->mClassTerms.size(), 1u);
    EXPECT_EQ(rb->mClassTerms[0]->mClass(), read->Classes->GetClass(1));
    EXPECT_TRUE(rb->mClassTerms[0]->mNeg);
    ASSERT_EQ(rb->mConcats.size(), 2u);
    EXPECT_TRUE(rb->mConcats[0].mNeg);
    // A term without categories stands for the whole construct, written as "3 -" when negated.
    EXPECT_TRUE(rb->mConcats[0].IsEmpty());
    EXPECT_EQ(rb->mConcats[1].mCats.size(), 2u);
    // The term holds categories 1 and 2, so its second entry is the construct's third label.
    EXPECT_EQ(rb->mConcats[1].mCats[1]->label, QStringLiteral("c"));
    // Saved again, the text is the same to the byte.
    EXPECT_EQ(read->Encode(QStringLiteral("TavroGrid")), text);
}

TEST(ClassLogic, RecordsReferringEitherWayReadAndSaveBackUnchanged) {
    const QStringList rows[] = {
        {"1\t0\t0\tBase\t", "0\t0\t1\t0\tSub\t"},          // a later record names an earlier one
        {"0\t0\t1\t1\tSub\t", "1\t0\t0\tBase\t"},          // an earlier record names a later one
        {"0\t0\t1\t1\tP\t", "1\t0\t1\t-0\tQ\t", "2\t0\t0\tR\t"},   // a circle, saved as it stood
    };
    for (const QStringList& lines : rows) {
        SCOPED_TRACE(lines.join(QLatin1Char('|')).toStdString());
        // The guard is in place before the grid is read, so that an alert about the circle is
        // recorded and does not get in the way of the run.
        AlertGuard guard;
        std::int64_t code = -1;
        auto g = decoded(lines, &code);
        ASSERT_EQ(code, 0);
        // Each class term must lead to a class, also when the record it names came later in the
        // text or is part of a circle.
        for (std::int64_t i = 0; i < g->Classes->Count(); ++i)
            for (const auto& t : g->Classes->GetClass(i)->mClassTerms)
                EXPECT_TRUE(t->mClass());
        const QString once = g->Encode(QStringLiteral("TavroGrid"));
        auto again = tv::Grid::New();
        ASSERT_EQ(again->Decode(fw::Ref<tv::cText>::make(once)), 0);
        // Two saves are compared, not the save with the lines above. Saving puts a referred class
        // first, so the second row's records change places the first time, and only from then on
        // does the text stay the same.
        EXPECT_EQ(again->Encode(QStringLiteral("TavroGrid")), once);
        EXPECT_EQ(tvtest::classNames(*again), tvtest::classNames(*g));
    }
}

// A term with a space in it is a construct with its categories, and one without is a class number.
// That is why "7 1" fails on the construct and "4" on the class term.
TEST(ClassLogic, DamagedClassRecordsAreNotReadAndNameTheRecord) {
    const struct Row {
        const char* name;
        QStringList lines;
        // Only the start of the reason is compared, so a row may leave out the part that follows,
        // such as the number itself.
        const char* reason;
    } rows[] = {
        {"the largest term count", {"0\t0\t9223372036854775807\tA\t"}, "class record D0: the term count"},
        {"a negative term count", {"0\t0\t-3\tA\t"}, "class record D0: the term count"},
        {"a count beyond the fields", {"0\t0\t3\t0 0\tA\t"}, "class record D0: the term count"},
        {"a category the construct lacks", {"0\t0\t0\tA\t", "1\t0\t1\t0 99\tB\t"}, "class record D1: the category 99"},
        {"the most negative category", {"0\t0\t1\t0 -9223372036854775808\tA\t"}, "class record D0: the category"},
        {"a construct the grid lacks", {"0\t0\t1\t7 1\tA\t"}, "class record D0: the construct 7"},
        {"a negative construct", {"0\t0\t1\t-1 1\tA\t"}, "class record D0: the construct -1"},
        {"a class number without a record", {"0\t0\t1\t4\tA\t"}, "class record D0: the class term 4"},
        {"the most negative class number", {"0\t0\t1\t-9223372036854775808\tA\t"}, "class record D0: the class term"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = 0;
        auto g = decoded(row.lines, &code);
        EXPECT_NE(code, 0);
        EXPECT_TRUE(g->mDecodeReason.startsWith(QString::fromUtf8(row.reason))) << g->mDecodeReason.toStdString();
        // One bad record leaves the list empty, even where the record before it was good, as in
        // the row that fails on D1.
        EXPECT_EQ(g->Classes->Count(), 0);
    }
}

TEST(ClassLogic, AHeadAnnouncingABillionClassesIsNotRead) {
    auto g = colours();
    QString text = g->Encode(QStringLiteral("TavroGrid"));
    // The head's construct count "1" becomes "1 1000000000".
    const QString head = QStringLiteral("9#\t1\t4");
    // Replacing text that is not found changes nothing and reports nothing, so without this check
    // the test could go on with an unchanged head.
    ASSERT_TRUE(text.contains(head));
    text.replace(head, QStringLiteral("9#\t1 1000000000\t4"));
    // Only one record follows the head. Decode takes D0 and gives up at D1, the first one missing,
    // without going through the rest of the announced number.
    text += QStringLiteral("D0\t0\t0\t0\tA\t\n");
    auto read = tv::Grid::New();
    EXPECT_NE(read->Decode(fw::Ref<tv::cText>::make(text)), 0);
    EXPECT_EQ(read->mDecodeReason, QStringLiteral("class record D1 is missing"));
}

// The same sorter as above, now fed from the classes' own terms. The numbers in the result are
// places in the list. In the last row only C can be placed, so the order is {2} with err set.
TEST(ClassLogic, OrderAndLevelsOfTheList) {
    const struct Row {
        const char* name;
        QStringList lines;   // in list order (each record's first field its place)
        std::vector<std::int64_t> sort, levels;
        bool err;
    } rows[] = {
        {"X on Y", {"0\t0\t1\t1\tX\t", "1\t0\t0\tY\t"}, {1, 0}, {0, 0}, false},
        {"Y on X", {"0\t0\t0\tX\t", "1\t0\t1\t0\tY\t"}, {0, 1}, {0, 1}, false},
        {"0 on 2", {"0\t0\t1\t2\tA\t", "1\t0\t0\tB\t", "2\t0\t0\tC\t"}, {2, 1, 0}, {0, 0, 0}, false},
        {"0 and 1 on each other", {"0\t0\t1\t1\tA\t", "1\t0\t1\t0\tB\t", "2\t0\t0\tC\t"}, {2}, {0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = decoded(row.lines);
        const tv::cDepSort s = g->Classes->GetDependencySort();
        EXPECT_EQ(s.GetSort(), row.sort);
        EXPECT_EQ(s.GetLevels(), row.levels);
        EXPECT_EQ(s.err, row.err);
    }
}

TEST(ClassLogic, ACircleIsReportedOnceAndItsCoversCleared) {
    AlertGuard guard;
    // A and B name each other, while C has no terms and can still get its cover.
    auto g = decoded({"0\t0\t1\t1\tA\t", "1\t0\t1\t0\tB\t", "2\t0\t0\tC\t"});
    // Covers from an older definition must not survive.
    g->Classes->GetClass(0)->mCover = g->GetEBVCP();
    g->SetupClassCover(QStringLiteral("*"));
    // One alert covers the whole circle and names both classes in it, instead of one alert for
    // each class.
    ASSERT_EQ(guard.alerts->shown.size(), 1);
    EXPECT_EQ(guard.alerts->shown[0], QStringLiteral("Circular Dependencies | The class descriptions have circular "
                                                     "depedencies\nNot ordered: A, B"));
    // The old cover put on A above must be gone, since a cover that cannot be worked out again
    // would pass for a current one.
    EXPECT_FALSE(g->Classes->GetClass(0)->mCover);
    EXPECT_FALSE(g->Classes->GetClass(1)->mCover);
    EXPECT_TRUE(g->Classes->GetClass(2)->mCover);
    // Saved and read back: three classes, the terms intact.
    auto again = tv::Grid::New();
    ASSERT_EQ(again->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid")))), 0);
    EXPECT_EQ(tvtest::classNames(*again), (QStringList{"A", "B", "C"}));
    // Clearing the covers leaves the terms alone, so both halves of the circle are still there
    // after saving and reading.
    EXPECT_EQ(again->Classes->GetClass(0)->mClassTerms[0]->mClass(), again->Classes->GetClass(1));
    EXPECT_EQ(again->Classes->GetClass(1)->mClassTerms[0]->mClass(), again->Classes->GetClass(0));
}

TEST(ClassLogic, AChainOf200InACircleStaysIntact) {
    AlertGuard guard;
    QStringList lines;
    // Class 0 names 199 and every other class names the one before it, which closes the circle
    // over the whole list.
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("%1\t0\t1\t%2\tC%1\t").arg(i).arg(i == 0 ? 199 : i - 1);
    auto g = decoded(lines);
    ASSERT_EQ(g->Classes->Count(), 200);
    g->SetupClassCover(QStringLiteral("*"));
    EXPECT_EQ(guard.alerts->shown.size(), 1);
    // No class is free of the circle, so the sorter finds nothing to start with and its order
    // stays empty.
    EXPECT_TRUE(g->Classes->GetDependencySort().GetSort().empty());
    const QString once = g->Encode(QStringLiteral("TavroGrid"));
    auto again = tv::Grid::New();
    ASSERT_EQ(again->Decode(fw::Ref<tv::cText>::make(once)), 0);
    EXPECT_EQ(again->Encode(QStringLiteral("TavroGrid")), once);
    EXPECT_EQ(again->Classes->GetClass(0)->mClassTerms[0]->mClass(), again->Classes->GetClass(199));
}

TEST(ClassLogic, IndependentClassesAndDependents) {
    // 0 on 1, 2 on 0, 3 free.
    auto g = decoded({"0\t0\t1\t1\tA\t", "1\t0\t0\tB\t", "2\t0\t1\t0\tC\t", "3\t0\t0\tD\t"});
    const auto independentNames = [&](std::int64_t k) {
        QStringList out;
        for (const auto& c : g->Classes->GetIndependent(k))
            out << c->name;
        return out;
    };
    // GetIndependent leaves out the class asked about and those that refer to it, directly or
    // through others. For B that removes A, which names it, and C, which names A, so D remains. A
    // number of -1 leaves nobody out.
    EXPECT_EQ(independentNames(1), QStringList{"D"});
    EXPECT_EQ(independentNames(3), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(independentNames(-1), (QStringList{"A", "B", "C", "D"}));
    std::set<std::int64_t> found;
    // Despite the name, this collects the classes that C itself rests on: A, which it names, and
    // B, which A names.
    g->Classes->GetClass(2)->GetDependents(found);
    EXPECT_EQ(found, (std::set<std::int64_t>{0, 1}));
}

TEST(ClassLogic, ANegatedClassTermSwapsInAndOut) {
    // Ann red, Ben blue, Cara open (undecided with "?"), Dan red.
    auto g = decoded({"0\t0\t1\t0 0\tRed\t", "1\t0\t1\t-0\tNotRed\t"});
    // With "?" as a wild card the open value counts as undecided, so Cara gets "*" in the cover of
    // Red.
    g->SetupClassCover(QStringLiteral("?"));
    const auto values = [&](std::int64_t i) {
        QStringList out;
        const auto& cover = g->Classes->GetClass(i)->mCover;
        for (std::int64_t e = 0; e < 4; ++e)
            out << cover->GetVal(e).toString();
        return out;
    };
    EXPECT_EQ(values(0), (QStringList{"1", "0", "*", "1"}));
    // Negation turns 1 into 0 and 0 into 1, but an undecided element stays undecided.
    EXPECT_EQ(values(1), (QStringList{"0", "1", "*", "0"}));
}

// A grid with one construct "size" (small, large) and elements Ann, Ben.
fw::Ref<tv::Grid> sizes() {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    // One construct with two categories, small as 0 and large as 1. The elements are there first
    // because the construct is made for two values.
    c->Constructor(g, 2, fw::Ref<fw::Array<QString>>::make(QList<QString>{"size", "small", "large"}));
    c->SetValStr(0, QStringLiteral("small"));
    c->SetValStr(1, QStringLiteral("large"));
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    return g;
}

TEST(ClassLogic, TextsOfTermsAndClasses) {
    auto g = sizes();
    auto c = tv::cClass::New(g->Classes, QStringLiteral("C"));
    g->Classes->Add(c);
    const auto size = g->Constructs->GetConstruct(0);
    c->AddConCat(size, 0, false);
    c->AddConCat(size, 1, false);
    tv::OStream words(QStringLiteral("-0"), 200), logic(QStringLiteral("-0"), 200);
    c->Write(words, false, 1);
    c->WriteLogic(logic, true);
    // The class has no class term to start from, so the word "element" takes that place. The
    // number 1 passed to Write gives the " 1: " in front.
    EXPECT_EQ(words.GetString(true), QStringLiteral(" 1: C means element and small size or large size"));
    // The categories of one construct are alternatives, so they are joined by ⊔ inside brackets,
    // and spaces in names become underscores.
    EXPECT_EQ(logic.GetString(true), QStringLiteral("C ≡ element ⊓ (small_size ⊔ large_size)"));
    // A term with several categories gets one label for each and a last one for all of them
    // together.
    EXPECT_EQ(c->mConcats[0].GetNodeLabels(), (QStringList{"small size", "large size", "small or large size"}));

    // A negated whole construct restricts no case and reads "not size".
    auto w = tv::cClass::New(g->Classes, QStringLiteral("W"));
    w->AddCon(size, true);
    EXPECT_EQ(w->mConcats[0].GetDescription(), QStringLiteral("not size"));
    EXPECT_EQ(w->mConcats[0].GetNodeLabels(), QStringList{"size"});
    // The grid has one construct, so a case has one slot. The negated whole construct leaves that
    // slot empty, which gives a single case without a restriction instead of no case.
    EXPECT_TRUE(w->SetupCases(1));
    ASSERT_EQ(w->mCases.size(), 1u);
    EXPECT_FALSE(w->mCases[0].Get(0));
}

TEST(ClassLogic, ClassTermsInWordsAndLogic) {
    // Heavy has four class terms: Tall and Old as they are, Young and Rich negated.
    auto g = decoded({"0\t0\t0\tTall\t", "1\t0\t0\tOld\t", "2\t0\t0\tYoung\t", "3\t0\t0\tRich\t",
                      "4\t0\t4\t0\t1\t-2\t-3\tHeavy\t"});
    const auto heavy = g->Classes->GetClass(4);
    const auto text = [&](bool logic, bool asRules) {
        tv::OStream out(QStringLiteral("-0"), 200);
        if (logic)
            heavy->WriteLogic(out, asRules);
        else
            heavy->Write(out, asRules, 0);
        return out.GetString(true);
    };
    // Without rules the sign is ⊑ and the negated terms become a preference after ≺. As rules the
    // sign is ≡ and each negated term is excluded by its own ¬.
    EXPECT_EQ(text(true, false), QStringLiteral("Heavy ⊑ Tall ⊓ Old ≺ Young ⊔ Rich"));
    EXPECT_EQ(text(true, true), QStringLiteral("Heavy ≡ Tall ⊓ Old ⊓ ¬Young ⊓ ¬Rich"));
    EXPECT_EQ(text(false, false), QStringLiteral("Heavy means Tall and Old but prefer Young or Rich"));
    // "not Young or Rich" excludes both, the same as ¬Young ⊓ ¬Rich in the logic text. The number
    // 0 passed to Write leaves out the number in front.
    EXPECT_EQ(text(false, true), QStringLiteral("Heavy means Tall and Old but not Young or Rich"));
}

TEST(ClassLogic, TheRuleConstructHoldsTheCover) {
    AlertGuard guard;
    auto g = decoded({"0\t0\t1\t0 0\tRed\t"});
    // The covers are worked out before the rules are added, since it is their values that the new
    // construct shows.
    g->SetupClassCover(QStringLiteral("?"));
    g->Classes->AddRulesToGrid(g, false);
    // Colour is construct 0, so the construct made for the class comes next, named after the class
    // and selected.
    const auto rule = g->Constructs->GetConstruct(1);
    QStringList values;
    for (std::int64_t e = 0; e < 4; ++e)
        values << rule->GetRawValStr(e);
    EXPECT_EQ(values, (QStringList{"1", "0", "*", "1"}));
    EXPECT_EQ(rule->GetNameStr(), QStringLiteral("Red"));
    EXPECT_TRUE(rule->Selected());
}

TEST(ClassLogic, RulesAfterAddedElementsUseFreshCovers) {
    AlertGuard guard;
    auto g = decoded({"0\t0\t1\t0 0\tRed\t"});
    // This cover is made for four elements. Eve is added after it as number 4, so a rule built
    // from the old cover would have no value for her.
    g->SetupClassCover(QStringLiteral("?"));
    g->AddElement1(QStringLiteral("Eve"), QString(), 1);
    g->Constructs->GetConstruct(0)->SetValStr(4, QStringLiteral("red"));
    g->Classes->AddRulesToGrid(g, false);
    EXPECT_EQ(g->Constructs->GetConstruct(1)->GetRawValStr(4), QStringLiteral("1"));
}

TEST(ClassLogic, CaseExpansionStopsAtTheLimit) {
    // Eight constructs of ten categories: a class on all of them would have
    // 10^8 cases.
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    // The class collects its terms while the constructs are made and joins the list only after the
    // sorts are reset.
    auto c = tv::cClass::New(g->Classes, QStringLiteral("Every"));
    for (int k = 0; k < 8; ++k) {
        QList<QString> labels{QStringLiteral("K%1").arg(k)};
        for (int j = 0; j < 10; ++j)
            labels << QStringLiteral("v%1").arg(j);
        auto con = fw::Ref<tv::Categories>::make();
        con->Constructor(g, 1, fw::Ref<fw::Array<QString>>::make(labels));
        g->Constructs->Push(con);
        for (int j = 0; j < 10; ++j)
            c->AddConCat(con, j, false);
    }
    g->ResetSorts(true, true);
    g->Classes->Add(c);
    // The count stops one above the limit, which tells "too many" from a count that just reaches
    // the limit, and 10^8 cases are never gone through.
    EXPECT_EQ(g->Classes->CountCases(g, false, g->mLimitE), g->mLimitE + 1);
    // Spelling the cases out stops at the limit too, leaving none.
    EXPECT_FALSE(c->SetupCases(8, 1000));
    EXPECT_TRUE(c->mCases.empty());
    // Within the limit the count is exact: two of the constructs, 10 × 10.
    c->mConcats.resize(2);
    EXPECT_EQ(g->Classes->CountCases(g, false, g->mLimitE), 100);
}

TEST(ClassLogic, CasesAndCategoryPairs) {
    auto r25 = fw::Ref<tv::cRange>::make(2.0, 5.0, QStringLiteral("a"), false);
    auto r37 = fw::Ref<tv::cRange>::make(3.0, 7.0, QStringLiteral("b"), false);
    tv::cCase c(2);
    EXPECT_EQ(c.Bound(), 1);
    // The slot was empty, so it takes the range itself.
    c.Merge(0, r25);
    EXPECT_EQ(c.Get(0), r25);
    const tv::cCase copy = c.Copy();
    c.Merge(0, r37);
    // A second range narrows the slot to what both allow: from 2–5 and 3–7 remains 3–5, the larger
    // minimum and the smaller maximum. The copy made before still holds the first range.
    EXPECT_EQ(c.Get(0)->Min, 3.0);
    EXPECT_EQ(c.Get(0)->Max, 5.0);
    EXPECT_EQ(copy.Get(0), r25);
    // A case of two slots has the numbers 0 and 1, so 2 is out of bounds and raises.
    EXPECT_THROW(c.Get(2), fw::OutOfBoundsException);
    // Same with empty slots compares them, never reads them.
    tv::cCase empty1(2), empty2(2);
    EXPECT_TRUE(empty1.Same(empty2, true));
    EXPECT_FALSE(empty1.Same(c, false));

    // A pair found again by its label after the ranges change.
    auto g = sizes();
    const auto size = g->Constructs->GetConstruct(0);
    tv::cCatPair p;
    // Category 1 is large. Ranges has another entry in front of the categories, so category 1 is
    // Ranges[2].
    p.Constructor(size, 1);
    EXPECT_EQ(p.label, QStringLiteral("large"));
    size->Ranges[2]->Name = QStringLiteral("small");
    size->Ranges[1]->Name = QStringLiteral("large");
    p.Validate(size);
    // The names were swapped, so "large" is now at Ranges[1], which is category 0. Validate goes
    // by the label and corrects the number.
    EXPECT_EQ(p.idx, 0);
}

} // namespace

namespace {

// A saved grid whose second class (first in the list) names the first
// record's class: opened and saved again, the file is the same to the byte.
TEST(ClassLogic, AGridFileWithClassesSavesBackByteIdentical) {
    QFile fixture(tvtest::dataPath(QStringLiteral("grid-with-classes.txt")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    QTemporaryDir dir;
    const auto folder = fw::FolderItem::fromNativePath(dir.path());
    const auto in = folder.child(QStringLiteral("in.tgrid"));
    // The bytes are copied to a file first, so that both reading and saving go through files, as
    // with a grid that a user opens.
    in.writeAll(original, false);
    auto g = tv::Grid::New();
    ASSERT_EQ(g->Decode(fw::Ref<tv::cText>::make(in)), 0);
    EXPECT_EQ(tvtest::classNames(*g), (QStringList{"Warm and tense", "Warm ones"}));
    ASSERT_EQ(g->Classes->GetClass(0)->mClassTerms.size(), 1u);
    // The first class in the list refers to the second, so list order and record order differ, and
    // saving has to keep both.
    EXPECT_EQ(g->Classes->GetClass(0)->mClassTerms[0]->mClass(), g->Classes->GetClass(1));
    const auto out = folder.child(QStringLiteral("out.tgrid"));
    ASSERT_TRUE(g->Save(out));
    const QByteArray saved = out.readAll();
    // The temporary folder is removed when the test ends, so on a difference the saved bytes are
    // put elsewhere to be compared. The check below still fails the test.
    if (saved != original) {
        QFile dump(QStringLiteral("/tmp/w48-saved.tgrid"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(saved);
    }
    EXPECT_EQ(saved, original);
}

} // namespace

namespace {

TEST(ClassLogic, ListLookupsSortingAndCopies) {
    auto g = decoded({"0\t0\t0\tAlpha\t", "1\t0\t1\t0\tBeta\t", "2\t0\t0\tGamma\t"});
    auto& list = *g->Classes;
    // Names are found whatever their letter case, and a name that is missing gives -1.
    EXPECT_EQ(list.Get(QStringLiteral("beta")), 1);
    EXPECT_EQ(list.Get(QStringLiteral("Delta")), -1);
    // The two ends differ: a number past the end gives a null reference, while a negative one
    // raises.
    EXPECT_FALSE(list.GetClass(3));
    EXPECT_THROW(list.GetClass(-1), fw::OutOfBoundsException);

    // A copy holds copies whose class terms name the copies.
    const auto copy = list.Clone();
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_NE(copy->GetClass(1), list.GetClass(1));
    // The term has to lead to the copy of Alpha. If it still led to the original, a change to one
    // list would show in the other.
    EXPECT_EQ(copy->GetClass(1)->mClassTerms[0]->mClass(), copy->GetClass(0));
    EXPECT_EQ(copy->GetClass(1)->itsClasses(), copy);

    // Each class gets the key at its place: Alpha 2, Beta 0, Gamma 1. Sorting by key gives Beta,
    // Gamma, Alpha, and the keys are put in the same order.
    std::vector<std::int64_t> keys{2, 0, 1};
    list.SortFrom(keys);
    EXPECT_EQ(tvtest::classNames(*g), (QStringList{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(keys, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST(ClassLogic, ExportsGoToTheListsReportStream) {
    auto g = decoded({"0\t0\t1\t0 0\tRed\t"});
    g->setData(QStringLiteral("Name"), QStringLiteral("G"));
    std::vector<fw::Ref<tvtest::RecordingStream>> made;
    // The maker replaces the report window with a stream that records its text, and "made" counts
    // how many were asked for.
    tv::GeneralU::gReportWindowMaker = [&made](const QString&, const QString& format, std::int64_t) {
        made.push_back(fw::Ref<tvtest::RecordingStream>::make(format));
        return fw::Ref<tv::OStream>(made.back());
    };
    // Held for the rest of the test so that the exports write to this one stream, which is why
    // only one was made in the end.
    const auto held = g->Classes->itsWS();
    EXPECT_EQ(g->Classes->itsWS(), held);   // the same while somebody holds it
    g->Classes->ExportClasses(false, 0, false, false, false);
    g->Classes->ExportClasses(true, 1, false, false, false);
    g->Classes->ExportClasses(true, 7, false, false, false);   // no such kind: nothing
    // Reset before the first check that can end the test early, since the maker refers to a local
    // variable that is gone after the test.
    tv::GeneralU::gReportWindowMaker = nullptr;
    ASSERT_EQ(made.size(), 1u);
    const QString text = made[0]->text();
    // Kind 0 writes the classes in words and kind 1 in logic, and both texts end up in the same
    // stream.
    EXPECT_TRUE(text.contains(QStringLiteral(" 1: Red means element and red Colour"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Red ≡ element ⊓ red_Colour"))) << text.toStdString();
}

} // namespace

namespace {

TEST(ClassLogic, WritingNeverSplitsALineOrNamesAGoneClass) {
    auto g = decoded({"0\t0\t0\tA\t", "1\t0\t2\t0\t0 1\tB\t"});
    // A TAB or line end in a name or note would split the class line.
    g->Classes->GetClass(1)->name = QStringLiteral("B\tb");
    g->Classes->GetClass(1)->mNote = QStringLiteral("one\ntwo");
    // A removed without validation: B's term on it is dropped on writing,
    // never written as a number that names another class.
    fw::Array<std::int64_t> first{0};
    g->Classes->Remove(first);
    g->Encode(QStringLiteral("TavroGrid"));
    // The term count falls from 2 to 1 with the dropped term, and B moves up to place 0. The TAB
    // and the line end have each become one space, so the line keeps its fields.
    EXPECT_EQ(tvtest::classRecords(*g), QStringList{"0\t0\t1\t0 1\tB b\tone two"});
}

} // namespace
