#pragma once
// The box a vector picture draws in, grown by a margin on every side, as
// whole numbers: Left and Top round halves away from zero after taking 0.5
// off, Width and Height after adding it (an edge of 78.3 gives 78, a span of
// 43.4 gives 44). Each shape is boxed by the framework's own rules
// (fw::objectBox: half the border outside, rotation and scale about the
// anchor; an arc by its oval's rectangle), so drawing and box agree.
//
// A picture that draws nothing keeps the empty edges (mLeft 1e10 and so on,
// which the viewer reads to draw no box) but its results are those of the
// point (0, 0): a margin of 2 gives Left -3, Width 5.
#include <cstdint>

#include "tools/vector/O2D.h"

namespace tv {

class O2DBounds : public O2D {
public:
    using O2D::Convert;
    explicit O2DBounds(std::shared_ptr<const fw::Object2D> picture, std::int64_t margin = 0)
        : O2D(std::move(picture)), mMargin(margin) {}

    std::int64_t Left() const;
    std::int64_t Top() const;
    std::int64_t Width() const;
    std::int64_t Height() const;
    // True when some shape widened the box.
    bool HasBox() const { return mRight >= mLeft; }

    double mLeft = 1e10, mTop = 1e10, mRight = -1e10, mBottom = -1e10;
    std::int64_t mMargin = 0;

    // Widens the box by the edges.
    void AdjustBounds(double left, double top, double right, double bottom);

protected:
    void Convert(const fw::PixmapShape& s) override { Box(s); }
    void Convert(const fw::OvalShape& s) override { Box(s); }
    void Convert(const fw::RoundRectShape& s) override { Box(s); }
    void Convert(const fw::FigureShape& s) override { Box(s); }
    void Convert(const fw::CurveShape& s) override { Box(s); }
    void Convert(const fw::RectShape& s) override { Box(s); }
    void Convert(const fw::ArcShape& s) override { Box(s); }
    void Convert(const fw::StringShape& s) override { Box(s); }
    void Suffix() override;

private:
    void Box(const fw::Object2D& shape);
    // The edges the results are made of: the box's, or the point (0, 0)
    // widened by the margin when nothing was drawn.
    void Edges(double& left, double& top, double& right, double& bottom) const;
    bool ended_ = false;
};

} // namespace tv
