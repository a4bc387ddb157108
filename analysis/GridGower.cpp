// Gower analysis of a grid's elements, and the Gower matrices of its
// elements and constructs.
#include <cmath>
#include <vector>

#include "analysis/Gower.h"
#include "analysis/MatchSums.h"
#include "analysis/SortsGuard.h"
#include "grid/Grid.h"
#include "util/OStream.h"
#include "util/NumU.h"

namespace tv {

namespace {

// The constructs of the order list in stored orientation (their reversal
// cleared; the caller's guard restores it).
std::vector<fw::Ref<Construct>> storedOrientation(Grid& grid) {
    std::vector<fw::Ref<Construct>> out;
    // Goes by position in the construct order, so entry k belongs to display position k and the
    // list has Getnc() entries.
    for (std::int64_t k = 0; k < grid.Getnc(); ++k)
        out.push_back(grid.Constructs->GetConstruct(grid.GetCSortNum(k)));
    return out;
}

} // namespace

// ----- Gower -----

void Gower::Constructor(const fw::Ref<Grid>& grid) {
    // Only sizes the matrix and keeps the grid. CalcMeans must run before DoubleCenter, and
    // ElementMeans before ElementCorrelation or DumpEMeans.
    const std::int64_t n = grid->Getne();
    SingleMatrixSquare::Constructor(n, n);
    itsGrid = grid;
}

// Takes row means only. DoubleCenter also uses them as column means, which holds because MakeGower
// fills both halves with the same values.
void Gower::CalcMeans() {
    const std::int64_t n = itsGrid->Getne();
    Means = fw::Array<float>(qsizetype(n), 0.0f);
    float total = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        float sum = 0;
        for (std::int64_t j = 0; j < n; ++j)
            sum += Data(i, j);
        Means[i] = float(double(sum) / double(n));
        total += Means[i];
    }
    Mean = float(double(total) / double(n));
}

// Subtracts the row and the column mean and adds the grand mean, so that rows and columns sum to 0
// up to rounding. With cells 0, -2, -2, 0 each mean is -1: the diagonal becomes 1 and the other
// cells -1. Data is overwritten while Means stay as they were, so a second call would shift the
// cells again.
void Gower::DoubleCenter() {
    for (qsizetype i = 0; i < Data.rows(); ++i)
        for (qsizetype j = 0; j < Data.rows(); ++j)
            Data(i, j) = ((Data(i, j) - Means[i]) - Means[j]) + Mean;
}

void Gower::ElementMeans() {
    Grid& grid = *itsGrid;
    // Must exist before storedOrientation clears the reversals, as it puts them back on return.
    const SortsGuard keep(grid);
    const std::int64_t n = grid.Getne();
    const auto constructs = storedOrientation(grid);
    EMeans = fw::Array<float>(qsizetype(n), 0.0f);
    for (std::int64_t i = 0; i < n; ++i) {
        // The sum is rounded to single precision after each addition, so the order of the
        // constructs can affect the last digits.
        float sum = 0;
        for (const auto& c : constructs)
            sum = float(double(sum) + c->GetNum(i));
        EMeans[i] = float(double(sum) / double(constructs.size()));
    }
}

float Gower::ElementCorrelation() {
    const std::int64_t n = itsGrid->Getne();
    fw::Array<float> axis(qsizetype(n), 0.0f);
    // The first eigenvector times the root of its eigenvalue gives the elements' places on the
    // first axis: a component of 0.5 with eigenvalue 4 lands at 1. The eigenvalues must have been
    // calculated before.
    const double root = std::sqrt(double(EigenValues[0]));
    for (std::int64_t i = 0; i < n; ++i)
        axis[i] = float(double(EigenVec->Data(i, 0)) * root);
    return NumU::Correlation(EMeans, axis);
}

void Gower::DumpEMeans(OStream& stream) {
    stream.Writeln(QStringLiteral("Element Means"));
    // Maps a mean from 0 to 1 onto 1 to 5: 0.5 is written as 3.
    for (std::int64_t i = 0; i < itsGrid->Getne(); ++i)
        stream.Write(1 + 4 * double(EMeans[i]));
    stream.Writeln();
    stream.Flushln(true);
}

// ----- the grid's Gower matrices -----

fw::Ref<Gower> Grid::MakeGower() {
    const SortsGuard keep(*this);
    const std::int64_t n = Getne();
    const auto constructs = storedOrientation(*this);
    auto g = fw::Ref<Gower>::make(self());
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = i; j < n; ++j) {
            // Differences of 0.5 and 1 on two constructs sum to 1.25 when squared, and the cell
            // becomes -0.625.
            float s = 0;
            for (const auto& c : constructs) {
                const float d = float(c->GetNum(i) - c->GetNum(j));
                s += d * d;
            }
            const float v = float(-double(s) * 0.5);
            g->Data(i, j) = v;
            g->Data(j, i) = v;
        }
    return g;
}

namespace {

// Minus half of each pair's summed squared distances (`squares(i, j)`), the
// diagonal 0.
template <class Squares>
fw::Ref<SingleMatrixSquareEigen> gowerMatrix(std::int64_t n, Squares squares) {
    // Calls squares only for i below j and mirrors the result, so the callback need not handle
    // equal indexes. It finishes with the callback before returning, so callers may capture locals
    // by reference.
    auto m = fw::Ref<SingleMatrixSquareEigen>::make(n);
    for (std::int64_t i = 0; i < n; ++i) {
        m->Data(i, i) = 0;
        for (std::int64_t j = i + 1; j < n; ++j) {
            const float v = float(-double(squares(i, j)) / 2);
            m->Data(i, j) = v;
            m->Data(j, i) = v;
        }
    }
    return m;
}

} // namespace

fw::Ref<SingleMatrixSquareEigen> Grid::MakeEGower() {
    const auto constructs = matchsums::constructsInOrder(*this);
    // Each distance in single precision, squared and summed so.
    return gowerMatrix(Getne(), [&](std::int64_t i, std::int64_t j) {
        float s = 0;
        for (const auto& c : constructs) {
            const float d = float(c->GetDistance(i, j));
            s += d * d;
        }
        return s;
    });
}

fw::Ref<SingleMatrixSquareEigen> Grid::MakeCGower() {
    const std::int64_t ne = Getne();
    const auto constructs = matchsums::constructsInOrder(*this);
    // In double precision; the reversed pairing is not considered.
    return gowerMatrix(Getnc(), [&](std::int64_t i, std::int64_t j) {
        double s = 0;
        for (std::int64_t k = 0; k < ne; ++k) {
            // GetDistances also writes the reversed distance; r only receives it.
            double r = 0;
            const double d = constructs[size_t(i)]->GetDistances(constructs[size_t(j)], k, r);
            s += d * d;
        }
        return s;
    });
}

} // namespace tv
