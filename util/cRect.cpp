// The integer rectangle of the net model.
#include "util/cRect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/VectorPicture.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/NumU.h"

namespace tv {

namespace {

// The hit tolerance on every side, and the widest a side band gets.
constexpr std::int64_t kTolerance = 4;
constexpr std::int64_t kBand = 12;

// The rectangle of a vector rectangle shape anchored at its centre.
cRect shapeRect(const fw::RectShape& shape) {
    // The size is truncated before it is halved: width 15.8 becomes 15 and its half 7, so a centre
    // at x = 100.5 gives left 93.
    const std::int64_t w = fw::toInt64(shape.width), h = fw::toInt64(shape.height);
    return cRect(fw::toInt64(shape.x - double(w / 2)), fw::toInt64(shape.y - double(h / 2)), w, h, 1);
}

} // namespace

cRect::cRect(std::int64_t left_, std::int64_t top_, std::int64_t width_, std::int64_t height_,
             std::int64_t active_)
    : top(top_), left(left_), width(width_), height(height_), active(active_) {}

cRect::cRect(const QList<const cRect*>& rects) { Union(rects); }

// The width comes from the untruncated difference, so the right edge may fall short of a truncated
// xr: 0.6 to 10.5 gives left 0 and width 9, not 10.
cRect cRect::FromBox(double xl, double yt, double xr, double yb) {
    return cRect(fw::toInt64(xl), fw::toInt64(yt), fw::toInt64(xr - xl), fw::toInt64(yb - yt), 1);
}

void cRect::Union(const QList<const cRect*>& rects) {
    for (const cRect* r : rects)
        Union(r, 0);
}

void cRect::PointsToRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t a) {
    // The corners may come in any order. left and top must be set first, since the extents are
    // measured from them: x 30 and 10 give left 10, width 20.
    left = std::min(x1, x2);
    top = std::min(y1, y2);
    width = std::max(x1, x2) - left;
    height = std::max(y1, y2) - top;
    active = a;
}

