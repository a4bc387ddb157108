// Words still being typed into the grid window (an Options field, a meta
// value's symbol or name or the annotation not yet left, a name, pole or
// note in a list cell still open): the title's mark shows them, and the
// keep every few minutes reads the grid with them in it, as leaving the
// field would store them, while the typing goes on undisturbed.
#include <QScopeGuard>

#include "framework/core/Dictionary.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/cRange.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/cMetavalue.h"

namespace tv {

void GridWindow::FieldTyped() {
    if (!window_)
        return;
    window_->noteWorkChanged();
    window_->showChanged();
}

bool GridWindow::EditsTyped() const {
    if (XSChanged || XSAnnotationChanged || (LElements && LElements->editTyped()) ||
        (LConstructs && LConstructs->editTyped()))
        return true;
    for (const cMetavalue* row : {SMOpen, SMAny, SMInapplicable, SMUnknown, SMNone})
        if (row && row->editTyped())
            return true;
    return false;
}

GridWindow::TypedEdits GridWindow::EditsTypedNow() {
    TypedEdits edits;
    if (!EditsTyped())
        return edits;
    if (std::pair<QString, fw::Variant> option = OptionValue(XSChanged); !option.first.isEmpty())
        edits.values.append(std::move(option));
    if (XSAnnotationChanged)
        edits.values.append({QStringLiteral("Annotation"), fw::Variant(SAnnotation->text())});
    // The file holds the symbols and names; the maps made of the symbols
    // only show the grid.
    for (const auto& [key, value] : MetaValuesTyped())
        edits.values.append({key, fw::Variant(value)});
    using Slot = TypedEdits::Slot;
    if (LElements && LElements->editTyped()) {
        const int column = LElements->editColumn();
        if (column == kElementNameColumn || column == kElementNoteColumn)
            edits.texts.push_back({column == kElementNameColumn ? Slot::ElementName : Slot::ElementNote,
                                   EGetNum(LElements->editRow()),
                                   withoutTabs(LElements->activeCell()->text().trimmed())});
    }
    if (LConstructs && LConstructs->editTyped()) {
        const int column = LConstructs->editColumn();
        const std::optional<Slot> slot = column == kConstructNameColumn    ? Slot::ConstructName
                                         : column == kConstructNoteColumn  ? Slot::ConstructNote
                                         : column == kConstructLeftColumn  ? Slot::LeftPole
                                         : column == kConstructRightColumn ? Slot::RightPole
                                                                           : std::optional<Slot>();
        if (slot)
            edits.texts.push_back({*slot, CGetNum(LConstructs->editRow()),
                                   withoutTabs(LConstructs->activeCell()->text().trimmed())});
    }
    return edits;
}

void GridWindow::TypedEdits::putInto(Grid& grid, std::vector<std::function<void()>>* putBack) const {
    for (const auto& [key, value] : values)
        grid.setData(key, value);
    // A text put where the cell's commit would put it, and taken back after;
    // its element or construct held until then.
    const auto put = [putBack](const auto& holder, QString& stored, const QString& typed) {
        if (putBack)
            putBack->push_back([holder, &stored, before = stored] { stored = before; });
        stored = typed;
    };
    for (const Text& t : texts) {
        switch (t.slot) {
        case Slot::ElementName:
        case Slot::ElementNote: {
            if (t.index < 0 || t.index >= grid.Elements->Count())
                break;
            const auto e = grid.Elements->GetElement(t.index);
            put(e, t.slot == Slot::ElementName ? e->name : e->note, t.text);
            break;
        }
        default: {
            if (t.index < 0 || t.index >= grid.Constructs->Count())
                break;
            const auto c = grid.Constructs->GetConstruct(t.index);
            const qsizetype ranges = c->Ranges.count();
            if (t.slot == Slot::ConstructName && ranges >= 1)
                put(c, c->Ranges[0]->Name, t.text);
            else if (t.slot == Slot::ConstructNote)
                put(c, c->note, t.text);
            // Poles of a construct that has both; one that would gain them
            // keeps them for the commit.
            else if (t.slot == Slot::LeftPole && ranges >= 3)
                put(c, c->Ranges[1]->Name, t.text);
            else if (t.slot == Slot::RightPole && ranges >= 3)
                put(c, c->Ranges[ranges - 1]->Name, t.text);
            break;
        }
        }
    }
}

void GridWindow::WithEditsSeen(const std::function<void()>& use) {
    const TypedEdits edits = EditsTypedNow();
    if (edits.empty()) {
        use();
        return;
    }
    // The keyed values are read from a copy that takes the fields' words;
    // a cell's text goes into its element or construct and comes out again.
    const fw::Ref<fw::Dictionary> own = grid_->mData;
    std::vector<std::function<void()>> putBack;
    const auto back = qScopeGuard([&] {
        grid_->mData = own;
        for (auto it = putBack.rbegin(); it != putBack.rend(); ++it)
            (*it)();
    });
    if (!edits.values.isEmpty())
        grid_->mData = own->clone();
    edits.putInto(*grid_, &putBack);
    use();
}

} // namespace tv
