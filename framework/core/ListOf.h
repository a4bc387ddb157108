#pragma once
// A Qt list of the given items, made one append at a time. Qt 6.4 makes a
// list from braces (QStringList{a, b}) in one block that it never checks:
// when the C allocator has none, it writes the items into nothing and the
// program crashes. An append that cannot grow the list throws
// std::bad_alloc, which the program's catch says in words. So the lists a
// window makes as it opens are made here, and a shortage there is a
// refusal, not a crash.
//
//   fw::numberField(*field, NumberTakes::Whole, fw::listOf({QStringLiteral("Return"), name}));
#include <initializer_list>

#include <QList>
#include <QString>

namespace fw {

template <class T>
QList<T> listOf(std::initializer_list<T> items) {
    QList<T> list;
    for (const T& item : items)
        list.append(item);
    return list;
}

} // namespace fw
