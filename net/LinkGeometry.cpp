// Where a link meets its two nodes: the eight attachment points or the line
// between the centres, by the net's joining mode.
#include <cmath>
#include <cstdlib>

#include "framework/core/Numbers.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

namespace {

// Adds as doubles, so that two large coordinates cannot overflow the integer sum.
std::int64_t half(std::int64_t low, std::int64_t high) { return fw::toInt64((double(low) + double(high)) / 2); }

double roundHalf(double d) { return fw::roundHalfAway(d); }


} // namespace

void Link::CalcLink(bool invalidate, std::int64_t mode) {
    // The old area has to be added before placeEnds overwrites the end points it is computed from.
    if (invalidate)
        Union(cRect::InvalidArea());
    if (mode == -1)
        mode = startNode->itsMap()->CL();
    placeEnds(mode, nullptr);
    if (invalidate)
        Union(cRect::InvalidArea());
}

// A mode other than 0 and 32 leaves the end points as they were, which for a link just made means
// all zero.
void Link::placeEnds(std::int64_t mode, const Map* net) {
    if (mode == 0)
        calcLink8(net);
    else if (mode == 32)
        calcLinkCenter(net);
}

std::int64_t Link::formOf(const Node& node, const Map* net) {
    if (!net)
        return node.GetStyle()->form;
    // A net without types gives each node a blank one, as GetStyle does.
    const Style* listed = net->ListedStyle(node.type);
    return listed ? listed->form : Style().form;
}

// Each link writes only its own end points and looks up the mode through its start node, so the
// order of the list does not affect the result.
void Map::CalcLinks(bool invalidate) {
    for (const fw::Ref<Link>& l : Links)
        l->CalcLink(invalidate, -1);
}

// Orders the two spans so that P starts first, then lets the longer one choose: it joins at its
// near edge if the shorter one's centre lies beyond that edge, else at its centre. The shorter one
// joins at the edge facing that point, or at its own centre if the point is not clear of that
// edge. Spans 0 to 100 and 200 to 240 give 100 and 200, both edges; 0 to 100 and 80 to 140 give
// 100 and 110, the second a centre.
void Link::JoinSides(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2, std::int64_t& start,
                     std::int64_t& end, bool& startCentre, bool& endCentre) {
    const bool swapped = b1 < a1;
    const std::int64_t pl = swapped ? b1 : a1, ph = swapped ? b2 : a2;
    const std::int64_t ql = swapped ? a1 : b1, qh = swapped ? a2 : b2;
    const std::int64_t mP = half(pl, ph), mQ = half(ql, qh);
    std::int64_t vP = 0, vQ = 0;
    bool cP = false, cQ = false;
    // Spans of equal length take the else branch, where Q chooses first.
    if (qh - ql < ph - pl) {
        if (mQ < mP && mQ < pl) {
            vP = pl;
            cQ = !(qh < pl);
            vQ = cQ ? mQ : qh;
        } else if (mQ < mP) {
            vP = mP;
            cP = true;
            cQ = !(qh < mP);
            vQ = cQ ? mQ : qh;
        } else if (ph < mQ) {
            vP = ph;
            cQ = !(ph < ql);
            vQ = cQ ? mQ : ql;
        } else {
            vP = mP;
            cP = true;
            cQ = !(mP < ql);
            vQ = cQ ? mQ : ql;
        }
    } else {
        if (mQ < mP && qh < mP) {
            cP = !(qh < pl);
            vP = cP ? mP : pl;
            vQ = qh;
        } else if (mQ < mP) {
            cP = !(mQ < pl);
            vP = cP ? mP : pl;
            vQ = mQ;
            cQ = true;
        } else if (mP < ql) {
            cP = !(ph < ql);
            vP = cP ? mP : ph;
            vQ = ql;
        } else {
            cP = !(ph < mQ);
            vP = cP ? mP : ph;
            vQ = mQ;
            cQ = true;
        }
    }
    // Undoes the ordering, so that start again belongs to the a span and end to the b span, flags
    // included.
    start = swapped ? vQ : vP;
    end = swapped ? vP : vQ;
    startCentre = swapped ? cQ : cP;
    endCentre = swapped ? cP : cQ;
}

void Link::JoinCorner(const Node& n, std::int64_t x, std::int64_t y, std::int64_t& cx, std::int64_t& cy) {
    cx = std::abs(n.left - x) < std::abs(n.left + n.width - x) ? n.left : n.left + n.width;
    cy = std::abs(n.top - y) < std::abs(n.top + n.height - y) ? n.top : n.top + n.height;
}

void Link::CalcLink8() { calcLink8(nullptr); }

