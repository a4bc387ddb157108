// Colours as text, derived shades, the colour-name table and the colour menu.
#include <cmath>

#include "framework/core/Text.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

// Whether gColNames holds the ten groups yet (see InitColNamesLater).
bool gColNamesFilled = false;

// The part after "@" becomes the key and the part before it the value: "Navy@000080" is stored as
// 000080 with the name Navy. The table must exist already.
void addColNames(const QString& groupText) {
    const QString at = QStringLiteral("@");
    for (const QString& piece : groupText.split(QLatin1Char('#')))
        gColNames->setValue(fw::nthField(piece, at, 2), fw::nthField(piece, at, 1));
}

// The ten groups, into a table made by InitColNamesLater.
void fillColNames() {
    // The flag belongs to the present table: a second fill would write the ten groups over names
    // that were added later.
    if (gColNamesFilled)
        return;
    gColNamesFilled = true;
    for (const QString& group : ColGroupTexts())
        addColNames(group);
}

// The colour built from the channels truncated toward zero; opaque.
fw::Color scaled(fw::Color c, double factor) {
    // 255 * 0.7 = 178.5 becomes 178. The result is not limited here, so the clamping of products
    // above 255 rests on fw::rgb.
    auto ch = [factor](int v) { return int(std::trunc(double(v) * factor)); };
    return fw::rgb(ch(c.red()), ch(c.green()), ch(c.blue()));
}

} // namespace

fw::Color Col(const QString& text) { return fw::Color::parse(QStringLiteral("&c") + text); }

fw::Color Col(const QString& text, const QString& delimiter, qsizetype n) {
    return Col(fw::nthField(text, delimiter, n));
}

// Passing false still keeps the transparency byte of a colour that is not opaque, so Col gets back
// what it needs.
QString encol(fw::Color c) { return ColHex(c, false); }

// The colour's own text starts with "&c", the prefix that Col puts back; mid(2) takes off these
// two characters.
QString ColHex(fw::Color c, bool withAlpha) { return c.toText(withAlpha).mid(2); }

// A fully transparent colour is answered before the table is touched, so that case works even when
// no table has been made. Every other colour needs the table and raises NilObjectException without
// it.
QString ColName(fw::Color c, const QString& transparentText) {
    if (c.isTransparent())
        return transparentText;
    // A partly transparent colour gives an eight-digit key, while the ten groups have six-digit
    // keys. Half transparent red therefore finds no name among them and comes out as "#FF000080".
    const QString key = ColHex(c, false);
    if (!gColNames)
        throw fw::NilObjectException(QStringLiteral("The colour names are not set up yet"));
    // The table may still be empty after InitColNamesLater, so the groups must be read in before
    // the lookup.
    fillColNames();
    const fw::Variant name = gColNames->lookup(key, fw::Variant());
    return name.isNil() ? QStringLiteral("#") + key : name.toString();
}

// Unlike ColName, this does not raise an error without a table but falls back to the channels.
// Only opaque colours are looked up: red with alpha 128 becomes "red 255, green 0, blue 0, 50
// percent opaque", from 127 * 100 / 255 = 49.8 rounded.
QString ColInWords(fw::Color c) {
    QString words;
    if (gColNames && c.alpha() == 0) {
        fillColNames();
        const fw::Variant name = gColNames->lookup(ColHex(c, false), fw::Variant());
        if (!name.isNil())
            words = name.toString();
    }
    if (words.isEmpty())
        words = QStringLiteral("red %1, green %2, blue %3").arg(c.red()).arg(c.green()).arg(c.blue());
    // The colour's alpha is its transparency.
    if (c.alpha() != 0)
        words += QStringLiteral(", %1 percent opaque").arg(std::lround((255 - c.alpha()) * 100.0 / 255.0));
    return words;
}

fw::Color ColComplement(fw::Color c) { return fw::rgb(255 - c.red(), 255 - c.green(), 255 - c.blue()); }
// Integer division drops the half: 255 becomes 127 and 1 becomes 0.
fw::Color ColDark(fw::Color c) { return fw::rgb(c.red() / 2, c.green() / 2, c.blue() / 2); }
// Despite the names, this is the stronger of the two shades: a channel of 255 falls to 178 here
// and to 229 in ColDarker.
fw::Color ColDarken(fw::Color c) { return scaled(c, 0.7); }
fw::Color ColDarker(fw::Color c) { return scaled(c, 0.9); }
fw::Color ColLevel(fw::Color c, double factor) { return scaled(c, factor); }

