// Class terms and construct terms: what they are made of and how the class
// editor changes them, and the classes one class may use in its definition.
#include <algorithm>
#include <set>

#include "framework/core/Exceptions.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "util/OStream.h"
#include "util/BitVectorCompPair.h"
#include "util/StringU.h"

namespace tv {

// --- class terms ---------------------------------------------------------------------------

void cClassterm::Constructor(const fw::Ref<cClass>& c, bool negated) {
    // The term reaches its class through wrC, which is locked at each use, so every method here
    // must expect the class to have gone.
    wrC = c;
    mNeg = negated;
}

fw::Ref<cClassterm> cClassterm::New(const fw::Ref<cClass>& c, bool negated) {
    auto t = fw::Ref<cClassterm>::make();
    t->Constructor(c, negated);
    return t;
}

fw::Ref<cClassterm> cClassterm::Clone() const { return New(mClass(), mNeg); }

// Classes are compared by identity, not by name or number. negated is written only on a match, so
// a caller must not read it after false.
bool cClassterm::FindClass(const cClass& c, bool& negated) const {
    if (wrC.lock().get() != &c)
        return false;
    negated = mNeg;
    return true;
}

QString cClassterm::Encode() const {
    const auto c = mClass();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The class of a class term has gone"));
    // The code is the class's idx at this moment, so the list must have been numbered before terms
    // are encoded, as DumpClasses does.
    return Encode(c->idx);
}

// A plain term hands out the class's own cover object, so changing the result in place would
// change the class too. The covers must have been set up first, or this throws.
fw::Ref<BitVectorCompPair> cClassterm::GetCover() const {
    const auto c = mClass();
    if (!c || !c->mCover)
        throw fw::NilObjectException(QStringLiteral("A class term's class has no cover"));
    return mNeg ? c->mCover->Operator_Negate() : c->mCover;
}

// The caller writes the plain terms first and sets afterNegated once a negated term is out. Plain
// A and B with negated C and D then read "A and B but prefer C or D", or "A and B but not C or D"
// as rules.
void cClassterm::Write(OStream& out, bool writtenSoFar, bool afterNegated, bool asRules) const {
    const auto c = mClass();
    if (!c)
        return;
    if (!mNeg) {
        if (writtenSoFar)
            out.write(QStringLiteral(" and "), QStringLiteral("Logical"), QStringLiteral("B"));
    } else if (afterNegated) {
        out.write(QStringLiteral(" or "), QStringLiteral("Logical"), QStringLiteral("B"));
    } else {
        if (writtenSoFar)
            out.write(QStringLiteral(" but "), QStringLiteral("Semantic"), QString());
        out.write(asRules ? QStringLiteral("not ") : QStringLiteral("prefer "), QStringLiteral("Semantic"), QString());
    }
    out.write(c->name, QStringLiteral("Class"), QString());
}

// With plain A and negated C and D, rules give "A ⊓ ¬C ⊓ ¬D", each term with its own sign.
// Otherwise the result is "A ≺ C ⊔ D", where one ≺ opens the whole group of negated terms.
void cClassterm::WriteLogic(OStream& out, bool writtenSoFar, bool afterNegated, bool asRules,
                            const QString& letters) const {
    const auto c = mClass();
    if (!c)
        return;
    const QString name = StringU::CleanStr(c->name, QStringLiteral("_"));
    if (!mNeg) {
        if (writtenSoFar)
            out.write(QStringLiteral(" ⊓ "), QStringLiteral("Logical"), QString());
        out.write(name, QStringLiteral("Class"), letters);
    } else if (asRules) {
        if (writtenSoFar || afterNegated)
            out.write(QStringLiteral(" ⊓ "), QStringLiteral("Logical"), QString());
        out.write(QStringLiteral("¬"), QStringLiteral("Logical"), letters);
        out.write(name, QStringLiteral("Class"), letters);
    } else {
        if (afterNegated)
            out.write(QStringLiteral(" ⊔ "), QStringLiteral("Logical"), QString());
        else
            out.write(QStringLiteral(" ≺ "), QStringLiteral("Logical"), QStringLiteral("B"));
        out.write(name, QStringLiteral("Class"), QStringLiteral("B"));
    }
}

// False means that the product would exceed the limit; the owner's cases are then as they were,
// because the new list replaces them only at the end.
bool cClassterm::SetupCases(cClass& owner, std::int64_t limit) const {
    const auto other = mClass();
    if (!other)
        return true;
    if (mNeg) {
        // A negated term adds no cases. It only puts the class's name among the owner's
        // preferences.
        owner.mPrefs << other->name;
        return true;
    }
    // The product of the two lists: empty when either is.
    const std::size_t r = other->mCases.size(), m = owner.mCases.size();
    // This test must stay ahead of the division below, which would otherwise divide by zero when
    // the other class has no cases.
    if (r == 0 || m == 0) {
        owner.mCases.clear();
        return true;
    }
    // Dividing the limit avoids an overflow in m * r. With a limit of 1000 and r = 3 the quotient
    // is 333, so 333 cases pass (999 in all) and 334 do not (1002).
    if (std::int64_t(m) > limit / std::int64_t(r))
        return false;
    // r blocks of the owner's m cases, block i merged with the other's case i.
    std::vector<cCase> combined;
    combined.reserve(m * r);
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < m; ++j) {
            cCase c = i == 0 ? owner.mCases[j] : owner.mCases[j].Copy();
            c.Merge(other->mCases[i]);
            combined.push_back(std::move(c));
        }
    owner.mCases = std::move(combined);
    return true;
}

