#include "richtext/items/FTObject.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "richtext/FTUtilities.h"

namespace tv {

QString FTObject::encodeShadow(bool on, fw::Color color, double offset, double blur, double transparency,
                               double angle, double size) {
    return QStringList{on ? QStringLiteral("t") : QStringLiteral("f"), FTUtilities::colorToString(color),
                       fw::str(offset), fw::str(blur), fw::str(transparency), fw::str(angle), fw::str(size)}
        .join(QLatin1Char(' '));
}

ShadowValues FTObject::decodeShadow(const QString& text) {
    // A stored text with fewer than seven fields used to stop the whole
    // document from opening; the missing fields now keep their defaults.
    const auto fields = QStringView(text).split(QLatin1Char(' '));
    auto number = [&](int i) {
        if (i >= fields.size())
            return 0.0;
        const double v = fw::val(fields[i]);
        return std::isfinite(v) ? v : 0.0;
    };
    ShadowValues s;
    s.on = !fields.isEmpty() && fields[0].startsWith(QLatin1Char('t'));
    if (fields.size() > 1)
        s.color = FTUtilities::stringToColor(fields[1].toString(), fw::Color());
    s.offset = number(2);
    s.blur = number(3);
    s.transparency = number(4);
    s.angle = number(5);
    s.size = number(6);
    return s;
}

} // namespace tv
