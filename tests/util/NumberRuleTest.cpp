// The one check of a typed number: which texts stand within a rule, and the
// words that refuse the others.
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include "util/NumberRule.h"

namespace {

using tv::NumberRule;

TEST(NumberRule, WhichTextsStandWithinTheRule) {
    const NumberRule size{QStringLiteral("The font size"), 1, 1000, false};
    const NumberRule places{QStringLiteral("The number of places"), 0, 15, true};
    const NumberRule leading{QStringLiteral("The number of places"), 0, 15, false, true};
    const struct Row {
        const char* name;
        const NumberRule& rule;
        const char* text;
        std::optional<double> expected;
    } rows[] = {
        {"within", size, "12", 12},
        {"blanks around", size, " 12.5 ", 12.5},
        {"the bounds themselves", size, "1000", 1000},
        {"negative", size, "-40", std::nullopt},
        {"zero below the lowest", size, "0", std::nullopt},
        {"too large", size, "5000", std::nullopt},
        {"a number and more", size, "12pt", std::nullopt},
        {"empty", size, "", std::nullopt},
        {"beyond a double", size, "1e400", std::nullopt},
        {"not a number", size, "nan", std::nullopt},
        {"a whole number", places, "2", 2},
        {"a fraction where whole numbers are asked", places, "2.7", std::nullopt},
        {"nine nines", places, "999999999", std::nullopt},
        // Read by the leading number, as the box's reader reads it.
        {"leading: a fraction", leading, "2.7", 2.7},
        {"leading: no number is 0", leading, "abc", 0},
        {"leading: empty is 0", leading, "", 0},
        {"leading: still bounded", leading, "999999999", std::nullopt},
        {"leading: negative", leading, "-1", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString why;
        EXPECT_EQ(tv::CheckNumber(QString::fromLatin1(row.text), row.rule, &why), row.expected);
        EXPECT_EQ(why.isEmpty(), row.expected.has_value()) << why.toStdString();
    }
}

TEST(NumberRule, TheRefusalNamesTheBoxItsBoundsAndTheText) {
    QString why;
    tv::CheckNumber(QStringLiteral(" -40 "), {QStringLiteral("The font size"), 1, 1000, true}, &why);
    EXPECT_EQ(why, QStringLiteral("The font size must be a whole number from 1 to 1000: \"-40\" is not."));
    tv::CheckNumber(QStringLiteral("0"), {QStringLiteral("The scale"), 1, 20000, false}, &why);
    EXPECT_EQ(why, QStringLiteral("The scale must be a number from 1 to 20000: \"0\" is not."));
}

// A list of numbers typed into one box, in the de_DE and en_US locales:
// its parts separated by commas, or by semicolons (a comma then the
// decimal mark); each part a number in the rule's range, at most so many;
// any other text refused in words that say how to type the list. Where a
// comma is the decimal mark (de_DE), a comma straight before a digit in a
// list of no semicolon could be either: refused, not guessed.
class NumberListTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { QLocale::setDefault(before_); }
    bool commaIsTheMark() const { return QLocale().decimalPoint() == QLatin1String(","); }
    QLocale before_;
};

TEST_P(NumberListTest, EachPartIsANumberInItsRange) {
    const NumberRule scale{QStringLiteral("The scale"), 1, 20000, false};
    const NumberRule margin{QStringLiteral("Each margin"), 0, 1000, true};
    const struct Row {
        const char* text;
        const NumberRule& rule;
        bool emptyParts;
        std::optional<QStringList> expected;
        bool eitherWay;   // refused where a comma is the decimal mark
    } rows[] = {
        {"70,150", scale, false, QStringList{"70", "150"}, true},
        {"87,5", scale, false, QStringList{"87", "5"}, true},
        {" 70 , 150 ", scale, false, QStringList{"70", "150"}, false},
        {"70, 150", scale, false, QStringList{"70", "150"}, false},
        {"100", scale, false, QStringList{"100"}, false},
        {"87,5; 150", scale, false, QStringList{"87.5", "150"}, false},
        {"87,5;", scale, true, QStringList{"87.5", ""}, false},
        {"70;150", scale, false, QStringList{"70", "150"}, false},
        {"87.5,150", scale, false, QStringList{"87.5", "150"}, true},
        {"87.5, 150", scale, false, QStringList{"87.5", "150"}, false},
        {"1,234.5", scale, false, std::nullopt, false},   // thousands, not two numbers
        {"1x,5", scale, false, std::nullopt, false},
        {"70,150,3", scale, false, std::nullopt, false},   // more than two
        {"0,150", scale, false, std::nullopt, false},      // below the range
        {"70,", scale, false, std::nullopt, false},        // an empty part
        {"20,", margin, true, QStringList{"20", ""}, false},
        {"20,5", margin, true, QStringList{"20", "5"}, true},
        {"20,5;3", margin, true, std::nullopt, false},     // 20.5 is no whole margin
        {"2000", margin, true, std::nullopt, false},
        {"8,5,1", margin, true, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        QString why;
        const auto got = tv::CheckNumberList(QString::fromUtf8(row.text), row.rule, 2, row.emptyParts, &why);
        const bool refused = !row.expected || (row.eitherWay && commaIsTheMark());
        EXPECT_EQ(got, refused ? std::nullopt : row.expected) << why.toStdString();
        if (refused) {
            EXPECT_TRUE(why.contains(QStringLiteral("semicolon"))) << why.toStdString();
            EXPECT_FALSE(why.isEmpty());
        }
        if (row.eitherWay && commaIsTheMark()) {
            EXPECT_TRUE(why.contains(QStringLiteral("could be one number"))) << why.toStdString();
        }
    }
}

// A list the program shows (a default, what was stored) reads back as the
// same numbers in either locale: where a comma is the decimal mark, each
// comma has a blank after it.
TEST_P(NumberListTest, AListShownReadsBackAsTheSameNumbers) {
    const NumberRule scale{QStringLiteral("Each scale"), 0, 1000, false};
    const struct Row {
        const char* stored;
        const char* shownWhereCommaIsTheMark;
    } rows[] = {{"70,150", "70, 150"}, {"3,3,8,4,4", "3, 3, 8, 4, 4"}, {"87.5, 150", "87.5, 150"}, {"70, 150.5", "70, 150.5"},
                  {"100", "100"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        const QString stored = QString::fromLatin1(row.stored);
        const QString shown = tv::NumberListShown(stored);
        EXPECT_EQ(shown, commaIsTheMark() ? QString::fromLatin1(row.shownWhereCommaIsTheMark) : stored);
        QString why;
        const auto read = tv::CheckNumberList(shown, scale, 6, false, &why);
        ASSERT_TRUE(read) << why.toStdString();
        EXPECT_EQ(read->join(QLatin1Char(',')), QString(stored).remove(QLatin1Char(' ')));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberListTest, ::testing::Values("de_DE", "en_US"));

} // namespace
