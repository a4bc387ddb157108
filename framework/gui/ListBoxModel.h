#pragma once
// The rows, columns and cells of a list box, without any widget. A list box is
// a flat list of rows; a hierarchy is made of an indent level per row and
// folder rows that can be expanded. Expanding a folder raises expandRow at
// once, and the rows its handler adds become the folder's children directly
// below it; collapsing raises collapseRow, whose handler removes the children
// (whatever it leaves is removed afterwards, so no row hangs under a collapsed
// folder). Sorting keeps siblings inside their parent and children with their
// folder. The model keeps the selection itself; ListBox paints it.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fw {

// One column width entry of the width text: "28" points, "2*" or "0.6*" shares
// of what the fixed columns leave, "0" hidden.
struct ColumnWidth {
    enum Kind { Fixed, Share };
    Kind kind = Share;
    double value = 1;

    static ColumnWidth parse(const QString& entry);   // InvalidArgumentException on bad text
    QString text() const;
    bool hidden() const { return value == 0; }
    bool operator==(const ColumnWidth&) const = default;
};

// Parses a comma list of width entries ("28,1*, 0.6*,0"); blanks around the
// entries are ignored and an empty entry counts as "1*".
std::vector<ColumnWidth> parseColumnWidths(const QString& text);
QString columnWidthsText(const std::vector<ColumnWidth>& widths);
// Whole-point widths for a list of the given inner width: fixed entries get
// their points, the shares divide what is left (nothing when the fixed columns
// take it all), rounded so that the share columns fill the rest exactly.
std::vector<int> layoutColumnWidths(const std::vector<ColumnWidth>& widths, int totalWidth);

class ListBoxModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum CellType { TypeDefault = 0, TypeNormal = 1, TypeCheckBox = 2, TypeEditable = 3 };
    enum Alignment { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
    enum CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };
    enum SortDirection { SortDescending = -1, SortNone = 0, SortAscending = 1 };
    enum Roles {
        DepthRole = Qt::UserRole + 1, FolderRole, ExpandedRole, SelectedRole, CellTypeRole,
        CellTagRole, RowTagRole
    };

    explicit ListBoxModel(QObject* parent = nullptr);

    // --- columns ---------------------------------------------------------------
    int columnCount() const { return int(columns_.size()); }
    // Adds or drops columns at the end; cells of dropped columns are lost.
    void setColumnCount(int n);
    QString heading(int column) const;
    void setHeading(int column, const QString& text);
    bool hasHeading() const { return hasHeading_; }
    void setHasHeading(bool on);
    // The width text, one entry per column; entries missing from a set text
    // count as "1*", extra entries are ignored.
    QString columnWidths() const;
    void setColumnWidths(const QString& text);
    ColumnWidth columnWidth(int column) const;
    void setColumnWidth(int column, const QString& entry);
    // The widths the columns take in a list of the given inner width.
    std::vector<int> actualWidths(int totalWidth) const;
    // The user dragged a column to `points` wide in a list `totalWidth` wide:
    // a fixed entry takes the new points, a share entry the share that gives
    // that width, so the text keeps its form.
    void userResizedColumn(int column, int points, int totalWidth);
    int columnAlignment(int column) const;
    void setColumnAlignment(int column, int alignment);
    int columnAlignmentOffset(int column) const;
    void setColumnAlignmentOffset(int column, int points);
    int columnType(int column) const;
    void setColumnType(int column, int type);
    // Removes one column: headings, widths and cells after it move left.
    void removeColumn(int column);

    // --- rows --------------------------------------------------------------------
    int rowCount() const { return int(rows_.size()); }
    int lastIndex() const { return lastIndex_; }
    // Appends a row; inside expandRow the row becomes the next child of the
    // folder being expanded.
    void addRow(const QString& text = {});
    void addRow(const QStringList& cells);
    void addFolder(const QString& text);
    void insertRow(int row, const QString& text, int indent = 0);
    void insertFolder(int row, const QString& text, int indent = 0);
    // Removes the row together with the rows shown inside it.
    void removeRow(int row);
    // Removes `count` adjacent rows from `first` on, with the rows shown
    // inside them, at once: the rows after them move up a single time.
    void removeRows(int first, int count);
    void deleteAllRows();

    // Column -1 addresses the whole row: reading joins its cells with tabs,
    // setting splits the text at tabs and fills the columns from the left
    // (fields past the last column are dropped, columns past the last field
    // keep their text).
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QVariant cellTag(int row, int column) const;
    // The tag itself, read without a copy (walks over every row use it);
    // good until the list next changes. A cell without a tag of its own
    // gives one empty value all such cells share.
    const QVariant& cellTagRef(int row, int column) const {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            checkCell(row, column, "CellTag");
        return cellAt(row, column).tag();
    }
    void setCellTag(int row, int column, const QVariant& tag);
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    // The cell's own type; TypeDefault means the column's type applies.
    int cellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    int effectiveCellType(int row, int column) const;
    // A check-box cell has three states; cellCheck is true only for Checked,
    // and setting it gives Checked or Unchecked.
    bool cellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    int cellState(int row, int column) const;
    void setCellState(int row, int column, int state);   // InvalidArgumentException outside 0..2
    // What a click does to the cell: Checked becomes Unchecked, the others Checked.
    void toggleCellCheck(int row, int column);
    int cellAlignment(int row, int column) const;
    void setCellAlignment(int row, int column, int alignment);
    int effectiveAlignment(int row, int column) const;

    // --- cells shown from elsewhere ------------------------------------------------
    // A list that shows what another object holds can leave its texts and
    // ticks there, so that a list of many rows keeps no copy of them: with a
    // source, a cell without a text of its own reads source.text(row,
    // column), and a cell without a check state of its own reads Checked
    // where source.check(row, column) answers true. Setting a text or a
    // state still gives the cell one of its own (as the cell editor and a
    // click on a box do); useSource hands the row's cells back to the
    // source, to show what it now holds (-1: every row's).
    struct CellSource {
        std::function<QString(int row, int column)> text;
        std::function<bool(int row, int column)> check;
    };
    void setCellSource(CellSource source);
    // The source let go of without telling the views (what needs no memory,
    // for an owner's destructor when the reset cannot be told): the cells
    // read their own texts from their next painting on.
    void forgetCellSource() noexcept;
    void useSource(int row = -1);
    // The cell shows a text of its own (any cell of a list without a source).
    bool hasOwnText(int row, int column) const;

    // --- hierarchy -------------------------------------------------------------------
    int rowDepth(int row) const;
    bool rowIsFolder(int row) const;
    void setRowIsFolder(int row, bool folder);
    bool expanded(int row) const;
    void setExpanded(int row, bool expanded);
    // The folder whose child the row is, or -1 at the top level.
    int parentRow(int row) const;
    // The number of rows below `row` that are shown inside it.
    int descendantCount(int row) const;

    // --- selection ---------------------------------------------------------------------
    bool multipleSelection() const { return multiple_; }
    void setMultipleSelection(bool on);
    bool selected(int row) const;
    void setSelected(int row, bool on);
    int selCount() const;
    // The selected rows' numbers, top to bottom; kept as the rows change,
    // so that reading the selection never walks the whole list.
    const std::vector<int>& selectedRows() const { return selection_; }
    // The first selected row, -1 when none; setting selects that row alone
    // (-1 deselects every row).
    int listIndex() const;
    void setListIndex(int row);
    void deselectAll();

    // --- sorting -------------------------------------------------------------------------
    int sortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int column);
    int columnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    // A header click from the user or from code: headerPressed may take it;
    // otherwise the column becomes the sorted one (a second press on it turns
    // the direction round) and the list sorts.
    void pressHeader(int column);
    // Sorts by the sorted column unless sortColumn takes it.
    void sort();
    // The comparison the list uses when compareRows does not answer.
    int defaultCompare(int row1, int row2, int column) const;

    // --- moving rows -----------------------------------------------------------------------
    // Moves the selected rows (each with the rows shown inside it) to
    // newPosition, a row number counted after they were taken out, as children
    // of parentRow (numbered the same way) or at the top level for -1.
    // A collapsed parent is marked expanded and shows the moved rows.
    void moveSelectedRows(int newPosition, int parentRow);
    // What moveSelectedRows would take, in order: selected rows not shown
    // inside another selected row.
    std::vector<int> selectedBlocks() const;

    // --- events ------------------------------------------------------------------------------
    std::function<void(int row)> onExpandRow;
    std::function<void(int row)> onCollapseRow;
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    std::function<bool(int column)> onHeaderPressed;
    std::function<bool(int column)> onSortColumn;
    std::function<void()> onChange;   // selection changed

    // --- QAbstractItemModel ------------------------------------------------------------------
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void columnWidthsChanged();

