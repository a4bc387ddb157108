// Messages and factors shared by the matrix kinds.
#include "numeric/MatrixKernels.h"

#include "util/DataException.h"

namespace tv::MatrixKernels {

QString Shape(qsizetype rows, qsizetype columns) { return QStringLiteral("%1 by %2").arg(rows).arg(columns); }

void Fail(const QString& message) { throw MatrixException(message); }

void RequireColumns(qsizetype rows, qsizetype columns, const char* operation) {
    if (columns < rows)
        throw fw::OutOfBoundsException(QStringLiteral("%1 needs a square matrix, not a %2 matrix")
                                           .arg(QLatin1String(operation), Shape(rows, columns)));
}

float MeanFactor(qsizetype count) { return count > 0 ? float(1.0 / double(count)) : 1.0f; }

} // namespace tv::MatrixKernels
