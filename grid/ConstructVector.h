#pragma once
// The grid's list of constructs in stored order. GetConstruct takes an index
// that may carry the reversed mark (kReversedFlag) and sets the construct's `rev` from
// it, so a plain index clears it. The E… operations change one element column
// in every construct at once.
#include <cstdint>
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "grid/Construct.h"
#include "grid/HandedItems.h"
#include "grid/OrderFlags.h"
#include "util/VariantVector.h"

namespace fw {
class PopupMenu;
}

namespace tv {

class ConstructVector : public VariantVector {
public:
    ConstructVector() = default;
    QString className() const override { return QStringLiteral("ConstructVector"); }

    // The construct at plainIndex(i), its `rev` set from isReversed(i).
    virtual fw::Ref<Construct> GetConstruct(std::int64_t i);
    // An order entry in the form scripts know for a list of this length, and
    // the entry a script gives read back (tv::toOuterEntry, fromOuterEntry).
    std::int64_t OuterEntry(std::int64_t entry) const { return toOuterEntry(entry, Count()); }
    std::int64_t InnerEntry(std::int64_t outer) const { return fromOuterEntry(outer, Count()); }
    // The construct a script names by an entry in its outer form.
    fw::Ref<Construct> GetOuterConstruct(std::int64_t outer) { return GetConstruct(InnerEntry(outer)); }
    // Every construct in stored order, each through ReadConstruct (so `rev`
    // cleared): readers and writers that visit them for every element take
    // them once.
    virtual std::vector<fw::Ref<Construct>> GetConstructs();
    // The construct at a stored position, `rev` cleared: a position is no
    // order entry, and past 16,383 its bits are the number's own, not the
    // reversed mark. The walks of the whole list take their constructs so.
    fw::Ref<Construct> ConstructAt(std::int64_t position);
    // ConstructAt for a reader that walks the whole list (a writer or a
    // copy of the grid): an undo step that only notes the selection after
    // its edit passes it by.
    fw::Ref<Construct> ReadConstruct(std::int64_t position);

    // Every value of every construct becomes v.
    using VariantVector::SetAll;
    void SetAll(const fw::Variant& v) override;

    // --- element columns: one operation on every construct's values ------------
    virtual void EPush(const fw::Variant& v);
    virtual void EInsert(std::int64_t i, const fw::Variant& v);
    virtual void ERemove(std::int64_t i);
    virtual void EEmpty();
    virtual void EMove(std::int64_t from, std::int64_t to);
    virtual void EMove(const fw::Array<std::int64_t>& indexes, std::int64_t to);
    virtual void EMove(const VariantVector& indexes, std::int64_t to);
    virtual void ESwap(std::int64_t i, std::int64_t j);
    // Position k of every construct receives the value at order[k].
    virtual void ESort(const VariantVector& order);

    // --- notes and selections ----------------------------------------------------
    // Every construct's note; TABs become blanks and line ends CR LF, so the
    // note cannot split the construct record.
    virtual void SetNote(const QString& text);
    virtual void SetSelect(bool on);
    virtual void ClearSelected();
    virtual std::int64_t GetNSelected(bool on);
    virtual fw::Array<std::int64_t> GetSelected(bool on, bool all);
    virtual QString GetSelectStr(bool on, const QString& separator);
    // "all" (any case) selects every construct; otherwise exactly the listed
    // ones, each taken through GetConstruct (kReversedFlag sets its rev).
    virtual void SetSelectStr(const QString& text, const QString& separator);

    // --- whole-list operations ----------------------------------------------------------
    // Flips each listed construct (its entry as a GetConstruct index).
    virtual void Flip(const VariantVector& indexes);
    // Each construct's idx becomes its position.
    virtual void Setidx();
    // Mode 0 drops what is held; any other holds every PlotCat and sets them
    // all (mode 2) or clears them (otherwise).
    virtual void PlotCatHoldSet(std::int64_t mode);
    // Puts the held flags back when one is held per construct; else nothing.
    virtual void PlotCatRestore();
    // The one type text every construct shares: the scale texts, else the kind
    // names, else "Value".
    virtual QString GetTypeStr();
    // Each construct's SetupCover with the meta list.
    virtual void SetupCover(const QString& metaList);

    // --- open values ----------------------------------------------------------------------
    // Constructs whose every value is open.
    virtual std::int64_t CountOpenConstructs();
    // Open values over all constructs.
    virtual std::int64_t CountOpenValues();
    virtual void SelectIfAnyOpen();
    // Indexes of the constructs with an open value, joined by the separator.
    virtual QString GetOpenStr(const QString& separator);

    // --- names, ends and values -----------------------------------------------------------
    // Identifiers (poles joined by an em dash) or names, one per construct.
    virtual fw::Array<QString> GetNames(bool identifiers);
    // Each construct's end text with its name (never swapped).
    virtual fw::Array<QString> GetEndStr(bool right);
    // (0, k) construct k's scale minimum, (1, k) its maximum.
    virtual fw::Array2D<double> GetEndValues();
    // The full value texts of the element, skipping empty ones (and Output
    // constructs when skipOutput).
    virtual fw::Array<QString> GetCatE(std::int64_t element, bool skipOutput);
    virtual std::int64_t GetMaxFieldWidth();
    // Sets the measuring font first.
    virtual std::int64_t GetMaxFieldWidth(const QString& font, double size);

    // --- menus (built by the window library, grid/ui/GridMenus.cpp) ----------------------------
    // Optional "None" (tag -2) and separator, then one identifier row per
    // construct tagged with its index; selects `row` (-1: the last row).
    void MakeCPopup(fw::PopupMenu& menu, std::int64_t row, bool withNone);
    // One name row per construct; keeps the shown name selected (the last
    // row bearing it), else row 0.
    void MakeCNamesMenu(fw::PopupMenu& menu);

    // The constructs' PlotCat flags held by PlotCatHoldSet; empty when none held.
    fw::Array<bool> mPlotCat;
    // What the list has handed out, for the undo step open on it.
    HandedItems handed;

private:
    // Construct k about to be changed by the list itself, its `rev` untouched.
    Construct& changing(std::int64_t k);
};

} // namespace tv
