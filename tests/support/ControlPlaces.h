#pragma once
// A control's name, place and size in window coordinates, and " hidden"
// when it would not show with `within` (one of its parents): one line for
// comparing two layouts of the same controls.
#include <QString>
#include <QWidget>

#include "framework/gui/Control.h"

namespace tvtest {

inline QString controlPlace(const fw::Control& c, const QWidget* within) {
    return QStringLiteral("%1 %2,%3 %4x%5%6")
        .arg(c.name())
        .arg(c.left())
        .arg(c.top())
        .arg(c.width())
        .arg(c.height())
        .arg(c.isVisibleTo(within) ? QString() : QStringLiteral(" hidden"));
}

} // namespace tvtest
