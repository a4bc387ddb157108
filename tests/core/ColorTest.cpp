#include <sstream>

#include "framework/core/Color.h"
#include "framework/core/Exceptions.h"
#include "support/TestSupport.h"

namespace {

TEST(ColorTest, ChannelsAndValueLayout) {
    constexpr fw::Color c(0x12, 0x34, 0x56, 0x80);
    static_assert(c.value() == 0x80123456u);
    static_assert(c.red() == 0x12 && c.green() == 0x34 && c.blue() == 0x56 && c.alpha() == 0x80);
    static_assert(fw::rgb(1, 2, 3) == fw::Color::fromValue(0x00010203u));
    static_assert(fw::Color() == fw::rgb(0, 0, 0));
    EXPECT_EQ(fw::Color(300, -5, 255, 999), fw::Color(255, 0, 255, 255)); // clamped
    EXPECT_LT(fw::rgb(0, 0, 1), fw::rgb(0, 1, 0));
    EXPECT_FALSE(fw::rgb(1, 1, 1, 254).isTransparent());
    EXPECT_TRUE(fw::rgb(1, 1, 1, 255).isTransparent());
}

TEST(ColorTest, TransparencyIsTheOppositeOfQtAlpha) {
    struct Row {
        const char* name;
        fw::Color color;
        int qtAlpha;
    };
    const Row rows[] = {
        {"opaque", fw::rgb(10, 20, 30, 0), 255},
        {"fully transparent", fw::rgb(255, 255, 255, 255), 0},
        {"half", fw::rgb(1, 2, 3, 128), 127},
        {"almost opaque", fw::rgb(200, 100, 50, 1), 254},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QColor q = row.color.toQColor();
        EXPECT_EQ(q.alpha(), row.qtAlpha);
        EXPECT_EQ(q.red(), row.color.red());
        EXPECT_EQ(q.green(), row.color.green());
        EXPECT_EQ(q.blue(), row.color.blue());
        EXPECT_EQ(fw::Color::fromQColor(q), row.color);
    }
    // A QColor in another model arrives as RGB.
    EXPECT_EQ(fw::Color::fromQColor(QColor::fromHsv(0, 255, 255)), fw::rgb(255, 0, 0));
}

TEST(ColorTest, LiteralsReadAndWrite) {
    struct Row {
        const char* name;
        QString text;
        std::optional<fw::Color> color;
    };
    const Row rows[] = {
        {"six digits are opaque", "&cA0ADCD", fw::rgb(0xA0, 0xAD, 0xCD)},
        {"eight digits put transparency last", "&cFF000080", fw::rgb(255, 0, 0, 0x80)},
        {"transparent white", "&cFFFFFFFF", fw::rgb(255, 255, 255, 255)},
        {"lower case", "&cffffffff", fw::rgb(255, 255, 255, 255)},
        {"upper-case prefix", "&C123456", fw::rgb(0x12, 0x34, 0x56)},
        {"no prefix", "123456", std::nullopt},
        {"seven digits", "&c1234567", std::nullopt},
        {"not hex", "&cGG0000", std::nullopt},
        {"empty", "", std::nullopt},
        {"prefix alone", "&c", std::nullopt},
        {"trailing blank", "&c123456 ", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::Color::tryParse(row.text), row.color);
        if (!row.color) {
            EXPECT_THROW(fw::Color::parse(row.text), fw::TypeMismatchException);
        }
    }
    EXPECT_EQ(fw::rgb(255, 0, 0).toText(), "&cFF0000");
    EXPECT_EQ(fw::rgb(255, 0, 0).toText(true), "&cFF000000");
    EXPECT_EQ(fw::rgb(255, 0, 0, 128).toText(), "&cFF000080");
    EXPECT_EQ(fw::rgb(0, 0, 0).toText(), "&c000000");
    for (const fw::Color c : {fw::rgb(1, 2, 3), fw::rgb(0xAB, 0xCD, 0xEF, 0x12), fw::rgb(0, 0, 0, 255)})
        EXPECT_EQ(fw::Color::parse(c.toText()), c);
}

TEST(ColorTest, HsvBuildsAndReads) {
    EXPECT_EQ(fw::hsv(0, 1, 1), fw::rgb(255, 0, 0));
    EXPECT_EQ(fw::hsv(1.0, 1, 1), fw::rgb(255, 0, 0)); // hue 1 is hue 0
    EXPECT_EQ(fw::hsv(0.5, 0, 1), fw::rgb(255, 255, 255));
    EXPECT_EQ(fw::hsv(0, 0, 0, 200), fw::rgb(0, 0, 0, 200));
    EXPECT_EQ(fw::hsv(-3, 2, 7), fw::rgb(255, 0, 0)); // clamped
    // The brightest colour of 128, 64, 0's hue and saturation.
    const fw::Color c = fw::rgb(128, 64, 0);
    EXPECT_NEAR(c.hue(), 30.0 / 360.0, 1e-3);
    EXPECT_DOUBLE_EQ(c.saturation(), 1.0);
    const fw::Color light = fw::hsv(c.hue(), c.saturation(), 1.0);
    EXPECT_EQ(light.red(), 255);
    EXPECT_NEAR(light.green(), 128, 1);
    EXPECT_EQ(light.blue(), 0);
    EXPECT_EQ(fw::rgb(90, 90, 90).hue(), 0.0); // greys have hue 0, not -1
}

TEST(ColorTest, PrintsAsLiteral) {
    std::ostringstream out;
    fw::PrintTo(fw::rgb(0x12, 0x34, 0x56), &out);
    EXPECT_EQ(out.str(), "&c12345600");
}

} // namespace
