// The analysis parameter strings: reading, writing and the values of their
// fields.
#include "grid/AnalysisStrings.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridU.h"

namespace tv {

namespace {

// The separator of every string in this file, used for cutting in the parse methods and for
// joining in some of the format methods.
const QString kComma = QStringLiteral(",");

// Takes whatever the grid stores under the key as text, with no test for an object;
// StyleParams::of makes that test itself.
QString gridDataText(Grid& grid, const QString& key) { return grid.Data(key).toString(); }

QString joined(const QStringList& fields) { return fields.join(QLatin1Char(',')); }

// The parts of a text between runs of blanks.
QStringList blankParts(const QString& text) {
    // Only the space character parts, so a tab stays inside a part. Skipping empty parts lets
    // blanks at either end go unnoticed: " 87  150 " gives "87" and "150", and a text of blanks
    // gives an empty list.
    static const QRegularExpression blanks(QStringLiteral(" +"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

} // namespace

namespace AnalysisStrings {

// Fields are counted from 1, here and in every parse method below.
std::int64_t wholeField(const fw::Fields& fields, qsizetype n) { return fw::toInt64(fw::val(fields.view(n))); }

// Rounds before the conversion, so a stored "6.5" gives 7 however toInt64 treats a fraction.
std::int64_t roundedField(const fw::Fields& fields, qsizetype n) {
    return fw::toInt64(fw::roundHalfAway(fw::val(fields.view(n))));
}

// Keeps the later commas: "1,3,4" gives "3,4". A text without a comma has no rest and gives an
// empty string.
QString restAfterFirstComma(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : text.mid(comma + 1);
}

QString fixedPower(const QString& text) { return GridU::FixPower(text); }

// Tells whether a text can stand as a single field: a comma in it would be read back as the start
// of the next field. An empty text passes, and so does one holding "|".
bool isOneField(const QString& text) {
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    return true;
}

// replace works in place, so a copy is made and the caller's text stays as it was.
QString barsToCommas(const QString& stored) { return QString(stored).replace(QLatin1Char('|'), QLatin1Char(',')); }

// A stored field cannot hold a comma, so a list inside one is parted by bars. Typed text that
// already holds bars keeps them: "1,2|3" is stored as "1|2|3" and comes back for editing as
// "1,2,3".
QString commasToBars(const QString& typed) { return QString(typed).replace(QLatin1Char(','), QLatin1Char('|')); }

std::int64_t heldSpacing(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, kMaxSpacing); }

// NaN needs its own case because std::clamp compares, and every comparison with NaN is false, so
// it would pass through. An infinity is brought to the nearer bound.
double heldLength(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, -double(kMaxLength), double(kMaxLength));
}

} // namespace AnalysisStrings

using AnalysisStrings::roundedField;
using AnalysisStrings::wholeField;

// ----- "Display" -----

QString DisplayParams::key() { return QStringLiteral("Display"); }
QString DisplayParams::defaultText() { return QStringLiteral("7"); }

// Reads the first field alone; anything after it is dropped when the text is written again.
DisplayParams DisplayParams::parse(const QString& text) {
    DisplayParams p;
    p.flags = wholeField(fw::Fields(text, kComma), 1);
    return p;
}

DisplayParams DisplayParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

QString DisplayParams::format() const { return fw::str(flags); }

// ----- "Focus" -----

QString FocusParams::key() { return QStringLiteral("Focus"); }
// The tree scale here is the single number "100", so elementScale gives 100 and constructScale
// gives 0.
QString FocusParams::defaultText() { return QStringLiteral("567,25,25,100,62,1.0"); }

// Only flags and data become numbers. The other fields stay as text, so that format writes them
// back as they were stored, "1.0" as "1.0".
FocusParams FocusParams::parse(const QString& text) {
    const fw::Fields fields(text, kComma);
    FocusParams p;
    p.flags = wholeField(fields, 1);
    p.elementCutoff = fields.text(2);
    p.constructCutoff = fields.text(3);
    p.treeScale = fields.text(4);
    p.data = wholeField(fields, 5);
    p.power = fields.text(6);
    return p;
}

FocusParams FocusParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

// The order must match the field numbers in parse, since position alone tells the fields apart.
QString FocusParams::format() const {
    return joined({fw::str(flags), elementCutoff, constructCutoff, treeScale, fw::str(data), power});
}

QStringList FocusParams::scaleParts() const { return blankParts(treeScale); }

double FocusParams::elementScale() const {
    const QStringList parts = scaleParts();
    return parts.isEmpty() ? 0 : fw::val(parts[0]);
}

// A lone scale is not taken for both: with fewer than two parts this is 0, which a caller must be
// ready for.
double FocusParams::constructScale() const {
    const QStringList parts = scaleParts();
    return parts.size() < 2 ? 0 : fw::val(parts[1]);
}

// Shows "87.5 150" as "87.5,150". Parts after the second are left out; with fewer than two the
// stored text is given unchanged.
QString FocusParams::scaleForEditing() const {
    const QStringList parts = scaleParts();
    return parts.size() < 2 ? treeScale : parts[0] + kComma + parts[1];
}

QString FocusParams::scaleFromEditing(const QString& typed) {
    // Parted by semicolons, a comma is a scale's decimal mark ("87,5; 150").
    static const QRegularExpression separators(QStringLiteral("[ ,]+")), semicolons(QStringLiteral("[ ;]+"));
    // One semicolon anywhere changes what a comma means. "87,5; 150" is cut into "87,5" and "150"
    // and stored as "87.5 150", while "87,5" alone is two scales, stored as "87 5".
    const bool bySemicolon = typed.contains(QLatin1Char(';'));
    QStringList parts = typed.split(bySemicolon ? semicolons : separators, Qt::SkipEmptyParts);
    if (bySemicolon)
        for (QString& part : parts)
            part = fw::typedWithPoint(part);
    // A comma left (a part of more marks than one number has) parts it
    // further: the stored form, a field of a comma-separated string, holds
    // no comma.
    return parts.join(QLatin1Char(' ')).split(separators, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

double FocusParams::powerValue() const { return fw::val(GridU::FixPower(power)); }

// ----- "Histogram" -----

QString HistogramParams::key() { return QStringLiteral("Histogram"); }
QString HistogramParams::defaultText() { return QStringLiteral("1,3"); }

// The spacing is everything after the flags, commas included, so it is not read field by field;
// format puts it back behind one comma.
HistogramParams HistogramParams::parse(const QString& text) {
    HistogramParams p;
    p.flags = wholeField(fw::Fields(text, kComma), 1);
    p.spacing = AnalysisStrings::restAfterFirstComma(text);
    return p;
}

HistogramParams HistogramParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

QString HistogramParams::format() const { return fw::str(flags) + kComma + spacing; }

// The decoder fills the values by reference in this order, which must be kept: all six have the
// same type, so a swap would still compile.
HistogramParams::Spacing HistogramParams::spacingValues() const {
    Spacing s{};
    GridU::DecodeHistoSpacing(spacing, s.barWidth, s.unitHeight, s.histogramGap, s.groupGap, s.endSpace, s.barGap);
    return s;
}

// Decodes a spacing text without a whole parameter string, then brings each value into 0 to
// kMaxSpacing. A value added to Spacing must be added to the loop's list too, or it goes
// unbounded.
HistogramParams::Spacing HistogramParams::heldSpacingValues(const QString& spacing) {
    HistogramParams p;
    p.spacing = spacing;
    Spacing s = p.spacingValues();
    for (std::int64_t* v : {&s.barWidth, &s.unitHeight, &s.histogramGap, &s.groupGap, &s.endSpace, &s.barGap})
        *v = AnalysisStrings::heldSpacing(*v);
    return s;
}

// ----- "Scree" -----

QString ScreeParams::key() { return QStringLiteral("Scree"); }
QString ScreeParams::defaultText() { return QStringLiteral("7,2"); }

ScreeParams ScreeParams::parse(const QString& text) {
    ScreeParams p;
    // Unlike the other parameter strings, the flags are rounded here: "6.6" is read as 7.
    p.flags = roundedField(fw::Fields(text, kComma), 1);
    p.spacing = AnalysisStrings::restAfterFirstComma(text);
    return p;
}

ScreeParams ScreeParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

QString ScreeParams::format() const { return fw::str(flags) + kComma + spacing; }

// Only a text with nothing in it becomes "1", which differs from the "2" of the default text;
// blanks are passed on as typed.
QString ScreeParams::spacingFromEditing(const QString& typed) {
    return typed.isEmpty() ? QStringLiteral("1") : typed;
}

ScreeParams::Spacing ScreeParams::spacingValues() const {
    Spacing s{};
    GridU::DecodeScreeSpacing(spacing, s.pointsPerTick, s.tickHeight, s.step, s.margin);
    return s;
}

// ----- "RidiRere" -----

QString RidiRereParams::key() { return QStringLiteral("RidiRere"); }
QString RidiRereParams::defaultText() { return QStringLiteral("63,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V"); }
// Differs from the default text in field 12 alone: D here, V there. A short stored text that lacks
// its type is therefore completed as a distance one, see isDistance.
QString RidiRereParams::completionText() { return QStringLiteral("63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V"); }

// Fills in missing fields by position: "63,14,100" keeps its three and takes the fourth onwards
// from the completion text. A field that is present but empty stays empty, and a text with enough
// fields is returned untouched, extra ones included. parse does not call this.
QString RidiRereParams::complete(const QString& text) {
    const fw::Fields fields(text, kComma);
    if (fields.count() >= FieldCount)
        return text;
    const fw::Fields completion(completionText(), kComma);
    QStringList out;
    for (qsizetype n = 1; n <= FieldCount; ++n)
        out.append(n <= fields.count() ? fields.text(n) : completion.text(n));
    return joined(out);
}

RidiRereParams RidiRereParams::parse(const QString& text) {
    const fw::Fields fields(text, kComma);
    RidiRereParams p;
    p.flags = wholeField(fields, 1);
    p.report = wholeField(fields, 2);
    p.scale = fields.text(3);
    // Axes are fields 4 to 6 and rotations 7 to 9, each group standing together in the text though
    // one loop reads both.
    for (int i = 0; i < 3; ++i) {
        p.axes[i] = wholeField(fields, 4 + i);
        p.rotations[i] = fields.text(7 + i);
    }
    p.cutoff = fields.text(10);
    p.ratio = fields.text(11);
    p.type = fields.text(12);
    p.power = fields.text(13);
    p.margins = fields.text(14);
    return p;
}

// Goes through the grid's own getter, where the other types read the data under their key.
RidiRereParams RidiRereParams::of(Grid& grid) { return parse(grid.GetParamPrinCom()); }

QString RidiRereParams::format() const {
    return joined({fw::str(flags), fw::str(report), scale, fw::str(axes[0]), fw::str(axes[1]), fw::str(axes[2]),
                   rotations[0], rotations[1], rotations[2], cutoff, ratio, type, power, margins});
}

bool RidiRereParams::isDistance() const { return fw::sameText(type, QStringLiteral("D")); }

double RidiRereParams::cutoffValue() const { return fw::val(cutoff); }
double RidiRereParams::scaleValue() const { return AnalysisStrings::heldLength(fw::val(scale)); }

// The field is "horizontal|vertical", with a V anywhere in it setting voronoiOnly. The default "20
// V" has no bar, so both margins are the number read from the whole text.
RidiRereParams::Margins RidiRereParams::marginValues() const {
    Margins m;
    const qsizetype bar = margins.indexOf(QLatin1Char('|'));
    m.horizontal = fw::toInt64(fw::val(bar < 0 ? margins : margins.left(bar)));
    const QString second = bar < 0 ? QString() : margins.mid(bar + 1);
    // A missing or blank second part copies the horizontal margin: "20|" gives 20 for both. "20|
    // V" does not, as its second part is not blank.
    m.vertical = second.trimmed().isEmpty() ? m.horizontal : fw::toInt64(fw::val(second));
    m.voronoiOnly = fw::inStr(margins, QStringLiteral("V")) > 0;
    return m;
}

QString RidiRereParams::marginsForEditing() const { return AnalysisStrings::barsToCommas(margins); }

QString RidiRereParams::marginsFromEditing(const QString& typed) { return AnalysisStrings::commasToBars(typed); }

// ----- "Match" -----

QString MatchParams::key() { return QStringLiteral("Match"); }
QString MatchParams::defaultText() { return QStringLiteral("3,0,80,1.0"); }

MatchParams MatchParams::parse(const QString& text) {
    const fw::Fields fields(text, kComma);
    MatchParams p;
    p.flags = wholeField(fields, 1);
    p.sets = wholeField(fields, 2);
    p.cutoff = fields.text(3);
    p.power = fields.text(4);
    return p;
}

MatchParams MatchParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

QString MatchParams::format() const { return joined({fw::str(flags), fw::str(sets), cutoff, power}); }

// The cutoff is scaled by a hundred: the default "80" gives 8000.
double MatchParams::threshold() const { return fw::val(cutoff) * 100; }

double MatchParams::powerValue() const { return fw::val(GridU::FixPower(power)); }

// ----- "Crossplot" -----

QString CrossplotParams::key() { return QStringLiteral("Crossplot"); }
QString CrossplotParams::defaultText() { return QStringLiteral("3,100,0,1,2,45,30,0,20"); }

// The axes are kept as text here, where RidiRereParams holds them as numbers; axis turns one into
// a number when asked.
CrossplotParams CrossplotParams::parse(const QString& text) {
    const fw::Fields fields(text, kComma);
    CrossplotParams p;
    p.flags = wholeField(fields, 1);
    p.scale = fields.text(2);
    for (int i = 0; i < 3; ++i) {
        p.axes[i] = fields.text(3 + i);
        p.rotations[i] = fields.text(6 + i);
    }
    p.margins = fields.text(9);
    return p;
}

CrossplotParams CrossplotParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

QString CrossplotParams::format() const {
    return joined({fw::str(flags), scale, axes[0], axes[1], axes[2], rotations[0], rotations[1], rotations[2],
                   margins});
}

// i runs from 0 to 2, as for rotationValue.
std::int64_t CrossplotParams::axis(int i) const { return fw::toInt64(fw::val(axes[i])); }

// Made whole first and bounded after, so the result is a whole number within kMaxLength either
// way.
std::int64_t CrossplotParams::scaleValue() const {
    return fw::toInt64(AnalysisStrings::heldLength(fw::toInt64(fw::val(scale))));
}

double CrossplotParams::rotationValue(int i) const { return fw::val(rotations[i]); }

// ----- "Compare" -----

QString CompareParams::key() { return QStringLiteral("Compare"); }
QString CompareParams::defaultText() { return QStringLiteral("123,11,50,75,100,1.0"); }

CompareParams CompareParams::parse(const QString& text) {
    const fw::Fields fields(text, kComma);
    CompareParams p;
    p.flags = wholeField(fields, 1);
    p.options = wholeField(fields, 2);
    p.cutoff = fields.text(3);
    p.threshold = fields.text(4);
    p.scale = fields.text(5);
    p.power = fields.text(6);
    return p;
}

CompareParams CompareParams::of(Grid& grid) { return parse(gridDataText(grid, key())); }

QString CompareParams::format() const {
    return joined({fw::str(flags), fw::str(options), cutoff, threshold, scale, power});
}

namespace {
// Each kind has two bits of options: kind 2 starts at bit 2 and kind 3 at bit 4. Any other kind, 0
// and negative ones included, shares the lowest two.
int kindShift(int kind) { return kind >= 2 && kind <= 3 ? 2 * (kind - 1) : 0; }
} // namespace

// With the default options 11 (binary 1011), kind 1 gives 3, kind 2 gives 2 and kind 3 gives 0.
int CompareParams::code(int kind) const { return int((options >> kindShift(kind)) & 3); }

void CompareParams::setCode(int kind, int code) {
    const int shift = kindShift(kind);
    // Clears the kind's two bits, then sets them, leaving the rest of options alone: 11 with code
    // 1 for kind 3 becomes 27. The mask is 64 bits wide so that high bits survive. A code above 3
    // loses its upper bits, so 5 is stored as 1.
    options = (options & ~(std::int64_t(3) << shift)) | (std::int64_t(code & 3) << shift);
}

double CompareParams::powerValue() const { return fw::val(GridU::FixPower(power)); }

// ----- "Style" -----

QString StyleParams::key() { return QStringLiteral("Style"); }
QString StyleParams::defaultText() {
    // Adjacent literals join with nothing between them, so each line but the last must end in its
    // comma. Fields are known by position; one put in the middle would renumber all after it.
    return QStringLiteral("12,Sans-serif,FFFFE1,400000,C80000,000080,004000,C2C2C2,FFFFFF,DCDCDC,B4B4B4,C2C2C2,"
                          "9FDCFF,787878,FFCC00,0,0,C800C8,800080,808080,004000,660066,CC0000,600000,067676,9,"
                          "Monospace,FF7E80");
}

StyleParams StyleParams::parse(const QString& text) {
    const fw::Fields fields(text, kComma);
    StyleParams p;
    p.fields.reserve(fields.count());
    // Takes as many fields as the text has, so format writes back extra ones too. Field n lands at
    // index n - 1.
    for (qsizetype n = 1; n <= fields.count(); ++n)
        p.fields.append(fields.text(n));
    return p;
}

StyleParams StyleParams::of(Grid& grid) {
    const fw::Variant v = grid.Data(key());
    // An object stored under the key has no parameter text, so it is read as an empty one.
    return parse(v.isObject() ? QString() : v.toString());
}

QString StyleParams::format() const { return joined(fields); }

// Numbers below 1 are ignored. A number past the end first adds empty fields: setting field 5 of
// "a,b" to "x" makes "a,b,,,x". The text must hold no comma, or the fields after it move when the
// string is read again.
void StyleParams::setField(int n, const QString& text) {
    if (n < 1)
        return;
    while (fields.size() < n)
        fields.append(QString());
    fields[n - 1] = text;
}

// Cuts the fraction towards zero before converting: "12.9" gives 12 and "-1.5" gives -1.
std::int64_t StyleParams::number(int n) const { return fw::toInt64(std::trunc(fw::val(field(n)))); }

} // namespace tv
