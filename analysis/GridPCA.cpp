// Weights, value, deviation and distance matrices of a grid, and its
// principal components.
#include <cmath>
#include <vector>

#include "analysis/SortsGuard.h"
#include "framework/core/Text.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/WorkStop.h"
#include "numeric/SingleMatrix.h"

namespace tv {

namespace {

// Scales the weights to a mean of 1, so their sum is n whether weighting is on or off. Weights 1,
// 1 and 2 sum to 4, the factor is 3/4, and the result is 0.75, 0.75 and 1.5. The weights must not
// sum to 0.
template <class Item>
fw::Array<double> weightVector(std::int64_t n, bool weighted, Item item) {
    fw::Array<double> w(qsizetype(n), 1.0);
    if (!weighted)
        return w;
    double sum = 0;
    for (std::int64_t j = 0; j < n; ++j) {
        w[j] = item(j);
        sum += w[j];
    }
    const double f = double(n) / sum;
    for (std::int64_t j = 0; j < n; ++j)
        w[j] *= f;
    return w;
}

// The scaled values of the construct at each position, one row per position,
// read once (each construct through the order, so its reversal counts).
std::vector<std::vector<double>> scaledValues(Grid& grid) {
    const std::int64_t ne = grid.Getne(), nc = grid.Getnc();
    std::vector<std::vector<double>> v(static_cast<size_t>(nc), std::vector<double>(static_cast<size_t>(ne)));
    for (std::int64_t i = 0; i < nc; ++i) {
        // GetSConstruct, not PeekSConstruct, since the values depend on the reversal.
        const auto c = grid.GetSConstruct(i);
        for (std::int64_t k = 0; k < ne; ++k)
            v[size_t(i)][size_t(k)] = c->GetNum(k);
    }
    return v;
}

template <class Weight>
double weightedMean(const std::vector<double>& row, const fw::Array<Weight>& weights) {
    // Sums in double precision even for single precision weights. Values 0 and 1 with weights 1
    // and 3 give 0.75. There must be a weight for each value of the row.
    double w = 0, t = 0;
    for (size_t k = 0; k < row.size(); ++k) {
        w += double(weights[qsizetype(k)]);
        t += double(weights[qsizetype(k)]) * row[k];
    }
    return t / w;
}

} // namespace

// Weights come in construct order, matching the rows of scaledValues. A reversal does not change a
// weight, so PeekSConstruct is enough.
fw::Array<double> Grid::MakeCWeightVector(bool weighted) {
    return weightVector(Getnc(), weighted, [this](std::int64_t j) { return PeekSConstruct(j)->Weight; });
}

fw::Array<double> Grid::MakeEWeightVector(bool weighted) {
    return weightVector(Getne(), weighted, [this](std::int64_t j) { return GetSElement(j)->Weight; });
}

// Rows are constructs and columns elements. Each cell is the deviation from the construct's
// weighted mean times the root of both weights, so a product of the matrix with its transpose
// carries each weight once. With weights 4 and 1, value 0.75 and mean 0.5, the cell is 2 * 0.25 =
// 0.5. The weight vectors need nc and ne entries in the order of the rows and columns; means is
// replaced, one entry per row.
fw::Ref<DoubleMatrix> Grid::MakeDevMatrix(fw::Array<double>& means, const fw::Array<double>& elementWeights,
                                          const fw::Array<double>& constructWeights) {
    const auto v = scaledValues(*this);
    const std::int64_t nc = std::int64_t(v.size()), ne = Getne();
    auto d = fw::Ref<DoubleMatrix>::make(nc, ne);
    means = fw::Array<double>(qsizetype(nc), 0.0);
    for (std::int64_t i = 0; i < nc; ++i) {
        const double m = weightedMean(v[size_t(i)], elementWeights);
        means[i] = m;
        for (std::int64_t k = 0; k < ne; ++k)
            d->Data(i, k) = std::sqrt(constructWeights[i] * elementWeights[k]) * (v[size_t(i)][size_t(k)] - m);
    }
    return d;
}

fw::Ref<SingleMatrix> Grid::MakeDevMatrix(fw::Array<float>& means, const fw::Array<float>& elementWeights,
                                          const fw::Array<float>& constructWeights) {
    const auto v = scaledValues(*this);
    const std::int64_t nc = std::int64_t(v.size()), ne = Getne();
    auto d = fw::Ref<SingleMatrix>::make(nc, ne);
    means = fw::Array<float>(qsizetype(nc), 0.0f);
    for (std::int64_t i = 0; i < nc; ++i) {
        // The cells use the unrounded mean; the returned one is rounded.
        const double m = weightedMean(v[size_t(i)], elementWeights);
        means[i] = float(m);
        for (std::int64_t k = 0; k < ne; ++k) {
            // The weights are multiplied in single precision and widened only for the root; a
            // product in double precision could change the last digits.
            const float product = constructWeights[i] * elementWeights[k];
            d->Data(i, k) = float(std::sqrt(double(product)) * (v[size_t(i)][size_t(k)] - m));
        }
    }
    return d;
}

fw::Ref<DoubleMatrix> Grid::MakeMatrixSel() {
    const auto v = scaledValues(*this);
    const std::int64_t nc = std::int64_t(v.size()), ne = Getne();
    auto d = fw::Ref<DoubleMatrix>::make(nc, ne);
    for (std::int64_t i = 0; i < nc; ++i)
        for (std::int64_t k = 0; k < ne; ++k)
            d->Data(i, k) = v[size_t(i)][size_t(k)];
    return d;
}

// The weights shift the mean but do not scale the cells, unlike MakeDevMatrix. Values 0 and 1 with
// weights 1 and 3 have mean 0.75 and become -0.75 and 0.25.
fw::Ref<DoubleMatrix> Grid::MakeMatrixSel(const fw::Array<double>& elementWeights, fw::Array<double>& means) {
    const auto v = scaledValues(*this);
    const std::int64_t nc = std::int64_t(v.size()), ne = Getne();
    auto d = fw::Ref<DoubleMatrix>::make(nc, ne);
    means = fw::Array<double>(qsizetype(nc), 0.0);
    for (std::int64_t i = 0; i < nc; ++i) {
        means[i] = weightedMean(v[size_t(i)], elementWeights);
        for (std::int64_t k = 0; k < ne; ++k)
            d->Data(i, k) = v[size_t(i)][size_t(k)] - means[i];
    }
    return d;
}

fw::Array2D<double> Grid::MakeMatrix(bool selectedElements, bool selectedConstructs) {
    // Reading in stored orientation clears the reversals a window shows: the
    // guard puts them back.
    const SortsGuard keep(*this);
    // These are numbers in the grid's lists, not display positions, so the result follows the
    // stored order however the grid is arranged.
    std::vector<std::int64_t> rows, columns;
    for (std::int64_t i = 0; i < Constructs->Count(); ++i)
        if (!selectedConstructs || Constructs->GetConstruct(i)->Selected())
            rows.push_back(i);
    for (std::int64_t k = 0; k < Elements->Count(); ++k)
        if (!selectedElements || Elements->GetElement(k)->Selected())
            columns.push_back(k);
    // Array2D takes last indexes, so a side with nothing selected has the bound -1.
    fw::Array2D<double> out(qsizetype(rows.size()) - 1, qsizetype(columns.size()) - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto c = Constructs->GetConstruct(rows[r]);
        for (size_t k = 0; k < columns.size(); ++k)
            out(qsizetype(r), qsizetype(k)) = c->GetRawNum(columns[k]);
    }
    return out;
}

fw::Array2D<double> Grid::MakeEDistanceMatrix(double power, bool gower, bool elementWeights, bool constructWeights) {
    (void)elementWeights;
    const std::int64_t ne = Getne(), nc = Getnc();
    const auto cw = MakeCWeightVector(constructWeights);
    std::vector<fw::Ref<Construct>> constructs;
    // Fetched once, ahead of the pair loops, with the reversal of the current order.
    for (std::int64_t k = 0; k < nc; ++k)
        constructs.push_back(GetSConstruct(k));
    fw::Array2D<double> out(qsizetype(ne) - 1, qsizetype(ne) - 1);
    for (std::int64_t a = 0; a < ne; ++a) {
        WorkStop::Poll();
        for (std::int64_t b = a + 1; b < ne; ++b) {
            // The distance is the weighted mean of the powered distances, then its root. The
            // weights sum to nc, so dividing by nc suits both settings. Distances 0.5 and 1 at
            // power 1 give 0.75. The power must not be 0, as its reciprocal is taken.
            double s = 0;
            for (std::int64_t k = 0; k < nc; ++k)
                s += cw[k] * std::pow(constructs[size_t(k)]->GetDistance(a, b), power);
            double d = std::pow(s / double(nc), 1 / power);
            // In this form the cell is negative and grows with the square of the distance: 0.5
            // becomes -4.
            if (gower)
                d = -16 * d * d;
            out(a, b) = d;
            out(b, a) = d;
        }
    }
    return out;
}

namespace {

// The solver is kept with the two loading matrices because GetEigen reads its percentages and
// CalcPrinCom hands it to the caller.
struct Sides {
    fw::Ref<DoubleMatrixSquareEigen> solver;
    fw::Ref<DoubleMatrix> elements, constructs;
};

// Solves the eigenproblem on one side of the deviation matrix and derives the other side from its
// eigenvectors. The means are filled by MakeDevMatrix, one per construct position.
Sides principalComponents(Grid& grid, bool ewt, bool cwt, fw::Array<double>& means) {
    const auto ew = grid.MakeEWeightVector(ewt);
    const auto cw = grid.MakeCWeightVector(cwt);
    const auto d = grid.MakeDevMatrix(means, ew, cw);
    DoubleMatrix t;
    t.Transpose(*d);
    Sides s;
    s.solver = fw::Ref<DoubleMatrixSquareEigen>::make();
    s.elements = fw::Ref<DoubleMatrix>::make();
    s.constructs = fw::Ref<DoubleMatrix>::make();
    // Picks the smaller product, as both share their nonzero eigenvalues: 5 constructs and 12
    // elements need a 5 by 5 problem instead of 12 by 12. Equal counts take the element side.
    if (d->RowBound() < d->ColBound()) {
        s.solver->Multiply(*d, t);
        s.solver->CalcEigen(0.0001);
        s.constructs = s.solver->GetEigen();
        // Projects the data on the eigenvectors, so CalcEigen must have run; constructs and
        // elements then refer to the same components.
        s.elements->Multiply(t, *s.solver->EigenVec);
    } else {
        s.solver->Multiply(t, *d);
        s.solver->CalcEigen(0.0001);
        s.elements = s.solver->GetEigen();
        s.constructs->Multiply(*d, *s.solver->EigenVec);
    }
    // Takes out the root of the weight that MakeDevMatrix multiplied in: an element of weight 4
    // had its column doubled and is halved here. Without weighting the factors are 1 and the step
    // is left out.
    if (ewt)
        s.elements->DivideColsSqRt(ew);
    if (cwt)
        s.constructs->DivideColsSqRt(cw);
    return s;
}

} // namespace

fw::Array<double> Grid::GetEigen(bool elementWeights, bool constructWeights, double unused, fw::Array<double>& means,
                                 fw::Array2D<double>& elementLoadings, fw::Array2D<double>& constructLoadings) {
    (void)unused;
    // Runs the same calculation as CalcPrinCom, but hands out the matrices' data and returns the
    // percentages instead of the solver.
    const Sides s = principalComponents(*this, elementWeights, constructWeights, means);
    elementLoadings = s.elements->Data;
    constructLoadings = s.constructs->Data;
    return s.solver->EVPerCent;
}

fw::Ref<DoubleMatrixSquareEigen> Grid::CalcPrinCom(bool elementWeights, bool constructWeights, double unused,
                                                   fw::Array<double>& means, fw::Ref<DoubleMatrix>& elementSide,
                                                   fw::Ref<DoubleMatrix>& constructSide) {
    (void)unused;
    const Sides s = principalComponents(*this, elementWeights, constructWeights, means);
    elementSide = s.elements;
    constructSide = s.constructs;
    return s.solver;
}

// Completes the stored setting and writes it back only when that changed the text, so reading a
// complete setting does not modify the grid's data.
QString Grid::GetParamPrinCom() {
    const QString s = Data(RidiRereParams::key()).toString();
    const QString completed = RidiRereParams::complete(s);
    if (fw::sameExact(completed, s))
        return s;
    setData(RidiRereParams::key(), fw::Variant(completed));
    return completed;
}

// Brings a setting of 9 to 12 fields up to 13 by appending the missing last ones: 11 fields gain V
// and 2.0. Unlike GetParamPrinCom it does not store the result.
QString Grid::GetParamPrinCom1() {
    const QString s = Data(QStringLiteral("RidiRere")).toString();
    switch (fw::countFields(s, QStringLiteral(","))) {
    case 12:
        return s + QStringLiteral(",2.0");
    case 11:
        return s + QStringLiteral(",V,2.0");
    case 10:
        return s + QStringLiteral(",1.0,V,2.0");
    case 9:
        return s + QStringLiteral(",1.0,1.0,V,2.");
    default:
        break;
    }
    // Settings of 13 or more fields pass unchanged; those with fewer than 9 are given up for the
    // default.
    if (fw::countFields(s, QStringLiteral(",")) >= 13)
        return s;
    return DataDefault(QStringLiteral("RidiRere")).toString();
}

} // namespace tv
