#pragma once
// A named text style of reports: font (a name or a comma-separated list),
// size in points, style letters ("B", "I", "U") and colour (the platform's
// 32-bit value, transparency in the top byte).
#include <cstdint>

#include <QString>

#include "framework/core/Variant.h"

namespace tv {

class OStyle : public fw::Object {
public:
    OStyle() = default;
    OStyle(const QString& font, std::int64_t size, const QString& style, quint32 color)
        : mFont(font), mSize(size), mStyle(style), mColor(color) {}

    QString className() const override { return QStringLiteral("OStyle"); }

    QString mFont;
    std::int64_t mSize = 0;
    QString mStyle;
    quint32 mColor = 0;
};

} // namespace tv
