// The eigen decomposition's sweeps keep whatever memory order serves speed,
// but every rotation must stay the one the plain cyclic order makes: the same
// pairs, in the same order, each cell computed from the same operands. The
// plain form of that order is kept here, one full symmetric matrix rotated a
// pair at a time, and every build of the sweeps must give its bits exactly, on
// matrices whose rotations are dense, sparse, clustered in blocks or absent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "numeric/JacobiKernel.h"

namespace {

using tv::JacobiKernel::Result;

template <class Cell>
Result<Cell> plainDecompose(const fw::Array2D<Cell>& data) {
    const qsizetype n = data.rows();
    std::vector<Cell> cells(size_t(n * n)), rotations(size_t(n * n), Cell(0));
    auto a = [&](qsizetype i, qsizetype j) -> Cell& { return cells[size_t(i * n + j)]; };
    auto rt = [&](qsizetype i, qsizetype j) -> Cell& { return rotations[size_t(i * n + j)]; };
    for (qsizetype i = 0; i < n; ++i) {
        rt(i, i) = Cell(1);
        for (qsizetype j = i; j < n; ++j)
            a(i, j) = a(j, i) = data(i, j);
    }
    const auto [norm, bound] = tv::JacobiKernel::Limits<Cell>(n, a);
    Cell threshold = norm;
    while (n > 1) {
        threshold = Cell(double(threshold) / double(n));
        bool rotated = true;
        for (int sweeps = 0; rotated && sweeps < tv::JacobiKernel::kMaxSweepsPerLevel; ++sweeps) {
            rotated = false;
            for (qsizetype l = 0; l < n; ++l)
                for (qsizetype m = l + 1; m < n; ++m) {
                    if (!(std::fabs(double(a(l, m))) > double(threshold)))
                        continue;
                    rotated = true;
                    const double all = a(l, l), amm = a(m, m), alm = a(l, m);
                    const Cell x0 = Cell(0.5 * (all - amm));
                    Cell y = Cell(-alm / std::sqrt(alm * alm + double(x0) * double(x0)));
                    if (x0 < 0)
                        y = -y;
                    const Cell sn =
                        Cell(double(y) / std::sqrt(2.0 * (1.0 + std::sqrt(std::fabs(1.0 - double(y) * double(y))))));
                    const Cell s2 = Cell(double(sn) * double(sn));
                    const Cell c = Cell(std::sqrt(1.0 - double(s2)));
                    const Cell c2 = Cell(double(c) * double(c));
                    const Cell sc = Cell(double(sn) * double(c));
                    for (qsizetype k = 0; k < n; ++k) {
                        if (k != l && k != m) {
                            const double p = a(l, k), q = a(m, k);
                            a(l, k) = a(k, l) = Cell(p * double(c) - q * double(sn));
                            a(m, k) = a(k, m) = Cell(p * double(sn) + q * double(c));
                        }
                        const double p = rt(l, k), q = rt(m, k);
                        rt(l, k) = Cell(p * double(c) - q * double(sn));
                        rt(m, k) = Cell(p * double(sn) + q * double(c));
                    }
                    a(l, l) = Cell(all * double(c2) + amm * double(s2) - 2.0 * alm * double(sc));
                    a(m, m) = Cell(all * double(s2) + amm * double(c2) + 2.0 * alm * double(sc));
                    a(l, m) = a(m, l) = Cell((all - amm) * double(sc) + alm * (double(c2) - double(s2)));
                }
        }
        if (rotated || bound > threshold)
            break;
    }
    return tv::JacobiKernel::Ordered<Cell>(n, [&](qsizetype k) { return a(k, k); }, rotations.data());
}

template <class Cell>
bool sameBits(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Cell)) == 0);
}

template <class Cell>
fw::Array2D<Cell> symmetric(qsizetype n, auto cell) {
    fw::Array2D<Cell> m(n - 1, n - 1);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i; j < n; ++j)
            m(i, j) = m(j, i) = Cell(cell(i, j));
    return m;
}

template <class Cell>
fw::Array2D<Cell> uniform(qsizetype n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> draw(-1, 1);
    return symmetric<Cell>(n, [&](qsizetype, qsizetype) { return draw(rng); });
}

