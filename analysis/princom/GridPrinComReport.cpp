// The text report of a principal-components analysis, its result texts for
// scripts and the web, and the per cents as one short line.
#include <algorithm>

#include "analysis/princom/GridPrinCom.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// The first character is the sign place and digit places follow; fittingFormat relies on this
// shape when it inserts more "#" after the first character.
const QString kLoadingsFormat = QStringLiteral("-#0.000");
const QString kPercentFormat = QStringLiteral("-##0.00");

// The number format that holds every shown value of the table with a blank
// before it: the stream's own while each value is shorter than it, else one
// "#" more than the widest value needs.
QString fittingFormat(const QString& format, const DoubleMatrix& m, std::int64_t components) {
    // ColBound is the highest column index, hence the 1 added: a request for 5 components from a
    // matrix with bound 2 measures 3 columns.
    const qsizetype columns = qsizetype(std::min<std::int64_t>(components, m.ColBound() + 1));
    qsizetype widest = 0;
    for (qsizetype i = 0; i < m.Data.rows(); ++i)
        for (qsizetype k = 0; k < columns; ++k)
            widest = std::max(widest, fw::format(m.Data(i, k), format).size());
    // "-#0.000" has 7 characters: "-0.125" with 6 fits and leaves a blank, while "-10.250" with 7
    // would touch the column before it.
    if (widest < format.size())
        return format;
    // The result is one character longer than the widest value: a widest of 7 turns "-#0.000" into
    // "-##0.000".
    return format.left(1) + QString(widest + 1 - format.size(), QLatin1Char('#')) + format.mid(1);
}

} // namespace

void GridPrinCom::writeLoadings(OStream& stream, DoubleMatrix& m, const fw::Array<QString>& labels,
                                std::int64_t components) {
    const QString format = stream.GetFormat();
    const QString fitting = fittingFormat(format, m, components);
    stream.SetFormat(fitting);
    // WriteMatrix takes the index of the last column, not the number of columns.
    m.WriteMatrix(stream, labels, components - 1);
    // The stream may go on to another table, as in the OutputText for scripts, and the next
    // fitting must start from the plain format, not from this widened one.
    stream.SetFormat(format);
}

void GridPrinCom::WriteElementLoadings(OStream& stream, std::int64_t components) {
    const bool notes = settings().has(RidiRereParams::ElementNotes);
    fw::Array<QString> labels;
    // Row i of the loadings belongs to the i-th element in the grid's sorted order, so the labels
    // are fetched through GetSElement, one for each row.
    for (std::int64_t i = 0; i <= LoadE->RowBound(); ++i) {
        const auto element = itsGrid->GetSElement(i);
        QString label = element->GetNameNote(notes);
        if (Ewt)
            label += QStringLiteral(" [") + fw::str(element->Weight) + QLatin1Char(']');
        labels.append(label);
    }
    writeLoadings(stream, *LoadE, labels, components);
}

void GridPrinCom::WriteConstructLoadings(OStream& stream, std::int64_t components) {
    const bool notes = settings().has(RidiRereParams::ConstructNotes);
    fw::Array<QString> labels;
    for (std::int64_t i = 0; i <= LoadC->RowBound(); ++i)
        labels.append(itsGrid->GetSConstruct(i)->GetIdentifier(i, QString(), true, false, notes, Cwt, true));
    writeLoadings(stream, *LoadC, labels, components);
}

QString GridPrinCom::GetEVStr() { return EIGMAT->GetEVStr(cutoff); }

void GridPrinCom::OutputText(bool variance, bool elementLoadings, bool constructLoadings, const QString& title) {
    fw::Ref<OStream> window;
    OStream& out = GeneralU::ReportStream(title, QStringLiteral("-0"), 1000, window);
    GridU::SetupStyles(QStringLiteral("PrinCom"), out, itsGrid);
    out.WriteParagraph(QStringLiteral("Title"), title);
    const auto section = [&](const QString& heading, const QString& style, const QString& format,
                             const auto& write) {
        // A fresh stream for each section keeps the text and number format of one table out of the
        // next.
        OStream table(format, 2000);
        write(table);
        GridU::WriteReportSection(out, heading, style, table.GetString(true));
    };
    if (variance)
        section(QStringLiteral("Percentage Variance in Each Component"), QStringLiteral("Value"), kPercentFormat,
                [this](OStream& t) { EIGMAT->WriteEVPerCent(t); });
    // Both loading tables share this count, so they show the same components.
    const std::int64_t n = EIGMAT->NEV(settings().cutoffValue());
    if (elementLoadings)
        section(QStringLiteral("Element Loadings on Each Component"), QStringLiteral("Element"), kLoadingsFormat,
                [this, n](OStream& t) { WriteElementLoadings(t, n); });
    if (constructLoadings)
        section(QStringLiteral("Construct Loadings on Each Component"), QStringLiteral("Construct"),
                kLoadingsFormat, [this, n](OStream& t) { WriteConstructLoadings(t, n); });
    // Comes last, so that the writing above does not leave the report marked as changed.
    out.SetChanged(false);
}

// Each bit adds one text to the results (2 "Eigen", 4 "ELoad", 8 "CLoad"); a bit not set leaves
// its key alone. One stream serves all three, so each text is taken out before the next is
// written.
void GridPrinCom::OutputText(std::int64_t bits, const fw::Ref<fw::Dictionary>& results, const QString& eol) {
    OStream out(kLoadingsFormat, 2000);
    out.Seteol(eol);
    if (bits & 2) {
        out.SetFormat(kPercentFormat);
        EIGMAT->WriteEVPerCent(out);
        results->setValue(QStringLiteral("Eigen"), out.GetString(true));
        // The loadings take their base format from the stream, so the per cent format must not
        // stay behind.
        out.SetFormat(kLoadingsFormat);
    }
    const std::int64_t n = EIGMAT->NEV(settings().cutoffValue());
    if (bits & 4) {
        WriteElementLoadings(out, n);
        results->setValue(QStringLiteral("ELoad"), out.GetString(true));
    }
    if (bits & 8) {
        WriteConstructLoadings(out, n);
        results->setValue(QStringLiteral("CLoad"), out.GetString(true));
    }
}

} // namespace tv
