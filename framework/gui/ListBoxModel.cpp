/*
 * Holds the rows, columns, selection and sort order of a list and offers them to Qt's views as a
 * flat table. The hierarchy is kept as a depth on each row: a row's descendants are the deeper
 * rows that directly follow it, so removing, sorting and moving work on such runs. `selection_`
 * repeats the rows' selected flags as an ascending list of row numbers, and `expansions_` holds
 * the folders now being filled; whatever shifts rows must keep both in step. Cell texts and check
 * states come from the cell source if one is set, unless the cell has its own.
 */
#include "framework/gui/ListBoxModel.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/ListOf.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

namespace fw {

// --- width entries ---------------------------------------------------------------

namespace {

bool readNumber(const QString& s, double& out) {
    bool ok = false;
    out = s.toDouble(&ok);
    return ok && std::isfinite(out) && out >= 0;
}

} // namespace

// An empty entry or a lone "*" counts as one share; "0.6*" gives a share of 0.6 and "28" a fixed
// width of 28. A bad number before the star, as in "-1*", falls through to the exception.
ColumnWidth ColumnWidth::parse(const QString& entry) {
    const QString e = entry.trimmed();
    if (e.isEmpty() || e == QLatin1String("*"))
        return {Share, 1};
    double v = 0;
    if (e.endsWith(QLatin1Char('*'))) {
        if (readNumber(e.chopped(1).trimmed(), v))
            return {Share, v};
    } else if (readNumber(e, v)) {
        return {Fixed, v};
    }
    throw InvalidArgumentException(QStringLiteral("\"%1\" is not a column width: use points (\"28\"), "
                                                  "shares (\"1*\", \"0.6*\") or \"0\" to hide.")
                                       .arg(e));
}

// A share of 0 is written as plain "0", which parse() reads back as a fixed width of 0; the column
// gets no width either way.
QString ColumnWidth::text() const {
    if (kind == Fixed || value == 0)
        return str(value);
    return str(value) + QLatin1Char('*');
}

// Blank text gives no entries at all, while an empty place between commas still counts as one:
// "50,,2*" yields a fixed 50, one share and two shares. One bad entry throws and no list is
// returned.
std::vector<ColumnWidth> parseColumnWidths(const QString& text) {
    std::vector<ColumnWidth> out;
    if (text.trimmed().isEmpty())
        return out;
    for (const QString& e : text.split(QLatin1Char(',')))
        out.push_back(ColumnWidth::parse(e));
    return out;
}

QString columnWidthsText(const std::vector<ColumnWidth>& widths) {
    QStringList parts;
    for (const auto& w : widths)
        parts << w.text();
    return parts.join(QLatin1Char(','));
}

// Fixed columns take their points first and the share columns divide what is left by weight. With
// "50,1*,1*,1*" in 150 points, 100 are left and the boundaries round to 33, 67 and 100, so the
// shares become 33, 34 and 33 wide.
std::vector<int> layoutColumnWidths(const std::vector<ColumnWidth>& widths, int totalWidth) {
    std::vector<int> out(widths.size(), 0);
    double fixed = 0, shares = 0;
    for (const auto& w : widths)
        (w.kind == ColumnWidth::Fixed ? fixed : shares) += w.value;
    // When the fixed columns need more than the total, nothing is left and the share columns
    // become 0 wide rather than negative.
    const double left = std::max(0.0, double(totalWidth) - std::round(fixed));
    double acc = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const auto& w = widths[i];
        if (w.kind == ColumnWidth::Fixed) {
            // Shares that add up to 0 would mean a division by zero below; such columns keep the 0
            // that `out` started with.
            out[i] = int(std::lround(w.value));
        } else if (shares > 0) {
            // Rounding the running boundaries, not each width, makes the share
            // columns add up to exactly what is left.
            const double before = std::round(left * acc / shares);
            acc += w.value;
            out[i] = int(std::round(left * acc / shares) - before);
        }
    }
    return out;
}

// --- the model ---------------------------------------------------------------------

ListBoxModel::ListBoxModel(QObject* parent) : QAbstractTableModel(parent) {
    columns_.resize(1);
}

// Guards the indexing of `rows_`, which does no checking of its own. `what` is the member name to
// show in the message.
void ListBoxModel::checkRow(int row, const char* what) const {
    if (row < 0 || row >= rowCount())
        throw OutOfBoundsException(QStringLiteral("%1: row %2 is not in the list (%3 rows).")
                                       .arg(QLatin1String(what)).arg(row).arg(rowCount()));
}

void ListBoxModel::checkColumn(int column, const char* what) const {
    if (column < 0 || column >= columnCount())
        throw OutOfBoundsException(QStringLiteral("%1: column %2 is not in the list (%3 columns).")
                                       .arg(QLatin1String(what)).arg(column).arg(columnCount()));
}

void ListBoxModel::checkCell(int row, int column, const char* what) const {
    checkRow(row, what);
    checkColumn(column, what);
}

// Covers the whole row, since depth, folder, expanded and selected belong to the row but are read
// through the index of a cell.
void ListBoxModel::emitRowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Runs the selection handler. Callers reach it after their model signals are finished, so the
// handler finds rows and selection in agreement and may change the list itself.
void ListBoxModel::changed() {
    if (onChange)
        onChange();
}

