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

// A one-character delimiter is found wherever it stands: in a step of
// eight characters, in the tail after the last, side by side, at the ends.
TEST(Fields, FindASingleDelimiterAtEveryPlace) {
    for (const qsizetype length : {1, 7, 8, 9, 15, 16, 17, 31}) {
        for (qsizetype at = 0; at < length; ++at) {
            for (const qsizetype second : {qsizetype(-1), qsizetype(0), at + 1, at + 8, length - 1}) {
                // Characters sharing a byte with the TAB pass for text.
                QString text(length, QChar(0x0941));
                text[at] = QLatin1Char('\t');
                if (second >= 0 && second < length)
                    text[second] = QLatin1Char('\t');
                const fw::Fields fields(text, QStringLiteral("\t"));
                const QStringList expected = text.split(QLatin1Char('\t'));
                ASSERT_EQ(fields.count(), expected.size()) << "at " << at << ", " << second << " of " << length;
                for (qsizetype n = 1; n <= fields.count(); ++n)
                    EXPECT_EQ(fields.view(n), expected[n - 1]) << "field " << n << " at " << at << " of " << length;
            }
        }
    }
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
