// Scoring a knowledge net against a grid.
#include <gtest/gtest.h>

#include "KnowledgeKit.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "framework/core/KnownCast.h"
#include "util/GeneralU.h"

namespace {

using knettest::KnowledgeNet;

// Fixture with a net about sky and road and a grid rating four days on the same two subjects. The
// two meet by name: a pole and its construct's name, such as "cloudy" and "sky", together spell a
// node's label. Renaming either side alone would break the match.
class KnowledgeGrid : public KnowledgeNet {
protected:
    KnowledgeGrid() {
        // Init runs once per process, however many tests make this fixture: a static local is
        // initialised only the first time.
        static const bool done = (tv::GeneralU::Init(), true);
        (void)done;
        node("cloudy sky");
        node("clear sky");
        node("wet road");
        node("dry road");
        link("cloudy sky", "wet road", 1);
        link("clear sky", "dry road", 1);
        link("wet road", "dry road", 4);
        grid = tv::Grid::New();
        for (const char* name : {"Monday", "Tuesday", "Wednesday", "Thursday"})
            grid->AddElement1(QLatin1String(name), QString(), 1);
        // The four days cover the cases apart: one end of the scale, the other end, the middle,
        // and a rating not known.
        ratings("cloudy", "clear", "sky", {fw::Variant::fromInt64(0), fw::Variant::fromInt64(4),
                                           fw::Variant::fromInt64(2), fw::Variant(QStringLiteral("?"))});
        // Road is the construct that the reports below infer, with its own ratings as the expected
        // answers.
        ratings("wet", "dry", "road", {fw::Variant::fromInt64(1), fw::Variant::fromInt64(0),
                                       fw::Variant::fromInt64(4), fw::Variant::fromInt64(3)})
            .mPriority |= 256u;
        grid->ResetSorts(true, true);
    }
    // Elements must be added before this is called, because the construct is sized by their count.
    // The returned reference stays good because the grid holds the construct after the local one
    // is let go.
    tv::Ratings& ratings(const QString& left, const QString& right, const QString& name,
                         const QList<fw::Variant>& values) {
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(grid, grid->Elements->Count(), 1, 5, left, right, name, QString());
        for (qsizetype i = 0; i < values.size(); ++i)
            c->SetValue(i, values[i]);
        grid->Constructs->Push(c);
        return *c;
    }
    // The report after the two durations and their TAB.
    static QString report(const QString& result) { return result.mid(result.indexOf(QLatin1Char('\t')) + 1); }

    fw::Ref<tv::Grid> grid;
};

TEST_F(KnowledgeGrid, EachElementIsScoredOnTheOutputConstruct) {
    auto k = build();
    // Scoring tries every element on the same net, so truth values and grid are compared before
    // and after: neither may keep a trace of it.
    const auto before = words(*k);
    const QString gridText = grid->Encode(QString());
    const QString result = k->kGet(keys({"Grid", "-1", "True", "0"}), {}, {}, grid).toString();
    // The durations differ from run to run, so only their unit is checked and report() cuts them
    // off.
    EXPECT_TRUE(result.section(QLatin1Char('\t'), 0, 0).contains("sec")) << qPrintable(result);
    // Each line gives what was inferred, then in brackets what the grid's rating expects, and a
    // star where they differ. Monday's cloudy sky leads to a wet road, as rated; Tuesday's clear
    // sky leads to a dry one, but the rating says wet.
    EXPECT_EQ(report(result),
              QStringLiteral("Inferences for: road\n"
                             "  1: road: wet_road, \u00ACdry_road (wet_road, \u00ACdry_road) Monday\n"
                             "  2: road: dry_road, \u00ACwet_road (wet_road, \u00ACdry_road) Tuesday *\n"
                             "  3: road: \u20DFdry_road, \u20DFwet_road (dry_road, \u00ACwet_road) Wednesday *\n"
                             "  4: road: \u20DFdry_road, \u20DFwet_road (dry_road, \u00ACwet_road) Thursday *\n"
                             "Correct: 1/4\n\n"));
    EXPECT_EQ(words(*k), before);
    EXPECT_EQ(grid->Encode(QString()), gridText);
}

TEST_F(KnowledgeGrid, AConstructWithoutANameIsNamedByItsPoles) {
    auto k = build();
    fw::knownCast<tv::Construct>((*grid->Constructs->data)[1].toObject())->SetNameStr(QString());
    const QString result = report(k->kGet(keys({"Grid", "-1", "True", "0"}), {}, {}, grid).toString());
    EXPECT_TRUE(result.startsWith(QStringLiteral("Inferences for: wet\u2014dry\n  1: wet\u2014dry: ")))
        << qPrintable(result);
}

TEST_F(KnowledgeGrid, ScoringReadsTheGridWithoutTouchingItsConstructs) {
    auto k = build();
    grid->Constructs->GetConstruct(tv::kReversedFlag | 1);   // the user reversed "road"
    ASSERT_TRUE(grid->Constructs->GetConstruct(0)->rev == false);
    // Set directly on the stored construct, so the last check fails if scoring goes through
    // anything that rewrites rev.
    fw::knownCast<tv::Construct>((*grid->Constructs->data)[1].toObject())->rev = true;
    k->kGet(keys({"Grid", "-1", "True", "0"}), {}, {}, grid);
    EXPECT_TRUE(fw::knownCast<tv::Construct>((*grid->Constructs->data)[1].toObject())->rev);
}

TEST_F(KnowledgeGrid, WithoutAGridTheAnswerSaysSo) {
    auto k = build();
    EXPECT_EQ(get(*k, {"Grid", "-1", "True", "0"}), "No grid\t");
}

TEST_F(KnowledgeGrid, ALiteralWithAMarkFindsItsNode) {
    node("a$b sky");
    auto k = build();
    tv::Ratings& sky = *fw::knownCast<tv::Ratings>((*grid->Constructs->data)[0].toObject());
    sky.Ranges[1]->Name = QStringLiteral("a$b");
    // GridSet leaves its truth values in the net, and the next line reads them, so the order
    // matters. The new node has index 4, after the fixture's four.
    const QStringList expected = k->GridSet(*grid, 1, 0, 1);
    EXPECT_EQ(get(*k, {"NodeSymbol", "4"}), "a_b_sky");   // true: the literal found it
    EXPECT_EQ(expected, QStringList({"wet road", QStringLiteral("\u00ACdry road")}));
}

} // namespace
