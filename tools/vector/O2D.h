#pragma once
// The walker of vector pictures: visits a picture in drawing order and hands
// every shape to the operation of its most specific kind (an ArcShape to the
// arc's, never the oval's), groups through G2DBegin and G2DEnd around their
// items, an empty item (or no picture) to UnknownType. The base does nothing
// with what it visits; the converters (O2DBounds, O2DSVG, O2DRaw) derive
// from it and override what they need. The picture is never changed.
//
//   tv::O2DBounds box(picture, 2);
//   box.Convert();          // Prefix, the shapes, Suffix
//   box.Width();
#include <memory>

#include "framework/core/VectorPicture.h"

namespace tv {

class O2D {
public:
    explicit O2D(std::shared_ptr<const fw::Object2D> picture) : mO2D(std::move(picture)) {}
    virtual ~O2D() = default;
    O2D(const O2D&) = delete;
    O2D& operator=(const O2D&) = delete;

    // Prefix, the picture, Suffix.
    void Convert();
    // One shape by its kind; a group is walked item by item.
    void Convert(const fw::Object2D* shape);

protected:
    virtual void Convert(const fw::PixmapShape&) {}
    virtual void Convert(const fw::OvalShape&) {}
    virtual void Convert(const fw::RoundRectShape&) {}
    virtual void Convert(const fw::FigureShape&) {}
    virtual void UnknownType() {}
    virtual void Convert(const fw::CurveShape&) {}
    virtual void Convert(const fw::RectShape&) {}
    virtual void Convert(const fw::ArcShape&) {}
    virtual void Convert(const fw::StringShape&) {}
    virtual void G2DBegin(const fw::Group2D&) {}
    virtual void G2DEnd(const fw::Group2D&) {}
    virtual void Prefix() {}
    virtual void Suffix() {}

    std::shared_ptr<const fw::Object2D> mO2D;

private:
    void ConvertGroup(const fw::Group2D& group);
};

// Where the ray from the centre of an ellipse of half-axes a (along x) and b
// (along y) in the direction (c, d) meets the ellipse: answers x, sets y.
// Not a number for a zero direction or half-axis; callers that write it
// check. The bounds, the SVG writer and the viewer's canvas all use this one.
double ArcIntersect(double& y, double a, double b, double c, double d);

} // namespace tv