// --- construct terms: their parts ------------------------------------------------------

cConCats cConCats::Clone() const {
    // The copy gets its own category pairs but refers to the same construct, so editing its list
    // leaves this term's list alone.
    cConCats copy(wrC.lock(), mNeg);
    copy.mCats.reserve(mCats.size());
    for (const auto& p : mCats)
        copy.mCats.push_back(p->Clone());
    return copy;
}

// The result is a place in mCats, not a category number; -1 means that the category is not listed.
std::int64_t cConCats::Get(std::int64_t k) const {
    for (std::size_t i = 0; i < mCats.size(); ++i)
        if (mCats[i]->idx == k)
            return std::int64_t(i);
    return -1;
}

// A negated category replaces the whole list, and a plain one drops a list that was negated. From
// categories 1 and 2, adding 3 negated leaves "not 3", and adding 4 plain after that leaves just
// 4.
void cConCats::Add(std::int64_t k, bool negated) {
    const auto makePair = [&] {
        auto p = fw::Ref<cCatPair>::make();
        p->Constructor(mConstruct(), k);
        return p;
    };
    if (negated) {
        mCats = {makePair()};
        mNeg = true;
        return;
    }
    // The old sign is needed here, so mNeg may be reset only after this test.
    if (mNeg)
        mCats.clear();
    if (Get(k) == -1)
        mCats.push_back(makePair());
    mNeg = false;
}

void cConCats::Remove(std::int64_t k) {
    std::erase_if(mCats, [k](const fw::Ref<cCatPair>& p) { return p->idx == k; });
}

// True tells cClass::RemoveConCat that the term is now empty and can be erased. A term on another
// construct is left alone and gives false.
bool cConCats::RemoveConCat(const Construct& c, std::int64_t k) {
    if (!FindConstruct(c))
        return false;
    Remove(k);
    return IsEmpty();
}

bool cConCats::HasCat(std::int64_t k, bool& negated) const {
    if (Get(k) == -1)
        return false;
    negated = mNeg;
    return true;
}

// The result is true when the construct has gone, and false once the remaining pairs have been
// validated against it.
bool cConCats::ValidateCC() {
    const auto c = mConstruct();
    if (!c)
        return true;
    for (const auto& p : mCats)
        p->Validate(c);
    return false;
}

bool cConCats::IsOutput() const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    return c->Output();
}

QString cConCats::GetCatLabel(std::int64_t i) const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    const std::int64_t k = mCats[std::size_t(i)]->idx;
    // Stored categories count from 0 but the construct's labels from 1, so idx 2 asks for label 3.
    // A negative idx has no label and shows as "?".
    return k < 0 ? QStringLiteral("?") : c->GetCatLabel(k + 1);
}