// The channels weigh the same, so pure red, pure green and pure blue all give the grey 255 / 3 =
// 85.
fw::Color ColBW(fw::Color c) {
    const int g = (c.red() + c.green() + c.blue()) / 3;
    return fw::rgb(g, g, g);
}

// Dark red 8B0000 becomes FF0000: only the brightness is raised.
fw::Color ColLightest(fw::Color c) { return fw::hsv(c.hue(), c.saturation(), 1.0); }

// Titles and group texts belong together by position: ColMenuText pairs entry i of both lists. A
// group added, removed or moved here needs the same change in ColGroupTexts.
const QStringList& ColGroupTitles() {
    static const QStringList titles{
        QStringLiteral("Whites"),  QStringLiteral("Grays"),   QStringLiteral("Pinks"),  QStringLiteral("Reds"),
        QStringLiteral("Oranges"), QStringLiteral("Yellows"), QStringLiteral("Browns"), QStringLiteral("Greens"),
        QStringLiteral("Blues"),   QStringLiteral("Purples")};
    return titles;
}

// The values are the CSS named colours of the same words, but for "Aqua/Cyan"
// (aqua and cyan) and "Amethyst", which CSS lacks.
const QStringList& ColGroupTexts() {
    // "#" parts the pieces, "@" parts name from digits and "\" parts the groups in the menu text,
    // so a name may contain none of them. Where a group runs over several source lines, the "#" at
    // the end of a line keeps its last piece apart from the next one. A colour may stand in two
    // groups, as Light Salmon does.
    static const QStringList groups{
        QStringLiteral("White@FFFFFF#Ghost White@F8F8FF#White Smoke@F5F5F5#Ivory@FFFFF0#Snow@FFFAFA#"
                       "Floral White@FFFAF0#Seashell@FFF5EE#Linen@FAF0E6#Old Lace@FDF5E6#"
                       "Antique White@FAEBD7#Mint Cream@F5FFFA#Azure@F0FFFF#Alice Blue@F0F8FF"),
        QStringLiteral("Gray@808080#Gainsboro@DCDCDC#Light Gray@D3D3D3#Silver@C0C0C0#Dark Gray@A9A9A9#"
                       "Dim Gray@696969#Light Slate Gray@778899#Slate Gray@708090#Dark Slate Gray@2F4F4F#"
                       "Black@000000"),
        QStringLiteral("Pink@FFC0CB#Lavender Blush@FFF0F5#Misty Rose@FFE4E1#Light Pink@FFB6C1#Hot Pink@FF69B4#"
                       "Deep Pink@FF1493#Pale Violet Red@DB7093#Medium Violet Red@C71585"),
        QStringLiteral("Red@FF0000#Indian Red@CD5C5C#Light Coral@F08080#Light Salmon@FFA07A#Salmon@FA8072#"
                       "Dark Salmon@E9967A#Crimson@DC143C#Fire Brick@B22222#Dark Red@8B0000"),
        QStringLiteral("Orange@FFA500#Dark Orange@FF8C00#Light Salmon@FFA07A#Coral@FF7F50#Tomato@FF6347#"
                       "Orange Red@FF4500"),
        QStringLiteral("Yellow@FFFF00#Light Yellow@FFFFE0#Lemon Chiffon@FFFACD#Light Goldenrod Yellow@FAFAD2#"
                       "Papaya Whip@FFEFD5#Moccasin@FFE4B5#Peach Puff@FFDAB9#Pale Goldenrod@EEE8AA#"
                       "Khaki@F0E68C#Dark Khaki@BDB76B#Gold@FFD700"),
        QStringLiteral("Brown@A52A2A#Beige@F5F5DC#Cornsilk@FFF8DC#Blanched Almond@FFEBCD#Bisque@FFE4C4#"
                       "Navajo White@FFDEAD#Wheat@F5DEB3#Burly Wood@DEB887#Tan@D2B48C#Rosy Brown@BC8F8F#"
                       "Goldenrod@DAA520#Dark Goldenrod@B8860B#Sandy Brown@F4A460#Chocolate@D2691E#"
                       "Peru@CD853F#Sienna@A0522D#Saddle Brown@8B4513#Maroon@800000"),
        QStringLiteral("Green@008000#Honeydew@F0FFF0#Green Yellow@ADFF2F#Yellow Green@9ACD32#Chartreuse@7FFF00#"
                       "Lawn Green@7CFC00#Lime@00FF00#Lime Green@32CD32#Pale Green@98FB98#Light Green@90EE90#"
                       "Medium Spring Green@00FA9A#Spring Green@00FF7F#Forest Green@228B22#Dark Green@006400#"
                       "Olive Drab@6B8E23#Olive@808000#Dark Olive Green@556B2F#Medium Aquamarine@66CDAA#"
                       "Light Sea Green@20B2AA#Medium Sea Green@3CB371#Sea Green@2E8B57#Dark Sea Green@8FBC8F#"
                       "Dark Cyan@008B8B#Teal@008080"),
        QStringLiteral("Blue@0000FF#Light Cyan@E0FFFF#Aquamarine@7FFFD4#Aqua/Cyan@00FFFF#Pale Turquoise@AFEEEE#"
                       "Medium Turquoise@48D1CC#Turquoise@40E0D0#Dark Turquoise@00CED1#Cadet Blue@5F9EA0#"
                       "Light Steel Blue@B0C4DE#Steel Blue@4682B4#Powder Blue@B0E0E6#Light Blue@ADD8E6#"
                       "Light Sky Blue@87CEFA#Sky Blue@87CEEB#Deep Sky Blue@00BFFF#Cornflower Blue@6495ED#"
                       "Royal Blue@4169E1#Dodger Blue@1E90FF#Medium Slate Blue@7B68EE#Slate Blue@6A5ACD#"
                       "Dark Slate Blue@483D8B#Medium Blue@0000CD#Dark Blue@00008B#Navy@000080#"
                       "Midnight Blue@191970"),
        QStringLiteral("Purple@800080#Lavender@E6E6FA#Thistle@D8BFD8#Plum@DDA0DD#Violet@EE82EE#Orchid@DA70D6#"
                       "Fuchsia@FF00FF#Magenta@FF00FF#Medium Orchid@BA55D3#Medium Purple@9370DB#"
                       "Amethyst@9966CC#Blue Violet@8A2BE2#Dark Violet@9400D3#Dark Orchid@9932CC#"
                       "Dark Magenta@8B008B#Indigo@4B0082"),
    };
    return groups;
}

