// The run context as a record: how it is made and filled, what it reports
// to the writer's tables, and its copy, comparison and dump.
#include "richtext/rtf/RTFContext.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

// Growing the vector may move the groups already in it, which is why an older reference cannot be
// kept; reserveSubcontexts makes the room beforehand.
RTFContext& RTFContext::newSubcontext() {
    return contextList_.emplace_back();
}

// writeTabStop splits the entry at its first and last ";", so the sub-type may itself hold a ";":
// kind 2 with sub-type "a;b" still reads back whole.
void RTFContext::addTabStop(std::int64_t kind, const QString& subType, double position, const QString& styleName) {
    // One text, appended in place, room for both numbers taken at once.
    QString stop;
    stop.reserve(2 * fw::kMaxDecimal + subType.size() + 34);
    fw::appendDecimal(stop, kind);
    stop += QLatin1Char(';');
    stop += subType;
    stop += QLatin1Char(';');
    fw::appendNumber(stop, position);
    tabstops.append(std::move(stop));
    // Appended for every stop, also when empty, so that both lists share one index.
    tabstopStyles.append(styleName);
}

// writeRTF takes only the sign of the level; a size of 0 or less leaves the run without a size
// word.
void RTFContext::setSuperscript(std::int64_t size) {
    scriptLevel = 1;
    fontSize = size;
}

void RTFContext::setSubscript(std::int64_t size) {
    scriptLevel = -1;
    fontSize = size;
}

// Skips an empty name just as writeScriptWords does, so every font that is written has been
// entered first.
void RTFContext::findFontNames(RTFWriter& writer) const {
    if (!font.isEmpty())
        writer.enterFont(font);
    for (const auto& c : contextList_)
        c.findFontNames(writer);
}

fw::Color RTFContext::boxTopColor() const {
    if (!boxApart)
        return boxColor;
    // One step up, or down at the top of the range, so the value stays within 0 to 255: blue 0
    // becomes 1, blue 255 becomes 254.
    const int blue = boxColor.blue() < 255 ? boxColor.blue() + 1 : boxColor.blue() - 1;
    return fw::rgb(boxColor.red(), boxColor.green(), blue);
}

// The conditions follow those under which writeRTF asks for a colour number; a colour written
// there but not entered here would have no place in the table. Drawn lines are absent because
// writeDrawnLines puts their colour into the shape as a plain number.
void RTFContext::findColors(RTFWriter& writer) const {
    if (useBackgroundColor)
        writer.enterColor(backgroundColor);
    if (useForegroundColor)
        writer.enterColor(foregroundColor);
    if (useParagraphBackgroundColor)
        writer.enterColor(paragraphBackgroundColor);
    if (shadow)
        writer.enterColor(shadowColor);
    if (box)
        writer.enterColor(boxColor);
    // Without boxApart the top colour is boxColor itself, which is already entered.
    if (box && boxApart)
        writer.enterColor(boxTopColor());
    for (const auto& c : contextList_)
        c.findColors(writer);
}

// Fields are copied one by one, so a new attribute has to be added here by hand to be carried
// over. The font size comes along but the script level does not: a copy from raised text takes its
// size and keeps its own level.
void RTFContext::copyAttributes(const RTFContext& s) {
    afterSpace = s.afterSpace;
    alignment = s.alignment;
    backgroundColor = s.backgroundColor;
    beforeSpace = s.beforeSpace;
    bold = s.bold;
    characterSpacing = s.characterSpacing;
    characterStyleName = s.characterStyleName;
    font = s.font;
    fontSize = s.fontSize;
    paragraphBackgroundColor = s.paragraphBackgroundColor;
    foregroundColor = s.foregroundColor;
    italic = s.italic;
    pageBreak = s.pageBreak;
    paragraphStyleName = s.paragraphStyleName;
    plain = s.plain;
    strikeThrough = s.strikeThrough;
    underline = s.underline;
    // The use flags go with their colours: a colour copied without its flag would not be written,
    // and a flag without its colour would show the old one.
    useBackgroundColor = s.useBackgroundColor;
    useForegroundColor = s.useForegroundColor;
    useParagraphBackgroundColor = s.useParagraphBackgroundColor;
    shadow = s.shadow;
    shadowX = s.shadowX;
    shadowY = s.shadowY;
    shadowColor = s.shadowColor;
    shadowOpacity = s.shadowOpacity;
    shadowBlur = s.shadowBlur;
}

// Fit for asking whether two runs are alike, not for sorting: unequal runs give -1 in both
// directions, and a tab equals both "a" and "b" even where those two differ.
std::int64_t RTFContext::Operator_Compare(const RTFContext& o) const {
    const bool tab = text == QLatin1String("\t") || o.text == QLatin1String("\t");
    // Both texts must be one character long: a tab against "a" is equal at once, a tab against
    // "ab" goes on to the attributes.
    if (text.size() == 1 && o.text.size() == 1 && tab)
        return 0;
    // Apart from the tab case the texts play no part, so runs with different words and the same
    // attributes are equal. The spaces are compared as exact doubles.
    const bool same = afterSpace == o.afterSpace && alignment == o.alignment
                      && backgroundColor == o.backgroundColor && beforeSpace == o.beforeSpace && bold == o.bold
                      && characterSpacing == o.characterSpacing && fw::sameText(characterStyleName, o.characterStyleName)
                      && fw::sameText(font, o.font) && fontSize == o.fontSize
                      && paragraphBackgroundColor == o.paragraphBackgroundColor
                      && foregroundColor == o.foregroundColor && italic == o.italic && pageBreak == o.pageBreak
                      && fw::sameText(paragraphStyleName, o.paragraphStyleName) && plain == o.plain
                      && strikeThrough == o.strikeThrough && underline == o.underline
                      && useBackgroundColor == o.useBackgroundColor && useForegroundColor == o.useForegroundColor
                      && useParagraphBackgroundColor == o.useParagraphBackgroundColor;
    return same ? 0 : -1;   // text compares as the system's texts do, ignoring case
}

QString RTFContext::dump() const {
    QString out;
    const auto line = [&out](const QString& s) { out += QStringLiteral("  ") + s + QLatin1Char('\n'); };
    if (bold)
        line(QStringLiteral("bold"));
    if (italic)
        line(QStringLiteral("italic"));
    if (plain)
        line(QStringLiteral("plain"));
    if (strikeThrough)
        line(QStringLiteral("strikethrough"));
    if (underline)
        line(QStringLiteral("underline"));
    // The maker is only tested, not called, so a dump does not produce the picture.
    if (!pictData.isEmpty() || pictMaker)
        line(QStringLiteral("picture"));
    line(QStringLiteral("character spacing = ") + QString::number(characterSpacing));
    line(QStringLiteral("font = ") + font);
    line(QStringLiteral("font size = ") + QString::number(fontSize));
    line(QStringLiteral("before space = ") + fw::str(beforeSpace));
    line(QStringLiteral("after space = ") + fw::str(afterSpace));
    line(QStringLiteral("alignment = ") + QString::number(alignment));
    line(QStringLiteral("character style name = ") + characterStyleName);
    line(QStringLiteral("paragraph style name = ") + paragraphStyleName);
    line(QStringLiteral("text = ") + text);
    return out;
}

} // namespace tv
