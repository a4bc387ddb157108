#pragma once
// A paragraph item with character formatting: font, size, bold, italic,
// character spacing, script level, the misspelling flag and the link to a
// named character style; it caches its ascent and height at one scale. The
// base of text runs and tabs.
//
//   run->changeStyle(5, true);   // superscript: 12 pt becomes 7, original 12
//   run->changeStyle(0, true);   // plain: level 0 and 12 pt again
#include <cstdint>

#include <QString>

#include "richtext/items/FTObject.h"

namespace tv {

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

    std::int64_t characterSpacing = 0;
    // The id of the document's character style the item follows; 0 none.
    std::int64_t characterStyle = 0;
    // The size before superscript or subscript; 0 when never set.
    double originalFontSize = 0;
    // 0 normal, positive superscript, negative subscript.
    std::int64_t scriptLevel = 0;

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
    std::int64_t storedFontSize() const { return fontSize_; }

    void changeFont(const QString& name) {
        setFont(name);
        reset();
    }
    void changeSize(std::int64_t size) { setFontSize(size); }
    void changeCharacterSpacing(std::int64_t spacing) { characterSpacing = spacing; }
    void changeMisspelledWord(bool on) { misspelled = on; }
    // 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5
    // superscript, 6 subscript; then reset.
    void changeStyle(std::int64_t code, bool on) override;
    // −1 nothing; 0 detaches (the paragraph style's character attributes);
    // any other id follows the document's style of that id.
    virtual void changeCharacterStyle(std::int64_t id);
    std::int64_t getCharacterStyle() const { return characterStyle; }
    // Every attribute the style defines, then reset; nil changes nothing.
    void updateWithStyle(const FTCharacterStyle* style) override;
    bool keepsStyle(const FTCharacterStyle& style) const override;
    // Resets and records the scale when it differs from the cached one.
    void checkScale(double scale);
    // The ascent and descent at the size before sub- or superscript, whole pixels.
    double getOriginalAscent(double scale);
    double getOriginalDescent(double scale);
    void reset() override;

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

    mutable QString fontName_;
    mutable std::int64_t fontSize_ = 0;
    double textAscent_ = -1;
    double textHeight_ = -1;
    double textCacheScale_ = 0;

public:
    // Last: a run's own small fields fill the word they leave.
    bool bold = false;
    bool italic = false;
    bool misspelled = false;

private:
    template <class Lookup>
    void readCharacterAttributes(const Lookup& value);
    template <class Step>
    void walkStyle(const FTCharacterStyle& style, Step& step);
    // What setFont and setFontSize store for the name or size given.
    QString checkedFontName(const QString& name) const;
    std::int64_t checkedFontSize(std::int64_t size) const;
};

} // namespace tv
