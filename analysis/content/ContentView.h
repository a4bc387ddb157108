#pragma once
// What the content list needs of the list box that shows its rows. The
// window's adapter forwards to its hierarchical list box; tests use the
// list box model itself. The contract is the list box's own:
//
// - addRow/addFolder append a row; inside the handling of an expansion
//   (setExpanded(r, true) calls the content list's DoExpand at once) the
//   appended rows become children of the folder being expanded.
// - setExpanded(r, false) calls DoCollapse at once; rows the handler left
//   below the folder are removed afterwards.
// - removeRow takes the row's shown descendants with it.
// - Every row carries its row object (rowItem), set by setRowItem.
#include <algorithm>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

namespace tv {

class GridContent;
class cContent;

// How many rows at the top and at the bottom of a list still hold the
// objects they held when counting restarted: every row inserted, removed or
// given another object since shortens the runs. An undo step then compares
// only the rows between with its marks.
struct UnmovedRows {
    int top = 0, bottom = 0;

    void restart(int rows) { top = bottom = rows; }
    // Rows [first, end) of the list, now `rows` long, are new; a removal
    // gives first == end where the removed rows were.
    void changed(int first, int end, int rows) {
        top = std::min(top, first);
        bottom = std::min(bottom, rows - end);
    }
    void all() { top = bottom = 0; }
};

class ContentView {
public:
    virtual ~ContentView() = default;

    // The list that fills this view, before it adds any row: the view
    // passes it the expansions it raises (the window's adapter its list
    // box's), also while the list is still being read.
    virtual void attach(const std::shared_ptr<GridContent>&) {}

    // --- rows ---------------------------------------------------------------------
    virtual int rowCount() const = 0;
    // The row added or inserted last.
    virtual int lastIndex() const = 0;
    virtual void addRow(const QString& text) = 0;
    virtual void addFolder(const QString& text) = 0;
    // addRow with every cell of the row at once.
    virtual void addRowCells(const QStringList& cells) = 0;
    virtual void insertRow(int row, const QString& text, int indent) = 0;
    virtual void insertFolder(int row, const QString& text, int indent) = 0;
    virtual void removeRow(int row) = 0;
    // removeRow for `count` adjacent rows from `first` on, at once.
    virtual void removeRows(int first, int count) = 0;
    virtual void deleteAllRows() = 0;
    // Nil for a row outside the list.
    virtual std::shared_ptr<cContent> rowItem(int row) const = 0;
    // The row's object without taking a share of it, for walks over every row.
    virtual const cContent* rowObject(int row) const { return rowItem(row).get(); }
    virtual void setRowItem(int row, const std::shared_ptr<cContent>& item) = 0;
    // The rows that kept their objects since restartUnmoved, from each end;
    // a view that does not count them answers none.
    virtual UnmovedRows unmoved() const { return {}; }
    virtual void restartUnmoved() {}
    virtual QString cell(int row, int column) const = 0;
    virtual void setCell(int row, int column, const QString& text) = 0;
    virtual void setCellEditable(int row, int column) = 0;
    virtual bool cellEditable(int row, int column) const = 0;
    virtual bool expanded(int row) const = 0;
    virtual void setExpanded(int row, bool on) = 0;
    virtual bool selected(int row) const = 0;
    virtual void setSelected(int row, bool on) = 0;
    // The selected rows, top to bottom.
    virtual std::vector<int> selectedRows() const = 0;

    // --- columns --------------------------------------------------------------------
    virtual int columnCount() const = 0;
    virtual void setColumnCount(int n) = 0;
    virtual void setHasHeading(bool on) = 0;
    virtual QString heading(int column) const = 0;
    virtual void setHeading(int column, const QString& text) = 0;
    virtual void setColumnRightAligned(int column) = 0;
    virtual QString columnWidths() const = 0;
    virtual void setColumnWidths(const QString& text) = 0;
    // The column's heading, width and alignment go; the later ones move left.
    virtual void removeColumn(int column) = 0;
    // The column under a point of the list (list points), -1 for none.
    virtual int columnAt(int x, int y) const = 0;

    // --- editing, focus and measuring -----------------------------------------------
    virtual void editCell(int row, int column) = 0;
    // The keyboard focus to the list itself, which ends any cell editing.
    virtual void focusList() = 0;
    virtual void invalidateCell(int row, int column) = 0;
    // The text's width in the font of the list, whole points.
    virtual int measure(const QString& text) const = 0;
};

} // namespace tv
