// Sets of grids: the container, the items all grids share, and the short
// texts a collection shows about its grids.
//
// Matching an item of the first grid in another grid is Grid::SameConstruct
// / Grid::SameElement: the other grid's stored items are tried from index 0
// and the first match wins; its order list plays no part. The first grid's
// items are taken as its order list hands them out (a construct reversed by
// its entry presents its poles swapped). With set-up the new order lists are
// collected first and put in only after the last item, grid after grid.
#include "analysis/GridVector.h"

#include <QHash>

#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "util/VariantVector.h"

namespace tv {

GridVector::GridVector() : mGI(std::make_shared<fw::Array<fw::Ref<GridInterface>>>()) {}

GridVector::GridVector(const fw::Ref<GridVector>& shared) : mGI(shared->mGI) {}

GridVector::~GridVector() = default;

void GridVector::Push(const fw::Ref<GridInterface>& entry) { mGI->append(entry); }

void GridVector::Remove(std::int64_t position) { mGI->remove(position); }

void GridVector::Empty() { mGI->clear(); }

std::int64_t GridVector::Count() const { return mGI->count(); }

std::int64_t GridVector::Bound() const { return mGI->count() - 1; }

fw::Ref<GridInterface> GridVector::GetGI(std::int64_t position) const { return (*mGI)[position]; }

fw::Ref<Grid> GridVector::GetGrid(std::int64_t position) const { return GetGI(position)->GetGrid(); }

fw::Array<fw::Ref<Grid>> GridVector::GetGrids(const fw::Array<std::int64_t>& positions) const {
    fw::Array<fw::Ref<Grid>> grids;
    for (const std::int64_t p : positions)
        grids.append(GetGrid(p));
    return grids;
}

std::int64_t GridVector::same_(bool constructs, bool setUp) {
    const std::int64_t n = Count();
    if (n == 0)
        return 0;
    const fw::Ref<Grid> first = GetGrid(0);
    const std::int64_t positions = constructs ? first->Getnc() : first->Getne();
    if (n == 1)
        return positions;
    std::vector<fw::Ref<Grid>> grids;
    for (std::int64_t k = 0; k < n; ++k)
        grids.push_back(GetGrid(k));
    std::vector<VariantVector> lists(setUp ? std::size_t(n) : 0);
    std::vector<std::int64_t> matches(std::size_t(n), 0);
    // The other grids' end texts, made once rather than for every construct
    // of the first grid (as Grid::SameConstruct would); a grid that is the
    // first one itself is asked as it goes, since handing the first grid's
    // constructs out turns them.
    // (Element names likewise, as Grid::SameElement compares them.)
    // Looked up by their case-folded texts (what sameText compares), the
    // first item of each text kept: one lookup instead of a scan per item.
    using Ends = std::pair<QString, QString>;
    std::vector<QHash<Ends, std::int64_t>> ends{std::size_t(n)};
    // The texts are the callers' own: folded in place.
    const auto enter = [&](std::int64_t k, std::int64_t j, QString left, QString right) {
        ends[k].insert({std::move(left).toCaseFolded(), std::move(right).toCaseFolded()}, j);
    };
    for (std::int64_t k = 1; k < n; ++k) {
        if (grids[k].get() == first.get())
            continue;
        // From the last item to the first: insert replaces, so the first of
        // equal texts is the one kept.
        if (constructs)
            for (std::int64_t j = grids[k]->Constructs->Count() - 1; j >= 0; --j) {
                const fw::Ref<Construct> c = grids[k]->Constructs->GetConstruct(j);
                enter(k, j, c->GetEndStr(false, true), c->GetEndStr(true, true));
            }
        else
            for (std::int64_t j = grids[k]->Elements->Count() - 1; j >= 0; --j)
                enter(k, j, grids[k]->Elements->GetElement(j)->name, QString());
    }
    // The first grid's item is folded once and looked up in every other grid.
    const auto firstMatch = [&](std::int64_t k, const Ends& folded) -> std::int64_t {
        return ends[k].value(folded, -1);
    };
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < positions; ++i) {
        bool everywhere = true;
        if (constructs) {
            const fw::Ref<Construct> c = first->GetSConstruct(i);
            const Ends folded{c->GetEndStr(false, true).toCaseFolded(), c->GetEndStr(true, true).toCaseFolded()};
            for (std::int64_t k = 1; k < n && everywhere; ++k)
                everywhere = (matches[k] = grids[k].get() == first.get() ? grids[k]->SameConstruct(c)
                                                                         : firstMatch(k, folded)) >= 0;
        } else {
            const fw::Ref<Element> e = first->GetSElement(i);
            const Ends folded{e->name.toCaseFolded(), QString()};
            for (std::int64_t k = 1; k < n && everywhere; ++k)
                everywhere = (matches[k] = grids[k].get() == first.get() ? grids[k]->SameElement(e)
                                                                         : firstMatch(k, folded)) >= 0;
        }
        if (!everywhere)
            continue;
        ++count;
        if (!setUp)
            continue;
        lists[0].Push(fw::Variant::fromInt64(constructs ? first->GetCSort(i) : first->GetESort(i)));
        for (std::int64_t k = 1; k < n; ++k)
            lists[k].Push(fw::Variant::fromInt64(matches[k]));
    }
    if (setUp)
        for (std::int64_t k = 0; k < n; ++k) {
            if (constructs)
                grids[k]->InitCSort(lists[k]);
            else
                grids[k]->InitESort(lists[k]);
        }
    return count;
}

