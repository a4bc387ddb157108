#pragma once
// The RTF reader's paragraph state in force: alignment, spacing and indents,
// background, page break and tab stops. Spaces and line spacing are twips,
// indents inches; each tab stop is its kind, leader and position in twips.
//
// A paragraph before the first "\pard" is left-aligned (0); one after a
// "\pard" without an alignment word has alignment None (4).
#include <cstdint>
#include <vector>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"

namespace tv {

// One "\\tx" or "\\tb" of the paragraph state, as read.
struct RTFTabEntry {
    std::int64_t kind = 1;
    QString leader;
    std::int64_t twips = 0;
    // This program's own mark came with the stop: its leader is the bar's
    // code as written, and `style` the character style it is drawn in.
    bool marked = false;
    QString style{};
};

class RTFParagraphAttributes : public fw::Object {
public:
    QString className() const override { return QStringLiteral("RTFParagraphAttributes"); }

    double afterspace = 0;
    std::int64_t alignment = 0;   // RTFUtilities::RTFAlignment
    fw::Color backgroundColor = fw::rgb(255, 255, 255);
    double beforeSpace = 0;
    double firstIndent = 0;
    double leftMargin = 0;
    double lineSpacing = 0;
    bool pageBreak = false;
    double rightMargin = 0;
    // In the order read; cleared, the list keeps its room.
    std::vector<RTFTabEntry> tabStops;
    // The sides given a border (1 top, 2 bottom, 4 left, 8 right): all four
    // make the paragraph's bar stops a box's edges.
    int borders = 0;
    // The paragraph style's number ("\\sN"), -1 when none was given.
    std::int64_t styleNumber = -1;

    void reset() {
        afterspace = 0;
        alignment = 4;
        backgroundColor = fw::rgb(255, 255, 255);
        beforeSpace = 0;
        firstIndent = 0;
        leftMargin = 0;
        lineSpacing = 0;
        pageBreak = false;
        rightMargin = 0;
        tabStops.clear();
        borders = 0;
        styleNumber = -1;
    }
};

} // namespace tv
