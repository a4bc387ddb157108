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
inline QStringList column(const fw::Ref<tv::Grid>& g, std::int64_t k) {
    QStringList out;
    auto c = g->Constructs->GetConstruct(k);
    for (std::int64_t i = 0; i < c->Count(); ++i)
        out << c->Value(i).toString();
    return out;
}

} // namespace tvtest
