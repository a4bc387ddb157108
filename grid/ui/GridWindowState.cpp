// The look of the window that last edited a grid, kept in the grid's own
// keyed values so that it travels inside the grid file: the window's place
// ("Window"), the element, construct and class lists' columns, sorts, widths
// and value choices ("EList", "CList", "XList") and the analysis switches
// ("Analysis"). Written when the grid is saved, read once when a window
// opens on it. Also the window's changed flag.
//
// The keys come from the file, which may have been edited by hand: a sort
// column or a menu row that the list does not have, or a width text the list
// cannot read, is left out and the rest still applied.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

using Boxes = std::initializer_list<std::pair<fw::CheckBox*, int>>;

int flagsOf(Boxes boxes) {
    int flags = 0;
    for (const auto& [box, bit] : boxes)
        if (box->value())
            flags |= bit;
    return flags;
}

// Ticking a box runs its handler as a click would.
void tick(Boxes boxes, std::int64_t flags) {
    for (const auto& [box, bit] : boxes)
        box->setValue((flags & bit) != 0);
}

// A stored number: its leading digits, truncated toward zero.
std::int64_t stateNumber(const QString& field) { return fw::toInt64(std::trunc(fw::val(field))); }

// The sorted column plus one, signed by its direction; 0 when unsorted.
QString sortField(const fw::ListBox& list) {
    const int column = list.model().sortedColumn();
    const int value = column + 1;
    return QString::number(value > 0 ? value * list.model().columnSortDirection(column) : 0);
}

// The widths as the grid keeps them: the list's entries joined by ", ",
// which the list reads back (and which the grid's default "XList" uses).
QString widthsField(const fw::ListBox& list) {
    return list.columnWidths().split(QLatin1Char(',')).join(QStringLiteral(", "));
}

} // namespace

bool GridWindow::XChanged() const { return Changed; }

void GridWindow::setXChanged(bool changed) {
    Changed = changed;
    // A changed grid works its class covers out again when next asked.
    if (changed)
        grid_->InvalidateCovers();
}

void GridWindow::WindowPropertiesSave() {
    if (window_) {
        const fw::Window& w = *window_;
        grid_->setData(QStringLiteral("Window"), QStringList{QString::number(w.left()), QString::number(w.top()),
                                                             QString::number(w.contentWidth()),
                                                             QString::number(w.contentHeight())}
                                                     .join(QLatin1Char(',')));
    }
    const QString zero = QStringLiteral("0");
    grid_->setData(QStringLiteral("EList"),
                   QStringList{QString::number(flagsOf({{ShowNtE, 1}, {ShowWtE, 2}, {ShowValE, 4}})), zero,
                               sortField(*LElements), QString::number(MCElements->listIndex()),
                               widthsField(*LElements)}
                       .join(GridWindow::kTab));
    grid_->setData(QStringLiteral("CList"),
                   QStringList{QString::number(flagsOf({{ShowNamC, 1},
                                                        {ShowNtC, 2},
                                                        {ShowWtC, 4},
                                                        {ShowValC, 8},
                                                        {ShowLevC, 16},
                                                        {ShowOutC, 32}})),
                               zero, sortField(*LConstructs), QString::number(MEConstructs->listIndex()),
                               widthsField(*LConstructs)}
                       .join(GridWindow::kTab));
    grid_->setData(QStringLiteral("XList"),
                   QStringList{QString::number(flagsOf({{ShowCountX, 1}, {ShowX, 2}, {ShowNtX, 4}})),
                               QString::number(flagsOf({{IncludeX, 1}, {SelX, 2}})),
                               QString::number(flagsOf({{ClassX, 1}, {ConX, 2}, {EleX, 4}})), ClassMeta->text(),
                               sortField(*LClasses), widthsField(*LClasses)}
                       .join(GridWindow::kTab));
}

