#include "framework/core/Exceptions.h"

#include "framework/core/Demangle.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace fw {

RuntimeException::RuntimeException(QString message, int errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(captureStack(1)) {
    what_ = message_.toUtf8();
}

void RuntimeException::setMessage(const QString& m) {
    message_ = m;
    what_ = m.toUtf8();
}

bool RuntimeException::isKind(const QString& name) const {
    return name.compare(QLatin1String("RuntimeException"), Qt::CaseInsensitive) == 0;
}

namespace {

// backtrace_symbols gives "binary(mangled+0x12) [0xaddr]": show the demangled
// name when there is one, the raw frame otherwise.
QString describeFrame(const char* raw) {
    QByteArray frame(raw);
    const int open = frame.indexOf('(');
    const int plus = frame.indexOf('+', open);
    if (open >= 0 && plus > open + 1) {
        const QByteArray mangled = frame.mid(open + 1, plus - open - 1);
        return detail::demangle(mangled.constData());
    }
    return QString::fromUtf8(frame);
}

} // namespace

QStringList captureStack(int skip) {
    void* frames[64];
    const int n = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
    QStringList out;
    if (!symbols)
        return out;
    for (int i = 1 + skip; i < n; ++i)
        out << describeFrame(symbols.get()[i]);
    return out;
}

namespace detail {

QString demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : name);
}

} // namespace detail

} // namespace fw
