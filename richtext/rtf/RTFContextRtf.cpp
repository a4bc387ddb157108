// A run context written as RTF: paragraph words, character words, tab
// stops, the text or picture, then each group in its own braces. A context
// writes no "\plain": every run is a group of its own inside "{\pard ", so
// the closing brace undoes its words. It writes the off form of bold,
// italic, underline or strike-through only where the words around it (its
// paragraph's, its paragraph style's or its character style's) turned it
// on and the context itself is without it; otherwise a plain run in a bold
// paragraph style would read back bold.
//
// Every word ends in a blank, "\kerning0" too (a run text "2Col" after it
// would otherwise lose its digit into the word), and every number is a
// whole number: twips are truncated, computed values rounded.
#include <algorithm>

#include <QUrl>

#include "framework/core/Numbers.h"
#include "richtext/rtf/RTFContext.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

QString RTFContext::getRTF(const RTFWriter& writer) const {
    QString out;
    writeRTF(writer, out);
    return out;
}

void RTFContext::writeRTF(const RTFWriter& writer, QString& out) const {
    writeRTF(writer, out, Toggles());
}

void RTFContext::writeScriptWords(const RTFWriter& w, QString& out, const Toggles& on) const {
    if (!font.isEmpty())
        w.appendFontWord(out, font);
    if (fontSize > 0)
        RTFWriter::appendWord(out, QLatin1StringView("\\fs"), fontSize * 2);
    if (bold)
        out += QLatin1StringView("\\b ");
    else if (on.bold)
        out += QLatin1StringView("\\b0 ");
}

void RTFContext::writeItalic(QString& out, const Toggles& on) const {
    if (italic)
        out += QLatin1StringView("\\i ");
    else if (on.italic)
        out += QLatin1StringView("\\i0 ");
}

void RTFContext::writeCharacterWords(const RTFWriter& w, QString& out, bool inLink, const Toggles& on) const {
    writeScriptWords(w, out, on);
    if (characterSpacing != 0)
        RTFWriter::appendWhole(out, QLatin1StringView("\\expndtw"), double(characterSpacing) / 100 * 240,
                               "character spacing");
    else
        out += QLatin1StringView("\\kerning0 ");
    writeItalic(out, on);
    // A link is underlined and in the link colour by its field result.
    if (underline && !inLink)
        out += QLatin1StringView("\\ul ");
    else if (on.underline && !inLink)
        out += QLatin1StringView("\\ul0 ");
    if (strikeThrough)
        out += QLatin1StringView("\\strike ");
    else if (on.strikeThrough)
        out += QLatin1StringView("\\strike0 ");
    if (useForegroundColor && !inLink) {
        w.appendColorWord(out, QLatin1StringView("\\cf"), foregroundColor);
    }
    if (shadow) {
        out += QLatin1StringView("\\shad ");
        RTFWriter::appendWhole(out, QLatin1StringView("\\shadx"), 20 * shadowX, "shadow offset");
        RTFWriter::appendWhole(out, QLatin1StringView("\\shady"), 20 * shadowY, "shadow offset");
        RTFWriter::appendWhole(out, QLatin1StringView("\\shadr"), 20 * shadowBlur, "shadow blur");
        w.appendColorWord(out, QLatin1StringView("\\shadc"), shadowColor);
        RTFWriter::appendWhole(out, QLatin1StringView("\\shado"), 2.55 * double(100 - shadowOpacity), "shadow opacity");
    }
    // The words that other programs keep apart for right-to-left letters
    // (see holdsRightToLeft).
    if (holdsRightToLeft) {
        out += QLatin1StringView("\\rtlch ");
        writeScriptWords(w, out, on);
        writeItalic(out, on);
        if (!readsRightToLeft)
            out += QLatin1StringView("\\ltrch ");
    }
}

