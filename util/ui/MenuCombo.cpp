// The pop-up menu bound to a name field.
#include "util/ui/MenuCombo.h"

#include <QSignalBlocker>

#include "framework/gui/TextField.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

MenuCombo::MenuCombo(QWidget* parent, const QString& name, int index) : fw::PopupMenu(parent, name, index) {
    // Only a pick of another row counts: Init runs its own change handling.
    Change.bind([this] {
        // A negative index means that no row is chosen, so there is no name to put into the field.
        if (listIndex() >= 0)
            rowChosen();
    });
}

void MenuCombo::Init(fw::TextField* field, const fw::Array<fw::Ref<cNamed>>& items, std::int64_t index) {
    // Bound before the rows are chosen, so that rowChosen writes to the new field.
    mTF = field;
    {
        const QSignalBlocker quiet(qt());
        GeneralU::SetupNamedMenu(*this, items, -1, kLastRow);
    }
    QStringList names;
    // Stops at the shorter of the two, as the list may hold more items than kLastRow lets in.
    for (qsizetype i = 0; i < items.count() && i < listCount(); ++i)
        names << items[i]->name;
    keepRows(names);
    chooseAfterFill(index);
}

void MenuCombo::Init(fw::TextField* field, VariantVector& items, std::int64_t index) {
    mTF = field;
    {
        const QSignalBlocker quiet(qt());
        GeneralU::SetupNamedMenu(*this, items, -1, kLastRow);
    }
    // With no names to compare, each entry is the text read back from its row.
    keepRows({});
    chooseAfterFill(index);
}

void MenuCombo::keepRows(const QStringList& names) {
    rows_.clear();
    rows_.reserve(listCount());
    for (int r = 0; r < listCount(); ++r) {
        const QString shown = list(r);
        rows_ << (r < names.size() && shown == names[r] ? names[r] : shown);
    }
}

void MenuCombo::chooseAfterFill(std::int64_t index) {
    const int count = listCount();
    if (count == 0)
        return;
    // With three rows, index 5 or -1 gives row 2.
    const int row = index < 0 || index >= count ? count - 1 : int(index);
    {
        const QSignalBlocker quiet(qt());
        setListIndex(row);
    }
    // Called directly while the control was silenced, so Action comes once even if the row was
    // already current.
    rowChosen();
}

void MenuCombo::Renamed(std::int64_t index, const QString& name) {
    if (index < 0 || index >= listCount())
        return;
    const int row = int(index);
    {
        const QSignalBlocker quiet(qt());
        // A row is renamed by replacing it, which can move the selection; it is therefore set
        // again afterwards.
        if (list(row) != name) {
            removeRow(row);
            insertRow(row, name);
        }
        setListIndex(row);
    }
    if (row < rows_.size()) {
        const QString shown = list(row);
        rows_[row] = shown == name ? name : shown;
    }
    // Set here rather than through rowChosen, which would raise Action.
    mIndex = row;
    if (mTF)
        mTF->setText(list(row));
}

void MenuCombo::rowChosen() {
    mIndex = listIndex();
    if (mTF)
        mTF->setText(list(listIndex()));
    // Last, so that a handler reading GetIndex or GetText finds the new row and name.
    Action();
}

QString MenuCombo::GetText() const { return mTF ? mTF->text() : QString(); }

} // namespace tv
