// Classes turned back into grid content, and written out: a class spelled
// out as cases (value combinations that satisfy it) becomes new elements; a
// class as a rule becomes a new category construct telling for every element
// whether it is in the class; the class descriptions in words or in logic
// notation go to a report stream.
#include <algorithm>
#include <map>
#include <set>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cCatPair.h"
#include "grid/cClasses.h"
#include "grid/cRange.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/BitVectorCompPair.h"
#include "util/BitVector.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

std::vector<std::int64_t> cConCats::CaseRanges(CaseSpelling spelling) const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    const std::int64_t categories = c->Ranges.ubound();
    std::vector<std::int64_t> chosen;
    if (mNeg) {
        // A negated whole construct has no category to negate: it restricts nothing.
        if (mCats.empty() || mCats.front()->idx < 0 || mCats.front()->idx >= categories)
            return {};
        for (const auto& pair : c->GetNegCats(mCats.front()->idx))
            chosen.push_back(pair->idx);
    } else {
        for (const auto& p : mCats)
            chosen.push_back(p->idx);
    }
    std::vector<std::int64_t> ranges;
    for (const std::int64_t k : chosen) {
        if (k < 0 || k >= categories)
            continue;
        if (spelling == CaseSpelling::Finest) {
            for (const std::int64_t r : c->ExpandCategory(k + 1))
                ranges.push_back(r);
            continue;
        }
        const cRange& own = *c->Ranges[k + 1];
        if (spelling == CaseSpelling::Own || own.Computed() || own.Min == own.Max)
            ranges.push_back(k + 1);
    }
    return ranges;
}

namespace {

// Each case once per range, narrowed on the construct to that range, all
// cases for the first range first; false (the cases as they were) when that
// would make more than `limit`.
bool spellOut(std::vector<cCase>& cases, const Construct& c, const std::vector<std::int64_t>& ranges,
              std::int64_t limit) {
    if (ranges.empty())
        return true;
    const std::size_t m = cases.size();
    if (std::int64_t(m) > limit / std::int64_t(ranges.size()))
        return false;
    cases.reserve(m * ranges.size());
    for (std::size_t j = 1; j < ranges.size(); ++j)
        for (std::size_t i = 0; i < m; ++i)
            cases.push_back(cases[i].Copy());
    for (std::size_t b = 0; b < ranges.size(); ++b)
        for (std::size_t i = b * m; i < b * m + m; ++i)
            cases[i].Merge(c.idx, c.Ranges[ranges[b]]);
    return true;
}

} // namespace

bool cConCats::SetupCases(std::vector<cCase>& cases, std::int64_t limit) const {
    const std::vector<std::int64_t> ranges = CaseRanges();
    return spellOut(cases, *mConstruct(), ranges, limit);
}

bool cConCats::SetupCases1(std::vector<cCase>& cases, std::int64_t limit) const {
    const std::vector<std::int64_t> ranges = CaseRanges(CaseSpelling::OwnComputedOrSingle);
    return spellOut(cases, *mConstruct(), ranges, limit);
}

bool cConCats::SetupCases2(std::vector<cCase>& cases, std::int64_t limit) const {
    const std::vector<std::int64_t> ranges = CaseRanges(CaseSpelling::Own);
    return spellOut(cases, *mConstruct(), ranges, limit);
}

bool cConCats::SetupCases3(std::vector<cCase>& cases, std::int64_t limit) const { return SetupCases2(cases, limit); }

