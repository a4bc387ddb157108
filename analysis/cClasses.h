#pragma once
// A grid's classes of elements. A class describes a set of the grid's
// elements as a conjunction of terms: construct terms (a construct as a
// whole, or a choice of its categories, possibly negated) and class terms
// (another class of the same list, possibly negated). The grid owns the list;
// its native text keeps one class line per class (Grid::mClassRecords), which
// Load reads into the list and Store writes back from it.
//
// This is the least form the grid window needs: the class line, the covers,
// the dependency order, validation after deletions, the texts in words and in
// logic notation, and the classes added to the grid as elements or
// constructs. Preferences and the class nets come with the rest of the class
// logic.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <QList>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "util/VariantVector.h"
#include "text/cNamed.h"

namespace tv {

class BitVector;
class BitVectorCompPair;
class Construct;
class ConstructVector;
class cRange;
class Grid;
class Map;
class OStream;
class cClass;
class cClasses;

// One combination of values that satisfies a class: a value range per
// construct, by the construct's number; an empty slot allows any value.
struct cCase {
    explicit cCase(std::int64_t n = 0) : mRanges(std::size_t(std::max<std::int64_t>(n, 0))) {}
    // Slot i narrowed to the range: the range itself into an empty slot, else
    // the common part of both as a new range.
    void Merge(std::int64_t i, const fw::Ref<cRange>& range);

    std::vector<fw::Ref<cRange>> mRanges;
    QString mNote;
};

// A class term: another class, plainly or negated. The class is held weakly:
// once it leaves the list the term refers to nothing and validation drops it.
struct cClassterm {
    fw::WeakRef<cClass> cls;
    bool mNeg = false;
};

// A construct term: the construct as a whole (no categories) or a choice of
// its categories (numbers from 0), negated or not.
struct cConCats {
    fw::WeakRef<Construct> construct;
    bool mNeg = false;
    std::vector<std::int64_t> cats;

    // The elements that satisfy the term, as a new cover; every element in
    // for a term on an output construct.
    fw::Ref<BitVectorCompPair> GetCover(Grid& grid) const;
    // In words: "small size or large size", "not small size".
    void Write(OStream& out, bool writtenSoFar, bool asRules) const;
    void WriteLogic(OStream& out, bool writtenSoFar, bool asRules, const QString& letters) const;
    // Plain words: "size is small or large".
    QString GetDescription() const;
    // Each case once per range the term allows, narrowed on its construct
    // to that range (range by range: all cases for the first range first).
    void SetupCases(std::vector<cCase>& cases) const;
};

class cClass : public cNamed {
public:
    explicit cClass(QString name = {}) : cNamed(std::move(name)) {}
    QString className() const override { return QStringLiteral("cClass"); }

    bool Selected() const { return (mFlags & 1u) != 0; }
    void setSelected(bool on) { mFlags = on ? (mFlags | 1u) : (mFlags & ~1u); }
    bool IsEmpty() const { return mConcats.empty() && mClassTerms.empty(); }
    // No positive class term: the class is not a subclass of another.
    bool IsTop() const;
    // The class term on that very class, or none; its negation into *neg.
    const cClassterm* FindClass(const cClass& other, bool* neg = nullptr) const;
    // Drops the terms whose construct or class is not among those given;
    // true when any was dropped.
    bool ValidateClass(const std::set<const Construct*>& constructs, const std::set<const cClass*>& classes);
    // A copy with the same name, note and terms, not selected, number 0.
    fw::Ref<cClass> Clone() const;

    // The terms as the class editor changes them (cClassTerms.cpp).
    // A term for the class: an existing one takes the negation, else a new
    // one goes at the end of the class terms.
    void AddClass(const fw::Ref<cClass>& other, bool negated);
    void RemoveClass(const cClass& other);
    // Whether there is a term for the class at that place of the list, its
    // negation into negated; false for a place below 0 (negated untouched).
    bool HasClass(cClasses& classes, std::int64_t index, bool& negated) const;
    // A term for the construct as a whole: an existing one loses its
    // categories and takes the negation, else a new one goes at the end.
    void AddCon(const fw::Ref<Construct>& construct, bool negated);
    void RemoveConstruct(const Construct& construct);
    // The category (from 0) into the construct's term, made when missing:
    // negated, the term becomes the negation of that category alone;
    // otherwise a negated term first loses its categories and its negation,
    // and the category is added when the term does not hold it.
    void AddConCat(const fw::Ref<Construct>& construct, std::int64_t category, bool negated);
    // The category out of the construct's term; a term left without
    // categories goes.
    void RemoveConCat(const Construct& construct, std::int64_t category);
    // Whether there is a term for construct k of the list; when there is,
    // holds tells whether it holds the category and, when it does, negated
    // is its negation. False for k below 0 (the flags untouched).
    bool HasConcat(ConstructVector& constructs, std::int64_t k, std::int64_t category, bool& holds,
                   bool& negated) const;
    // Takes name, note and terms of a copy of the other class; ends not
    // selected, number 0.
    void ReplaceWith(const cClass& other);

    // The class line, with each class term's class written as `number` gives it.
    QString Encode(const std::function<std::int64_t(const cClass&)>& number) const;

