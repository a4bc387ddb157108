// Limits on the number of elements and constructs, the expansion of "Any"
// values into elements, the expansion of weights into constructs, and the
// record of what made a grid.
#include "grid/Grid.h"

#include <cmath>

#include "framework/core/Text.h"

namespace tv {

void Grid::SetLimitE(std::int64_t n) { mLimitE = n; }
void Grid::SetLimitC(std::int64_t n) { mLimitC = n; }
bool Grid::AddEOK() { return Elements->Count() < mLimitE; }
bool Grid::AddCOK() { return Constructs->Count() < mLimitC; }

// Each scan runs from the last element down, so the elements appended while a
// construct is expanded are not visited again for it, but the later
// constructs' scans see them: two "*" give one element per combination.
void Grid::ExpandAny() {
    ResetSorts(true, true);
    const std::int64_t c = Constructs->Count();
    const QString any = QStringLiteral("*");
    for (std::int64_t i = 0; i < c; ++i) {
        auto con = Constructs->GetConstruct(i);
        const QString code = con->GetTypeCodeStr();
        if (!fw::sameText(code, QStringLiteral("C")) && !fw::sameText(code, QStringLiteral("U")))
            continue;
        const std::int64_t k = con->Ranges.ubound();
        for (std::int64_t n = Elements->Count() - 1; n >= 0; --n) {
            const fw::Variant v = con->Value(n);
            if (!v.isString() || v.toString() != any)
                continue;
            const QString baseName = Elements->GetElement(n)->name;
            for (std::int64_t j = 0; j < k; ++j) {
                auto e = fw::Ref<Element>::make();
                e->Constructor(self(), QString(), QString(), 1);
                Elements->Push(e);
                e->name = baseName + QLatin1Char('-') + QString::number(j + 1);
                for (std::int64_t m = 0; m < c; ++m) {
                    auto other = Constructs->GetConstruct(m);
                    other->Push(m == i ? fw::Variant::fromInt64(j) : other->Value(n));
                }
                const std::int64_t last = Elements->Bound();
                for (std::int64_t earlier = last - 1; earlier >= 0; --earlier)
                    if (SameElementValues(last, earlier)) {
                        RemoveElement(last);
                        break;
                    }
            }
            RemoveElement(n);
        }
    }
}

void Grid::ExpandWeights() {
    ResetSorts(true, true);
    std::int64_t last = Constructs->Count() - 1;
    for (std::int64_t j = 0; j <= last; ++j) {
        auto con = Constructs->GetConstruct(j);
        const double w = std::trunc(con->Weight);
        for (std::int64_t count = 2; count <= w; ++count) {
            Constructs->Insert(j, con->Clone(self()));
            ++j;
            ++last;
        }
    }
}

void Grid::AddCreator(const QString& creator, const QString& detail) {
    setData(QStringLiteral("Creator"), detail.isEmpty() ? creator : creator + QLatin1Char('\t') + detail);
}

} // namespace tv
