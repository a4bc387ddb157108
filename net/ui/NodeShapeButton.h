#pragma once
// A small drawn button that shows a node outline: one of four forms
// (0 rectangle, 1 rounded rectangle, 2 oval, 3 rectangle with an inner band)
// with one of three inner decorations (1 inner outline, 2 side ticks, 3 side
// bars), in the frame colour; while selected the shape is first filled with
// the fill colour darkened to 70 %. Clicks are the owner's; it takes the
// focus only where the owner gives it (ButtonPalette), and shows it with a
// dotted ring.
//
//   auto* b = add<tv::NodeShapeButton>(QStringLiteral("Shape"), 10, 10, 40, 20);
//   b->Set(1, 2, fw::rgb(229, 218, 166), fw::Color());
//   b->SetValue(true);   // repaints
#include <cstdint>

#include "framework/core/Color.h"
#include "framework/gui/Canvas.h"

namespace tv {

class NodeShapeButton : public fw::Canvas {
public:
    NodeShapeButton(QWidget* parent, const QString& name, int index = -1);

    std::int64_t form = 0;
    std::int64_t decoration = 0;
    bool value = false;
    fw::Color frameC;
    fw::Color fillC;

    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    // The fill while selected, then the frame, the decoration and the focus.
    virtual void DoPaint(fw::Graphics& g);
    virtual void PaintFill(fw::Graphics& g);
    virtual void PaintFrame(fw::Graphics& g);
    // In the colour and pen PaintFrame left.
    virtual void PaintDecoration(fw::Graphics& g);
    // Stores the four values. No repaint.
    virtual void Set(std::int64_t formCode, std::int64_t decorationCode, fw::Color fill, fw::Color frame);
    virtual void SetValue(bool on);
    virtual bool GetValue() const { return value; }
    // A radio button of its palette, named by its help tag; Press is a click.
    fw::DrawnFace accessibleFace() const override { return fw::DrawnFace::choice(value); }
    void doAccessibleAction(const QString&, int) override { pressAtMiddle(); }

private:
    // The outline form filled or drawn in the current colour.
    void paintForm(fw::Graphics& g, bool fill);
};

} // namespace tv
