#pragma once
// A link type of a net: the line, the shapes and decorations at its two ends
// and in its middle, and their colours. Links refer to their types by index
// into their net's list (Map::LinkStyles).
//
// Older nets gave a link's look as one number, the decoration code; setting
// `decoration` unpacks it (DecodeOld) into the separate codes.
//
//   auto arrow = tv::LinkStyle::Make("Arrow", 1, fw::Color(), fw::Color());
//   arrow->headtyp;   // 1: an arrow head at the end node
//   arrow->linetyp;   // 1: a solid line
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "util/cNamed.h"

namespace fw {
class Graphics;
class Group2D;
}

namespace tv {

class OStream;

class LinkStyle : public cNamed {
public:
    // Empty name, every code 0, every colour black.
    LinkStyle() = default;
    // From a one-number decoration code of older nets: the two colours are
    // set first, because unpacking the code copies them.
    LinkStyle(const QString& name, std::int64_t code, fw::Color lineColour, fw::Color headColour);
    // The full constructor (note the order: not the fields' order).
    LinkStyle(const QString& name, std::int64_t headtyp, std::int64_t headdec, std::int64_t tailtyp,
              std::int64_t taildec, std::int64_t linetyp, std::int64_t linedec, fw::Color headColour,
              fw::Color tailColour, fw::Color lineColour, fw::Color centreColour);
    template <class... Args>
    static fw::Ref<LinkStyle> Make(Args&&... args) {
        return fw::Ref<LinkStyle>::make(std::forward<Args>(args)...);
    }
    // Makes this type a copy of the other in place: its name, then Setup
    // with the other's six codes and four stored colours. The object stays,
    // so every link naming its position shows the new settings.
    void Constructor(const LinkStyle& other) {
        name = other.name;
        Setup(other.headtyp, other.headdec, other.tailtyp, other.taildec, other.linetyp, other.linedec, other.headc,
              other.tailc, other.linec, other.centerc);
    }
    // A copy with the stored colours as they are (no greys); the decoration
    // code is not copied.
    static fw::Ref<LinkStyle> Copy(const LinkStyle& other);

    QString className() const override { return QStringLiteral("LinkStyle"); }

    fw::Color linec;
    std::int64_t decorationz = 0;
    fw::Color headc;
    fw::Color tailc;
    fw::Color centerc;
    // Centre decoration 0 none, 1 to 22.
    std::int64_t linedec = 0;
    // Head shape 0 none, 1 to 9 an end shape, 90 to 95 only a distance.
    std::int64_t headtyp = 0;
    std::int64_t taildec = 0;
    // 0 no line; bits 0-7 the pattern, 256 double, 512 reversed.
    std::int64_t linetyp = 0;
    std::int64_t tailtyp = 0;
    std::int64_t headdec = 0;
    // No shape and no decoration anywhere (set by Setup).
    bool IsLine = false;

    fw::Color line() const;
    fw::Color head() const;
    fw::Color tail() const;
    fw::Color center() const;
    void setLine(fw::Color c) { linec = c; }
    void setHead(fw::Color c) { headc = c; }
    void setTail(fw::Color c) { tailc = c; }
    void setCenter(fw::Color c) { centerc = c; }
    // The one-number code the type was last given; setting it unpacks it.
    std::int64_t decoration() const { return decorationz; }
    void setDecoration(std::int64_t code);

