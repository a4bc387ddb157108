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
#include <QSet>

#include <algorithm>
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
    // The new order lists as plain numbers, made into order lists once at the end.
    std::vector<std::vector<std::int64_t>> lists(setUp ? std::size_t(n) : 0);
    for (auto& list : lists)
        list.reserve(std::size_t(positions));
    std::vector<std::int64_t> matches(std::size_t(n), 0);
    // The other grids' end texts, made once rather than for every construct
    // of the first grid (as Grid::SameConstruct would); a grid that is the
    // first one itself is asked as it goes, since handing the first grid's
    // constructs out turns them.
    // (Element names likewise, as Grid::SameElement compares them.)
    // Looked up by their case-folded texts (what sameText compares), the
    // first item of each text kept: one lookup instead of a scan per item.
    using Ends = std::pair<QString, QString>;
    // The texts as the items show them; folded only where two differ.
    const auto constructTexts = [](const fw::Ref<Construct>& c) -> Ends {
        return {c->GetEndStr(false, true), c->GetEndStr(true, true)};
    };
    const auto elementText = [](const fw::Ref<Element>& e) -> Ends { return {e->name, QString()}; };
    const auto folded = [](const Ends& t) -> Ends { return {t.first.toCaseFolded(), t.second.toCaseFolded()}; };
    const auto storedItem = [&](const fw::Ref<Grid>& g, std::int64_t j) -> Ends {
        return constructs ? constructTexts(g->Constructs->GetConstruct(j)) : elementText(g->Elements->GetElement(j));
    };
    const auto firstItem = [&](std::int64_t i) -> Ends {
        return constructs ? constructTexts(first->GetSConstruct(i)) : elementText(first->GetSElement(i));
    };
    // A grid whose stored items begin with the first grid's texts in the
    // first grid's order (grids made from one template) matches item i at
    // i, with no lookup, when the first grid's texts are all different: an
    // earlier equal text would otherwise be the first match.
    std::vector<Ends> firstShown;
    std::vector<Ends> firstTexts;
    firstShown.reserve(std::size_t(positions));
    firstTexts.reserve(std::size_t(positions));
    QSet<Ends> distinct;
    distinct.reserve(positions);
    for (std::int64_t i = 0; i < positions; ++i) {
        firstShown.push_back(firstItem(i));
        firstTexts.push_back(folded(firstShown.back()));
        distinct.insert(firstTexts.back());
    }
    // Texts that are the same as the first grid's need no folding to match.
    const auto sameAsFirst = [&](const Ends& t, std::size_t i) {
        return t == firstShown[i] || folded(t) == firstTexts[i];
    };
    const bool firstDistinct = distinct.size() == positions;
    std::vector<char> aligned(std::size_t(n), 0);
    std::vector<QHash<Ends, std::int64_t>> ends{std::size_t(n)};
    // Whether stored item j of g shows item i's text. A pole shown alone (no
    // construct name after it, the construct handed out unreversed) is read
    // in place: no copy of the text, so no count on its shared data.
    const auto plainPole = [](const Construct& c, bool right) -> const QString* {
        if (c.rev || c.Ranges.count() < 2 || !c.Ranges[0]->Name.isEmpty())
            return nullptr;
        const QString& t = right ? c.Ranges[c.Ranges.ubound()]->Name : c.Ranges[1]->Name;
        return t.isEmpty() ? nullptr : &t;
    };
    const auto showsFirst = [&](const fw::Ref<Grid>& g, std::int64_t j, std::int64_t i) -> bool {
        const std::size_t at = std::size_t(i);
        if (!constructs) {
            const fw::Ref<Element> e = g->Elements->GetElement(j);
            return e->name == firstShown[at].first || sameAsFirst(elementText(e), at);
        }
        const fw::Ref<Construct> c = g->Constructs->GetConstruct(j);
        const QString* left = plainPole(*c, false);
        const QString* right = left ? plainPole(*c, true) : nullptr;
        if (right && *left == firstShown[at].first && *right == firstShown[at].second)
            return true;
        return sameAsFirst(constructTexts(c), at);
    };
    for (std::int64_t k = 1; k < n; ++k) {
        if (grids[k].get() == first.get())
            continue;
        const std::int64_t items = constructs ? grids[k]->Constructs->Count() : grids[k]->Elements->Count();
        bool inPlace = firstDistinct && items >= positions;
        for (std::int64_t i = 0; i < positions && inPlace; ++i)
            inPlace = showsFirst(grids[k], i, i);
        aligned[k] = inPlace;
        if (aligned[k]) {
            // Handing a construct out marks it unreversed; the later ones
            // are handed out as the lookup below would.
            if (constructs)
                for (std::int64_t j = positions; j < items; ++j)
                    grids[k]->Constructs->GetConstruct(j);
            continue;
        }
        ends[k].reserve(items);
        // From the last item to the first: insert replaces, so the first of
        // equal texts is the one kept.
        for (std::int64_t j = items - 1; j >= 0; --j)
            ends[k].insert(folded(storedItem(grids[k], j)), j);
    }
    const auto firstMatch = [&](std::int64_t k, std::int64_t i) -> std::int64_t {
        return aligned[k] ? i : ends[k].value(firstTexts[std::size_t(i)], -1);
    };
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < positions; ++i) {
        bool everywhere = true;
        if (constructs) {
            const fw::Ref<Construct> c = first->GetSConstruct(i);
            for (std::int64_t k = 1; k < n && everywhere; ++k)
                everywhere = (matches[k] = grids[k].get() == first.get() ? grids[k]->SameConstruct(c)
                                                                         : firstMatch(k, i)) >= 0;
        } else {
            const fw::Ref<Element> e = first->GetSElement(i);
            for (std::int64_t k = 1; k < n && everywhere; ++k)
                everywhere = (matches[k] = grids[k].get() == first.get() ? grids[k]->SameElement(e)
                                                                         : firstMatch(k, i)) >= 0;
        }
        if (!everywhere)
            continue;
        ++count;
        if (!setUp)
            continue;
        lists[0].push_back(constructs ? first->GetCSort(i) : first->GetESort(i));
        for (std::int64_t k = 1; k < n; ++k)
            lists[k].push_back(matches[k]);
    }
    if (setUp)
        for (std::int64_t k = 0; k < n; ++k) {
            VariantVector order;
            order.data->list().reserve(qsizetype(lists[k].size()));
            for (const std::int64_t m : lists[k])
                order.data->append(fw::Variant::fromInt64(m));
            if (constructs)
                grids[k]->InitCSort(order);
            else
                grids[k]->InitESort(order);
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
        map = fw::Dictionary::createExact();   // paths as they are spelt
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
