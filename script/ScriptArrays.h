#pragma once
// Script arrays of texts to and from QStringList, for commands that take or
// answer a list.
#include <QStringList>

#include "framework/script/CommandTable.h"

namespace tv::ScriptArrays {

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

} // namespace tv::ScriptArrays
