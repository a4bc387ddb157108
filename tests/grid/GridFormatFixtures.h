#pragma once
// Small grids of our own for the file-format tests.
#include <QString>
#include <QStringList>

#include "grid/Categories.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"
#include "util/cText.h"
#include "util/GeneralU.h"

namespace gridformat {

inline const QString T = QStringLiteral("\t");

// The text constants (TAB, line ends) the writers use are set at start-up.
inline void initTexts() {
    static const bool done = [] {
        tv::GeneralU::Init();
        return true;
    }();
    (void)done;
}

inline void addElement(const fw::Ref<tv::Grid>& g, const QString& name, const QString& note = {}) {
    auto e = fw::Ref<tv::Element>::make();
    e->Constructor(g, name, note, 1);
    g->Elements->Push(fw::Variant(e));
}

// A rating construct on 1..5 over the grid's elements; values are scale
// points or meta codes, one per element.
inline fw::Ref<tv::Ratings> addRatings(const fw::Ref<tv::Grid>& g, const QString& left, const QString& right,
                                       const QStringList& values, std::int64_t low = 1, std::int64_t high = 5) {
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, values.size(), low, high, left, right, QString(), QString());
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(c)));
    for (qsizetype i = 0; i < values.size(); ++i)
        c->SetValStr(i, values[i]);
    return c;
}

// Self, Mother, Friend; warm–cold 2 5 ?, calm–tense 1 3 4; order lists reset.
inline fw::Ref<tv::Grid> smallGrid() {
    initTexts();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Family"));
    for (const char* n : {"Self", "Mother", "Friend"})
        addElement(g, QString::fromLatin1(n));
    addRatings(g, QStringLiteral("warm"), QStringLiteral("cold"), {"2", "5", "?"});
    addRatings(g, QStringLiteral("calm"), QStringLiteral("tense"), {"1", "3", "4"});
    g->ResetSorts(true, true);
    return g;
}

// A new grid read from a text through the dispatch; the result code in `code`.
inline fw::Ref<tv::Grid> readGrid(const QString& text, std::int64_t& code) {
    initTexts();
    auto g = tv::Grid::New();
    auto source = fw::Ref<tv::cText>::make(text);
    code = g->Decode(source);
    return g;
}

} // namespace gridformat
