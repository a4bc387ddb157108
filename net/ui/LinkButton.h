#pragma once
// A small drawn button that shows a sample of a link type (its line with the
// head, tail and centre figures, in the type's colours) inside a frame, drawn
// 2 pixels wide in the selected colour while selected. It holds its own copy
// of the type, so changing the net's type later leaves the button alone. It
// takes the focus only where its owner gives it (ButtonPalette), and shows it
// with a dotted ring inside the frame. Clicks are the owner's: the button
// only shows.
//
//   auto* b = add<tv::LinkButton>(QStringLiteral("LinkBut"), 10, 10, 44, 14);
//   b->Set(VersionU::gBackCol, *net->LinkStyles[0]);   // the type's name becomes the tooltip
//   b->SetValue(true);                                  // repaints
#include <cstdint>

#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"
#include "net/LinkStyle.h"

namespace tv {

class LinkButton : public fw::Canvas {
public:
    LinkButton(QWidget* parent, const QString& name, int index = -1);

    // The button's own link type (unnamed, without parts at first).
    fw::Ref<LinkStyle> LS;
    // Kept for the owner; painting does not use it.
    fw::Color fillC;
    bool value = false;
    fw::Color selC{0x45, 0xCF, 0xE8};
    fw::Color defC{0xCC, 0xAA, 0xAA};

    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    virtual void DoPaint(fw::Graphics& g);
    // The fill colour and a copy of the type; the tooltip is the type's name. No repaint.
    virtual void Set(fw::Color fill, const LinkStyle& type);
    virtual void SetValue(bool on);
    // A radio button of its palette, named by its help tag (a link type's
    // name); Press is a click.
    fw::DrawnFace accessibleFace() const override { return fw::DrawnFace::choice(value); }
    void doAccessibleAction(const QString&, int) override { pressAtMiddle(); }
    virtual void ReverseValue();
    // The fill colour, then on the own type the one-number code, the line
    // colour and the head colour, in that order. No repaint.
    virtual void Set(fw::Color fill, std::int64_t code, fw::Color lineColour, fw::Color headColour);
    // Copies name, codes and colours into the own type. No repaint.
    virtual void SetStyle(const LinkStyle& type);
    virtual void SetFill(fw::Color fill) { fillC = fill; }
    // Fixed frame colours; DoPaint1 greys the frame of an unselected type
    // with an end code of 90 or more (a distance only).
    virtual void DoPaint1(fw::Graphics& g);
    virtual void DoPaint2(fw::Graphics& g);
    // The frame colours unselected and selected. No repaint.
    virtual void SetBox(fw::Color unselected, fw::Color selected);

private:
    void paintWith(fw::Graphics& g, fw::Color frame);
};

} // namespace tv
