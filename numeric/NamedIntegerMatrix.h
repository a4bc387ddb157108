#pragma once
// An integer table with a name and a label for every row and column; the
// constructor sizes the label lists with the table, nothing else keeps them
// in step.
#include "numeric/IntegerMatrix.h"

namespace tv {

class NamedIntegerMatrix : public IntegerMatrix {
public:
    NamedIntegerMatrix() = default;
    NamedIntegerMatrix(std::int64_t rows, std::int64_t columns) { NamedIntegerMatrix::Constructor(rows, columns); }

    QString className() const override { return QStringLiteral("NamedIntegerMatrix"); }

    // The table and both label lists sized; new labels are empty, Name stays.
    void Constructor(std::int64_t rows, std::int64_t columns) override;

    QString Name;
    fw::Array<QString> RowNames;
    fw::Array<QString> ColNames;
};

} // namespace tv
