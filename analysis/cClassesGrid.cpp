// Classes turned back into grid content, and written out: a class spelled
// out as cases (value combinations that satisfy it) becomes new elements; a
// class as a rule becomes a new category construct telling for every element
// whether it is in the class; the class descriptions in words or in logic
// notation go to a report stream.
#include <algorithm>

#include "analysis/cCatPair.h"
#include "analysis/cClasses.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cRange.h"
#include "text/OStream.h"
#include "util/BitVectorCompPair.h"
#include "util/BitVector.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

void cCase::Merge(std::int64_t i, const fw::Ref<cRange>& range) {
    if (i < 0 || i >= std::int64_t(mRanges.size()) || !range)
        return;
    auto& slot = mRanges[std::size_t(i)];
    slot = slot ? slot->GetMerged(range) : range;
}

void cConCats::SetupCases(std::vector<cCase>& cases) const {
    const auto c = construct.lock();
    if (!c)
        return;
    std::vector<std::int64_t> categories;
    if (mNeg) {
        // A negated whole construct has no category to negate: nothing to spell out.
        if (cats.empty() || cats.front() < 0 || cats.front() >= c->Ranges.ubound())
            return;
        for (const auto& pair : c->GetNegCats(cats.front()))
            categories.push_back(pair->idx);
    } else {
        categories = cats;
    }
    std::vector<std::int64_t> ranges;
    for (const std::int64_t k : categories)
        if (k >= 0 && k < c->Ranges.ubound())
            for (const std::int64_t r : c->ExpandCategory(k + 1))
                ranges.push_back(r);
    if (ranges.empty())
        return;
    const std::size_t m = cases.size();
    for (std::size_t j = 1; j < ranges.size(); ++j)
        for (std::size_t i = 0; i < m; ++i)
            cases.push_back(cases[i]);
    for (std::size_t b = 0; b < ranges.size(); ++b)
        for (std::size_t i = b * m; i < b * m + m; ++i)
            cases[i].Merge(c->idx, c->Ranges[ranges[b]]);
}

void cClass::SetupCases(std::int64_t n) {
    mCases.assign(1, cCase(n));
    for (const auto& t : mConcats)
        t.SetupCases(mCases);
    for (const auto& t : mClassTerms) {
        const auto other = t.cls.lock();
        if (t.mNeg || !other)
            continue;
        // Every case of this class with every case of the other, merged
        // slot by slot; block by block of the other's cases.
        std::vector<cCase> combined;
        combined.reserve(mCases.size() * other->mCases.size());
        for (const cCase& theirs : other->mCases)
            for (cCase mine : mCases) {
                for (std::size_t s = 0; s < theirs.mRanges.size(); ++s)
                    if (theirs.mRanges[s])
                        mine.Merge(std::int64_t(s), theirs.mRanges[s]);
                combined.push_back(std::move(mine));
            }
        mCases = std::move(combined);
    }
}

void cClass::AddCasesToGrid(Grid& grid) const {
    const QString note = mPrefs.isEmpty() ? QString() : QStringLiteral("prefer ") + mPrefs.join(QStringLiteral("   or  "));
    const bool numbered = mCases.size() > 1;
    for (std::size_t i = 0; i < mCases.size(); ++i)
        grid.AddCase(numbered ? name + QStringLiteral(" [") + QString::number(i + 1) + QLatin1Char(']') : name, note,
                     mCases[i]);
}

void cClass::AddConstructToGrid(Grid& grid) const {
    const auto c = grid.AddConstruct(QStringLiteral("C"));
    if (!c || c->Ranges.count() < 3)
        return;
    c->Ranges[0]->Name = name;
    c->Ranges[1]->Name = QStringLiteral("∉");
    c->Ranges[2]->Name = QStringLiteral("∈");
    const std::int64_t n = std::min(c->Count(), mCover ? mCover->a->Getnbits() : std::int64_t(0));
    for (std::int64_t i = 0; i < n; ++i)
        (*c)[i] = mCover->GetVal(i);
    c->note = GetInferences();
    c->setSelected(true);
}

void Grid::AddCase(const QString& name, const QString& note, const cCase& c) {
    AddElement(name, note, 1, QStringLiteral("*"));
    const std::int64_t e = Elements->Count() - 1;
    Elements->GetElement(e)->setSelected(true);
    const std::int64_t nc = std::min<std::int64_t>(Constructs->Count(), std::int64_t(c.mRanges.size()));
    for (std::int64_t k = 0; k < nc; ++k)
        if (c.mRanges[std::size_t(k)])
            Constructs->GetConstruct(k)->SetValFromCase(e, c.mRanges[std::size_t(k)]);
}

std::int64_t cClasses::CountCases(const fw::Ref<Grid>& grid, bool selectedOnly) {
    grid->Constructs->Setidx();
    const std::int64_t nc = grid->Constructs->Count();
    std::int64_t count = 0;
    for (const std::int64_t i : dependencyOrder(false)) {
        const auto c = GetClass(i);
        c->SetupCases(nc);
        if (!selectedOnly || c->Selected())
            count += std::int64_t(c->mCases.size());
    }
    return count;
}

void cClasses::AddCasesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly) {
    grid->Constructs->Setidx();
    const std::int64_t nc = grid->Constructs->Count();
    const auto order = dependencyOrder(true);
    for (const std::int64_t i : order)
        GetClass(i)->SetupCases(nc);
    for (const std::int64_t i : order)
        if (const auto c = GetClass(i); !selectedOnly || c->Selected())
            c->AddCasesToGrid(*grid);
}

void cClasses::AddRulesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly) {
    grid->Constructs->Setidx();
    for (const std::int64_t i : dependencyOrder(true))
        if (const auto c = GetClass(i); !selectedOnly || c->Selected())
            c->AddConstructToGrid(*grid);
}

void cClasses::ExportDescriptions(OStream& out, bool asRules) {
    const auto grid = itsGrid();
    if (!grid)
        return;
    out.WriteParagraph(QStringLiteral("Title"), grid->GetIdentifier(-1) + QStringLiteral(" Descriptions of Classes as ") +
                                                    (asRules ? QStringLiteral("Rules") : QStringLiteral("Cases")));
    const QString frame = GetFrame();
    for (std::int64_t i = 0; i < Count(); ++i) {
        GetClass(i)->Write(out, asRules, i + 1, frame);
        out.Writeln();
    }
}

void cClasses::ExportLogic(OStream& out, bool asRules) {
    const auto grid = itsGrid();
    if (!grid)
        return;
    out.WriteParagraph(QStringLiteral("Title"), grid->GetIdentifier(-1) +
                                                    QStringLiteral(" Logical Representation of Classes as ") +
                                                    (asRules ? QStringLiteral("Rules") : QStringLiteral("Cases")));
    const QString frame = GetFrame();
    for (std::int64_t i = 0; i < Count(); ++i) {
        GetClass(i)->WriteLogic(out, asRules, frame);
        out.Writeln();
    }
}

} // namespace tv
