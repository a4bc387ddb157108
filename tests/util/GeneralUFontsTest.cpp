/*
 * Checks font heights, ascents and text widths, first against what the real text metrics report
 * and then against a fixed measurer whose results can be worked out by hand. Each test calls
 * GeneralU::Init first. Widths in StringU depend on shared state: StringWidthSetup fills the font
 * that GeneralU::GraphicsW returns, and TextWidth and StringWidth measure with it until it
 * changes. MeasureFont and TextMeasure take the font and size as arguments instead.
 */
#include <gtest/gtest.h>

#include "framework/core/TextMetrics.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace {

using namespace tv;

TEST(FontMeasureTest, LineHeightAndAscent) {
    GeneralU::Init();
    struct Row {
        const char* font;
        int size;
        // Taken off both height and ascent: 2 for Arial Unicode MS at 10 and 19, whatever the
        // letter case, but 0 at 20 and for Geneva.
        int correction;
    };
    const Row rows[] = {
        {"Arial Unicode MS", 19, 2}, {"arial unicode ms", 10, 2}, {"Arial Unicode MS", 20, 0}, {"Geneva", 12, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.font);
        const fw::TextFont font{QString::fromLatin1(r.font), double(r.size)};
        const auto height = std::int64_t(fw::qtTextMetrics().height(font));
        const auto ascent = std::int64_t(fw::qtTextMetrics().ascent(font));
        // Starts at a value no row expects, so an out parameter left unwritten fails the check.
        std::int64_t measuredAscent = -1;
        EXPECT_EQ(GeneralU::MeasureFont(QString::fromLatin1(r.font), r.size, measuredAscent), height - r.correction);
        EXPECT_EQ(measuredAscent, ascent - r.correction);
    }
}

TEST(FontMeasureTest, WidestLine) {
    GeneralU::Init();
    EXPECT_EQ(GeneralU::TextMeasure(QString(), QStringLiteral("Geneva"), 12, false), 0);
    // The longest line measured alone is the expected value, so the test holds whatever font the
    // machine substitutes for Geneva.
    const std::int64_t wide = GeneralU::TextMeasure(QStringLiteral("a much longer line"), QStringLiteral("Geneva"), 12, false);
    for (const char* text : {"short\r\na much longer line", "a much longer line\rx", "x\na much longer line\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GeneralU::TextMeasure(QString::fromLatin1(text), QStringLiteral("Geneva"), 12, false), wide);
    }
    EXPECT_GE(GeneralU::TextMeasure(QStringLiteral("Bold text"), QStringLiteral("Geneva"), 12, true),
              GeneralU::TextMeasure(QStringLiteral("Bold text"), QStringLiteral("Geneva"), 12, false));
}

TEST(FontMeasureTest, StringWidthUsesTheWidthGraphics) {
    GeneralU::Init();
    StringU::StringWidthSetup(QStringLiteral("Courier"), 10, false, false, false);
    const double w = StringU::TextWidth(QStringLiteral("abcd"));
    EXPECT_GT(w, 0);
    EXPECT_EQ(GeneralU::GraphicsW().name, QStringLiteral("Courier"));
    // Measuring heights does not disturb the width font.
    std::int64_t ascent = 0;
    GeneralU::MeasureFont(QStringLiteral("Times"), 30, ascent);
    EXPECT_EQ(StringU::TextWidth(QStringLiteral("abcd")), w);
}

// In the fixed measurer a character is 0.6 of the pixel size wide, the
// ascent 0.8 of it and the height the size itself.
TEST(FontMeasureTest, StringWidthInTheFixedMeasurer) {
    GeneralU::Init();
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    fw::TextFont& f = GeneralU::GraphicsW();
    StringU::StringWidthSetup(QStringLiteral("Geneva"), 5, false, false, false);   // 3 pixels a character
    EXPECT_EQ(StringU::TextWidth(QStringLiteral("abc")), 9);
    // A font set on the measuring font directly, as layout code does, is the one measured.
    f.size = 20;
    // Three characters at 0.6 of 20 are 36, with no new setup call in between.
    EXPECT_EQ(StringU::StringWidth(QStringLiteral("abc")), 36);
    f.size = 5;
    f.spacing = 0.5;
    EXPECT_EQ(StringU::TextWidth(QStringLiteral("a")), 3.5);
    EXPECT_EQ(StringU::StringWidth(QStringLiteral("a")), 4);   // halves round away from zero
    // Setting up clears the spacing.
    StringU::StringWidthSetup(QStringLiteral("Geneva"), 5, true, true, true);
    // Back to 3 pixels; a spacing of 0.5 left over would give 3.5 and so 4.
    EXPECT_EQ(StringU::StringWidth(QStringLiteral("a")), 3);
}

TEST(FontMeasureTest, HeightsAndWidestLinesInTheFixedMeasurer) {
    GeneralU::Init();
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    struct Heights {
        const char* font;
        int size;
        std::int64_t height, ascent;
    };
    // The fraction of an ascent is dropped: size 12 gives 9.6 and so 9; size 19 gives 15.2 and so
    // 15, less the correction of 2 is 13.
    const Heights heights[] = {
        {"Geneva", 12, 12, 9}, {"Geneva", 11, 11, 8}, {"Arial Unicode MS", 19, 17, 13}, {"Arial Unicode MS", 20, 20, 16},
    };
    for (const Heights& r : heights) {
        SCOPED_TRACE(std::string(r.font) + " " + std::to_string(r.size));
        std::int64_t ascent = -1;
        EXPECT_EQ(GeneralU::MeasureFont(QString::fromLatin1(r.font), r.size, ascent), r.height);
        EXPECT_EQ(ascent, r.ascent);
    }
    struct Widths {
        const char* text;
        int size;
        std::int64_t width;
    };
    // The widest line is abcd, 4 times 6 is 24. Three characters at size 12 are 21.6, which is cut
    // to 21 here, not rounded as in StringWidth.
    const Widths widths[] = {{"ab\r\nabcd\rabc", 10, 24}, {"abc", 12, 21}, {"", 12, 0}};
    for (const Widths& r : widths) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(GeneralU::TextMeasure(QString::fromLatin1(r.text), QStringLiteral("Geneva"), r.size, true), r.width);
    }
}

} // namespace
