// The group comparison: the text report of its groups, probabilities,
// effect sizes, significant cells and the groups' means and deviations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/GridClassCompare.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/DataException.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A value together with its place in the matrix, so that after sorting the row and column still
// lead to the labels and to the same cell of the other matrices.
struct Cell {
    double value;
    std::int64_t row;
    std::int64_t column;
};

// The cells holding a number of at least 0, ascending (ties in row order).
std::vector<Cell> ascendingCells(const fw::Array2D<double>& m) {
    std::vector<Cell> cells;
    // The test m(i, j) >= 0 drops negative values and also NaN, since any comparison with NaN is
    // false. A NaN left in would break the ordering that the sort relies on.
    for (std::int64_t i = 0; i < m.rows(); ++i)
        for (std::int64_t j = 0; j < m.columns(); ++j)
            if (m(i, j) >= 0)
                cells.push_back({m(i, j), i, j});
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.value < b.value; });
    return cells;
}

// Text already longer than the width is returned whole, not cut, so a long heading pushes the
// later columns to the right.
QString rightAligned(const QString& text, std::int64_t width) { return text.rightJustified(qsizetype(width)); }

} // namespace

// Writes the report to a stream of its own. Flushing comes before the changed mark is cleared, so
// that text still buffered is out by then.
void GridClassCompare::OutputData(std::int64_t mode, double threshold, const QString& name1, const QString& name2,
                                  const fw::Array<fw::Ref<OStyle>>& styles) {
    fw::Ref<OStream> window;
    OStream& stream = GeneralU::ReportStream(QStringLiteral("Results"), QStringLiteral("-##0.00"), 1000, window);
    WriteReport(stream, mode, threshold, name1, name2, styles);
    stream.Flush();
    stream.SetChanged(false);
}

// Each bit of mode governs a section or an option of one, and the sections come in a fixed order
// whatever the caller asks for. The styles array must hold at least two entries: the first for
// body text, the second for headings.
void GridClassCompare::WriteReport(OStream& stream, std::int64_t mode, double threshold, const QString& name1,
                                   const QString& name2, const fw::Array<fw::Ref<OStyle>>& styles) {
    const OStyle& body = *styles[0];
    const OStyle& head = *styles[1];
    const OStyle list(styles[1], QString(), 0, QString(), OStyle::kInherit);
    stream.SetTextStyle(body);
    const QString eol = GeneralU::gEOL;
    const QString side = mTwoSided ? QStringLiteral("two") : QStringLiteral("one");
    // The body style is set again after each heading because the matrix and number writers that
    // follow pass no style of their own.
    const auto heading = [&](const QString& text) {
        stream.Write(text + eol + eol, head);
        stream.SetTextStyle(body);
    };
    // The bracket is left open here and each heading closes it with its own ending. With a
    // two-sided test and a threshold of 5, the sorted section's heading ends in "(two-sided ≤5%)".
    const auto between = QStringLiteral(" between distributions of ratings for ") + name1 + QStringLiteral(" and ") +
                         name2 + QStringLiteral(" (") + side + QStringLiteral("-sided");
    if (mode & 1) {
        // The first name gets its indent from the leading spaces and later ones from the joining
        // text, so each stands on its own indented line. A group without grids gives just the
        // indent.
        const auto names = [&](const fw::Array<std::int64_t>& g) {
            return QStringLiteral("  ") +
                   QStringList(mGV->GetGridItems(g, QStringLiteral("Name"), false, QString()).list())
                       .join(eol + QStringLiteral("  "));
        };
        stream.Write(QStringLiteral("Group 1: ") + name1 + QStringLiteral(" (") + QString::number(mG1.count()) +
                         QStringLiteral(")") + eol,
                     head);
        stream.Write(names(mG1) + eol + eol, list);
        stream.Write(QStringLiteral("Group 2: ") + name2 + QStringLiteral(" (") + QString::number(mG2.count()) +
                         QStringLiteral(")") + eol,
                     head);
        stream.Write(names(mG2) + eol, list);
        stream.SetTextStyle(body);
        stream.Write(eol);
    }
    if (mode & 2) {
        heading(QStringLiteral("Probability % of differences") + between + QStringLiteral("%)"));
        WriteSig(stream);
    }
    if (mode & 4) {
        heading(QStringLiteral("Size effect % of differences") + between + QStringLiteral("%)"));
        WriteD(stream);
    }
    // This bit works the other way round from its neighbours: the section is written when bit 8 is
    // clear. Bit 16 adds the grids behind each listed cell.
    if (!(mode & 8)) {
        heading(QStringLiteral("Sorted significance of differences") + between + QStringLiteral(" \u2264") +
                fw::str(threshold) + QStringLiteral("%)"));
        WriteSigSorted(stream, mode & 16, threshold);
    }
    // All sections of group 1 are written before any of group 2, with the same bits choosing for
    // both.
    for (const std::int64_t group : {1, 2}) {
        const QString& name = group == 1 ? name1 : name2;
        const fw::Array2D<double>& sd = group == 1 ? mSDG1 : mSDG2;
        if (mode & 32) {
            heading(QStringLiteral("Mean ratings for ") + name);
            WriteMeanSD(stream, group, 0, 0);
        }
        if (mode & 64) {
            heading(QStringLiteral("Standard deviations for ") + name);
            WriteMeanSD(stream, group, 1, 0);
        }
        if (mode & 128) {
            heading(QStringLiteral("Sorted standard deviations for ") + name);
            WriteMeanSD(stream, group, 2, 0);
        }
        // Bit 1024 turns off the sorting in both the element and the construct listing; it has no
        // effect unless bit 256 or 512 is set.
        if (mode & 256) {
            heading(QStringLiteral("Element standard deviations for ") + name);
            WriteSD(stream, sd, false, !(mode & 1024));
        }
        if (mode & 512) {
            heading(QStringLiteral("Construct standard deviations for ") + name);
            WriteSD(stream, sd, true, !(mode & 1024));
        }
    }
}

