/*
 * Feeds small Flexi texts to DecodeFlexi and compares name, cells, poles and element names with
 * values worked out by hand. The layout goes by position: a comma-separated head, one rating row
 * for each construct, the pole lines, then the element names. A rating is stored one below its
 * scale point. Each read gets its own freshGrid, so table rows don't affect one another.
 */
#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"
#include "util/cText.h"

namespace {

using tvtest::cells;
using tvtest::crLines;
using tvtest::data;
using tvtest::freshGrid;

// A row without commas gives one rating per character, so 45? is stored as 3, 4 and ?. Empty poles
// and an empty element name get defaults numbered from 1, hence L2|R2 and E3.
TEST(GridFormatFlexi, WholeFileFromBytesInCodePage775) {
    // The name holds byte 0x83, which code page 775 reads as a-macron.
    const QByteArray bytes = "3,\"x\",2,\"y\",5,\"T\x83st\"\r\n"
                             "123\r\n"
                             "45?\r\n"
                             "\"warm\",\"cold\"\r\n"
                             "\"\",\"\"\r\n"
                             "Ann\r\n"
                             "Bob\r\n"
                             "\"\"\r\n"
                             "\r\n";
    auto g = freshGrid();
    tv::cText source(bytes);
    ASSERT_TRUE(g->DecodeFlexi(source));
    EXPECT_EQ(data(g, "Name"), QString::fromUtf8("T\u0101st"));
    EXPECT_EQ(g->Data("MaxR").toInt64(), 5);
    EXPECT_EQ(cells(g, 0), QStringList({"0", "1", "2"}));
    EXPECT_EQ(cells(g, 1), QStringList({"3", "4", "?"}));
    EXPECT_EQ(tvtest::poles(g), QStringList({"warm|cold", "L2|R2"}));
    EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "Bob", "E3"}));
}

TEST(GridFormatFlexi, BytesOfCodePage775) {
    // The literal for 0x80 is cut in two because the a that follows is a hex digit and would be
    // drawn into the escape.
    const struct {
        const char* name;
        QByteArray nameBytes;
        QString expected;
    } rows[] = {
        {"0x80 is C acute", QByteArray("\x80" "ap"), QString::fromUtf8("\u0106ap")},
        {"0x83 is a macron", QByteArray("T\x83st"), QString::fromUtf8("T\u0101st")},
        {"plain ASCII", QByteArray("Test"), QStringLiteral("Test")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = "1,\"x\",1,\"y\",5,\"" + row.nameBytes + "\"\r\n3\r\n\"a\",\"b\"\r\nAnn\r\n";
        auto g = freshGrid();
        tv::cText source(bytes);
        ASSERT_TRUE(g->DecodeFlexi(source));
        EXPECT_EQ(data(g, "Name"), row.expected);
    }
}

// In 10,3.5,0 the 3.5 rounds to 4 and is stored as 3, while 0 becomes -1 and 10 becomes 9: values
// are not clipped to the scale top of 5.
TEST(GridFormatFlexi, HeaderAndTokens) {
    const struct {
        const char* name;
        QString head;
        QString row;
        bool ok;
        QStringList values;
    } rows[] = {
        {"commas", "3,\"x\",1,\"y\",5", "1,2,3", true, {"0", "1", "2"}},
        {"letters either case", "3,\"x\",1,\"y\",5", "u,b,N", true, {"!", "*", "^"}},
        {"characters 9 and 5", "2,\"x\",1,\"y\",5", "95", true, {"8", "4"}},
        {"token sorting below 9, fraction rounded", "3,\"x\",1,\"y\",5", "10,3.5,0", true, {"9", "3", "-1"}},
        {"fractions rounded half away from zero", "3,\"x\",1,\"y\",5", "2.5,4.4,1.5", true, {"2", "3", "1"}},
        {"95 with commas", "2,\"x\",1,\"y\",5", "95,1", false, {}},
        {"blank before a token", "3,\"x\",1,\"y\",5", "1, 2,3", false, {}},
        {"row too short", "3,\"x\",1,\"y\",5", "12", false, {}},
        {"scale top 1", "3,\"x\",1,\"y\",1", "123", false, {}},
        {"scale top 100", "3,\"x\",1,\"y\",100", "123", false, {}},
        {"no scale top", "3,\"x\",1", "123", false, {}},
        {"too many elements", "1001,\"x\",1,\"y\",5", "123", false, {}},
        {"negative elements", "-1,\"x\",1,\"y\",5", "123", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        // The text stops after the pole line, so the accepted rows also show that absent element
        // lines don't fail the read.
        EXPECT_EQ(g->DecodeFlexi(crLines({row.head, row.row, "a\",\"b"})), row.ok);
        if (row.ok) {
            EXPECT_EQ(cells(g, 0), row.values);
        }
    }
}

// Poles part at the sequence quote, comma, quote. A bare comma stays in the pole, so warm,cold is
// all left pole and the right one gets its default R1.
TEST(GridFormatFlexi, PoleLinesAndEnd) {
    const struct {
        const char* name;
        QStringList tail;
        bool ok;
        QString poles;
    } rows[] = {
        {"separator", {"\"warm, soft\",\"cold\",\"x\"", "Ann", "", ""}, true, "warm, soft|cold"},
        {"no separator", {"warm,cold", "Ann"}, true, "warm,cold|R1"},
        {"text where the end is due", {"\"a\",\"b\"", "Ann", "", "more"}, false, "a|b"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeFlexi(crLines(QStringList{"1,\"x\",1,\"y\",5,Test", "3"} + row.tail)), row.ok);
        // Holds after a refused read too: the construct a|b is already in the grid when the text
        // "more" makes the read fail.
        EXPECT_EQ(tvtest::poles(g), QStringList({row.poles}));
    }
}

} // namespace
