#pragma once
#include <functional>
// One exported paragraph or item, as the RTF writer keeps it until it writes
// the whole text: the attributes the document's paragraphs and items set
// through the writer, the item's text (already escaped for RTF) or picture
// text, the paragraph's tab stops, and the contexts of the groups its items
// opened. A context only holds what was set; it never looks at its parent,
// so a run writes every attribute set on it.
//
// Before the text is written every context reports its fonts and colours
// (findFontNames, findColors), so that the writer can number its tables;
// getRTF then writes the context with those numbers and changes nothing.
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

class RTFWriter;

class RTFContext {
public:
    RTFContext() = default;
    RTFContext(const RTFContext&) = delete;
    RTFContext& operator=(const RTFContext&) = delete;
    RTFContext(RTFContext&&) = default;
    RTFContext& operator=(RTFContext&&) = default;

    // --- paragraph part ---
    bool pageBreak = false;
    QString paragraphStyleName;
    std::int64_t alignment = RTFUtilities::None;   // RTFUtilities::RTFAlignment; None writes no word
    double beforeSpace = 0;   // inches, as are the margins and the indent
    double afterSpace = 0;
    double lineSpacing = 0;   // a multiple of single spacing; 0 or less: none given
    double leftMargin = 0;
    double rightMargin = 0;
    double firstIndent = 0;
    fw::Color paragraphBackgroundColor;
    bool useParagraphBackgroundColor = false;
    // The paragraph reads right to left: "\rtlpar", which other programs
    // need to put its parts in the order this program shows them.
    bool rightToLeftParagraph = false;
    // "kind;sub-type;inches" per stop, in the order added, and beside each
    // the character style its leader or decoration is drawn in ("" none).
    QStringList tabstops;
    QStringList tabstopStyles;
    // The lines drawn for the bar stops (RTFWriter::addParagraphLine).
    struct DrawnLine {
        double x1, y1, x2, y2;
        fw::Color color;
    };
    std::vector<DrawnLine> drawnLines;
    // A box among the stops: the paragraph's borders in this colour, from
    // boxLeft to boxRight (inches; boxLeft < 0: its begin is not known).
    bool box = false;
    fw::Color boxColor;
    double boxLeft = -1;
    double boxRight = -1;
    // Other programs join the boxes of neighbouring paragraphs whose borders
    // are alike into one frame: a box after one of the same edges and colour
    // draws its top border in a colour one step off (boxTopColor), which no
    // eye tells apart and which keeps the two frames apart.
    bool boxApart = false;
    fw::Color boxTopColor() const;

    // --- character part ---
    QString characterStyleName;
    QString font;
    std::int64_t fontSize = 0;   // points; 0 or less: none given
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool plain = false;                  // kept and compared, never written
    std::int64_t characterSpacing = 0;   // hundredths of 240 twips
    fw::Color foregroundColor;
    bool useForegroundColor = false;
    fw::Color backgroundColor;
    bool useBackgroundColor = false;
    std::int64_t scriptLevel = 0;   // +1 raised, -1 lowered
    QString HyperLink;
    bool shadow = false;
    double shadowX = 0;   // points, as are the y offset and the blur
    double shadowY = 0;
    double shadowBlur = 0;
    fw::Color shadowColor;
    std::int64_t shadowOpacity = 0;   // percent
    double shadowAngle = 0;           // declared with the shadow, never written

    // --- content ---
    QString text;      // escaped for RTF (RTFWriter::setText)
    // What the text holds of right-to-left writing, told by setText from
    // the text before it was escaped. Other programs take a right-to-left
    // letter's font, size, weight and slant from the words given after
    // "\rtlch", a left-to-right one's from those given before it: a text
    // holding such letters gives those words once more after "\rtlch",
    // and "\ltrch" after them when the text does not read right to left.
    bool holdsRightToLeft = false;
    bool readsRightToLeft = false;
    QString pictData;  // the whole picture destination text
    // Makes that text when it is written, where pictData is empty.
    std::function<QString()> pictMaker;
    bool softReturn = false;

    // A fresh context appended to this one's groups, in creation order. The
    // reference holds until the next group is made (the writer keeps only
    // the newest).
    RTFContext& newSubcontext();
    void reserveSubcontexts(std::size_t count) { contextList_.reserve(contextList_.size() + count); }
    RTFContext& newestSubcontext() { return contextList_.back(); }
    const std::vector<RTFContext>& contextList() const { return contextList_; }

    // Appends "kind;subType;position" (the position reads back to the same
    // double).
    void addTabStop(std::int64_t kind, const QString& subType, double position, const QString& styleName = QString());
    // The script level and the size of raised or lowered text, replacing the
    // size set before.
    void setSuperscript(std::int64_t size);
    void setSubscript(std::int64_t size);

    // Enter this context's font (a non-empty name) and then its groups' in
    // the writer's font list; and its colours in use: background, text,
    // paragraph background, shadow (only when shadowed), then the groups'.
    void findFontNames(RTFWriter& writer) const;
    void findColors(RTFWriter& writer) const;

    // The context's RTF with the writer's font, colour and style numbers:
    // paragraph words, character words (inside the field result for a
    // link), tab stops, text or picture, then each group in braces.
    QString getRTF(const RTFWriter& writer) const;

    // The on/off words that a group's enclosing words (its paragraph's own
    // and its styles') may have turned on; a context that is not bold
    // inside a bold paragraph style writes "\b0", so that it reads back
    // as it was.
    struct Toggles {
        bool bold = false, italic = false, underline = false, strikeThrough = false;
        Toggles operator|(const Toggles& o) const {
            return {bold || o.bold, italic || o.italic, underline || o.underline, strikeThrough || o.strikeThrough};
        }
    };
    void writeRTF(const RTFWriter& writer, QString& out) const;
    void writeRTF(const RTFWriter& writer, QString& out, const Toggles& enclosing) const;

    // Takes the source's character attributes and those paragraph settings
    // that are not lengths (alignment, spaces, style, page break); margins,
    // indent, line spacing, script level, link, text, picture, tab stops,
    // soft return and groups stay.
    void copyAttributes(const RTFContext& source);
    // 0 when equal, -1 otherwise, never positive: two one-character texts of
    // which one is a tab are equal whatever their attributes; otherwise the
    // spaces, alignment, colours, flags, spacing, style names, font and size
    // decide.
    std::int64_t Operator_Compare(const RTFContext& other) const;
    // A diagnostic listing: the set flags, then spacing, font, size, spaces,
    // alignment, style names and text, one "  label = value" line each.
    QString dump() const;

private:
    void writeTabStop(const QString& entry, const QString& styleName, QString& out) const;
    void writeDrawnLines(QString& out) const;
    void writeCharacterWords(const RTFWriter& writer, QString& out, bool inLink, const Toggles& on) const;
    // The font, size and weight words, and the slant's: what other programs
    // keep apart for each direction of writing.
    void writeScriptWords(const RTFWriter& writer, QString& out, const Toggles& on) const;
    void writeItalic(QString& out, const Toggles& on) const;

    std::vector<RTFContext> contextList_;
};

} // namespace tv