namespace {

void restoreSort(fw::ListBox* list, const QString& field) {
    const std::int64_t value = stateNumber(field);
    if (value == 0)
        return;
    const double column = std::fabs(double(value)) - 1;
    if (column >= list->columnCount())
        return;
    const int c = int(column);
    // Pressed as a click would press it, in the stored direction: a press
    // on the column already sorted would turn its direction round.
    if (list->model().sortedColumn() == c)
        list->model().setSortedColumn(-1);
    list->model().setColumnSortDirection(c, value > 0 ? fw::ListBoxModel::SortAscending
                                                      : fw::ListBoxModel::SortDescending);
    list->pressHeader(c);
}

// A text that is no width text, or that holds a width no window could
// show, leaves the widths the boxes gave.
void restoreWidths(fw::ListBox* list, const QString& field) {
    std::vector<fw::ColumnWidth> widths;
    try {
        widths = fw::parseColumnWidths(field);
    } catch (const fw::InvalidArgumentException&) {
        return;
    }
    for (const fw::ColumnWidth& w : widths)
        if (!(w.value >= 0 && w.value <= 32000))
            return;
    list->setColumnWidths(field);
}

void choose(fw::PopupMenu* menu, const QString& field) {
    const std::int64_t row = stateNumber(field);
    if (row >= -1 && row < menu->listCount())
        menu->setListIndex(int(row));
}

} // namespace

void GridWindow::WindowPropertiesRestore() {
    const QString place = grid_->Data(QStringLiteral("Window")).toString();
    if (!place.isEmpty() && window_) {
        const fw::Fields f(place, QStringLiteral(","));
        const auto at = [&](qsizetype n) {
            return int(std::clamp<std::int64_t>(stateNumber(f.view(n).toString()), -32000, 32000));
        };
        ExtendsU::PlaceWindow(window_.data(), at(1), at(2), at(3), at(4), true);
    }

    const QString elements = grid_->Data(QStringLiteral("EList")).toString();
    if (const QStringList f = elements.split(GridWindow::kTab); !elements.isEmpty() && f.size() >= 5) {
        tick({{ShowNtE, 1}, {ShowWtE, 2}, {ShowValE, 4}}, stateNumber(f[0]));
        restoreSort(LElements, f[2]);
        choose(MCElements, f[3]);
        restoreWidths(LElements, f[4]);
    }
    const QString constructs = grid_->Data(QStringLiteral("CList")).toString();
    if (const QStringList f = constructs.split(GridWindow::kTab); !constructs.isEmpty() && f.size() >= 5) {
        tick({{ShowNamC, 1}, {ShowNtC, 2}, {ShowWtC, 4}, {ShowValC, 8}, {ShowLevC, 16}, {ShowOutC, 32}},
             stateNumber(f[0]));
        restoreSort(LConstructs, f[2]);
        choose(MEConstructs, f[3]);
        restoreWidths(LConstructs, f[4]);
    }
    const QString classes = grid_->Data(QStringLiteral("XList")).toString();
    if (const QStringList f = classes.split(GridWindow::kTab); !classes.isEmpty() && f.size() >= 6) {
        tick({{ShowCountX, 1}, {ShowX, 2}, {ShowNtX, 4}}, stateNumber(f[0]));
        tick({{IncludeX, 1}, {SelX, 2}}, stateNumber(f[1]));
        tick({{ClassX, 1}, {ConX, 2}, {EleX, 4}}, stateNumber(f[2]));
        ClassMeta->setText(f[3]);
        restoreSort(LClasses, f[4]);
        restoreWidths(LClasses, f[5]);
    }
    // Read once: each box's handler rewrites "Analysis" from the boxes as
    // they stand at that moment.
    const std::int64_t analysis = grid_->Data(QStringLiteral("Analysis")).toInt64();
    tick({{SelE, 1}, {SelC, 2}, {WtE, 4}, {WtC, 8}}, analysis);
    // Opening a grid never marks it changed.
    setXChanged(false);
}

} // namespace tv
