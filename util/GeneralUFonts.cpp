// Font menus and text measuring.
#include <cmath>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>

#include "app/App.h"
#include "framework/core/Picture.h"
#include "framework/core/Text.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Graphics.h"
#include "framework/gui/PopupMenu.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

std::int64_t whole(double pixels) { return std::int64_t(std::trunc(pixels)); }

} // namespace

void InitMeasuring() {
    if (!gGraphicsH) {
        mp1 = std::make_shared<fw::Picture>(1, 1, 32);
        gGraphicsH = std::make_shared<fw::Graphics>(&mp1->graphics());
    }
    if (!gGraphicsW) {
        mp2 = std::make_shared<fw::Picture>(1, 1, 32);
        gGraphicsW = std::make_shared<fw::Graphics>(&mp2->graphics());
    }
}

fw::Graphics& GraphicsH() {
    InitMeasuring();
    return *gGraphicsH;
}

fw::Graphics& GraphicsW() {
    InitMeasuring();
    return *gGraphicsW;
}

void SetupFontMenu(fw::PopupMenu& menu) {
    menu.addRows({QStringLiteral("Serif"), QStringLiteral("Sans-serif"), QStringLiteral("Monospace"),
                  QStringLiteral("-")});
    menu.addRows(QFontDatabase::families());
}

QString GetFontMenuFont(const fw::PopupMenu& menu) {
    switch (menu.listIndex()) {
    case 0: return App().FontSerif;
    case 1: return App().Font;
    case 2: return App().FontFW;
    // The row's own text: a separator row shows nothing but reads "-".
    default: return menu.listIndex() >= 0 ? menu.list(menu.listIndex()) : menu.text();
    }
}

std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent) {
    fw::Graphics& g = GraphicsH();
    g.setTextFont(fontName);
    g.setTextSize(double(float(size)));
    const fw::TextFont font = g.textSettings();
    const fw::TextMetrics& metrics = fw::textMetrics();
    ascent = whole(metrics.ascent(font));
    std::int64_t height = whole(metrics.height(font));
    if (fw::sameText(fontName, QStringLiteral("Arial Unicode MS")) && size < 20) {
        ascent -= 2;
        height -= 2;
    }
    return height;
}

// A font of its own, as a fresh graphics would have it: the shared ones
// keep their settings.
std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold) {
    fw::TextFont font;
    font.name = fontName;
    font.size = double(float(size));
    font.bold = bold;
    const fw::TextMetrics& metrics = fw::textMetrics();
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    std::int64_t width = 0;
    for (const QString& line : lines.split(QLatin1Char('\r')))
        width = std::max(width, whole(metrics.width(font, line)));
    return width;
}

} // namespace tv::GeneralU
