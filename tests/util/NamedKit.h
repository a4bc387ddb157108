#pragma once
// Named objects for the tests of named lists and menus.
#include <initializer_list>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "util/cNamed.h"

namespace tvtest {

inline fw::Array<fw::Ref<tv::cNamed>> named(std::initializer_list<const char*> names) {
    fw::Array<fw::Ref<tv::cNamed>> a;
    for (const char* n : names)
        a.append(fw::Ref<tv::cNamed>::make(QString::fromUtf8(n)));
    return a;
}

} // namespace tvtest
