#pragma once
// The text style of reports: font (a name or a comma-separated list of names
// in order of preference; "monospace", "sans-serif" and "serif" stand for the
// application's fonts), size in points, style letters ("B" bold, "I" italic,
// "U" underline; the formatted-text pane also reads "C", "R", "L" as the
// paragraph's alignment) and colour (the platform's 32-bit value,
// transparency in the top byte, 0 opaque).
//
// A style can be derived from a base, another OStyle or a net node type
// (anything with `font`, `size` and a `text()` colour). Each argument that
// holds its inherit marker takes the base's value:
//
//   font ""   size 0   style "-"   colour kInherit (opaque white, 0x00FFFFFF)
//
// From a node type, "-" gives plain text (the type's own bold and italic are
// not carried over). The markers are exact: an empty style is plain text, and
// white with any transparency is stored as given. The base is read only for
// arguments that inherit, so a nil base is accepted when none does.
//
//   OStyle copy(base, "", 0, "-", OStyle::kInherit);   // equal to *base
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class OStyle : public fw::Object {
public:
    static constexpr quint32 kInherit = 0x00FFFFFF;

    OStyle() = default;
    // Stores the four values as given; no marker means anything here.
    OStyle(const QString& font, std::int64_t size, const QString& style, quint32 color)
        : mFont(font), mSize(size), mStyle(style), mColor(color) {}
    // Derives from another style.
    OStyle(const fw::Ref<OStyle>& base, const QString& font, std::int64_t size, const QString& style,
           quint32 color)
        : mFont(font.isEmpty() ? base->mFont : font),
          mSize(size == 0 ? base->mSize : size),
          mStyle(style == QStringLiteral("-") ? base->mStyle : style),
          mColor(color == kInherit ? base->mColor : color) {}
    // Derives from a net node type.
    template <class NodeType>
    OStyle(const fw::Ref<NodeType>& base, const QString& font, std::int64_t size, const QString& style,
           quint32 color)
        : mFont(font.isEmpty() ? QString(base->font) : font),
          mSize(size == 0 ? std::int64_t(base->size) : size),
          mStyle(style == QStringLiteral("-") ? QString() : style),
          mColor(color == kInherit ? quint32(base->text()) : color) {}

    QString className() const override { return QStringLiteral("OStyle"); }

    QString mFont;
    std::int64_t mSize = 0;
    QString mStyle;
    quint32 mColor = 0;
};

} // namespace tv
