#pragma once
// One undo step of a grid that holds what an edit changed, not the whole
// grid: its cost in time and memory follows what changed.
//
// Opened before the edit, the step shares the grid's two lists (Qt's
// implicit sharing: nothing is copied until the edit changes a list) and
// copies its keyed values, and it keeps a copy of each construct and element
// as it was when the grid's lists first hand it out (HandedItems), before
// the one who asked can change it. Closed after the edit, it keeps only what
// differs: the stretch of a list between the places where it is the same as
// before (compared by identity), the items changed in place (compared by
// value) as they were, and the keyed values and class records only when
// they changed. Apply puts the grid back as the step holds it and keeps what
// it replaced instead, so the same step applied again does it once more
// (Undo, then Redo).
//
//   auto step = fw::Ref<GridUndoStep>::make(grid, "Change Note");
//   step->Open();
//   grid->Constructs->GetConstruct(3)->note = "warm";
//   step->Close();      // keeps construct 3 as it was
//   step->Apply();      // the note as before; the step now holds "warm"
//
// Order lists are not kept: whoever applies a step rebuilds them, as after
// any edit.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/VariantVector.h"

namespace tv {

class Construct;
class ConstructVector;
class ElementVector;
class Grid;

class GridUndoStep : public fw::Object {
public:
    GridUndoStep(const fw::Ref<Grid>& grid, QString name);
    ~GridUndoStep() override;
    QString className() const override { return QStringLiteral("GridUndoStep"); }

    // Starts watching the grid as it stands now.
    void Open();
    bool IsOpen() const { return open_; }
    // Stops watching and keeps only what differs; true when anything does.
    bool Close();
    // Whether the step, closed, holds anything.
    bool Differs() const;
    // What one Apply changed in the grid, so that a window shows that alone.
    // Places are those of the lists as Apply leaves them.
    struct Applied {
        struct List {
            // Items came, went or changed places, or the list was replaced
            // whole: every place may show another item.
            bool moved = false;
            // Places whose item was exchanged for another, each with the item
            // that left (in a moved list only those outside the stretch).
            std::vector<std::pair<std::int64_t, fw::Variant>> exchanged;
            // Places of constructs whose values alone changed.
            std::vector<std::int64_t> values;
            // Places whose selection flags changed.
            std::vector<std::int64_t> flags;
            bool any() const { return moved || !exchanged.empty() || !values.empty() || !flags.empty(); }
        };
        List elements;
        List constructs;
        bool data = false;      // the keyed values
        bool form = false;      // the form the grid's text was read in
        bool classes = false;   // the class records, and whether classes are in use
    };
    // Exchanges what the grid holds with what the step holds (the step must
    // be closed), and tells what that changed.
    Applied Apply();
    // The counts of elements and constructs the grid would hold after Apply.
    std::int64_t ElementsAfterApply() const;
    std::int64_t ConstructsAfterApply() const;
    // About the bytes the step keeps of its own once closed: its copies of
    // items, the items it holds in place of the lists' stretches, flags,
    // keyed values and class records. The notes it takes while open or in
    // its tail, dropped as they end, are not counted.
    std::int64_t BytesKept() const;

    // Item `index` of one of the grid's lists is being handed out, alone or
    // in a walk of the whole list (HandedItems::note).
    void Handed(VariantVector& list, std::int64_t index, bool walk = false);

    // The newest step of a window also answers for what changes after it
    // without a step of its own (the selection of elements and constructs,
    // keyed values, class records), so that undoing it gives the grid as it
    // was before it exactly: from StartTail to EndTail the step notes the
    // selection flags of every item handed out, and EndTail keeps those that
    // changed, and the keyed values and class records if they changed.
    void StartTail();
    void EndTail();

