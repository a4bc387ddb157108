// Mark types as SVG attributes and style-sheet rules.
#include "net/MarkStyle.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

// The attributes come with their leading blank, so the text can be appended directly after a tag
// name or another attribute.
QString MarkStyle::SVG() const {
    return QStringLiteral(" stroke-width=\"2\"") + SvgText::colour(QStringLiteral("stroke"), col()) +
           SvgText::colour(QStringLiteral("fill"), col());
}

void MarkStyle::ExportSVGStyle(OStream& stream, std::int64_t index) const {
    const QString k = QStringLiteral(".M") + SvgText::integer(index);
    stream.Writeln(k + QStringLiteral(" {") + SvgText::colourProperty(QStringLiteral("stroke"), col()) +
                   QLatin1Char('}'));
    // For index 3 the pair is ".M3" and ".M3F". The fill rule switches the stroke off, so a shape
    // using it shows no outline of its own.
    stream.Writeln(k + QStringLiteral("F {stroke: none; ") + SvgText::colourProperty(QStringLiteral("fill"), fill()) +
                   QLatin1Char('}'));
}

void MarkStyle::ExportSVG(OStream& stream, std::int64_t index) const {
    // The selector is the same as the stroke rule of ExportSVGStyle, so in one style sheet the
    // later of the two wins for the stroke. The fill colour of the type plays no part here.
    stream.Writeln(QStringLiteral(".M") + SvgText::integer(index) + QStringLiteral(" {") +
                   SvgText::colourProperty(QStringLiteral("stroke"), col()) + QStringLiteral(" stroke-width: 2; ") +
                   SvgText::colourProperty(QStringLiteral("fill"), col()) + QLatin1Char('}'));
}

} // namespace tv
