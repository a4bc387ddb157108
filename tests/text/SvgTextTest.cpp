// The number, colour and escape texts of the SVG writers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/SvgText.h"

namespace {

using namespace tv;

// Fifteen significant digits are kept, so 93.67446118795443, which has sixteen, loses its last. A
// whole part longer than that is still written out in full. What has no usable number, NaN or
// infinity, becomes "0", and negative zero loses its sign.
TEST(SvgText, RealTextKeepsFifteenDigitsWithoutExponent) {
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {100 * 0.146, "14.6"},
        {93.67446118795443, "93.6744611879544"},
        {12, "12"},
        {-0.0, "0"},
        {-1e-20, "-0.00000000000000000001"},
        {1e20, "100000000000000000000"},
        {0.5, "0.5"},
        {-7.25, "-7.25"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        // The last place rounds the binary value exactly, a tie to even, as
        // printf's "%.*f" did when these texts were first written.
        {100000000000000.5, "100000000000000"},
        {100000000000001.5, "100000000000002"},
        {-100000000000002.5, "-100000000000002"},
        {0.1 + 0.2, "0.3"},
        {2.675, "2.675"},
        {-0.0, "0"},
        {-123456789012345678.0, "-123456789012345680"},
        {1e18, "1000000000000000000"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SvgText::real(r.value), QLatin1String(r.text)) << r.value;
        QString line = QStringLiteral("x=");
        // Appending must leave the text already there alone and write the same digits as the call
        // that returns them.
        SvgText::appendReal(line, r.value);
        EXPECT_EQ(line, QStringLiteral("x=") + QLatin1String(r.text)) << r.value;
    }
}

// Unlike the long form, a tie goes outward: 0.25 gives 0.3. A trailing ".0" is dropped, and -0.04,
// which rounds to zero, comes out without a sign.
TEST(SvgText, TenthTextRoundsHalvesAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } rows[] = {{3.14159, "3.1"}, {-7.96, "-8"}, {100.3, "100.3"}, {12, "12"}, {0.25, "0.3"}, {-0.25, "-0.3"},
                {-0.04, "0"}};
    for (const auto& r : rows)
        EXPECT_EQ(SvgText::tenth(r.value), QLatin1String(r.text)) << r.value;
}

// The fourth part of the colour is transparency, not opacity: 64 gives 1 - 64/255 = 0.749, and 255
// gives 0. An opaque colour has no opacity written at all.
TEST(SvgText, ColoursAreSixDigitsWithTheirOpacityApart) {
    EXPECT_EQ(SvgText::colour(QStringLiteral("fill"), fw::rgb(229, 218, 166)), QStringLiteral(" fill=\"#E5DAA6\""));
    EXPECT_EQ(SvgText::colour(QStringLiteral("fill"), fw::rgb(229, 218, 166, 64)),
              QStringLiteral(" fill=\"#E5DAA6\" fill-opacity=\"0.749\""));
    EXPECT_EQ(SvgText::colourProperty(QStringLiteral("stroke"), fw::rgb(255, 0, 0, 255)),
              QStringLiteral("stroke: #FF0000; stroke-opacity: 0;"));
}

TEST(SvgText, EscapesLeaveNothingThatEndsAValueOrARule) {
    EXPECT_EQ(SvgText::escaped(QStringLiteral("A & B <c> \"d\"") + QChar(1)),
              QStringLiteral("A &amp; B &lt;c&gt; &quot;d&quot;"));
    // A blank in the name brings the quotes; an apostrophe inside them then needs a backslash.
    EXPECT_EQ(SvgText::fontFamily(QStringLiteral("Times New Roman")), QStringLiteral("'Times New Roman'"));
    EXPECT_EQ(SvgText::fontFamily(QStringLiteral("Don't Say")), QStringLiteral("'Don\\'t Say'"));
    EXPECT_EQ(SvgText::fontFamily(QStringLiteral("Geneva")), QStringLiteral("Geneva"));
    // Unescaped, "]]>" would end a CDATA section around the style sheet, and ";" or "}" the
    // declaration or the rule.
    EXPECT_EQ(SvgText::cssFontName(QStringLiteral("a]]>b;{}")), QStringLiteral("a\\]\\]\\>b\\;\\{\\}"));
    // A rule's family quotes a name with a blank once, escaping only the name's own characters.
    EXPECT_EQ(SvgText::cssFontFamily(QStringLiteral("My Font")), QStringLiteral("'My Font'"));
    EXPECT_EQ(SvgText::cssFontFamily(QStringLiteral("Don't Say")), QStringLiteral("'Don\\'t Say'"));
    EXPECT_EQ(SvgText::cssFontFamily(QStringLiteral("a}b;c]]>d")), QStringLiteral("a\\}b\\;c\\]\\]\\>d"));
}

} // namespace
