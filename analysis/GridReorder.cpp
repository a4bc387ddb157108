// Statistics of a grid in display order, and the tidying of its display
// order after an analysis replaced it.
#include "grid/Grid.h"
#include "grid/OrderFlags.h"

namespace tv {

// Array2D is built from highest indices, not sizes: 3 constructs give (2, 5), which is 3 rows of 6
// figures. Rows follow the display order of the constructs, and each holds the figures in the
// order CalcStatistics fills them.
fw::Array2D<double> Grid::MakeStatistics(const fw::Array<double>& weights) {
    const std::int64_t nc = Getnc();
    fw::Array2D<double> out(qsizetype(nc) - 1, 5);
    for (std::int64_t i = 0; i < nc; ++i) {
        double figures[6] = {};
        GetSConstruct(i)->CalcStatistics(weights, figures[0], figures[1], figures[2], figures[3], figures[4],
                                         figures[5]);
        for (int k = 0; k < 6; ++k)
            out(i, k) = figures[k];
    }
    return out;
}

// Lines end in CR LF. The counts line puts constructs before elements, so a reader knows how many
// identifier, name and value lines follow.
QString Grid::MakeGridStat() {
    const QString eol = QStringLiteral("\r\n");
    const std::int64_t nc = Getnc(), ne = Getne();
    QString out = GetName(false) + eol;
    out += QString::number(nc) + QLatin1Char(' ') + QString::number(ne) + eol;
    for (std::int64_t i = 0; i < nc; ++i)
        out += GetSConstruct(i)->GetIdentifierStr(QStringLiteral("/")) + eol;
    for (std::int64_t k = 0; k < ne; ++k)
        out += GetSElement(k)->name + eol;
    for (std::int64_t i = 0; i < nc; ++i) {
        const auto c = GetSConstruct(i);
        // Each value gets a leading space, so every value row starts with one.
        for (std::int64_t k = 0; k < ne; ++k)
            out += QLatin1Char(' ') + c->GetSValStr(k, false);
        out += eol;
    }
    // An additional line end closes the text with an empty line.
    return out + eol;
}

void Grid::MinimizeReversals() {
    const std::int64_t b = CSort->Bound();
    std::int64_t reversed = 0;
    for (std::int64_t i = 0; i <= b; ++i)
        if (isReversed((*CSort)[i].toInt64()))
            ++reversed;
    // b is the highest index, so b + 1 entries are counted. With 5 entries b / 2 is 2 and 3
    // reversals flip all, leaving 2; with 4 entries it is 1, so a tie of 2 flips too. An empty
    // list stays untouched.
    if (reversed > b / 2)
        for (std::int64_t i = 0; i <= b; ++i)
            (*CSort)[i] = fw::Variant::fromInt64(toggleReversed((*CSort)[i].toInt64()));
}

// Sums the values of each quadrant and reverses the lists so that the highest sum lands in the
// second half of both.
void Grid::HighestQuadrantBotRight() {
    const std::int64_t nc = Getnc(), ne = Getne();
    // The half of a position: 0 first, 1 second, -1 the middle of an odd count.
    auto half = [](std::int64_t i, std::int64_t n) -> int { return i < n / 2 ? 0 : i > (n - 1) / 2 ? 1 : -1; };
    float q[2][2] = {{0, 0}, {0, 0}};
    for (std::int64_t i = 0; i < nc; ++i) {
        const int row = half(i, nc);
        // Leaving out the middle row or column keeps the quadrants equal in size, so their sums
        // compare fairly: of 5 rows, 0 and 1 face 3 and 4.
        if (row < 0)
            continue;
        const auto c = GetSConstruct(i);
        for (std::int64_t j = 0; j < ne; ++j) {
            const int column = half(j, ne);
            if (column >= 0)
                q[row][column] += float(c->GetNum(j));
        }
    }
    float best = -10000000;
    int bestRow = 0, bestColumn = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (q[r][c] > best) {
                best = q[r][c];
                bestRow = r;
                bestColumn = c;
            }
    if (bestRow == 0)
        CSort->Reverse();
    if (bestColumn == 0)
        ESort->Reverse();
}

} // namespace tv
