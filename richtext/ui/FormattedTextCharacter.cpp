// The character commands: one per attribute (font, colours, mark, spacing,
// character style, opacity, shadow, script level), the four style toggles
// and plain, and the font sizes. Every one runs the same sequence
// (changeCharacters):
//
//   1. a read-only control does nothing at all;
//   2. the target is the selection, else the word around the caret (the
//      word is changed but not selected), else the typing style;
//   3. a range is captured as document XML before and after the change and
//      recorded as one undo step under the command's name, so that undo
//      puts the range's own XML back and selects it;
//   4. TextChanged is raised, then the control composes and redraws.
//
// The range is taken once and the same two positions serve both captures,
// the change and the undo step. The typing style changes no text and
// records nothing. The two font steps raise TextChanged only when they
// changed text: a size stepped on the typing style is no change of content.
#include <functional>

#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/ui/FormattedText.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

FTCUndoManager& FormattedText::commandUndo() const {
    if (!doc || !undo)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control is not open"));
    return *undo;
}

void FormattedText::recordRangeChange(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                                      const std::function<void()>& change) {
    FTCUndoManager& history = commandUndo();
    const QString before = doc->getXML(start, end);
    change();
    const QString after = doc->getXML(start, end);
    history.saveContent(name, start, end, before, after);
}

bool FormattedText::findCommandRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    commandUndo();
    if (doc->isSelected()) {
        doc->getSelectionRange(start, end);
        return true;
    }
    return doc->findWordBoundaryAtInsertion(start, end);
}

bool FormattedText::changeCharacters(const QString& name, const RangeChange& range,
                                     const std::function<void(FTCharacterStyle&)>& typing) {
    fw::Ref<FTInsertionOffset> start, end;
    const bool found = findCommandRange(start, end);
    FTDocument& d = *doc;
    if (found) {
        recordRangeChange(name, *start, *end, [&] { range(d, *start, *end); });
    } else {
        fw::Ref<FTCharacterStyle> style;
        fw::Ref<FTStyleRun> run;
        findInsertionReferences(style, run);
        typing(*style);
    }
    return found;
}

void FormattedText::characterCommand(const QString& name, const RangeChange& range,
                                     const std::function<void(FTCharacterStyle&)>& typing) {
    if (ReadOnly)
        return;
    changeCharacters(name, range, typing);
    callTextChanged();
    updateDisplay(true, true);
}

// --- one command per attribute -------------------------------------------------------------------------

void FormattedText::changeFont(const QString& name) {
    characterCommand(
        QStringLiteral("Font"), [&](FTDocument& d, const auto& s, const auto& e) { d.changeFont(name, s, e); },
        [&](FTCharacterStyle& t) { t.setFontName(name); });
}

void FormattedText::changeTextColor(fw::Color color) {
    characterCommand(
        QStringLiteral("Text Color"),
        [&](FTDocument& d, const auto& s, const auto& e) { d.changeTextColor(s, e, color); },
        [&](FTCharacterStyle& t) { t.setTextColor(color); });
}

void FormattedText::changeBackgroundColor(fw::Color color) {
    characterCommand(
        QStringLiteral("Background Color"),
        [&](FTDocument& d, const auto& s, const auto& e) { d.changeBackgroundColor(s, e, color); },
        [&](FTCharacterStyle& t) { t.setBackgroundColor(color); });
}

void FormattedText::changeBackgroundColor() {
    characterCommand(
        QStringLiteral("Background Color"),
        [](FTDocument& d, const auto& s, const auto& e) { d.changeBackgroundColor(s, e); },
        [](FTCharacterStyle& t) { t.setBackgroundColor(); });
}

void FormattedText::changeMark(fw::Color color) {
    characterCommand(
        QStringLiteral("Mark"), [&](FTDocument& d, const auto& s, const auto& e) { d.changeMark(s, e, color); },
        [&](FTCharacterStyle& t) { t.setMarkColor(color); });
}

void FormattedText::changeMark() {
    characterCommand(
        QStringLiteral("Mark"), [](FTDocument& d, const auto& s, const auto& e) { d.changeMark(s, e); },
        [](FTCharacterStyle& t) { t.setMarkColor(); });
}

void FormattedText::changeCharacterSpacing(std::int64_t spacing) {
    characterCommand(
        QStringLiteral("Spacing"),
        [&](FTDocument& d, const auto& s, const auto& e) { d.changeCharacterSpacing(spacing, s, e); },
        [&](FTCharacterStyle& t) { t.setCharacterSpacing(spacing); });
}

void FormattedText::changeCharacterStyle(std::int64_t id) {
    characterCommand(
        QStringLiteral("Character Style"),
        [&](FTDocument& d, const auto& s, const auto& e) { d.changeCharacterStyle(s, e, id); },
        [&](FTCharacterStyle& t) { t.setId(id); });
}

void FormattedText::ChangeOpacity(double value) {
    // The name is lower case, as the Edit menu has always shown it.
    characterCommand(
        QStringLiteral("transparency"),
        [&](FTDocument& d, const auto& s, const auto& e) { d.changeOpacity(value, s, e); },
        [&](FTCharacterStyle& t) { t.setOpacity(value); });
}