    // The edit's caption, shown after "Undo " and "Redo ".
    QString name;
    // The window's token of the state it last saved, when the grid as the
    // step would put it back was that state; 0 when not.
    std::int64_t savedState = 0;

private:
    struct Kept {
        std::int64_t index = -1;   // where it was handed out
        fw::Variant item;          // the item in the list
        fw::Variant copy;          // as it was when first handed out
    };
    struct List {
        bool constructs = false;
        // The list the grid held at Open, kept alive; after Close, when the
        // grid's list object itself was replaced, the other list object.
        fw::Ref<VariantVector> vector;
        bool replaced = false;
        // While open: the items at Open, shared with the list until it changes.
        VariantArray before;
        std::unordered_map<const fw::Object*, Kept> copies;
        // Once closed: the items the step holds in place of the list's items
        // from `prefix` to `suffix` from its end (structural), and single
        // places exchanged (index from the start, or from the end when
        // negative: -1 the last).
        bool structural = false;
        qsizetype prefix = 0;
        qsizetype suffix = 0;
        VariantArray middle;
        std::vector<std::pair<qsizetype, fw::Variant>> places;
        // Items of the middle that stand for another object (a copy as it
        // was in place of the object changed), as (object, copy) pairs.
        std::vector<std::pair<fw::Variant, fw::Variant>> standIns;
        // Constructs whose values alone changed, in a list whose items stayed
        // in place: the stretch of values from `first` to `last` from the
        // end that differs, as the step holds it. By place, as whatever
        // stands there when the step is applied (a later step's Undo may
        // have put a copy in place of the object) is the construct meant.
        struct Values {
            qsizetype at = 0;   // the construct's place in the list
            std::int64_t first = 0;
            std::int64_t last = 0;
            std::vector<fw::Variant> values;
        };
        std::vector<Values> values;
    };

    fw::Ref<VariantVector> gridList(bool constructs) const;
    void openList(List& list, const fw::Ref<VariantVector>& vector);
    void closeList(List& list);
    // Exchanges, and reports each item that leaves the grid with the one
    // that takes its place (for the classes' construct terms).
    void applyList(List& list, std::vector<std::pair<const Construct*, fw::Ref<Construct>>>& moved,
                   Applied::List& applied);
    static bool sameItem(const fw::Variant& a, const fw::Variant& b, bool constructs);
    static std::int64_t bytesOf(const fw::Variant& item, bool constructs);
    std::int64_t countAfter(const List& list) const;

    void attach(bool on);
    static std::int64_t flagsOf(const fw::Variant& item, bool constructs);
    static void setFlags(const fw::Variant& item, bool constructs, std::int64_t flags);
    std::int64_t flagsOf(bool constructs, qsizetype at) const;
    void setFlags(bool constructs, qsizetype at, std::int64_t flags);
    static std::int64_t placeKey(bool constructs, std::int64_t at) { return at * 2 + (constructs ? 1 : 0); }

    fw::WeakRef<Grid> grid_;
    bool open_ = false;
    bool tail_ = false;
    // The lists watched while open or in the tail, kept alive meanwhile.
    fw::Ref<ElementVector> watchedElements_;
    fw::Ref<ConstructVector> watchedConstructs_;
    // The selection flags of the item at a place of a list.
    struct Flags {
        bool constructs = false;
        qsizetype at = 0;
        std::int64_t flags = 0;
    };
    // In the tail: each place's flags when first handed out; once ended, the
    // flags to exchange with each place's.
    std::unordered_map<std::int64_t, Flags> tailFlags_;
    // Whether the last Apply undid the edit (the first one does).
    bool undone_ = false;
    std::vector<Flags> flags_;
    fw::Ref<fw::Dictionary> tailData_;
    fw::Array<QString> tailRecords_;
    bool tailLoaded_ = false;
    bool tailClasses_ = false;
    List elements_;
    List constructs_;
    // The keyed values: while open as they were at Open; once closed, nil
    // unless they changed.
    fw::Ref<fw::Dictionary> data_;
    std::int64_t form_ = 0;
    bool formKept_ = false;
    // The class records and whether the grid held its classes.
    fw::Array<QString> classRecords_;
    bool classesLoaded_ = false;
    bool classesKept_ = false;
};

} // namespace tv