void RTFContext::writeTabStop(const QString& entry, const QString& styleName, QString& out) const {
    // kind;sub-type;inches. The sub-type is what lies between the first and
    // the last ";", so an entry can never be short of a field.
    const qsizetype first = entry.indexOf(QLatin1Char(';'));
    const qsizetype last = entry.lastIndexOf(QLatin1Char(';'));
    const QStringView e(entry);
    const auto kind = fw::toInt64(fw::val(first < 0 ? e : e.left(first)));
    const QStringView subType = first < 0 || last == first ? QStringView() : e.mid(first + 1, last - first - 1);
    const double position = last < 0 ? 0 : fw::val(e.mid(last + 1));
    // RTF has one bar stop for the plain bar, the rules' and the boxes'
    // edges, and no style for a stop: this program's own mark, which other
    // readers pass over, says which it is and its style ("code;style").
    if (kind == 5 || !styleName.isEmpty()) {
        out += QLatin1StringView("{\\*\\tavrotab ");
        if (kind == 5)
            out += QString::fromLatin1(QUrl::toPercentEncoding(subType.toString()));
        out += QLatin1Char(';');
        out += QString::fromLatin1(QUrl::toPercentEncoding(styleName));
        out += QLatin1Char('}');
    }
    QLatin1StringView leader("\\tldot\\tx");
    if (subType.isEmpty())
        leader = QLatin1StringView("\\tx");
    else if (subType == u"_")
        leader = QLatin1StringView("\\tlul\\tx");
    else if (subType == u"-")
        leader = QLatin1StringView("\\tlhyph\\tx");
    else if (subType == u"\u00B7")
        leader = QLatin1StringView("\\tlmdot\\tx");
    switch (kind) {
    case 2:
        out += QLatin1StringView("\\tqc");
        break;
    case 3:
        out += QLatin1StringView("\\tqr");
        break;
    case 4:
        out += QLatin1StringView("\\tqdec");
        break;
    case 5:
        leader = QLatin1StringView("\\tb");
        break;
    default:
        break;
    }
    RTFWriter::appendTwips(out, leader, position, "tab stop position");
}

void RTFContext::writeDrawnLines(QString& out) const {
    // Placed from the paragraph's top, which lies above its space before
    // and its box's top border; "\*" keeps readers that know no shapes from
    // reading the group, this program's among them, and "\shpwr3" lays the
    // line in front of the text, which flows as if it were not there.
    const double top = std::max(0.0, beforeSpace) + (box ? RTFWriter::kBoxBorderInches : 0);
    for (const auto& line : drawnLines) {
        out += QLatin1StringView("{\\*\\shp{\\*\\shpinst");
        RTFWriter::appendTwips(out, QLatin1StringView("\\shpleft"), std::min(line.x1, line.x2), "line position");
        RTFWriter::appendTwips(out, QLatin1StringView("\\shptop"), top + std::min(line.y1, line.y2), "line position");
        RTFWriter::appendTwips(out, QLatin1StringView("\\shpright"), std::max(line.x1, line.x2), "line position");
        RTFWriter::appendTwips(out, QLatin1StringView("\\shpbottom"), top + std::max(line.y1, line.y2),
                               "line position");
        out += QLatin1StringView("\\shpbxcolumn\\shpbxignore\\shpbypara\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz0"
                                 "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn lineColor}{\\sv ");
        // A shape's colour is red + 256 × green + 65536 × blue.
        out += QString::number(line.color.red() + 256 * line.color.green() + 65536 * line.color.blue());
        out += QLatin1StringView("}}{\\sp{\\sn lineWidth}{\\sv 6350}}}}");
    }
}

