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

// Builds elements and constructs and edits the two stored lists, Elements and Constructs, in step.
// A new element is constructed against this grid before it goes into Elements, and the matching
// call on Constructs then makes room for its values. A new construct is set up with the current
// Elements->Count() before it is pushed, so it starts out matching the element list. None of these
// methods rebuilds ESort or CSort itself, so a caller that goes on to read through the order lists
// has to renew them, for example with ResetSorts.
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
    // An empty name means there is nothing to add. The test stands before both pushes, so the
    // lists keep equal lengths, but the caller gets no sign that the entry was dropped.
    if (e->name.isEmpty())
        return;
    Elements->Push(e);
    Constructs->EPush(kOpen);
}

void Grid::InsertElement(std::int64_t index, const QString& name, const QString& note) {
    Elements->Insert(index, newElement(self(), name, note, 1));
    Constructs->EInsert(index, kOpen);
}

// Takes the element even when its name is empty, unlike AddElement with a dictionary. Its value in
// every construct starts open.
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
    // Sorts the caller's own array, which stays sorted after the call. The indexes must be
    // distinct: 2 given twice would also remove the element that moves into place 2.
    indexes.sort();
    // Works from the highest index down, so a removal never shifts an element still to be removed.
    // For 4 and 1 it removes 4, then 1; the other way round, the old element 4 would already sit
    // at 3.
    for (qsizetype k = indexes.ubound(); k >= 0; --k)
        RemoveElement(indexes[k]);
}

void Grid::MoveElements(const fw::Array<std::int64_t>& indexes, std::int64_t target) {
    InvalidateCovers();   // the covers' bits follow the stored order
    Elements->Move(indexes, target);
    Constructs->EMove(indexes, target);
}

void Grid::MoveElements(const VariantVector& indexes, std::int64_t target) {
    InvalidateCovers();   // the covers' bits follow the stored order
    Elements->Move(indexes, target);
    Constructs->EMove(indexes, target);
}

fw::Ref<Construct> Grid::AddConstruct(const QString& letter) {
    const std::int64_t n = Elements->Count();
    // Menus and scripts also name the kinds "A" (ratings), "U" (categories)
    // and "N" (numbers).
    static const struct {
        const char* alias;
        const char* letter;
    } aliases[] = {{"A", "R"}, {"U", "C"}, {"N", "F"}};
    QString code = letter;
    // Compares with letter and not with code, so one replacement cannot feed the next. "u" ends as
    // "C", while "R" passes through unchanged.
    for (const auto& a : aliases)
        if (fw::sameText(letter, QString::fromLatin1(a.alias)))
            code = QString::fromLatin1(a.letter);
    // The casts below find the kind that was made and give it its start values: ratings take the
    // grid's own MinR and MaxR, the two number kinds a fixed 0 and 100. If no cast fits, the empty
    // return comes before the push and the grid is unchanged.
    fw::Ref<Construct> c = Construct::OfKind(code);
    // Categories is a Ratings and Integers a Floats: the narrower kind first.
    if (auto k = c.as<Categories>())
        k->Constructor(self(), n, fw::Ref<fw::Array<QString>>());
    else if (auto r = c.as<Ratings>())
        r->Constructor(self(), n, Data(QStringLiteral("MinR")).toInt64(), Data(QStringLiteral("MaxR")).toInt64(),
                       QStringLiteral("Similarity"), QStringLiteral("Opposite"), QString(), QString());
    else if (auto i = c.as<Integers>())
        i->Constructor(self(), n, 0, 100, QString(), QString());
    else if (auto f = c.as<Floats>())
        f->Constructor(self(), n, 2, 0.0, 100.0, QString(), QString());
    else
        return {};
    Constructs->Push(c);
    return c;
}

// Here kind is a position among the keys of mTypeNames, so the letter it selects depends on the
// order of that table.
fw::Ref<Construct> Grid::AddConstruct(std::int64_t kind) {
    return AddConstruct(mTypeNames->key(qsizetype(kind)).toString());
}

fw::Ref<Construct> Grid::AddConstruct(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    const std::int64_t n = Elements->Count();
    // Only the first letter counts, so "Ratings" gives "R". With the suffix "3" the entry read is
    // "Type3". The aliases of the letter form are not applied here.
    const QString type = dictionary->lookup(QStringLiteral("Type") + suffix, QString()).toString().left(1);
    fw::Ref<Construct> c = Construct::OfKind(type);
    if (!c)
        return {};
    c->Constructor(self(), n, dictionary, suffix);
    Constructs->Push(c);
    return c;
}

void Grid::RemoveConstructs() { Constructs->Empty(); }

} // namespace tv
