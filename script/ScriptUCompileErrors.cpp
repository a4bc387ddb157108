// The texts of the engine's compile-error numbers.
#include "framework/script/CompileError.h"
#include "script/ScriptU.h"

namespace tv::ScriptU {

QString CompileErrorText(qint64 number) {
    // Two numbers of the table have no text of their own.
    if (number < 1 || number >= 158)
        return number == 159 ? fw::script::compileErrorText(159) : QString();
    return fw::script::compileErrorText(int(number));
}

QString GetCompileError(qint64 number) {
    if (number == 158 || number == 160)
        return QString();
    const QString text = CompileErrorText(number);
    return text.isEmpty() ? QStringLiteral("Error number ") + QString::number(number) : text;
}

} // namespace tv::ScriptU