std::int64_t GridVector::CSame(bool setUp) { return same_(true, setUp); }

std::int64_t GridVector::ESame(bool setUp) { return same_(false, setUp); }

void GridVector::ResetSorts(bool elements, bool constructs) {
    for (std::int64_t k = 0; k < Count(); ++k)
        GetGrid(k)->ResetSorts(elements, constructs);
}

std::int64_t GridVector::Count(bool constructs) const {
    std::int64_t total = 0;
    for (std::int64_t k = 0; k < Count(); ++k) {
        const fw::Ref<Grid> g = GetGrid(k);
        total += constructs ? g->Constructs->Count() : g->Elements->Count();
    }
    return total;
}

std::int64_t GridVector::Count(bool constructs, std::int64_t& total, std::int64_t& common) {
    total = Count(constructs);
    common = constructs ? ESame(false) : CSame(false);
    return Count();
}

QString GridVector::GetDescriptor(bool constructs) {
    std::int64_t total = 0;
    std::int64_t common = 0;
    const std::int64_t grids = Count(constructs, total, common);
    const QString mine = constructs ? QStringLiteral(" constructs") : QStringLiteral(" elements");
    const QString shared = constructs ? QStringLiteral(" elements") : QStringLiteral(" constructs");
    return QString::number(grids) + QStringLiteral("  grids, ") + QString::number(total) + mine +
           QStringLiteral(", ") + QString::number(common) + shared + QStringLiteral(" in common");
}

QString GridVector::CompoundName(std::int64_t flags, const QString& separator) const {
    QStringList names;
    for (std::int64_t k = 0; k < Count(); ++k)
        names << GetGrid(k)->MakeGridID(flags, QString());
    return names.join(separator);
}

fw::Array<QString> GridVector::GetGridItems(const QString& key, bool numbered, const QString& separator) const {
    fw::Array<std::int64_t> all;
    for (std::int64_t k = 0; k < Count(); ++k)
        all.append(k);
    return GetGridItems(all, key, numbered, separator);
}

fw::Array<QString> GridVector::GetGridItems(const fw::Array<std::int64_t>& positions, const QString& key,
                                            bool numbered, const QString& separator) const {
    fw::Array<QString> items;
    for (const std::int64_t p : positions) {
        QString item = GetGrid(p)->Data(key).toString();
        if (numbered)
            item += separator + QString::number(p);
        items.append(item);
    }
    return items;
}

fw::Ref<Grid> GridVector::FindGridByItem(const QString& key, const QString& value, bool prefix) const {
    for (std::int64_t k = 0; k < Count(); ++k) {
        const fw::Ref<Grid> g = GetGrid(k);
        const QString item = g->Data(key).toString();
        if (prefix ? fw::sameText(item.left(value.size()), value) : fw::sameText(item, value))
            return g;
    }
    return {};
}

fw::Ref<fw::Dictionary> GridVector::GetGridMap(fw::Array<std::int64_t>& positions,
                                               fw::Ref<fw::Dictionary> map) const {
    if (!map)
        map = fw::Ref<fw::Dictionary>::make();
    for (std::int64_t k = 0; k < Count(); ++k) {
        const QString path = GetGrid(k)->Path();
        if (path.isEmpty() || map->hasKey(path))
            positions.append(k);
        else
            map->setValue(path, fw::Variant::fromInt64(k));
    }
    return map;
}

} // namespace tv
