#pragma once
// The canvas of the vector picture viewer: it shows one vector picture (the
// caller's, not a copy) over an optional 10/100-pixel grid and the picture's
// box, writes the picture's dump or SVG document to the log, and replaces
// the picture by one of five test pictures (O2DCanvasTests.cpp).
#include <cstdint>
#include <memory>

#include "framework/core/VectorPicture.h"
#include "framework/gui/Canvas.h"

namespace tv {

class O2DCanvas : public fw::Canvas {
public:
    O2DCanvas(QWidget* parent, const QString& name, int index = -1);

    std::shared_ptr<fw::Object2D> itsO2D;
    bool mGrid = false;
    bool mBounds = false;
    // The picture point drawn at the canvas's top-left corner.
    std::int64_t oriX = 0, oriY = 0;

    // The top line, the grid and box when asked, then the picture.
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    void ScrollByX(std::int64_t dx);
    void ScrollByY(std::int64_t dy);
    void ScrollToX(std::int64_t x);
    void ScrollToY(std::int64_t y);
    void SetGrid(bool on);
    void SetBounds(bool on);
    // To a screen reader the picture shown, which it cannot read.
    fw::DrawnFace accessibleFace() const override {
        fw::DrawnFace face;
        face.role = QAccessible::Graphic;
        face.name = QStringLiteral("Vector picture");
        return face;
    }
    // Lines 10 apart over width × height, every tenth black.
    void DrawGrid(fw::Graphics& g, int width, int height);
    // The picture's box in green; nothing for a picture that draws nothing.
    void DrawBounds(fw::Graphics& g);
    // The picture's SVG document or its dump, appended to the log window.
    void DoSVG();
    void DoDump();
    // Test picture n (1 to 5) in place of the picture, then a repaint.
    void DoTest(std::int64_t n);

    // --- test pictures (O2DCanvasTests.cpp) ----------------------------------------------
    static double DegToRad(double degrees) { return degrees * 0.0174532925199; }
    static std::shared_ptr<fw::RectShape> MakeRect(const QString& kind, double x, double y, double width,
                                                   double height, double borderWidth, const QColor& borderColour,
                                                   const QColor& fillColour, double scale, double rotation,
                                                   double border, double fill);
    static std::shared_ptr<fw::Group2D> MakeShape1(double x, double y, double s, double r);
    static std::shared_ptr<fw::Group2D> MakeShape1a(double x, double y, double s, double r);
    static std::shared_ptr<fw::Group2D> MakeShape1b(double x, double y, double s, double r);
    static std::shared_ptr<fw::Group2D> MakeShape2(double x, double y, double s, double r);
    static std::shared_ptr<fw::Group2D> MakeShape3(double x, double y, double s, double r);
    static std::shared_ptr<fw::Group2D> MakeShape4(double x, double y, double s, double r);
    static std::shared_ptr<fw::Object2D> MakeShape5(double x, double y, double s, double r);
    static std::shared_ptr<fw::Object2D> MakeShape6(double x, double y, double s, double r);
    static std::shared_ptr<fw::Object2D> MakeShape7(double x, double y, double s, double r);
    static std::shared_ptr<fw::Object2D> MakeShape8(double x, double y, double s, double r);
    static std::shared_ptr<fw::Object2D> MakeO2D1();
    static std::shared_ptr<fw::Object2D> MakeO2D2();
    static std::shared_ptr<fw::Object2D> MakeO2D3();
    static std::shared_ptr<fw::Object2D> MakeO2D4();
    static std::shared_ptr<fw::Object2D> MakeO2D5();
    // How an arc with a thick border is built of concentric ellipses; no
    // command shows it.
    static std::shared_ptr<fw::Object2D> MakeO2D51();
    static double ArcIntersect(double& y, double a, double b, double dx, double dy);
    static double ArcIntersect1(double& y, double a, double b, double dx, double dy);
};

} // namespace tv