template <class Cell>
void expectEveryBuildGivesThePlainOrdersBits() {
    struct Case {
        const char* name;
        fw::Array2D<Cell> matrix;
    };
    std::vector<Case> cases;
    // Sizes on both sides of every width the sweeps' vectors and tiles take.
    for (qsizetype n : {0, 1, 2, 3, 5, 8, 9, 15, 16, 17, 24, 31, 33, 64, 65, 200})
        cases.push_back({"uniform", uniform<Cell>(n, std::uint64_t(100 + n))});
    // Ones plus the identity: one eigenvalue n + 1 and n - 1 equal to 1.
    for (qsizetype n : {12, 40})
        cases.push_back({"repeated eigenvalues", symmetric<Cell>(n, [](qsizetype i, qsizetype j) { return i == j ? 2 : 1; })});
    // Three uncoupled blocks between rows of zeros: whole rows rotate nothing
    // and the blocks finish at different sweeps.
    {
        auto m = uniform<Cell>(70, 7);
        for (qsizetype i = 0; i < 70; ++i)
            for (qsizetype j = 0; j < 70; ++j) {
                const int bi = i < 13 ? 0 : i >= 20 && i < 43 ? 1 : i >= 50 ? 2 : -1;
                const int bj = j < 13 ? 0 : j >= 20 && j < 43 ? 1 : j >= 50 ? 2 : -1;
                if (bi < 0 || bi != bj)
                    m(i, j) = i == j ? Cell(i % 3) : Cell(0);
                else if (bi == 2)
                    m(i, j) = Cell(m(i, j) * Cell(1e-3));
            }
        cases.push_back({"uncoupled blocks", m});
    }
    // Only neighbours coupled: each row has one pair at first.
    cases.push_back({"tridiagonal", symmetric<Cell>(50, [](qsizetype i, qsizetype j) {
                         return i == j ? 2.0 + double(i % 5) : j == i + 1 ? 1.0 / double(i + 1) : 0.0;
                     })});
    // Cells over seven orders of magnitude: each sweep rotates a scattered few.
    {
        std::mt19937_64 rng(9);
        std::uniform_real_distribution<double> draw(-1, 1);
        cases.push_back({"spread magnitudes", symmetric<Cell>(90, [&](qsizetype i, qsizetype j) {
                             return draw(rng) * std::pow(10.0, double((i * 7 + j * 3) % 8) - 4);
                         })});
    }
    // A covariance matrix, as the grid analyses decompose: few large
    // eigenvalues and many near 0.
    {
        std::mt19937_64 rng(11);
        std::uniform_int_distribution<int> rating(1, 5);
        const qsizetype rows = 12, n = 60;
        std::vector<double> x(size_t(rows * n));
        for (double& v : x)
            v = rating(rng);
        cases.push_back({"covariance", symmetric<Cell>(n, [&](qsizetype i, qsizetype j) {
                             double s = 0;
                             for (qsizetype r = 0; r < rows; ++r)
                                 s += x[size_t(r * n + i)] * x[size_t(r * n + j)];
                             return s / double(rows);
                         })});
    }
    // Zeros of both signs on the diagonal: a pair whose difference is -0
    // turns as one whose difference is +0.
    cases.push_back({"signed zero diagonal", symmetric<Cell>(6, [](qsizetype i, qsizetype j) {
                         return i == j ? (i % 2 ? 0.0 : -0.0) : 1.0 / double(i + j + 1);
                     })});
    cases.push_back({"diagonal", symmetric<Cell>(20, [](qsizetype i, qsizetype j) { return i == j ? double(i) : 0.0; })});
    cases.push_back({"one pair", symmetric<Cell>(20, [](qsizetype i, qsizetype j) {
                         return i == j ? double(i) : i == 4 && j == 13 ? 0.5 : 0.0;
                     })});

    using tv::JacobiKernel::Build;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.matrix.rows() << "x" << c.matrix.rows());
        const auto plain = plainDecompose(c.matrix);
        for (Build b : tv::JacobiKernel::AvailableBuilds()) {
            SCOPED_TRACE(int(b));
            const auto r = tv::JacobiKernel::Decompose(c.matrix, b);
            EXPECT_TRUE(sameBits(r.values, plain.values));
            EXPECT_TRUE(sameBits(r.vectors, plain.vectors));
            EXPECT_EQ(std::memcmp(&r.total, &plain.total, sizeof(Cell)), 0);
        }
    }
}

// Decompose without a build takes the widest this processor runs, and the
// list of builds holds exactly those the processor has the instructions for.
TEST(JacobiRotations, TheWidestBuildTheProcessorRunsIsChosen) {
    using tv::JacobiKernel::Build;
    std::vector<Build> expected = {Build::Plain};
    if (__builtin_cpu_supports("avx2"))
        expected.push_back(Build::Avx2);
    if (__builtin_cpu_supports("avx512f"))
        expected.push_back(Build::Avx512);
    EXPECT_EQ(tv::JacobiKernel::AvailableBuilds(), expected);
    EXPECT_EQ(tv::JacobiKernel::ChosenBuild(), expected.back());
}

TEST(JacobiRotations, EveryBuildGivesThePlainOrdersBitsInDouble) {
    expectEveryBuildGivesThePlainOrdersBits<double>();
}

TEST(JacobiRotations, EveryBuildGivesThePlainOrdersBitsInSingle) {
    expectEveryBuildGivesThePlainOrdersBits<float>();
}

} // namespace
