/*
 * Checks the constants, the bit count table and the line splitting of GeneralU. The fixture runs
 * Init before each test, so the shared values are set up when a test reads them. NextLine works on
 * the caller's string: it returns the text up to the line end and leaves what follows it, so
 * repeated calls walk through a text.
 */
#include "util/GeneralU.h"

#include <gtest/gtest.h>

namespace {

using namespace tv;

class GeneralUTest : public ::testing::Test {
protected:
    void SetUp() override { GeneralU::Init(); }
};

TEST_F(GeneralUTest, ConstantsAfterInit) {
    EXPECT_EQ(GeneralU::gDEL, QStringLiteral("\t"));
    EXPECT_EQ(GeneralU::gCR, GeneralU::gRETURN);
    EXPECT_EQ(GeneralU::gBOM.size(), 1);
    // One UTF-16 unit, but three bytes in UTF-8.
    EXPECT_EQ(GeneralU::gBOM.toUtf8().size(), 3);
    EXPECT_EQ(GeneralU::gCRLF, QStringLiteral("\r\n"));
    EXPECT_EQ(GeneralU::gNUMSP, QString(QChar(0x2007)));
    ASSERT_TRUE(GeneralU::gInvalRect);
    EXPECT_EQ(GeneralU::gInvalRect->active, 0);
    const auto r = GeneralU::gRandom->inRange(3, 5);
    EXPECT_TRUE(r >= 3 && r <= 5);
}

TEST_F(GeneralUTest, BitCountTable) {
    // 170 is 10101010 in binary, so 4 bits.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {128, 1}, {170, 4}, {255, 8}, {7, 3}};
    for (auto [n, bits] : cases)
        EXPECT_EQ(GeneralU::BCnt[n], bits) << n;
}

struct NextLineCase {
    const char* name;
    QString text;
    QString lineEnd;
    QString line;
    QString rest;
};

TEST_F(GeneralUTest, NextLineTable) {
    const NextLineCase cases[] = {
        {"empty text", "", "\r", "", ""},
        {"no line end", "abc", "\r", "abc", ""},
        {"ends with the line end", "abc\r", "\r", "abc", ""},
        {"two line ends give an empty line", "\r\rb", "\r", "", "\rb"},
        {"CR LF skipped whole", "a\r\nb", "\r\n", "a", "b"},
        {"lone CR is not CR LF", "a\rb", "\r\n", "a\rb", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because NextLine shortens the string it is given and the cases are const.
        QString text = c.text;
        EXPECT_EQ(GeneralU::NextLine(text, c.lineEnd), c.line);
        EXPECT_EQ(text, c.rest);
    }
}

TEST_F(GeneralUTest, NextLineUsesTheTextSourceLineEnd) {
    // NextLine without a line end argument splits at this shared value.
    GeneralU::gFeol = GeneralU::gCR;
    QString text = QStringLiteral("one\rtwo");
    EXPECT_EQ(GeneralU::NextLine(text), QStringLiteral("one"));
    EXPECT_EQ(GeneralU::NextLine(text), QStringLiteral("two"));
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
