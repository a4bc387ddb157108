#pragma once
// A paragraph item with character formatting: font, size, bold, italic,
// character spacing and script level. The base of text runs and tabs.
#include <cstdint>

#include <QString>

#include "richtext/items/FTObject.h"

namespace tv {

class FTStyled : public FTObject {
public:
    FTStyled() = default;
    explicit FTStyled(const fw::Ref<FormattedTextInterface>& control) : FTObject(control) {}

    QString className() const override { return QStringLiteral("FTStyled"); }

    bool bold = false;
    bool italic = false;
    std::int64_t characterSpacing = 0;
    // 0 normal, positive superscript, negative subscript.
    std::int64_t scriptLevel = 0;

    // The font name; an empty stored name takes the control's font for "".
    QString font() const;
    void setFont(const QString& name) { fontName_ = name; }
    // The size in points; a stored size below 1 takes the control's default.
    double fontSize() const;
    double getFontSize() const { return fontSize(); }
    void setFontSize(double size) { fontSize_ = size; }

protected:
    QString fontName_;
    double fontSize_ = 0;
};

} // namespace tv
