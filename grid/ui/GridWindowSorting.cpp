// Sorting the grid window's element, construct and class lists. A click on a
// heading sorts a list on screen only; the list's Sort button then writes the
// order shown into the grid as one undo step and fills the window again.
//
// Every row of the three lists holds in column 0 the 1-based number of its
// item in the grid's stored order, and nothing else tells the rows apart, so
// one piece of code serves the three lists: the comparisons by column kind,
// the order a Sort button stores, and whether a list is out of the grid's
// order (which enables its Sort button).
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Numbers.h"
#include "framework/core/Timer.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/VariantVector.h"

namespace tv {

namespace {

// The rows' items, top to bottom, as indexes into the grid's stored order;
// none unless each of the grid's `count` items stands in exactly one row, so
// that a reorder can never lose or repeat an item.
std::optional<fw::Array<std::int64_t>> shownOrder(const GridWindow& w, const fw::ListBox& list,
                                                  std::int64_t count) {
    if (list.rowCount() != count)
        return std::nullopt;
    fw::Array<std::int64_t> order;
    std::vector<bool> seen(size_t(count), false);
    for (int r = 0; r < list.rowCount(); ++r) {
        const double number = w.RowNumber(&list, r);
        const auto i = std::int64_t(number) - 1;
        if (number != double(i + 1) || i < 0 || i >= count || seen[size_t(i)])
            return std::nullopt;
        seen[size_t(i)] = true;
        order.append(i);
    }
    return order;
}

bool isStoredOrder(const fw::Array<std::int64_t>& order) {
    for (qsizetype i = 0; i < order.count(); ++i)
        if (order[i] != i)
            return false;
    return true;
}

} // namespace

void GridWindow::bindSorting() {
    LElements->CompareRows.bind(
        [this](int row1, int row2, int column, int& result) { return ECompareRows(row1, row2, column, result); });
    LConstructs->CompareRows.bind(
        [this](int row1, int row2, int column, int& result) { return CCompareRows(row1, row2, column, result); });
    LClasses->CompareRows.bind(
        [this](int row1, int row2, int column, int& result) { return XCompareRows(row1, row2, column, result); });
    // A heading sort happens outside the rows, where no mouse-down asks for
    // the selection check; the Sort button follows it all the same.
    for (fw::ListBox* list : {LElements, LConstructs, LClasses})
        list->HeaderPressed.bind([this](int) {
            SelChk(false);
            return false;
        });
    const std::pair<KClick*, void (GridWindow::*)()> sorters[] = {
        {ESorter, &GridWindow::ESort}, {CSorter, &GridWindow::CSort}, {XSorter, &GridWindow::XSort}};
    // A named copy for the lambda: not every compiler captures structured bindings.
    for (const auto& entry : sorters) {
        KClick* button = entry.first;
        const auto sort = entry.second;
        SetButtonCaption(button, QStringLiteral("Sort"));
        button->Clicked.bind([this, sort] { (this->*sort)(); });
    }
    LBSortTimer->setAction([this] { LBSortTimerAction(); });
    SelChkTimer->setAction([this] { CheckSelection(); });
}

GridWindow::SortKind GridWindow::ColumnSortKind(const fw::ListBox* list, int column) const {
    if (column == 0)
        return SortKind::Number;
    if (list == LElements)
        return column == 3 ? SortKind::Number : column == 4 ? SortKind::Rating : SortKind::Text;
    if (list == LConstructs) {
        switch (column) {
        case 5:
        case 6: return SortKind::Number;
        case 7: return SortKind::Check;
        case 8: return SortKind::Rating;
        default: return SortKind::Text;
        }
    }
    // The class list orders only its numbers; its counts sort as text.
    return SortKind::Text;
}

bool GridWindow::ListCompareRows(fw::ListBox* list, int row1, int row2, int column, int& result) {
    switch (ColumnSortKind(list, column)) {
    case SortKind::Text:
        return false;
    case SortKind::Number:
        if (column == 0) {
            const double a = RowNumber(list, row1), b = RowNumber(list, row2);
            result = a > b ? 1 : b > a ? -1 : 0;
        } else {
            result = StringU::CompareStrNumbers(list->cell(row1, column), list->cell(row2, column));
        }
        return true;
    case SortKind::Check:
        result = int(GeneralU::CompareBooleans(list->model().cellCheck(row1, column),
                                               list->model().cellCheck(row2, column)));
        return true;
    case SortKind::Rating:
        break;
    }
    // The values as stored, on the construct and element the list's menu
    // chooses; with nothing chosen every pair is equal.
    const std::int64_t nc = grid_->Constructs->Count();
    const std::int64_t ne = grid_->Elements->Count();
    const auto stored = [&](int row) -> std::optional<fw::Variant> {
        const bool elements = list == LElements;
        const std::int64_t c = elements ? MCElements->listIndex() : CGetNum(row);
        const std::int64_t e = elements ? EGetNum(row) : MEConstructs->listIndex();
        if (c < 0 || c >= nc || e < 0 || e >= ne)
            return std::nullopt;
        const auto construct = (*grid_->Constructs)[c].toRef<tv::Construct>();
        if (e >= construct->Count())
            return std::nullopt;
        return construct->Value(e);
    };
    const auto a = stored(row1);
    const auto b = stored(row2);
    result = a && b ? int(GeneralU::ComparegridValues(*a, *b)) : 0;
    return true;
}

bool GridWindow::ECompareRows(int row1, int row2, int column, int& result) {
    return ListCompareRows(LElements, row1, row2, column, result);
}

bool GridWindow::CCompareRows(int row1, int row2, int column, int& result) {
    return ListCompareRows(LConstructs, row1, row2, column, result);
}

bool GridWindow::XCompareRows(int row1, int row2, int column, int& result) {
    return ListCompareRows(LClasses, row1, row2, column, result);
}

namespace {

// Stores the list's order through `reorder` as the step `caption` and fills
// the window again; an order the grid already has records nothing. A list
// that does not hold each item once is a fault of the window: it is logged
// and the grid is left alone.
void storeShownOrder(GridWindow& w, const fw::ListBox& list, std::int64_t count, const QString& caption,
                     const std::function<void(const fw::Array<std::int64_t>&)>& reorder) {
    const auto order = shownOrder(w, list, count);
    if (!order) {
        const QString items =
            count == 1 ? QStringLiteral("its only item") : QStringLiteral("each of its %1 items").arg(count);
        GeneralU::Log().Flushln(
            QStringLiteral("\"%1\" left the grid as it was: the list does not show %2 once.").arg(caption, items),
            false);
        return;
    }
    const bool changed = w.RecordEdit(caption, [&] {
        if (isStoredOrder(*order))
            return false;
        reorder(*order);
        return true;
    });
    if (changed)
        w.Init();
}

} // namespace

void GridWindow::ESort() {
    storeShownOrder(*this, *LElements, grid_->Elements->Count(), QStringLiteral("Sort Elements"),
                    [this](const fw::Array<std::int64_t>& order) {
                        grid_->Elements->Sort(order);
                        // Each construct's values follow their elements.
                        grid_->Constructs->ESort(*fw::Ref<VariantVector>::make(order));
                    });
}

void GridWindow::CSort() {
    storeShownOrder(*this, *LConstructs, grid_->Constructs->Count(), QStringLiteral("Sort Constructs"),
                    [this](const fw::Array<std::int64_t>& order) { grid_->Constructs->Sort(order); });
}

void GridWindow::XSort() {
    storeShownOrder(*this, *LClasses, grid_->Classes->Count(), QStringLiteral("Sort Classes"),
                    [this](const fw::Array<std::int64_t>& order) { grid_->Classes->Sort(order); });
}

bool GridWindow::IsLBDisordered(const fw::ListBox* list) const {
    for (int r = 0; r < list->rowCount(); ++r)
        if (RowNumber(list, r) != r + 1)
            return true;
    return false;
}

double GridWindow::RowNumber(const fw::ListBox* list, int row) const {
    if ((list == LElements || list == LConstructs) && !list->model().hasOwnText(row, 0))
        return double((list == LElements ? EGetNum(row) : CGetNum(row)) + 1);
    return fw::val(list->cell(row, 0));
}

void GridWindow::SelChk(bool flag) {
    if (!flag)
        Arm(SelChkTimer);
}

void GridWindow::CheckSelection() {
    EDelete->setEnabled(LElements->selCount() > 0);
    // Reverse and Delete work on the selected constructs, Delete on the selected classes.
    const bool constructs = LConstructs->selCount() > 0;
    CDelete->setEnabled(constructs);
    CFlip->setEnabled(constructs);
    XDeleter->setEnabled(LClasses->selCount() > 0);
    ESorter->setEnabled(IsLBDisordered(LElements));
    CSorter->setEnabled(IsLBDisordered(LConstructs));
    XSorter->setEnabled(IsLBDisordered(LClasses));
}

void GridWindow::LBSortTimerSet(fw::ListBox* list, int column) {
    if (column != list->model().sortedColumn())
        return;
    SortLB = list;
    Arm(LBSortTimer);
}

void GridWindow::LBSortTimerAction() {
    if (SortLB)
        SortLB->sort();
}

} // namespace tv
