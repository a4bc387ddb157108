/*
 * Keeps a chart as a frame rectangle plus one root item group, and passes nearly all work on to
 * that group. Reading takes the rectangle from the current line and lets the group consume its
 * records from the front of the text; writing puts the two out in the same order. Moving must
 * shift both, because the items hold net coordinates of their own and not offsets from the frame.
 */
#include "net/Graph.h"

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/VectorPicture.h"
#include "net/Map.h"
#include "net/NetTextReading.h"
#include "util/OStream.h"

namespace tv {

Graph::Graph() : mItems(fw::Ref<GraphItems>::make(fw::Ref<Map>())) {}

Graph::Graph(const fw::Ref<Map>& net) : mItems(fw::Ref<GraphItems>::make(net)) {}

Graph::Graph(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
    : cRect(left, top, width, height, 1), mItems(fw::Ref<GraphItems>::make(fw::Ref<Map>())) {}

fw::Ref<Graph> Graph::Constructor(const fw::Ref<Map>& net, QString& line, QString& text, const QString& delimiter,
                                  const fw::Ref<fw::Dictionary>& types) {
    auto chart = fw::Ref<Graph>::make(net);
    if (!line.isEmpty() && line[0].toUpper() == QLatin1Char('R')) {
        chart->cRect::Constructor(line, delimiter);
    } else {
        // Written without its rectangle: the line is the first item record.
        text = line + nettext::lineEnd() + text;
    }
    chart->mItems->Decode(text, delimiter, types);
    // Decoding has removed the chart's records from the front of `text`, so the next line taken is
    // the first one after the chart.
    line = nettext::nextLine(text);
    return chart;
}

QString Graph::Encode(std::int64_t dx, std::int64_t dy) const { return EncodeRecord(dx, dy) + mItems->Encode(dx, dy); }

void Graph::Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) { mItems->Paint(g, x, y); }

void Graph::Offset(std::int64_t dx, std::int64_t dy) {
    cRect::Offset(dx, dy);
    mItems->Offset(dx, dy);
}

void Graph::ExportSVG(OStream& stream, std::int64_t id) const {
    stream.Writeln(QStringLiteral("<g id=\"G%1\">").arg(id));
    mItems->ExportSVG(stream);
    stream.Writeln(QStringLiteral("</g>"));
}

void Graph::Export(OStream& stream, const QString& kind, std::int64_t id) const {
    if (fw::sameText(kind, QStringLiteral("SVG")))
        ExportSVG(stream, id);
}

std::shared_ptr<fw::Object2D> Graph::O2D() const {
    auto group = std::make_shared<fw::Group2D>();
    mItems->O2D(*group);
    return group;
}

void Graph::DumpGraph(OStream& stream) const {
    stream.Writeln(QStringLiteral("Graph  ") + cRect::Encode(0, 0));
    mItems->DumpGraphItems(stream);
}

void Graph::PasteFix(const fw::Ref<Map>& net, fw::Array<std::int64_t>& typeMap) { mItems->PasteFix(net, typeMap); }

void Graph::DeleteStyle(std::int64_t index, bool invalidate) {
    // The group's call must stay first in the condition, since it renumbers the types even when no
    // repaint is wanted. It reports a change only where a group lost its type: deleting 3 turns 3
    // into 0 and reports it, but turns 5 into 4 without a repaint.
    if (mItems->DeleteStyle(index) && invalidate)
        Inval(3);
}

} // namespace tv
