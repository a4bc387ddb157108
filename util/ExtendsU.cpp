// Extension operations of numbers, booleans and two-dimensional arrays.
#include "util/ExtendsU.h"

#include <QDebug>

#include "text/OStream.h"
#include "util/NumU.h"

namespace tv::ExtendsU {

QString Str(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

QString RoundStr(double value, int places) { return NumU::RoundStr(value, places); }

void Clone(fw::Array2D<double>& destination, const fw::Array2D<double>& source) { destination = source; }

void Write(const fw::Array2D<bool>& matrix, OStream* stream) {
    // Without a stream the listing goes to the program's diagnostic output
    // until the log window can take it.
    OStream fallback(QStringLiteral("-0"), 1000);
    OStream& out = stream ? *stream : fallback;
    for (qsizetype i = 0; i < matrix.rows(); ++i) {
        for (qsizetype j = 0; j < matrix.columns(); ++j)
            out.Write(matrix(i, j) ? QStringLiteral(" t") : QStringLiteral(" f"));
        out.Writeln();
    }
    out.Writeln();
    if (!stream)
        qInfo().noquote() << fallback.GetString(true);
}

} // namespace tv::ExtendsU
