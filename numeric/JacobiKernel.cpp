// The sweeps of the Jacobi rotations, arranged for speed without changing a
// single operation: the same rotations in the same order, each cell computed
// from the same operands by the same products, differences and sums. Like the
// whole program this file is built with -ffp-contract=off (CMakeLists.txt),
// so that no build fuses a product with the sum that follows it.
#include "numeric/JacobiKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tv::JacobiKernel {

namespace {

// x(i), y(i) <- x(i) c - y(i) s, x(i) s + y(i) c for from <= i < to: each
// computed in double from the old pair and stored in Cell. W cells go at a
// time, one per vector lane, each lane doing what the one-cell loop does.
template <class Cell, int W>
[[gnu::always_inline]] inline void rotateRows(Cell* x, Cell* y, qsizetype from, qsizetype to, double c, double s) {
    typedef double Wide __attribute__((vector_size(W * sizeof(double))));
    typedef Cell Lanes __attribute__((vector_size(W * sizeof(Cell))));
    qsizetype i = from;
    for (; i + W <= to; i += W) {
        Lanes px, qy;
        std::memcpy(&px, x + i, sizeof px);
        std::memcpy(&qy, y + i, sizeof qy);
        const Wide p = __builtin_convertvector(px, Wide), q = __builtin_convertvector(qy, Wide);
        const Lanes nx = __builtin_convertvector(p * c - q * s, Lanes);
        const Lanes ny = __builtin_convertvector(p * s + q * c, Lanes);
        std::memcpy(x + i, &nx, sizeof nx);
        std::memcpy(y + i, &ny, sizeof ny);
    }
    for (; i < to; ++i) {
        const double p = x[i], q = y[i];
        x[i] = Cell(p * c - q * s);
        y[i] = Cell(p * s + q * c);
    }
}

// One rotation's sine and cosine from the pair's three cells. The work is a
// chain of roots and quotients, each waiting for the one before; it is split
// in three steps so that a sweep can run them between the row loops of the
// rotation before, where their wait overlaps that rotation's cell updates.
template <class Cell>
struct Turn {
    double all = 0, amm = 0, alm = 0;
    Cell x0 = 0, y = 0, sn = 0, s2 = 0, c = 0, c2 = 0, sc = 0;

