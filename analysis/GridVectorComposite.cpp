// Composite grids: the items of every grid of a set pooled over the items
// they all share.
//
// MakeCompositeCSame pools every stored element of every grid over the
// common constructs, whose copies (empty, of the first grid's constructs)
// stand in the composite unreversed, as the first grid stores them. A rating
// is brought onto its composite construct as it would be read there: taken
// in its own construct's orientation relative to the composite (mirrored
// when the two are matched with their poles the other way round) and
// rescaled linearly from its own scale to the composite's; meta codes and
// categories are copied as stored. MakeCompositeESame pools every stored
// construct over the common elements; each construct keeps its own scale.
#include <cmath>
#include <vector>

#include "analysis/GridVector.h"
#include "grid/Categories.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/OrderFlags.h"
#include "grid/cRange.h"

namespace tv {

namespace {

// The stored value of `source` brought onto `target`: its fraction of its
// own scale, mirrored when asked, on the target's scale (whole offsets when
// the target has no decimals).
fw::Variant carried(const fw::Variant& value, Construct& source, Construct& target, bool mirrored) {
    if (value.isString() || dynamic_cast<Categories*>(&source) || dynamic_cast<Categories*>(&target))
        return value;
    const double from = source.Ranges[0]->Max - source.Ranges[0]->Min;
    const double to = target.Ranges[0]->Max - target.Ranges[0]->Min;
    if (!mirrored && from == to)
        return value;
    double f = from > 0 ? value.toDouble() / from : 0;
    if (mirrored)
        f = 1 - f;
    const double v = f * to;
    return target.mDP() == 0 ? fw::Variant(std::round(v)) : fw::Variant(v);
}

} // namespace

fw::Ref<Grid> GridVector::MakeCompositeCSame(std::int64_t flags) {
    CSame(true);
    const fw::Ref<Grid> first = GetGrid(0);
    const std::int64_t classFlags = first->Data(QStringLiteral("ClassFlags")).toInt64();
    const fw::Ref<Grid> composite = first->MakeGrid(false);
    const std::int64_t nc = composite->Constructs->Count();
    // The first grid's entries say which common constructs it shows
    // reversed; every other grid's common constructs are listed plain.
    std::vector<bool> firstReversed;
    for (std::int64_t i = 0; i < nc; ++i)
        firstReversed.push_back(isReversed(first->GetCSort(i)));
    bool agreed = true;
    for (std::int64_t k = 0; k < Count(); ++k) {
        const fw::Ref<Grid> g = GetGrid(k);
        for (std::int64_t e = 0; e < g->Elements->Count(); ++e) {
            composite->CloneSortedElement(g, e, g->MakeGridID(flags, e, QStringLiteral("E"), QString()));
            const std::int64_t b = composite->Elements->Bound();
            for (std::int64_t i = 0; i < nc; ++i) {
                const fw::Ref<Construct> source = g->Constructs->GetConstruct(plainIndex(g->GetCSort(i)));
                const fw::Ref<Construct> target = composite->Constructs->GetConstruct(i);
                const bool mirrored = isReversed(g->GetCSort(i)) != firstReversed[std::size_t(i)];
                target->SetValue(b, carried(source->Value(e), *source, *target, mirrored));
            }
        }
        agreed = agreed && g->DataExists(QStringLiteral("ClassFlags")) &&
                 g->Data(QStringLiteral("ClassFlags")).toInt64() == classFlags;
    }
    ResetSorts(false, true);
    if (agreed)
        composite->setData(QStringLiteral("ClassFlags"), fw::Variant::fromInt64(classFlags));
    composite->ResetSorts(true, true);
    return composite;
}

fw::Ref<Grid> GridVector::MakeCompositeESame(std::int64_t flags) {
    ESame(true);
    const fw::Ref<Grid> composite = GetGrid(0)->MakeGrid(true);
    for (std::int64_t k = 0; k < Count(); ++k) {
        const fw::Ref<Grid> g = GetGrid(k);
        for (std::int64_t c = 0; c < g->Constructs->Count(); ++c)
            composite->CloneSortedConstruct(g, c, g->MakeGridID(flags, c, QStringLiteral("C"), QString()));
    }
    ResetSorts(true, false);
    composite->ResetSorts(true, true);
    return composite;
}

} // namespace tv
