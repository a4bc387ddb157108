/*
 * Appends tagged menu items and reads device pixel ratios.
 */
#include "richtext/ui/FTMenus.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include "framework/core/Graphics.h"
#include "framework/gui/MenuItem.h"

namespace tv {

void modExtends::AddItemAndTag(fw::MenuItem& menu, const QString& text, const QVariant& tag) {
    menu.append(new fw::MenuItem(text, text));
    // The new item is last: with two items before it, count() is 3 and its index 2.
    menu.item(menu.count() - 1)->setTag(tag);
}

double modHiDPT::ScalingFactor(fw::Graphics& g) {
    const QPaintDevice* device = g.painter().device();
    // A painter that is not active has no device.
    return device ? device->devicePixelRatioF() : 1.0;
}

double modHiDPT::ScalingFactor(const QWidget& window) { return window.devicePixelRatioF(); }

} // namespace tv
