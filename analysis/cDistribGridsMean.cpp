// Rating distributions: the grid of the mean ratings.
#include <algorithm>

#include "analysis/cDistribGrids.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Floats.h"
#include "grid/Ratings.h"

namespace tv {

// Builds a new grid from mGrid's items and mMeans, leaving mGrid's ratings alone. The means do not
// depend on the divisor, so the result is the same after CalcMeanSD or CalcMeanSDy.
fw::Ref<Grid> cDistribGrids::MakeMeanGrid(std::int64_t decimalPlaces) {
    if (!mGrid || bndc < 0 || bnde < 0)
        return {};
    // 10^places must stay a number a construct can scale by.
    const std::int64_t places = std::clamp<std::int64_t>(decimalPlaces, 0, 9);
    auto g = Grid::New();
    for (const char* key : {"Context", "MinR", "MaxR"})
        g->setData(QLatin1String(key), mGrid->Data(QLatin1String(key)));
    // The elements are added in index order, and the ratings are pushed in that order below, so
    // each rating meets its own element.
    for (std::int64_t e = 0; e <= bnde; ++e) {
        const fw::Ref<Element> source = mGrid->GetElements()->GetElement(e);
        g->AddElement(source->name, source->note, 1, QStringLiteral("?"));
    }
    for (std::int64_t c = 0; c <= bndc; ++c) {
        const fw::Ref<Construct> source = mGrid->Constructs->GetConstruct(c);
        const QString name = source->GetNameStr();
        const QString left = source->GetEndRangeStr(false);
        const QString right = source->GetEndRangeStr(true);
        const double low = source->GetEndValue(false);
        const double high = source->GetEndValue(true);
        fw::Ref<Construct> made;
        if (places != 0) {
            auto f = fw::Ref<Floats>::make();
            f->Constructor(g, 0, places, low, high, name, QString());
            fw::Array<QString> labels{left, right};
            f->SetLabels(labels);
            made = f;
        } else {
            auto r = fw::Ref<Ratings>::make();
            r->Constructor(g, 0, fw::toInt64(fw::roundHalfAway(low)), fw::toInt64(fw::roundHalfAway(high)), left,
                           right, name, QString());
            made = r;
        }
        for (std::int64_t e = 0; e <= bnde; ++e) {
            // Ratings are pushed as distances from the scale's minimum. A mean of 3.67 on a scale
            // from 1 to 5 is pushed as 2.67 with decimal places, and as 3, meaning scale point 4,
            // without.
            const double v = mMeans->Data(c, e) - low;
            made->Push(places != 0 ? fw::Variant(v) : fw::Variant(fw::roundHalfAway(v)));
        }
        // Added only once it holds a rating for every element.
        g->Constructs->Push(made);
    }
    // Runs last, when all elements and constructs are in.
    g->ResetSorts(true, true);
    return g;
}

} // namespace tv
