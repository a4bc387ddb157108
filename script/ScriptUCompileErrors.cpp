// The texts of the engine's compile-error numbers.
#include "framework/script/CompileError.h"
#include "script/ScriptU.h"

namespace tv::ScriptU {

QString GetCompileError(qint64 number) {
    // Two numbers of the table have no text of their own.
    if (number == 158 || number == 160)
        return QString();
    if (number >= 1 && number <= 160) {
        const QString text = fw::script::compileErrorText(int(number));
        if (!text.isEmpty())
            return text;
    }
    return QStringLiteral("Error number ") + QString::number(number);
}

} // namespace tv::ScriptU
