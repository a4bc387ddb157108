// A record split once gives exactly the fields nthField finds one at a time.
#include "framework/core/Fields.h"
#include "framework/core/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Fields, AreTheFieldsOfNthField) {
    struct Row {
        const char* name;
        QString text;
        QString delimiter;
    };
    const Row rows[] = {
        {"construct record", "R\t1\t128\t3\t1\t5\tWarmth", "\t"},
        {"empty fields and empty ends", "\ta\t\tb\t", "\t"},
        {"delimiter alone", ",", ","},
        {"empty text", "", "\t"},
        {"empty delimiter", "a,b", ""},
        {"letter delimiter ignores case", "oneXtwoxthree", "x"},
        {"non-ASCII delimiter ignores case", "aÄbäcÄ", "ä"},
        {"several characters", "a<>b<><>c", "<>"},
        {"rating row", "1,2,?,U,b", ","},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Fields fields(row.text, row.delimiter);
        EXPECT_EQ(fields.count(), fw::countFields(row.text, row.delimiter));
        for (qsizetype n = -1; n <= fields.count() + 2; ++n) {
            EXPECT_EQ(fields.text(n), fw::nthField(row.text, row.delimiter, n)) << "field " << n;
            EXPECT_EQ(fields.view(n), fields.text(n)) << "field " << n;
        }
    }
}

// A delimiter that overlaps itself ("::" in ":::") splits where nthField
// walks through it, and countFields counts the same fields.
TEST(Fields, OfADelimiterThatOverlapsItselfAreThoseNthFieldFinds) {
    const QString text = QStringLiteral("a::b:::c");
    const QString delimiter = QStringLiteral("::");
    const fw::Fields fields(text, delimiter);
    EXPECT_EQ(fields.count(), 3);
    EXPECT_EQ(fw::countFields(text, delimiter), 3);
    for (qsizetype n = 0; n <= 5; ++n)
        EXPECT_EQ(fields.text(n), fw::nthField(text, delimiter, n)) << "field " << n;
}

TEST(Fields, KeepTheRecordTheyPointInto) {
    QString record = QStringLiteral("a\tb");
    const fw::Fields fields(record, QStringLiteral("\t"));
    const fw::Fields copy = fields;
    record = QStringLiteral("x");   // the caller's text changes, the fields stay
    EXPECT_EQ(fields.view(2), u"b");
    EXPECT_EQ(copy.view(1), u"a");
}

} // namespace
