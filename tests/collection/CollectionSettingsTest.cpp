/*
 * Checks how the settings turn into one line of ten TAB-separated fields and back. parse reads
 * such a text, format writes it, and word gives the number in which one field packs its on/off
 * controls. The tests go from the default text to single changes of the controls and then to
 * damaged texts.
 */
#include <gtest/gtest.h>

#include "collection/HistoSettings.h"

// The collection's stored settings of the distributions page ("Histo").
namespace {

using tv::HistoSettings;

TEST(HistoSettings, TheDefaultStandsForTheControlsUsualStates) {
    const HistoSettings s = HistoSettings::parse(HistoSettings::kDefault);
    EXPECT_EQ(s, HistoSettings());
    EXPECT_TRUE(s.ASorted && s.ASDSort && s.AHistoSort);
    EXPECT_FALSE(s.AMeans || s.ASD || s.ASDE || s.ASDC || s.AByItem);
    EXPECT_TRUE(s.GLink && s.GTwoSided && s.GPClass && s.GPSig && s.GPD && s.AHistoSortC && !s.AByCItem);
    EXPECT_TRUE(s.GDSigSorted && s.GDSDSort);
    // GDSDSort, on above, and GDSDSorted, off here, are two separate flags.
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
    // Fields count from 1, so 3 is the third on the line. Each word is the sum of the bits that
    // differ from a default of 0: link off and by item together give 32 + 1 = 33. A control that
    // is on by default is stored inverted, as AHistoSort shows: turning it off sets 128.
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
    // A flag word that is not a number becomes 0, while a text field keeps what it holds: in the
    // second row abc turns into 0 but x stays.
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
    // Nine TABs part ten fields.
    EXPECT_EQ(written.count(QLatin1Char('\t')), 9);
    EXPECT_EQ(written, QStringLiteral("0\tabc\t0\tabc\tabc\t0\tabc\t0\tabc\tabc"));
    // A TAB in a text field would add a field: it is written as a blank.
    HistoSettings s;
    s.AScales = QStringLiteral("3\t2");
    // The TAB inside AScales would have made ten.
    EXPECT_EQ(s.format().count(QLatin1Char('\t')), 9);
}

} // namespace
