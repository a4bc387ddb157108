#pragma once
// One class of elements of a grid: a name, a note, a flag word (bit 0:
// selected) and a conjunction of terms, construct terms (cConCats) and class
// terms (cClassterm). The class list (cClasses) owns its classes; a class
// keeps one class line in the grid's native text.
//
// Class line, TAB-separated: number, flags, k, k term codes (class terms
// first, then construct terms), name, note.
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Ref.h"
#include "grid/cCase.h"
#include "grid/cClassterm.h"
#include "grid/cConCats.h"
#include "grid/cDep.h"
#include "util/cNamed.h"

namespace tv {

class BitVector;
class BitVectorCompPair;
class Construct;
class ConstructVector;
class Grid;
class OStream;
class cClasses;

class cClass : public cNamed {
public:
    explicit cClass(QString name = {}) : cNamed(std::move(name)) {}
    QString className() const override { return QStringLiteral("cClass"); }
    // A new empty class of the list.
    static fw::Ref<cClass> New(const fw::Ref<cClasses>& list, const QString& name);

    bool Selected() const { return (mFlags & 1u) != 0; }
    void setSelected(bool on) { mFlags = on ? (mFlags | 1u) : (mFlags & ~1u); }
    bool IsEmpty() const { return mConcats.empty() && mClassTerms.empty(); }
    // Both term lists emptied.
    void Clear();
    fw::Ref<cClasses> itsClasses() const { return wrClasses.lock(); }
    void setitsClasses(const fw::Ref<cClasses>& list) { wrClasses = list; }

    // The class term on that very class, or none; its negation into *neg.
    fw::Ref<cClassterm> FindClass(const cClass& other, bool* neg = nullptr) const;
    std::int64_t FindClassIdx(const cClass& other) const;
    // The construct term on that very construct, or none.
    cConCats* FindConstruct(const Construct& c);
    std::int64_t FindConstructIdx(const Construct& c) const;
    // Drops the terms whose construct or class has gone or is not among
    // those given, and brings the others' categories up to date; true when
    // any term was dropped.
    bool ValidateClass(const std::set<const Construct*>& constructs, const std::set<const cClass*>& classes);
    // A copy with the same name, note and (copied) terms, in the same list;
    // not selected, number 0, no cover or cases.
    fw::Ref<cClass> Clone() const;

    // The terms as the class editor changes them (cClassTerms.cpp).
    // A term for the class: an existing one takes the negation, else a new
    // one goes at the end of the class terms.
    void AddClass(const fw::Ref<cClass>& other, bool negated);
    void RemoveClass(const cClass& other);
    // Whether there is a term for the class at that place of the list, its
    // negation into negated; false for a place below 0 (negated untouched).
    bool HasClass(std::int64_t index, bool& negated) const;
    // A term for the construct as a whole: an existing one loses its
    // categories and takes the negation, else a new one goes at the end.
    void AddCon(const fw::Ref<Construct>& construct, bool negated);
    void RemoveConstruct(const Construct& construct);
    // The category (from 0) into the construct's term, made when missing
    // (cConCats::Add).
    void AddConCat(const fw::Ref<Construct>& construct, std::int64_t category, bool negated);
    // The category out of the first term on the construct that holds it;
    // a term left without categories goes.
    void RemoveConCat(const Construct& construct, std::int64_t category);
    // Whether a term names construct k of the list's grid (no side effects).
    bool HasConstruct(std::int64_t k) const;
    // Whether there is a term for construct k of the list; when there is,
    // holds tells whether it holds the category and, when it does, negated
    // is its negation. False for k below 0 (the flags untouched).
    bool HasConcat(std::int64_t k, std::int64_t category, bool& holds, bool& negated) const;
    // Takes name, note and terms of a copy of the other class; ends not
    // selected, number 0.
    void ReplaceWith(const cClass& other);

    // The class line; class terms by their classes' idx.
    QString Encode() const;
    // The class line with each class term's class numbered as `number` says.
    QString Encode(const std::function<std::int64_t(const cClass&)>& number) const;
    // Reads a class line over the constructs; each class term's record
    // number goes to `classRefs` (in term order) for the list to resolve once
    // every record is read. Returns why the line cannot be read, or "".
    QString Decode(const QString& line, const std::vector<fw::Ref<Construct>>& constructs,
                   std::vector<std::pair<std::int64_t, bool>>& classRefs);

    // The conjunction of the terms' covers; the classes that class terms
    // refer to must have theirs already.
    void SetupCover(Grid& grid);
    // The elements that may be in the class (members and undecided ones);
    // empty before the first SetupCover.
    fw::Ref<BitVector> GetPosCover() const;
    // The record: the class's number and its class terms' numbers (each once).
    cDep GetDep() const;
    // Whether a class term names the class numbered n.
    bool DependsOn(std::int64_t n) const;
    // Every class this one refers to, directly or through others, by number.
    void GetDependents(std::set<std::int64_t>& found) const;
    // No positive class term: the class is not a subclass of another.
    bool IsTop() const;

    // In words: number (above 0), name and " means " (0 or more), then the terms.
    void Write(OStream& out, bool asRules, std::int64_t number) const;
    void WriteLogic(OStream& out, bool asRules) const;
    // The terms in words as plain text.
    QString GetDescription(bool asRules) const;
    // "and entails  " and the output terms' descriptions, or empty.
    QString GetInferences() const;

    // The value combinations that satisfy the class, from one case that
    // allows everything, over n constructs; the classes that positive class
    // terms refer to must have theirs already. At most `limit` cases:
    // false (and no cases) when the class would need more.
    bool SetupCases(std::int64_t n, std::int64_t limit = INT64_MAX);
    // The same as SetupCases, step for step; nothing in the program calls it.
    bool SetupRuleConstructs(std::int64_t n, std::int64_t limit = INT64_MAX) { return SetupCases(n, limit); }
    // One new selected element per case: the class's name, followed by
    // " [i]" when there are several.
    void AddCasesToGrid(Grid& grid) const;
    // A new category construct named after the class, "∉" and "∈", each
    // element's value from the cover, the inferences as its note, selected.
    void AddConstructToGrid(Grid& grid) const;

    std::vector<cConCats> mConcats;
    fw::Ref<BitVectorCompPair> mCover;
    std::int64_t idx = 0;
    std::vector<fw::Ref<cClassterm>> mClassTerms;
    QString mNote;
    std::uint32_t mFlags = 0;
    fw::WeakRef<cClasses> wrClasses;
    std::vector<cCase> mCases;
    QStringList mPrefs;
};

} // namespace tv