QString cConCats::Encode() const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    // The space is written even without categories, because cClasses::Load takes a code of a
    // single word for a class term. Construct 3 alone gives "3 " and negated "3 -"; with negated
    // categories 1 and 2 it gives "3 -1 2", one sign for the whole list.
    QString code = QString::number(c->idx) + QLatin1Char(' ');
    if (mNeg)
        code += QLatin1Char('-');
    for (std::size_t i = 0; i < mCats.size(); ++i) {
        if (i > 0)
            code += QLatin1Char(' ');
        code += QString::number(mCats[i]->idx);
    }
    return code;
}

// --- the class's terms as the editor changes them ------------------------------------------

fw::Ref<cClassterm> cClass::FindClass(const cClass& other, bool* neg) const {
    for (const auto& t : mClassTerms) {
        bool n = false;
        if (t->FindClass(other, n)) {
            if (neg)
                *neg = n;
            return t;
        }
    }
    return {};
}

std::int64_t cClass::FindClassIdx(const cClass& other) const {
    bool n = false;
    for (std::size_t i = 0; i < mClassTerms.size(); ++i)
        if (mClassTerms[i]->FindClass(other, n))
            return std::int64_t(i);
    return -1;
}

// The pointer leads into mConcats and is good only until a term is added or erased.
cConCats* cClass::FindConstruct(const Construct& c) {
    const std::int64_t i = FindConstructIdx(c);
    return i < 0 ? nullptr : &mConcats[std::size_t(i)];
}

std::int64_t cClass::FindConstructIdx(const Construct& c) const {
    for (std::size_t i = 0; i < mConcats.size(); ++i)
        if (mConcats[i].FindConstruct(c))
            return std::int64_t(i);
    return -1;
}

void cClass::Clear() {
    mConcats.clear();
    mClassTerms.clear();
}

// A class already referred to only changes its sign, so no second term for it arises here. Circles
// are not checked; GetIndependent lists the classes that cannot close one.
void cClass::AddClass(const fw::Ref<cClass>& other, bool negated) {
    if (const auto t = FindClass(*other)) {
        t->mNeg = negated;
        return;
    }
    mClassTerms.push_back(cClassterm::New(other, negated));
}

void cClass::RemoveClass(const cClass& other) {
    if (const std::int64_t i = FindClassIdx(other); i >= 0)
        mClassTerms.erase(mClassTerms.begin() + i);
}

// index is a place in the list. False covers a missing list, a bad index and a class without a
// term, and negated is untouched in each case.
bool cClass::HasClass(std::int64_t index, bool& negated) const {
    const auto list = itsClasses();
    if (index < 0 || !list)
        return false;
    const auto other = list->GetClass(index);
    if (!other)
        return false;
    return bool(FindClass(*other, &negated));
}

void cClass::AddCon(const fw::Ref<Construct>& construct, bool negated) {
    if (cConCats* t = FindConstruct(*construct)) {
        // Choosing the whole construct discards the categories chosen before, since a term without
        // categories stands for the construct itself.
        t->ClearCats();
        t->mNeg = negated;
        return;
    }
    mConcats.emplace_back(construct, negated);
}

void cClass::RemoveConstruct(const Construct& construct) {
    if (const std::int64_t i = FindConstructIdx(construct); i >= 0)
        mConcats.erase(mConcats.begin() + i);
}

void cClass::AddConCat(const fw::Ref<Construct>& construct, std::int64_t category, bool negated) {
    cConCats* t = FindConstruct(*construct);
    if (!t) {
        mConcats.emplace_back(construct);
        // The pointer is taken after the insertion, which may have moved the terms.
        t = &mConcats.back();
    }
    t->Add(category, negated);
}

void cClass::RemoveConCat(const Construct& construct, std::int64_t category) {
    for (std::size_t i = 0; i < mConcats.size(); ++i)
        if (mConcats[i].RemoveConCat(construct, category)) {
            // Erasing shifts the later terms, so the loop ends here instead of going on with a
            // stale index.
            mConcats.erase(mConcats.begin() + std::ptrdiff_t(i));
            return;
        }
}

namespace {

// Construct k of the list's grid, without the side effects of GetConstruct.
fw::Ref<Construct> classConstructAt(const fw::Ref<cClasses>& list, std::int64_t k) {
    const auto grid = list ? list->itsGrid() : fw::Ref<Grid>();
    if (!grid || k < 0 || k >= grid->Constructs->Count())
        return {};
    return (*grid->Constructs->data)[qsizetype(k)].toRef<Construct>();
}

} // namespace

