#pragma once
// A compile error: its number (one of the numbers that have a text), the
// 1-based source line and any detail. The compiler stops at the first one.
#include <QString>

namespace fw::script {

struct CompileError {
    int number = 1;
    int line = 1;
    QString info;
};

// The English text of a compile-error number; "" for numbers without one.
QString compileErrorText(int number);

[[noreturn]] inline void compileError(int number, int line, QString info = {}) {
    throw CompileError{number, line, std::move(info)};
}

} // namespace fw::script