    // The conjunction of the terms' covers; the classes that class terms
    // refer to must have theirs already.
    void SetupCover(Grid& grid);
    // The elements that may be in the class (members and undecided ones);
    // empty before the first SetupCover.
    fw::Ref<BitVector> GetPosCover() const;

    // In words: number (above 0), name and " means " (0 or more), then the terms.
    void Write(OStream& out, bool asRules, std::int64_t number, const QString& frame) const;
    void WriteLogic(OStream& out, bool asRules, const QString& frame) const;
    // The terms in words as plain text.
    QString GetDescription(bool asRules) const;
    // "and entails  " and the output terms' descriptions, or empty.
    QString GetInferences() const;

    // The value combinations that satisfy the class, from one case that
    // allows everything, over n constructs; the classes that positive class
    // terms refer to must have theirs already.
    void SetupCases(std::int64_t n);
    // One new selected element per case: the class's name, followed by
    // " [i]" when there are several.
    void AddCasesToGrid(Grid& grid) const;
    // A new category construct named after the class, "∉" and "∈", each
    // element's value from the cover, the inferences as its note, selected.
    void AddConstructToGrid(Grid& grid) const;

    std::vector<cCase> mCases;
    QStringList mPrefs;
    QString mNote;
    std::uint32_t mFlags = 0;
    std::int64_t idx = 0;
    std::vector<cClassterm> mClassTerms;
    std::vector<cConCats> mConcats;
    fw::Ref<BitVectorCompPair> mCover;
};

class cClasses : public VariantVector {
public:
    cClasses() = default;
    QString className() const override { return QStringLiteral("cClasses"); }

    // An empty list linked weakly to the grid.
    explicit cClasses(const fw::Ref<Grid>& grid) : grid_(grid) {}

    fw::Ref<Grid> itsGrid() const { return grid_.lock(); }
    // Class i from 0; nil past the last class.
    virtual fw::Ref<cClass> GetClass(std::int64_t i);
    std::int64_t IndexOf(const cClass& c) const;
    void Add(const fw::Ref<cClass>& c);

    // The list from the grid's class lines: read in record order (a class
    // term refers to the record of that number read before it), then put
    // in the order of the lines' first fields. A line too short for its
    // terms reads its missing fields as empty; a term on a construct that
    // does not exist is left out.
    void Load();
    // The grid's class lines from the list: the classes in dependency order,
    // each line's first field its place in the list.
    void Store();
    // Each class's idx becomes its place in the list.
    void Setidx();
    // The places of the classes in dependency order (a class after the ones
    // it refers to); *circular set when the descriptions refer round in a circle.
    std::vector<std::int64_t> GetDependencySort(bool* circular = nullptr);
    // The classes that class `index` may use without a circle: every class
    // in list order but that one and those that refer to it, directly or
    // through others. Each class's idx becomes its place first.
    std::vector<fw::Ref<cClass>> GetIndependent(std::int64_t index);
    // One line per class: its number from 1 in "###", ": " and its class
    // line; then an empty line.
    void DumpClasses(OStream& out);
    // For every class not listed and every listed class that it refers to,
    // the pair (referring place, referred place); true when there is one.
    bool DependentClasses(const std::vector<std::int64_t>& indexes,
                          std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    // For every class with a term on a construct at one of the positions, the
    // pair (class place, construct position); true when there is one.
    bool DependentConstructs(const fw::Array<std::int64_t>& positions,
                             std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    // Every class drops the terms that no longer hold; one left empty by
    // that is removed. True when any class changed.
    bool ValidateClasses();
    // Every class's cover, in dependency order.
    void SetupCover();
    // The grid's "frame", or its term for an element.
    QString GetFrame() const;

    // The classes as elements (cases) or constructs (rules), in dependency
    // order, only the selected ones when asked. A circle among the
    // descriptions is reported in an alert and the work goes on.
    void AddCasesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly);
    void AddRulesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly);
    // The number of elements that AddCasesToGrid would add.
    std::int64_t CountCases(const fw::Ref<Grid>& grid, bool selectedOnly);
    // The descriptions in words or in logic notation, each under a title
    // paragraph made of the grid's identifier and the kind.
    void ExportDescriptions(OStream& out, bool asRules);
    void ExportLogic(OStream& out, bool asRules);
    // The parts a classification or an export shows, from the boxes ticked:
    // without a class no class part, and the construct part unless elements
    // or constructs were asked for; with classes and no box ticked, the class part.
    static void SettleChoices(bool hasClasses, bool& byElements, bool& byClasses, bool& byConstructs);
    // Draws the class net into `net`, which holds the logic net's types:
    // the constructs' category clusters in a row at the top, the classes
    // below them (a row per dependency level, in a frame of the "Rules" or
    // "Cases" type with the frame text), the elements below those (each its
    // ε node linked to its name and values, rows of five, in a "Collection"
    // frame when classes are shown, else "Cases"), as the three choices ask;
    // "Includes" links from the classes' frame (else the elements') to each
    // construct's frame; the grid's file beside the classes when both
    // classes and constructs are shown. The net ends starting at 0, 0, its
    // creator "Classes" and the kind word.
    void ExportNet(Map& net, bool asRules, bool elements, bool classes, bool constructs);

private:
    std::vector<std::int64_t> dependencyOrder(bool alert);

    fw::WeakRef<Grid> grid_;
};

} // namespace tv
