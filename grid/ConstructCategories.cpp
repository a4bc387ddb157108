// The relations between a construct's categories (range entries 1 to last,
// category c being entry c + 1): which include which, what a category expands
// into, its negation, and how a stored category reference stays valid.
#include "grid/Construct.h"

#include "framework/core/Text.h"
#include "grid/cCatInclusion.h"
#include "grid/cCatPair.h"

namespace tv {

fw::Ref<cCatInclusion> Construct::GetCatInclusion() {
    auto table = fw::Ref<cCatInclusion>::make();
    table->Constructor(GetName(), GetLabels());
    // With two categories or fewer nothing is filled in.
    if (Ranges.count() <= 3)
        return table;
    for (qsizetype i = 1; i < Ranges.count(); ++i) {
        if (Ranges[i]->Computed())
            continue;
        for (qsizetype j = 1; j < Ranges.count(); ++j)
            if (j != i)
                table->mIncludes(i - 1, j - 1) = Ranges[i]->Includes(*Ranges[j]);
    }
    return table;
}

fw::Array<std::int64_t> Construct::ExpandCategory(std::int64_t entry) {
    const auto& r = Ranges[entry];
    fw::Array<std::int64_t> result;
    for (qsizetype j = 1; j < Ranges.count(); ++j)
        if (j != entry && r->Includes(*Ranges[j]))
            result.append(j);
    if (result.isEmpty())
        result.append(entry);
    return result;
}

fw::Array<fw::Ref<cCatPair>> Construct::GetNegCats(std::int64_t category) {
    const std::int64_t own = category + 1;
    const auto& r = Ranges[own];
    fw::Array<fw::Ref<cCatPair>> result;
    for (qsizetype j = 1; j < Ranges.count(); ++j) {
        if (j == own || !r->Disjoint(*Ranges[j]))
            continue;
        auto pair = fw::Ref<cCatPair>::make();
        pair->Constructor(j - 1, Ranges[j]->Name);
        result.append(pair);
    }
    return result;
}

bool Construct::ValidateCategory(std::int64_t& index, QString& label) {
    const std::int64_t last = Ranges.ubound();
    if (index > last)
        index = last;
    if (fw::sameText(label, Ranges[index]->Name))
        return false;
    // The category moved: follow its label.
    for (qsizetype j = 0; j <= last; ++j) {
        if (fw::sameText(label, Ranges[j]->Name)) {
            index = j;
            return false;
        }
    }
    // Another category now stands at that place: the reference takes its label.
    label = Ranges[index]->Name;
    return true;
}

} // namespace tv
