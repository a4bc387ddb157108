#pragma once
// One box of a net: an integer rectangle with a node type, a label, a note, a
// mark word, a selection state and the cached layout of its text. Nodes live
// in their net's Nodes list, whose order is their painting order; the net
// adds them (Map::AddNode) and removes them.
//
// A node refers to its net and to its group weakly; the net's list and the
// group's member list hold it. Operations that need the node type reach the
// net; a node whose net is gone raises NilObjectException there.
//
// Type word: node-type index in bits 0-7 (-1 no type), for a special node
// (a plotted point) the colour part in bits 8-9 and the kind from bit 10.
// Mark word: mark values in bits 0-7 (1 vertical, 2 horizontal, 4 and 8
// diagonals, 16 dot, 32 outline, 64 frame, 128 fill), the mark-type index in
// bits 8-15.
//
// Layout (CalcRect) measures through the shared measuring font
// (GeneralU::GraphicsW and fw::textMetrics), so tests install a fake measurer.
//
//   auto n = net->AddNode(0, 100, 50, "Idea");   // sized to its label
//   n->Place(1, 1, 0, 0);                        // centred on (100, 50)
#include <cstdint>
#include <memory>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "net/NodeInterface.h"
#include "net/NodeLines.h"
#include "util/cRect.h"

namespace fw {
class Graphics;
class ObjectRoom;
class Group2D;
class RectShape;
}

namespace tv {

// The character that breaks a node's label into lines.
inline constexpr QChar kLabelBreak(13);

class Map;
class NodeGroup;
class OStream;
class Style;

class Node : public fw::Object, public cRect, public NodeInterface {
public:
    // Sets only the net and the type: box 0, 0, 0, 0 with active 0, no layout, temp 0.
    Node(const fw::Ref<Map>& net, std::int64_t type);
    ~Node() override;
    QString className() const override { return QStringLiteral("Node"); }

    // The full constructor: the box with active 1, TABs and line feeds of
    // label and note cleaned (CleanText), temp -1, then CalcRect.
    static fw::Ref<Node> New(const fw::Ref<Map>& net, std::int64_t type, std::int64_t left, std::int64_t top,
                             std::int64_t width, std::int64_t height, const QString& label, const QString& note,
                             std::uint32_t mark, std::int64_t sel);
    // From a dictionary of properties ("Label", "Note", "Type" by name,
    // "Code", "Mark", "Select", "Left", "Top", "Width", "Height", "Place").
    static fw::Ref<Node> New(const fw::Ref<Map>& net, const fw::Ref<fw::Dictionary>& properties);
    // A copy of `other` in the net through the full constructor: its type,
    // box, label, note, mark and selection (its layout is made afresh).
    static fw::Ref<Node> Constructorx(const fw::Ref<Map>& net, const Node& other);
    // The node as a counted reference (it must be held by one).
    fw::Ref<Node> self() { return fw::Ref<Node>(sharedAs<Node>()); }
    // A label or note as nodes keep it: TAB becomes a blank (it delimits the
    // fields of the net text) and LF and CR LF become CR, the node's own
    // line break, so that no text a user or script gives splits a record.
    static QString CleanText(const QString& text);

    // --- fields -------------------------------------------------------------
    // Those that layout, links and painting read of every node come first,
    // beside the box: a pass over thousands of nodes reads few of their
    // bytes.
    std::int64_t type = 0;
    std::uint32_t mark = 0;
    // Painted before the links.
    bool back = false;

protected:
    // Set by the kinds of node whose record holds more than a plain node's
    // (pictures, charts): a flag beside the fields the net's writer reads,
    // so that its loop over the nodes makes no call for each.
    bool moreThanRecord_ = false;

public:
    // 0 not selected, 1 selected, 2 selected with a modifier, 3 open for editing.
    std::int64_t sel = 0;
    // Scratch position: written index, paste position, hit-test index.
    std::int64_t temp = 0;
    // Head and first body baselines and the picture top, down from `top`.
    std::int64_t yHead = 0;
    std::int64_t yBody = 0;
    std::int64_t yImage = 0;
    QString label;
    QString note;
    // Body layout: characters and pixel width of each body line.
    NodeLines num;
    NodeLines wid;

    fw::Ref<Map> itsMap() const;
    void setItsMap(const fw::Ref<Map>& net);
    fw::Ref<NodeGroup> itsGroup() const;
    void setItsGroup(const fw::Ref<NodeGroup>& group);
    std::int64_t markType() const { return (mark >> 8) & 255; }
    void setMarkType(std::int64_t value);
    std::int64_t markValue() const { return mark & 255; }
    void setMarkValue(std::int64_t value);
    // True when the label holds no carriage return; writing rewrites the breaks.
    bool wrap() const;
    void setWrap(bool on);

