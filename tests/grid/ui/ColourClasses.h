#pragma once
// A grid with classes for the grid window's tests: three elements on one
// categories construct and three class lines, read from the grid's own text.
#include <QList>
#include <QString>

#include "grid/Categories.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindowKit.h"

namespace tvtest {

// Ann red, Ben blue, Cara red on "Colour", and the classes Red (red,
// selected), Any (red or blue, selected) and NotRed (not red).
inline fw::Ref<tv::Grid> colourClasses() {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    c->Constructor(g, 3, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "blue"}));
    const char* values[] = {"red", "blue", "red"};
    for (int i = 0; i < 3; ++i)
        c->SetValStr(i, QString::fromLatin1(values[i]));
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    for (const char* line : {"0\t1\t1\t0 0\tRed\t", "1\t1\t1\t0 0 1\tAny\t", "2\t0\t1\t0 -0\tNotRed\t"})
        g->mClassRecords.append(QString::fromUtf8(line));
    return tvtest::readBack(g);
}

} // namespace tvtest
