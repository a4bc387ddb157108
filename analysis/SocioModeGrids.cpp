// SOCIO mode grids: the items of all grids whose mode score reaches a
// cut-off gathered into one new grid over the common ground, optionally
// followed by a reference grid's remaining items marked "*".
#include "analysis/GridSOCIO.h"
#include "framework/core/Exceptions.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Floats.h"
#include "grid/Ratings.h"
#include "framework/core/Numbers.h"
#include "numeric/UMatrix.h"

namespace tv {

// Every kind of mode grid starts here: esame decides between constructs and elements as items, and
// mExchange decides whether construct scores come from an exchange analysis. decimals matters just
// for a folded exchange grid, and fold is read just when an exchange analysis has constructs as
// items.
fw::Ref<Grid> GridSOCIO::MakeModeGrid(double cutoff, std::int64_t flags, std::int64_t referenceGrid, bool fold,
                                      std::int64_t decimals) {
    if (esame)
        ESame(true);
    else
        CSame(true);
    ResetSorts(!esame, esame);
    if (!esame)
        return MakeModeGridCSame(cutoff, flags, referenceGrid);
    // An unfolded exchange grid passes 0 and -1 in place of the caller's flags and referenceGrid,
    // so no remaining items marked "*" follow its mode constructs.
    if (mExchange)
        return fold ? MakeModeGridExchange(cutoff, decimals) : MakeModeGridESame(cutoff, 0, -1);
    return MakeModeGridESame(cutoff, flags, referenceGrid);
}

// Shared by both item kinds: constructs picks the axis for cloning, selecting and counting. The
// reference grid's selection serves as the working mark for what has not been taken yet, so
// whatever was selected there before the call is overwritten.
fw::Ref<Grid> GridSOCIO::modeGrid_(double cutoff, std::int64_t flags, std::int64_t referenceGrid, bool constructs) {
    auto made = GetGrid(0)->MakeGrid(constructs);
    const QString kind = constructs ? QStringLiteral("C") : QStringLiteral("E");
    fw::Ref<Grid> reference;
    if (referenceGrid != -1) {
        reference = GetGrid(referenceGrid);
        if (constructs)
            reference->Constructs->SetSelect(true);
        else
            reference->GetElements()->SetSelect(true);
    }
    auto take = [&](const fw::Ref<Grid>& grid, std::int64_t k, const QString& note) {
        if (constructs)
            made->CloneSortedConstruct(grid, k, note);
        else
            made->CloneSortedElement(grid, k, note);
    };
    auto setSelected = [&](std::int64_t k, bool on) {
        if (constructs)
            reference->Constructs->GetConstruct(k)->setSelected(on);
        else
            reference->GetElements()->GetElement(k)->setSelected(on);
    };
    // Walks from the highest score down and stops at the first one below the cut-off, which relies
    // on MatchISort being in ascending order. Scores are stored in hundredths: with a cut-off of
    // 80, a stored 8000 is 80.00 and is taken, while 7999 is 79.99 and ends the loop. SortI runs
    // parallel to MatchISort and packs the grid and the item into one number.
    for (qsizetype n = MatchISort.count() - 1; n >= 0; --n) {
        if (cutoff > MatchISort[n] * 0.01)
            break;
        const std::int64_t g = UMatrix::a(SortI[n]);
        // An exchange score names its construct by common position.
        const std::int64_t k = mExchange ? CommonConstruct(g, UMatrix::b(SortI[n])) : UMatrix::b(SortI[n]);
        auto grid = GetGrid(g);
        take(grid, k, grid->MakeGridID(flags, k, kind, QString()));
        // Without this the item would be cloned a second time below, with a "*". With
        // referenceGrid at -1 no grid index matches, so the nil reference is not touched.
        if (g == referenceGrid)
            setSelected(k, false);
    }
    if (reference) {
        const std::int64_t last = constructs ? reference->Constructs->Count() - 1 : reference->Elements->Count() - 1;
        // Whatever is still selected did not reach the cut-off. These items follow the mode items
        // in their stored order, not by score.
        for (std::int64_t k = 0; k <= last; ++k) {
            const bool selected = constructs ? reference->Constructs->GetConstruct(k)->Selected()
                                             : reference->GetElements()->GetElement(k)->Selected();
            if (selected)
                take(reference, k, QStringLiteral("*") + reference->MakeGridID(flags, k, kind, QString()));
        }
    }
    return made;
}

fw::Ref<Grid> GridSOCIO::MakeModeGridESame(double cutoff, std::int64_t flags, std::int64_t referenceGrid) {
    return modeGrid_(cutoff, flags, referenceGrid, true);
}

fw::Ref<Grid> GridSOCIO::MakeModeGridCSame(double cutoff, std::int64_t flags, std::int64_t referenceGrid) {
    return modeGrid_(cutoff, flags, referenceGrid, false);
}

// ----- the exchange grid of mean ratings -----

fw::Ref<Grid> GridSOCIO::MakeModeGridExchange(double cutoff, std::int64_t decimals) {
    fw::Array<std::int64_t> counts;
    const auto means = CalcModeMeans(cutoff, counts);
    ESame(true);
    CSame(true);
    auto first = GetGrid(0)->CloneSortedGrid();
    auto made = Grid::New();
    for (const char* key : {"Context", "MinR", "MaxR"})
        made->setData(QString::fromLatin1(key), first->Data(QString::fromLatin1(key)));
    for (std::int64_t e = 0; e < ne; ++e) {
        auto element = first->GetElements()->GetElement(e);
        made->AddElement(element->name, element->note, 1, QStringLiteral("?"));
    }
    for (std::int64_t c = 0; c < nc; ++c) {
        auto source = first->Constructs->GetConstruct(c);
        const QString left = source->GetEndRangeStr(false), right = source->GetEndRangeStr(true);
        fw::Ref<Construct> made_;
        // Without decimals the construct is an integer rating scale whose ends are rounded too;
        // otherwise it keeps the ends as they are and takes its end labels separately.
        if (decimals == 0) {
            auto r = fw::Ref<Ratings>::make();
            r->Constructor(made, 0, std::int64_t(fw::roundHalfAway(source->GetEndValue(false))),
                           std::int64_t(fw::roundHalfAway(source->GetEndValue(true))), left, right,
                           source->GetNameStr(), QString());
            made_ = r;
        } else {
            auto f = fw::Ref<Floats>::make();
            f->Constructor(made, 0, decimals, source->GetEndValue(false), source->GetEndValue(true),
                           source->GetNameStr(), QString());
            fw::Array<QString> labels{left, right};
            f->SetLabels(labels);
            made_ = f;
        }
        // The weight also tells the next loop which constructs to drop: a count of 0 means there
        // are no means to show.
        made_->Weight = double(counts[c]);
        made->Constructs->Push(made_);
    }
    // Backwards, so that a removal shifts just the constructs already handled and c still fits
    // both the list and the rows of means. Removing 2 of 0 to 4 moves 3 and 4, which are done by
    // then.
    for (std::int64_t c = nc - 1; c >= 0; --c) {
        auto construct = made->Constructs->GetConstruct(c);
        if (construct->Weight == 0) {
            made->Constructs->Remove(c);
            continue;
        }
        // Values are pushed in the order in which the elements were added above, so the two loops
        // over e must stay in step. A mean of 3.5 is stored as 4 without decimals and as 3.5
        // otherwise.
        for (std::int64_t e = 0; e < ne; ++e) {
            const double m = means->Data(c, e);
            construct->Push(decimals == 0 ? fw::Variant::fromInt64(std::int64_t(fw::roundHalfAway(m)))
                                          : fw::Variant(m));
        }
    }
    made->ResetSorts(true, true);
    return made;
}

// Works on a sorted clone of the first grid instead of building new constructs, so the clone's own
// constructs receive the means, unrounded.
fw::Ref<Grid> GridSOCIO::MakeModeGridExchange1(double cutoff, std::int64_t unused) {
    (void)unused;
    ESame(true);
    CSame(true);
    auto copy = GetGrid(0)->CloneSortedGrid();
    fw::Array<std::int64_t> counts;
    const auto means = CalcModeMeans(cutoff, counts);
    for (std::int64_t c = nc - 1; c >= 0; --c) {
        if (counts[c] == 0) {
            copy->Constructs->Remove(c);
            continue;
        }
        auto construct = copy->Constructs->GetConstruct(c);
        construct->Weight = double(counts[c]);
        for (std::int64_t e = 0; e < ne; ++e)
            construct->Push(fw::Variant(means->Data(c, e)));
    }
    return copy;
}

} // namespace tv
