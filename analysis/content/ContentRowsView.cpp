/*
 * Keeps the rows as one flat run in display order, where depth alone makes the hierarchy: a
 * folder's descendants are the deeper rows directly after it. Expanding a folder puts it on the
 * expanding_ stack and calls the attached list's DoExpand, whose appended rows then land below
 * that folder. Inserting and removing rows also shortens the unmoved_ runs, which tell how much of
 * the list kept its objects. The list is held weakly and must be attached before an expansion can
 * bring in rows.
 */
#include "analysis/content/ContentRowsView.h"

#include <algorithm>

#include "analysis/content/GridContent.h"

namespace tv {

// While a folder expands, the row goes after its present descendants: for a folder at row 3 with
// two of them, to row 6, one level deeper.
void ContentRowsView::append(const QString& text, bool folder) {
    if (!expanding_.empty()) {
        const int f = expanding_.back();
        insert(f + 1 + descendants(f), text, rows_[std::size_t(f)].depth + 1, folder);
        return;
    }
    insert(rowCount(), text, 0, folder);
}

// The row may have landed in the middle of the list, so it is found again through last_.
void ContentRowsView::addRowCells(const QStringList& cells) {
    append(cells.value(0), false);
    rows_[std::size_t(last_)].cells = cells;
}

void ContentRowsView::insert(int row, const QString& text, int indent, bool folder) {
    // A position past the end appends and a negative one goes to the top.
    row = std::clamp(row, 0, rowCount());
    Row r;
    r.cells = QStringList{text};
    r.depth = indent;
    r.folder = folder;
    rows_.insert(rows_.begin() + row, std::move(r));
    // Needs the new row count: inserting at 2 into 5 unmoved rows leaves 2 at the top and 6 - 3 =
    // 3 at the bottom.
    unmoved_.changed(row, row + 1, rowCount());
    // Folders at or below the new row have moved down by one; without this, later appends would go
    // under the wrong row.
    for (int& f : expanding_)
        if (f >= row)
            ++f;
    last_ = row;
}

int ContentRowsView::descendants(int row) const {
    const int d = rows_[std::size_t(row)].depth;
    int n = 0;
    while (row + 1 + n < rowCount() && rows_[std::size_t(row + 1 + n)].depth > d)
        ++n;
    return n;
}

// A run that is partly outside the list removes nothing.
void ContentRowsView::removeRows(int first, int count) {
    if (count <= 0 || !valid(first) || !valid(first + count - 1))
        return;
    // The rows shown inside the run follow it, deeper than its shallowest row.
    int shallowest = rows_[std::size_t(first)].depth;
    for (int r = first + 1; r < first + count; ++r)
        shallowest = std::min(shallowest, rows_[std::size_t(r)].depth);
    // With depths 0, 1, 2, 2, 1, removing row 1 alone takes rows 1 to 3 and stops at the next row
    // of depth 1.
    int end = first + count;
    while (end < rowCount() && rows_[std::size_t(end)].depth > shallowest)
        ++end;
    const int n = end - first;
    rows_.erase(rows_.begin() + first, rows_.begin() + end);
    unmoved_.changed(first, first, rowCount());
    for (int& f : expanding_)
        if (f >= end)
            f -= n;
}

void ContentRowsView::deleteAllRows() {
    rows_.clear();
    last_ = -1;
    unmoved_.all();
}

std::shared_ptr<cContent> ContentRowsView::rowItem(int row) const {
    return valid(row) ? rows_[std::size_t(row)].item : nullptr;
}

// Shortens the unmoved runs even if the row is given the object it already had.
void ContentRowsView::setRowItem(int row, const std::shared_ptr<cContent>& item) {
    if (valid(row)) {
        rows_[std::size_t(row)].item = item;
        unmoved_.changed(row, row + 1, rowCount());
    }
}

QString ContentRowsView::cell(int row, int column) const {
    return valid(row) ? rows_[std::size_t(row)].cells.value(column) : QString();
}

// Cells are added up to the column as needed; a cell not yet there reads as empty.
void ContentRowsView::setCell(int row, int column, const QString& text) {
    if (!valid(row) || column < 0)
        return;
    QStringList& cells = rows_[std::size_t(row)].cells;
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

void ContentRowsView::setCellEditable(int row, int column) {
    if (valid(row) && !rows_[std::size_t(row)].editable.contains(column))
        rows_[std::size_t(row)].editable.append(column);
}

bool ContentRowsView::cellEditable(int row, int column) const {
    return valid(row) && rows_[std::size_t(row)].editable.contains(column);
}

bool ContentRowsView::expanded(int row) const { return valid(row) && rows_[std::size_t(row)].expanded; }

void ContentRowsView::setExpanded(int row, bool on) {
    if (!valid(row) || !rows_[std::size_t(row)].folder || rows_[std::size_t(row)].expanded == on)
        return;
    // Set before the handler runs, so the handler sees the new state. A row that is no folder, or
    // is already in that state, raises nothing.
    rows_[std::size_t(row)].expanded = on;
    const auto list = list_.lock();
    if (on) {
        expanding_.push_back(row);
        if (list)
            list->DoExpand(row);
        expanding_.pop_back();
        return;
    }
    if (list)
        list->DoCollapse(row);
    // What the handler left below the folder goes too.
    if (valid(row) && !rows_[std::size_t(row)].expanded) {
        const int n = descendants(row);
        if (n > 0) {
            rows_.erase(rows_.begin() + row + 1, rows_.begin() + row + 1 + n);
            unmoved_.changed(row + 1, row + 1, rowCount());
        }
    }
}

std::vector<int> ContentRowsView::selectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (rows_[std::size_t(r)].selected)
            rows.push_back(r);
    return rows;
}

bool ContentRowsView::selected(int row) const { return valid(row) && rows_[std::size_t(row)].selected; }

void ContentRowsView::setSelected(int row, bool on) {
    if (valid(row))
        rows_[std::size_t(row)].selected = on;
}

QString ContentRowsView::heading(int column) const {
    return column >= 0 && column < columnCount() ? headings_[std::size_t(column)] : QString();
}

void ContentRowsView::setHeading(int column, const QString& text) {
    if (column >= 0 && column < columnCount())
        headings_[std::size_t(column)] = text;
}

// The widths are one comma-separated text and may have fewer entries than there are columns, as
// may a row's cells, so both are tested before removal.
void ContentRowsView::removeColumn(int column) {
    if (column < 0 || column >= columnCount())
        return;
    headings_.erase(headings_.begin() + column);
    QStringList entries = widths_.split(QLatin1Char(','));
    if (column < entries.size())
        entries.removeAt(column);
    widths_ = entries.join(QLatin1Char(','));
    for (Row& r : rows_)
        if (column < r.cells.size())
            r.cells.removeAt(column);
}

} // namespace tv
