/*
 * Checks the colour type from its packed value through QColor, literal text, HSV and printing to
 * the contrast measure. Where many cases share one check, they sit in a local table and a loop
 * runs over them, with SCOPED_TRACE naming the row that fails. Transparency runs opposite to Qt's
 * alpha, so 0 is opaque here, and most expected values depend on that. The tests share no state
 * and can run in any order.
 */
#include <sstream>
#include <vector>

#include <QColor>

#include "framework/core/Color.h"
#include "framework/core/Exceptions.h"
#include "support/TestSupport.h"

namespace {

TEST(ColorTest, ChannelsAndValueLayout) {
    // Being constexpr, the layout is checked by the compiler through static_assert. Transparency
    // takes the top byte, then red, green and blue, so 0x12, 0x34, 0x56 with 0x80 packs to
    // 0x80123456.
    constexpr fw::Color c(0x12, 0x34, 0x56, 0x80);
    static_assert(c.value() == 0x80123456u);
    static_assert(c.red() == 0x12 && c.green() == 0x34 && c.blue() == 0x56 && c.alpha() == 0x80);
    static_assert(fw::rgb(1, 2, 3) == fw::Color::fromValue(0x00010203u));
    static_assert(fw::Color() == fw::rgb(0, 0, 0));
    EXPECT_EQ(fw::Color(300, -5, 255, 999), fw::Color(255, 0, 255, 255)); // clamped
    // The order agrees with the packed values: blue 1 is 0x000001, green 1 is 0x000100.
    EXPECT_LT(fw::rgb(0, 0, 1), fw::rgb(0, 1, 0));
    // Nearly transparent does not count: 254 is still a visible colour, and 255 is the value that
    // makes isTransparent true.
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
        // Qt's alpha is 255 minus the transparency, so 128 becomes 127 and not 128 again.
        const QColor q = row.color.toQColor();
        EXPECT_EQ(q.alpha(), row.qtAlpha);
        EXPECT_EQ(q.red(), row.color.red());
        EXPECT_EQ(q.green(), row.color.green());
        EXPECT_EQ(q.blue(), row.color.blue());
        // The way back is exact for every row, since 255 - (255 - t) is t again.
        EXPECT_EQ(fw::Color::fromQColor(q), row.color);
    }
    // A QColor in another model arrives as RGB.
    EXPECT_EQ(fw::Color::fromQColor(QColor::fromHsv(0, 255, 255)), fw::rgb(255, 0, 0));
}

TEST(ColorTest, LiteralsReadAndWrite) {
    struct Row {
        const char* name;
        QString text;
        // No value marks a text that must be refused: tryParse returns nullopt for it and parse
        // throws.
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
        // The row "no prefix" has to skip the digits check below. Its "123456" is refused as a
        // literal, but as bare digits it would be a valid colour.
        EXPECT_EQ(fw::Color::tryParse(row.text), row.color);
        // The digits after "&c" read alone as the whole literal does.
        if (row.text.startsWith(QLatin1String("&c"), Qt::CaseInsensitive)) {
            EXPECT_EQ(fw::Color::tryParseDigits(QStringView(row.text).mid(2)), row.color);
        }
        if (!row.color) {
            EXPECT_THROW(fw::Color::parse(row.text), fw::TypeMismatchException);
        }
    }
    EXPECT_EQ(fw::rgb(255, 0, 0).toText(), "&cFF0000");
    // The true argument writes the transparency digits even when they are 00. Without it they
    // appear when the colour is not opaque, as the next line shows.
    EXPECT_EQ(fw::rgb(255, 0, 0).toText(true), "&cFF000000");
    EXPECT_EQ(fw::rgb(255, 0, 0, 128).toText(), "&cFF000080");
    EXPECT_EQ(fw::rgb(0, 0, 0).toText(), "&c000000");
    EXPECT_EQ(fw::rgb(0x0F, 0xF0, 0x09).toText(), "&c0FF009");
    EXPECT_EQ(fw::rgb(0xAB, 0xCD, 0xEF, 0x12).toText(), "&cABCDEF12");
    EXPECT_EQ(fw::rgb(0xAB, 0xCD, 0xEF).toText(true), "&cABCDEF00");
    QString line = QStringLiteral("FillColor=");
    // appendText adds to the end and keeps what the string holds, so two calls in a row leave two
    // literals side by side.
    fw::rgb(0xAB, 0xCD, 0xEF, 0x12).appendText(line);
    fw::rgb(1, 2, 3).appendText(line, true);
    EXPECT_EQ(line, "FillColor=&cABCDEF12&c01020300");
    for (const fw::Color c : {fw::rgb(1, 2, 3), fw::rgb(0xAB, 0xCD, 0xEF, 0x12), fw::rgb(0, 0, 0, 255)})
        EXPECT_EQ(fw::Color::parse(c.toText()), c);
}

