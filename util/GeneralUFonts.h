#pragma once
// The interface helper module's text measuring.
#include <algorithm>
#include <cstdint>
#include <memory>

#include <QFont>
#include <QString>

namespace tv::GeneralU {

// The text settings of a graphics and its text measures, without a surface
// to draw on: the measures are those of fw::Graphics with the same settings
// (fonts as fw::makeFont makes them; one point is one pixel).
class MeasuringGraphics {
public:
    QString textFont() const { return fontName_; }
    void setTextFont(const QString& name) { fontName_ = name; }
    double textSize() const { return textSize_; }
    void setTextSize(double points) { textSize_ = std::max(0.0, points); }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    bool underline() const { return underline_; }
    void setUnderline(bool on) { underline_ = on; }

    // The font the settings make.
    QFont font() const;
    double stringWidth(const QString& text) const;
    double textHeight() const;
    double textAscent() const;

private:
    QString fontName_ = QStringLiteral("System");
    double textSize_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
};

// The measuring graphics: gGraphicsH measures line heights and ascents
// (MeasureFont), gGraphicsW widths (StringU::StringWidth, TextWidth). Made by
// Init (or at their first use when Init ran before the application object
// existed); whoever measures sets the font first.
inline std::shared_ptr<MeasuringGraphics> gGraphicsH;
inline std::shared_ptr<MeasuringGraphics> gGraphicsW;
// Makes the two measuring graphics when they do not exist yet.
void InitMeasuring();
MeasuringGraphics& GraphicsH();
MeasuringGraphics& GraphicsW();

// The line height of the font at the size, in whole pixels; the ascent in
// `ascent`. "Arial Unicode MS" below 20 points is 2 pixels lower in both.
std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent);
// The width of the widest line of the text (CR, LF and CR LF end lines).
std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold);

} // namespace tv::GeneralU