    // --- placement and size -------------------------------------------------
    // Places the box against the anchor held in left, top: mode 0 starts
    // d after it, 1 centres on it shifted d back, 2 ends d before it.
    void Place(std::int64_t hmode, std::int64_t vmode, std::int64_t dx, std::int64_t dy);
    void Place(std::int64_t hmode, std::int64_t vmode, bool repaint, std::int64_t dx, std::int64_t dy);
    void MoveCentreTo(std::int64_t x, std::int64_t y, bool repaint);
    // Keeps the centre (rounded), then CalcRect; links stay.
    void SetSize(std::int64_t w, std::int64_t h, bool repaint);
    void CalcRectCentred();
    // The smallest box the content needs, around the centre.
    void Minimize(bool repaint);
    void MoveMeBy(std::int64_t dx, std::int64_t dy, bool repaint) override;
    void MoveMeBy(std::int64_t dx, std::int64_t dy) override { MoveMeBy(dx, dy, false); }
    void UpdateLinks(bool repaint);
    // Drags a corner (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
    void Resize(std::int64_t corner, std::int64_t dx, std::int64_t dy, bool repaint);
    void Align(const cRect& rect, std::int64_t mode, bool repaint) override;

    // --- label ------------------------------------------------------------------
    // Cleans the label (CleanText), then CalcRectCentred.
    void SetLabel(const QString& text, bool repaint);
    virtual QString GetName() const { return label; }

    // --- selection ------------------------------------------------------------
    // Through the outermost group when the node is grouped.
    void SetSelect(std::int64_t value, bool repaint);
    // Sets the state; an enclosure passes it to the nodes inside it unless
    // the caller says the Option (Alt) key is held.
    void SetSelectNow(std::int64_t value, bool repaint, bool optionKey = false);

    // --- queries ----------------------------------------------------------------
    bool IsSpecial() const;
    // The node type (Map::GetStyle), never nil.
    fw::Ref<Style> GetStyle() const;
    bool IsEnclosure() const;
    std::int64_t IndexInMap() const;
    fw::Ref<NodeInterface> TopGroup();
    cRect GetRect() const override { return cRect::GetRect(); }
    fw::Ref<Node> GetNode() override { return self(); }
    void AccumulateNodes(fw::Array<fw::Ref<Node>>& nodes) override { nodes.append(self()); }
    // temp, TAB, label, TAB, note.
    virtual QString GetMessage(std::int64_t x, std::int64_t y, fw::Variant& interaction);
    // The picture's rectangle, null for a plain node.
    virtual const cRect* GetImageRect(bool& scalable) const;
    // Moves a link end on the box onto the drawn shape.
    void AdjustLinkPoint(std::int64_t& x, std::int64_t& y) const;
    // The same for the shape of the given form, the node's type's.
    void AdjustLinkPoint(std::int64_t form, std::int64_t& x, std::int64_t& y) const;

    // --- layout ---------------------------------------------------------------
    void CalcRect();
    // The same for a node of the given net, its own, which the caller holds
    // (a reader laying out each node it makes): the type is looked up there
    // rather than through the node's reference to its net.
    void CalcRect(const Map& net);
    // True when CalcRect would leave the node exactly as it is: its last
    // layout found the box at the size it gave, and the label and the layout
    // fields of its type (font, size, style bits, shape, frame, margins and
    // measures) are still those it used. A node with a picture or a chart is
    // never taken as settled, nor one whose type is not in the list; a
    // special node, which CalcRect leaves alone, always is. `net` is the
    // node's own net.
    bool LayoutSettled(const Map& net) const;
    // Breaks the label into lines (num, wid) and answers the widest, measured
    // in the shared measuring font, which the caller has set to the type's
    // label font (as CalcRect does before it).
    std::int64_t CalcBody(const Style& style, std::int64_t target);
    std::int64_t CalcAvailable(const Style& style, std::int64_t fx, std::int64_t fy, std::int64_t& availH) const;
    void GetFrameFill(const Style& style, bool& frame, bool& fill, fw::Color& frameColour, fw::Color& fillColour,
                      std::int64_t& penWidth) const;
    virtual void SetScale(const Style& style, std::int64_t availW, std::int64_t availH);
    virtual bool PictureEmbed() { return false; }
    bool GetScaled(bool& scaled) const {
        scaled = false;
        return false;
    }