// --- columns ---------------------------------------------------------------------------

void ListBoxModel::setColumnCount(int n) {
    // A list has at least one column, so 0 and negative counts become 1.
    n = std::max(1, n);
    if (n == columnCount())
        return;
    beginResetModel();
    columns_.resize(size_t(n));
    // Stored cells past the new last column are dropped, or their old content would reappear if
    // the count grew again. Shorter rows stay short, as makeRow() leaves them.
    for (auto& r : rows_)
        if (r->cells.size() > size_t(n))
            r->cells.resize(size_t(n));
    if (sortedColumn_ >= n)
        sortedColumn_ = -1;
    endResetModel();
    emit columnWidthsChanged();
}

QString ListBoxModel::heading(int column) const {
    checkColumn(column, "Heading");
    return columns_[size_t(column)].heading;
}

void ListBoxModel::setHeading(int column, const QString& text) {
    checkColumn(column, "Heading");
    columns_[size_t(column)].heading = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListBoxModel::setHasHeading(bool on) {
    hasHeading_ = on;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString ListBoxModel::columnWidths() const {
    std::vector<ColumnWidth> w;
    for (const auto& c : columns_)
        w.push_back(c.width);
    return columnWidthsText(w);
}

void ListBoxModel::setColumnWidths(const QString& text) {
    const auto parsed = parseColumnWidths(text);   // throws before anything changes
    // Columns beyond the end of the list get the default width, and entries beyond the last column
    // are ignored.
    for (size_t i = 0; i < columns_.size(); ++i)
        columns_[i].width = i < parsed.size() ? parsed[i] : ColumnWidth{};
    emit columnWidthsChanged();
}

ColumnWidth ListBoxModel::columnWidth(int column) const {
    checkColumn(column, "ColumnWidth");
    return columns_[size_t(column)].width;
}

void ListBoxModel::setColumnWidth(int column, const QString& entry) {
    checkColumn(column, "ColumnWidth");
    columns_[size_t(column)].width = ColumnWidth::parse(entry);
    emit columnWidthsChanged();
}

std::vector<int> ListBoxModel::actualWidths(int totalWidth) const {
    std::vector<ColumnWidth> w;
    for (const auto& c : columns_)
        w.push_back(c.width);
    return layoutColumnWidths(w, totalWidth);
}

// A dragged share column stays a share: its weight is scaled by new over old width and rounded to
// two decimals. Weight 1 at 100 points dragged to 150 becomes 1.5. A column dragged to 0, or one
// that now has no width to scale from, becomes fixed instead.
void ListBoxModel::userResizedColumn(int column, int points, int totalWidth) {
    checkColumn(column, "ColumnWidth");
    auto& w = columns_[size_t(column)].width;
    points = std::max(0, points);
    const int now = actualWidths(totalWidth)[size_t(column)];
    if (w.kind == ColumnWidth::Share && now > 0 && points > 0)
        w.value = std::round(w.value * points / now * 100) / 100;
    else
        w = {ColumnWidth::Fixed, double(points)};
    emit columnWidthsChanged();
}

int ListBoxModel::columnAlignment(int column) const {
    checkColumn(column, "ColumnAlignment");
    return columns_[size_t(column)].alignment;
}

void ListBoxModel::setColumnAlignment(int column, int alignment) {
    checkColumn(column, "ColumnAlignment");
    // AlignDefault is a cell's way of deferring to its column. The column has nothing further to
    // defer to, so it is stored here as AlignLeft.
    columns_[size_t(column)].alignment = alignment == AlignDefault ? AlignLeft : alignment;
    // An empty list has no valid indexes to name in the signal.
    if (rowCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int ListBoxModel::columnAlignmentOffset(int column) const {
    checkColumn(column, "ColumnAlignmentOffset");
    return columns_[size_t(column)].alignmentOffset;
}

void ListBoxModel::setColumnAlignmentOffset(int column, int points) {
    checkColumn(column, "ColumnAlignmentOffset");
    columns_[size_t(column)].alignmentOffset = points;
    if (rowCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int ListBoxModel::columnType(int column) const {
    checkColumn(column, "ColumnType");
    return columns_[size_t(column)].type;
}

void ListBoxModel::setColumnType(int column, int type) {
    checkColumn(column, "ColumnType");
    // Same rule as for alignment: effectiveCellType() falls back on this value, so TypeDefault is
    // turned into a real type before it is stored.
    columns_[size_t(column)].type = type == TypeDefault ? TypeNormal : type;
    if (rowCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ListBoxModel::removeColumn(int column) {
    checkColumn(column, "RemoveColumn");
    if (columnCount() == 1) {
        // A list keeps one column; removing it empties its cells.
        beginResetModel();
        columns_[0] = Column{};
        for (auto& r : rows_)
            r->cells.clear();
        sortedColumn_ = -1;
        endResetModel();
        emit columnWidthsChanged();
        return;
    }
    beginRemoveColumns({}, column, column);
    columns_.erase(columns_.begin() + column);
    // Rows store cells just up to their last filled one, so a row may have nothing at this column
    // to erase.
    for (auto& r : rows_)
        if (size_t(column) < r->cells.size())
            r->cells.erase(r->cells.begin() + column);
    // The sorted column follows its content: removing column 1 while column 3 is sorted leaves 2
    // as the sorted one, and removing the sorted column itself leaves none.
    if (sortedColumn_ == column)
        sortedColumn_ = -1;
    else if (sortedColumn_ > column)
        --sortedColumn_;
    endRemoveColumns();
    emit columnWidthsChanged();
}

// --- rows -------------------------------------------------------------------------------

ListBoxModel::Row ListBoxModel::makeRow(const QStringList& cells, int depth, bool folder) const {
    Row r;
    // Cells past the last one with text are left out until they get some.
    size_t n = std::min(columns_.size(), size_t(cells.size()));
    // {"a", "", ""} is stored as a single cell, while {"a", "", "b"} keeps all three because the
    // empty one has text after it.
    while (n > 0 && cells[qsizetype(n - 1)].isEmpty())
        --n;
    r.cells.resize(n);
    for (size_t i = 0; i < n; ++i) {
        r.cells[i].text = cells[qsizetype(i)];
        // Under a text source, a text given with the row has to be marked as its own or the
        // source's would be shown. Empty texts stay unmarked and so read from the source.
        if (source_.text && !r.cells[i].text.isEmpty())
            r.cells[i].edit().ownText = true;
    }
    r.depth = std::max(0, depth);
    r.folder = folder;
    return r;
}

// The one place that inserts with row signals; it renumbers the selection and the open expansions
// but leaves `lastIndex_` to placeRow(). `at` must lie between 0 and the row count.
void ListBoxModel::insertRowAt(int at, Row r) {
    beginInsertRows({}, at, at);
    const bool on = r.selected;
    rows_.insert(rows_.begin() + at, std::make_unique<Row>(std::move(r)));
    // Selected rows from `at` on move down by one, which leaves room at `pos` for the new row
    // without losing the order. Inserting a selected row at 2 turns {1, 4} into {1, 2, 5}.
    auto pos = std::lower_bound(selection_.begin(), selection_.end(), at);
    for (auto it = pos; it != selection_.end(); ++it)
        ++*it;
    if (on)
        selection_.insert(pos, at);
    for (auto& e : expansions_) {
        if (e.folder >= at)
            ++e.folder;
        // Counting an insertion at `insertAt` itself moves the mark past the new row, so rows
        // added one after another during an expansion keep the order they were added in.
        if (e.insertAt >= at)
            ++e.insertAt;
    }
    endInsertRows();
}

// Removes exactly the rows given and checks no bounds; callers widen the run first so that no
// descendants are left without their parent.
void ListBoxModel::removeRowsAt(int first, int count) {
    if (count <= 0)
        return;
    const auto from = std::lower_bound(selection_.begin(), selection_.end(), first);
    const auto to = std::lower_bound(from, selection_.end(), first + count);
    const bool hadSelected = from != to;
    beginRemoveRows({}, first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    // The removed rows leave the selection and later ones move up: with {1, 3, 6}, removing three
    // rows from 2 on leaves {1, 3}, the 3 being the former row 6.
    for (auto it = selection_.erase(from, to); it != selection_.end(); ++it)
        *it -= count;
    // An expansion handler may remove rows, even its own folder. A removed folder is marked -1,
    // which makes addPosition() add at depth 0, and a mark inside the removed run falls back to
    // where the run began.
    for (auto& e : expansions_) {
        if (e.folder >= first + count)
            e.folder -= count;
        else if (e.folder >= first)
            e.folder = -1;
        if (e.insertAt >= first + count)
            e.insertAt -= count;
        else if (e.insertAt > first)
            e.insertAt = first;
    }
    if (lastIndex_ >= rowCount())
        lastIndex_ = rowCount() - 1;
    endRemoveRows();
    if (hadSelected)
        changed();
}

// During an expansion, new rows go below the descendants of the innermost folder being filled and
// one level deeper than it; otherwise they go to the end of the list at depth 0.
int ListBoxModel::addPosition(int& depth) const {
    if (!expansions_.empty()) {
        const auto& e = expansions_.back();
        depth = e.folder >= 0 ? rows_[size_t(e.folder)]->depth + 1 : 0;
        return e.insertAt;
    }
    depth = 0;
    return rowCount();
}

void ListBoxModel::placeRow(Row r, int at) {
    insertRowAt(at, std::move(r));
    lastIndex_ = at;
}

void ListBoxModel::addRow(const QString& text) {
    addRow(listOf({text}));
}

void ListBoxModel::addRow(const QStringList& cells) {
    int depth = 0;
    const int at = addPosition(depth);
    placeRow(makeRow(cells, depth, false), at);
}

void ListBoxModel::addFolder(const QString& text) {
    int depth = 0;
    const int at = addPosition(depth);
    placeRow(makeRow({text}, depth, true), at);
}

void ListBoxModel::insertRow(int row, const QString& text, int indent) {
    // Positions outside the list are pulled to its start or end instead of throwing, unlike in the
    // calls that address an existing row.
    placeRow(makeRow({text}, indent, false), std::clamp(row, 0, rowCount()));
}

void ListBoxModel::insertFolder(int row, const QString& text, int indent) {
    placeRow(makeRow({text}, indent, true), std::clamp(row, 0, rowCount()));
}

void ListBoxModel::removeRow(int row) {
    checkRow(row, "RemoveRow");
    removeRowsAt(row, 1 + descendantCount(row));
}

// Widens the run from `first` up to but not including `end` so that it takes whole subtrees. With
// depths 1, 0, 1, 1, 0, a run of the first two rows has shallowest depth 0 and grows to end at 4,
// taking in the children of the second row.
int ListBoxModel::blockEnd(int first, int end) const {
    // A row after the run is shown inside it when it lies deeper than the
    // run's shallowest row: that row's children reach past the run.
    int shallowest = rows_[size_t(first)]->depth;
    for (int i = first + 1; i < end; ++i)
        shallowest = std::min(shallowest, rows_[size_t(i)]->depth);
    while (end < rowCount() && rows_[size_t(end)]->depth > shallowest)
        ++end;
    return end;
}

void ListBoxModel::removeRows(int first, int count) {
    if (count <= 0)
        return;
    // Both ends are checked before anything is removed, so a run that reaches past the list throws
    // and leaves the rows as they were.
    checkRow(first, "RemoveRows");
    checkRow(first + count - 1, "RemoveRows");
    removeRowsAt(first, blockEnd(first, first + count) - first);
}

void ListBoxModel::deleteAllRows() {
    if (rows_.empty())
        return;
    bool hadSelected = selCount() > 0;
    beginResetModel();
    rows_.clear();
    selection_.clear();
    // The entries are reset but not dropped, because each setExpanded() still running takes one
    // off when its handler returns. Rows that handler adds from now on start at row 0 and depth 0.
    for (auto& e : expansions_)
        e = {-1, 0};
    lastIndex_ = -1;
    endResetModel();
    if (hadSelected)
        changed();
}

// Column -1 stands for the whole row, its texts joined by tabs; setCell() takes the same form
// back.
QString ListBoxModel::cell(int row, int column) const {
    if (column == -1) {
        checkRow(row, "Cell");
        QStringList texts;
        for (int c = 0; c < columnCount(); ++c)
            texts << textAt(row, c);
        return texts.join(QLatin1Char('\t'));
    }
    checkCell(row, column, "Cell");
    return textAt(row, column);
}

// The cell's own text wins over the source, and without a text source the stored text is used
// whatever the mark says. So a text stored before a source was set gives way to the source.
QString ListBoxModel::textAt(int row, int column) const {
    const Cell& c = cellAt(row, column);
    if (source_.text && !(c.extra && c.extra->ownText))
        return source_.text(row, column);
    return c.text;
}

// A source can tell just checked from unchecked; the indeterminate state comes from a state set on
// the cell itself.
int ListBoxModel::stateAt(int row, int column) const {
    const Cell& c = cellAt(row, column);
    if (source_.check && !(c.extra && c.extra->ownState))
        return source_.check(row, column) ? Checked : Unchecked;
    return c.state();
}

// Emits nothing, so that setCell() can write several columns and signal the row once.
void ListBoxModel::setText(int row, int column, const QString& text) {
    if (source_.text) {
        Cell& c = cellFor(row, column);
        c.text = text;
        // Marked even when the text is empty: clearing a cell under a source shows it blank
        // instead of bringing the source's text back.
        c.edit().ownText = true;
        return;
    }
    // An empty text past the row's last cell is already what the cell reads.
    if (!text.isEmpty() || size_t(column) < rows_[size_t(row)]->cells.size())
        cellFor(row, column).text = text;
}

void ListBoxModel::setState(int row, int column, int state) {
    Cell::Extra& e = cellFor(row, column).edit();
    e.state = state;
    // The mark is set just when there is a check source to override. A state set without one gives
    // way to a source that is set later.
    e.ownState = bool(source_.check);
    emit dataChanged(index(row, column), index(row, column));
}

void ListBoxModel::setCellSource(CellSource source) {
    // A new source can change the text and state of any cell, so views are told to read everything
    // again.
    beginResetModel();
    source_ = std::move(source);
    endResetModel();
}

// Unlike setCellSource(), this emits no signal; cells fall back on their stored texts and states
// the next time they are read.
void ListBoxModel::forgetCellSource() noexcept {
    source_.text = nullptr;
    source_.check = nullptr;
}

bool ListBoxModel::hasOwnText(int row, int column) const {
    checkCell(row, column, "HasOwnText");
    const Cell& c = cellAt(row, column);
    return !source_.text || (c.extra && c.extra->ownText);
}

// Gives one row, or with -1 the whole list, back to the source by dropping the cells' own texts
// and marks. Tags, types and alignments stay.
void ListBoxModel::useSource(int row) {
    if (row != -1)
        checkRow(row, "UseSource");
    const int first = row == -1 ? 0 : row, end = row == -1 ? rowCount() : row + 1;
    // With -1 on an empty list there is no row to signal.
    if (first >= end)
        return;
    for (int r = first; r < end; ++r) {
        for (Cell& c : rows_[size_t(r)]->cells) {
            if (!c.extra)
                continue;
            // Just texts that were overriding the source are cleared. The check state keeps its
            // value, which is read again if there is no check source.
            if (c.extra->ownText)
                c.text.clear();
            c.extra->ownText = false;
            c.extra->ownState = false;
        }
    }
    if (columnCount() > 0)
        emit dataChanged(index(first, 0), index(end - 1, columnCount() - 1));
}

void ListBoxModel::setCell(int row, int column, const QString& text) {
    if (column == -1) {
        checkRow(row, "Cell");
        const QStringList fields = text.split(QLatin1Char('\t'));
        // Fields beyond the last column are dropped, and columns the text has no field for keep
        // what they had: "a\tb" in a list of three columns leaves the third untouched.
        const int n = std::min(int(fields.size()), columnCount());
        for (int c = 0; c < n; ++c)
            setText(row, c, fields[c]);
        emitRowChanged(row);
        return;
    }
    checkCell(row, column, "Cell");
    setText(row, column, text);
    emit dataChanged(index(row, column), index(row, column));
}

QVariant ListBoxModel::cellTag(int row, int column) const {
    checkCell(row, column, "CellTag");
    return cellAt(row, column).tag();
}

void ListBoxModel::setCellTag(int row, int column, const QVariant& tag) {
    checkCell(row, column, "CellTag");
    cellFor(row, column).edit().tag = tag;
}

QVariant ListBoxModel::rowTag(int row) const {
    checkRow(row, "RowTag");
    return rows_[size_t(row)]->tag;
}

void ListBoxModel::setRowTag(int row, const QVariant& tag) {
    checkRow(row, "RowTag");
    rows_[size_t(row)]->tag = tag;
}

int ListBoxModel::cellType(int row, int column) const {
    checkCell(row, column, "CellType");
    return cellAt(row, column).type();
}

void ListBoxModel::setCellType(int row, int column, int type) {
    checkCell(row, column, "CellType");
    cellFor(row, column).edit().type = type;
    emit dataChanged(index(row, column), index(row, column));
}

// TypeDefault on the cell means that the column decides.
int ListBoxModel::effectiveCellType(int row, int column) const {
    const int t = cellType(row, column);
    return t != TypeDefault ? t : columns_[size_t(column)].type;
}

bool ListBoxModel::cellCheck(int row, int column) const {
    checkCell(row, column, "CellCheck");
    return stateAt(row, column) == Checked;
}

void ListBoxModel::setCellCheck(int row, int column, bool checked) {
    checkCell(row, column, "CellCheck");
    setState(row, column, checked ? Checked : Unchecked);
}

int ListBoxModel::cellState(int row, int column) const {
    checkCell(row, column, "CellState");
    return stateAt(row, column);
}

void ListBoxModel::setCellState(int row, int column, int state) {
    checkCell(row, column, "CellState");
    // Checked here because data() would show an unknown number as unchecked.
    if (state < Unchecked || state > Indeterminate)
        throw InvalidArgumentException(
            QStringLiteral("CellState: %1 is not a check state (0 unchecked, 1 checked, 2 indeterminate).").arg(state));
    setState(row, column, state);
}

// An indeterminate cell becomes checked, as does an unchecked one.
void ListBoxModel::toggleCellCheck(int row, int column) {
    setCellState(row, column, cellState(row, column) == Checked ? Unchecked : Checked);
}

int ListBoxModel::cellAlignment(int row, int column) const {
    checkCell(row, column, "CellAlignment");
    return cellAt(row, column).alignment();
}

void ListBoxModel::setCellAlignment(int row, int column, int alignment) {
    checkCell(row, column, "CellAlignment");
    cellFor(row, column).edit().alignment = alignment;
    emit dataChanged(index(row, column), index(row, column));
}

int ListBoxModel::effectiveAlignment(int row, int column) const {
    const int a = cellAlignment(row, column);
    return a != AlignDefault ? a : columns_[size_t(column)].alignment;
}

// --- hierarchy ----------------------------------------------------------------------------

int ListBoxModel::rowDepth(int row) const {
    checkRow(row, "RowDepth");
    return rows_[size_t(row)]->depth;
}

bool ListBoxModel::rowIsFolder(int row) const {
    checkRow(row, "RowIsFolder");
    return rows_[size_t(row)]->folder;
}

void ListBoxModel::setRowIsFolder(int row, bool folder) {
    checkRow(row, "RowIsFolder");
    rows_[size_t(row)]->folder = folder;
    emitRowChanged(row);
}

bool ListBoxModel::expanded(int row) const {
    checkRow(row, "Expanded");
    return rows_[size_t(row)]->expanded;
}

// Rows that are not folders, and folders already in the wanted state, are left alone without
// calling a handler. Expanding lets `onExpandRow` add the children; collapsing removes them.
void ListBoxModel::setExpanded(int row, bool on) {
    checkRow(row, "Expanded");
    Row& r = *rows_[size_t(row)];
    if (!r.folder || r.expanded == on)
        return;
    // The flag turns before the handlers run, so a handler that asks for the same state again
    // returns at the test above instead of recursing.
    r.expanded = on;
    emitRowChanged(row);
    if (on) {
        // While this entry is on top, addRow() and addFolder() fill this folder. With the folder
        // at row 3 and two descendants there already, the first new row goes to 6 and the next to
        // 7.
        expansions_.push_back({row, row + 1 + descendantCount(row)});
        // The entry is taken off by a destructor so that it also goes when the handler throws;
        // otherwise later rows would still be added to this folder. A folder expanded from within
        // the handler puts its entry on top and takes it off first.
        struct Pop {
            std::vector<Expansion>& v;
            ~Pop() { v.pop_back(); }
        } pop{expansions_};
        if (onExpandRow)
            onExpandRow(row);
        return;
    }
    // The handler removes the rows it put in; a row shown inside a collapsed
    // folder would be a row nobody owns, so what it leaves goes too.
    if (onCollapseRow)
        onCollapseRow(row);
    // The handler may have removed this row or expanded it again, so the row is looked up and
    // tested anew; `r` may no longer refer to a living row.
    if (row < rowCount() && rows_[size_t(row)]->folder && !rows_[size_t(row)]->expanded)
        removeRowsAt(row + 1, descendantCount(row));
}

// The nearest row above with a smaller depth, whether or not it is marked as a folder; -1 for a
// row at the top level.
int ListBoxModel::parentRow(int row) const {
    checkRow(row, "ParentRow");
    const int d = rows_[size_t(row)]->depth;
    for (int i = row - 1; i >= 0; --i)
        if (rows_[size_t(i)]->depth < d)
            return i;
    return -1;
}

// Counts every level below the row, not just its children: with depths 0, 1, 2, 1, 0 the first row
// has 3 descendants and the second has 1.
int ListBoxModel::descendantCount(int row) const {
    checkRow(row, "DescendantCount");
    const int d = rows_[size_t(row)]->depth;
    int n = 0;
    while (row + 1 + n < rowCount() && rows_[size_t(row + 1 + n)]->depth > d)
        ++n;
    return n;
}

// --- selection ------------------------------------------------------------------------------

void ListBoxModel::setMultipleSelection(bool on) {
    multiple_ = on;
    // Several selected rows are cut down to the first of them, which is what listIndex() returns.
    if (!on && selCount() > 1)
        setListIndex(listIndex());
}

bool ListBoxModel::selected(int row) const {
    checkRow(row, "Selected");
    return rows_[size_t(row)]->selected;
}

// In a single-selection list, selecting a row first turns the others off. However many rows
// change, the handler runs once at the end, and not at all when nothing changed.
void ListBoxModel::setSelected(int row, bool on) {
    checkRow(row, "Selected");
    bool any = false;
    if (on && !multiple_) {
        // A copy, because the loop erases from `selection_` as it goes.
        const std::vector<int> others = selection_;
        for (const int i : others) {
            if (i != row) {
                rows_[size_t(i)]->selected = false;
                selection_.erase(std::lower_bound(selection_.begin(), selection_.end(), i));
                emitRowChanged(i);
                any = true;
            }
        }
    }
    if (rows_[size_t(row)]->selected != on) {
        rows_[size_t(row)]->selected = on;
        const auto at = std::lower_bound(selection_.begin(), selection_.end(), row);
        if (on)
            selection_.insert(at, row);
        else
            selection_.erase(at);
        emitRowChanged(row);
        any = true;
    }
    if (any)
        changed();
}

int ListBoxModel::selCount() const {
    return int(selection_.size());
}

// The topmost selected row, found without a search because `selection_` is kept ascending.
int ListBoxModel::listIndex() const {
    return selection_.empty() ? -1 : selection_.front();
}

// For changes made to `rows_` directly, without insertRowAt() and removeRowsAt(), which keep the
// list current themselves. The flags on the rows are what counts.
void ListBoxModel::rebuildSelection() {
    selection_.clear();
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[size_t(i)]->selected)
            selection_.push_back(i);
}

// Leaves `row` as the sole selected row, even in a multiple-selection list; a negative row clears
// the selection. Setting the row that is already the only one selected signals nothing.
void ListBoxModel::setListIndex(int row) {
    if (row >= rowCount())
        throw OutOfBoundsException(
            QStringLiteral("ListIndex: row %1 is not in the list (%2 rows).").arg(row).arg(rowCount()));
    // The rows whose flag turns: the selected ones but `row`, and `row`.
    std::vector<int> turning;
    for (const int i : selection_)
        if (i != row)
            turning.push_back(i);
    if (row >= 0 && !rows_[size_t(row)]->selected)
        turning.insert(std::lower_bound(turning.begin(), turning.end(), row), row);
    // Put in its final form before the first signal, so a slot that asks for selCount() or
    // listIndex() gets the new answer.
    selection_.clear();
    if (row >= 0)
        selection_.push_back(row);
    for (const int i : turning) {
        rows_[size_t(i)]->selected = i == row;
        emitRowChanged(i);
    }
    if (!turning.empty())
        changed();
}

void ListBoxModel::deselectAll() {
    setListIndex(-1);
}

// --- sorting ----------------------------------------------------------------------------------

void ListBoxModel::setSortedColumn(int column) {
    // Just records the column for the heading and for sort(); no rows move here. A column outside
    // the list means none.
    sortedColumn_ = column >= 0 && column < columnCount() ? column : -1;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int ListBoxModel::columnSortDirection(int column) const {
    checkColumn(column, "ColumnSortDirection");
    return columns_[size_t(column)].sortDirection;
}

void ListBoxModel::setColumnSortDirection(int column, int direction) {
    checkColumn(column, "ColumnSortDirection");
    columns_[size_t(column)].sortDirection = direction;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// A handler that returns true has dealt with the press, and nothing is sorted here. Otherwise a
// press on the sorted column reverses it, while a newly chosen column keeps the direction it was
// given, or ascends if it had none.
void ListBoxModel::pressHeader(int column) {
    checkColumn(column, "PressHeader");
    if (onHeaderPressed && onHeaderPressed(column))
        return;
    auto& dir = columns_[size_t(column)].sortDirection;
    if (sortedColumn_ == column)
        dir = dir == SortDescending ? SortAscending : SortDescending;
    else if (dir == SortNone)
        dir = SortAscending;
    setSortedColumn(column);
    sort();
}

// The keys are indexed by row number, so they hold just while the rows stay put, which sort() sees
// to. The result is cut to -1, 0 or 1, which compareBlocks() can negate without overflow.
int ListBoxModel::defaultCompare(int row1, int row2, int column) const {
    if (column == sortKeysColumn_ && !sortKeys_.empty()) {
        const int c = compareText(sortKeys_[size_t(row1)], sortKeys_[size_t(row2)]);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const int c = compareText(cell(row1, column), cell(row2, column));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int ListBoxModel::compareBlocks(int row1, int row2, int column, int direction) {
    int result = 0;
    // The handler decides the pair if it returns true; its result is taken as ascending and turned
    // round below for a descending column.
    if (!(onCompareRows && onCompareRows(row1, row2, column, result)))
        result = defaultCompare(row1, row2, column);
    return direction == SortDescending ? -result : result;
}

// Appends the row numbers from `first` up to `end` to `order` in sorted sequence, moving no rows.
// Siblings are compared by their head rows and take their descendants along, then each block's
// inside is sorted the same way. For B, its children b2 and b1, then A, an alphabetical sort gives
// 3, 0, 2, 1.
void ListBoxModel::sortRange(int first, int end, int depth, int column, int direction,
                             std::vector<int>& order) {
    struct Block {
        int head, end;
    };
    std::vector<Block> blocks;
    for (int i = first; i < end;) {
        int j = i + 1;
        while (j < end && rows_[size_t(j)]->depth > rows_[size_t(i)]->depth)
            ++j;
        blocks.push_back({i, j});
        i = j;
    }
    // Stable, so equal rows keep their order. Descending works by negating the comparison rather
    // than reversing the outcome, which keeps ties in order there too.
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) {
        return compareBlocks(a.head, b.head, column, direction) < 0;
    });
    for (const auto& b : blocks) {
        order.push_back(b.head);
        if (b.end > b.head + 1)
            sortRange(b.head + 1, b.end, depth + 1, column, direction, order);
    }
}

void ListBoxModel::sort() {
    const int column = sortedColumn_;
    if (column < 0 || column >= columnCount() || rows_.empty())
        return;
    // A handler that returns true has sorted the rows by its own means.
    if (onSortColumn && onSortColumn(column))
        return;
    std::vector<int> order;
    order.reserve(rows_.size());
    // The comparison reads the rows where they stand; they move only after
    // the whole order is known. Texts read from a source are read once a
    // row, not at every comparison.
    struct DropKeys {
        // Clears the keys on every way out, including an exception from a comparison; keys left
        // behind would be matched to the wrong rows later.
        ListBoxModel& m;
        ~DropKeys() {
            m.sortKeys_ = {};
            m.sortKeysColumn_ = -1;
        }
    } dropKeys{*this};
    if (source_.text) {
        sortKeys_.reserve(rows_.size());
        for (int r = 0; r < rowCount(); ++r)
            sortKeys_.push_back(textAt(r, column));
        sortKeysColumn_ = column;
    }
    sortRange(0, rowCount(), 0, column, columns_[size_t(column)].sortDirection, order);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // `order` maps new places to old rows and `newPlace` the reverse: order 3, 0, 2, 1 gives new
    // places 1, 3, 2, 0 for rows 0 to 3. Stored row numbers are translated through `newPlace`.
    std::vector<int> newPlace(rows_.size());
    std::vector<std::unique_ptr<Row>> sorted;
    sorted.reserve(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newPlace[size_t(order[i])] = int(i);
        sorted.push_back(std::move(rows_[size_t(order[i])]));
    }
    rows_ = std::move(sorted);
    if (lastIndex_ >= 0)
        lastIndex_ = newPlace[size_t(lastIndex_)];
    for (int& i : selection_)
        i = newPlace[size_t(i)];
    // The translated numbers are no longer ascending, which the binary searches and listIndex()
    // rely on.
    std::sort(selection_.begin(), selection_.end());
    // Read after layoutAboutToBeChanged, since views may create persistent indexes in answer to
    // it. They must be moved before layoutChanged so that current item and selection stay with
    // their rows.
    const auto persistent = persistentIndexList();
    QModelIndexList moved;
    for (const auto& p : persistent)
        moved << index(newPlace[size_t(p.row())], p.column());
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- moving rows -------------------------------------------------------------------------------

std::vector<int> ListBoxModel::selectedBlocks() const {
    std::vector<int> heads;
    for (int i = 0; i < rowCount();) {
        if (rows_[size_t(i)]->selected) {
            heads.push_back(i);
            i += 1 + descendantCount(i);
        } else {
            ++i;
        }
    }
    return heads;
}

// Takes the selected blocks out and puts them back together, in their old order, under `parentRow`
// or at the top level if that is no folder. Both positions are counted in the list as it stands
// once the blocks are out.
void ListBoxModel::moveSelectedRows(int newPosition, int parentRow) {
    const auto heads = selectedBlocks();
    if (heads.empty())
        return;
    // Take the blocks out, each with its rows at depths relative to its head.
    std::vector<std::vector<Row>> blocks;
    for (int h : heads) {
        std::vector<Row> b;
        const int n = 1 + descendantCount(h);
        const int d = rows_[size_t(h)]->depth;
        for (int i = h; i < h + n; ++i) {
            b.push_back(*rows_[size_t(i)]);
            b.back().depth -= d;
        }
        blocks.push_back(std::move(b));
    }
    beginResetModel();
    // Removed from the last block to the first, so that the row numbers of the blocks still to
    // come stay right.
    for (auto it = heads.rbegin(); it != heads.rend(); ++it) {
        int n = 1;
        while (*it + n < rowCount() && rows_[size_t(*it + n)]->depth > rows_[size_t(*it)]->depth)
            ++n;
        rows_.erase(rows_.begin() + *it, rows_.begin() + *it + n);
    }
    int base = 0, first = 0, end = rowCount();
    if (parentRow >= 0 && parentRow < rowCount() && rows_[size_t(parentRow)]->folder) {
        Row& p = *rows_[size_t(parentRow)];
        // Moved heads become direct children of the folder, and their place is limited to the
        // folder's own run of descendants.
        base = p.depth + 1;
        first = parentRow + 1;
        int n = 0;
        while (first + n < rowCount() && rows_[size_t(first + n)]->depth > p.depth)
            ++n;
        end = first + n;
        if (!p.expanded) {
            // A collapsed folder shows no children; the moved rows become
            // visible inside it.
            p.expanded = true;
            newPosition = first;
        }
    }
    int at = std::clamp(newPosition, first, end);
    // Land between siblings, never inside another row's children.
    while (at < end && rows_[size_t(at)]->depth > base)
        ++at;
    const int firstMoved = at;
    for (auto& b : blocks) {
        for (auto& r : b) {
            // Depths were stored relative to the block's head, so adding the base keeps the shape
            // of the subtree at its new level.
            r.depth += base;
            rows_.insert(rows_.begin() + at, std::make_unique<Row>(std::move(r)));
            ++at;
        }
    }
    lastIndex_ = firstMoved;
    expansions_.clear();
    // The copies carry their selected flags along, but the row numbers have changed.
    rebuildSelection();
    endResetModel();
}

// --- item model ------------------------------------------------------------------------------------

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    // Zero below any item: to Qt this is a plain table, and views learn of the hierarchy through
    // DepthRole, FolderRole and ExpandedRole.
    return parent.isValid() ? 0 : rowCount();
}

int ListBoxModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Row& r = *rows_[size_t(index.row())];
    const Cell& c = cellAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return textAt(index.row(), index.column());
    case Qt::CheckStateRole:
        // Cells of other types answer with an empty value, which tells Qt's delegates to draw no
        // check box.
        if (effectiveCellType(index.row(), index.column()) == TypeCheckBox) {
            const int state = stateAt(index.row(), index.column());
            return state == Checked ? Qt::Checked : state == Indeterminate ? Qt::PartiallyChecked : Qt::Unchecked;
        }
        return {};
    case Qt::TextAlignmentRole: {
        const int a = effectiveAlignment(index.row(), index.column());
        const Qt::Alignment h = a == AlignCenter  ? Qt::AlignHCenter
                                : a == AlignRight ? Qt::AlignRight
                                                  : Qt::AlignLeft;
        return int(h | Qt::AlignVCenter);
    }
    case DepthRole:
        return r.depth;
    case FolderRole:
        return r.folder;
    case ExpandedRole:
        return r.expanded;
    case SelectedRole:
        return r.selected;
    case CellTypeRole:
        return effectiveCellType(index.row(), index.column());
    case CellTagRole:
        return c.tag();
    case RowTagRole:
        return r.tag;
    default:
        return {};
    }
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[size_t(section)].heading;
    if (role == Qt::TextAlignmentRole) {
        // Headings follow the alignment of their column; one set on a single cell has no effect
        // here.
        const int a = columns_[size_t(section)].alignment;
        return int((a == AlignCenter ? Qt::AlignHCenter : a == AlignRight ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    }
    return {};
}

} // namespace fw
