// The keys of a grid's keyed values: which of them its native text can keep,
// and how a message names one.
#include "grid/GridU.h"

#include "framework/core/Dictionary.h"
#include "util/StringU.h"

namespace tv::GridU {

QString ShownKey(const QString& key) { return StringU::ShownOnOneLine(key); }

QString KeyRefusal(const QString& key) {
    if (!key.contains(QLatin1Char('\r')) && !key.contains(QLatin1Char('\n')) && !key.contains(QLatin1Char('\t')))
        return {};
    return QStringLiteral("the key of the keyed value \"%1\" holds a line end or a TAB, which would end its record "
                          "in the file")
        .arg(ShownKey(key));
}

QString KeyRefusalAmong(const fw::Ref<fw::Dictionary>& records) {
    for (qsizetype i = 0; i < records->count(); ++i) {
        const QString key = records->key(i).toString();
        if (key.startsWith(QLatin1Char('_')))
            if (QString why = KeyRefusal(key.mid(1)); !why.isEmpty())
                return why;
    }
    return {};
}

} // namespace tv::GridU
