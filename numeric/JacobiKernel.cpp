// The sweeps of the Jacobi rotations, arranged for speed without changing a
// single operation: the same rotations in the same order, each cell computed
// from the same operands by the same products, differences and sums. Like the
// whole program this file is built with -ffp-contract=off (CMakeLists.txt),
// so that no build fuses a product with the sum that follows it.
#include "numeric/JacobiKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "util/WorkStop.h"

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
        // y = -y where x0 < 0, without a branch: the sign of x0 is as likely
        // either way, and a mispredicted branch here would throw away the
        // row updates that run meanwhile.
        using Bits = std::conditional_t<sizeof(Cell) == 8, std::uint64_t, std::uint32_t>;
        Bits bits;
        std::memcpy(&bits, &y, sizeof bits);
        bits ^= Bits(x0 < 0) << (8 * sizeof(Cell) - 1);
        std::memcpy(&y, &bits, sizeof bits);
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

// Column block width: the delayed column stores of a row's rotations go out
// one block of this many columns at a time.
constexpr qsizetype kBlock = 8;

// One stage of an L x L transpose in vectors of L cells: rows x and y (y = x
// + D) swap their off-diagonal D-cell pieces of each 2D-cell group. After the
// stages D = 1, 2, 4, ... below L, row k holds what was column k.
template <class V, int L, int D, std::size_t... K>
[[gnu::always_inline]] inline void swapPieces(V& x, V& y, std::index_sequence<K...>) {
    const V low = __builtin_shufflevector(x, y, ((K & D) == 0 ? int(K) : int(L + K - D))...);
    const V high = __builtin_shufflevector(x, y, ((K & D) == 0 ? int(K + D) : int(L + K))...);
    x = low;
    y = high;
}

template <class V, int L, int D, int X>
[[gnu::always_inline]] inline void swapRow(V (&r)[L]) {
    if constexpr ((X & D) == 0)
        swapPieces<V, L, D>(r[X], r[X + D], std::make_index_sequence<L>());
}

template <class V, int L, int D, std::size_t... X>
[[gnu::always_inline]] inline void transposeStages(V (&r)[L], std::index_sequence<X...> rows) {
    if constexpr (D < L) {
        (swapRow<V, L, D, int(X)>(r), ...);
        transposeStages<V, L, 2 * D>(r, rows);
    }
}

// An 8 x 8 tile of cells copied transposed: cell j of out's row i (rows
// `stride` cells apart) takes cell i of in's row j. The tile goes as square
// pieces of L x L cells, L the cells of one of the build's vectors, so that
// every shuffle stays within the build's registers.
template <class Cell, int L>
[[gnu::always_inline]] inline void transposeTile(const Cell* in, Cell* out, qsizetype stride) {
    static_assert(L >= 2 && L <= 8 && (L & (L - 1)) == 0);
    typedef Cell V __attribute__((vector_size(L * sizeof(Cell))));
#pragma GCC unroll 4
    for (int bi = 0; bi < 8; bi += L)
#pragma GCC unroll 4
        for (int bj = 0; bj < 8; bj += L) {
            V r[L];
#pragma GCC unroll 8
            for (int k = 0; k < L; ++k)
                std::memcpy(&r[k], in + (bi + k) * stride + bj, sizeof(V));
            transposeStages<V, L, 1>(r, std::make_index_sequence<L>());
#pragma GCC unroll 8
            for (int k = 0; k < L; ++k)
                std::memcpy(out + (bj + k) * stride + bi, &r[k], sizeof(V));
        }
}

// The cells of a tile's vectors in the build of W doubles a vector: W
// doubles, or twice as many singles, and never more than a tile's row.
template <class Cell, int W>
constexpr int kTileLanes = std::min(8, int(W * sizeof(double) / sizeof(Cell)));

// Column p of a block, for each bit of `partners` (p = c0 + bit), takes row
// p's cells at rows from <= x < to.
template <class Cell>
[[gnu::always_inline]] inline void storeColumns(Cell* a, qsizetype n, qsizetype c0, unsigned partners, qsizetype from,
                                                qsizetype to) {
    for (unsigned bits = partners; bits; bits &= bits - 1) {
        const qsizetype p = c0 + __builtin_ctz(bits);
        const Cell* rowP = a + p * n;
        for (qsizetype x = from; x < to; ++x)
            a[x * n + p] = rowP[x];
    }
}

