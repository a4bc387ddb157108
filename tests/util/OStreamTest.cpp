/*
 * Writes numbers, text, dictionaries and other streams into an OStream and compares the collected
 * text exactly. The mask given to the constructor sets the column width that the number and column
 * writers pad to. GetString(true) hands back the text and empties the buffer, while
 * GetString(false) leaves it in place. The tests reuse one stream for several checks, so a check
 * that skips the emptying read would find its text in front of the next result.
 */
#include "util/OStream.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

class OStreamTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so Init runs again before each body.
    void SetUp() override { GeneralU::Init(); }
};

TEST_F(OStreamTest, NumbersInTheStreamsMasks) {
    OStream s(QStringLiteral("-##0"), 10);
    EXPECT_EQ(s.GetIFormat(), QStringLiteral("###0"));
    EXPECT_EQ(s.GetWidth(), 4);
    s.WriteInteger(42);
    EXPECT_EQ(s.GetString(true), QStringLiteral("  42"));
    s.Write(3.14159, QStringLiteral("0.00"));
    EXPECT_EQ(s.GetString(true), QStringLiteral("3.14"));
    s.Write(-7);
    // Two writes share one read here: -7 is padded to the four columns as "  -7", and 123456 is
    // wider than the column, so it is kept whole and follows without a gap.
    s.Write(123456.0);
    EXPECT_EQ(s.GetString(true), QStringLiteral("  -7123456"));

    // In these masks every character but the last becomes # and the last becomes 0: the seven of
    // "-##0.00" give six # and a 0. An empty mask still yields "0".
    const std::pair<const char*, const char*> masks[] = {{"-##0.00", "######0"}, {"-0", "#0"}, {"", "0"}, {"0", "0"}};
    for (const auto& [mask, iformat] : masks) {
        SCOPED_TRACE(mask);
        s.SetFormat(QString::fromLatin1(mask));
        EXPECT_EQ(s.GetIFormat(), QString::fromLatin1(iformat));
        EXPECT_EQ(s.GetFormat(), QString::fromLatin1(mask));
    }
    // Depends on the last row: its mask "0" is the one still set.
    EXPECT_EQ(s.GetWidth(), 1);
}

TEST_F(OStreamTest, BufferGrowsToTwiceWhatIsNeeded) {
    OStream s(QStringLiteral("-0"), 10);
    s.Write(QStringLiteral("12345678"));
    EXPECT_EQ(s.Capacity(), 10);
    // 8 held plus 5 new need 13, which is past 10, so the capacity becomes 2 * 13 = 26.
    s.Write(QStringLiteral("abcde"));
    EXPECT_EQ(s.Capacity(), 26);
    EXPECT_EQ(s.GetString(false), QStringLiteral("12345678abcde"));
    EXPECT_EQ(s.GetString(false), QStringLiteral("12345678abcde"));
    s.GetString(true);
    EXPECT_EQ(s.GetString(false), QString());
    EXPECT_EQ(s.Capacity(), 26);
    // Length counts UTF-8 bytes, not characters: 2 for the first and 3 for the second.
    s.Write(QString::fromUtf8("é—"));
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(s.GetString(true), QString::fromUtf8("é—"));
}

TEST_F(OStreamTest, ColumnTexts) {
    OStream s(QStringLiteral("-##0"), 100);
    struct Row {
        const char* name;
        QString text;
        std::int64_t extra;
        QString out;
    };
    // The column is the mask's width of 4 plus extra: 3 gives 7 columns, so "ab" gets five blanks,
    // and -1 gives 3. Text that is too long loses its beginning.
    const Row rows[] = {
        {"right aligned", "ab", 0, "  ab"},
        {"extra width", "ab", 3, "     ab"},
        {"narrower", "", -1, "   "},
        {"too long keeps its end", "abcdefg", 0, "defg"},
        {"fits exactly", "abcd", 0, "abcd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s.WriteString(row.text, row.extra);
        EXPECT_EQ(s.GetString(true), row.out);
    }
}

TEST_F(OStreamTest, LinesFlushingAndOtherStreams) {
    OStream s(QStringLiteral("-0"), 4);
    s.Write(QStringLiteral("gone"));
    s.Flush();
    EXPECT_EQ(s.GetString(false), QString());
    s.Flushln(QStringLiteral("x"), true);
    EXPECT_EQ(s.GetString(false), QString());

    s.Seteol(QStringLiteral(","));
    s.Writeln("a");
    s.WriteIntegerln(1);
    s.Newln(20);
    // Zero and negative counts write nothing, so no x may turn up in the text below.
    s.Repeat(0, QStringLiteral("x"));
    s.Repeat(-2, QStringLiteral("x"));
    s.Repeat(3, QStringLiteral("y"));
    s.WritelnNotEmpty(QString());
    s.StyleHead(QString(), true);
    s.StyleData(QStringLiteral("d"), false);
    EXPECT_EQ(s.GetString(true), QStringLiteral("a, 1\n,yyy,d,"));

    OStream other(QStringLiteral("-0"), 10);
    other.Write(QStringLiteral("moved"));
    // Writing a stream into another one empties the source, which can then be filled again.
    s.Writeln(other);
    EXPECT_EQ(other.GetString(false), QString());
    other.Write(QStringLiteral("again"));
    s.Write(other);
    EXPECT_EQ(s.GetString(true), QStringLiteral("moved,again"));
}

TEST_F(OStreamTest, DictionaryListingAndQuietTargetOperations) {
    OStream s(QStringLiteral("-0"), 10);
    auto dict = fw::Dictionary::create();
    s.Write(dict);
    EXPECT_EQ(s.GetString(true), QString());
    dict->setValue("a", 1);
    dict->setValue("b", "x");
    dict->setValue(3, 2.5);
    s.Write(dict);
    EXPECT_EQ(s.GetString(true), QStringLiteral("   0: a=1\n   1: b=x\n   2: 3=2.5\n"));

    QString letters = QStringLiteral("B");
    std::int64_t size = 12;
    OStream::Color colour = 7;
    EXPECT_EQ(s.GetTextAll(letters, size, colour), QString());
    EXPECT_EQ(letters, QStringLiteral("B"));
    EXPECT_EQ(size, 12);
    EXPECT_EQ(colour, 7u);
    double height = 5;
    EXPECT_EQ(s.GetPageSize(height), 0);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(s.GetTitle(), QString());
    // Font, size and style leave no trace in the buffer, and WriteParagraph adds neither its
    // heading nor its text, which leaves "tu".
    s.Write(QStringLiteral("t"), QStringLiteral("BI"), 14, 0, QStringLiteral("Times"));
    s.write(QStringLiteral("u"), QStringLiteral("Emphasis"), QStringLiteral("I"));
    s.WriteParagraph(QStringLiteral("Heading"), QStringLiteral("dropped"));
    EXPECT_EQ(s.GetString(true), QStringLiteral("tu"));
}

} // namespace
