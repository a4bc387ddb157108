#pragma once
// A construct term of a class description: the construct as a whole (no
// categories) or a choice of its categories, negated or not. Categories are
// kept as category pairs (number and label), so that they are found again
// by label after the construct's ranges change. The construct is held
// weakly: once it has gone the class drops the term.
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Ref.h"
#include "grid/cCatPair.h"

namespace tv {

class BitVectorCompPair;
class Construct;
class Grid;
class OStream;
class cCase;

class cConCats {
public:
    cConCats() = default;
    explicit cConCats(const fw::Ref<Construct>& c, bool negated = false) : wrC(c), mNeg(negated) {}

    fw::Ref<Construct> mConstruct() const { return wrC.lock(); }
    void setmConstruct(const fw::Ref<Construct>& c) { wrC = c; }

    // A term on the same construct with copies of the pairs.
    cConCats Clone() const;
    // The place of category k's pair, or -1.
    std::int64_t Get(std::int64_t k) const;
    // Negated: the term becomes "not k" alone. Plain: a negated term first
    // loses its pairs and its negation; k is added unless present.
    void Add(std::int64_t k, bool negated);
    // Every pair of category k goes.
    void Remove(std::int64_t k);
    bool IsEmpty() const { return mCats.empty(); }
    void ClearCats() { mCats.clear(); }
    bool FindConstruct(const Construct& c) const { return wrC.lock().get() == &c; }
    // On that construct: category k goes, true when no category is left.
    bool RemoveConCat(const Construct& c, std::int64_t k);
    // Whether the term holds category k; its negation into negated when it does.
    bool HasCat(std::int64_t k, bool& negated) const;
    // True when the construct has gone; else every pair follows the
    // construct's ranges.
    bool ValidateCC();
    bool IsOutput() const;
    // The current label of the pair at place i ("?" once the category has gone).
    QString GetCatLabel(std::int64_t i) const;
    // "3 0 2", "3 -1", "3 " (whole), "3 -" (whole, negated).
    QString Encode() const;

    // The elements that satisfy the term, as a new cover; every element in
    // for a term on an output construct.
    fw::Ref<BitVectorCompPair> GetCover(Grid& grid) const;
    // Variants that nothing in the program calls. GetCover1: GetCover with
    // no place for a whole construct: a term without categories gives no
    // cover (nil), and a negated one raises NilObjectException. GetCoverx:
    // range 0's cover with every category's cover ORed into it, then
    // negated when the term is.
    fw::Ref<BitVectorCompPair> GetCover1(Grid& grid) const;
    fw::Ref<BitVectorCompPair> GetCoverx(Grid& grid) const;
    // In words: "small size or large size", "not small size".
    void Write(OStream& out, bool writtenSoFar, bool asRules) const;
    // A variant nothing calls: the connectives and a whole construct as
    // Write gives them, a term with categories as "size is small or large"
    // (the name "Construct", the words "Link", each label "Value", or
    // "Construct" on a construct without a name).
    void Write1(OStream& out, bool writtenSoFar, bool asRules) const;
    void WriteLogic(OStream& out, bool writtenSoFar, bool asRules, const QString& letters) const;
    // Plain words: "size is small or large"; a whole construct "size" or "not size".
    QString GetDescription() const;
    // The labels of the net nodes: one per category, then, with several,
    // the categories joined by " or "; a whole construct its own name.
    QStringList GetNodeLabels() const;
    // Each case once per finest range the term allows, narrowed on its
    // construct to that range, all cases for the first range first. At most
    // `limit` cases are made; false when more would be needed (the cases
    // then stay as they were). A negated whole construct restricts nothing.
    bool SetupCases(std::vector<cCase>& cases, std::int64_t limit = INT64_MAX) const;
    // Variants that nothing in the program calls: as SetupCases, but over
    // each category's own range instead of the finest ranges it includes
    // (SetupCases2 and SetupCases3, which are the same), and SetupCases1
    // over only those of the categories whose range is computed or a single
    // value.
    bool SetupCases1(std::vector<cCase>& cases, std::int64_t limit = INT64_MAX) const;
    bool SetupCases2(std::vector<cCase>& cases, std::int64_t limit = INT64_MAX) const;
    bool SetupCases3(std::vector<cCase>& cases, std::int64_t limit = INT64_MAX) const;
    // Which ranges a term spells its cases out over.
    enum class CaseSpelling { Finest, Own, OwnComputedOrSingle };
    // The ranges the term spells its cases out over, in order: by default
    // the finest ones each category includes.
    std::vector<std::int64_t> CaseRanges(CaseSpelling spelling = CaseSpelling::Finest) const;

    fw::WeakRef<Construct> wrC;
    std::vector<fw::Ref<cCatPair>> mCats;
    bool mNeg = false;
};

} // namespace tv
