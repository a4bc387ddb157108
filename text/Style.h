#pragma once
// A node type of a net: the look that every node of the type shares (shape,
// frame, fill, text font and colours, margins) and the measurements of its
// font that node layout reads. Nodes refer to their type by index into their
// net's list (net/Map.h); the report streams read the text settings of a type
// too, which is why the type lives here, below the net model.
//
// Colours are 0x00RRGGBB values (fw::Color, top byte 0 = opaque). Read them
// through the getters (text(), head(), frame(), fill()): while a net is
// painted in black and white (gMapBW, set only through Map::ScopedBW) they
// answer the grey of the stored colour.
//
//   auto idea = tv::Style::Make("Idea", 2, 0, "Arial", fw::rgb(0, 138, 0), 9, 0,
//                               fw::rgb(0, 138, 0), fw::rgb(216, 255, 255), 1,
//                               fw::rgb(0, 138, 0), 0, 0, 0, "");
//   idea->th;        // the line height at 9 points of the font Arial is drawn in, whole pixels
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "framework/core/TextMetrics.h"
#include "util/cNamed.h"

namespace fw {
class Graphics;
}

namespace tv {

class OStream;

// Nets are painted in greys: while one net is painted, printed or exported in
// black and white this is set, and the type colours read as greys. The net
// model knows the flag as Map::gBW (net/Map.h) and sets it only through its
// scoped guard; it is kept here, with the types that read it, so that the
// report streams need no net.
inline bool gMapBW = false;
// The colour as the type getters answer it: its grey while gMapBW is set.
fw::Color NetColour(fw::Color stored);

class Style : public cNamed {
public:
    // Shape codes (form).
    enum Form : std::int64_t { Rectangle = 0, RoundRectangle = 1, Oval = 2, Enclosure = 3 };
    // State bits.
    enum State : std::int64_t {
        Bold = 1,
        Italic = 2,
        NoFill = 4,
        HeadShown = 8,
        NoFrame = 16,
        NoWrap = 32,
        NoHit = 64,
        NoLabel = 128,
        HeadNotBold = 256,
        HeadItalic = 512,
        NoSeparator = 1024,
        PictureOwnSize = 2048,
        PictureGivenHeight = 4096,
        HeadLeft = 8192,
    };
    // How the head of a type with these state bits is written: bold unless
    // HeadNotBold, italic with HeadItalic (drawn and in pictures alike).
    static constexpr bool HeadBold(std::int64_t state) { return (state & HeadNotBold) == 0; }
    static constexpr bool HeadItalicOf(std::int64_t state) { return (state & HeadItalic) != 0; }

    // The blank type: no name, state 180 (no fill, no frame, no wrap, no
    // label), white fill, every other field 0 or empty.
    Style();
    // The full constructor: a size of 0 or less becomes 9, the font is kept
    // as given (a net keeps the font its file names on a computer that lacks
    // it), and ta, th and width are measured in the font drawn (DrawnFont).
    Style(const QString& name, std::int64_t form, std::int64_t decoration, const QString& font, fw::Color textColour,
          std::int64_t size, std::int64_t state, fw::Color frameColour, fw::Color fillColour, std::int64_t pensize,
          fw::Color headColour, std::int64_t marginh, std::int64_t marginv, std::int64_t margini, const QString& ext);
    // The full constructor run again on this type: every value replaced, the
    // object (and so every node referring to its position) kept.
    void Constructor(const QString& name, std::int64_t form, std::int64_t decoration, const QString& font,
                     fw::Color textColour, std::int64_t size, std::int64_t state, fw::Color frameColour,
                     fw::Color fillColour, std::int64_t pensize, fw::Color headColour, std::int64_t marginh,
                     std::int64_t marginv, std::int64_t margini, const QString& ext);
    template <class... Args>
    static fw::Ref<Style> Make(Args&&... args) {
        return fw::Ref<Style>::make(std::forward<Args>(args)...);
    }
    // A new type made by the full constructor from the other's values, its
    // colours as the other's getters answer them, its font the other's own
    // name; measured again.
    static fw::Ref<Style> Copy(const Style& other);

    QString className() const override { return QStringLiteral("Style"); }

    fw::Color fillc;
    fw::Color textc;
    fw::Color framec;
    std::int64_t pensize = 0;
    std::int64_t size = 0;
    // The font as stored (a name, or a list of names in order of preference):
    // what the net's file names, whatever this computer has installed.
    QString font;
    std::int64_t form = 0;
    std::int64_t state = 0;
    // Width of the name in the head font; 0 when the head is not shown.
    std::int64_t width = 0;
    std::int64_t decoration = 0;
    // Ascent and line height of the font at its size, whole pixels.
    std::int64_t ta = 0;
    std::int64_t th = 0;
    fw::Color headc;
    // File extensions without the dot, comma-separated; "*" for any.
    QString ext;
    std::int64_t marginh = 0;
    std::int64_t marginv = 0;
    std::int64_t margini = 0;

