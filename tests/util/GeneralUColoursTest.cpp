/*
 * Checks the colour helpers of GeneralU: the hexadecimal text forms, colours derived from others,
 * and the table of named colours. The fourth part of a colour is its transparency, where 0 is
 * opaque and 255 fully transparent, and the expected values follow from that. The table is first
 * compared with the keywords Qt knows, and then the names looked up by colour are checked.
 * GeneralU::Init runs before each test.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "framework/core/Exceptions.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using fw::rgb;

class GeneralUColours : public ::testing::Test {
protected:
    void SetUp() override { GeneralU::Init(); }
};

TEST_F(GeneralUColours, TextFormsRoundTrip) {
    struct Row {
        const char* name;
        fw::Color colour;
        QString encol, hex, hexAlpha;
    };
    // Both encol and ColHex with false leave out the transparency pair for an opaque colour, while
    // ColHex with true writes it even then. For rgb(18, 52, 86, 5) the pairs are 12, 34, 56 and
    // 05.
    const Row rows[] = {
        {"opaque black", rgb(0, 0, 0), "000000", "000000", "00000000"},
        {"opaque red", rgb(255, 0, 0), "FF0000", "FF0000", "FF000000"},
        {"half transparent red", rgb(255, 0, 0, 128), "FF000080", "FF000080", "FF000080"},
        {"transparent red", rgb(255, 0, 0, 255), "FF0000FF", "FF0000FF", "FF0000FF"},
        {"low transparency", rgb(18, 52, 86, 5), "12345605", "12345605", "12345605"},
        {"transparent white", rgb(255, 255, 255, 255), "FFFFFFFF", "FFFFFFFF", "FFFFFFFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GeneralU::encol(row.colour), row.encol);
        EXPECT_EQ(GeneralU::ColHex(row.colour, false), row.hex);
        EXPECT_EQ(GeneralU::ColHex(row.colour, true), row.hexAlpha);
        EXPECT_EQ(GeneralU::Col(GeneralU::encol(row.colour)), row.colour);
        // Both the six-digit and the eight-digit form must read back to the same colour.
        EXPECT_EQ(GeneralU::Col(row.hexAlpha), row.colour);
    }
    EXPECT_EQ(GeneralU::Col(QStringLiteral("ffffffff")), rgb(255, 255, 255, 255));
    // The third argument picks a field, counted from 1, so 2 is the text between the tabs.
    EXPECT_EQ(GeneralU::Col(QStringLiteral("a\tFF8000\tb"), QStringLiteral("\t"), 2), rgb(255, 128, 0));
    // Six or eight hexadecimal digits are accepted above; other lengths, a colour name and a stray
    // letter throw and do not fall back to some default colour.
    for (const char* bad : {"", "Red", "FFF", "12345G", "1234567"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(GeneralU::Col(QString::fromUtf8(bad)), fw::TypeMismatchException);
    }
    EXPECT_THROW(GeneralU::Col(QStringLiteral("a\tb"), QStringLiteral("\t"), 3), fw::TypeMismatchException);
}

TEST_F(GeneralUColours, DerivedColoursAreOpaque) {
    struct Row {
        const char* name;
        // A function pointer lets one table run all the helpers that take just a colour; ColLevel
        // needs a factor too and is checked apart.
        fw::Color (*f)(fw::Color);
        fw::Color in, out;
    };
    // Fractions are cut, not rounded: the grey of (255, 0, 1) is 256 / 3, so 85, and half of 127
    // is 63. Black has no channel to scale up, so its lightest form is white.
    const Row rows[] = {
        {"darken rounds down", GeneralU::ColDarken, rgb(90, 170, 180), rgb(62, 118, 125)},
        {"darken ends", GeneralU::ColDarken, rgb(255, 1, 0), rgb(178, 0, 0)},
        {"darker white", GeneralU::ColDarker, rgb(255, 255, 255), rgb(229, 229, 229)},
        {"bw", GeneralU::ColBW, rgb(255, 0, 1), rgb(85, 85, 85)},
        {"bw of near black", GeneralU::ColBW, rgb(0, 0, 2), rgb(0, 0, 0)},
        {"dark", GeneralU::ColDark, rgb(255, 127, 1), rgb(127, 63, 0)},
        {"complement drops transparency", GeneralU::ColComplement, rgb(10, 20, 30, 128), rgb(245, 235, 225)},
        {"dark drops transparency", GeneralU::ColDark, rgb(10, 20, 30, 255), rgb(5, 10, 15)},
        {"lightest of black", GeneralU::ColLightest, rgb(0, 0, 0), rgb(255, 255, 255)},
        {"lightest of grey", GeneralU::ColLightest, rgb(90, 90, 90, 40), rgb(255, 255, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.f(row.in), row.out);
    }
    // The colour is scaled until its largest channel reaches 255. Green then lands near 127.5, so
    // either neighbour is accepted.
    const fw::Color orange = GeneralU::ColLightest(rgb(128, 64, 0));
    EXPECT_EQ(orange.red(), 255);
    EXPECT_NEAR(orange.green(), 128, 1);
    EXPECT_EQ(orange.blue(), 0);
    EXPECT_EQ(orange.alpha(), 0);
    EXPECT_EQ(GeneralU::ColLevel(rgb(100, 200, 10, 9), 0.9), rgb(90, 180, 9));
    // Doubling 200 would give 400, so the channel stops at 255. The line above shows that the
    // source's transparency is dropped.
    EXPECT_EQ(GeneralU::ColLevel(rgb(100, 200, 10), 2.0), rgb(200, 255, 20));
}

TEST_F(GeneralUColours, TableHoldsTheNamedColours) {
    ASSERT_EQ(GeneralU::ColGroupTitles().size(), 10);
    ASSERT_EQ(GeneralU::ColGroupTexts().size(), 10);
    // The number of entries in each group, in table order; they add up to the 141 checked after
    // the loop.
    const int sizes[] = {13, 10, 8, 9, 6, 11, 18, 24, 26, 16};
    int total = 0;
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(GeneralU::ColGroupTitles()[g].toStdString());
        const QStringList pieces = GeneralU::ColGroupTexts()[g].split(QLatin1Char('#'));
        EXPECT_EQ(pieces.size(), sizes[g]);
        total += int(pieces.size());
        for (const QString& piece : pieces) {
            const QString name = piece.section(QLatin1Char('@'), 0, 0);
            const QString hex = piece.section(QLatin1Char('@'), 1, 1);
            SCOPED_TRACE(name.toStdString());
            // The first entry joins two keywords in one name and the second is not a CSS keyword,
            // so Qt could not look up either.
            if (name == QStringLiteral("Aqua/Cyan") || name == QStringLiteral("Amethyst"))
                continue;
            // Qt knows the same keywords (the SVG/CSS list).
            const QColor css = QColor::fromString(name.toLower().remove(QLatin1Char(' ')));
            ASSERT_TRUE(css.isValid());
            EXPECT_EQ(hex, css.name().mid(1).toUpper());
        }
    }
    EXPECT_EQ(total, 141);
    EXPECT_TRUE(GeneralU::ColMenuText().startsWith(QStringLiteral("Whites#White@FFFFFF#Ghost White@F8F8FF#")));
    // A backslash stands between groups, so ten groups need nine.
    EXPECT_EQ(GeneralU::ColMenuText().count(QLatin1Char('\\')), 9);
}

TEST_F(GeneralUColours, NamesComeFromTheTable) {
    struct Row {
        const char* name;
        fw::Color colour;
        QString expected;
    };
    // Where the table gives a colour two names, the later one replaces the earlier. A colour
    // without a name gives its hexadecimal text, and a fully transparent one gives the text passed
    // in by the caller.
    const Row rows[] = {
        {"later name wins", rgb(255, 0, 255), "Magenta"},
        {"aqua and cyan", rgb(0, 255, 255), "Aqua/Cyan"},
        {"in two groups", rgb(0xFF, 0xA0, 0x7A), "Light Salmon"},
        {"amethyst", rgb(0x99, 0x66, 0xCC), "Amethyst"},
        {"no name", rgb(18, 52, 86), "#123456"},
        {"partial transparency never named", rgb(255, 0, 255, 128), "#FF00FF80"},
        {"transparent", rgb(255, 0, 255, 255), "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GeneralU::ColName(row.colour, QStringLiteral("none")), row.expected);
    }
    EXPECT_EQ(GeneralU::gColNames->count(), 139);   // 141 entries, two colours named twice
    // Only 255 counts as transparent; 254 does not.
    EXPECT_TRUE(ExtendsU::IsTransparent(rgb(1, 2, 3, 255)));
    EXPECT_FALSE(ExtendsU::IsTransparent(rgb(1, 2, 3, 254)));
}

} // namespace