    // Stores the ten values and works out IsLine; the code stays.
    void Setup(std::int64_t headtyp, std::int64_t headdec, std::int64_t tailtyp, std::int64_t taildec,
               std::int64_t linetyp, std::int64_t linedec, fw::Color headColour, fw::Color tailColour,
               fw::Color lineColour, fw::Color centreColour);
    // What draws the pieces of a link type: the screen, the SVG writer and
    // the vector picture each give one, so that all draw in the same order.
    class ShapeDrawer {
    public:
        virtual ~ShapeDrawer() = default;
        virtual void Line(std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2, double ux,
                          double uy) = 0;
        // Answers the polygon's set-back.
        virtual double Polygon(std::int64_t code, fw::Color colour, double x, double y, double ux, double uy,
                               double w, double l, double n) = 0;
        virtual void Decoration(std::int64_t code, fw::Color colour, double& offset, double x, double y, double ux,
                                double uy, double w, double l, double n) = 0;
    };
    // A drawer made of the three drawing functions of one target (a
    // surface, a stream, a group), each taking the target first.
    template <class Target,
              void (*LineFn)(Target&, std::int64_t, fw::Color, double, double, double, double, double, double),
              double (*PolygonFn)(Target&, std::int64_t, fw::Color, double, double, double, double, double, double,
                                  double),
              void (*DecorationFn)(Target&, std::int64_t, fw::Color, double&, double, double, double, double, double,
                                   double, double)>
    class DrawerOf final : public ShapeDrawer {
    public:
        explicit DrawerOf(Target& target) : target_(target) {}
        void Line(std::int64_t code, fw::Color colour, double x1, double y1, double x2, double y2, double ux,
                  double uy) override {
            LineFn(target_, code, colour, x1, y1, x2, y2, ux, uy);
        }
        double Polygon(std::int64_t code, fw::Color colour, double x, double y, double ux, double uy, double w,
                       double l, double n) override {
            return PolygonFn(target_, code, colour, x, y, ux, uy, w, l, n);
        }
        void Decoration(std::int64_t code, fw::Color colour, double& offset, double x, double y, double ux, double uy,
                        double w, double l, double n) override {
            DecorationFn(target_, code, colour, offset, x, y, ux, uy, w, l, n);
        }

    private:
        Target& target_;
    };
    // The line, the head polygon and decoration at the end, the tail's at
    // the start, then the centre decoration midway between what the two ends
    // take, each through the drawer.
    void Draw(ShapeDrawer& drawer, double x1, double y1, double x2, double y2, double ux, double uy,
              double halfWidth, double length, double notch) const;
    // Paints the type along the line from (x1, y1) to (x2, y2), (ux, uy) the
    // unit direction from start to end: the line, the head polygon and
    // decoration at the end, the tail's at the start, then the centre
    // decoration midway between what the two ends take.
    void Paint(fw::Graphics& g, double x1, double y1, double x2, double y2, double ux, double uy, double halfWidth,
               double length, double notch) const;
    // The same as SVG elements (LinkSVG.cpp), in the painting's order.
    void ExportSVG(OStream& stream, double x1, double y1, double x2, double y2, double ux, double uy,
                   double halfWidth, double length, double notch) const;
    // The same as vector shapes appended to the group (LinkO2D.cpp).
    void O2D(fw::Group2D& group, double x1, double y1, double x2, double y2, double ux, double uy, double halfWidth,
             double length, double notch) const;
    // The four style-sheet rules ".L" + index (line), "T" (tail), "M" (centre), "H" (head).
    void ExportSVGStyle(OStream& stream, std::int64_t index) const;
    // Unpacks an old decoration code into the codes and colours.
    void DecodeOld(std::int64_t code);
    // 1 decorated only at the head, 2 only at the tail, 3 both, 0 neither.
    std::int64_t HasHeadTail() const;
    // The room the type's sample needs: 8 + 12 per code above 0.
    std::int64_t Length() const;

    // --- the link-type record of the net text ---------------------------------
    // The six codes, the head, tail, line and centre colours, the name.
    QString Encode() const;
    // A second record form that nothing writes: always "".
    QString Encode1() const;
    // A 4-field line is the old form (code, line colour, head colour, name);
    // any other reads fields 1 to 11, the name from field 11.
    static fw::Ref<LinkStyle> FromRecord(const QString& delimiter, const QString& line);
};

} // namespace tv
