// The row updates of the Jacobi rotations, vectorised over independent cells.
#include "numeric/JacobiKernel.h"

#include <cstring>

namespace tv::JacobiKernel {

namespace {

template <class Cell>
inline __attribute__((always_inline)) void rotateOne(Cell* x, Cell* y, qsizetype i, double c, double s) {
    const double p = x[i], q = y[i];
    x[i] = Cell(p * c - q * s);
    y[i] = Cell(p * s + q * c);
}

} // namespace

// Built twice, for processors with 256-bit vectors and for all others; the
// loader picks one. Each lane is one cell with the same two products, one
// difference and one sum as the plain loop (no fused multiply-add), so both
// give the same bits.
__attribute__((target_clones("avx2", "default"))) void RotatePair(double* x, double* y, qsizetype count, double c,
                                                                  double s) {
    typedef double Lanes __attribute__((vector_size(32)));
    constexpr qsizetype W = qsizetype(sizeof(Lanes) / sizeof(double));
    qsizetype i = 0;
    for (; i + W <= count; i += W) {
        Lanes p, q;
        std::memcpy(&p, x + i, sizeof p);
        std::memcpy(&q, y + i, sizeof q);
        const Lanes nx = p * c - q * s, ny = p * s + q * c;
        std::memcpy(x + i, &nx, sizeof nx);
        std::memcpy(y + i, &ny, sizeof ny);
    }
    for (; i < count; ++i)
        rotateOne(x, y, i, c, s);
}

void RotatePair(float* x, float* y, qsizetype count, double c, double s) {
    for (qsizetype i = 0; i < count; ++i)
        rotateOne(x, y, i, c, s);
}

} // namespace tv::JacobiKernel