QString ColMenuText() {
    QStringList parts;
    for (qsizetype i = 0; i < ColGroupTitles().size(); ++i)
        parts << ColGroupTitles()[i] + QLatin1Char('#') + ColGroupTexts()[i];
    return parts.join(QLatin1Char('\\'));
}

// The order matters: InitColNamesLater clears the filled flag, and without that fillColNames would
// return at once and leave a new table empty.
void InitColNames() {
    InitColNamesLater();
    fillColNames();
}

// Names added to an earlier table by a group text are not carried over into the new one.
void InitColNamesLater() {
    gColNames = fw::Dictionary::create();
    // Must go with the new table, or its groups would never be read in.
    gColNamesFilled = false;
}

// What the table holds afterwards depends on whether one existed. With a table, the ten groups are
// in it before the new names; without one, it holds the names of this group alone.
void InitColNames(const QString& groupText) {
    if (!gColNames) {
        gColNames = fw::Dictionary::create();
        // Marks the new table as filled although it is empty, which turns the fillColNames call
        // below, and those made later by ColName and ColInWords, into no-ops for this table.
        gColNamesFilled = true;
    }
    // A group comes after the ten, so its names replace theirs as before.
    fillColNames();
    addColNames(groupText);
}

} // namespace tv::GeneralU

namespace tv::ExtendsU {

// Alpha counts transparency, so 255 is fully transparent and 0 opaque; a colour with alpha 254
// does not pass.
bool IsTransparent(fw::Color c) { return c.alpha() == 255; }

} // namespace tv::ExtendsU
