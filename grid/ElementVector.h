#pragma once
// The grid's list of elements in stored order; an element's index here is its
// element number.
#include <cstdint>

#include "framework/core/Dictionary.h"
#include "grid/Element.h"
#include "grid/HandedItems.h"
#include "util/VariantVector.h"

namespace fw {
class PopupMenu;
}

namespace tv {

class OStream;

class ElementVector : public VariantVector {
public:
    ElementVector() = default;
    QString className() const override { return QStringLiteral("ElementVector"); }

    // The element at stored index i; OutOfBoundsException past the end.
    virtual fw::Ref<Element> GetElement(std::int64_t i);
    // GetElement for a reader that walks the whole list (a copy of the
    // grid): an undo step that only notes the selection after its edit
    // passes it by.
    fw::Ref<Element> ReadElement(std::int64_t i);

    // --- finding, naming, selecting and listing ------------------------------
    // The first element whose name equals `name`, letter case ignored; -1 when none.
    virtual std::int64_t FindElement(const QString& name);
    // `name`, or name-2, name-3 … the first that no element other than
    // `ownIndex` bears first.
    virtual QString GetUniqueName(const QString& name, std::int64_t ownIndex);
    virtual QString GetUniqueName(const QString& name);
    // Every element's note; TABs become blanks and line ends CR LF, as every
    // other setter of a record field cleans its text.
    virtual void SetNote(const QString& text);
    virtual void SetSelect(bool on);
    virtual std::int64_t GetNSelected(bool on);
    // Ascending indexes of the elements whose Selected equals `on`; every
    // index when `all`.
    virtual fw::Array<std::int64_t> GetSelected(bool on, bool all);
    virtual QString GetSelectStr(bool on, const QString& separator);
    // "all" (any case) selects every element; otherwise exactly the listed ones.
    virtual void SetSelectStr(const QString& text, const QString& separator);
    virtual fw::Array<QString> GetNames();
    // Name to index; of names equal but for case, the later index.
    virtual fw::Ref<fw::Dictionary> MakeEMap();
    // One row per name; selects `row`, or the last row for -1 (built by the
    // window library, grid/ui/GridMenus.cpp).
    void MakePopup(fw::PopupMenu& menu, std::int64_t row);
    // "E", number from 1, ": ", the name and its encoding, one line each; to
    // the log when `stream` is null.
    virtual void DumpEncodings(OStream* stream);

    // What the list has handed out, for the undo step open on it.
    HandedItems handed;
};

} // namespace tv
