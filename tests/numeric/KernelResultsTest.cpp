// The products and the eigen decomposition give the very same bits as they
// always have: each cell sums its terms in ascending order and the rotations
// run in their fixed schedule, however the loops are arranged for speed. The
// fingerprints below were taken from the plain row-by-row loops; shapes that
// are not multiples of any block size reach every edge of the arranged loops.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "numeric/JacobiKernel.h"
#include "numeric/MatrixKernels.h"

namespace {

// FNV-1a over the cells' bits.
template <class Cell>
std::uint64_t fingerprint(const Cell* cells, std::size_t count) {
    // The stored fingerprints depend on this starting value, the multiplier and the order of the
    // two steps below; changing any of them invalidates every list in the tests.
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char bytes[sizeof(Cell)];
        // Hashing the bytes makes the comparison stricter than ==: +0 and -0 differ, and a NaN
        // matches one with the same bits. The bytes come in the machine's own order, so the stored
        // numbers assume that order too.
        std::memcpy(bytes, &cells[i], sizeof(Cell));
        for (unsigned char b : bytes)
            h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

template <class Cell>
std::uint64_t fingerprint(const fw::Array2D<Cell>& m) {
    // An empty matrix has no cell (0, 0) to point at, hence the fixed 0. Otherwise the cells are
    // read as one contiguous run starting there.
    return m.rows() == 0 ? 0 : fingerprint(&m(0, 0), std::size_t(m.rows() * m.columns()));
}

template <class Cell>
fw::Array2D<Cell> randomCells(qsizetype rows, qsizetype columns, std::uint64_t seed) {
    // The engine's sequence is fixed by the standard, but the distribution's mapping to doubles is
    // left to the library, so the stored fingerprints also rest on the library that produced them.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> cell(-3, 3);
    // The array is built from highest indices, not counts, hence the - 1 on both.
    fw::Array2D<Cell> m(rows - 1, columns - 1);
    // Row by row is part of the recipe: swapping the loops would put the same draws in other cells
    // and change every fingerprint.
    for (qsizetype i = 0; i < rows; ++i)
        for (qsizetype j = 0; j < columns; ++j)
            m(i, j) = Cell(cell(rng));
    return m;
}

template <class Cell>
fw::Array2D<Cell> randomSymmetric(qsizetype n, std::uint64_t seed) {
    auto m = randomCells<Cell>(n, n, seed);
    // Only cells below the diagonal are written and only cells above it are read, so the mirroring
    // never reads a cell it has changed.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < i; ++j)
            m(i, j) = m(j, i);
    return m;
}

template <class Cell>
std::vector<std::uint64_t> productFingerprints() {
    using namespace tv::MatrixKernels;
    const auto a = randomCells<Cell>(37, 53, 1);
    const auto b = randomCells<Cell>(53, 41, 2);
    const auto t = randomCells<Cell>(53, 37, 3);
    const auto big = randomCells<Cell>(130, 130, 4);
    // The numbers are result rows, result columns and terms per cell: 37x53 times 53x41 gives
    // 37x41 from 53 terms. With 20, only the first 20 terms are summed. The flag takes the left
    // factor transposed, which is why t is 53x37. The last entry is a single cell. The order must
    // match the stored lists, which are compared position by position.
    return {
        fingerprint(ProductAB(a, b, 37, 41, 53)),
        fingerprint(ProductAB(a, b, 37, 41, 20)),   // truncated
        fingerprint(ProductAB(t, b, 37, 41, 53, true)),
        fingerprint(ProductABt(a, a, 37, 37, 53)),
        fingerprint(ProductAB(big, big, 130, 130, 130)),
        fingerprint(ProductAB(big, big, 130, 130, 130, true)),
        fingerprint(ProductAB(a, b, 1, 1, 53)),
    };
}

template <class Cell>
std::vector<std::uint64_t> eigenFingerprints() {
    std::vector<std::uint64_t> out;
    // Each size adds three fingerprints, so five sizes give 15. A mismatch at index 10, for
    // example, is the vectors of n = 33. At n = 1 the only eigenvalue and the total have the same
    // bits, so the first and third stored numbers agree.
    for (qsizetype n : {1, 2, 7, 33, 70}) {
        // No build is named, so the widest one this processor runs is used; the stored numbers
        // must hold whichever that is.
        const auto r = tv::JacobiKernel::Decompose(randomSymmetric<Cell>(n, std::uint64_t(n)));
        out.push_back(fingerprint(r.values.data(), r.values.size()));
        out.push_back(fingerprint(r.vectors.data(), r.vectors.size()));
        out.push_back(fingerprint(&r.total, 1));
    }
    return out;
}

// Two uncoupled blocks and rows of zeros: whole rows of the sweeps have no
// cell above the threshold, and the blocks finish at different sweeps.
template <class Cell>
std::vector<std::uint64_t> blockEigenFingerprints() {
    const qsizetype n = 45;
    auto m = randomSymmetric<Cell>(n, 45);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j) {
            // Rows 0 to 19 form the first block and rows 30 to 44 the second. A cell linking them,
            // such as (5, 35), belongs to neither and becomes 0. Rows 20 to 29 keep only a
            // diagonal of 0, 1 or 2; row 20 gets 20 % 3 = 2.
            const bool first = i < 20 && j < 20, second = i >= 30 && j >= 30;
            if (!first && !second)
                m(i, j) = i == j ? Cell(i % 3) : Cell(0);
            else if (second)
                m(i, j) = Cell(m(i, j) * Cell(1e-3));
        }
    const auto r = tv::JacobiKernel::Decompose(m);
    return {fingerprint(r.values.data(), r.values.size()), fingerprint(r.vectors.data(), r.vectors.size()),
            fingerprint(&r.total, 1)};
}

// Every build of the rotation loops that this processor runs gives the plain
// build's bits, eigenvalues and vectors alike.
template <class Cell>
void expectEveryBuildMatchesPlain() {
    struct Case {
        const char* name;
        fw::Array2D<Cell> matrix;
    };
    // All ones plus the identity: one eigenvalue n + 1 and n - 1 equal to 1.
    const qsizetype k = 12;
    // For 12 rows the eigenvalues are 13 once and 1 eleven times. Vectors of a repeated eigenvalue
    // are not unique, so equal bits here mean the same rotations were made, not merely another
    // valid answer.
    fw::Array2D<Cell> repeated(k - 1, k - 1);
    for (qsizetype i = 0; i < k; ++i)
        for (qsizetype j = 0; j < k; ++j)
            repeated(i, j) = i == j ? Cell(2) : Cell(1);
    const Case cases[] = {
        {"1x1", randomSymmetric<Cell>(1, 11)},     {"2x2", randomSymmetric<Cell>(2, 12)},
        {"7x7", randomSymmetric<Cell>(7, 13)},     {"50x50", randomSymmetric<Cell>(50, 14)},
        {"200x200", randomSymmetric<Cell>(200, 15)}, {"repeated eigenvalues", repeated},
    };
    using tv::JacobiKernel::Build;
    const auto builds = tv::JacobiKernel::AvailableBuilds();
    // The reference below is the plain build, so it must be on the list. A failure leaves this
    // function only; the caller still goes on to the next cell type.
    ASSERT_EQ(builds.front(), Build::Plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = tv::JacobiKernel::Decompose(c.matrix, Build::Plain);
        // The list includes the plain build itself, so it is run twice and must repeat its own
        // bits. On a processor with no wider build, that is all this loop checks.
        for (Build b : builds) {
            SCOPED_TRACE(int(b));
            const auto r = tv::JacobiKernel::Decompose(c.matrix, b);
            EXPECT_EQ(fingerprint(r.values.data(), r.values.size()),
                      fingerprint(plain.values.data(), plain.values.size()));
            // A vector with its sign flipped is still a valid eigenvector but fails here, since
            // the bits must match.
            EXPECT_EQ(fingerprint(r.vectors.data(), r.vectors.size()),
                      fingerprint(plain.vectors.data(), plain.vectors.size()));
            EXPECT_EQ(fingerprint(&r.total, 1), fingerprint(&plain.total, 1));
        }
    }
}

TEST(KernelResults, EveryEigenBuildGivesThePlainBuildsBits) {
    expectEveryBuildMatchesPlain<double>();
    expectEveryBuildMatchesPlain<float>();
}

TEST(KernelResults, ProductsKeepTheirBits) {
    // In the order productFingerprints returns them. Doubles and singles need separate lists
    // because both the rounding and the number of bytes hashed differ.
    const std::vector<std::uint64_t> doubles = {17004030578258391726ull, 10504479681824838296ull, 6021024952531256357ull, 9059854539010723837ull, 18428528052756501924ull, 2972579279812576646ull, 16674443861075091261ull};
    const std::vector<std::uint64_t> singles = {9181335107588719540ull, 16633577520979752507ull, 14142226451068976350ull, 18175067933769038498ull, 1582680438240892095ull, 4738111261891864951ull, 8930552950178856931ull};
    EXPECT_EQ(productFingerprints<double>(), doubles);
    EXPECT_EQ(productFingerprints<float>(), singles);
}

TEST(KernelResults, EigenDecompositionKeepsItsBits) {
    // Groups of three for sizes 1, 2, 7, 33 and 70: values, vectors, total.
    const std::vector<std::uint64_t> doubles = {5187598658539770339ull, 5355952580483250426ull, 5187598658539770339ull, 4078957066510869619ull, 16680986895013112207ull, 15772832090343261807ull, 13113471778397699306ull, 7064639034640791888ull, 3923861117019208531ull, 9058138582600735303ull, 14278135857750987781ull, 2143835599157943453ull, 4920800507573895893ull, 4582000125063812607ull, 17678434064854644300ull};
    const std::vector<std::uint64_t> singles = {3554543661169652019ull, 3432169116485616730ull, 3554543661169652019ull, 6720075658031391049ull, 15426202664045547483ull, 902149957402488315ull, 3178851925651926262ull, 12699206977203974408ull, 9902542522007132622ull, 1554769441681785847ull, 10170740167061617835ull, 11062796814408259553ull, 12961876895708611460ull, 8908497682549547170ull, 1984051990690100414ull};
    EXPECT_EQ(eigenFingerprints<double>(), doubles);
    EXPECT_EQ(eigenFingerprints<float>(), singles);
}

TEST(KernelResults, EigenDecompositionOfUncoupledBlocksKeepsItsBits) {
    // One matrix, so three numbers: values, vectors and total.
    const std::vector<std::uint64_t> doubles = {3996363548985199151ull, 4372580380058876602ull, 10984250242229676620ull};
    const std::vector<std::uint64_t> singles = {6124698530833785661ull, 14672782248007723270ull, 8389606156929982590ull};
    EXPECT_EQ(blockEigenFingerprints<double>(), doubles);
    EXPECT_EQ(blockEigenFingerprints<float>(), singles);
}

} // namespace
