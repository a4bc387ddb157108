// Projection of points, the base plane's frame and the small drawing helpers
// that the principal-components map and the crossplot share.
#include "analysis/princom/ProjectionU.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/Node.h"
#include "numeric/cBox.h"
#include "numeric/cEdge.h"
#include "numeric/cLocation.h"
#include "numeric/cVoronoi.h"

namespace tv::ProjectionU {

namespace {

// Farther than any net coordinate a drawing can use.
constexpr double kFarthest = 1e15;

} // namespace

std::int64_t Round(double v) { return fw::toInt64(fw::roundHalfAway(v)); }

std::int64_t Trunc(double v) { return fw::toInt64(v); }

void Project(const Double33& rot, bool flat, const Double3& p, std::int64_t& x, std::int64_t& y, std::int64_t& sx,
             std::int64_t& sy) {
    if (flat) {
        x = Round(p.a);
        y = Round(p.b);
        return;
    }
    // Each sum in this order, rounded only at the end.
    x = Round((rot.a.a * p.a + rot.a.b * p.b) + rot.a.c * p.c);
    y = Round((rot.b.a * p.a + rot.b.b * p.b) + rot.b.c * p.c);
    sx = Round(rot.a.c * p.c + rot.a.a * p.a);
    sy = Round(rot.b.c * p.c + rot.b.a * p.a);
}

void ProjectTrunc(const Double33& rot, double u, double v, double w, std::int64_t& x, std::int64_t& y) {
    x = Trunc(rot.a.a * u + rot.a.b * v + rot.a.c * w);
    y = Trunc(rot.b.a * u + rot.b.b * v + rot.b.c * w);
}

void DrawPlane(const fw::Ref<Map>& net, const Double33& rot, const Double3& lo, const Double3& hi) {
    // Corners in the order (lo, lo), (hi, lo), (lo, hi), (hi, hi) of the
    // first and third coordinates; the edges go round the frame.
    const double as[4] = {lo.a, hi.a, lo.a, hi.a};
    const double cs[4] = {lo.c, lo.c, hi.c, hi.c};
    fw::Ref<Node> corners[4];
    for (int k = 0; k < 4; ++k) {
        std::int64_t x = 0, y = 0;
        ProjectTrunc(rot, as[k], 0, cs[k], x, y);
        corners[k] = AddAt(net, 1027, x, y);
    }
    for (const auto& [from, to] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{3, 2}, std::pair{2, 0}})
        Join(net, corners[from], corners[to], 4);
}

void DrawVoronoi(const fw::Ref<Map>& net, const fw::Array<fw::Ref<cLocation>>& sites, double xl, double xr,
                 double yt, double yb) {
    // A box beyond any drawing (from scales too large for the net) is cut
    // back to finite bounds, which the clipping needs.
    const auto bound = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -kFarthest, kFarthest); };
    xl = bound(xl);
    xr = bound(xr);
    yt = bound(yt);
    yb = bound(yb);
    const cBox box(xl, xr, yt, yb);
    cVoronoi diagram;
    // The clipped edges only: the cells stay open at the box, so that no
    // line is drawn along the chart's frame.
    diagram.Compute(sites, box);
    auto lines = fw::Ref<GraphItems>::make(net, 1, 3);
    for (const auto& edge : diagram.edges)
        lines->AddLineItem(Trunc(edge->va->x), Trunc(edge->va->y), Trunc(edge->vb->x), Trunc(edge->vb->y));
    auto chart = fw::Ref<Graph>::make(net);
    chart->Add(lines);
    const cRect frame = cRect::FromBox(xl, yt, xr, yb);
    chart->Union(&frame, 0);
    net->AddGraph(chart, -1, false);
}

void DecodeMargins(const QString& text, std::int64_t& h, std::int64_t& v) {
    // The crossplot's margins are stored as those of principal components.
    RidiRereParams p;
    p.margins = text;
    const auto m = p.marginValues();
    h = m.horizontal;
    v = m.vertical;
}

std::int64_t Quadrant(std::int64_t x, std::int64_t y) { return (x >= 0 ? 1 : 0) + (y >= 0 ? 2 : 0); }

QString ElementLabel(const QString& name, const QString& number, const QString& note, const QString& weight,
                     bool left) {
    QString text = name;
    const auto add = [&](const QString& part) {
        if (!part.isEmpty())
            text = left ? part + QLatin1Char(' ') + text : text + QLatin1Char(' ') + part;
    };
    // The number goes on the side of the point, the rest away from it.
    if (!number.isEmpty())
        text = left ? text + QLatin1Char(' ') + number : number + QLatin1Char(' ') + text;
    if (!note.isEmpty())
        add(QLatin1Char('(') + note + QLatin1Char(')'));
    if (!weight.isEmpty())
        add(QLatin1Char('[') + weight + QLatin1Char(']'));
    return text;
}

void PlaceLabel(Node& label, std::int64_t x, std::int64_t y, bool aboveBelow) {
    if (aboveBelow)
        label.Place(1, y > 0 ? 0 : 2, 0, 2);
    else
        label.Place(x < 0 ? 2 : 0, 1, 5, 0);
    label.temp = Quadrant(x, y);
}

fw::Ref<Node> AddAt(const fw::Ref<Map>& net, std::int64_t type, std::int64_t x, std::int64_t y,
                    const QString& label, const QString& note) {
    return net->AddNode(type, x, y, 0, 0, label, note, 0, false);
}

void Join(const fw::Ref<Map>& net, const fw::Ref<Node>& from, const fw::Ref<Node>& to, std::int64_t type) {
    net->AddLink(from, to, type, -1, 0, QString());
}

} // namespace tv::ProjectionU
