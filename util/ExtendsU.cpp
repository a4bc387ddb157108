// Extension operations of numbers, booleans and two-dimensional arrays.
#include "util/ExtendsU.h"

#include <QDebug>

#include "util/OStream.h"
#include "util/GeneralU.h"
#include "util/NumU.h"

namespace tv::ExtendsU {

QString Str(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

QString RoundStr(double value, int places) { return NumU::RoundStr(value, places); }

void Clone(fw::Array2D<double>& destination, const fw::Array2D<double>& source) { destination = source; }

void Write(const fw::Array2D<bool>& matrix, OStream* stream) {
    // A null stream stands for the shared log, which is flushed at the end; a stream passed in is
    // left for its owner to flush.
    OStream& out = stream ? *stream : GeneralU::LogOutput();
    for (qsizetype i = 0; i < matrix.rows(); ++i) {
        for (qsizetype j = 0; j < matrix.columns(); ++j)
            out.Write(matrix(i, j) ? QStringLiteral(" t") : QStringLiteral(" f"));
        out.Writeln();
    }
    // Written even for a matrix without rows, whose whole output is this one line end.
    out.Writeln();
    if (!stream)
        out.Flush();
}

} // namespace tv::ExtendsU
