// Meta codes: the maps between stored codes and the symbols a grid shows.
#include "grid/Grid.h"

#include <cmath>

#include "framework/core/Numbers.h"

namespace tv {

void Grid::CreateMetaMaps() {
    xMapToMeta = fw::Dictionary::create();
    xMapFromMeta = fw::Dictionary::create();
    for (const char* c : {"?", "*", "~", "!", "^"}) {
        const QString code = QString::fromLatin1(c);
        xMapToMeta->setValue(code, code);
        QString symbol = Data(code).toString();
        if (!symbol.isEmpty())
            xMapToMeta->setValue(symbol, code);
        else
            symbol = code;
        xMapFromMeta->setValue(code, symbol);
    }
}

QString Grid::MapFromMeta(const QString& code) { return xMapFromMeta->lookup(code, code).toString(); }

QString Grid::MapToMeta(const QString& symbol) { return xMapToMeta->lookup(symbol, QString()).toString(); }

fw::Variant Grid::DecodeVal(const QString& text, bool round) {
    const QString t = text.trimmed();
    const QString code = MapToMeta(t.left(1));
    if (!code.isEmpty())
        return code;
    const double v = fw::val(t);
    if (round)
        return fw::Variant::fromInt64(fw::toInt64(std::round(v)));
    return v;
}

} // namespace tv