void GridClassCompare::WriteSig(OStream& stream) {
    NumU::WriteMatrix(stream, mMWSig, mLabRows, mLabCols);
    stream.Writeln();
}

void GridClassCompare::WriteD(OStream& stream) {
    NumU::WriteMatrix(stream, mMWd, mLabRows, mLabCols);
    stream.Writeln();
}

// Lists the cells of mMWSig from the smallest value up, with effect size, deviations and means
// looked up at the same row and column. The headings must stay in the order in which the values
// are written below: p, d, then deviation and mean of group 1, then of group 2.
void GridClassCompare::WriteSigSorted(OStream& stream, bool listGrids, double threshold) {
    const std::int64_t w = stream.GetWidth();
    const QString eol = GeneralU::gEOL;
    // The four leading spaces stand over the three-wide row number and its colon, so that each
    // heading ends where its column of numbers ends.
    stream.Write(QStringLiteral("    ") + rightAligned(QStringLiteral("p"), w) + QStringLiteral(" ") +
                 rightAligned(QStringLiteral("d"), w) + rightAligned(QStringLiteral("\u03c31"), w) +
                 rightAligned(QStringLiteral("\u03bc1"), w) + rightAligned(QStringLiteral("\u03c32"), w) +
                 rightAligned(QStringLiteral("\u03bc2"), w) + QStringLiteral("  Construct: Element") + eol);
    std::int64_t k = 0;
    // The cells ascend, so the first one above the threshold ends the list. With a threshold of 5,
    // values 0.4, 5 and 5.2 give two rows, since a value equal to the threshold is kept.
    for (const Cell& cell : ascendingCells(mMWSig)) {
        if (cell.value > threshold)
            break;
        const std::int64_t i = cell.row, j = cell.column;
        stream.Write(StringU::NStr(double(++k), QStringLiteral("##0")) + QStringLiteral(":"));
        stream.Write(mMWSig(i, j));
        stream.Write(QStringLiteral(" "));
        for (const double v : {mMWd(i, j), mSDG1(i, j), mMeanG1(i, j), mSDG2(i, j), mMeanG2(i, j)})
            stream.Write(v);
        stream.Write(QStringLiteral("  ") + mLabRows[i] + QStringLiteral(": ") + mLabCols[j] + eol);
        if (!listGrids)
            continue;
        // The buckets depend on the row alone. The position q of a value in this array is also the
        // bucket number that BuildGridsFromHistoData expects, so the array must not be reordered
        // or filtered here.
        const fw::Array<std::int64_t> values = BuildBuckets(i);
        for (qsizetype q = 0; q < values.count(); ++q) {
            const auto names = [&](const fw::Array<std::int64_t>& group) {
                return QStringList(mGV->GetGridItems(BuildGridsFromHistoData(group, i, j, q), QStringLiteral("Name"),
                                                     false, QString())
                                       .list())
                    .join(QStringLiteral(", "));
            };
            stream.Write(StringU::NStr(double(values[q]), QStringLiteral("########")) + QStringLiteral(" G1: ") +
                         names(mG1) + eol);
            // Nine spaces match the eight-wide bucket value and the space after it, which puts G2
            // right under G1.
            stream.Write(QStringLiteral("         G2: ") + names(mG2) + eol);
        }
        stream.Write(eol);
    }
    stream.Writeln();
}

