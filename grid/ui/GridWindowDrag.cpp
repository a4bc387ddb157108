// Dragging rows of the grid window's lists and dropping text on them.
//
// A plain drag within the element, construct or class list moves its rows
// on screen: the grid keeps its order until the list's Sort button stores
// the one shown. With Option (or Ctrl, which window managers leave alone)
// held, the drag carries the selected rows out as plain text, one line a
// row, as copying gives them.
//
// Dropped text is read by where it lands, the cell under the drop point
// found by the list's own hit test (its heading and scrolling counted): on
// a cell of the element or construct list its first line, trimmed, is
// stored as if typed there; below the rows every non-empty line adds an
// element (name, note) or a construct (left pole, right pole, name, note),
// all of one drop as one step and the window refreshed once at the end. Any
// line end a program may send (CR LF, CR, LF) ends a line. On the items
// list the whole text goes to a cell, or makes one item (label, value) per
// text of the drag, each its own step, under the checks that typed names get.
#include <functional>
#include <optional>
#include <utility>

#include "framework/core/Fields.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/Keys.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/ui/GeneralUListBox.h"

namespace tv {

namespace {

// The text of the first item of the drag that holds any.
std::optional<QString> firstText(fw::DragItem& item) {
    std::optional<QString> text;
    item.rewind();
    do {
        if (item.textAvailable()) {
            text = item.text();
            break;
        }
    } while (item.nextItem());
    item.rewind();
    return text;
}

QStringList linesOf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// How a drop on the element or construct list is applied.
struct LineDrop {
    QString caption;   // of the step that a drop below the rows records
    QString things;    // what a line adds, for the message: "elements"
    std::function<void(int row, int column, const QString& line)> onCell;
    std::function<bool()> room;                          // the grid takes one more
    std::function<void(const fw::Fields& fields)> add;   // one line's TAB fields
    std::function<void()> added;                         // once, after the adds
};

void dropLines(GridWindow& w, fw::ListBox& list, fw::DragItem& item, const LineDrop& how) {
    const std::optional<QString> text = firstText(item);
    if (!text)
        return;
    const QStringList lines = linesOf(*text);
    int row = -1, column = -1;
    if (GeneralU::CalcRowCol(list, item.dropLeft, item.dropTop, row, column)) {
        how.onCell(row, column, lines.first().trimmed());
        return;
    }
    qsizetype left = 0;
    w.RecordEdit(how.caption, [&] {
        bool any = false;
        fw::Fields fields;
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            if (t.isEmpty())
                continue;
            if (!how.room()) {
                ++left;
                continue;
            }
            fields.assign(t, GeneralU::gDEL);
            how.add(fields);
            any = true;
        }
        if (any)
            how.added();
        return any;
    });
    if (left > 0)
        GeneralU::ShowAlert(QStringLiteral("Not every line was added"),
                            QStringLiteral("The grid cannot hold more %1: %2 of the lines dropped were left out.")
                                .arg(how.things)
                                .arg(left),
                            w.window());
}

} // namespace

void GridWindow::bindDragAndDrop() {
    const std::pair<fw::ListBox*, void (GridWindow::*)(fw::ListBox*, fw::DragItem&, int)> drags[] = {
        {LElements, &GridWindow::EDrag}, {LConstructs, &GridWindow::CDrag}, {LClasses, &GridWindow::XDrag}};
    // Named copies for the lambdas: not every compiler captures structured bindings.
    for (const auto& entry : drags) {
        fw::ListBox* list = entry.first;
        const auto drag = entry.second;
        list->DragRow.bind([this, list, drag](fw::DragItem& item, int row) {
            if (!DragCarriesText())
                return false;
            (this->*drag)(list, item, row);
            return true;
        });
        list->DragReorderRows.bind([this, list](int, int) { return DragReorderRows(list); });
    }
    // The items list's rows are never dragged; the class list takes no text.
    const std::pair<fw::ListBox*, void (GridWindow::*)(fw::ListBox*, fw::DragItem&)> drops[] = {
        {LElements, &GridWindow::EDrop}, {LConstructs, &GridWindow::CDrop}, {LItems, &GridWindow::FDrop}};
    for (const auto& entry : drops) {
        fw::ListBox* list = entry.first;
        const auto drop = entry.second;
        list->acceptDropKind(QStringLiteral("text"));
        list->DropObject.bind([this, list, drop](fw::DragItem& item, fw::DragAction) { (this->*drop)(list, item); });
    }
}

bool GridWindow::DragCarriesText() { return fw::Keyboard::optionKey() || fw::Keyboard::commandKey(); }

void GridWindow::EDrag(fw::ListBox*, fw::DragItem& item, int) { item.setText(EGetData()); }

void GridWindow::CDrag(fw::ListBox*, fw::DragItem& item, int) { item.setText(CGetData()); }

void GridWindow::XDrag(fw::ListBox*, fw::DragItem& item, int) { item.setText(XGetData()); }

bool GridWindow::DragReorderRows(fw::ListBox* list) {
    if (DragCarriesText())
        return true;
    // The rows no longer follow any column.
    list->model().setSortedColumn(-1);
    SelChk(false);
    return false;
}

void GridWindow::EDrop(fw::ListBox* list, fw::DragItem& item) {
    std::int64_t last = -1;
    dropLines(*this, *list, item,
              {QStringLiteral("Drag Elements"), QStringLiteral("elements"),
               [this, list](int row, int column, const QString& line) { ECellAction(list, row, column, line, false); },
               [this] { return grid_->AddEOK(); },
               [this, &last](const fw::Fields& f) { last = EAppend(f.text(1), f.text(2)); },
               [this, &last] { EAdded(last, false); }});
}

void GridWindow::CDrop(fw::ListBox* list, fw::DragItem& item) {
    dropLines(*this, *list, item,
              {QStringLiteral("Drag Constructs"), QStringLiteral("constructs"),
               [this, list](int row, int column, const QString& line) { CCellAction(list, row, column, line, false); },
               [this] { return grid_->AddCOK(); },
               [this](const fw::Fields& f) { CAppend(QString(), f.text(1), f.text(2), f.text(3), f.text(4)); },
               [this] { CAdded(); }});
}

void GridWindow::FDrop(fw::ListBox* list, fw::DragItem& item) {
    item.rewind();
    do {
        if (!item.textAvailable())
            continue;
        const QString text = item.text();
        int row = -1, column = -1;
        if (GeneralU::CalcRowCol(*list, item.dropLeft, item.dropTop, row, column)) {
            FCellAction(list, row, column, text);
            break;
        }
        // The label is cleaned and checked as a typed name; the value may
        // hold line ends, not a line end at either end.
        const fw::Fields fields(text, GeneralU::gDEL);
        RecordEdit(QStringLiteral("Drag Items"),
                   [&] { return FAddFull(fields.text(1), fields.text(2).trimmed(), false); });
    } while (item.nextItem());
    item.rewind();
}

} // namespace tv
