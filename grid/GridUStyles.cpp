// The grid's "Style" value kept at the field count of the current default.
#include <QStringList>

#include "grid/Grid.h"
#include "grid/GridU.h"

namespace tv::GridU {

void FixGridStyles(const fw::Ref<Grid>& grid) {
    const QString key = QStringLiteral("Style");
    const fw::Variant own = grid->Data(key);
    const fw::Variant fallback = grid->DataDefault(key);
    if (own.isObject() || fallback.isObject())
        return;
    const QStringList defaults = fallback.toString().split(QLatin1Char(','));
    QStringList fields = own.toString().split(QLatin1Char(','));
    if (fields.size() == defaults.size())
        return;
    while (fields.size() > defaults.size())
        fields.removeLast();
    while (fields.size() < defaults.size())
        fields.append(defaults[fields.size()]);
    grid->setData(key, fields.join(QLatin1Char(',')));
}

} // namespace tv::GridU
