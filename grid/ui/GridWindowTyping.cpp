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

void GridWindow::WithEditsSeen(const std::function<void()>& use) {
    if (!EditsTyped()) {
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
    const QList<std::pair<QString, QString>> metaValues = MetaValuesTyped();
    if (XSChanged || XSAnnotationChanged || !metaValues.isEmpty())
        grid_->mData = own->clone();
    if (const std::pair<QString, fw::Variant> option = OptionValue(XSChanged); !option.first.isEmpty())
        grid_->setData(option.first, option.second);
    if (XSAnnotationChanged)
        grid_->setData(QStringLiteral("Annotation"), SAnnotation->text());
    // The file holds the symbols and names; the maps made of the symbols
    // only show the grid.
    for (const auto& [key, value] : metaValues)
        grid_->setData(key, value);
    // A text put where the cell's commit would put it, and taken back after.
    const auto seen = [&](QString& stored, const QString& typed) {
        putBack.push_back([&stored, before = stored] { stored = before; });
        stored = typed;
    };
    if (LElements && LElements->editTyped()) {
        const int column = LElements->editColumn();
        const std::int64_t g = EGetNum(LElements->editRow());
        if (g >= 0 && g < grid_->Elements->Count() &&
            (column == kElementNameColumn || column == kElementNoteColumn)) {
            const auto e = grid_->Elements->GetElement(g);
            putBack.push_back([e] {});   // held until the texts are back
            seen(column == kElementNameColumn ? e->name : e->note,
                 withoutTabs(LElements->activeCell()->text().trimmed()));
        }
    }
    if (LConstructs && LConstructs->editTyped()) {
        const int column = LConstructs->editColumn();
        const std::int64_t k = CGetNum(LConstructs->editRow());
        if (k >= 0 && k < grid_->Constructs->Count()) {
            const auto c = grid_->Constructs->GetConstruct(k);
            putBack.push_back([c] {});
            const QString typed = withoutTabs(LConstructs->activeCell()->text().trimmed());
            const qsizetype ranges = c->Ranges.count();
            if (column == kConstructNameColumn && ranges >= 1)
                seen(c->Ranges[0]->Name, typed);
            else if (column == kConstructNoteColumn)
                seen(c->note, typed);
            // Poles of a construct that has both; one that would gain them
            // keeps them for the commit.
            else if (column == kConstructLeftColumn && ranges >= 3)
                seen(c->Ranges[1]->Name, typed);
            else if (column == kConstructRightColumn && ranges >= 3)
                seen(c->Ranges[ranges - 1]->Name, typed);
        }
    }
    use();
}

} // namespace tv
