#include "framework/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fw::detail {

namespace {
QString demangled(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString out = QString::fromUtf8(status == 0 && d ? d : name);
    std::free(d);
    return out;
}
} // namespace

void throwNilObject() {
    throw NilObjectException(QStringLiteral("The object is nil"));
}

void throwIllegalCast(const char* from, const char* to) {
    throw IllegalCastException(QStringLiteral("An object of class %1 is not a %2")
                                   .arg(demangled(from), demangled(to)));
}

} // namespace fw::detail
