#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConstructTestKit.h"

namespace {

class ConstructDictionary : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

fw::Ref<ctk::Scale> sample() {
    auto c = ctk::scale(1, 5, "speed");
    ctk::entry(*c, "slow", 1, 2, true);
    ctk::entry(*c, "fast", 4, 5, true);
    c->note = "a note";
    c->Weight = 2;
    c->mPriority = 128 + 7;
    return c;
}

TEST_F(ConstructDictionary, WrittenKeys) {
    auto c = sample();
    c->rev = true;
    auto d = fw::Dictionary::create();
    d->setValue("Other", 1);
    c->GetDictionary(d, ".2");
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(d->value("Type.2").toString(), "R");
    EXPECT_EQ(d->value("Name.2").toString(), "speed");
    EXPECT_EQ(d->value("Note.2").toString(), "a note");
    EXPECT_EQ(d->value("Range.2").toString(), "5\t1");
    EXPECT_EQ(d->value("Weight.2").toString(), "2");
    EXPECT_EQ(d->value("Labels.2").toString(), "slow\tfast");
    EXPECT_EQ(d->value("Level.2").toString(), "7");
    EXPECT_EQ(d->value("PlotCat.2"), fw::Variant(false));
    EXPECT_EQ(d->value("Bins.2").toInt64(), 4);
    EXPECT_EQ(d->value("Output.2"), fw::Variant(false));
    EXPECT_EQ(d->value("Ordered.2"), fw::Variant(true));
    EXPECT_EQ(d->value("Select.2"), fw::Variant(true));
    // Every pole key names the poles as shown: swapped for a turned construct.
    EXPECT_EQ(d->value("L.2").toString(), "fast speed");
    EXPECT_EQ(d->value("R.2").toString(), "slow speed");
    EXPECT_EQ(d->value("LHP.2").toString(), "fast");
    EXPECT_EQ(d->value("RHP.2").toString(), "slow");
    EXPECT_EQ(d->value("Identifier.2").toString(), "fast speed" + dash + "slow speed");
    EXPECT_EQ(d->value("Other").toInt64(), 1);
    EXPECT_FALSE(d->hasKey("Type"));
}

TEST_F(ConstructDictionary, ReadKeys) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, fw::Variant>> keys;
        const char* suffix;
        const char* encoded;   // the record after reading
    } rows[] = {
        {"empty changes nothing", {}, "", "R\t2\t135\t3\t1*\t5\tspeed\t1*\t2\tslow\t4*\t5\tfast\ta note"},
        {"lower-case type passes",
         {{"Type", "r"}, {"Name", "quick\tness "}},
         "",
         "R\t2\t135\t3\t1*\t5\tquick ness\t1*\t2\tslow\t4*\t5\tfast\ta note"},
        {"other type changes nothing",
         {{"Type", "C"}, {"Name", "x"}, {"Level", 3}},
         "",
         "R\t2\t135\t3\t1*\t5\tspeed\t1*\t2\tslow\t4*\t5\tfast\ta note"},
        {"level above 100",
         {{"Level", 250}, {"Select", false}, {"Output", "true"}, {"Ordered", false}, {"PlotCat", 1}},
         "",
         "R\t2\t1892\t3\t1*\t5\tspeed\t1*\t2\tslow\t4*\t5\tfast\ta note"},
        {"weight, note and bins",
         {{"Weight", "0.5"}, {"Note", " line\tone "}, {"Bins", -3}},
         "",
         "R\t0.5\t135\t3\t1*\t5\tspeed\t1*\t2\tslow\t4*\t5\tfast\tline one"},
        {"range before labels",
         {{"Labels", "a\tb\tc"}, {"Range", "1\t9"}},
         "",
         "R\t2\t135\t4\t1*\t9\tspeed\t1*\t3\ta\t4*\t6\tb\t7*\t9\tc\ta note"},
        {"suffix selects the keys",
         {{"Name", "plain"}, {"Name.2", "suffixed"}},
         ".2",
         "R\t2\t135\t3\t1*\t5\tsuffixed\t1*\t2\tslow\t4*\t5\tfast\ta note"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = sample();
        c->Ranges[0]->SetComputed(true);   // shows as "1*": entry 0 is kept as it is
        auto d = fw::Dictionary::create();
        for (const auto& [key, value] : row.keys)
            d->setValue(QString(key), value);
        c->SetDictionary(d, row.suffix);
        EXPECT_EQ(c->Encode(), row.encoded);
    }
    auto c = sample();
    auto d = fw::Dictionary::create();
    d->setValue("Bins", 9);
    c->SetDictionary(d, "");
    EXPECT_EQ(c->mBins, 9);
}

TEST_F(ConstructDictionary, ReadingBackRestoresTheConstruct) {
    auto c = sample();
    ctk::entry(*c, "top", 5, 5);
    c->setPlotCat(true);
    c->setOutput(true);
    c->setOrdered(false);
    c->mBins = 6;
    auto d = fw::Dictionary::create();
    c->GetDictionary(d, "");

    auto copy = fw::Ref<ctk::Scale>::make();
    copy->Ranges.append(fw::Ref<tv::cRange>::make(0, 0, QString(), false));
    copy->tv::Construct::Constructor(fw::Ref<tv::Grid>(), 2, d, QString());
    EXPECT_EQ(copy->Encode(), c->Encode());
    EXPECT_EQ(copy->mBins, 6);
    EXPECT_EQ(copy->Count(), 2);
}

} // namespace
