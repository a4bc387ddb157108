#pragma once
// A named two-way table of counts with a name for every row and column, as
// the integer data-set file holds it, and the correspondence analysis run on
// it.
//
// The file: the first character of the first line is the field delimiter;
// the header's fields are (empty), "I", (unused), rows, columns, name; then
// one line per row (its counts, then its name) and a line of column names.
// Lines end in CR. Missing lines and fields read as 0 or empty.
#include <functional>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "numeric/NamedIntegerMatrix.h"

namespace tv {

class CorrAn;
class OStream;

class IntegerDataSet : public NamedIntegerMatrix {
public:
    IntegerDataSet() { IntegerDataSet::Constructor(); }

    QString className() const override { return QStringLiteral("IntegerDataSet"); }

    using NamedIntegerMatrix::Constructor;
    // An empty set: no rows, no columns.
    virtual void Constructor() { NamedIntegerMatrix::Constructor(0, 0); }
    // Reads a whole file text (lines ending in CR). False, and nothing
    // changed, when the header's tag is not "I". Row or column counts that
    // are negative or announce more cells than the text has characters raise
    // DataException, and nothing changes.
    virtual bool Decode(const QString& text);
    virtual fw::Ref<CorrAn> MakeCorrAn();
    // Why correspondence analysis cannot run on this table (a row or column
    // without counts), in words; empty when it can.
    virtual QString CorranProblem() const;
    // The correspondence-analysis report: P, P times P-transposed, the per
    // cents of the inertias kept and their vectors. A table CorranProblem
    // refuses raises DataException before anything is written.
    virtual void WriteCorran(OStream& stream);
    // The report in a new result window "Correspondence Analysis", opened
    // through GeneralU::ReportStream only after the table has passed its check; without
    // it the report goes to the log.
    virtual void DoCorran();


    fw::FolderItem itsFile;
};

} // namespace tv