    // --- types ----------------------------------------------------------------
    // Re-points the node from the pasted net's types to `net`'s (the maps
    // from pasted index to this net's index, -1 copies the type in).
    virtual void PasteFix(const fw::Ref<Map>& net, fw::Array<std::int64_t>& styleMap,
                          fw::Array<std::int64_t>& markMap);
    // Node type `index` was deleted.
    virtual void DeleteStyle(std::int64_t index, bool repaint);
    // Mark type `index` was deleted.
    void DeleteMarkColor(std::int64_t index, bool repaint);

    // --- painting (NodePaint.cpp) ----------------------------------------------------
    // Paints the node at (left - xOffset, top - yOffset): fill, picture or
    // chart, outline with decoration, mark, selection frame, text. Mode 0 the
    // screen (selection frames), 1 paper and pictures, 2 the selection only
    // (unselected nodes are left out). Special nodes paint their point only.
    void Paint(fw::Graphics& g, std::int64_t mode, std::int64_t xOffset, std::int64_t yOffset);
    // (x, y) is the node's top-left corner on the surface.
    virtual void PaintShape(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y);
    virtual void PaintFill(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y);
    virtual void PaintDecoration(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y);
    virtual void PaintSpecial(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y,
                              std::int64_t selection);
    // The line under the head; moves `position` below it.
    virtual void PaintSeparatorLine(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y,
                                    fw::Color colour, std::int64_t& position);
    // The mark shapes of the mark word's bits 1 to 32, in the current colour.
    virtual void PaintMark(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y);
    // Head and label, centred; `colour` is the outline's, for the separator.
    virtual void PaintText(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y, fw::Color colour);
    // The picture or chart; takes the painting offsets, not the corner.
    virtual void PaintImage(fw::Graphics& g, const Style& type, std::int64_t xOffset, std::int64_t yOffset);
    virtual void PaintSelect(fw::Graphics& g, const Style& type, std::int64_t x, std::int64_t y,
                             std::int64_t selection);

    // --- export (NodeSVG.cpp, NodeSVGShapes.cpp, NodeSVGText.cpp, NodeSVGMark.cpp,
    // NodeSVGImage.cpp, NodeRaw.cpp) ------------------------------------------------------
    // Writes the node in the kind: "SVG", "RAW" or "PDF" (nothing), ignoring
    // case; any other kind writes nothing.
    void Export(OStream& stream, const QString& kind, std::int64_t index);
    // One group `<g id="N` + index + `">`: a special node's point, an
    // enclosure with its picture, or frame, marks, text and picture.
    void ExportSVG(OStream& stream, std::int64_t index);
    void ExportPDF(OStream&, std::int64_t) {}
    // The frame shape of the type's form and its decoration.
    void ExportSVGFrame(OStream& stream, const Style& style) const;
    // GetFrameFill as SVG: the stroke and fill attributes (" stroke=…" or
    // " stroke=\"none\"", likewise fill) and the pen width.
    void SVGFrameFill(const Style& style, bool& framed, bool& filled, QString& stroke, QString& fill,
                      double& pen) const;
    // SVGFrameFill's values with the frame rectangle on which the stroke is
    // centred (its outer edge on the node's box).
    struct SvgFrame {
        bool framed = false, filled = false;
        QString stroke, fill;
        double pen = 0, x = 0, y = 0, w = 0, h = 0;
    };
    SvgFrame SVGFrameBox(const Style& style) const;
    // The frame colour's stroke attribute, the mark type's when mark bit 64 asks.
    QString SVGFrame(const Style& style) const;
    // An enclosure: head band, outline, separator, marks, one title line.
    void ExportSVGEnclosure(OStream& stream, const Style& style) const;
    // A special node: a cross at its corner or a dot at its centre.
    void ExportSVGSpecial(OStream& stream, const Style& style) const;
    // The head with its separator line and the label's lines as laid out.
    void ExportSVGText(OStream& stream, const Style& style) const;
    // The marks of the mark word's bits 1 to 32 as one group.
    void ExportSVGMark(OStream& stream, const Style& style) const;
    // The picture or chart; a plain node writes nothing.
    virtual void ExportSVGImage(OStream& stream, bool scale, std::int64_t index);
    // The node's raw line (see NodeRaw.cpp).
    void ExportRaw(OStream& stream, std::int64_t index) const;
    // --- the vector picture (NodeO2D.cpp, NodeO2DText.cpp, NodeO2DImage.cpp) ---------------
    // Appends the node's shapes to the group: frame (with its rings,
    // decoration or head band), picture, marks, text.
    void O2D(fw::Group2D& group);
    // The frame of an ordinary node; `outer` and `inner` receive the
    // outermost frame shape and the innermost ring or double outline.
    void O2DShape(fw::Group2D& group, const Style& style, std::int64_t pen, bool framed, bool filled,
                  fw::Color frameColour, fw::Color fillColour, std::shared_ptr<fw::RectShape>& outer,
                  std::shared_ptr<fw::RectShape>& inner) const;
    // An enclosure: head band (the inner shape), frame (the outer), rings, separator.
    void O2DEnclosure(fw::Group2D& group, const Style& style, std::int64_t pen, bool framed, bool filled,
                      fw::Color frameColour, fw::Color fillColour, std::shared_ptr<fw::RectShape>& outer,
                      std::shared_ptr<fw::RectShape>& inner) const;
    void O2DSpecial(fw::Group2D& group, const Style& style) const;
    void O2DText(fw::Group2D& group, const Style& style, fw::Color colour, const fw::RectShape& inner) const;
    void O2DMark(fw::Group2D& group, const Style& style, fw::Color colour, const fw::RectShape& outer,
                 const fw::RectShape& inner) const;
    // The picture or chart; a plain node adds nothing.
    virtual void O2DImage(fw::Group2D& group, const Style& style) const;