    fw::Color text() const { return NetColour(textc); }
    fw::Color head() const { return NetColour(headc); }
    fw::Color frame() const { return NetColour(framec); }
    fw::Color fill() const { return NetColour(fillc); }
    void setText(fw::Color c) { textc = c; }
    void setHead(fw::Color c) { headc = c; }
    void setFrame(fw::Color c) { framec = c; }
    void setFill(fw::Color c) { fillc = c; }
    // The installed font the type is drawn and measured in:
    // AppSettings().EnsureFont of its font, chosen when it is drawn.
    QString DrawnFont() const;
    // True when the label wraps (state bit 32 clear).
    bool wrap() const { return (state & NoWrap) == 0; }
    void setWrap(bool on);

    // What a node's frame takes from each side, across and down: nothing
    // without a frame (bit 16), else the pen, with a rim of 3 each way for
    // decoration 1 and across only for decorations 2 and 3. An enclosure's
    // layout takes its pen alone, framed or not.
    void FrameInsets(std::int64_t& across, std::int64_t& down) const;

    // The colour of a part through the getters: 0 frame, 1 fill, 2 text,
    // 3 head, any other black.
    fw::Color GetCol(std::int64_t part) const;
    // Gives a measuring font the type's label settings: the drawn font,
    // size, bold (bit 1), italic (bit 2), no underline, no spacing.
    void SetText(fw::TextFont& font) const;
    // --- drawing settings: one part of the type onto a surface; what a
    // setter does not name stays as it was -------------------------------------
    // Outline colour and the type's pen size.
    void SetShape(fw::Graphics& g) const;
    // Head colour, font and size; bold unless bit 256, italic with bit 512.
    void SetHead(fw::Graphics& g) const;
    // Label colour, font and size; bold with bit 1, italic with bit 2.
    void SetText(fw::Graphics& g) const;
    // The part's colour (GetCol), the pen (the type's for -1), font and size;
    // bold and italic as SetText for part 2, SetHead for part 3, else off.
    void SetAll(fw::Graphics& g, std::int64_t part, std::int64_t pen) const;
    // Shade 0 the fill, 1 darkened, 2 halved, 3 the fill's complement at full
    // brightness; any other shade sets nothing.
    void SetFillx(fw::Graphics& g, std::int64_t shade) const;

    // --- SVG (StyleSVG.cpp) -------------------------------------------------------
    // Attribute texts, each with its leading blank; every value escaped and
    // every colour "#RRGGBB" with its opacity attribute when not opaque.
    // ` font-family="…" font-size="…"` (SvgText::fontFamily of the font).
    QString SVGFont() const;
    // ` fill="head colour"`, bold unless bit 256, italic with bit 512.
    QString SVGHead() const;
    // ` fill="text colour"`, bold with bit 1, italic with bit 2.
    QString SVGBody() const;
    // The attributes of a chart item group, without a leading blank: stroke
    // and fill both the part's colour (GetCol), font-family, two blanks and
    // font-size; bold and italic for the text (2) and head (3) parts.
    QString SVGGraph(std::int64_t part) const;
    // The style-sheet rules of the type as class "N" + index: the frame
    // rule, the separator rule unless bit 1024, the head rule with bit 8 and
    // the label rule unless bit 128, one line each.
    void ExportSVGStyle(OStream& stream, std::int64_t index) const;
    // The same four rules always, weight and style written out in full.
    void ExportSVGStyle1(OStream& stream, std::int64_t index) const;
    // One style attribute of a part's colour, the font and the label's
    // weight and style.
    QString SVGstyle1(std::int64_t part) const;

    // Turns the type into a palette sample: label not bold, head not shown,
    // label shown, size 9 (ta and th measured again), margins H and V 0.
    void SetStyleNode();

    // --- the node-type record of the net text ---------------------------------
    // form, decoration, font, size, pen, state, frame, fill, text and head
    // colours, the three margins, ext, name; TAB-joined with the line end.
    // Texts are cleaned of TABs and line ends so that the line stays one record.
    QString Encode() const;
    // The record put at the end of the text, as Encode writes it.
    void EncodeTo(QString& out) const;
    // True when the other type holds every value Encode writes as this one
    // holds it, its texts character for character.
    bool SameRecord(const Style& other) const;
    // One line for developers: the name and the settings, "  form=" and so on.
    void DumpStyle(OStream& stream) const;
    // Reads a record of any age: the name is the last field, and lines of
    // 10 to 14 fields lack the head colour, ext or margins (see the .cpp).
    static fw::Ref<Style> FromRecord(const QString& delimiter, const QString& line);
};

} // namespace tv