void FormattedText::ChangeShadow(bool hasShadow, fw::Color shadowColor, double shadowOffset, double shadowBlur,
                                 double shadowTransparency, double shadowAngle, double shadowSize) {
    characterCommand(
        QStringLiteral("Shadow"),
        [&](FTDocument& d, const auto& s, const auto& e) {
            d.changeShadow(hasShadow, shadowColor, shadowOffset, shadowBlur, shadowTransparency, shadowAngle,
                           shadowSize, s, e);
        },
        [&](FTCharacterStyle& t) {
            t.setShadow(hasShadow, shadowColor, shadowOffset, shadowBlur, shadowTransparency, shadowAngle,
                        shadowSize);
        });
}

void FormattedText::switchCommand(const QString& name, bool (FormattedText::*all)(bool) const, SwitchRange range,
                                  const std::function<void(FTCharacterStyle&)>& typing) {
    if (ReadOnly)
        return;
    // Asked whatever the target turns out to be.
    const bool on = !(this->*all)(false);
    characterCommand(
        name, [&](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { (d.*range)(s, e, on); },
        typing);
}

// A range becomes wholly subscript (superscript) unless it already is; the
// typing style flips its own level, so a superscript one turns straight
// into subscript.
void FormattedText::changeSubscript() {
    switchCommand(QStringLiteral("Subscript"), &FormattedText::selectionSubscript, &FTDocument::changeSubscript,
                  [](FTCharacterStyle& t) {
                      t.setScriptLevel(FTUtilities::flipScriptLevel(t.getScriptLevel(), true));
                  });
}

void FormattedText::changeSuperscript() {
    switchCommand(QStringLiteral("Superscript"), &FormattedText::selectionSuperscript, &FTDocument::changeSuperscript,
                  [](FTCharacterStyle& t) {
                      t.setScriptLevel(FTUtilities::flipScriptLevel(t.getScriptLevel(), false));
                  });
}

// --- the style toggles -------------------------------------------------------------------------------------
// A range takes the opposite of "all of it has it"; the typing style the
// opposite of its own stored flag, defined or not.

void FormattedText::changeBoldStyle() {
    switchCommand(QStringLiteral("Bold"), &FormattedText::selectionBold, &FTDocument::changeBoldStyle,
                  [](FTCharacterStyle& t) { t.setBold(!t.getBold()); });
}

void FormattedText::changeItalicStyle() {
    switchCommand(QStringLiteral("Italic"), &FormattedText::selectionItalic, &FTDocument::changeItalicStyle,
                  [](FTCharacterStyle& t) { t.setItalic(!t.getItalic()); });
}

void FormattedText::changeUnderlineStyle() {
    switchCommand(QStringLiteral("Underline"), &FormattedText::selectionUnderline, &FTDocument::changeUnderlineStyle,
                  [](FTCharacterStyle& t) { t.setUnderline(!t.getUnderline()); });
}

void FormattedText::changeStrikeThrough() {
    switchCommand(QStringLiteral("Strikethrough"), &FormattedText::selectionStrikethrough,
                  &FTDocument::changeStrikeThrough,
                  [](FTCharacterStyle& t) { t.setStrikeThrough(!t.getStrikeThrough()); });
}

void FormattedText::changePlainStyle() {
    characterCommand(
        QStringLiteral("Plain"), [](FTDocument& d, const auto& s, const auto& e) { d.changePlainStyle(s, e, false); },
        [](FTCharacterStyle& t) { t.setPlain(); });
}

// --- font sizes -----------------------------------------------------------------------------------------

void FormattedText::stepCommand(void (FTDocument::*range)(const FTInsertionOffset&, const FTInsertionOffset&),
                                void (FTCharacterStyle::*typing)()) {
    if (ReadOnly)
        return;
    const auto step = [&](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { (d.*range)(s, e); };
    if (changeCharacters(QStringLiteral("Size"), step, [&](FTCharacterStyle& t) { (t.*typing)(); }))
        callTextChanged();
    updateDisplay(true, true);
}

void FormattedText::makeFontBigger() { stepCommand(&FTDocument::makeFontBigger, &FTCharacterStyle::makeFontBigger); }

void FormattedText::makeFontSmaller() { stepCommand(&FTDocument::makeFontSmaller, &FTCharacterStyle::makeFontSmaller); }

// Between the word and the typing style stands an empty run at the caret
// (what a paragraph keeps when its text is deleted): it takes the size, so
// the next typed text there has it.
void FormattedText::changeSize(std::int64_t size) {
    if (ReadOnly)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    const bool found = findCommandRange(start, end);
    FTDocument& d = *doc;
    if (found) {
        recordRangeChange(QStringLiteral("Size"), *start, *end, [&] { d.changeSize(size, *start, *end); });
    } else if (const auto run = d.findEmptyStyleRun(start, end, true)) {
        recordRangeChange(QStringLiteral("Size"), *start, *end, [&] { run->changeSize(size); });
    } else {
        fw::Ref<FTCharacterStyle> style;
        fw::Ref<FTStyleRun> caretRun;
        findInsertionReferences(style, caretRun);
        style->setFontSize(size);
    }
    callTextChanged();
    updateDisplay(true, true);
}

} // namespace tv
