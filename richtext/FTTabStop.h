#pragma once
// One tab stop of a paragraph or paragraph style: its kind, position in
// inches, leader (kinds 1–4) or decoration code (kind 5: "" bar, "bl"/"br"
// box begin/end, "rl"/"rr" rule begin/end), and the id of the character
// style its leader or decoration is drawn in (0 or less: none).
//
//   FTTabStop stop(control, 3, FTTabStop::TabType::Decimal, ".", 7);
//   stop.getXML();       // "4:3:.:7"
//   stop.str(":");       // "3:D:...:<style name>"
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "richtext/FTBase.h"

namespace tv {

class FTTabStop : public FTBase {
public:
    enum class TabType : std::int64_t { None = 0, Left = 1, Center = 2, Right = 3, Decimal = 4, Bar = 5 };

    FTTabStop() = default;
    FTTabStop(const fw::Ref<FormattedTextInterface>& control, double position, std::int64_t kind,
              const QString& subType, std::int64_t style);
    FTTabStop(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document, double position,
              std::int64_t kind, const QString& subType, std::int64_t style);

    QString className() const override { return QStringLiteral("FTTabStop"); }

    // A leader no text form can carry (a blank, ":" or ",") is refused where
    // leaders are entered; decoration codes are never refused.
    static bool isLeaderAllowed(const QString& leader);

    fw::Ref<FTBase> clone() const override;
    fw::Ref<FTTabStop> cloneStop() const;

    double getPosition() const { return mPosition; }
    void setPosition(double position) { mPosition = position; }
    std::int64_t getType() const { return mType; }
    void setType(std::int64_t kind) { mType = kind; }
    TabType getTabType() const { return TabType(mType); }
    void setTabType(TabType kind) { mType = std::int64_t(kind); }
    QString getSubType() const { return mSubType; }
    void setSubType(const QString& subType) { mSubType = subType; }
    std::int64_t getStyle() const { return mStyle; }
    void setStyle(std::int64_t style) { mStyle = style; }
    // All four at once; the position is the result.
    double getAll(std::int64_t& kind, QString& subType, std::int64_t& style) const;
    void setAll(const FTTabStop& other);
    bool isBar() const { return mType == 5; }
    void moveBy(double distance) { mPosition += distance; }
    // Same position (exactly), kind, style and sub-type (letter case ignored).
    bool same(const FTTabStop& other) const;

    // The colour of bars, rules and box edges: the style's text colour,
    // opaque black without one.
    fw::Color getColor() const;
    // The fill of a box this stop begins: the style's background, none without one.
    fw::Color getBackColor() const;

    // kind:position[:escaped sub-type[:style id]].
    QString getXML() const;
    // The same appended to `out`.
    void appendXML(QString& out) const;
    // position, code, sub-type three times (not for bars), style name.
    QString str(const QString& separator) const;
    // The readable form: words (short false) or bare values ending with the position.
    QString strLong(const QString& separator, bool shortForm) const;
    // The name of the stop's style; "" without one, or when its document has none of that id.
    QString styleName() const;
    // The kind's label ("Left", "Box begin" …); "" when none.
    QString label() const;

private:
    // The kind's code ("L", "BL" …); "" when none.
    QString code() const;
    // The name of the stop's style, or "<id> unknown".
    QString styleText() const;

    QString mSubType;
    double mPosition = 0;
    std::int64_t mType = 0;
    std::int64_t mStyle = 0;
};

} // namespace tv
