// A number as a user types it into a field: a comma that is the only
// decimal mark is the point, in every locale; a text with more than one mark
// is refused in words rather than read up to its first one; everything else
// reads as val reads it.
#include "framework/core/Numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct TypedCase {
    const char* typed;
    const char* withPoint;   // what typedWithPoint answers
    double value;            // what valTyped reads
    bool refused;            // whether typedNumberRefusal has words for it
};

const TypedCase kCases[] = {
    {"1,5", "1.5", 1.5, false},
    {"0,25", "0.25", 0.25, false},
    {",25", ".25", 0.25, false},
    {"-7,5", "-7.5", -7.5, false},
    {"  85,5 %", "  85.5 %", 85.5, false},
    {"3,", "3.", 3, false},
    {"1.5", "1.5", 1.5, false},
    {"12", "12", 12, false},
    {"", "", 0, false},
    {",", ",", 0, false},
    {"abc,5", "abc,5", 0, false},
    {"2,5e3", "2.5e3", 2500, false},
    {"1,234.5", "1,234.5", 1, true},
    {"1.234,5", "1.234,5", 1.234, true},
    {"1,2,3", "1,2,3", 1, true},
    {"1.2.3", "1.2.3", 1.2, true},
};

class NumbersTypedTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        before_ = QLocale();
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override { QLocale::setDefault(before_); }
    QLocale before_;
};

TEST_P(NumbersTypedTest, ACommaIsTheDecimalPointAndTwoMarksAreRefusedInWords) {
    for (const TypedCase& c : kCases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fw::typedWithPoint(typed), QString::fromUtf8(c.withPoint));
        EXPECT_DOUBLE_EQ(fw::valTyped(typed), c.value);
        const QString why = fw::typedNumberRefusal(typed);
        EXPECT_EQ(!why.isEmpty(), c.refused) << why.toStdString();
        if (c.refused) {
            EXPECT_TRUE(why.contains(typed.trimmed())) << why.toStdString();
        }
    }
}

// A field of whole numbers refuses a number with any decimal mark, in words
// that quote it, and takes one without.
TEST_P(NumbersTypedTest, AFieldOfWholeNumbersRefusesEveryDecimalMark) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"15", false}, {"-7", false}, {"", false}, {"12 px.", false}, {"1,5", true},
                 {"1.5", true}, {"2.", true},   {",5", true}, {"1,234.5", true}, {"8,5,1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString why = fw::typedNumberRefusal(typed, false);
        EXPECT_EQ(!why.isEmpty(), c.refused) << why.toStdString();
        if (c.refused) {
            EXPECT_TRUE(why.contains(typed.trimmed())) << why.toStdString();
        }
    }
}

// What a file holds is read as before, whatever the locale: val stops at
// a comma.
TEST_P(NumbersTypedTest, AFileNumberStillStopsAtAComma) {
    EXPECT_EQ(fw::val(QStringLiteral("1,5")), 1);
    EXPECT_EQ(fw::str(1.5), QStringLiteral("1.5"));
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersTypedTest, ::testing::Values("C", "de_DE"));

} // namespace
