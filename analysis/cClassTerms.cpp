// A class's terms as the class editor changes them, and the classes one
// class may use in its definition.
#include <algorithm>
#include <set>

#include "analysis/cClasses.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "text/OStream.h"
#include "util/StringU.h"

namespace tv {

namespace {

template <class Term, class Item>
auto findTerm(std::vector<Term>& terms, const Item& item, fw::WeakRef<Item> Term::*link) {
    return std::find_if(terms.begin(), terms.end(), [&](const Term& t) { return (t.*link).lock().get() == &item; });
}

} // namespace

void cClass::AddClass(const fw::Ref<cClass>& other, bool negated) {
    const auto it = findTerm(mClassTerms, *other, &cClassterm::cls);
    if (it != mClassTerms.end()) {
        it->mNeg = negated;
        return;
    }
    mClassTerms.push_back(cClassterm{other, negated});
}

void cClass::RemoveClass(const cClass& other) {
    const auto it = findTerm(mClassTerms, other, &cClassterm::cls);
    if (it != mClassTerms.end())
        mClassTerms.erase(it);
}

bool cClass::HasClass(cClasses& classes, std::int64_t index, bool& negated) const {
    if (index < 0)
        return false;
    const auto other = classes.GetClass(index);
    if (!other)
        return false;
    const cClassterm* term = FindClass(*other, nullptr);
    if (!term)
        return false;
    negated = term->mNeg;
    return true;
}

void cClass::AddCon(const fw::Ref<Construct>& construct, bool negated) {
    const auto it = findTerm(mConcats, *construct, &cConCats::construct);
    if (it != mConcats.end()) {
        it->cats.clear();
        it->mNeg = negated;
        return;
    }
    mConcats.push_back(cConCats{construct, negated, {}});
}

void cClass::RemoveConstruct(const Construct& construct) {
    const auto it = findTerm(mConcats, construct, &cConCats::construct);
    if (it != mConcats.end())
        mConcats.erase(it);
}

void cClass::AddConCat(const fw::Ref<Construct>& construct, std::int64_t category, bool negated) {
    auto it = findTerm(mConcats, *construct, &cConCats::construct);
    if (it == mConcats.end()) {
        mConcats.push_back(cConCats{construct, false, {}});
        it = mConcats.end() - 1;
    }
    if (negated) {
        it->cats = {category};
        it->mNeg = true;
        return;
    }
    if (it->mNeg) {
        it->cats.clear();
        it->mNeg = false;
    }
    if (std::find(it->cats.begin(), it->cats.end(), category) == it->cats.end())
        it->cats.push_back(category);
}

void cClass::RemoveConCat(const Construct& construct, std::int64_t category) {
    const auto it = findTerm(mConcats, construct, &cConCats::construct);
    if (it == mConcats.end())
        return;
    std::erase(it->cats, category);
    if (it->cats.empty())
        mConcats.erase(it);
}

bool cClass::HasConcat(ConstructVector& constructs, std::int64_t k, std::int64_t category, bool& holds,
                       bool& negated) const {
    if (k < 0 || k >= constructs.Count())
        return false;
    const auto construct = constructs.GetConstruct(k);
    const auto it = std::find_if(mConcats.begin(), mConcats.end(),
                                 [&](const cConCats& t) { return t.construct.lock() == construct; });
    if (it == mConcats.end())
        return false;
    holds = std::find(it->cats.begin(), it->cats.end(), category) != it->cats.end();
    if (holds)
        negated = it->mNeg;
    return true;
}

std::vector<fw::Ref<cClass>> cClasses::GetIndependent(std::int64_t index) {
    Setidx();
    const std::int64_t n = Count();
    // The class and, pass by pass, every class with a term on one already taken.
    std::set<const cClass*> dependent;
    if (const auto c = GetClass(index))
        dependent.insert(c.get());
    bool grew = !dependent.empty();
    while (grew) {
        grew = false;
        for (std::int64_t i = 0; i < n; ++i) {
            const auto c = GetClass(i);
            if (dependent.count(c.get()))
                continue;
            const bool refers = std::any_of(c->mClassTerms.begin(), c->mClassTerms.end(), [&](const cClassterm& t) {
                return dependent.count(t.cls.lock().get()) != 0;
            });
            if (refers) {
                dependent.insert(c.get());
                grew = true;
            }
        }
    }
    std::vector<fw::Ref<cClass>> free;
    for (std::int64_t i = 0; i < n; ++i)
        if (const auto c = GetClass(i); !dependent.count(c.get()))
            free.push_back(c);
    return free;
}

void cClasses::DumpClasses(OStream& out) {
    Setidx();
    // Construct terms are written by the constructs' places.
    if (const auto grid = itsGrid())
        grid->Constructs->Setidx();
    const auto number = [](const cClass& c) { return c.idx; };
    for (std::int64_t i = 0; i < Count(); ++i)
        out.Writeln(StringU::NStr(double(i + 1), QStringLiteral("###"), QStringLiteral(" ")) + QStringLiteral(": ") +
                    GetClass(i)->Encode(number));
    out.Writeln();
}

} // namespace tv
