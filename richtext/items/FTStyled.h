#pragma once
// A paragraph item with character formatting: font, size, bold, italic,
// character spacing, script level, the misspelling flag and the link to a
// named character style, the look's values held in a shared block
// (FTCharacterLook). The base of text runs and tabs.
//
//   run->changeStyle(5, true);   // superscript: 12 pt becomes 7, original 12
//   run->changeStyle(0, true);   // plain: level 0 and 12 pt again
#include <cstdint>

#include <QString>

#include "richtext/items/FTObject.h"

namespace tv {

// The character formatting a text's runs and tabs share: font name and size,
// spacing, script level and the character style they follow. A document is
// mostly written in a few of them, so an item holds its look as a block
// shared with the items written alike (copies share it, and a reader or a
// change that gives an item the look another was given shares that one's);
// a change to one item's look gives that item a block of its own and leaves
// the others as they were. Bold and italic stay in the item: they take no
// room of their own there.
struct FTCharacterLook : QSharedData {
    QString fontName;
    std::int64_t fontSize = 0;
    double originalFontSize = 0;
    std::int64_t characterSpacing = 0;
    std::int64_t characterStyle = 0;
    std::int64_t scriptLevel = 0;

    // Names compare exactly and reals by their bits, as FTObjectExtras's.
    bool operator==(const FTCharacterLook& o) const {
        return fontSize == o.fontSize && FTObjectExtras::same(originalFontSize, o.originalFontSize)
               && characterSpacing == o.characterSpacing && characterStyle == o.characterStyle
               && scriptLevel == o.scriptLevel && fontName == o.fontName;
    }
};

class FTStyled : public FTObject {
public:
    static constexpr Kind kKind = StyledKind;

    FTStyled() { addKind(kKind); }
    explicit FTStyled(const fw::Ref<FormattedTextInterface>& control, bool newId = false)
        : FTObject(control, newId) {
        addKind(kKind);
    }
    // The shared and the character attributes of an item's element.
    FTStyled(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId);
    FTStyled(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes, bool newId);

    QString className() const override { return QStringLiteral("FTStyled"); }

    // The character look's values, each set alone (the block shared as
    // FTCharacterLook says).
    std::int64_t characterSpacing() const { return look().characterSpacing; }
    void setCharacterSpacing(std::int64_t spacing) { setLook(&FTCharacterLook::characterSpacing, spacing); }
    // The id of the document's character style the item follows; 0 none.
    // The setter stores the id; changeCharacterStyle applies the style too.
    std::int64_t characterStyle() const { return look().characterStyle; }
    void setCharacterStyle(std::int64_t id) { setLook(&FTCharacterLook::characterStyle, id); }
    // The size before superscript or subscript; 0 when never set.
    double originalFontSize() const { return look().originalFontSize; }
    void setOriginalFontSize(double size) { setLook(&FTCharacterLook::originalFontSize, size); }
    // 0 normal, positive superscript, negative subscript.
    std::int64_t scriptLevel() const { return look().scriptLevel; }
    void setScriptLevel(std::int64_t level) { setLook(&FTCharacterLook::scriptLevel, level); }

    // The font name; an empty stored name takes the control's checked name
    // for "" and keeps it. The setter stores the checked form and does not reset.
    QString font() const;
    void setFont(const QString& name);
    // The size in points; a stored size below 1 takes the control's default
    // and keeps it. The setter stores 0 or less as the default, then resets.
    std::int64_t fontSize() const;
    std::int64_t getFontSize() const { return fontSize(); }
    void setFontSize(std::int64_t size);
    // The stored size as it is (0 when never set).
    std::int64_t storedFontSize() const { return look().fontSize; }

