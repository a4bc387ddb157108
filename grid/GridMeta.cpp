// Meta codes: the maps between stored codes and the symbols a grid shows.
#include "grid/Grid.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/DecodedNumber.h"
#include "grid/cClasses.h"

namespace tv {

// Translates between the five stored meta codes and the symbols the grid's data sets for them, and
// uses the result to decode typed text and to list or count values. The maps hold copies of the
// symbols, so CreateMetaMaps has to run before the first lookup and again after a symbol changes.
// Resetting metaKnown_ belongs to that, as MetaOfFirst would otherwise go on answering from the
// old symbols. DecodeVal asks MetaOfFirst first and tries a number only when no code comes back.
void Grid::CreateMetaMaps() {
    metaKnown_.reset();
    valueLeads_ = {};
    xMapToMeta = fw::Dictionary::create();
    xMapFromMeta = fw::Dictionary::create();
    for (const char* c : {"?", "*", "~", "!", "^"}) {
        const QString code = QString::fromLatin1(c);
        // The code itself stays readable beside its symbol. If "?" is shown as "-", both "?" and
        // "-" map to "?", and "?" maps back to "-".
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

// The empty default is how callers learn that a text is no meta symbol, whereas MapFromMeta hands
// an unknown code back unchanged.
QString Grid::MapToMeta(const QString& symbol) { return xMapToMeta->lookup(symbol, QString()).toString(); }

QString Grid::MetaOfFirst(QStringView text) {
    // Empty text gets an index just past the table, which avoids front() on an empty view and
    // leads to the plain lookup. Characters beyond the table take that path too and are not
    // cached.
    const std::size_t c = text.isEmpty() ? metaOfAscii_.size() : text.front().unicode();
    if (c >= metaOfAscii_.size())
        return MapToMeta(text.left(1).toString());
    // A separate mark is needed because an empty entry is also a valid answer, meaning that the
    // character is no symbol.
    if (!metaKnown_[c]) {
        metaOfAscii_[c] = MapToMeta(QString(QChar(char16_t(c))));
        metaKnown_.set(c);
    }
    return metaOfAscii_[c];
}

fw::Variant Grid::DecodeVal(QStringView text, bool round) {
    const QStringView t = GridDecoding::isBare(text) ? text : text.trimmed();
    // The first character alone decides, so "?x" decodes to "?".
    const QString code = MetaOfFirst(t);
    if (!code.isEmpty())
        return code;
    return GridDecoding::decodedNumber(t, round);
}

void Grid::GetMetaValues(std::int64_t flags, fw::Array<QString>& list) {
    const struct {
        const char* code;
        std::int64_t bit;
    } rows[] = {{"?", 1}, {"!", 8}, {"*", 2}, {"^", 16}, {"~", 4}};
    // The list follows the order of the rows and not of the bits: flags 12 gives "!" (8) before
    // "~" (4).
    for (const auto& row : rows) {
        if (!(flags & row.bit))
            continue;
        const QString code = QString::fromLatin1(row.code);
        list.append(MapFromMeta(code) + QLatin1Char(' ') + Data(code + code).toString());
    }
}

// A meta value is offered when the grid enables it or the construct holds it.
fw::Array<QString> Grid::GetCValues(std::int64_t construct) {
    fw::Array<QString> list;
    auto c = Constructs->GetConstruct(construct);
    GetMetaValues(c->GetMetaUsed() | Data(QStringLiteral("Meta")).toInt64(), list);
    c->GetValues(list);
    return list;
}

std::int64_t Grid::GetNumberOpenE(std::int64_t element) {
    std::int64_t n = 0;
    for (std::int64_t k = 0; k < Constructs->Count(); ++k) {
        const fw::Variant v = Constructs->GetConstruct(k)->Value(element);
        // Compares with the stored code, not with the symbol the grid shows for it.
        if (v.isString() && v.toString() == QLatin1String("?"))
            ++n;
    }
    return n;
}

QString Grid::GetValueName(const QString& reference, QString& constructName) {
    const QString tab = QStringLiteral("\t");
    const std::int64_t n = fw::toInt64(std::trunc(fw::val(fw::nthField(reference, tab, 3))));
    const QString t = fw::nthField(reference, tab, 2);
    // Field 2, when filled, is a construct's index and field 3 a value in it: 4 and 2 ask
    // construct 4 for label 3. When it is empty, field 3 is the number of a class.
    if (!t.isEmpty()) {
        auto c = Constructs->GetConstruct(fw::toInt64(std::trunc(fw::val(t))));
        constructName = c->GetName();
        return c->GetCatLabel(n + 1);
    }
    constructName = QString();
    // No class at that number: the nil object's error, below 0 as above.
    const auto c = n >= 0 ? Classes->GetClass(n) : fw::Ref<cClass>();
    return c->name;
}

} // namespace tv
