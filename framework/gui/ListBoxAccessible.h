#pragma once
// What a screen reader reads of a list box: a table of its rows and columns
// whose column headers are the heading's cells and whose row headers, where
// the list names a column for them, are that column's cells (the element's
// name heads its row); each cell is named as the list says (ListBox::
// spokenCell), and a cell whose text changes tells the reader so. Made by
// the accessibility factory when a client first asks for the list's view.
// The children are counted as Qt counts a tree view's: the heading's cells
// first (a hidden heading too), then the rows' cells, every column's, so
// that the focus and selection events the view sends name the right cell;
// the table's columns are those shown (a list of nine columns that shows
// three is read as a table of three), its column indices counted among them.
#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <QPointer>

class QTreeView;

namespace fw {

class ListBox;

class ListBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    ListBoxAccessible(QTreeView* view, ListBox* list);
    ~ListBoxAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // A cell of the heading (row -1) or of a row, by the list's column
    // (hidden or shown), made once and kept until the rows change.
    QAccessibleInterface* cell(int row, int column) const;
    // The list's columns that show, in order.
    QList<int> shownColumns() const;
    // Forgets the interface of one cell: a reader that stands on it takes
    // the one made next for another cell and reads it afresh.
    void renewCell(int row, int column);
    ListBox* list() const { return list_.data(); }
    QTreeView* view() const;

private:
    // The list's columns, shown or hidden: the children count them all.
    int allColumns() const;
    // Forgets every cell made: the rows moved, came or went.
    void dropCells();
    // The cells in the rectangle that changed tell the reader their new names.
    void cellsChanged(int top, int left, int bottom, int right);

    QPointer<ListBox> list_;
    mutable QHash<quint64, QAccessible::Id> cells_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace fw
