// The difference grid of two grids of a set: the arithmetic of the two-grid
// comparison.
//
// Items are paired either as the same item (ESame / CSame with set-up, over
// the whole set) or, for one kind, by best match in grid B; pairing by same
// item runs first, so that best matches are taken over the common items of
// the other kind. The difference grid D holds, for every paired construct,
// the distance of the paired ratings on the larger of the two scales; its
// order lists run in step with A's and B's, and the final sorts permute all
// three together. With d the distance as a fraction of the scale and p the
// power, a consensus is 100 × (1 − (mean of d^p)^(1/p)).
#include <cmath>
#include <vector>

#include "analysis/GridVector.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/OrderFlags.h"
#include "util/VariantVector.h"

namespace tv {

namespace {

double consensus(double sum, double count, double power) {
    return (1 - std::pow(sum / count, 1 / power)) * 100;
}

// Sorts the matches with the three order lists following them; the lists are
// not left in the vector's swap list, so later sorts of the vector by a
// caller move nothing in the grids.
void sortWith(VariantVector& matches, bool ascending, const fw::Ref<VariantVector>& d,
              const fw::Ref<VariantVector>& a, const fw::Ref<VariantVector>& b) {
    matches.AddSwapVector(d);
    matches.AddSwapVector(a);
    matches.AddSwapVector(b);
    matches.Sort(ascending);
    matches.ClearSwapList();
}

} // namespace

fw::Ref<Grid> GridVector::MakeDiffGrid(std::int64_t i, std::int64_t j, bool sameElements, bool sameConstructs,
                                       bool constructRows, double power, fw::Ref<VariantVector>& elementMatches,
                                       fw::Ref<VariantVector>& constructMatches, double& overall) {
    const fw::Ref<Grid> a = GetGrid(i);
    const fw::Ref<Grid> b = GetGrid(j);
    overall = 0;
    std::int64_t nE = 0;
    std::int64_t nC = 0;
    if (sameElements)
        nE = ESame(true);
    if (sameConstructs)
        nC = CSame(true);

    elementMatches = fw::Ref<VariantVector>::make();
    if (!sameElements) {
        VariantVector partners;
        for (std::int64_t k = 0; k < a->Getne(); ++k) {
            double match = 0;
            partners.Push(fw::Variant::fromInt64(b->GetBestEMatch(a, a->GetESort(k), match, power)));
            elementMatches->Push(match);
        }
        b->InitESort(partners);
        nE = a->Getne();
    }
    constructMatches = fw::Ref<VariantVector>::make();
    if (!sameConstructs) {
        VariantVector partners;
        for (std::int64_t k = 0; k < a->Getnc(); ++k) {
            const fw::Ref<Construct> mine = a->GetSConstruct(k);
            double match = 0;
            const std::int64_t best = b->GetBestCMatch(mine, match, power);
            // The search compares stored values; a construct of A shown
            // reversed wants its partner shown reversed too, so that the
            // difference grid compares them as they are shown.
            std::int64_t entry = b->GetCSort(plainIndex(best)) ^ (best & kReversedFlag);
            if (mine->rev)
                entry ^= kReversedFlag;
            partners.Push(fw::Variant::fromInt64(entry));
            constructMatches->Push(match);
        }
        b->InitCSort(partners);
        nC = a->Getnc();
    }
    if (nE == 0 || nC == 0) {
        // Nothing to compare: no grid, rather than a mean over no cells.
        elementMatches = fw::Ref<VariantVector>::make();
        constructMatches = fw::Ref<VariantVector>::make();
        return {};
    }

    auto d = Grid::New();
    for (std::int64_t k = 0; k < nE; ++k) {
        const fw::Ref<Element> e = a->GetSElement(k);
        d->AddElement1(e->name, e->note, 1);
    }
    for (std::int64_t k = 0; k < nC; ++k) {
        const fw::Ref<Construct> mine = a->GetSConstruct(k);
        fw::Ref<Construct> diff = mine->MakeDiffConstruct(d, b->GetSConstruct(k));
        diff->note = mine->note;
        d->Constructs->Push(diff);
    }
    d->ResetSorts(true, true);

    // t(e, c) = d^p, once per cell.
    std::vector<double> t(std::size_t(nE * nC));
    double total = 0;
    for (std::int64_t c = 0; c < nC; ++c) {
        const fw::Ref<Construct> diff = d->GetSConstruct(c);
        for (std::int64_t e = 0; e < nE; ++e) {
            const double x = std::pow((diff->GetNum(e) + 1) * 0.5, power);
            t[std::size_t(e * nC + c)] = x;
            total += x;
        }
    }
    if (sameElements)
        for (std::int64_t e = 0; e < nE; ++e) {
            double s = 0;
            for (std::int64_t c = 0; c < nC; ++c)
                s += t[std::size_t(e * nC + c)];
            elementMatches->Push(consensus(s, double(nC), power));
        }
    overall = consensus(total, double(nE) * double(nC), power);
    sortWith(*elementMatches, constructRows, d->ESort, a->ESort, b->ESort);
    if (sameConstructs)
        for (std::int64_t c = 0; c < nC; ++c) {
            double s = 0;
            for (std::int64_t e = 0; e < nE; ++e)
                s += t[std::size_t(e * nC + c)];
            constructMatches->Push(consensus(s, double(nE), power));
        }
    sortWith(*constructMatches, !constructRows, d->CSort, a->CSort, b->CSort);
    return d;
}

} // namespace tv
