#pragma once
// StringU::StringWidth for a caller that measures many texts while the
// shared measuring font stays as it is: the measurer and the font are looked
// up once, when the object is made, and every answer is StringWidth's.
//
//   const tv::StringU::StringWidths widthOf;
//   widthOf(word);   // StringU::StringWidth(word)
#include <cstdint>

#include <QString>

namespace fw {
class TextMetrics;
struct TextFont;
struct StretchWidths;
} // namespace fw

namespace tv::StringU {

class StringWidths {
public:
    StringWidths();
    std::int64_t operator()(const QString& text) const;
    // For measuring many stretches of one text (fw::StretchWidths): false
    // when the measurer adds none up.
    bool stretches(QStringView text, fw::StretchWidths& out) const;

private:
    const fw::TextMetrics& metrics_;
    const fw::TextFont& font_;
};

} // namespace tv::StringU