// Each axis is joined on its own, and the two centre flags then tell what kind of point came out.
// Centre on one axis only is the middle of a side and stands as it is. Centre on neither is
// already a corner. Centre on both lies inside the box and is moved out to a corner.
void Link::calcLink8(const Map* net) {
    const Node& s = *startNode;
    const Node& e = *endNode;
    bool sx = false, ex = false, sy = false, ey = false;
    JoinSides(s.left, s.left + s.width, e.left, e.left + e.width, startX, endX, sx, ex);
    JoinSides(s.top, s.top + s.height, e.top, e.top + e.height, startY, endY, sy, ey);
    const auto settle = [net](const Node& node, bool cx, bool cy, std::int64_t ox, std::int64_t oy, std::int64_t& x,
                              std::int64_t& y) {
        if (cx && cy) {
            JoinCorner(node, ox, oy, x, y);
            node.AdjustLinkPoint(formOf(node, net), x, y);
        } else if (!cx && !cy) {
            node.AdjustLinkPoint(formOf(node, net), x, y);
        }
    };
    // The order matters: the start settles against the end's point as JoinSides left it, and the
    // end then settles against the start's final point.
    settle(s, sx, sy, endX, endY, startX, startY);
    settle(e, ex, ey, startX, startY, endX, endY);
}

void Link::CalcLinkCenter() { calcLinkCenter(nullptr); }

void Link::calcLinkCenter(const Map* net) {
    const Node& s = *startNode;
    const Node& e = *endNode;
    const double scx = double(s.width) * 0.5 + double(s.left), scy = double(s.height) * 0.5 + double(s.top);
    const double ecx = double(e.width) * 0.5 + double(e.left), ecy = double(e.height) * 0.5 + double(e.top);
    const auto end = [net](const Node& node, double cx, double cy, double ox, double oy, std::int64_t& x,
                           std::int64_t& y) {
        // A node without area gets its centre as end point, which also keeps a zero width or
        // height out of the divisions in CalcLinkOval.
        if (node.width * node.height < 1) {
            x = fw::toInt64(cx);
            y = fw::toInt64(cy);
            return;
        }
        double py = 0;
        const double px =
            CalcLinkCenter(formOf(node, net), py, double(node.width), double(node.height), cx, cy, ox, oy);
        x = fw::toInt64(px);
        y = fw::toInt64(py);
    };
    // Each end aims at the other node's centre rather than its end point, so these two calls do
    // not depend on each other.
    end(s, scx, scy, ecx, ecy, startX, startY);
    end(e, ecx, ecy, scx, scy, endX, endY);
}

double Link::CalcLinkOval(double w, double h, double cx, double cy, double ox, double oy, double& y) {
    // Dividing by width and height turns the oval into a circle of radius 0.5, and s stretches the
    // ray to that radius. For a 40 by 20 oval at (0, 0) and a target at (100, 0), d is 6.25 and s
    // is 0.2, giving x = 20. A target inside the oval makes s exceed 1, so the point still lands
    // on the outline.
    const double dx = (ox - cx) / w, dy = (oy - cy) / h;
    const double d = dx * dx + dy * dy;
    // Centres that coincide have no direction: the end stays at the centre.
    if (d == 0) {
        y = cy;
        return cx;
    }
    const double s = std::sqrt(0.25 / d);
    y = roundHalf(cy + s * (oy - cy));
    return roundHalf(cx + s * (ox - cx));
}

double Link::CalcLinkCenter(std::int64_t form, double& y, double w, double h, double cx, double cy, double ox,
                            double oy) {
    if (form == Style::Oval)
        return CalcLinkOval(w, h, cx, cy, ox, oy, y);
    const double l = cx - w * 0.5, t = cy - h * 0.5, r = cx + w * 0.5, b = cy + h * 0.5;
    // Tries the left or right edge first. The target is at or beyond that edge, so with a positive
    // width cx - ox is not zero. A failed try leaves y off the box, but each path after it sets y
    // again.
    const auto side = [&](double edge) {
        y = oy + (cy - oy) * (edge - ox) / (cx - ox);
        return t <= y && y <= b;
    };
    if (ox <= l) {
        if (side(l))
            return l;
    } else if (ox >= r) {
        if (side(r))
            return r;
    }
    // Reached when the ray misses the side edge. For a 40 by 20 box at (0, 0) and a target at (50,
    // 100), the right edge would give y = 40, below the box, so the bottom edge at 10 is used and
    // x becomes 5.
    const auto level = [&](double edge) {
        const double x = ox + (cx - ox) * (edge - oy) / (cy - oy);
        if (l <= x && x <= r) {
            y = edge;
            return x;
        }
        y = cy;
        return cx;
    };
    if (oy < t)
        return level(t);
    if (oy >= b)
        return level(b);
    // A target strictly inside the box crosses no edge on its way from the centre, so the end
    // stays at the centre.
    y = cy;
    return cx;
}

} // namespace tv
