#pragma once
// Script arrays of texts to and from QStringList, for commands that take or
// answer a list.
#include <vector>

#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Variant.h"
#include "framework/script/CommandTable.h"

namespace tv::ScriptArrays {

// The texts of a command's variable list as values, for the calls that take
// their keys as values: as an array, or as a vector.
inline fw::Array<fw::Variant> ValueArray(const fw::script::ParamArray<QString>& texts) {
    QList<fw::Variant> out;
    out.reserve(qsizetype(texts.size()));
    for (const QString& t : texts)
        out.append(fw::Variant(t));
    return fw::Array<fw::Variant>(std::move(out));
}

inline std::vector<fw::Variant> ValueVector(const fw::script::ParamArray<QString>& texts) {
    return std::vector<fw::Variant>(texts.begin(), texts.end());
}

// The texts of the array; none for a Nil array.
inline QStringList ToList(const fw::script::ArrayRef<QString>& array) {
    QStringList out;
    if (array.isNil())
        return out;
    for (std::int64_t i = 0; i <= array.ubound(); ++i)
        out.append(array.get(i));
    return out;
}

// A new array of the texts.
inline fw::script::ArrayRef<QString> FromList(const QStringList& texts) {
    auto array = fw::script::ArrayRef<QString>::create();
    array.redim(texts.size() - 1);
    for (qsizetype i = 0; i < texts.size(); ++i)
        array.set(texts[i], i);
    return array;
}

// A new array of the items, each made the script's element type.
template <class To, class From>
fw::script::ArrayRef<To> FromArray(const fw::Array<From>& items) {
    auto array = fw::script::ArrayRef<To>::create();
    array.redim(items.count() - 1);
    for (qsizetype i = 0; i < items.count(); ++i)
        array.set(To(items[i]), i);
    return array;
}

// A new two-dimensional array of the table's cells (row first).
template <class To, class From>
fw::script::ArrayRef<To, 2> FromTable(const fw::Array2D<From>& table) {
    auto array = fw::script::ArrayRef<To, 2>::create();
    array.redim(table.rows() - 1, table.columns() - 1);
    for (qsizetype i = 0; i < table.rows(); ++i)
        for (qsizetype j = 0; j < table.columns(); ++j)
            array.set(To(table(i, j)), i, j);
    return array;
}

} // namespace tv::ScriptArrays
