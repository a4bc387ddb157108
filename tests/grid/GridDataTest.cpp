/*
 * Checks the keyed settings of a grid and the styles and parameters built on them. A read gives
 * the grid's own value, else the default, else empty text. A write through setData drops the own
 * value when it equals the default, so DataExists tells whether the grid departs from it. Style,
 * Focus and similar keys hold comma-separated fields, and the later tests change single fields and
 * compare the rest with the defaults.
 */
#include <gtest/gtest.h>

#include "grid/Grid.h"
#include "util/OStyle.h"

namespace {

const QString kFocus = QStringLiteral("567,25,25,100,62,1.0");
// Has to match the default under "Style" exactly. The tests address its 28 fields by position,
// counted from 0, so an added or missing field shifts them all.
const QString kStyle = QStringLiteral(
    "12,Sans-serif,FFFFE1,400000,C80000,000080,004000,C2C2C2,FFFFFF,DCDCDC,B4B4B4,C2C2C2,9FDCFF,"
    "787878,FFCC00,0,0,C800C8,800080,808080,004000,660066,CC0000,600000,067676,9,Monospace,FF7E80");

TEST(GridData, ReadsOwnValueThenDefaultThenEmpty) {
    auto g = tv::Grid::New();
    struct Row {
        const char* key;
        fw::Variant expected;
        // False in all rows, because reading a default does not store it.
        bool own;
    } rows[] = {
        {"Focus", kFocus, false},
        {"focus", kFocus, false},   // keys ignore case
        {"MaxR", 5, false},
        {"??", "Open", false},
        {"Origin", "", false},   // a head key has no default
        {"NoSuchKey", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(g->Data(row.key), row.expected);
        EXPECT_EQ(g->DataExists(row.key), row.own);
    }
    EXPECT_EQ(g->DataDefault("Origin").toString(), QString());
    // An own value is set first to show that DataDefault passes over it.
    g->setData("Style", "1,2");
    EXPECT_EQ(g->DataDefault("Style").toString(), kStyle);
}

TEST(GridData, WritesStoreOnlyWhatDiffersFromTheDefault) {
    struct Row {
        const char* name;
        const char* key;
        fw::Variant first;   // nil: no first write
        fw::Variant value;
        // Values are compared as text and with regard to case, so "5" equals the integer default 5
        // while "Element" is stored. Empty text removes only where there is no default; under
        // "Display" it has to be stored, or the default would come back.
        bool stored;
        fw::Variant read;
    } rows[] = {
        {"default text after another value removes", "Focus", "1,2", kFocus, false, kFocus},
        {"integer default is not stored", "MaxR", fw::Variant(), 5, false, 5},
        {"number text equal to an integer default", "MaxR", fw::Variant(), "5", false, 5},
        {"empty text on a key without default removes", "Free", "x", "", false, ""},
        {"empty text on a key with a default is stored", "Display", fw::Variant(), "", true, ""},
        {"a change of letter case is a change", "E", fw::Variant(), "Element", true, "Element"},
        {"a new value is stored", "Free", fw::Variant(), "x", true, "x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        if (!row.first.isNil())
            g->setData(row.key, row.first);
        g->setData(row.key, row.value);
        EXPECT_EQ(g->DataExists(row.key), row.stored);
        EXPECT_EQ(g->Data(row.key).toString(), row.read.toString());
    }
}

TEST(GridData, TheOtherAssigningFormsRemoveByTheirOwnRules) {
    struct Row {
        const char* name;
        // 1 calls setData1, which also drops "0" and empty text, even on a key with a default. 2
        // calls setData2, which drops only the default.
        int form;
        const char* key;
        fw::Variant value;
        bool stored;
    } rows[] = {
        {"Data1: 0 removes", 1, "Free", "0", false},
        {"Data1: empty removes", 1, "Display", "", false},
        {"Data1: default removes", 1, "Focus", kFocus, false},
        {"Data1: anything else stored", 1, "Free", "x", true},
        {"Data2: empty stored on a key without default", 2, "Free", "", true},
        {"Data2: default removes", 2, "MaxR", 5, false},
        {"Data2: 0 stored", 2, "Free", "0", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        // Something is stored beforehand, so that a removal differs from a write that was merely
        // skipped.
        g->setData(row.key, "before");
        if (row.form == 1)
            g->setData1(row.key, row.value);
        else
            g->setData2(row.key, row.value);
        EXPECT_EQ(g->DataExists(row.key), row.stored);
        if (row.stored) {
            EXPECT_EQ(g->Data(row.key).toString(), row.value.toString());
        }
    }
}

TEST(GridData, SetIfChangedComparesTexts) {
    auto g = tv::Grid::New();
    // The result tells whether the text read under the key changes. The default is already what a
    // read gives, so writing it counts as no change.
    EXPECT_FALSE(g->DataSetIfChanged("Focus", kFocus));
    EXPECT_TRUE(g->DataSetIfChanged("Focus", "1,2"));
    EXPECT_TRUE(g->DataExists("Focus"));
    EXPECT_FALSE(g->DataSetIfChanged("Focus", "1,2"));
    // Going back to the default is a change, and it removes the own value.
    EXPECT_TRUE(g->DataSetIfChanged("Focus", kFocus));
    EXPECT_FALSE(g->DataExists("Focus"));
    EXPECT_TRUE(g->DataSetIfChanged("E", "ELEMENT"));   // case counts
    EXPECT_EQ(g->Data("E").toString(), QStringLiteral("ELEMENT"));
}

TEST(GridData, ParamNotesShowSetsFirstFieldBits) {
    struct Row {
        const char* key;
        // The first field is a sum of bits, and the bits differ by key: for Display 103 is 7 + 32
        // + 64, for Focus 759 is 567 + 64 + 128. Match and Statistics come out the same whatever
        // the arguments.
        const char* both;
        const char* neither;
    } rows[] = {
        {"Display", "103", "7"},    {"Focus", "759", "567"},     {"Compare", "891", "123"}, {"RidiRere", "6207", "63"},
        {"Crossplot", "387", "3"}, {"Match", "35", "35"}, {"Statistics", "11", "11"},
    };
    auto both = tv::Grid::New();
    both->SetParamNotesShow(true, true);
    auto neither = tv::Grid::New();
    neither->SetParamNotesShow(false, false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const QString def = both->DataDefault(row.key).toString();
        QString expected = def;
        // Replaces just the first field, or the whole text when it has no comma; the other fields
        // must stay as in the default.
        expected.replace(0, def.indexOf(QLatin1Char(',')) < 0 ? def.size() : def.indexOf(QLatin1Char(',')),
                         QString::fromLatin1(row.both));
        EXPECT_EQ(both->Data(row.key).toString(), expected);
        EXPECT_TRUE(both->DataExists(row.key));
        EXPECT_EQ(neither->Data(row.key).toString().section(QLatin1Char(','), 0, 0), QString::fromLatin1(row.neither));
    }
    EXPECT_FALSE(neither->DataExists("Display"));
}

TEST(GridStyles, ColourFlagsReplaceColoursInTheCopyOnly) {
    struct Row {
        const char* name;
        // Goes into field 16 as a sum: 1 turns field 2 white, 2 turns fields 3 to 14 grey, 3 does
        // both.
        const char* flags;
        bool white;
        bool grey;
    } rows[] = {{"none", "0", false, false}, {"white", "1", true, false}, {"grey", "2", false, true}, {"both", "3", true, true}};
    const QStringList defaults = kStyle.split(QLatin1Char(','));
    // One entry for each of the fields 3 to 14, hence the index k - 3 below.
    const QStringList greys = QStringLiteral("000000,000000,000000,000000,000000,ffffff,dcdcdc,b4b4bf,000000,000000,000000,000000")
                                  .split(QLatin1Char(','));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        QStringList style = defaults;
        style[16] = QString::fromLatin1(row.flags);
        g->setData("Style", style.join(QLatin1Char(',')));
        const auto fields = g->GetStyles(true);
        ASSERT_EQ(fields.count(), 28);
        EXPECT_EQ(fields[2], row.white ? QStringLiteral("ffffff") : defaults[2]);
        for (int k = 3; k <= 14; ++k)
            EXPECT_EQ(fields[k], row.grey ? greys[k - 3] : defaults[k]);
        EXPECT_EQ(fields[17], defaults[17]);
        // The stored text keeps its colours, so setting the flags back to 0 brings them back.
        EXPECT_EQ(g->Data("Style").toString(), style.join(QLatin1Char(',')));
    }
}

TEST(GridStyles, NumStylesTakeTheTextFontFromFields26And27) {
    struct Row {
        const char* name;
        QString style;
        const char* textFont;   // nullptr: the application's fixed-width font
        // Font and size fall back together. The text with 26 fields still ends in the size 9, but
        // without the font after it the size becomes 10.
        std::int64_t textSize;
    } rows[] = {
        {"default", kStyle, "Monospace", 9},
        {"27 fields", kStyle.section(QLatin1Char(','), 0, 26), "Monospace", 9},
        {"26 fields", kStyle.section(QLatin1Char(','), 0, 25), nullptr, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        g->setData("Style", row.style);
        const auto styles = g->GetNumStyles();
        ASSERT_EQ(styles.count(), 2);
        if (row.textFont)
            EXPECT_EQ(styles[0]->mFont, QString::fromLatin1(row.textFont));
        else
            EXPECT_FALSE(styles[0]->mFont.isEmpty());
        EXPECT_EQ(styles[0]->mSize, row.textSize);
        EXPECT_EQ(styles[0]->mStyle, QString());
        EXPECT_EQ(styles[1]->mFont, QStringLiteral("Sans-serif"));
        EXPECT_EQ(styles[1]->mSize, 12);
        EXPECT_EQ(styles[1]->mStyle, QStringLiteral("B"));
        EXPECT_EQ(styles[1]->mColor, 0u);
    }
}

TEST(GridStyles, PowerGoesIntoThreeFields) {
    auto g = tv::Grid::New();
    g->SetPower("2");
    // The power is the last field in each of the three texts and is written as given, 2 and not
    // 2.0.
    EXPECT_EQ(g->Data("Focus").toString(), QStringLiteral("567,25,25,100,62,2"));
    EXPECT_EQ(g->Data("Compare").toString(), QStringLiteral("123,11,50,75,100,2"));
    EXPECT_EQ(g->Data("Match").toString(), QStringLiteral("3,0,80,2"));
    auto same = tv::Grid::New();
    // The same text as in the defaults, so nothing is stored.
    same->SetPower("1.0");
    for (const char* key : {"Focus", "Compare", "Match"})
        EXPECT_FALSE(same->DataExists(key)) << key;
}

} // namespace
