// Text listings of matrices and vectors through an output stream.
#include <algorithm>

#include "util/OStream.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv::NumU {

namespace {

// Lays out matrices and vectors as fixed-width text on an output stream. The matrix overloads all
// end in the one that takes a cell function, and its labels, numbers and rules share one column
// width taken from the stream. WriteVector goes its own way, with one value to a line. Nothing is
// kept between calls, and the number format must be set on the stream beforehand.
const QString kBlanks5 = QStringLiteral("     ");
const QChar kDash = QChar(0x2014);

QString rowNumber(qsizetype i) { return StringU::NStr(double(i + 1), QStringLiteral("##0"), QStringLiteral(" ")); }

} // namespace

// Every line starts with a margin of five characters: blanks in the header, " ———|" in the rule,
// and the row label with " |" in the body. A left label of another length than three shifts its
// row against the header.
void WriteMatrix(OStream& stream, qsizetype rows, qsizetype columns, qsizetype lastColumn,
                 const std::function<double(qsizetype, qsizetype)>& cell, const fw::Array<QString>& rightLabels,
                 const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                 const fw::Array<QString>& topLabels) {
    // lastColumn is an index, so one is added, and the clamp keeps it inside the table: 7 in a
    // table of 5 columns writes 5, and -1 writes none.
    const qsizetype cols = std::clamp<qsizetype>(lastColumn + 1, 0, columns);
    const bool top = topLabels.ubound() == columns - 1;
    const bool left = leftLabels.ubound() == rows - 1;
    const bool right = rightLabels.ubound() == rows - 1;
    const bool bottom = bottomLabels.ubound() == cols - 1;
    const std::int64_t w = stream.GetWidth();

    stream.Write(kBlanks5);
    for (qsizetype c = 0; c < cols; ++c) {
        if (top)
            stream.WriteString(topLabels[c]);
        else
            stream.WriteInteger(c + 1);
    }
    stream.Writeln();

    stream.Write(QStringLiteral(" ") + QString(3, kDash) + QStringLiteral("|"));
    // One dash for each character of the written columns: 3 columns of width 8 take 24.
    stream.Writeln(QString(qsizetype(cols * w), kDash));

    for (qsizetype i = 0; i < rows; ++i) {
        stream.Write(left ? leftLabels[i] : rowNumber(i));
        stream.Write(QStringLiteral(" |"));
        for (qsizetype c = 0; c < cols; ++c)
            stream.Write(cell(i, c));
        if (right)
            stream.Write(QStringLiteral("  ") + rightLabels[i]);
        stream.Writeln();
    }

    if (!bottom)
        return;
    stream.Write(kBlanks5);
    for (qsizetype c = 0; c < cols; ++c)
        stream.WriteString(QStringLiteral("|"));
    stream.Writeln();
    // The labels hang like a staircase, last column first, so that each line needs bars only for
    // the columns still waiting to its left.
    for (qsizetype c = cols - 1; c >= 0; --c) {
        stream.Write(kBlanks5);
        for (qsizetype b = 0; b < c; ++b)
            stream.WriteString(QStringLiteral("|"));
        // An empty text in a field one shorter than usual stops just before the bar's place. With
        // fields of 6 that is 5 blanks, and the label starts in the sixth position, right under
        // its bar.
        stream.WriteString(QString(), -1);
        stream.Write(bottomLabels[c]);
        stream.Writeln();
    }
}

void WriteMatrix(OStream& stream, const fw::Array2D<double>& m, const fw::Array<QString>& rightLabels,
                 const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                 const fw::Array<QString>& topLabels) {
    // The lambda holds the matrix by reference, which is enough because the cells are read only
    // during this call.
    WriteMatrix(
        stream, m.rows(), m.columns(), m.columns() - 1, [&m](qsizetype i, qsizetype j) { return m(i, j); },
        rightLabels, bottomLabels, leftLabels, topLabels);
}

void WriteMatrix(OStream& stream, const fw::Array2D<double>& m, const fw::Array<QString>& rightLabels,
                 const fw::Array<QString>& bottomLabels) {
    WriteMatrix(stream, m, rightLabels, bottomLabels, {}, {});
}

void WriteMatrix(OStream& stream, const fw::Array2D<double>& m) { WriteMatrix(stream, m, {}, {}, {}, {}); }

void WriteVector(OStream& stream, const fw::Array<double>& v, const fw::Array<QString>& afterLabels,
                 const fw::Array<QString>& beforeLabels, bool sorted) {
    const qsizetype u = v.ubound();
    const bool before = beforeLabels.ubound() == u;
    const bool after = afterLabels.ubound() == u;
    // Sorting a copy leaves the caller's array exactly as it was.
    fw::Array<double> values = v;
    // Sorting carries the original positions along, so each after label stays with its value: 3,
    // 1, 2 sorts to 1, 2, 3 with positions 1, 2, 0. Unsorted, the positions are simply 0 to u.
    fw::Array<std::int64_t> idx = GetIdxVec(u);
    if (sorted)
        fw::sortWith(values, idx);
    for (qsizetype i = 0; i <= u; ++i) {
        if (before)
            stream.WriteString(beforeLabels[i]);
        else
            stream.Write(rowNumber(i));
        stream.Write(QStringLiteral(": "));
        stream.Write(values[i]);
        if (after)
            stream.Write(QStringLiteral(" ") + afterLabels[qsizetype(idx[i])]);
        stream.Writeln();
    }
}

} // namespace tv::NumU
