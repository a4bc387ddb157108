// The dictionary form of a grid: one entry per item field, per value and per
// own keyed value, through which scripts read and load whole grids.
#include <QStringList>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"
#include "util/ExtendsU.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

QStringList keyList(const fw::Ref<fw::Dictionary>& dictionary, const QString& key) {
    const QString list = GridU::TextOf(dictionary->lookup(key, QString()));
    return list.isEmpty() ? QStringList() : list.split(GeneralU::gDEL);
}

} // namespace

void Grid::EncodeDictionary(const fw::Ref<fw::Dictionary>& dictionary) {
    dictionary->setValue(QStringLiteral("Grid"), 0);
    const std::int64_t nc = Constructs->Count();
    const std::int64_t ne = Elements->Count();
    // Constructs and elements share the field names "Name", "Note", "Weight"
    // and "Select", so plain numbers for both would let element 0 overwrite
    // construct 0: constructs are keyed "C0", "C1", …
    QStringList constructKeys;
    for (std::int64_t c = 0; c < nc; ++c) {
        constructKeys.append(QStringLiteral("C") + QString::number(c));
        Constructs->GetConstruct(c)->GetDictionary(dictionary, QStringLiteral(".") + constructKeys.last());
    }
    dictionary->setValue(QStringLiteral("C"), constructKeys.join(GeneralU::gDEL));
    QStringList elementKeys;
    for (std::int64_t e = 0; e < ne; ++e) {
        const QString key = QString::number(e);
        elementKeys.append(key);
        Elements->GetElement(e)->GetDictionary(dictionary, QStringLiteral(".") + key);
        for (std::int64_t c = 0; c < nc; ++c)
            dictionary->setValue(QStringLiteral("V.") + key + QStringLiteral(".") + constructKeys[c],
                                 Constructs->GetConstruct(c)->GetRawValStr(e));
    }
    dictionary->setValue(QStringLiteral("E"), elementKeys.join(GeneralU::gDEL));
    ExtendsU::CopyAll(dictionary, mData, QStringLiteral("_"));
}

void Grid::DecodeDictionary(const fw::Ref<fw::Dictionary>& dictionary) {
    if (!dictionary->hasKey(QStringLiteral("Grid")))
        return;
    // A keyed value's key that the grid's text could not keep is refused in
    // words, and the grid stays as it was.
    if (const QString why = GridU::KeyRefusalAmong(dictionary); !why.isEmpty())
        throw fw::InvalidArgumentException(StringU::sCapitalize(why));
    Empty();
    const QStringList constructKeys = keyList(dictionary, QStringLiteral("C"));
    const QStringList elementKeys = keyList(dictionary, QStringLiteral("E"));
    const fw::Ref<Grid> grid = self();
    for (const QString& key : elementKeys) {
        auto e = fw::Ref<Element>::make();
        e->Constructor(grid, dictionary, QStringLiteral(".") + key);
        Elements->Push(fw::Variant(e));
    }
    for (const QString& key : constructKeys) {
        const QString suffix = QStringLiteral(".") + key;
        auto c = Construct::OfKind(
            GridU::TextOf(dictionary->lookup(QStringLiteral("Type") + suffix, QString())).left(1));
        if (!c)
            continue;
        c->Constructor(grid, elementKeys.size(), dictionary, suffix);
        Constructs->Push(fw::Variant(c));
        for (qsizetype j = 0; j < elementKeys.size(); ++j)
            c->DecodeValStr(j, GridU::TextOf(dictionary->lookup(QStringLiteral("V.") + elementKeys[j] + suffix, QString())));
    }
    ExtendsU::CopyPrefixed(mData, dictionary, QStringLiteral("_"));
}

} // namespace tv