void RTFContext::writeRTF(const RTFWriter& w, QString& out, const Toggles& enclosing) const {
    Toggles on = enclosing;
    if (pageBreak)
        out += QLatin1StringView("\\page");
    if (softReturn)
        out += QLatin1StringView("\\line");
    if (!paragraphStyleName.isEmpty()) {
        out += w.getParagraphStyle(paragraphStyleName);
        on = on | w.styleToggles(paragraphStyleName, true);
    }
    if (!characterStyleName.isEmpty()) {
        out += w.getCharacterStyle(characterStyleName);
        on = on | w.styleToggles(characterStyleName, false);
    }
    if (rightToLeftParagraph)
        out += QLatin1StringView("\\rtlpar ");
    switch (alignment) {
    case RTFUtilities::Left:
        out += QLatin1StringView("\\ql ");
        break;
    case RTFUtilities::Center:
        out += QLatin1StringView("\\qc ");
        break;
    case RTFUtilities::Right:
        out += QLatin1StringView("\\qr ");
        break;
    case RTFUtilities::Full:
        out += QLatin1StringView("\\qj ");
        break;
    default:
        break;
    }
    if (beforeSpace > 0)
        RTFWriter::appendTwips(out, QLatin1StringView("\\sb"), beforeSpace, "space before");
    if (afterSpace > 0)
        RTFWriter::appendTwips(out, QLatin1StringView("\\sa"), afterSpace, "space after");
    if (lineSpacing > 0) {
        RTFWriter::appendWhole(out, QLatin1StringView("\\sl"), 240 * lineSpacing, "line spacing");
        out += QLatin1StringView("\\slmult1 ");
    }
    if (box && boxLeft >= 0 && boxRight > boxLeft) {
        // Other programs draw a paragraph's borders at its indents, not at
        // its bar stops: the indents are the box's, and this program's own
        // mark after them gives its reader the paragraph's own
        // ("left;right;first" in twips).
        RTFWriter::appendTwips(out, QLatin1StringView("\\li"), boxLeft, "box edge");
        RTFWriter::appendTwips(out, QLatin1StringView("\\ri"), std::max(0.0, w.textWidth() - boxRight), "box edge");
        RTFWriter::appendTwips(out, QLatin1StringView("\\fi"), firstIndent, "first-line indent");
        out += QLatin1StringView("{\\*\\tavroindents ");
        out += QString::number(RTFUtilities::inchesToTWIPS(leftMargin));
        out += QLatin1Char(';');
        out += QString::number(RTFUtilities::inchesToTWIPS(rightMargin));
        out += QLatin1Char(';');
        out += QString::number(RTFUtilities::inchesToTWIPS(firstIndent));
        out += QLatin1Char('}');
    } else {
        if (leftMargin != 0)
            RTFWriter::appendTwips(out, QLatin1StringView("\\li"), leftMargin, "left margin");
        if (rightMargin != 0)
            RTFWriter::appendTwips(out, QLatin1StringView("\\ri"), rightMargin, "right margin");
        if (firstIndent != 0)
            RTFWriter::appendTwips(out, QLatin1StringView("\\fi"), firstIndent, "first-line indent");
    }
    if (useParagraphBackgroundColor) {
        w.appendColorWord(out, QLatin1StringView("\\cbpat"), paragraphBackgroundColor);
    }
    // A link without text writes no field: a reader shows an empty field
    // result as the text "ERROR". The empty run is written as a plain one.
    const bool link = !HyperLink.isEmpty() && !text.isEmpty();
    if (link) {
        // The run's own formatting goes inside the field result, so a
        // reader shows the link in its font, size and weight.
        out += QLatin1StringView("{\\field{\\*\\fldinst{HYPERLINK \"");
        // A target read from RTF keeps the blank after the field's word, so
        // it starts with one; written with it, every export and import of
        // the document would add another.
        qsizetype lead = 0;
        while (lead < HyperLink.size() && HyperLink[lead] == QLatin1Char(' '))
            ++lead;
        RTFWriter::appendEscaped(out, HyperLink.sliced(lead), RTFWriter::TextKind::LinkTarget);
        out += QLatin1StringView("\"}}{\\fldrslt ");
        writeCharacterWords(w, out, true, on);
        out += QLatin1StringView("\\ul \\cf");
        out += w.GetHyperLinkColorNumber();
        out += QLatin1Char(' ');
        out += text;
        out += QLatin1StringView("}}");
    } else {
        writeCharacterWords(w, out, false, on);
    }
    if (useBackgroundColor) {
        const QString c = w.getColorNumber(backgroundColor);
        out += QLatin1StringView("\\chshdng0\\chcbpat");
        out += c;
        out += QLatin1StringView(" \\cb");
        out += c;
        out += QLatin1Char(' ');
    }
    if (scriptLevel > 0)
        out += QLatin1StringView("\\super ");
    else if (scriptLevel < 0)
        out += QLatin1StringView("\\sub ");
    if (box)
        for (const char* side : {"\\brdrt", "\\brdrb", "\\brdrl", "\\brdrr"}) {
            out += QLatin1StringView(side);
            out += QLatin1StringView("\\brdrs\\brdrw10\\brsp20");
            w.appendColorWord(out, QLatin1StringView("\\brdrcf"), side[5] == 't' ? boxTopColor() : boxColor);
        }
    for (qsizetype i = 0; i < tabstops.size(); ++i)
        writeTabStop(tabstops[i], i < tabstopStyles.size() ? tabstopStyles[i] : QString(), out);
    writeDrawnLines(out);
    if (const QString pict = !pictData.isEmpty() ? pictData : pictMaker ? pictMaker() : QString(); !pict.isEmpty())
        out += pict;
    else if (!link)
        out += text;
    // What this context's own words turn on holds in its groups too.
    const Toggles groups = on | Toggles{bold, italic, underline, strikeThrough};
    for (const auto& c : contextList_) {
        out += QLatin1StringView("\n{");
        c.writeRTF(w, out, groups);
        out += QLatin1Char('}');
    }
}

} // namespace tv