// The same for every column of a whole block at rows from <= x < to, in
// transposed tiles where the rows allow.
template <class Cell, int W>
[[gnu::always_inline]] inline void storeBlock(Cell* a, qsizetype n, qsizetype c0, unsigned partners, qsizetype from,
                                              qsizetype to) {
    const qsizetype first = std::min(to, (from + kBlock - 1) / kBlock * kBlock);
    storeColumns(a, n, c0, partners, from, first);
    qsizetype x = first;
    for (; x + kBlock <= to; x += kBlock)
        transposeTile<Cell, kTileLanes<Cell, W>>(a + c0 * n + x, a + x * n + c0, n);
    storeColumns(a, n, c0, partners, x, to);
}

// The column stores of the rotations whose partner columns lie in block
// [c0, c1) of row l's pass, `partners` a bit per column: column p takes row
// p's cells at every row past l outside the block, and at the block's rows
// above p. Below p within the block the stores were made at each rotation,
// as the block's later rotations read them. The rows of a whole block past
// row l go out as transposed tiles, however few of its columns rotated: a
// column of the block whose row did not rotate holds its row's cells already
// (both places of a cell past row l agree until a rotation of the pass meets
// them), so storing it again changes nothing. A tile writes each row's cells
// of the block as one vector, where single cells would each leave a store
// that a later rotation's vector load of that row must wait for.
template <class Cell, int W>
[[gnu::always_inline]] inline void storeBlockColumns(Cell* a, qsizetype n, qsizetype l, qsizetype c0, qsizetype c1,
                                                     unsigned partners) {
    if (c1 - c0 == kBlock && c0 > l) {
        storeBlock<Cell, W>(a, n, c0, partners, l + 1, c0);
        storeBlock<Cell, W>(a, n, c0, partners, c1, n);
    } else {
        storeColumns(a, n, c0, partners, l + 1, c0);
        storeColumns(a, n, c0, partners, c1, n);
    }
    for (unsigned bits = partners; bits; bits &= bits - 1) {
        const qsizetype p = c0 + __builtin_ctz(bits);
        for (qsizetype x = std::max(l + 1, c0); x < p; ++x)
            a[x * n + p] = a[p * n + x];
    }
}

// Row l's rotations of one sweep; false when none was due. Each rotation
// first finds the next pair among row l's new cells past column m, working
// out each as the row update will store it, so that the next rotation's sine
// and cosine run while rows l and m, the delayed column stores and the
// accumulated rotations take their new values.
template <class Cell, int W>
[[gnu::always_inline]] inline bool sweepRow(Cell* a, Cell* rt, qsizetype n, qsizetype l, double threshold) {
    Cell* const rowL = a + l * n;
    qsizetype m = nextPair(rowL, l + 1, n, threshold);
    if (m == n)
        return false;
    unsigned partners = 0;   // the rotated columns of the current block
    Turn<Cell> t;
    t.begin(rowL[l], a[m * n + m], rowL[m]);
    t.sine();
    t.cosine();
    for (;;) {
        Cell* const rowM = a + m * n;
        const double c = double(t.c), sn = double(t.sn);
        qsizetype next = m + 1;
        Cell lNext = 0;
        for (; next < n; ++next) {
            lNext = Cell(double(rowL[next]) * c - double(rowM[next]) * sn);
            if (std::fabs(double(lNext)) > threshold)
                break;
        }
        const Cell ll = t.ll();
        Turn<Cell> u;
        if (next < n)
            u.begin(ll, a[next * n + next], lNext);
        // Every cell of rows l and m outside columns l and m pairs with its
        // partner in the other row; the three cells of the pair itself are
        // set at the end from their old values.
        rotateRows<Cell, W>(rowL, rowM, 0, n, c, sn);
        if (next < n)
            u.sine();
        rotateRows<Cell, W>(rt + l * n, rt + m * n, 0, n, c, sn);
        if (next < n)
            u.cosine();
        // Column m takes row m's new cells below row m within m's block at
        // once, as the block's later rotations read them; the block's other
        // column stores wait until the pass leaves the block (the stores of a
        // whole block go out together as tiles), and column l's until row l
        // is done. They come last, so that the next cosine, which the next
        // rotation waits for, goes ahead of their scattered writes.
        const qsizetype c0 = m / kBlock * kBlock, c1 = std::min(c0 + kBlock, n);
        for (qsizetype i = m + 1; i < c1; ++i)
            a[i * n + m] = rowM[i];
        partners |= 1u << (m - c0);
        if (next >= c1) {
            storeBlockColumns<Cell, W>(a, n, l, c0, c1, partners);
            partners = 0;
        }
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
            for (qsizetype l = 0; l < n; ++l) {
                WorkStop::Poll();
                if (sweepRow<Cell, W>(a, rt, n, l, double(threshold)))
                    rotated = true;
            }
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
