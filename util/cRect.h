#pragma once
// The integer rectangle on which the net model stands: nets, nodes, charts and
// drag feedback derive from it, and it serves as a free-standing bounding box
// and as the process-wide invalid area of nets (GeneralU::gInvalRect).
//
// Both edges belong to the rectangle: the right edge is left + width, the
// bottom edge top + height, and a point on either is inside. `active` below 1
// marks an empty rectangle that holds no area yet: the first union takes over
// what is added, active value included; later unions only grow it.
//
// Halves and thirds of integers are integer divisions truncated toward zero.
//
//   tv::cRect r(0, 0, 100, 60, 1);
//   std::int64_t part = 0;
//   r.Within(-4, 30, part, false);   // true, part 2: the left band, upper half
//   r.Within(50, 30, part, false);   // true, part 1: the middle
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include <QList>
#include <QString>

namespace fw {
class RectShape;
}

namespace tv {

class OStream;

class cRect {
public:
    // Empty: every field 0.
    cRect() = default;
    // Note the order: left before top.
    cRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, std::int64_t active);
    cRect(const cRect& other) = default;
    cRect& operator=(const cRect& other) = default;
    // The union of the rectangles, starting empty; null entries add nothing.
    explicit cRect(const QList<const cRect*>& rects);
    virtual ~cRect() = default;

    // A clipping box's floating-point bounds (left, top, right, bottom), each
    // extent truncated after the subtraction; active 1.
    static cRect FromBox(double xl, double yt, double xr, double yb);

    std::int64_t top = 0;
    std::int64_t left = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t active = 0;

    // --- union: grows to cover what is added, never shrinks -----------------
    // Nothing for a = 0; an empty rectangle becomes (l, t, w, h, a).
    // Inline: a net's extent is gathered a node at a time in the passes over
    // all its nodes.
    void Union(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h, std::int64_t a) {
        if (a == 0)
            return;
        if (active < 1) {
            left = l;
            top = t;
            width = w;
            height = h;
            active = a;
            return;
        }
        const std::int64_t right = std::max(left + width, l + w);
        const std::int64_t bottom = std::max(top + height, t + h);
        left = std::min(left, l);
        top = std::min(top, t);
        width = right - left;
        height = bottom - top;
    }
    // The other widened by the margin on every side; nothing for null.
    void Union(const cRect* other, std::int64_t margin) {
        if (other)
            Union(other->left - margin, other->top - margin, other->width + 2 * margin, other->height + 2 * margin,
                  other->active);
    }
    // Each rectangle with margin 0, in order.
    void Union(const QList<const cRect*>& rects);
    void UnionSeveral(std::initializer_list<const cRect*> rects) { Union(QList<const cRect*>(rects)); }
    // The rectangle of a vector rectangle shape, whose anchor is its centre:
    // its size truncated, its left and top the centre less half that size
    // (truncated); active 1.
    void Union(const fw::RectShape& shape);
    // Replaces the rectangle by the one spanned by the two corners.
    void PointsToRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t a);

    // --- inclusion and overlap (edges inclusive, active not consulted) -------
    bool Includes(std::int64_t x, std::int64_t y) const;
    bool Includes(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) const;
    bool Includes(const cRect& other) const;
    // The shape's rectangle, taken as Union takes it, lies inside.
    bool Includes(const fw::RectShape& shape) const;
    // Touching edges overlap.
    bool Intersects(const cRect& other) const;
    // Inside or on the ellipse inscribed in the rectangle; false for a zero extent.
    bool IncludesEllipse(std::int64_t x, std::int64_t y) const;
    // The same with the ellipse narrowed by `inset` on the left and right.
    bool IncludesEllipse(std::int64_t x, std::int64_t y, std::int64_t inset) const;
    // Minus the horizontal distance, at height y, between the box x1..x2 and
    // its inscribed ellipse (0 at the middle height); rounded half away from zero.
    static std::int64_t EllipseInset(std::int64_t x1, std::int64_t x2, std::int64_t y1, std::int64_t y2,
                                     std::int64_t x, std::int64_t y);
    // The hit test with a tolerance of 4 on every side: true when the point
    // is hit, and `part` its zone (0 none, 1 middle, 2 to 5 the side bands,
    // 6 to 9 the corners: top-left, top-right, bottom-left, bottom-right).
    // With `ellipse` the band narrows to the inscribed ellipse.
    bool Within(std::int64_t x, std::int64_t y, std::int64_t& part, bool ellipse) const;

    // --- moving and resizing --------------------------------------------------
    // Every move goes through Offset, which subclasses override (a net moves
    // its contents).
    virtual void Offset(std::int64_t dx, std::int64_t dy);
    // With `invalidate`, the old and the new area go to the global invalid area.
    void MoveBy(std::int64_t dx, std::int64_t dy, bool invalidate);
    // MoveBy without invalidation; nodes carry their links along.
    virtual void MoveMeBy(std::int64_t dx, std::int64_t dy) { MoveBy(dx, dy, false); }
    void MoveTopLeftTo(std::int64_t x, std::int64_t y);
    void MoveCenterTo(std::int64_t x, std::int64_t y);
    // Shrinks by dx left and right and dy top and bottom; negative amounts grow.
    void Inset(std::int64_t dx, std::int64_t dy);
    void Inset(std::int64_t d) { Inset(d, d); }

    // --- queries ----------------------------------------------------------------
    // Centre x; `cy` receives the centre y.
    std::int64_t GetCenter(std::int64_t& cy) const;
    // A copy as a plain rectangle.
    cRect GetRect() const;
    // Orders by area: -1 when this one is larger, 1 when smaller, 0 equal;
    // the mode is not used. A sort that puts negative first puts the largest first.
    std::int64_t Compare(const cRect& other, std::int64_t mode) const;

    // --- invalidation -------------------------------------------------------------
    // The process-wide invalid area (GeneralU::gInvalRect), made empty on
    // first use when start-up has not made it.
    static cRect& InvalidArea();
    // The global invalid area grows by this rectangle widened by the margin
    // (callers pass 3); an empty rectangle adds nothing.
    void Inval(std::int64_t margin) const;
    // The target takes this rectangle widened by 3; null means the global area.
    void Invalidate(cRect* target) const;
    // The part of a scroll canvas to refresh for this rectangle, in canvas
    // coordinates: from 5 before its left and top edge to 10 after its right
    // and bottom edge, clipped at the control's right and bottom edge. The
    // canvas passes its scroll origin and its size.
    cRect RepaintArea(std::int64_t oriX, std::int64_t oriY, std::int64_t controlWidth,
                      std::int64_t controlHeight) const;

    // --- the rectangle record of the net text: "R", left, top, width, height --
    // The record shifted by (dx, dy), with its line end; "" while not active.
    QString Encode(std::int64_t dx, std::int64_t dy) const;
    // The record whether active or not: a chart always writes one, so that
    // its reader never takes the next record for it.
    QString EncodeRecord(std::int64_t dx, std::int64_t dy) const;
    // Reads fields 2 to 5 and becomes active; field 1 is the caller's.
    void Constructor(const QString& line, const QString& delimiter);
    // Left + dx, top + dy, width and height joined by the separator.
    QString Str(const QString& separator, std::int64_t dx, std::int64_t dy) const;
    // One line for developers, "Rect:  L=10, T=20, W=30, H=40 A1" (" A" and
    // active only while it is above 0), into the stream, or the log when null.
    void DumpRect(OStream* stream) const;
};

} // namespace tv
