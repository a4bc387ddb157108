#pragma once
// Small grids for the grid tests.
//
//   auto g = tvtest::smallGrid();   // 3 rating constructs 1–5, 4 elements
//   g->Getnc();                     // 3: both order lists rebuilt
#include <QString>
#include <QStringList>

#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "util/GeneralU.h"

namespace tvtest {

// The helper globals the records are written with (the field delimiter, line
// ends), set as the application sets them at start-up.
inline void initHelpers() {
    static const bool done = (tv::GeneralU::Init(), true);
    (void)done;
}

// Appends a rating construct on the scale 1..5 with the given poles and name;
// `values` holds one stored offset (0..4) or meta code per element.
inline tv::Ratings& addRatings(const fw::Ref<tv::Grid>& g, const QString& left, const QString& right,
                               const QString& name, const QList<fw::Variant>& values) {
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, g->Elements->Count(), 1, 5, left, right, name, QString());
    for (qsizetype i = 0; i < values.size() && i < c->Count(); ++i)
        c->SetValue(i, values[i]);
    g->Constructs->Push(c);
    return *c;
}

// A grid of the named elements (weight 1, no note) and three rating
// constructs 1..5 with poles: "kind"/"cruel", "calm"/"tense", "slow"/"quick",
// their stored values counting up from element to element. Order lists rebuilt.
inline fw::Ref<tv::Grid> smallGrid(const QStringList& elements = {"Ann", "Ben", "Cara", "Dan"}) {
    initHelpers();
    auto g = tv::Grid::New();
    for (const QString& name : elements)
        g->AddElement1(name, QString(), 1);
    const QString poles[3][2] = {{"kind", "cruel"}, {"calm", "tense"}, {"slow", "quick"}};
    for (int k = 0; k < 3; ++k) {
        QList<fw::Variant> values;
        for (qsizetype i = 0; i < elements.size(); ++i)
            values << fw::Variant::fromInt64((i + k) % 5);
        addRatings(g, poles[k][0], poles[k][1], QString(), values);
    }
    g->ResetSorts(true, true);
    return g;
}

// The stored values of a construct as texts.
// `n` elements and `n` rating constructs ("left k" – "right k") whose
// values, from `lowest` up, vary by a rule of their own, so that the
// components and the clusters part them: a grid whose charts reach past
// the screen when n is large.
inline fw::Ref<tv::Grid> squareGrid(int n, int lowest = 0) {
    initHelpers();
    auto g = tv::Grid::New();
    for (int i = 0; i < n; ++i)
        g->AddElement1(QStringLiteral("E%1").arg(i), QString(), 1);
    for (int k = 0; k < n; ++k) {
        QList<fw::Variant> values;
        for (int i = 0; i < n; ++i)
            values << fw::Variant::fromInt64(lowest + (i * 7 + k * 13 + (i * k) % 11) % 5);
        addRatings(g, QStringLiteral("left %1").arg(k), QStringLiteral("right %1").arg(k), QString(), values);
    }
    g->ResetSorts(true, true);
    return g;
}

inline QStringList column(const fw::Ref<tv::Grid>& g, std::int64_t k) {
    QStringList out;
    auto c = g->Constructs->GetConstruct(k);
    for (std::int64_t i = 0; i < c->Count(); ++i)
        out << c->Value(i).toString();
    return out;
}

} // namespace tvtest
