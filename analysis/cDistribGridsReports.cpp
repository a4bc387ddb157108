// Rating distributions: the text reports — the matrices of means and of
// deviations, every cell by deviation, and the pooled deviation of each
// construct and of each element.
#include "analysis/cDistribGrids.h"
#include "numeric/UMatrix.h"
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/GeneralU.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Every report starts here with styles[1] and goes on with styles[0], so the caller's style list
// needs at least two entries, neither of them null.
void heading(cDistribGrids& d, OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles, const char* name) {
    stream.Write(QLatin1String(name) + d.mTitle + QStringLiteral(" ") + d.mDatStr + GeneralU::gEOL + GeneralU::gEOL,
                 *styles[1]);
}

void matrixReport(cDistribGrids& d, OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles, const char* name,
                  const fw::Ref<DoubleMatrix>& m) {
    heading(d, stream, styles, name);
    stream.SetTextStyle(*styles[0]);
    // A null matrix is allowed: the report then consists of the heading and the closing line
    // break.
    if (m)
        m->WriteMatrix(stream, d.mLabRows, d.mLabCols, 1000000);
    stream.Writeln();
}

// The flag byConstructs goes to SDVector and also picks the labels, so the two must keep the same
// sense of it, or values would be listed under the wrong names.
void summary(cDistribGrids& d, OStream& stream, bool sorted, const fw::Array<fw::Ref<OStyle>>& styles,
             const char* name, bool byConstructs) {
    heading(d, stream, styles, name);
    stream.SetTextStyle(*styles[0]);
    double overall = 0;
    // Without a deviation matrix an empty array is pooled instead. SDVector also takes overall,
    // which is therefore written only after this call.
    const fw::Array<double> values =
        NumU::SDVector(d.mSD ? d.mSD->Data : fw::Array2D<double>(), byConstructs, overall);
    NumU::WriteVector(stream, values, byConstructs ? d.mLabRows : d.mLabCols, {}, sorted);
    stream.Write(GeneralU::gEOL + QStringLiteral("     "));
    stream.Write(overall);
    stream.Write(QStringLiteral(" Overall") + GeneralU::gEOL + GeneralU::gEOL);
}

} // namespace

void cDistribGrids::OutputMeans(OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles) {
    matrixReport(*this, stream, styles, "Mean ratings ", mMeans);
}

void cDistribGrids::OutputSD(OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles) {
    matrixReport(*this, stream, styles, "Standard deviations ", mSD);
}

// Walks mSDSort in the order it already has; nothing is sorted here. mSD and mMeans are read
// without a null test, so a non-empty mSDSort requires both matrices.
void cDistribGrids::OutputMeansSDSorted(double threshold, OStream& stream, const fw::Array<fw::Ref<OStyle>>& styles) {
    (void)threshold;   // every cell is listed
    heading(*this, stream, styles, "Sorted standard deviations ");
    const OStyle& body = *styles[0];
    stream.Write(QStringLiteral("          \u03c3     \u03bc  Construct: Element") + GeneralU::gEOL, body);
    const QString two = QStringLiteral("##0.00");
    for (qsizetype k = 0; k < mSDSort.count(); ++k) {
        // Each entry packs a cell's row and column into one value. The row c selects the construct
        // label and the column e the element label, and both index the two matrices alike.
        const std::int64_t c = UMatrix::a(mSDSort[k]);
        const std::int64_t e = UMatrix::b(mSDSort[k]);
        // The rank counts from 1, and the deviation comes before the mean to match the column
        // titles written above.
        stream.Write(StringU::NStr(double(k + 1), QStringLiteral("###0"), QStringLiteral(" ")) + QStringLiteral(":") +
                         StringU::NStr(mSD->Data(c, e), two, QStringLiteral(" ")) +
                         StringU::NStr(mMeans->Data(c, e), two, QStringLiteral(" ")) + QStringLiteral("  ") +
                         mLabRows[c] + QStringLiteral(": ") + mLabCols[e] + GeneralU::gEOL,
                     body);
    }
    stream.Writeln();
}

void cDistribGrids::OutputSDE(OStream& stream, bool sorted, const fw::Array<fw::Ref<OStyle>>& styles) {
    summary(*this, stream, sorted, styles, "Element standard deviations ", true);
}

void cDistribGrids::OutputSDC(OStream& stream, bool sorted, const fw::Array<fw::Ref<OStyle>>& styles) {
    summary(*this, stream, sorted, styles, "Construct standard deviations ", false);
}

} // namespace tv
