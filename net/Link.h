#pragma once
// A link joins two nodes of a net. It carries one or two link types (indices
// into the net's LinkStyles; the second -1 for none), a label, a flag word
// (1 active: levelled, 2 label shown, 8 the second type runs the same way as
// the first) and the two end points of its line, which it computes from the
// nodes' boxes by the net's joining mode (CalcLink).
//
// A link holds its two nodes; the net's list holds the link.
//
//   auto l = tv::Link::New(a, b, 0, -1, 0, "");   // end points computed at once
//   l->rev1();                                    // true: flag 8 clear
#include <array>
#include <cstdint>
#include <functional>

#include <QHash>
#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/cRect.h"

namespace fw {
class Graphics;
class Group2D;
class ObjectRoom;
}

namespace tv {

class OStream;

class Map;
class Node;
class LinkStyle;

class Link : public fw::Object {
public:
    Link() = default;
    QString className() const override { return QStringLiteral("Link"); }

    // Stores the values and computes the end points by the start node's
    // net's joining mode, without invalidating.
    static fw::Ref<Link> New(const fw::Ref<Node>& start, const fw::Ref<Node>& end, std::int64_t type1,
                             std::int64_t type2, std::int64_t flags, const QString& label);
    // The same for two nodes of `net` (as a reader has them, having made
    // them there): the joining mode and the nodes' types are looked up in
    // `net` itself rather than through each node. Made in the reader's room
    // when it gives one.
    static fw::Ref<Link> New(const Map& net, const fw::Ref<Node>& start, const fw::Ref<Node>& end,
                             std::int64_t type1, std::int64_t type2, std::int64_t flags, QString label,
                             fw::ObjectRoom* room = nullptr);

    enum Flag : std::int64_t { Active = 1, LabelShown = 2, SameWay = 8 };

    std::int64_t startX = 0;
    std::int64_t startY = 0;
    std::int64_t endX = 0;
    std::int64_t endY = 0;
    fw::Ref<Node> startNode;
    fw::Ref<Node> endNode;
    QString label;
    std::int64_t flags = 0;
    std::array<std::int64_t, 2> type{0, 0};

    // True when flag 8 is clear: the second type runs from end to start.
    bool rev1() const { return (flags & SameWay) == 0; }
    void setRev1(bool on);

    // min − 2 to max on each axis, active 1.
    cRect GetRect() const;
    // Grows `rect` by the link's box widened by 8 (500 with a label).
    void Union(cRect& rect) const;
    void OffSet(std::int64_t dx, std::int64_t dy);
    void Move(std::int64_t dx, std::int64_t dy) { OffSet(dx, dy); }
    bool IsSelected() const;
    bool HasLabel() const { return !label.isEmpty(); }
    bool IsActive() const { return (flags & Active) != 0; }
    void SetShow(bool show);
    // A temporary node that shows the label while the net paints, or null.
    fw::Ref<Node> MakeLabelNode(bool force, const fw::Ref<Map>& net) const;
    // Paints the link's type along its end points (two lines 8 apart for a
    // double link) moved by the offsets, and answers its label node (none for
    // a double link). With `selectedOnly` a link to an unselected node is
    // left out. A link of length 0 paints its types with no direction.
    fw::Ref<Node> Paint(fw::Graphics& g, bool selectedOnly, std::int64_t xOffset, std::int64_t yOffset,
                        bool showAllLabels, const fw::Ref<Map>& net) const;
    // The unit vector from start to end; (0, 0) for a link of length 0.
    void Direction(double& ux, double& uy) const;
    // Hands each side of the link to `side`: one link type along the end
    // points, or for a double link the first type 4 units to the side of
    // (-uy, ux) and the second 4 units to the other, from the end back to the
    // start when rev1; points moved back by the offsets. Every route (screen,
    // SVG, vector picture) draws its link types through this.
    using SideDrawer = std::function<void(const LinkStyle& type, double x1, double y1, double x2, double y2,
                                          double ux, double uy)>;
    void Sides(const Map& net, std::int64_t xOffset, std::int64_t yOffset, const SideDrawer& side) const;

    // --- export (LinkSVG.cpp) ----------------------------------------------------------
    // Writes the link in the kind ("SVG"; "RAW" and "PDF" write nothing;
    // kinds ignore case) and answers its label node as the screen would:
    // none for a double link.
    fw::Ref<Node> Export(OStream& stream, const QString& kind, std::int64_t index, bool showLabels,
                         const fw::Ref<Map>& net) const;
    // `<g id="L` + index + `">`, the link types' elements, `</g>`.
    void ExportSVG(OStream& stream, std::int64_t index, const Map& net) const;
    void ExportRaw(OStream&, std::int64_t) const {}
    // The link's shapes appended to the group (no group of its own); answers
    // its label node as Export does.
    fw::Ref<Node> O2D(fw::Group2D& group, bool showLabels, const fw::Ref<Map>& net) const;
    void ExportPDF(OStream&, std::int64_t) const {}

    // Link type `index` was deleted: entries of it become 0 (the first) or
    // -1 (the second), later ones move down.
    void DeleteStyle(std::int64_t index, bool repaint);

    // --- end geometry -----------------------------------------------------------
    // Recomputes the end points: mode -1 the start node's net's joining
    // mode, 0 eight attachment points, 32 centres, any other nothing. With
    // `invalidate` the old and the new area go to the global invalid area.
    void CalcLink(bool invalidate, std::int64_t mode);
    void CalcLink8();
    void CalcLinkCenter();
    // The one-axis rule of CalcLink8: coordinates of the start and the end
    // and whether each was taken at its node's centre.
    static void JoinSides(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2, std::int64_t& start,
                          std::int64_t& end, bool& startCentre, bool& endCentre);
    // The corner of the node nearest to (x, y); ties go right and down.
    static void JoinCorner(const Node& node, std::int64_t x, std::int64_t y, std::int64_t& cx, std::int64_t& cy);
    // Where the ray from the centre toward (ox, oy) leaves the node's
    // outline: an oval for form 2, else a rectangle. Answers x, sets y.
    static double CalcLinkCenter(std::int64_t form, double& y, double w, double h, double cx, double cy, double ox,
                                 double oy);
    static double CalcLinkOval(double w, double h, double cx, double cy, double ox, double oy, double& y);

private:
    // The end points by the joining mode, the nodes' types found in `net`
    // when it is given, else each through its own net (and only where the
    // rule needs the type's form).
    void placeEnds(std::int64_t mode, const Map* net);
    void calcLink8(const Map* net);
    void calcLinkCenter(const Map* net);
    static std::int64_t formOf(const Node& node, const Map* net);

public:

    // --- the link record of the net text ------------------------------------------
    // Written start and end (the nodes' temp), "type [type2]", then the flags
    // and label when there is a label or a flag; in selection mode an active
    // link is written shown and not active.
    QString Encode(bool selectionMode) const;

    // --- listings for scripts and developers ---------------------------------------
    // Stores "Type" + suffix (the link-type list), "Start" + suffix and
    // "End" + suffix (the numbers of its end nodes in `numbers`).
    void GetDictionaryx(const fw::Ref<fw::Dictionary>& into, const QHash<const Node*, std::int64_t>& numbers,
                        const QString& suffix) const;
    // "SN: ", the start node's rectangle, " EN: ", the end node's, then " SX: ",
    // " SY: ", " EX: ", " EY: " with the end points.
    QString Str() const;
    // One line: "Link:  SX=…, SY=…, EX=…, EY=…".
    void Dump(OStream& stream) const;
};

} // namespace tv