    void changeFont(const QString& name) {
        setFont(name);
        reset();
    }
    void changeSize(std::int64_t size) { setFontSize(size); }
    void changeCharacterSpacing(std::int64_t spacing) { setCharacterSpacing(spacing); }
    void changeMisspelledWord(bool on) { misspelled = on; }
    // 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5
    // superscript, 6 subscript; then reset.
    void changeStyle(std::int64_t code, bool on) override;
    // −1 nothing; 0 detaches (the paragraph style's character attributes);
    // any other id follows the document's style of that id.
    virtual void changeCharacterStyle(std::int64_t id);
    std::int64_t getCharacterStyle() const { return characterStyle(); }
    // Every attribute the style defines, then reset; nil changes nothing.
    void updateWithStyle(const FTCharacterStyle* style) override;
    bool keepsStyle(const FTCharacterStyle& style) const override;
    // The ascent and descent at the size before sub- or superscript, whole pixels.
    double getOriginalAscent(double scale);
    double getOriginalDescent(double scale);

    // The item's character look: the plain one (kPlainLook) while it holds
    // no block.
    const FTCharacterLook& look() const {
        const FTCharacterLook* l = look_.constData();
        return l ? *l : kPlainLook;
    }
    static const FTCharacterLook kPlainLook;
    // The whole look in one step, its name and size checked as setFont and
    // setFontSize check them; then reset. Several values changed one by one
    // would make a block for each step.
    void changeLook(FTCharacterLook values);
    // The item's block, null while plain (for the tests).
    const FTCharacterLook* lookBlock() const { return look_.constData(); }

protected:
    unsigned handledEvents() const override { return Ascent | Height; }
    double Event_Ascent(double scale) override;
    double Event_Height(double scale) override;
    // The character attributes written after the shared ones (runs and tabs).
    void getCharacterXML(fw::XmlNode& element) const;
    template <class Out> void writeCharacterXML(Out& out) const;
    // The item's RTF group: its character settings, the link when asked,
    // the shared attributes, then the text.
    void writeRTFGroup(RTFWriter& writer, const QString& text, bool withLink) const;
    // The formatting a clone takes (runs and tabs).
    void copyCharacterAttributes(FTStyled& target) const;

    // Sets one value of the look, as setLook below sets them all.
    template <class T, class V>
    void setLook(T FTCharacterLook::*field, const V& value) {
        const T v = static_cast<T>(value);
        if (FTObjectExtras::same(look().*field, v))
            return;
        FTCharacterLook l = look();
        l.*field = v;
        setLook(l);
    }
    // Takes the values: none for the plain look, else one of the last few
    // blocks this thread made for the same values (FTObject::sharedBlock),
    // else a new one.
    void setLook(const FTCharacterLook& values) const;

public:
    // First: with the run's two below they fill the word the item base
    // leaves, before the look.
    bool bold = false;
    bool italic = false;
    bool misspelled = false;

protected:
    // A text run's (FTStyleRun): kept here for the same word. Whether the
    // run is stored as it is, how many widths it keeps and whether they
    // are in a block of their own.
    bool saveRun_ : 1 = false;
    std::uint8_t widthCount_ : 6 = 0;
    bool widthsHeld_ : 1 = false;

private:
    // Null while plain. Filled in by font() and fontSize() for a name or size
    // not set yet, hence mutable; read through constData() only, as a
    // mutable pointer's other reads would copy a shared block. A block is
    // never changed: setLook takes another.
    mutable QSharedDataPointer<FTCharacterLook> look_;

    template <class Lookup>
    void readCharacterAttributes(const Lookup& value);
    template <class Step>
    void walkStyle(const FTCharacterStyle& style, FTCharacterLook& look, Step& step);
    // The look given, with the attributes the style defines (nil: none),
    // taken; then reset when there was a style.
    void applyStyle(const FTCharacterStyle* style, FTCharacterLook& look);
    // What setFont and setFontSize store for the name or size given.
    QString checkedFontName(const QString& name) const;
    std::int64_t checkedFontSize(std::int64_t size) const;
};

} // namespace tv
