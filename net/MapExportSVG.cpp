// A net exported as text: the driver that walks the net in drawing order and
// the frame of the SVG document.
#include <algorithm>

#include "framework/core/Text.h"
#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/Map.h"
#include "net/MarkStyle.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

void Map::Export(OStream& stream, const QString& kind, bool selectedOnly) {
    if (selectedOnly) {
        MakeSelectedMap()->Export(stream, kind, false);
        return;
    }
    fw::Array<fw::Ref<Node>> labels;
    const bool showLabels = ShowLinkLabels();
    const ScopedBW bw(*this);
    ExportHeader(stream, kind);
    const qsizetype count = Nodes.count();
    qsizetype first = 0;
    while (first < count && Nodes[first]->back) {
        Nodes[first]->Export(stream, kind, first);
        ++first;
    }
    const fw::Ref<Map> net = self();
    const qsizetype links = Links.count();
    for (qsizetype j = std::max<std::int64_t>(0, linkbase); j < links; ++j)
        if (fw::Ref<Node> label = Links[j]->Export(stream, kind, j, showLabels, net))
            labels.append(label);
    // Label nodes are numbered after the net's own nodes: their groups'
    // ids never meet a node's.
    for (qsizetype k = 0; k < labels.count(); ++k)
        labels[k]->Export(stream, kind, count + k);
    for (qsizetype i = first; i < count; ++i)
        Nodes[i]->Export(stream, kind, i);
    ExportTrailer(stream, kind);
}

QString Map::ExportStr(const QString& kind, bool selectedOnly) {
    OStream stream(QStringLiteral("-0"), 2000);
    Export(stream, kind, selectedOnly);
    return stream.GetString(true);
}

void Map::ExportHeader(OStream& stream, const QString& kind) const {
    if (fw::sameText(kind, QStringLiteral("SVG")))
        ExportHeaderSVG(stream, false);
}

void Map::ExportHeaderSVG(OStream& stream, bool styleSheet) const {
    stream.Writeln(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    stream.Writeln(QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\""));
    // A renderer refuses a document without size: a net's rectangle that
    // has none still gives one unit.
    stream.Writeln(QStringLiteral(" width=\"") + SvgText::integer(std::max<std::int64_t>(width, 1)) +
                   QStringLiteral("\" height=\"") + SvgText::integer(std::max<std::int64_t>(height, 1)) +
                   QStringLiteral("\">"));
    if (Background())
        stream.Writeln(QStringLiteral("<rect") + SvgText::colour(QStringLiteral("fill"), mBackColor) +
                       QStringLiteral(" x=\"") + SvgText::integer(left) + QStringLiteral("\" y=\"") +
                       SvgText::integer(top) + QStringLiteral("\" width=\"") + SvgText::integer(width) +
                       QStringLiteral("\" height=\"") + SvgText::integer(height) + QStringLiteral("\"/>"));
    if (!styleSheet)
        return;
    stream.Writeln(QStringLiteral("<style type=\"text/css\"><![CDATA["));
    fw::Ref<fw::Dictionary> marks;
    const fw::Ref<fw::Dictionary> types = GetTypesNodes(marks);
    // Types as the painter looks them up: an index from a damaged file never raises.
    for (const fw::Variant& k : types->keys())
        GetStyle(k.toInt64())->ExportSVGStyle(stream, k.toInt64());
    for (const fw::Variant& k : marks->keys())
        if (const fw::Ref<MarkStyle> m = GetMarkStyle(k.toInt64()))
            m->ExportSVGStyle(stream, k.toInt64());
    for (const fw::Variant& k : GetTypesLinks()->keys())
        GetLinkStyle(k.toInt64())->ExportSVGStyle(stream, k.toInt64());
    stream.Writeln(QStringLiteral("]]></style>"));
}

void Map::ExportTrailer(OStream& stream, const QString& kind) const {
    if (fw::sameText(kind, QStringLiteral("SVG")))
        stream.Writeln(QStringLiteral("</svg>"));
}

} // namespace tv
