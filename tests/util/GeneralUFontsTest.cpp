#include <gtest/gtest.h>

#include "util/GeneralU.h"
#include "util/StringU.h"

namespace {

using namespace tv;

TEST(FontMeasureTest, LineHeightAndAscent) {
    GeneralU::Init();
    struct Row {
        const char* font;
        int size;
        int correction;
    };
    const Row rows[] = {
        {"Arial Unicode MS", 19, 2}, {"arial unicode ms", 10, 2}, {"Arial Unicode MS", 20, 0}, {"Geneva", 12, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.font);
        GeneralU::MeasuringGraphics& g = GeneralU::GraphicsH();
        g.setTextFont(QString::fromLatin1(r.font));
        g.setTextSize(r.size);
        const auto height = std::int64_t(g.textHeight());
        const auto ascent = std::int64_t(g.textAscent());
        std::int64_t measuredAscent = -1;
        EXPECT_EQ(GeneralU::MeasureFont(QString::fromLatin1(r.font), r.size, measuredAscent), height - r.correction);
        EXPECT_EQ(measuredAscent, ascent - r.correction);
    }
}

TEST(FontMeasureTest, WidestLine) {
    GeneralU::Init();
    EXPECT_EQ(GeneralU::TextMeasure(QString(), QStringLiteral("Geneva"), 12, false), 0);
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
    EXPECT_EQ(GeneralU::GraphicsW().textFont(), QStringLiteral("Courier"));
    // Measuring heights does not disturb the width font.
    std::int64_t ascent = 0;
    GeneralU::MeasureFont(QStringLiteral("Times"), 30, ascent);
    EXPECT_EQ(StringU::TextWidth(QStringLiteral("abcd")), w);
}

} // namespace
