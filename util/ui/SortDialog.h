#pragma once
// A modal window in which the user drags a list of names into a new order.
// The constructor shows it and returns when it has closed; Sorted() tells
// whether Apply was pressed and GetSort() gives, for each position the
// dialog opened with, the item's new position. It changes nothing itself.
//
//   tv::SortDialog sort(names, "Sort Node Types", this);
//   if (sort.Sorted())
//       order = sort.GetSort();   // A, B, C dragged to C, A, B: (1, 2, 0)
//
// Return and Escape both press Apply; only Cancel and the close box leave
// the order unrecorded. A list taller than the screen scrolls.
#include <cstdint>

#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/gui/Window.h"
#include "util/cNamed.h"

namespace fw {
class ListBox;
class PushButton;
} // namespace fw

namespace tv {

class SortDialog : public fw::Window {
public:
    SortDialog(const fw::Array<fw::Ref<cNamed>>& items, const QString& title, fw::Window* parent);
    SortDialog(const QStringList& names, const QString& title, fw::Window* parent);

    fw::Array<std::int64_t> GetSort() const { return mSort; }
    bool Sorted() const { return mSorted; }

    fw::ListBox* LB = nullptr;
    fw::PushButton* CancelBut = nullptr;
    fw::PushButton* ApplyBut = nullptr;

private:
    explicit SortDialog(fw::Window* parent);
    void Init(const QString& title, fw::Window* parent);
    void DoApply();
    void CancelBut_Action() { closeWindow(); }
    void ApplyBut_Action();

    QStringList mNames;
    fw::Array<std::int64_t> mSort;
    bool mSorted = false;
};

} // namespace tv
