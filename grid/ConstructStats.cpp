// Statistics of a construct's shown values and their distribution over the
// construct's bins and the meta codes. Values are read in the grid's display
// order; weights are indexed by display position.
#include "grid/Construct.h"

#include <algorithm>
#include <cmath>

#include "grid/Grid.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

namespace {

struct Figures {
    double mean = 0, deviation = 0, minimum = 0, maximum = 0, start = 0, end = 0;
};

// The statistics of the shown values; no weights when `weights` is null.
Figures shownFigures(Construct& c, const fw::Array<double>* weights) {
    Figures f;
    f.start = c.GetEndValues(f.end);
    auto grid = c.itsGrid();
    const std::int64_t ne = grid->Getne();
    std::int64_t n = 0;
    double sum = 0;
    double sumSq = 0;
    for (std::int64_t j = 0; j < ne; ++j) {
        const fw::Variant v = c.Value(grid->GetESort(j));
        if (v.isString())
            continue;
        const double x = v.toDouble() + f.start;
        if (n == 0) {
            f.minimum = f.maximum = x;
        } else {
            f.minimum = std::min(f.minimum, x);
            f.maximum = std::max(f.maximum, x);
        }
        // The weights scale the values; n counts every shown number.
        const double y = weights ? (*weights)[j] * x : x;
        sum += y;
        sumSq += y * y;
        ++n;
    }
    double variance = 0;
    if (n > 0) {
        f.mean = sum / double(n);
        // Equal values can leave a rounding residue just below 0, whose root
        // would not be a number.
        variance = std::max(0.0, sumSq / double(n) - f.mean * f.mean);
    } else {
        f.mean = (f.start + f.end) * 0.5;
    }
    f.deviation = std::sqrt(variance);
    return f;
}

} // namespace

void Construct::CalcStatistics(const fw::Array<double>& weights, double& mean, double& deviation, double& minimum,
                               double& maximum, double& scaleStart, double& scaleEnd) {
    const Figures f = shownFigures(*this, &weights);
    mean = f.mean;
    deviation = f.deviation;
    minimum = f.minimum;
    maximum = f.maximum;
    scaleStart = f.start;
    scaleEnd = f.end;
    const QString blank = QStringLiteral(" ");
    GeneralU::Log().Flushln(StringU::NStr(mean, QStringLiteral("##.##"), blank) + blank +
                                StringU::NStr(deviation, QStringLiteral("##.##"), blank) + blank +
                                GetIdentifierStr(QStringLiteral("\u2014")),
                            true);
}

std::int64_t Construct::GetStatStr(fw::Array<QString>& texts) {
    // The figures of the shown values, unweighted: mean, minimum, maximum and
    // the scale's middle in the construct's format, then deviation and
    // variance with two more decimals.
    const Figures f = shownFigures(*this, nullptr);
    const QString wide = mDPForm() + (mDPForm().contains(QChar('.')) ? QStringLiteral("00") : QStringLiteral(".00"));
    const double figures[6] = {f.mean, f.minimum, f.maximum, (f.start + f.end) * 0.5, f.deviation,
                               f.deviation * f.deviation};
    texts.redim(5);
    std::int64_t longest = 0;
    for (int k = 0; k < 6; ++k) {
        texts[k] = StringU::NStr(figures[k], k < 4 ? mDPForm() : wide, QStringLiteral(" "));
        longest = std::max<std::int64_t>(longest, texts[k].size());
    }
    return longest;
}

fw::Array<double> Construct::GetDistribSelE(const fw::Array<double>& weights, double factor,
                                            const fw::Array<QString>& metaCodes, fw::Array<QString>& labels,
                                            std::int64_t mode) {
    const qsizetype m = metaCodes.ubound();
    fw::Array<double> metaCounts(m + 1, 0.0);
    const bool plotCat = PlotCat();
    if (mode == 1)
        setPlotCat(false);
    else if (mode == 2)
        setPlotCat(true);
    auto lab = GetDistribLab();
    labels = lab ? *lab : fw::Array<QString>();
    fw::Array<double> result(labels.count(), 0.0);
    GetDistrib(weights, factor, result, metaCounts);
    setPlotCat(plotCat);
    for (qsizetype i = 0; i <= m; ++i) {
        if (metaCounts[i] > 0) {
            result.append(metaCounts[i]);
            labels.append(itsGrid()->MapFromMeta(metaCodes[i]));
        }
    }
    return result;
}

} // namespace tv
