#pragma once
// Grids of rating constructs for the analysis tests.
//
//   auto g = tvtest::ratingsGrid({{0, 4, 2}, {1, 1, 1}});   // 2 constructs, 3 elements
#include <QList>
#include <QString>

#include "grid/GridFixtures.h"

namespace tvtest {

// Elements "E0".., one rating construct 1..5 per row of stored offsets
// (0..4); order lists rebuilt. With no rows, `elements` elements.
inline fw::Ref<tv::Grid> ratingsGrid(const QList<QList<int>>& rows, qsizetype elements = 3) {
    initHelpers();
    auto g = tv::Grid::New();
    const qsizetype ne = rows.isEmpty() ? elements : rows.first().size();
    for (qsizetype i = 0; i < ne; ++i)
        g->AddElement1(QStringLiteral("E%1").arg(i), QString(), 1);
    int k = 0;
    for (const auto& row : rows) {
        QList<fw::Variant> values;
        for (int v : row)
            values << fw::Variant::fromInt64(v);
        addRatings(g, QStringLiteral("l%1").arg(k), QStringLiteral("r%1").arg(k), QString(), values);
        ++k;
    }
    g->ResetSorts(true, true);
    return g;
}

} // namespace tvtest
