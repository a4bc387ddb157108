// Node types as SVG presentation attributes and style-sheet rules.
#include "util/OStream.h"
#include "text/Style.h"
#include "text/SvgText.h"

namespace tv {

namespace {

const QString kBold = QStringLiteral(" font-weight=\"bold\"");
const QString kItalic = QStringLiteral(" font-style=\"italic\"");

QString weightAndStyle(bool bold, bool italic) {
    QString out;
    if (bold)
        out += kBold;
    if (italic)
        out += kItalic;
    return out;
}

bool labelBold(std::int64_t state) { return (state & Style::Bold) != 0; }
bool labelItalic(std::int64_t state) { return (state & Style::Italic) != 0; }

// The font of a style rule: between double quotes, the name escaped for
// the rule (the single quotes around a name with a blank are not the name's).
QString ruleFont(const Style& type) { return QLatin1Char('"') + SvgText::cssFontFamily(type.font) + QLatin1Char('"'); }

QString family(const Style& type) { return SvgText::escaped(SvgText::fontFamily(type.font)); }

} // namespace

QString Style::SVGFont() const {
    return QStringLiteral(" font-family=\"") + family(*this) + QStringLiteral("\" font-size=\"") +
           SvgText::integer(size) + QLatin1Char('"');
}

QString Style::SVGHead() const {
    return SvgText::colour(QStringLiteral("fill"), head()) + weightAndStyle(Style::HeadBold(state), Style::HeadItalicOf(state));
}

QString Style::SVGBody() const {
    return SvgText::colour(QStringLiteral("fill"), text()) + weightAndStyle(labelBold(state), labelItalic(state));
}

QString Style::SVGGraph(std::int64_t part) const {
    const fw::Color c = GetCol(part);
    QString out = SvgText::colour(QStringLiteral("stroke"), c).mid(1) + SvgText::colour(QStringLiteral("fill"), c) +
                  QStringLiteral(" font-family=\"") + family(*this) + QStringLiteral("\"  font-size=\"") +
                  SvgText::integer(size) + QLatin1Char('"');
    if (part == 2)
        out += weightAndStyle(labelBold(state), labelItalic(state));
    else if (part == 3)
        out += weightAndStyle(Style::HeadBold(state), Style::HeadItalicOf(state));
    return out;
}

namespace {

// The frame rule of a type, and its separator rule when asked.
void frameRules(OStream& stream, const Style& type, const QString& k, bool separator) {
    const QString fillText = (type.state & Style::NoFill) != 0
                                 ? QStringLiteral("fill: none;")
                                 : SvgText::colourProperty(QStringLiteral("fill"), type.fill());
    const QString pen = (type.state & Style::NoFrame) != 0 ? QStringLiteral("0") : SvgText::integer(type.pensize);
    stream.Writeln(k + QStringLiteral(" {") + SvgText::colourProperty(QStringLiteral("stroke"), type.frame()) +
                   QStringLiteral(" stroke-width: ") + pen + QStringLiteral("; ") + fillText + QStringLiteral("}"));
    if (separator)
        stream.Writeln(k + QStringLiteral("L {") + SvgText::colourProperty(QStringLiteral("stroke"), type.frame()) +
                       QStringLiteral(" fill: none;}"));
}

} // namespace

void Style::ExportSVGStyle(OStream& stream, std::int64_t index) const {
    const QString k = QStringLiteral(".N") + SvgText::integer(index);
    frameRules(stream, *this, k, (state & NoSeparator) == 0);
    const QString font = QStringLiteral(" {font-family: ") + ruleFont(*this) + QStringLiteral("; font-size: ") +
                         SvgText::integer(size) + QLatin1Char(';');
    if ((state & HeadShown) != 0) {
        QString h;
        if (Style::HeadBold(state))
            h += QStringLiteral(" font-weight: bold;");
        if (Style::HeadItalicOf(state))
            h += QStringLiteral(" font-style: italic;");
        stream.Writeln(k + QLatin1Char('H') + font + h + QLatin1Char(' ') +
                       SvgText::colourProperty(QStringLiteral("fill"), head()) +
                       QStringLiteral(" text-anchor: middle;}"));
    }
    if ((state & NoLabel) == 0) {
        QString b;
        if (labelBold(state))
            b += QStringLiteral(" font-weight: bold;");
        if (labelItalic(state))
            b += QStringLiteral(" font-style: italic;");
        stream.Writeln(k + QLatin1Char('B') + font + b + QLatin1Char(' ') +
                       SvgText::colourProperty(QStringLiteral("fill"), text()) +
                       QStringLiteral(" text-anchor: middle;}"));
    }
}

void Style::ExportSVGStyle1(OStream& stream, std::int64_t index) const {
    const QString k = QStringLiteral(".N") + SvgText::integer(index);
    frameRules(stream, *this, k, true);
    const QString font = QStringLiteral(" {font-family: ") + ruleFont(*this) + QStringLiteral("; font-size: ") +
                         SvgText::integer(size) + QStringLiteral("; font-weight: ");
    const auto word = [](bool on, const char* yes) { return on ? QLatin1String(yes) : QLatin1String("normal"); };
    stream.Writeln(k + QLatin1Char('H') + font + word(Style::HeadBold(state), "bold") + QStringLiteral("; font-style: ") +
                   word(Style::HeadItalicOf(state), "italic") + QStringLiteral("; ") +
                   SvgText::colourProperty(QStringLiteral("fill"), head()) + QStringLiteral(" text-anchor: middle;}"));
    stream.Writeln(k + QLatin1Char('B') + font + word(labelBold(state), "bold") + QStringLiteral("; font-style: ") +
                   word(labelItalic(state), "italic") + QStringLiteral("; ") +
                   SvgText::colourProperty(QStringLiteral("fill"), text()) + QStringLiteral(" text-anchor: middle;}"));
}

QString Style::SVGstyle1(std::int64_t part) const {
    const fw::Color c = GetCol(part);
    const QString rules = SvgText::colourProperty(QStringLiteral("stroke"), c) + QLatin1Char(' ') +
                          SvgText::colourProperty(QStringLiteral("fill"), c) + QStringLiteral(" font-family: ") +
                          SvgText::cssFontName(font) + QStringLiteral("; font-size: ") + SvgText::integer(size) +
                          QStringLiteral("; font-weight: ") +
                          (labelBold(state) ? QStringLiteral("bold") : QStringLiteral("normal")) +
                          QStringLiteral("; font-style: ") +
                          (labelItalic(state) ? QStringLiteral("italic") : QStringLiteral("normal")) +
                          QLatin1Char(';');
    return QStringLiteral("style=\"") + SvgText::escaped(rules) + QLatin1Char('"');
}

} // namespace tv