TEST(ColorTest, HsvBuildsAndReads) {
    EXPECT_EQ(fw::hsv(0, 1, 1), fw::rgb(255, 0, 0));
    EXPECT_EQ(fw::hsv(1.0, 1, 1), fw::rgb(255, 0, 0)); // hue 1 is hue 0
    EXPECT_EQ(fw::hsv(0.5, 0, 1), fw::rgb(255, 255, 255));
    EXPECT_EQ(fw::hsv(0, 0, 0, 200), fw::rgb(0, 0, 0, 200));
    // Hue -3 becomes 0, saturation 2 and value 7 become 1, which is pure red.
    EXPECT_EQ(fw::hsv(-3, 2, 7), fw::rgb(255, 0, 0)); // clamped
    // The brightest colour of 128, 64, 0's hue and saturation.
    const fw::Color c = fw::rgb(128, 64, 0);
    // The largest channel is 128 and the smallest 0, so green lies 64/128 of the way through the
    // first sixth of the circle. That is 30 degrees, given as a fraction of a full turn; the
    // saturation is (128 - 0) / 128 = 1.
    EXPECT_NEAR(c.hue(), 30.0 / 360.0, 1e-3);
    EXPECT_DOUBLE_EQ(c.saturation(), 1.0);
    const fw::Color light = fw::hsv(c.hue(), c.saturation(), 1.0);
    EXPECT_EQ(light.red(), 255);
    // Half of 255 is 127.5, so the tolerance of 1 accepts either way of rounding it.
    EXPECT_NEAR(light.green(), 128, 1);
    EXPECT_EQ(light.blue(), 0);
    EXPECT_EQ(fw::rgb(90, 90, 90).hue(), 0.0); // greys have hue 0, not -1
}

// The HSV conversions are computed without QColor but must give what it
// gives, to the last bit: across the colour cube (every fifth step of each
// channel, the greys and the ends) and across hues, saturations and values.
TEST(ColorTest, HsvIsWhatQColorGives) {
    // 0, 5, ... 255 are 52 values and the four added make 56, so the three loops try 56 * 56 * 56
    // = 175616 colours. 255 is in the list twice, which does no harm.
    std::vector<int> steps;
    for (int v = 0; v < 256; v += 5)
        steps.push_back(v);
    steps.insert(steps.end(), {1, 2, 254, 255});
    int mismatches = 0;
    for (int r : steps)
        for (int g : steps)
            for (int b : steps) {
                const fw::Color c = fw::rgb(r, g, b);
                const QColor q(r, g, b);
                // QColor reports a negative hue for greys where fw::Color gives 0, so it is mapped
                // before the comparison. The doubles are then compared with != on purpose, since
                // the match has to be exact.
                const double hue = q.hsvHueF() < 0 ? 0.0 : double(q.hsvHueF());
                if (c.hue() != hue || c.saturation() != double(q.hsvSaturationF()) ||
                    c.hsvValue() != double(q.valueF())) {
                    // The counter runs through both halves of the test but limits what is printed,
                    // so a broken formula does not flood the log. The check at the end fails on
                    // any mismatch, printed or not.
                    if (++mismatches <= 5)
                        ADD_FAILURE() << "reading " << r << ", " << g << ", " << b;
                }
            }
    for (int h = 0; h <= 1000; ++h)
        for (int s = 0; s <= 40; ++s)
            for (int v = 0; v <= 40; v += 2) {
                const double hue = h / 1000.0, saturation = s / 40.0, value = v / 40.0;
                // Hue 1 is a full turn and fw::hsv takes it as 0, so QColor is handed 0 for it.
                const QColor q = QColor::fromHsvF(float(hue >= 1.0 ? 0.0 : hue), float(saturation), float(value));
                if (fw::hsv(hue, saturation, value) != fw::Color::fromQColor(q)) {
                    if (++mismatches <= 10)
                        ADD_FAILURE() << "making " << hue << ", " << saturation << ", " << value;
                }
            }
    EXPECT_EQ(mismatches, 0);
}

TEST(ColorTest, PrintsAsLiteral) {
    std::ostringstream out;
    // GoogleTest finds PrintTo by argument type and uses it to show a colour in a failed check.
    // The eight digits are written for an opaque colour too, so the transparency can be read from
    // the message.
    fw::PrintTo(fw::rgb(0x12, 0x34, 0x56), &out);
    EXPECT_EQ(out.str(), "&c12345600");
}

} // namespace

namespace {

// Known values of the contrast rule's measure: its extremes, the grey that
// just passes on white, Tavro's window colour under black text, and pure red
// on it, which does not pass.
TEST(ColorTest, ContrastRatioMatchesTheRulesKnownValues) {
    struct Row { const char* name; QColor a, b; double ratio; };
    const Row rows[] = {
        {"black on white", Qt::black, Qt::white, 21.0},
        {"white on black, either order", Qt::white, Qt::black, 21.0},
        {"a colour on itself", QColor(0x12, 0x80, 0xC0), QColor(0x12, 0x80, 0xC0), 1.0},
        {"the lightest grey that passes on white", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {"black on the window beige", Qt::black, QColor(0xE5, 0xDA, 0xA6), 14.91},
        {"red on the window beige", Qt::red, QColor(0xE5, 0xDA, 0xA6), 2.84},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The ratio is (lighter + 0.05) / (darker + 0.05) of the two luminances. Black and white
        // give 1.05 / 0.05 = 21, and equal colours give 1. The tolerance covers expected values
        // rounded to two places.
        EXPECT_NEAR(fw::contrastRatio(row.a, row.b), row.ratio, 0.01);
    }
    EXPECT_NEAR(fw::relativeLuminance(Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(fw::relativeLuminance(Qt::black), 0.0, 1e-9);
    // These two neighbouring greys enclose the limit: 0x76 must pass on white and 0x77, one step
    // lighter, must not.
    EXPECT_GE(fw::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), fw::kReadableContrast);
    EXPECT_LT(fw::contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), fw::kReadableContrast);
}

} // namespace
