// The drawable chart items: rectangles, lines and texts.
#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/core/VectorPicture.h"
#include "net/LineItem.h"
#include "net/RectItem.h"
#include "net/TextItem.h"
#include "util/OStream.h"
#include "text/SvgText.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/cRect.h"

namespace tv {

namespace {

// A record: the letter and the numbers, TAB between, a line end after.
QString record(QChar letter, std::initializer_list<std::int64_t> numbers, const QString* text = nullptr) {
    // The text, when there is one, goes last and is added as it stands, so the caller must first
    // rid it of delimiters and line ends; a reader would take them for further fields or records.
    QString out(letter);
    for (std::int64_t n : numbers)
        out += GeneralU::gDEL + QString::number(n);
    if (text)
        out += GeneralU::gDEL + *text;
    return out + GeneralU::gEOL;
}

QString num(double v) { return fw::str(v); }

} // namespace

// --- rectangles ------------------------------------------------------------------

RectItem::RectItem(std::int64_t type, const cRect& rect, const QString& tag)
    : RectItem(type, rect.left, rect.top, rect.width, rect.height, tag) {}

void RectItem::Offset(std::int64_t dx, std::int64_t dy) {
    left += dx;
    top += dy;
}

// Subtracting (x, y) turns net coordinates into surface ones. Types 0 to 2 are outlines and 3 to 5
// the same three forms filled, in the order rectangle, rounded, oval; SVGLine works the form out
// from this numbering, so the two must change together. Other types draw nothing.
void RectItem::Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) {
    const double l = double(left - x), t = double(top - y), w = double(width), h = double(height);
    switch (type) {
    case 0: g.drawRect(l, t, w, h); break;
    case 1: g.drawRoundRect(l, t, w, h, 10, 10); break;
    case 2: g.drawOval(l, t, w, h); break;
    case 3: g.fillRect(l, t, w, h); break;
    case 4: g.fillRoundRect(l, t, w, h, 10, 10); break;
    case 5: g.fillOval(l, t, w, h); break;
    default: break;
    }
}

bool RectItem::RowsReached(double reach, double& from, double& to) const {
    RowsOf(top, height, reach, from, to);
    return true;
}

// Works from bare values so that a run of cells can ask for its rows without making an item. A
// negative height counts as 0, which keeps the range from turning over: top 10 and reach 5 give 5
// to 35 for height 20, but 5 to 15 for height -20.
void RectItem::RowsOf(std::int64_t top, std::int64_t height, double reach, double& from, double& to) {
    from = double(top) - reach;
    to = double(top) + double(std::max<std::int64_t>(height, 0)) + reach;
}

// The tag is not part of the record, so a rectangle read back from the net text has an empty one
// and gives no hover text.
QString RectItem::Encode(std::int64_t dx, std::int64_t dy) const {
    return record(QLatin1Char('R'), {type, left + dx, top + dy, width, height});
}

QString RectItem::SVGLine() const {
    return SVGLine(QStringLiteral("fill=\"none\""), QStringLiteral("stroke=\"none\""));
}

