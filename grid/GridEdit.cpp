// Adding, inserting, removing and moving elements and constructs. Every
// element operation acts on the element list and then on the value column of
// every construct, so element k and value k of every construct stay together.
#include "grid/Grid.h"

#include <algorithm>

#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/Floats.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"

namespace tv {

namespace {

const QString kOpen = QStringLiteral("?");

fw::Ref<Element> newElement(const fw::Ref<Grid>& grid, const QString& name, const QString& note, double weight) {
    auto e = fw::Ref<Element>::make();
    e->Constructor(grid, name, note, weight);
    return e;
}

} // namespace

void Grid::AddElement(const QString& name, const QString& note, std::int64_t weight, const QString& value) {
    Elements->Push(newElement(self(), name, note, double(weight)));
    Constructs->EPush(value);
}

void Grid::AddElement1(const QString& name, const QString& note, std::int64_t weight) {
    AddElement(name, note, weight, kOpen);
}

void Grid::AddElement(const fw::Ref<fw::Dictionary>& dictionary) {
    auto e = fw::Ref<Element>::make();
    e->Constructor(self(), dictionary, QString());
    if (e->name.isEmpty())
        return;
    Elements->Push(e);
    Constructs->EPush(kOpen);
}

void Grid::InsertElement(std::int64_t index, const QString& name, const QString& note) {
    Elements->Insert(index, newElement(self(), name, note, 1));
    Constructs->EInsert(index, kOpen);
}

void Grid::InsertElement(std::int64_t index, const fw::Ref<fw::Dictionary>& dictionary) {
    auto e = fw::Ref<Element>::make();
    e->Constructor(self(), dictionary, QString());
    Elements->Insert(index, e);
    Constructs->EInsert(index, kOpen);
}

void Grid::RemoveElement(std::int64_t index) {
    Elements->Remove(index);
    Constructs->ERemove(index);
}

void Grid::RemoveElements() {
    Elements->Empty();
    Constructs->EEmpty();
}

void Grid::RemoveElements(fw::Array<std::int64_t>& indexes) {
    indexes.sort();
    for (qsizetype k = indexes.ubound(); k >= 0; --k)
        RemoveElement(indexes[k]);
}

void Grid::MoveElements(const fw::Array<std::int64_t>& indexes, std::int64_t target) {
    Elements->Move(indexes, target);
    Constructs->EMove(indexes, target);
}

void Grid::MoveElements(const VariantVector& indexes, std::int64_t target) {
    Elements->Move(indexes, target);
    Constructs->EMove(indexes, target);
}

fw::Ref<Construct> Grid::AddConstruct(const QString& letter) {
    const std::int64_t n = Elements->Count();
    auto is = [&letter](const char* l) { return fw::sameText(letter, QString::fromLatin1(l)); };
    fw::Ref<Construct> c;
    if (is("R") || is("A")) {
        auto r = fw::Ref<Ratings>::make();
        r->Constructor(self(), n, Data(QStringLiteral("MinR")).toInt64(), Data(QStringLiteral("MaxR")).toInt64(),
                       QStringLiteral("Similarity"), QStringLiteral("Opposite"), QString(), QString());
        c = r;
    } else if (is("U") || is("C")) {
        auto k = fw::Ref<Categories>::make();
        k->Constructor(self(), n, fw::Ref<fw::Array<QString>>());
        c = k;
    } else if (is("I")) {
        auto i = fw::Ref<Integers>::make();
        i->Constructor(self(), n, 0, 100, QString(), QString());
        c = i;
    } else if (is("F") || is("N")) {
        auto f = fw::Ref<Floats>::make();
        f->Constructor(self(), n, 2, 0.0, 100.0, QString(), QString());
        c = f;
    } else {
        return {};
    }
    Constructs->Push(c);
    return c;
}

fw::Ref<Construct> Grid::AddConstruct(std::int64_t kind) {
    return AddConstruct(mTypeNames->key(qsizetype(kind)).toString());
}

fw::Ref<Construct> Grid::AddConstruct(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    const std::int64_t n = Elements->Count();
    const QString type = dictionary->lookup(QStringLiteral("Type") + suffix, QString()).toString().left(1);
    auto is = [&type](const char* l) { return fw::sameText(type, QString::fromLatin1(l)); };
    fw::Ref<Construct> c;
    if (is("R"))
        c = fw::Ref<Ratings>::make();
    else if (is("C"))
        c = fw::Ref<Categories>::make();
    else if (is("I"))
        c = fw::Ref<Integers>::make();
    else if (is("F"))
        c = fw::Ref<Floats>::make();
    else
        return {};
    c->Constructor(self(), n, dictionary, suffix);
    Constructs->Push(c);
    return c;
}

void Grid::RemoveConstructs() { Constructs->Empty(); }

} // namespace tv
