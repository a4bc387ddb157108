#pragma once
// The base of every paragraph item (text run, tab, marker, soft return,
// picture, custom object): the range of paragraph positions it covers, its
// identity across copies, and the attributes every item can carry
// (background, text colour, mark, underline, strike-through, hyperlink,
// transparency, shadow). It points back to its paragraph without owning it.
//
// The shadow's one-attribute text, shared with the character styles:
//   FTObject::encodeShadow(true, fw::rgb(0, 0, 0), 3, 2, 50, 45, 100);
//       // "t 000000 3 2 50 45 100"
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "richtext/FTBase.h"

namespace tv {

class FTParagraph;

// The seven shadow values in the order of their text form.
struct ShadowValues {
    bool on = false;
    fw::Color color;
    double offset = 0;
    double blur = 0;
    double transparency = 0;
    double angle = 0;
    double size = 0;
};

class FTObject : public FTBase {
public:
    FTObject() = default;
    explicit FTObject(const fw::Ref<FormattedTextInterface>& control) : FTBase(control) {}

    QString className() const override { return QStringLiteral("FTObject"); }

    // --- the shadow text ----------------------------------------------------------------
    // Seven fields joined by single blanks: "t" or "f", the colour (RRGGBB,
    // RRGGBBAA when not opaque), offset, blur, transparency, angle, size.
    static QString encodeShadow(bool on, fw::Color color, double offset, double blur, double transparency,
                                double angle, double size);
    static QString encodeShadow(const ShadowValues& s) {
        return encodeShadow(s.on, s.color, s.offset, s.blur, s.transparency, s.angle, s.size);
    }
    // Reads the fields it finds; missing fields keep their defaults (off,
    // opaque black, zeros), so a short text never fails. Non-numeric numbers
    // read 0; non-finite ones read 0.
    static ShadowValues decodeShadow(const QString& text);

    // --- the shared attributes ----------------------------------------------------------
    fw::Color backgroundColor = fw::Color::fromValue(0xFFFFFFFF);
    double colorOpacity = 0;
    bool hasShadow = false;
    QString HyperLink;
    fw::Color hyperLinkColor = fw::rgb(0, 0, 255);
    fw::Color hyperLinkColorDisabled = fw::rgb(0xC0, 0xC0, 0xC0);
    fw::Color hyperLinkColorRollover = fw::rgb(255, 0, 0);
    fw::Color hyperLinkColorVisited = fw::rgb(0x80, 0, 0x80);
    bool inNewWindow = false;
    fw::Color markColor;
    bool marked = false;
    double shadowAngle = 0;
    double shadowBlur = 0;
    fw::Color shadowColor;
    double shadowOffset = 0;
    double shadowTransparency = 0;
    double shadowSize = 0;
    bool strikeThrough = false;
    fw::Color textColor;
    bool underline = false;
    bool useCustomHyperLinkColor = false;

    fw::Color getBackgroundColor() const { return backgroundColor; }
    // The background is not fully transparent.
    bool useBackgroundColor() const { return backgroundColor.alpha() != 0xFF; }

    // --- identity and place -------------------------------------------------------------
    std::int64_t getId() const { return id_; }
    void setid(std::int64_t id) { id_ = id; }
    std::int64_t startPosition() const { return startPosition_; }
    std::int64_t endPosition() const { return endPosition_; }
    void setPositions(std::int64_t start, std::int64_t end) {
        startPosition_ = start;
        endPosition_ = end;
    }
    fw::Ref<FTParagraph> paragraph() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }

    // --- what every kind answers --------------------------------------------------------
    // The characters the item counts: one for a non-text item.
    virtual std::int64_t getLength() const { return 1; }
    // Empty when it counts nothing (a run of "" and, with the flag, of " ").
    virtual bool isEmpty(bool blankCounts) const {
        (void)blankCounts;
        return getLength() == 0;
    }

private:
    fw::WeakRef<FTParagraph> paragraph_;
    std::int64_t id_ = 0;
    std::int64_t startPosition_ = 0;
    std::int64_t endPosition_ = 0;
};

} // namespace tv
