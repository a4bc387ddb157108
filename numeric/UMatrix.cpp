// Packed index pairs, the cells of a matrix sorted by value, stored values
// as reals and the text table of a matrix.
#include "numeric/UMatrix.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "numeric/MatrixInterface.h"
#include "util/OStream.h"

namespace tv::UMatrix {

namespace {

// Reads each selected cell once into a list of values beside a list of packed positions, sorts
// indices into the two, and returns the positions in ascending order of value.
fw::Array<std::uint64_t> sortCells(std::int64_t rowBound, std::int64_t columnBound,
                                   const std::function<double(std::int64_t, std::int64_t)>& cell,
                                   const QString& selection) {
    // For a 3 by 3 matrix "upper" takes the three cells (0,1), (0,2) and (1,2), and "nodiag" the
    // six off the diagonal; with any other text all nine are taken.
    const bool upper = fw::sameText(selection, QStringLiteral("upper"));
    const bool nodiag = fw::sameText(selection, QStringLiteral("nodiag"));
    std::vector<std::uint64_t> pairs;
    std::vector<double> values;
    for (std::int64_t i = 0; i <= rowBound; ++i)
        for (std::int64_t j = upper ? i + 1 : 0; j <= columnBound; ++j) {
            if (nodiag && j == i)
                continue;
            // Both lists grow together, so one index names a cell's position and its value; a
            // skipped cell must enter neither.
            pairs.push_back(Pack(i, j));
            values.push_back(cell(i, j));
        }
    std::vector<std::size_t> order(pairs.size());
    // The indices start in row order, and the stable sort keeps that order among equal values: 5,
    // 2, 5 gives 1, 0, 2.
    std::iota(order.begin(), order.end(), std::size_t(0));
    // A strict weak order with NaN after every number: a comparison sort over
    // NaN with plain < is undefined.
    std::stable_sort(order.begin(), order.end(), [&values](std::size_t x, std::size_t y) {
        // Two NaN compare as equal, since neither comes before the other, and so stay in row order
        // too.
        const bool nx = std::isnan(values[x]), ny = std::isnan(values[y]);
        if (nx || ny)
            return !nx && ny;
        return values[x] < values[y];
    });
    fw::Array<std::uint64_t> out;
    for (const std::size_t k : order)
        out.append(pairs[k]);
    return out;
}

// An empty list means that no texts were given and passes. With a bound of 2, three or more texts
// pass as well, the surplus going unused, while one or two raise.
void requireCount(const fw::Array<QString>& texts, std::int64_t bound, const char* what) {
    if (texts.count() > 0 && texts.count() < bound + 1)
        throw fw::InvalidArgumentException(QStringLiteral("The table has %1 %2 but only %3 were given")
                                               .arg(bound + 1)
                                               .arg(QLatin1String(what))
                                               .arg(texts.count()));
}

} // namespace

fw::Array2D<std::int64_t> A2I(const fw::Array<std::uint64_t>& pairs) {
    // The array takes last indices, so this is one row per pair and two columns; an empty list
    // gives a row bound of -1 and no rows.
    fw::Array2D<std::int64_t> out(pairs.count() - 1, 1);
    for (qsizetype k = 0; k < pairs.count(); ++k) {
        out(k, 0) = a(pairs[k]);
        out(k, 1) = b(pairs[k]);
    }
    return out;
}

// The array reports counts where sortCells expects last indices, hence the - 1; the other overload
// passes its bounds as they are.
fw::Array<std::uint64_t> Sort(const fw::Array2D<double>& matrix, const QString& selection) {
    return sortCells(
        matrix.rows() - 1, matrix.columns() - 1, [&matrix](std::int64_t i, std::int64_t j) { return matrix(i, j); },
        selection);
}

fw::Array<std::uint64_t> Sort(const MatrixInterface& matrix, const QString& selection) {
    return sortCells(
        matrix.RowBound(), matrix.ColBound(),
        [&matrix](std::int64_t i, std::int64_t j) { return matrix.GetData(i, j); }, selection);
}

// The product is formed in double, so it cannot wrap at the 16-bit limit: a stored 250 with scale
// 0.01 reads as 2.5.
double D(std::uint16_t value, double scale) { return double(value) * scale; }

fw::Array<double> DA(const fw::Array<std::uint16_t>& values, double scale) {
    fw::Array<double> out(values.count());
    for (qsizetype k = 0; k < values.count(); ++k)
        out[k] = D(values[k], scale);
    return out;
}

// Turns the matrix into a cell function and leaves the layout to WriteTable, whose parameters come
// in another order: the format stands before the label lists.
void Write(const MatrixInterface& matrix, OStream& stream, const fw::Array<QString>& rowNotes,
           const fw::Array<QString>& footerLabels, const QString& format, bool transposed,
           const fw::Array<QString>& rowLabels, const fw::Array<QString>& columnHeads) {
    const std::int64_t rows = matrix.RowBound(), columns = matrix.ColBound();
    // Transposing only swaps the indices inside the cell function while the bounds are passed on
    // unswapped, so unequal bounds would read outside the matrix.
    if (transposed && rows != columns)
        throw fw::InvalidArgumentException(
            QStringLiteral("A transposed table needs a square matrix, not %1 × %2").arg(rows + 1).arg(columns + 1));
    std::function<double(std::int64_t, std::int64_t)> cell;
    if (transposed)
        cell = [&matrix](std::int64_t k, std::int64_t l) { return matrix.GetData(l, k); };
    else
        cell = [&matrix](std::int64_t k, std::int64_t l) { return matrix.GetData(k, l); };
    WriteTable(stream, rows, columns, cell, format, rowNotes, footerLabels, rowLabels, columnHeads);
}

// Writes heads, rule, rows and then the optional footer. The cell function is called once per
// cell, row by row, with indices from 0 up to the bounds.
void WriteTable(OStream& stream, std::int64_t rowBound, std::int64_t columnBound,
                const std::function<double(std::int64_t, std::int64_t)>& cell, const QString& format,
                const fw::Array<QString>& rowNotes, const fw::Array<QString>& footerLabels,
                const fw::Array<QString>& rowLabels, const fw::Array<QString>& columnHeads) {
    // All four lists are checked before the first write, so a list that is too short raises with
    // nothing yet on the stream.
    requireCount(rowNotes, rowBound, "rows for notes");
    requireCount(rowLabels, rowBound, "rows for labels");
    requireCount(footerLabels, columnBound, "columns for footer labels");
    requireCount(columnHeads, columnBound, "columns for heads");
    // The chosen format serves the cells and also gives the length of the rule.
    const QString f = format.isEmpty() ? stream.GetFormat() : format;
    const QString dash(QChar(0x2014));
    const QString indent = QStringLiteral("     ");
    stream.Write(indent);
    for (std::int64_t k = 0; k <= columnBound; ++k) {
        if (columnHeads.count() > 0)
            stream.WriteString(columnHeads[k]);
        else
            stream.WriteInteger(k + 1);
    }
    stream.Writeln();
    // The corner is five characters wide like the indent above it, and the rule has one dash per
    // format character and column: four columns with a format of six characters give 24.
    stream.Write(QStringLiteral(" ") + dash.repeated(3) + QStringLiteral("|"));
    stream.Writeln(dash.repeated(qsizetype((columnBound + 1) * f.size())));
    for (std::int64_t k = 0; k <= rowBound; ++k) {
        // Without labels the rows are numbered from 1 in three places, which with the bar after
        // them match the five of the indent.
        if (rowLabels.count() > 0)
            stream.Write(rowLabels[k]);
        else
            stream.Write(double(k + 1), QStringLiteral("##0"));
        stream.Write(QStringLiteral(" |"));
        for (std::int64_t l = 0; l <= columnBound; ++l)
            stream.Write(cell(k, l), f);
        if (rowNotes.count() > 0)
            stream.Writeln(QStringLiteral("  ") + rowNotes[k]);
        else
            stream.Writeln();
    }
    if (footerLabels.count() == 0)
        return;
    const QString bar = QStringLiteral("|");
    stream.Write(indent);
    for (std::int64_t c = 0; c <= columnBound; ++c)
        stream.WriteString(bar);
    stream.Writeln();
    // The last column's label comes first, because each line can only run on to the right. The
    // bars before it lead down to labels still to come: for A, B, C the lines hold two bars and C,
    // one bar and B, then A.
    for (std::int64_t c = columnBound; c >= 0; --c) {
        stream.Write(indent);
        for (std::int64_t k = 0; k < c; ++k)
            stream.WriteString(bar);
        stream.WriteString(QString(), -1);
        stream.Writeln(footerLabels[c]);
    }
}

} // namespace tv::UMatrix