bool cClass::SetupCases(std::int64_t n, std::int64_t limit) {
    mCases.assign(1, cCase(n));
    mPrefs.clear();
    bool within = true;
    for (const auto& t : mConcats)
        within = within && t.SetupCases(mCases, limit);
    for (const auto& t : mClassTerms)
        within = within && t->SetupCases(*this, limit);
    // A class with more cases than a grid can take has none: nothing is
    // spelled out in part.
    if (!within)
        mCases.clear();
    return within;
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
        c->SetValue(i, mCover->GetVal(i));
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

std::int64_t cClasses::CountCases(const fw::Ref<Grid>& grid, bool selectedOnly, std::int64_t limit) {
    grid->Constructs->Setidx();
    // Counted, not spelled out: a product of many finely divided constructs
    // is never made. Each count saturates just past the limit.
    const auto times = [limit](std::int64_t a, std::int64_t b) {
        return b != 0 && a > (limit + 1) / b ? limit + 1 : std::min(a * b, limit + 1);
    };
    const cDepSort sorter = dependencyOrder(false);
    std::map<const cClass*, std::int64_t> counts;
    std::int64_t count = 0;
    for (const std::int64_t i : sorter.GetSort()) {
        const auto c = GetClass(i);
        std::int64_t n = 1;
        for (const auto& t : c->mConcats)
            if (const auto r = std::int64_t(t.CaseRanges().size()); r > 0)
                n = times(n, r);
        // A positive class term multiplies by the other class's count: a
        // class without cases leaves none.
        for (const auto& t : c->mClassTerms)
            if (const auto other = t->mClass(); other && !t->mNeg)
                n = times(n, counts[other.get()]);
        counts[c.get()] = n;
        if (!selectedOnly || c->Selected())
            count = std::min(count + n, limit + 1);
    }
    return count;
}

void cClasses::AddCasesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly) {
    grid->Constructs->Setidx();
    const std::int64_t nc = grid->Constructs->Count();
    const auto order = dependencyOrder(true).GetSort();
    // The classes that lost their cases to the limit, and those whose cases
    // rest on one of them (through positive class terms): their elements
    // would not be what the description says.
    std::set<const cClass*> lost;
    for (const std::int64_t i : order) {
        const auto c = GetClass(i);
        bool rests = false;
        for (const auto& t : c->mClassTerms)
            if (const auto other = t->mClass(); other && !t->mNeg && lost.count(other.get()))
                rests = true;
        if (!c->SetupCases(nc, grid->mLimitE) || rests)
            lost.insert(c.get());
    }
    QStringList named;
    for (const std::int64_t i : order)
        if (const auto c = GetClass(i); !selectedOnly || c->Selected()) {
            if (lost.count(c.get()))
                named << c->name;
            else
                c->AddCasesToGrid(*grid);
        }
    if (!named.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Too many cases"),
                            QStringLiteral("These classes spell out more than %1 cases, or rest on a class that "
                                           "does, and add no elements: ")
                                    .arg(grid->mLimitE) +
                                named.join(QStringLiteral(", ")),
                            nullptr);
}

void cClasses::AddRulesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly) {
    const auto own = itsGrid();
    if (!own)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    own->Constructs->Setidx();
    // The covers are set up afresh: elements added since the last set-up
    // (or ratings changed outside the window) would leave them stale.
    own->Constructs->SetupCover(own->mCoverMeta);
    const auto order = dependencyOrder(true).GetSort();
    for (const std::int64_t i : order)
        GetClass(i)->SetupCover(*own);
    own->InvalidateCovers();
    for (const std::int64_t i : order)
        if (const auto c = GetClass(i); !selectedOnly || c->Selected())
            c->AddConstructToGrid(*grid);
}

void cClasses::ExportClasses(bool asRules, std::int64_t kind, bool elements, bool classes, bool constructs) {
    if (kind < 0 || kind > 2)
        return;
    SettleChoices(Count() > 0, elements, classes, constructs);
    if (kind == 2) {
        ExportNet(asRules, elements, classes, constructs);
        return;
    }
    const fw::Ref<OStream> ws = itsWS();
    OStream& out = ws ? *ws : static_cast<OStream&>(GeneralU::Log());
    if (kind == 1)
        ExportLogic(out, asRules);
    else
        ExportDescriptions(out, asRules);
    out.Flushln(QString(), true);
    out.SetChanged(false);
}

void cClasses::ExportDescriptions(OStream& out, bool asRules) {
    const auto grid = itsGrid();
    if (!grid)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    out.WriteParagraph(QStringLiteral("Title"), grid->GetShownIdentifier() + QStringLiteral(" Descriptions of Classes as ") +
                                                    (asRules ? QStringLiteral("Rules") : QStringLiteral("Cases")));
    for (std::int64_t i = 0; i < Count(); ++i) {
        out.WriteParagraph(QStringLiteral("Body"), QString());
        GetClass(i)->Write(out, asRules, i + 1);
    }
}

void cClasses::ExportLogic(OStream& out, bool asRules) {
    const auto grid = itsGrid();
    if (!grid)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    out.WriteParagraph(QStringLiteral("Title"), grid->GetShownIdentifier() +
                                                    QStringLiteral(" Logical Representation of Classes as ") +
                                                    (asRules ? QStringLiteral("Rules") : QStringLiteral("Cases")));
    for (std::int64_t i = 0; i < Count(); ++i) {
        out.WriteParagraph(QStringLiteral("Body"), QString());
        GetClass(i)->WriteLogic(out, asRules);
    }
}

} // namespace tv