bool cClass::HasConstruct(std::int64_t k) const {
    const auto c = classConstructAt(itsClasses(), k);
    return c && FindConstructIdx(*c) >= 0;
}

// The result says whether the class has a term on construct k, and holds whether that term lists
// the category. Without such a term, holds and negated are not written.
bool cClass::HasConcat(std::int64_t k, std::int64_t category, bool& holds, bool& negated) const {
    const auto c = classConstructAt(itsClasses(), k);
    if (!c)
        return false;
    const std::int64_t i = FindConstructIdx(*c);
    if (i < 0)
        return false;
    holds = mConcats[std::size_t(i)].HasCat(category, negated);
    return true;
}

// --- dependencies ------------------------------------------------------------------------

cDep cClass::GetDep() const {
    // Numbers come from idx, which must be current. A term whose class has gone throws here,
    // whereas DependsOn passes over it.
    cDep d(idx);
    for (const auto& t : mClassTerms) {
        const auto c = t->mClass();
        if (!c)
            throw fw::NilObjectException(QStringLiteral("The class of a class term has gone"));
        d.AddDep(c->idx);
    }
    return d;
}

bool cClass::DependsOn(std::int64_t n) const {
    return std::any_of(mClassTerms.begin(), mClassTerms.end(), [n](const fw::Ref<cClassterm>& t) {
        const auto c = t->mClass();
        return c && c->idx == n;
    });
}

void cClass::GetDependents(std::set<std::int64_t>& found) const {
    // A worklist instead of recursion: a long chain of classes cannot run
    // the stack out, and a circle ends because every number enters once.
    const auto list = itsClasses();
    std::vector<const cClass*> todo{this};
    while (!todo.empty()) {
        const cClass* c = todo.back();
        todo.pop_back();
        for (const auto& t : c->mClassTerms) {
            const auto other = t->mClass();
            // A number already in found is not followed again, so entries the caller put there cut
            // off their branches. This class's own number gets in only if a circle leads back to
            // it.
            if (!other || !found.insert(other->idx).second)
                continue;
            const auto next = list ? list->GetClass(other->idx) : fw::Ref<cClass>();
            if (next)
                todo.push_back(next.get());
        }
    }
}

// This follows references backwards, to the classes that use n directly or through others. If
// class 0 uses 1 and 1 uses 2, then n = 2 finds 1 first and 0 through it.
void cClasses::GetDepends(std::set<std::int64_t>& found, std::int64_t n) {
    std::vector<std::int64_t> todo{n};
    while (!todo.empty()) {
        const std::int64_t k = todo.back();
        todo.pop_back();
        for (std::int64_t i = 0; i < Count(); ++i)
            if (!found.count(i) && GetClass(i)->DependsOn(k)) {
                found.insert(i);
                todo.push_back(i);
            }
    }
}

std::vector<fw::Ref<cClass>> cClasses::GetIndependent(std::int64_t index) {
    // DependsOn compares idx with places in the list, so the two must agree before the search.
    Setidx();
    // The class itself is seeded so that it is not offered for its own definition. The search adds
    // the classes that use it, as referring to one of those would close a circle.
    std::set<std::int64_t> found{index};
    GetDepends(found, index);
    std::vector<fw::Ref<cClass>> free;
    for (std::int64_t i = 0; i < Count(); ++i)
        if (!found.count(i))
            free.push_back(GetClass(i));
    return free;
}

void cClasses::DumpClasses(OStream& out) {
    validate();
    // Encode writes idx values, so classes and constructs are numbered before the loop. The number
    // printed in front counts from 1, those inside the code from 0.
    Setidx();
    // Construct terms are written by the constructs' places.
    if (const auto grid = itsGrid())
        grid->Constructs->Setidx();
    for (std::int64_t i = 0; i < Count(); ++i)
        out.Writeln(StringU::NStr(double(i + 1), QStringLiteral("###"), QStringLiteral(" ")) + QStringLiteral(": ") +
                    GetClass(i)->Encode());
    out.Writeln();
}

} // namespace tv
