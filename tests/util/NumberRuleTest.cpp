// The one check of a typed number: which texts stand within a rule, and the
// words that refuse the others.
#include <gtest/gtest.h>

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

} // namespace
