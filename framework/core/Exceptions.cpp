#include "framework/core/Exceptions.h"

#include "framework/core/Demangle.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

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

// Naming a frame is slow: backtrace_symbols searches the symbol table of the
// frame's program or library name by name, and this program exports all of
// its names. A reader refusing bad input raises from the same few places
// again and again, so each return address is named once and its name kept
// for the process's life, as the code it names stays loaded. Only the walk of
// the stack is done for every exception.
QStringList captureStack(int skip) {
    void* frames[64];
    const int n = backtrace(frames, 64);
    const int first = 1 + skip;
    QStringList out;
    if (n <= first)
        return out;
    static std::mutex* const lock = new std::mutex;
    static auto* const names = new std::unordered_map<void*, QString>;
    const std::lock_guard<std::mutex> guard(*lock);
    std::vector<void*> unnamed;
    for (int i = first; i < n; ++i)
        if (!names->contains(frames[i]))
            unnamed.push_back(frames[i]);
    if (!unnamed.empty()) {
        std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(unnamed.data(), int(unnamed.size())),
                                                        std::free);
        if (!symbols)
            return out;
        for (std::size_t i = 0; i < unnamed.size(); ++i)
            names->emplace(unnamed[i], describeFrame(symbols.get()[i]));
    }
    out.reserve(n - first);
    for (int i = first; i < n; ++i)
        out << names->at(frames[i]);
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