private:
    // A cell's text, and what few cells have: a tag, a type, a check state
    // or an alignment of their own. Those live apart, so that a list of many
    // rows of many plain cells keeps each cell small.
    struct Cell {
        struct Extra {
            QVariant tag;
            int type = TypeDefault;
            int state = Unchecked;
            int alignment = AlignDefault;
            // Under a source: the text and the state are the cell's own.
            bool ownText = false;
            bool ownState = false;
        };
        QString text;
        std::unique_ptr<Extra> extra;

        Cell() = default;
        Cell(const Cell& other) : text(other.text), extra(other.extra ? std::make_unique<Extra>(*other.extra) : nullptr) {}
        Cell(Cell&&) noexcept = default;
        Cell& operator=(const Cell& other) {
            if (this != &other)
                *this = Cell(other);
            return *this;
        }
        Cell& operator=(Cell&&) noexcept = default;

        const QVariant& tag() const {
            static const QVariant none;
            return extra ? extra->tag : none;
        }
        int type() const { return extra ? extra->type : TypeDefault; }
        int state() const { return extra ? extra->state : Unchecked; }
        int alignment() const { return extra ? extra->alignment : AlignDefault; }
        Extra& edit() {
            if (!extra)
                extra = std::make_unique<Extra>();
            return *extra;
        }
    };
    struct Row {
        std::vector<Cell> cells;
        QVariant tag;
        int depth = 0;
        bool folder = false;
        bool expanded = false;
        bool selected = false;
    };
    struct Column {
        QString heading;
        ColumnWidth width;
        int alignment = AlignLeft;
        int alignmentOffset = 0;
        int type = TypeNormal;
        int sortDirection = SortAscending;
    };
    // An expansion in progress: where its next child goes.
    struct Expansion {
        int folder;
        int insertAt;
    };

    // A row's cells end at its last cell with anything in it: the cells
    // after read as empty and are made when something is put into them.
    const Cell& cellAt(int row, int column) const {
        static const Cell empty;
        const std::vector<Cell>& cells = rows_[size_t(row)]->cells;
        return size_t(column) < cells.size() ? cells[size_t(column)] : empty;
    }
    Cell& cellFor(int row, int column) {
        std::vector<Cell>& cells = rows_[size_t(row)]->cells;
        if (size_t(column) >= cells.size()) {
            // A row's cells are mostly set one column after the other: room
            // that grows to the list's columns and stops there, rather than
            // doubling past them and leaving a list of many rows with twice
            // the room (a wide list whose rows set a few cells takes no more
            // than twice what they set).
            if (cells.capacity() <= size_t(column))
                cells.reserve(std::max(size_t(column) + 1, std::min(columns_.size(), 2 * (size_t(column) + 1))));
            cells.resize(size_t(column) + 1);
        }
        return cells[size_t(column)];
    }
    void setText(int row, int column, const QString& text);
    // What the cell shows: its own text or state, else the source's.
    QString textAt(int row, int column) const;
    int stateAt(int row, int column) const;
    void setState(int row, int column, int state);
    void checkRow(int row, const char* what) const;
    void checkCell(int row, int column, const char* what) const;
    void checkColumn(int column, const char* what) const;
    void insertRowAt(int row, Row r);
    void removeRowsAt(int first, int count);
    // The end of the rows from `first` to `end` together with the rows
    // shown inside them.
    int blockEnd(int first, int end) const;
    void rebuildSelection();
    int addPosition(int& depth) const;
    void placeRow(Row r, int at);
    Row makeRow(const QStringList& cells, int depth, bool folder) const;
    void emitRowChanged(int row);
    void changed();
    int compareBlocks(int row1, int row2, int column, int direction);
    void sortRange(int first, int end, int depth, int column, int direction, std::vector<int>& order);

    std::vector<Column> columns_;
    // Each row on its own: inserting or removing one moves only pointers
    // along the rows after it.
    std::vector<std::unique_ptr<Row>> rows_;
    // The numbers of the rows whose selected flag is on, ascending.
    std::vector<int> selection_;
    std::vector<Expansion> expansions_;
    CellSource source_;
    // While a list with a source sorts: the sorted column's texts by row.
    std::vector<QString> sortKeys_;
    int sortKeysColumn_ = -1;
    bool hasHeading_ = false;
    bool multiple_ = false;
    int lastIndex_ = -1;
    int sortedColumn_ = -1;
};

} // namespace fw