bool cRect::Includes(std::int64_t x, std::int64_t y) const {
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

bool cRect::Includes(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) const {
    return left <= l && l + w <= left + width && top <= t && t + h <= top + height;
}

bool cRect::Includes(const cRect& other) const { return Includes(other.left, other.top, other.width, other.height); }

bool cRect::Intersects(const cRect& other) const {
    return NumU::RangesOverlapI(left, left + width, other.left, other.left + other.width)
        && NumU::RangesOverlapI(top, top + height, other.top, other.top + other.height);
}

bool cRect::IncludesEllipse(std::int64_t x, std::int64_t y) const { return IncludesEllipse(x, y, 0); }

bool cRect::IncludesEllipse(std::int64_t x, std::int64_t y, std::int64_t inset) const {
    // The inset narrows only the width; the centre below still comes from the full rectangle, so
    // the ellipse stays centred.
    const double w = double(width - 2 * inset);
    const double h = double(height);
    if (w == 0 || h == 0)
        return false;
    const double ex = (double(x) - double(left) - double(width) / 2) / w;
    const double ey = (double(y) - double(top) - double(height) / 2) / h;
    // Offsets are fractions of the full axes, so the outline lies at 0.5 and its square is 0.25.
    // For width 100, the point at the right edge and middle height gives 0.5 * 0.5 + 0, which
    // still counts as inside.
    return ex * ex + ey * ey <= 0.25;
}

std::int64_t cRect::EllipseInset(std::int64_t x1, std::int64_t x2, std::int64_t y1, std::int64_t y2, std::int64_t,
                                 std::int64_t y) {
    const double h = double(x2 - x1) / 2;
    const double ry = double(y2 - y1) / 2;
    const double dy = double(y) - double(y1 + y2) / 2;
    // Heights outside y1..y2 (or a flat box) have no ellipse: the whole half width.
    const double inside = ry == 0 ? 0 : 1 - dy * dy / (ry * ry);
    // The result is 0 or negative. For a box 0..100 by 0..60 at y = 12, h is 50, dy is -18, inside
    // is 1 - 324/900 = 0.64, and 50 * 0.8 - 50 gives -10.
    return fw::toInt64(fw::roundHalfAway(h * std::sqrt(std::max(0.0, inside)) - h));
}

bool cRect::Within(std::int64_t x, std::int64_t y, std::int64_t& part, bool ellipse) const {
    std::int64_t l = left - kTolerance;
    std::int64_t r = left + width + kTolerance;
    const std::int64_t t = top - kTolerance;
    const std::int64_t b = top + height + kTolerance;
    part = 0;
    if (y < t || y > b)
        return false;
    if (ellipse) {
        const std::int64_t e = EllipseInset(l, r, t, b, x, y);
        // e is at most 0, so subtracting it moves l right and adding it moves r left. The ellipse
        // is that of the box already widened by the tolerance.
        l -= e;
        r += e;
    }
    if (x < l || x > r)
        return false;
    // Capping the band at a third leaves a middle in narrow boxes. Left 0 and width 100 span
    // -4..104, so the bands are 12 wide; width 10 spans -4..14, so they are 6.
    const std::int64_t mx = std::min<std::int64_t>((r - l) / 3, kBand);
    if (x < l + mx)
        part = 2;
    else if (x > r - mx)
        part = 3;
    else {
        // The middle column ends here whatever the height, so the top and bottom edges have no
        // zones of their own.
        part = 1;
        return true;
    }
    // Part is now 2 (left) or 3 (right), and the height adds to it: 4 for a top corner, 6 for a
    // bottom corner, 2 for the lower half of a side. In a 100 by 60 rectangle at 0, 0, the point
    // (104, 64) gives 3 + 6 = 9.
    const std::int64_t my = std::min<std::int64_t>((b - t) / 3, kBand);
    if (y < t + my)
        part += 4;
    else if (y > b - my)
        part += 6;
    else if (y > (t + b) / 2)
        part += 2;
    return true;
}

void cRect::Offset(std::int64_t dx, std::int64_t dy) {
    left += dx;
    top += dy;
}

void cRect::MoveBy(std::int64_t dx, std::int64_t dy, bool invalidate) {
    // The area is taken once before the move and once after, so that both the place left and the
    // place reached are repainted.
    if (invalidate)
        Inval(3);
    Offset(dx, dy);
    if (invalidate)
        Inval(3);
}

// Goes through the virtual MoveMeBy instead of setting the fields, so that whatever a subclass
// carries along moves too.
void cRect::MoveTopLeftTo(std::int64_t x, std::int64_t y) { MoveMeBy(x - left, y - top); }

// Halves the extents as GetCenter does, so the two agree on odd sizes: width 15 centred on 100
// gives left 93, and 93 + 7 is 100 again.
void cRect::MoveCenterTo(std::int64_t x, std::int64_t y) { MoveMeBy(x - left - width / 2, y - top - height / 2); }

void cRect::Inset(std::int64_t dx, std::int64_t dy) {
    left += dx;
    width -= 2 * dx;
    top += dy;
    height -= 2 * dy;
}

std::int64_t cRect::GetCenter(std::int64_t& cy) const {
    cy = height / 2 + top;
    return width / 2 + left;
}

cRect& cRect::InvalidArea() {
    if (!GeneralU::gInvalRect)
        GeneralU::gInvalRect = std::make_shared<cRect>();
    // The reference is into the shared object, so don't keep it across a replacement of
    // gInvalRect.
    return *GeneralU::gInvalRect;
}

cRect cRect::GetRect() const { return cRect(left, top, width, height, active); }

std::int64_t cRect::Compare(const cRect& other, std::int64_t) const {
    const std::int64_t mine = width * height;
    const std::int64_t theirs = other.width * other.height;
    return mine > theirs ? -1 : mine < theirs ? 1 : 0;
}

void cRect::Inval(std::int64_t margin) const { InvalidArea().Union(this, margin); }

void cRect::Invalidate(cRect* target) const { (target ? *target : InvalidArea()).Union(this, 3); }

cRect cRect::RepaintArea(std::int64_t oriX, std::int64_t oriY, std::int64_t controlWidth,
                         std::int64_t controlHeight) const {
    const std::int64_t x0 = left - oriX;
    const std::int64_t y0 = top - oriY;
    const std::int64_t xr = std::min(x0 + width + 10, controlWidth);
    const std::int64_t yb = std::min(y0 + height + 10, controlHeight);
    // The extents start from the edge moved out by 5, hence the + 5. With x0 = 20, width 100 and a
    // control 110 wide, xr is 110 and the result runs from 15 for 95, ending at 110.
    return cRect(x0 - 5, y0 - 5, xr - x0 + 5, yb - y0 + 5, 1);
}

QString cRect::Encode(std::int64_t dx, std::int64_t dy) const {
    return active > 0 ? EncodeRecord(dx, dy) : QString();
}

QString cRect::EncodeRecord(std::int64_t dx, std::int64_t dy) const {
    // Only left and top take the shift. The order written by Str must match the field numbers in
    // Constructor.
    return QStringLiteral("R") + GeneralU::gDEL + Str(GeneralU::gDEL, dx, dy) + GeneralU::gEOL;
}

void cRect::Constructor(const QString& line, const QString& delimiter) {
    const fw::Fields f(line, delimiter);
    const auto number = [&f](qsizetype n) { return fw::toInt64(fw::val(f.view(n))); };
    left = number(2);
    top = number(3);
    width = number(4);
    height = number(5);
    // The record does not carry the active value, so any rectangle read back gets 1, whatever it
    // had when written.
    active = 1;
}

QString cRect::Str(const QString& separator, std::int64_t dx, std::int64_t dy) const {
    return fw::str(left + dx) + separator + fw::str(top + dy) + separator + fw::str(width) + separator +
           fw::str(height);
}

void cRect::Union(const fw::RectShape& shape) {
    const cRect r = shapeRect(shape);
    Union(r.left, r.top, r.width, r.height, r.active);
}

bool cRect::Includes(const fw::RectShape& shape) const { return Includes(shapeRect(shape)); }

void cRect::DumpRect(OStream* stream) const {
    OStream& out = stream ? *stream : GeneralU::LogOutput();
    out.Writeln(QStringLiteral("Rect:  L=") + fw::str(left) + QStringLiteral(", T=") + fw::str(top) +
                QStringLiteral(", W=") + fw::str(width) + QStringLiteral(", H=") + fw::str(height) +
                (active > 0 ? QStringLiteral(" A") + fw::str(active) : QString()));
}

} // namespace tv