    // The special kind (type shifted right by 10, unsigned): 1 nothing, 2
    // cross, 3 dot; 0 for a node that is not special.
    std::uint64_t SpecialKind() const;
    // The chord of an oval type's separator at `yl` units below the top:
    // the new left and width of a line from `x1` over `w`; false when the
    // height leaves no chord (the line is then left out).
    bool OvalChord(double yl, std::int64_t& x1, double& w) const;

    // --- the node record of the net text ----------------------------------------
    // type, mark (hexadecimal), left + dx, top + dy, width, height, label,
    // note (escaped), with the line end. Picture and chart nodes write more.
    virtual QString Encode(std::int64_t dx, std::int64_t dy) const;
    // The same record appended to `out` (the writer's form: no text of its own).
    virtual void EncodeTo(QString& out, std::int64_t dx, std::int64_t dy) const;
    // Whether the record is more than a plain node's (a picture's or a
    // chart's), which the whole net's writer must leave to EncodeTo.
    bool WritesMoreThanRecord() const { return moreThanRecord_; }
    // The node of the eight node fields of one record line (no line taken),
    // made in the reader's room when it gives one.
    static fw::Ref<Node> FromLine(const fw::Ref<Map>& net, const QString& line, const QString& delimiter,
                                  fw::ObjectRoom* room = nullptr);
    // Sets type, mark, box, label and note from the record's fields, then
    // CalcRect (in `net`, the node's own, when the caller gives it).
    void ReadFields(const QString& line, const QString& delimiter, const Map* net = nullptr);
    // The node's entries "Label", "Type" (name), "Code", "Note", "Mark",
    // "Select", "Left", "Width", "Top", "Height", each key followed by the suffix.
    void GetDictionary(const fw::Ref<fw::Dictionary>& into, const QString& suffix) const;
    // The developer listing of the node: label, note, group, rectangle and
    // the characters and width of each text line.
    void DumpNode(OStream& stream) const;
    // Made anew from a dictionary (absent keys give their defaults), then its links.
    void Adjust(const fw::Ref<fw::Dictionary>& properties);

protected:
    fw::WeakRef<Map> wrMap_;
    fw::WeakRef<NodeGroup> wrGroup_;

private:
    // What a layout that left the box as it found it was made from. The
    // numbers are kept in 32 bits, which hold every value a net's types and
    // boxes take; a layout from one beyond them is not kept, and the node
    // is then never taken as settled.
    struct LayoutInputs {
        QString font;
        QString label;
        std::int32_t size = 0, state = 0, form = 0, pensize = 0, decoration = 0, marginh = 0, marginv = 0,
                     margini = 0, ta = 0, th = 0, headWidth = 0;
        std::int32_t width = 0, height = 0;
        // Set by CalcRect when its layout was settled and these were kept.
        bool settled = false;
    };
    // Keeps the inputs; false when a number does not fit.
    bool keepLayoutInputs(const Style& style);
    // CalcRect in the node's type, once found.
    void layOut(const Style& style);
    LayoutInputs laidOutFrom_;
};

} // namespace tv
