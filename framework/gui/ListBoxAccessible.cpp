/*
 * Presents a list box to screen readers as a table, building a small interface for a cell only
 * when one is asked for. The table turns child numbers, screen points or table columns into a row
 * and a list column, and cell() finds or makes the interface and keeps its id under a packed key.
 * A cell holds just the view and its position, and reads text, state and selection from the list
 * through the table at each call. Since positions go stale when rows or columns move, the model's
 * structural signals discard every cell, while a data change keeps them and announces new names.
 */
#include "framework/gui/ListBoxAccessible.h"

#include <algorithm>
#include <utility>

#include <QAccessibleEvent>
#include <QHeaderView>
#include <QTreeView>

#include "framework/gui/Accessibility.h"
#include "framework/gui/ListBox.h"

namespace fw {

namespace {

// Packs a position into one key: row + 1 in the high 32 bits, the column in the low 32. The shift
// by one keeps the heading's row -1 from going negative: the heading gives 0 in the high half, row
// 2 gives 3. cellsChanged unpacks it the same way, so the two must change together.
quint64 cellKey(int row, int column) { return (quint64(quint32(row + 1)) << 32) | quint32(column); }

// One cell of a list box's table, or of its heading (row -1).
class ListBoxCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ListBoxCellAccessible(QTreeView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // There is no lower bound to test, as cell() makes none below row -1 or column 0. A cell turns
    // invalid when the list is gone or has shrunk past its position.
    bool isValid() const override {
        const ListBoxAccessible* t = owner();
        return t && t->list() && row_ < t->rowCount() && column_ < t->list()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only the name is answered; other kinds of text come back empty. Heading cells read the
    // heading, row cells the wording of spokenCell.
    QString text(QAccessible::Text t) const override {
        const ListBoxAccessible* table = owner();
        if (t != QAccessible::Name || !table || !table->list() || !isValid())
            return {};
        ListBox* list = table->list();
        return row_ < 0 ? list->heading(column_) : list->spokenCell(row_, column_);
    }

    QAccessible::Role role() const override {
        if (row_ < 0)
            return QAccessible::ColumnHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const ListBoxAccessible* table = owner();
        if (!table || !table->list() || !isValid())
            return s;
        ListBox* list = table->list();
        if (row_ < 0) {
            s.invisible = !list->hasHeading();
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = list->selected(row_);
        // Focus goes by row, because keyRow names no column: each cell of the keyboard's row
        // reports it while the view has the focus.
        s.focused = view_->hasFocus() && row_ == list->keyRow();
        const QRect r = view_->visualRect(view_->model()->index(row_, column_));
        // The rectangle is empty for a hidden column and lies outside the viewport for a row
        // scrolled away; both count as invisible.
        s.invisible = r.isEmpty() || !view_->viewport()->rect().intersects(r);
        s.offscreen = s.invisible;
        return s;
    }

    QRect rect() const override {
        if (!view_ || !isValid())
            return {};
        // The heading is a widget of its own, so its cells are mapped through it. visualRect below
        // answers in viewport coordinates, which is why the rows' cells go through the viewport
        // and not the view.
        if (row_ < 0) {
            QHeaderView* h = view_->header();
            const QPoint at = h->mapToGlobal(QPoint(h->sectionViewportPosition(column_), 0));
            return {at, QSize(h->sectionSize(column_), h->height())};
        }
        const QRect r = view_->visualRect(view_->model()->index(row_, column_));
        return {view_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast must be made here: with two base classes the table-cell part sits at another
        // address than this, and a bare void pointer could not be adjusted later.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // The cell in the table.
    bool isSelected() const override {
        const ListBoxAccessible* t = owner();
        return row_ >= 0 && t && t->list() && isValid() && t->list()->selected(row_);
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // Among the columns shown; -1 for one hidden.
    int columnIndex() const override {
        // With list columns 0, 4 and 7 shown, a cell of column 4 answers 1.
        const ListBoxAccessible* t = owner();
        return t ? int(t->shownColumns().indexOf(column_)) : -1;
    }
    int rowIndex() const override { return row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const ListBoxAccessible* t = owner();
        if (row_ < 0 || !t)
            return {};
        return {t->cell(-1, column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const ListBoxAccessible* t = owner();
        if (row_ < 0 || !t || !t->list())
            return {};
        const int header = t->list()->rowHeaderColumn();
        // A cell of the naming column does not head itself, and a hidden naming column heads
        // nothing.
        if (header < 0 || header == column_ || !t->shownColumns().contains(header))
            return {};
        return {t->cell(row_, header)};
    }
    QAccessibleInterface* table() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }

private:
    // The list's own table, which holds this cell.
    const ListBoxAccessible* owner() const {
        // Looked up at each call and not stored, so a cell never holds a pointer to a table that
        // has been deleted. The result is null when the view is gone or its interface is of
        // another type.
        return view_ ? dynamic_cast<ListBoxAccessible*>(QAccessible::queryAccessibleInterface(view_.data())) : nullptr;
    }

    QPointer<QTreeView> view_;
    int row_, column_;
};

} // namespace

// The view is the context of the connections, but the lambdas capture this, so the handles are
// kept for the destructor to cut. A re-sort that reports layoutChanged drops the cells too, since
// each is tied to a row number.
ListBoxAccessible::ListBoxAccessible(QTreeView* view, ListBox* list)
    : QAccessibleWidget(view, QAccessible::Table), list_(list) {
    QAbstractItemModel* model = view->model();
    const auto drop = [this] { dropCells(); };
    connections_ << QObject::connect(model, &QAbstractItemModel::modelReset, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::rowsInserted, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::rowsMoved, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::columnsInserted, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::columnsRemoved, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::layoutChanged, view, drop)
                 << QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                                     [this](const QModelIndex& from, const QModelIndex& to) {
                                         cellsChanged(from.row(), from.column(), to.row(), to.column());
                                     });
}

ListBoxAccessible::~ListBoxAccessible() {
    // The view can outlive this interface; a signal left connected would then call into a deleted
    // object.
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    dropCells();
}

QTreeView* ListBoxAccessible::view() const { return static_cast<QTreeView*>(widget()); }

void* ListBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString ListBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    return QAccessibleWidget::text(t);
}

QList<int> ListBoxAccessible::shownColumns() const {
    QList<int> shown;
    if (!list_)
        return shown;
    const QHeaderView* header = view()->header();
    // Goes in the list's own column order, whatever order the header displays. A column the header
    // has no section for yet counts as shown.
    for (int c = 0; c < list_->columnCount(); ++c)
        if (c >= header->count() || !header->isSectionHidden(c))
            shown << c;
    return shown;
}

int ListBoxAccessible::columnCount() const { return int(shownColumns().size()); }
int ListBoxAccessible::rowCount() const { return list_ ? list_->rowCount() : 0; }

int ListBoxAccessible::allColumns() const { return list_ ? list_->columnCount() : 0; }

// The extra row is the heading: 3 rows of 9 columns make 36 children, the first 9 of them heading
// cells.
int ListBoxAccessible::childCount() const { return (rowCount() + 1) * allColumns(); }

QAccessibleInterface* ListBoxAccessible::child(int index) const {
    const int columns = allColumns();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    // With 9 columns, index 20 is row 20 / 9 - 1 = 1, column 20 % 9 = 2; indexes 0 to 8 give row
    // -1, the heading.
    return cell(index / columns - 1, index % columns);
}

// The inverse of child(). A cell tells its column among those shown, so it is turned back into the
// list's column first: with 0, 2 and 5 shown out of 9, row 1 and table column 1 give (1 + 1) * 9 +
// 2 = 20. A cell of a hidden column gets -1.
int ListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->parent() != this)
        return -1;
    auto* c = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!c)
        return -1;
    const int column = c->columnIndex();
    const QList<int> shown = shownColumns();
    if (column < 0 || column >= shown.size())
        return -1;
    return (c->rowIndex() + 1) * allColumns() + shown[column];
}

QAccessibleInterface* ListBoxAccessible::childAt(int x, int y) const {
    QTreeView* v = view();
    // The point comes in screen coordinates. The heading is tried first, as indexAt knows only the
    // viewport's rows; a point past the last column or row finds no cell.
    const QPoint inHeader = v->header()->mapFromGlobal(QPoint(x, y));
    if (v->header()->isVisible() && v->header()->rect().contains(inHeader)) {
        const int column = v->header()->logicalIndexAt(inHeader.x());
        return column >= 0 ? cell(-1, column) : nullptr;
    }
    const QModelIndex at = v->indexAt(v->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? cell(at.row(), at.column()) : nullptr;
}

// Registering hands the interface to Qt's cache, which owns it from then on; only the id is kept
// here, and it must be given back through deleteAccessibleInterface. Out-of-range positions give
// null and store nothing.
QAccessibleInterface* ListBoxAccessible::cell(int row, int column) const {
    if (row < -1 || row >= rowCount() || column < 0 || column >= allColumns())
        return nullptr;
    const quint64 key = cellKey(row, column);
    if (const auto found = cells_.constFind(key); found != cells_.constEnd())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* made = new ListBoxCellAccessible(view(), row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Takes a table column, counted among those shown, where cell() takes the list's. The heading is
// not a table row, so row -1 is refused.
QAccessibleInterface* ListBoxAccessible::cellAt(int row, int column) const {
    const QList<int> shown = shownColumns();
    return row < 0 || column < 0 || column >= shown.size() ? nullptr : cell(row, shown[column]);
}

QString ListBoxAccessible::columnDescription(int column) const {
    const QList<int> shown = shownColumns();
    return list_ && column >= 0 && column < shown.size() ? list_->heading(shown[column]) : QString();
}

QString ListBoxAccessible::rowDescription(int row) const {
    if (!list_ || row < 0 || row >= rowCount())
        return {};
    const int header = list_->rowHeaderColumn();
    // Uses the naming column's plain text even while that column is hidden, unlike rowHeaderCells,
    // which needs it shown.
    return header >= 0 && header < allColumns() ? list_->cell(row, header) : QString();
}

int ListBoxAccessible::selectedRowCount() const { return list_ ? list_->selCount() : 0; }
// Rows are selected whole: 2 selected rows with 3 columns shown make 6 cells, as many as
// selectedCells returns.
int ListBoxAccessible::selectedCellCount() const { return selectedRowCount() * columnCount(); }

QList<int> ListBoxAccessible::selectedRows() const {
    QList<int> rows;
    if (list_)
        for (int r : list_->selectedRows())
            rows << r;
    return rows;
}

QList<QAccessibleInterface*> ListBoxAccessible::selectedCells() const {
    QList<QAccessibleInterface*> found;
    const QList<int> shown = shownColumns();
    for (int r : selectedRows())
        for (int c : shown)
            found << cell(r, c);
    return found;
}

bool ListBoxAccessible::isRowSelected(int row) const {
    return list_ && row >= 0 && row < rowCount() && list_->selected(row);
}

bool ListBoxAccessible::selectRow(int row) {
    if (!list_ || row < 0 || row >= rowCount())
        return false;
    list_->setSelected(row, true);
    // True means the row was in range, even if it was already selected.
    return true;
}

bool ListBoxAccessible::unselectRow(int row) {
    if (!list_ || row < 0 || row >= rowCount())
        return false;
    list_->setSelected(row, false);
    return true;
}

// May come on top of a model signal for the same change; dropping an already empty table does
// nothing.
void ListBoxAccessible::modelChange(QAccessibleTableModelChangeEvent*) { dropCells(); }

void ListBoxAccessible::dropCells() {
    // The table is emptied before the deletions, so a lookup made meanwhile cannot find an id that
    // is about to go.
    const auto ids = std::exchange(cells_, {});
    for (QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}

void ListBoxAccessible::renewCell(int row, int column) {
    const auto found = cells_.find(cellKey(row, column));
    if (found == cells_.end())
        return;
    const QAccessible::Id id = *found;
    // Erased before the deletion, while the iterator is still good; the next cell() for this
    // position registers a fresh interface under its own id.
    cells_.erase(found);
    QAccessible::deleteAccessibleInterface(id);
}

void ListBoxAccessible::cellsChanged(int top, int left, int bottom, int right) {
    if (!accessibleClientListens())
        return;
    // Only the cells a reader has been given say so: the others it will
    // read as they are when it comes to them.
    for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it) {
        // Undoes cellKey: a high half of 3 is row 2. Heading keys decode to row -1, so changes
        // from row 0 down pass them by.
        const int row = int(it.key() >> 32) - 1;
        const int column = int(it.key() & 0xffffffffu);
        if (row < top || row > bottom || column < left || column > right)
            continue;
        // The event is built from the interface, since a cell has no QObject to name it by.
        QAccessibleEvent event(QAccessible::accessibleInterface(it.value()), QAccessible::NameChanged);
        sendAccessibleEvent(&event);
    }
}

} // namespace fw
