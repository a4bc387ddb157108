#pragma once
// A mark type of a net (the styles dialog calls them state types): the colour
// in which a node's marks are drawn, and the colours that replace the node's
// frame and fill when its mark word asks for them. Nodes refer to it by
// bits 8 to 15 of their mark word.
#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "text/Style.h"

namespace tv {

class OStream;

class MarkStyle : public cNamed {
public:
    MarkStyle() = default;
    MarkStyle(const QString& name, fw::Color colour, fw::Color fillColour) : cNamed(name) {
        setCol(colour);
        setFill(fillColour);
    }
    // The constructor run again on this type, which keeps its position.
    void Constructor(const QString& newName, fw::Color colour, fw::Color fillColour) {
        name = newName;
        setCol(colour);
        setFill(fillColour);
    }
    static fw::Ref<MarkStyle> Make(const QString& name, fw::Color colour, fw::Color fillColour) {
        return fw::Ref<MarkStyle>::make(name, colour, fillColour);
    }
    // A copy with the colours as the other's getters answer them.
    static fw::Ref<MarkStyle> Copy(const MarkStyle& other) { return Make(other.name, other.col(), other.fill()); }

    QString className() const override { return QStringLiteral("MarkStyle"); }

    fw::Color colc;
    fw::Color fillc;

    fw::Color col() const { return NetColour(colc); }
    fw::Color fill() const { return NetColour(fillc); }
    void setCol(fw::Color c) { colc = c; }
    void setFill(fw::Color c) { fillc = c; }

    // --- SVG (MarkStyleSVG.cpp) ---------------------------------------------------
    // ` stroke-width="2"` with stroke and fill both the outline colour.
    QString SVG() const;
    // The style-sheet rules ".M" + index (stroke) and ".M" + index + "F" (fill).
    void ExportSVGStyle(OStream& stream, std::int64_t index) const;
    // One rule ".M" + index with stroke, stroke width 2 and fill.
    void ExportSVG(OStream& stream, std::int64_t index) const;

    // --- the mark-type record of the net text: colour, fill colour, name ------
    QString Encode() const;
    static fw::Ref<MarkStyle> FromRecord(const QString& delimiter, const QString& line);
};

} // namespace tv
