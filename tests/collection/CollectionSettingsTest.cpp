#include <gtest/gtest.h>

#include "collection/CompareParam.h"
#include "collection/HistoSettings.h"

// The collection's stored page settings: the distributions page's "Histo"
// and the comparison string "Compare".
namespace {

using tv::CompareParam;
using tv::HistoSettings;

TEST(HistoSettings, TheDefaultStandsForTheControlsUsualStates) {
    const HistoSettings s = HistoSettings::parse(HistoSettings::kDefault);
    EXPECT_EQ(s, HistoSettings());
    EXPECT_TRUE(s.ASorted && s.ASDSort && s.AHistoSort);
    EXPECT_FALSE(s.AMeans || s.ASD || s.ASDE || s.ASDC || s.AByItem);
    EXPECT_TRUE(s.GLink && s.GTwoSided && s.GPClass && s.GPSig && s.GPD && s.AHistoSortC && !s.AByCItem);
    EXPECT_TRUE(s.GDSigSorted && s.GDSDSort);
    EXPECT_FALSE(s.GDClasses || s.GDSig || s.GDD || s.GDGrids || s.GDMeans || s.GDSD || s.GDSDSorted || s.GDSDE ||
                 s.GDSDC);
    EXPECT_TRUE(s.ATitle && s.aMeanSD && s.aMeanSDV && s.AScaleH && s.AScaleV && !s.ANumber);
    EXPECT_EQ(s.GPLevel, QStringLiteral("2.5"));
    EXPECT_EQ(s.format(), HistoSettings::kDefault);
}

TEST(HistoSettings, EachControlHasItsBit) {
    struct Row {
        const char* name;
        void (*change)(HistoSettings&);
        int field;
        int word;
    };
    const Row table[] = {
        {"link off and by item", [](HistoSettings& s) { s.GLink = false; s.AByCItem = true; }, 3, 33},
        {"classes listed, not sorted by sd", [](HistoSettings& s) { s.GDClasses = true; s.GDSDSort = false; }, 6, 1025},
        {"means and by item", [](HistoSettings& s) { s.AMeans = true; s.AByItem = true; }, 1, 65},
        {"unsorted histograms", [](HistoSettings& s) { s.AHistoSort = false; }, 1, 128},
        {"no title, numbered", [](HistoSettings& s) { s.ATitle = false; s.ANumber = true; }, 8, 3},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        HistoSettings s;
        row.change(s);
        EXPECT_EQ(s.word(row.field), row.word);
        // What is written reads back the same.
        EXPECT_EQ(HistoSettings::parse(s.format()), s);
    }
}

TEST(HistoSettings, DamagedTextsReadLenientlyAndWriteTenFields) {
    struct Row {
        const char* name;
        QString text;
        QString written;
    };
    const Row table[] = {
        // Missing fields: flag words 0 (inverted controls on), texts empty.
        {"three fields", QStringLiteral("1\t3\t2"), QStringLiteral("1\t3\t2\t\t\t0\t\t0\t\t")},
        {"letters for numbers", QStringLiteral("abc\tx\tabc\t\t\tabc\t\tabc\t\t"),
         QStringLiteral("0\tx\t0\t\t\t0\t\t0\t\t")},
        // Bits no control owns are dropped.
        {"unknown bits", QStringLiteral("256\t1\t128\t2.5\t2\t2048\t10.0\t64\t2\t3"), HistoSettings::kDefault},
        {"empty", QString(), QStringLiteral("0\t\t0\t\t\t0\t\t0\t\t")},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HistoSettings::parse(row.text).format(), row.written);
    }
    // Ten thousand fields: only the first ten are read.
    QStringList many(10000, QStringLiteral("abc"));
    const QString written = HistoSettings::parse(many.join(QLatin1Char('\t'))).format();
    EXPECT_EQ(written.count(QLatin1Char('\t')), 9);
    EXPECT_EQ(written, QStringLiteral("0\tabc\t0\tabc\tabc\t0\tabc\t0\tabc\tabc"));
    // A TAB in a text field would add a field: it is written as a blank.
    HistoSettings s;
    s.AScales = QStringLiteral("3\t2");
    EXPECT_EQ(s.format().count(QLatin1Char('\t')), 9);
}

TEST(CompareParam, TheChoiceSitsInTheSlotOfTheKind) {
    struct Row {
        const char* name;
        int kind, way;
        bool split, possible, reverse;
        const char* text;
    };
    const Row table[] = {
        {"kind 2, constructs compared", 2, 2, false, true, false, "123,8,50,75,100,1.0"},
        {"split adds 64", 2, 2, true, true, false, "123,72,50,75,100,1.0"},
        {"reversed adds 1024 to the options", 1, 3, false, true, true, "1147,3,50,75,100,1.0"},
        {"kind 3, not possible", 3, 0, false, false, false, "123,0,50,75,100,1.0"},
        {"kind 3, minus rows of elements", 3, 1, false, true, false, "123,16,50,75,100,1.0"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CompareParam p;
        p.Reverse = row.reverse;
        p.setChoice(row.kind, row.way, row.split, row.possible);
        EXPECT_EQ(p.format(), QString::fromUtf8(row.text));
        const CompareParam back = CompareParam::parse(p.format());
        EXPECT_EQ(back.format(), p.format());
        EXPECT_EQ(back.way(row.kind), row.possible ? row.way : 0);
    }
}

TEST(CompareParam, AGridsOwnDefaultChoosesPerKind) {
    const CompareParam p = CompareParam::parse(QStringLiteral("123,11,50,75,100,1.0"));
    EXPECT_EQ(p.way(1), 3);
    EXPECT_EQ(p.way(2), 2);
    EXPECT_EQ(p.way(3), 0);
    EXPECT_FALSE(p.split());
    EXPECT_TRUE(p.Title && p.Background && p.Graph && p.Matches && p.Percent && !p.Numbers && !p.Reverse);
    // Damaged: letters read as 0, missing fields as empty, extra fields ignored.
    EXPECT_EQ(CompareParam::parse(QStringLiteral("x,y")).format(), QStringLiteral("1,0,,,,"));
    EXPECT_EQ(CompareParam::parse(QStringLiteral("1,0,1,2,3,4,5,6,7")).format(), QStringLiteral("1,0,1,2,3,4"));
}

} // namespace
