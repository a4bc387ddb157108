#pragma once
// Helpers for the tests of the readers of older grid layouts and other
// programs' grid files: texts made of lines, and the grid's contents as texts.
#include <QString>
#include <QStringList>

#include "grid/Grid.h"
#include "grid/GridFixtures.h"

namespace tvtest {

// The lines joined by CR, as a text source hands a text to the readers.
inline QString crLines(const QStringList& lines) { return lines.join(QLatin1Char('\r')); }

// A fresh grid with the helper globals set.
inline fw::Ref<tv::Grid> freshGrid() {
    initHelpers();
    return tv::Grid::New();
}

// The stored values of construct k as texts ("?" for open, "2.5" for 2.5).
inline QStringList cells(const fw::Ref<tv::Grid>& g, std::int64_t k) {
    QStringList out;
    auto c = g->Constructs->GetConstruct(k);
    for (std::int64_t i = 0; i < c->Count(); ++i)
        out << c->Value(i).toString();
    return out;
}

// "left|right" for every construct.
inline QStringList poles(const fw::Ref<tv::Grid>& g) {
    QStringList out;
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k) {
        auto c = g->Constructs->GetConstruct(k);
        out << c->LHP() + QLatin1Char('|') + c->RHP();
    }
    return out;
}

inline QStringList names(const fw::Ref<tv::Grid>& g) {
    QStringList out;
    for (std::int64_t i = 0; i < g->Elements->Count(); ++i)
        out << g->Elements->GetElement(i)->name;
    return out;
}

inline QString data(const fw::Ref<tv::Grid>& g, const char* key) {
    return g->Data(QString::fromLatin1(key)).toString();
}

} // namespace tvtest