// Kind 0 writes the matrix of means, 1 that of deviations, and 2 a ranked list of single cells.
// Another kind throws before anything is written. Any group number other than 1 is taken as group
// 2.
void GridClassCompare::WriteMeanSD(OStream& stream, std::int64_t group, std::int64_t kind, double threshold) {
    if (kind < 0 || kind > 2)
        throw DataException(QStringLiteral("There is no listing of kind %1 of a group").arg(kind));
    const fw::Array2D<double>& means = group == 1 ? mMeanG1 : mMeanG2;
    const fw::Array2D<double>& sd = group == 1 ? mSDG1 : mSDG2;
    if (kind < 2) {
        NumU::WriteMatrix(stream, kind == 0 ? means : sd, mLabRows, mLabCols);
        stream.Writeln();
        return;
    }
    const std::int64_t w = stream.GetWidth();
    const QString eol = GeneralU::gEOL;
    // The row number and colon take five places, so with a width of 8 the first value ends at
    // place 13 and the second at 21. Four spaces, eight more and the sigma reach 13; seven spaces
    // and the mu reach 21. The max keeps the count from going negative when the width is 0.
    stream.Write(QStringLiteral("    ") + QString(qsizetype(w), QLatin1Char(' ')) + QStringLiteral("\u03c3") +
                 QString(qsizetype(std::max<std::int64_t>(w - 1, 0)), QLatin1Char(' ')) + QStringLiteral("\u03bc") +
                 QStringLiteral("  Construct: Element") + eol);
    std::int64_t k = 0;
    // The order comes from the deviations only; each mean is fetched by the cell's row and column,
    // so the two numbers on a line belong together.
    for (const Cell& cell : ascendingCells(sd)) {
        if (cell.value < threshold)
            break;
        stream.Write(StringU::NStr(double(++k), QStringLiteral("###0")) + QStringLiteral(":"));
        stream.Write(cell.value);
        stream.Write(means(cell.row, cell.column));
        stream.Write(QStringLiteral("  ") + mLabRows[cell.row] + QStringLiteral(": ") + mLabCols[cell.column] + eol);
    }
    stream.Writeln();
}

// Condenses a matrix of deviations to one value per construct or per element, plus an overall one.
// The overall value is filled in by SDVector, so it can be written only after that call. The
// labels must follow the same choice as the values: row labels by construct, column labels by
// element.
void GridClassCompare::WriteSD(OStream& stream, const fw::Array2D<double>& matrix, bool byConstruct, bool sorted) {
    double overall = 0;
    const fw::Array<double> values = NumU::SDVector(matrix, byConstruct, overall);
    NumU::WriteVector(stream, values, byConstruct ? mLabRows : mLabCols, {}, sorted);
    stream.Write(GeneralU::gEOL + QStringLiteral("     "));
    stream.Write(overall);
    stream.Write(QStringLiteral(" Overall") + GeneralU::gEOL + GeneralU::gEOL);
}

} // namespace tv
