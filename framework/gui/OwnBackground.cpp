#include "framework/gui/OwnBackground.h"

#include <QApplication>
#include <QWidget>

#include "framework/core/Color.h"

namespace fw {

namespace {

constexpr char kBackgroundProperty[] = "fwOwnBackground";

bool isLight(const QColor& c) { return contrastRatio(c, Qt::black) >= contrastRatio(c, Qt::white); }

// A colour as it shows drawn on the background: Qt's palettes give some
// texts part of their text colour's opacity.
QColor drawnOn(const QColor& c, const QColor& background) {
    const double a = c.alphaF();
    const auto mix = [a](double top, double below) { return a * top + (1 - a) * below; };
    return QColor::fromRgbF(float(mix(c.redF(), background.redF())), float(mix(c.greenF(), background.greenF())),
                            float(mix(c.blueF(), background.blueF())));
}

// The palette around serves when its window text reads on the background
// in the groups a window shows (active and inactive) and its fields are as
// light or as dark as the background, so that no dark field stands in a
// light window.
bool serves(const QPalette& around, const QColor& background) {
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        if (contrastRatio(drawnOn(around.color(g, QPalette::WindowText), background), background) < kReadableContrast)
            return false;
    return isLight(around.color(QPalette::Active, QPalette::Base)) == isLight(background);
}

// Greyed words in a field that say what it takes, on the field's colour.
QColor placeholderOn(const QColor& base) { return isLight(base) ? QColor(0x6E, 0x6E, 0x6E) : QColor(0xA8, 0xA8, 0xA8); }

// A whole palette of the background's lightness, every text of it readable
// on what it stands on (greyed text aside, which only says it is greyed).
QPalette wholeOver(const QColor& background) {
    const bool light = isLight(background);
    const QColor text = light ? Qt::black : Qt::white;
    const QColor button = light ? QColor(0xEF, 0xEF, 0xEF) : QColor(0x3C, 0x3C, 0x3C);
    const QColor base = light ? QColor(Qt::white) : QColor(0x1E, 0x1E, 0x1E);
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, background},
        {QPalette::WindowText, text},
        {QPalette::Base, base},
        {QPalette::AlternateBase, light ? QColor(0xF5, 0xF5, 0xF5) : QColor(0x28, 0x28, 0x28)},
        {QPalette::Text, text},
        {QPalette::PlaceholderText, placeholderOn(base)},
        {QPalette::Button, button},
        {QPalette::ButtonText, text},
        {QPalette::BrightText, light ? Qt::white : Qt::black},
        {QPalette::Light, button.lighter(150)},
        {QPalette::Midlight, button.lighter(125)},
        {QPalette::Mid, button.darker(150)},
        {QPalette::Dark, button.darker(200)},
        {QPalette::Shadow, Qt::black},
        {QPalette::Highlight, light ? QColor(0x1F, 0x5F, 0xA8) : QColor(0x5A, 0x9B, 0xE6)},
        {QPalette::HighlightedText, light ? Qt::white : Qt::black},
        {QPalette::ToolTipBase, light ? QColor(0xFF, 0xFF, 0xDC) : QColor(0x30, 0x30, 0x30)},
        {QPalette::ToolTipText, text},
        {QPalette::Link, light ? QColor(0x06, 0x45, 0xAD) : QColor(0x8A, 0xB4, 0xF8)},
        {QPalette::LinkVisited, light ? QColor(0x55, 0x1A, 0x8B) : QColor(0xC5, 0x8A, 0xF9)},
    };
    QPalette p;
    for (const auto& r : roles)
        p.setColor(r.role, r.colour);
    const QColor greyed(0x8A, 0x8A, 0x8A);
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, greyed);
    return p;
}

// The palette the widget would draw with but for its own background: that
// of the nearest widget above it with a background of its own, or the
// application's. Worked out from the application's palette rather than
// read from the widgets above, which a change of it reaches in no set order.
QPalette paletteAround(const QWidget& widget) {
    if (!widget.isWindow())
        for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
            const QVariant back = up->property(kBackgroundProperty);
            if (back.isValid())
                return paletteOver(back.value<QColor>(), paletteAround(*up));
            if (up->isWindow())
                break;
        }
    return QApplication::palette(&widget);
}

void choosePalette(QWidget& widget) {
    widget.setPalette(paletteOver(widget.property(kBackgroundProperty).value<QColor>(), paletteAround(widget)));
}

} // namespace

QPalette paletteOver(const QColor& background, const QPalette& around) {
    if (!serves(around, background))
        return wholeOver(background);
    // Only the background is the widget's own; the rest it inherits.
    QPalette p = around;
    p.setResolveMask(0);
    p.setColor(QPalette::Window, background);
    // Qt's own light palette greys a field's hint to half its text, too
    // faint to read.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        if (const QColor base = p.color(g, QPalette::Base);
            contrastRatio(drawnOn(p.color(g, QPalette::PlaceholderText), base), base) < kReadableContrast)
            p.setColor(g, QPalette::PlaceholderText, placeholderOn(base));
    return p;
}

void setOwnBackground(QWidget& widget, const QColor& background) {
    widget.setProperty(kBackgroundProperty, background);
    choosePalette(widget);
    widget.setAutoFillBackground(true);
}

void chooseOwnBackgroundsAgain(QWidget& root) {
    if (root.property(kBackgroundProperty).isValid())
        choosePalette(root);
    for (QWidget* w : root.findChildren<QWidget*>())
        if (w->property(kBackgroundProperty).isValid())
            choosePalette(*w);
}

} // namespace fw
