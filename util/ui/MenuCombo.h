#pragma once
// A pop-up menu of named things bound to a text field: choosing a row puts
// its name into the field and raises Action, while the field stays free for
// a new name. GetIndex is the row chosen last, GetText what the field holds
// now, so a page can rename the chosen thing or make a new one.
//
//   combo->Init(nameField, GeneralU::Named(net->Styles), 0);   // field "Idea", Action raised
//   combo->GetIndex();   // 0, until the user picks another row
#include <cstdint>

#include <QPointer>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/gui/PopupMenu.h"
#include "util/cNamed.h"

namespace fw {
class TextField;
}

namespace tv {

class VariantVector;

class MenuCombo : public fw::PopupMenu {
public:
    // At most this index gets a row (10,001 rows).
    static constexpr std::int64_t kLastRow = 10000;

    MenuCombo(QWidget* parent, const QString& name, int index = -1);

    // Binds the field and refills the rows from the names; then chooses row
    // index (-1 and any index past the end: the last row) as a user's pick
    // would: the field gets its name, GetIndex the row, and Action is raised
    // once, before Init returns. An empty list chooses no row and raises
    // nothing; GetIndex and the field keep what they had.
    virtual void Init(fw::TextField* field, const fw::Array<fw::Ref<cNamed>>& items, std::int64_t index);
    virtual void Init(fw::TextField* field, VariantVector& items, std::int64_t index);
    // The thing of row index was changed where it stands: its row takes its
    // name (perhaps a new one) and is chosen, the field gets the name and
    // GetIndex the row, as Init would leave them; the other rows are not
    // filled again and Action is not raised. An index naming no row changes
    // nothing.
    virtual void Renamed(std::int64_t index, const QString& name);
    virtual std::int64_t GetCount() const { return listCount(); }
    virtual std::int64_t GetIndex() const { return mIndex; }
    virtual QString GetText() const;
    // What each row shows, as list(row) gives it, kept as Init and Renamed
    // fill the rows: a row that shows its item's name holds that very text,
    // so that asking whether the rows still show a list's names needs no
    // row read back from the control.
    const QStringList& Rows() const { return rows_; }

    fw::Event<void()> Action{this};

    // Any typed list as the named items Init takes.
    template <class T>
    static fw::Array<fw::Ref<cNamed>> Named(const fw::Array<fw::Ref<T>>& items) {
        fw::Array<fw::Ref<cNamed>> named;
        for (const fw::Ref<T>& item : items)
            named.append(fw::Ref<cNamed>(item));
        return named;
    }

protected:
    void chooseAfterFill(std::int64_t index);
    // The chosen row's name into the field, the row into mIndex, then Action.
    void rowChosen();

    // rows_ again from the control's rows, each one's name where it shows it.
    void keepRows(const QStringList& names);

    QPointer<fw::TextField> mTF;
    std::int64_t mIndex = 0;
    QStringList rows_;
};

} // namespace tv
