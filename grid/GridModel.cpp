// Construction, counts and the order lists of a grid.
#include "grid/Grid.h"

#include <algorithm>

#include "framework/core/Text.h"
#include "grid/OrderFlags.h"
#include "grid/cClasses.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// Trace bit 2 follows every grid's life in the log, each line ending in its "UID".
void trace(Grid& g, const char* what) {
    if (VersionU::Trace(2) && g.mData)
        GeneralU::Log().Flushln(QString::fromLatin1(what) + g.Data(QStringLiteral("UID")).toString(), false);
}

} // namespace

Grid::~Grid() { trace(*this, "Grid destructor "); }

fw::Ref<Grid> Grid::New() {
    auto g = fw::Ref<Grid>::make();
    g->Constructor();
    return g;
}

void Grid::Constructor() {
    InitGrid();
    Constructs = fw::Ref<ConstructVector>::make();
    Elements = fw::Ref<ElementVector>::make();
    Classes = fw::Ref<cClasses>::make(self());
    ESort = fw::Ref<VariantVector>::make();
    CSort = fw::Ref<VariantVector>::make();
    // The same for every grid and never written: one table serves all.
    static const fw::Ref<fw::Dictionary> typeNames = [] {
        auto names = fw::Dictionary::create();
        names->setValue(QStringLiteral("R"), QStringLiteral("Ratings"));
        names->setValue(QStringLiteral("C"), QStringLiteral("Categories"));
        names->setValue(QStringLiteral("I"), QStringLiteral("Integers"));
        names->setValue(QStringLiteral("F"), QStringLiteral("Numbers"));
        return names;
    }();
    mTypeNames = typeNames;
    trace(*this, "Grid constructor ");
}

// The reader's outcome is not kept: callers that must know make an empty grid
// and call Decode themselves.
void Grid::Constructor(const fw::Ref<cText>& text) {
    Constructor();
    Decode(text);
}

std::int64_t Grid::Getne() { return ESort->Count(); }
std::int64_t Grid::Getnc() { return CSort->Count(); }
std::int64_t Grid::GetESort(std::int64_t position) { return (*ESort)[position].toInt64(); }
std::int64_t Grid::GetCSort(std::int64_t position) { return (*CSort)[position].toInt64(); }
std::int64_t Grid::GetCSortNum(std::int64_t position) { return plainIndex(GetCSort(plainIndex(position))); }

fw::Ref<Element> Grid::GetSElement(std::int64_t position) { return Elements->GetElement(GetESort(position)); }

// The entry's mark decides the orientation; a position carrying the mark as
// well asks for the opposite one.
fw::Ref<Construct> Grid::GetSConstruct(std::int64_t position) {
    const std::int64_t e = GetCSort(plainIndex(position));
    auto c = Constructs->GetConstruct(plainIndex(e));
    c->rev = isReversed(e ^ position);
    return c;
}

fw::Ref<ElementVector> Grid::GetElements() { return Elements; }

namespace {

// The order list 0 … n − 1, its room taken once (analyses over a set of
// grids reset every grid's lists).
void identityOrder(VariantVector& order, std::int64_t n) {
    order.Empty();
    order.data->list().reserve(qsizetype(std::max<std::int64_t>(n, 0)));
    for (std::int64_t i = 0; i < n; ++i)
        order.Push(fw::Variant::fromInt64(i));
}

} // namespace

void Grid::ResetSorts(bool elements, bool constructs) {
    if (elements)
        identityOrder(*ESort, Elements->Count());
    if (constructs)
        identityOrder(*CSort, Constructs->Count());
}

void Grid::SetSelectedSorts(bool elements, bool constructs) {
    ResetSorts(!elements, !constructs);
    if (elements) {
        ESort->Empty();
        for (std::int64_t i = 0; i < Elements->Count(); ++i)
            if (Elements->GetElement(i)->Selected())
                ESort->Push(fw::Variant::fromInt64(i));
    }
    if (constructs) {
        CSort->Empty();
        for (std::int64_t i = 0; i < Constructs->Count(); ++i)
            if (Constructs->GetConstruct(i)->Selected())
                CSort->Push(fw::Variant::fromInt64(i));
    }
}

// The entries are shared with `order` until either list changes.
void Grid::InitESort(const VariantVector& order) {
    ESort->Empty();
    ESort->data->list() = order.data->list();
}

void Grid::InitCSort(const VariantVector& order) {
    CSort->Empty();
    CSort->data->list() = order.data->list();
}

void Grid::Empty() {
    Constructs->Empty();
    Classes->Empty();
    Elements->Empty();
    CSort->Empty();
    ESort->Empty();
    mData->clear();
    mClassRecords.clear();
}

fw::Ref<fw::Dictionary> Grid::MakeEMap() { return Elements->MakeEMap(); }

bool Grid::AllRatings(bool sameScale) {
    ResetSorts(true, true);
    const double minR = Data(QStringLiteral("MinR")).toDouble();
    const double maxR = Data(QStringLiteral("MaxR")).toDouble();
    for (std::int64_t k = 0; k < Constructs->Count(); ++k) {
        auto c = Constructs->GetConstruct(k);
        if (!fw::sameText(c->GetTypeCodeStr(), QStringLiteral("R")))
            return false;
        if (sameScale && (c->Ranges[0]->Min != minR || c->Ranges[0]->Max != maxR))
            return false;
    }
    return true;
}

} // namespace tv
