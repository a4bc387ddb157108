// SOCIO text reports: the ranked mode scores of the items, the link matrix
// and the ranked links between grids.
#include "analysis/GridSOCIO.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/UMatrix.h"
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The shared end of the report headings. mTitle is set when a matching finishes, so a heading
// reads, for example, "Sorted mode constructs for 3 grids with 12 elements in common", then the
// power text and an empty line.
QString headingTail(const GridSOCIO& s) {
    return QStringLiteral(" grids with ") + s.mTitle + s.PowerStr() + GeneralU::gEOL + GeneralU::gEOL;
}

// The position in the result is the grid number, so row and column indices of the link matrix can
// be used on it directly.
fw::Array<QString> identifiers(const GridSOCIO& s, std::int64_t flags) {
    fw::Array<QString> ids;
    for (std::int64_t g = 0; g <= s.Bound(); ++g)
        ids.append(s.GetGrid(g)->MakeGridID(flags, QString()));
    return ids;
}

} // namespace

void GridSOCIO::OutputModeValues(double cutoff, std::int64_t flags, OStream& stream,
                                 const fw::Array<fw::Ref<OStyle>>& styles) {
    // Items are named by stored index: item k of a grid in a matching, and
    // through the map from common position in an exchange analysis, so the
    // grids' order lists are neither read nor changed.
    const QString kind = esame ? QStringLiteral("constructs") : QStringLiteral("elements");
    // styles must hold at least two entries: index 1 is used for headings and index 0 for the
    // lines below them.
    stream.Write(QStringLiteral("Sorted mode ") + kind + QStringLiteral(" for ") + QString::number(Bound() + 1) +
                     headingTail(*this),
                 *styles[1]);
    std::int64_t rank = 0;
    // From the end of the ascending scores, so rank 1 is the best item and the first score under
    // the cut-off ends the list. A stored 8734 is printed as 87.34; a score equal to the cut-off
    // is still listed, and equal scores get successive ranks.
    for (qsizetype n = MatchISort.count() - 1; n >= 0; --n) {
        const double score = MatchISort[n] * 0.01;
        if (score < cutoff)
            break;
        const std::int64_t g = UMatrix::a(SortI[n]);
        const std::int64_t k = mExchange ? CommonConstruct(g, UMatrix::b(SortI[n])) : UMatrix::b(SortI[n]);
        auto grid = GetGrid(g);
        QString label;
        if (esame)
            label = grid->Constructs->GetConstruct(k)->GetIdentifierStr(QStringLiteral("\u2014")) +
                    QStringLiteral(" (") + grid->MakeGridID(flags, k, QStringLiteral("C"), QString()) +
                    QStringLiteral(")");
        else
            label = grid->GetElements()->GetElement(k)->name + QStringLiteral(" (") +
                    grid->MakeGridID(flags, k, QStringLiteral("E"), QString()) + QStringLiteral(")");
        ++rank;
        stream.Write(StringU::NStr(double(rank), QStringLiteral("##0")) + QStringLiteral(": ") +
                         StringU::NStr(score, QStringLiteral("##0.00")) + QStringLiteral(" ") + label +
                         GeneralU::gEOL,
                     *styles[0]);
    }
    stream.Writeln();
}

void GridSOCIO::OutputSocioNetMatrixText(std::int64_t flags, OStream& stream,
                                         const fw::Array<fw::Ref<OStyle>>& styles) {
    // Checked before anything is written, so a call without an analysis leaves the stream as it
    // was.
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::OutputSocioNetMatrixText: no analysis has run"));
    const auto ids = identifiers(*this, flags);
    stream.Write(QStringLiteral("Grid match values for ") + QString::number(Bound() + 1) + headingTail(*this),
                 *styles[1]);
    stream.SetTextStyle(*styles[0]);
    DoubleMatrix table(MatchG->GetMatrixCopyD());
    // The matrix is grid by grid, hence the same identifiers for rows and columns.
    table.WriteMatrix(stream, ids, ids, fw::Array<QString>(), fw::Array<QString>(), table.ColBound());
    stream.Writeln();
}

void GridSOCIO::OutputSocioNetSortedText(double cutoff, std::int64_t flags, std::int64_t onlyGrid, OStream& stream,
                                         const fw::Array<fw::Ref<OStyle>>& styles) {
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::OutputSocioNetSortedText: no analysis has run"));
    const auto ids = identifiers(*this, flags);
    stream.Write(QStringLiteral("Sorted grid match values for ") + QString::number(Bound() + 1) + headingTail(*this),
                 *styles[1]);
    // A matching's link runs from the row grid to the column grid and gets an arrow; an exchange
    // link is shown without a direction.
    const QString joiner = mExchange ? QStringLiteral(" -- ") : QStringLiteral(" --> ");
    std::int64_t count = 0;
    for (qsizetype n = MatchGSort.count() - 1; n >= 0; --n) {
        const std::int64_t r = UMatrix::a(MatchGSort[n]), c = UMatrix::b(MatchGSort[n]);
        // Filters on the target of the link, the column, with -1 letting every grid through.
        // Skipped links are not counted, so the printed numbers stay consecutive.
        if (onlyGrid != -1 && c != onlyGrid)
            continue;
        const double value = MatchG->GetData(r, c);
        // MatchGSort holds packed grid pairs ordered by ascending link value, so no later pair can
        // reach the cut-off. With a cut-off of 80, links of 91.2, 80 and 79.9 give two lines.
        if (value < cutoff)
            break;
        ++count;
        stream.Write(StringU::NStr(double(count), QStringLiteral("##0")) + QStringLiteral(": ") +
                         StringU::NStr(value, QStringLiteral("##0.00")) + QStringLiteral(" ") + ids[r] + joiner +
                         ids[c] + GeneralU::gEOL,
                     *styles[0]);
    }
    stream.Writeln();
}

void GridSOCIO::OutputLayoutText(const QString& title) {
    fw::Ref<OStream> window;
    OStream& stream = GeneralU::ReportStream(title, QStringLiteral("-##0.00"), 1000, window);
    // The changed flag is cleared last, so that whatever the flush does to it is overwritten.
    stream.Flush();
    stream.SetChanged(false);
}

// Gives the items in their unsorted order, one row each, with UnSortI and MatchI read in parallel.
// Constructs need five columns (grid, both ends, name, score), elements three (grid, name, score).
fw::Array2D<QString> GridSOCIO::GetContentx(std::int64_t flags) const {
    const std::int64_t columns = esame ? 5 : 3;
    // The table takes its highest indices, not its sizes: five columns mean a bound of 4.
    fw::Array2D<QString> table(MatchI.count() - 1, columns - 1);
    for (qsizetype x = 0; x < MatchI.count(); ++x) {
        const std::int64_t g = UMatrix::a(UnSortI[x]), k = UMatrix::b(UnSortI[x]);
        const auto grid = GetGrid(g);
        const QString score = StringU::NStr(double(MatchI[x]) * 0.01, QStringLiteral("##0.00"), QStringLiteral(" "));
        table(x, 0) = grid->MakeGridID(flags, QString());
        if (esame) {
            const auto construct = grid->Constructs->GetConstruct(k);
            table(x, 1) = construct->GetEndRangeStr(false);
            table(x, 2) = construct->GetEndRangeStr(true);
            table(x, 3) = construct->GetNameStr();
            table(x, 4) = score;
        } else {
            table(x, 1) = grid->GetElements()->GetElement(k)->name;
            table(x, 2) = score;
        }
    }
    return table;
}

} // namespace tv