    [[gnu::always_inline]] void begin(double ll, double mm, double lm) {
        all = ll;
        amm = mm;
        alm = lm;
        x0 = Cell(0.5 * (all - amm));
        y = Cell(-alm / std::sqrt(alm * alm + double(x0) * double(x0)));
        if (x0 < 0)
            y = -y;
    }
    [[gnu::always_inline]] void sine() {
        sn = Cell(double(y) / std::sqrt(2.0 * (1.0 + std::sqrt(std::fabs(1.0 - double(y) * double(y))))));
    }
    [[gnu::always_inline]] void cosine() {
        s2 = Cell(double(sn) * double(sn));
        c = Cell(std::sqrt(1.0 - double(s2)));
        c2 = Cell(double(c) * double(c));
        sc = Cell(double(sn) * double(c));
    }
    // The pair's new cells, from their old values.
    Cell ll() const { return Cell(all * double(c2) + amm * double(s2) - 2.0 * alm * double(sc)); }
    Cell mm() const { return Cell(all * double(s2) + amm * double(c2) + 2.0 * alm * double(sc)); }
    Cell lm() const { return Cell((all - amm) * double(sc) + alm * (double(c2) - double(s2))); }
};

// The first column past `from` in row l whose cell is above the threshold;
// n when there is none.
template <class Cell>
[[gnu::always_inline]] inline qsizetype nextPair(const Cell* rowL, qsizetype from, qsizetype n, double threshold) {
    for (qsizetype m = from; m < n; ++m)
        if (std::fabs(double(rowL[m])) > threshold)
            return m;
    return n;
}

// The upper triangle from the lower, in square tiles so that both the reads
// and the writes stay within a few lines of memory.
template <class Cell>
[[gnu::always_inline]] inline void mirrorLower(Cell* a, qsizetype n) {
    constexpr qsizetype T = 16;
    for (qsizetype i0 = 0; i0 < n; i0 += T)
        for (qsizetype j0 = i0; j0 < n; j0 += T) {
            const qsizetype iEnd = std::min(i0 + T, n), jEnd = std::min(j0 + T, n);
            for (qsizetype i = i0; i < iEnd; ++i)
                for (qsizetype j = std::max(j0, i + 1); j < jEnd; ++j)
                    a[i * n + j] = a[j * n + i];
        }
}

// Row l's rotations of one sweep; false when none was due. Each rotation
// updates row l past column m first, as the next pair is found there; the
// next rotation's sine and cosine then run while the rest of rows l and m,
// column m and the accumulated rotations take their new values.
template <class Cell, int W>
[[gnu::always_inline]] inline bool sweepRow(Cell* a, Cell* rt, qsizetype n, qsizetype l, double threshold) {
    Cell* const rowL = a + l * n;
    qsizetype m = nextPair(rowL, l + 1, n, threshold);
    if (m == n)
        return false;
    Turn<Cell> t;
    t.begin(rowL[l], a[m * n + m], rowL[m]);
    t.sine();
    t.cosine();
    for (;;) {
        Cell* const rowM = a + m * n;
        const double c = double(t.c), sn = double(t.sn);
        // Every cell of rows l and m outside columns l and m pairs with its
        // partner in the other row; the three cells of the pair itself are
        // set at the end from their old values. The cells past column m go
        // first, as the next pair is among them.
        // From a multiple of W, so that the vectors keep to memory lines.
        const qsizetype split = (m + 1) / W * W;
        rotateRows<Cell, W>(rowL, rowM, split, n, c, sn);
        const qsizetype next = nextPair(rowL, m + 1, n, threshold);
        const Cell ll = t.ll();
        Turn<Cell> u;
        if (next < n)
            u.begin(ll, a[next * n + next], rowL[next]);
        rotateRows<Cell, W>(rowL, rowM, 0, split, c, sn);
        if (next < n)
            u.sine();
        // Column m below row l takes its new values at once; column l waits
        // until row l is done.
        for (qsizetype i = l + 1; i < n; ++i)
            a[i * n + m] = rowM[i];
        if (next < n)
            u.cosine();
        rotateRows<Cell, W>(rt + l * n, rt + m * n, 0, n, c, sn);
        rowL[l] = ll;
        rowM[m] = t.mm();
        rowL[m] = rowM[l] = t.lm();
        if (next == n)
            break;
        m = next;
        t = u;
    }
    for (qsizetype i = l + 1; i < n; ++i)
        a[i * n + l] = rowL[i];
    return true;
}

// The levels of thresholds and their sweeps; each sweep starts by copying the
// lower triangle onto the upper (see Decompose).
template <class Cell, int W>
[[gnu::always_inline]] inline void sweepAll(Cell* a, Cell* rt, qsizetype n, Cell norm, Cell bound) {
    if (n - 1 <= 0)
        return;
    Cell threshold = norm;
    for (;;) {
        threshold = Cell(double(threshold) / double(n));
        bool rotated = true;
        int sweeps = 0;
        while (rotated && sweeps < kMaxSweepsPerLevel) {
            rotated = false;
            ++sweeps;
            mirrorLower(a, n);
            for (qsizetype l = 0; l < n; ++l)
                if (sweepRow<Cell, W>(a, rt, n, l, double(threshold)))
                    rotated = true;
        }
        if (rotated || bound > threshold)
            break;
    }
}

// The three builds: two lanes of the x86-64 baseline, four for processors
// with 256-bit vectors, eight for those with 512-bit ones.
template <class Cell>
void sweepPlain(Cell* a, Cell* rt, qsizetype n, Cell norm, Cell bound) {
    sweepAll<Cell, 2>(a, rt, n, norm, bound);
}
template <class Cell>
__attribute__((target("avx2"))) void sweepAvx2(Cell* a, Cell* rt, qsizetype n, Cell norm, Cell bound) {
    sweepAll<Cell, 4>(a, rt, n, norm, bound);
}
template <class Cell>
__attribute__((target("avx512f"))) void sweepAvx512(Cell* a, Cell* rt, qsizetype n, Cell norm, Cell bound) {
    sweepAll<Cell, 8>(a, rt, n, norm, bound);
}

bool runs(Build build) {
    switch (build) {
    case Build::Plain:
        return true;
    case Build::Avx2:
        return __builtin_cpu_supports("avx2");
    case Build::Avx512:
        return __builtin_cpu_supports("avx512f");
    }
    return false;
}

template <class Cell>
void sweep(Cell* a, Cell* rt, qsizetype n, Cell norm, Cell bound, Build build) {
    // A build the processor cannot run falls back to the plain one.
    switch (runs(build) ? build : Build::Plain) {
    case Build::Avx512:
        return sweepAvx512(a, rt, n, norm, bound);
    case Build::Avx2:
        return sweepAvx2(a, rt, n, norm, bound);
    case Build::Plain:
        break;
    }
    sweepPlain(a, rt, n, norm, bound);
}

} // namespace

std::vector<Build> AvailableBuilds() {
    std::vector<Build> out;
    for (Build b : {Build::Plain, Build::Avx2, Build::Avx512})
        if (runs(b))
            out.push_back(b);
    return out;
}

Build ChosenBuild() {
    static const Build chosen = AvailableBuilds().back();
    return chosen;
}

void Sweep(double* a, double* rt, qsizetype n, double norm, double bound, Build build) {
    sweep(a, rt, n, norm, bound, build);
}

void Sweep(float* a, float* rt, qsizetype n, float norm, float bound, Build build) {
    sweep(a, rt, n, norm, bound, build);
}

} // namespace tv::JacobiKernel