QString RectItem::SVGLine(const QString& framedOff, const QString& filledOff) const {
    // An unknown type yields an empty string, which both export methods take as nothing to write,
    // just as Paint draws nothing for it.
    if (type < 0 || type > 5)
        return {};
    // An outline must have its fill switched off and a filled form its stroke; the caller passes
    // both wordings because the two exports differ only in how they say it.
    const QString off = type < 3 ? framedOff : filledOff;
    // Remainder 2 picks the ovals, types 2 and 5. Centre and radii are halved as doubles so that
    // odd sizes keep their half: left 10 and width 5 give cx 12.5 and rx 2.5.
    if (type % 3 == 2) {
        return QStringLiteral("<ellipse %1 cx=\"%2\" cy=\"%3\" rx=\"%4\" ry=\"%5\"/>")
            .arg(off, num(double(left) + double(width) / 2), num(double(top) + double(height) / 2),
                 num(double(width) / 2), num(double(height) / 2));
    }
    return QStringLiteral("<rect %1 x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"%6/>")
        .arg(off, QString::number(left), QString::number(top), QString::number(width), QString::number(height),
             type % 3 == 1 ? QStringLiteral(" rx=\"5\" ry=\"5\"") : QString());
}

void RectItem::ExportSVG(OStream& stream) const {
    const QString line = SVGLine();
    if (!line.isEmpty())
        stream.Writeln(line);
}

void RectItem::ExportSVG1(OStream& stream) const {
    const QString line = SVGLine(QStringLiteral("style=\"fill: none;\""), QStringLiteral("style=\"stroke: none;\""));
    if (!line.isEmpty())
        stream.Writeln(line);
}

// Both edges count as inside: left 10 and width 20 take x from 10 through 30. A negative width or
// height is never hit.
bool RectItem::Includes(std::int64_t x, std::int64_t y) const {
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

// A hit on a rectangle with an empty tag looks the same as a miss, so a group searching its items
// goes on to the next one.
QString RectItem::GetHit(std::int64_t x, std::int64_t y) const { return Includes(x, y) ? tag : QString(); }

void RectItem::O2D(fw::Group2D& group, fw::Graphics& g) const {
    if (type != 0 && type != 3)
        return;
    auto shape = std::make_shared<fw::RectShape>();
    // The group shares ownership of the shape, so what is set on it below still reaches the
    // picture.
    group.append(shape);
    // The frame is made one less in each direction, and x and y are the middle of the shape: left
    // 10 and width 11 give width 10 around 15, so 10 to 20. The filled form keeps its full width
    // around 15.5, so 10 to 21.
    if (type == 0) {
        shape->width = double(width - 1);
        shape->height = double(height - 1);
        shape->x = double(left) + double(width - 1) / 2;
        shape->y = double(top) + double(height - 1) / 2;
        shape->fill = 0;
        shape->border = 100;
        shape->borderColor = g.drawingColor();
    } else {
        shape->width = double(width);
        shape->height = double(height);
        shape->x = double(left) + double(width) / 2;
        shape->y = double(top) + double(height) / 2;
        shape->fillColor = g.drawingColor();
        shape->borderWidth = 0;
    }
}

// --- lines ----------------------------------------------------------------------------

void LineItem::Offset(std::int64_t dx, std::int64_t dy) {
    x1 += dx, x2 += dx;
    y1 += dy, y2 += dy;
}

void LineItem::Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) {
    g.drawLine(double(x1 - x), double(y1 - y), double(x2 - x), double(y2 - y));
}

// The ends may come in either order, hence the smaller and larger y. A level line still gets rows,
// as reach is added on both sides.
bool LineItem::RowsReached(double reach, double& top, double& bottom) const {
    top = double(std::min(y1, y2)) - reach;
    bottom = double(std::max(y1, y2)) + reach;
    return true;
}

QString LineItem::Encode(std::int64_t dx, std::int64_t dy) const {
    return record(QLatin1Char('L'), {x1 + dx, y1 + dy, x2 + dx, y2 + dy});
}

// No colour or pen is written here; the line takes them from the "<g>" element that its typed
// group opens around it.
QString LineItem::SVGLine() const {
    return QStringLiteral("<line  x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
        .arg(QString::number(x1), QString::number(y1), QString::number(x2), QString::number(y2));
}

void LineItem::ExportSVG(OStream& stream) const { stream.Writeln(SVGLine()); }

void LineItem::O2D(fw::Group2D& group, fw::Graphics& g) const {
    auto shape = std::make_shared<fw::CurveShape>();
    group.append(shape);
    shape->x = double(x1);
    shape->y = double(y1);
    shape->x2 = double(x2);
    shape->y2 = double(y2);
    shape->borderColor = g.drawingColor();
}

// --- texts ----------------------------------------------------------------------------

void TextItem::Offset(std::int64_t dx, std::int64_t dy) {
    h += dx;
    v += dy;
}

void TextItem::Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) {
    g.drawText(text, double(h - x), double(v - y));
}

bool TextItem::RowsReached(double reach, double& top, double& bottom) const {
    RowsOf(v, text, reach, top, bottom);
    return true;
}

void TextItem::RowsOf(std::int64_t v, const QString& text, double reach, double& top, double& bottom) {
    // Each line break puts a further line below, a line's height lower.
    const qsizetype lines = 1 + text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'));
    // With v 100, reach 30 and one line break the rows are 70 to 160. A "\r\n" pair counts as two
    // breaks, which only makes the range larger.
    top = double(v) - reach;
    bottom = double(v) + reach * double(lines);
}

QString TextItem::Encode(std::int64_t dx, std::int64_t dy) const {
    // Tabs and line ends would split the record, so each becomes a blank in a copy. The item keeps
    // its own text, but a text of several lines reads back as a single line.
    QString clean = text;
    for (QChar& c : clean) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return record(QLatin1Char('T'), {h + dx, v + dy}, &clean);
}

QString TextItem::SVGLine() const {
    // All three values go in with one arg call, which replaces in a single pass; chained calls
    // would also replace a "%1" that happens to stand in the text.
    return QStringLiteral("<text stroke=\"none\" x=\"%1\" y=\"%2\">%3</text>")
        .arg(QString::number(h), QString::number(v), SvgText::escaped(text));
}

void TextItem::ExportSVG(OStream& stream) const { stream.Writeln(SVGLine()); }

void TextItem::O2D(fw::Group2D& group, fw::Graphics& g) const {
    auto shape = std::make_shared<fw::StringShape>();
    group.append(shape);
    shape->text = text;
    // The shape is placed by its middle while h is the left end, so half the measured width is
    // added: h 100 and width 40 give 120. The width depends on the font in `g`, which the group
    // must have set before.
    shape->x = double(h) + g.stringWidth(text) / 2;
    shape->y = double(v);
    shape->textFont = g.textFont();
    shape->textSize = g.textSize();
    shape->fillColor = g.drawingColor();
}

} // namespace tv
