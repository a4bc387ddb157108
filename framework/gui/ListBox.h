#pragma once
// The list box: a ListBoxModel shown in a QTreeView used as a flat list. The
// list paints its cells itself (indents, disclosure triangles, check boxes,
// grid lines, the selection) and offers two paint hooks per cell. It keeps
// the selection and the cell editor itself, so the order of events is the
// system's: MouseDown, then CellClick, then the selection, check toggling and
// dragging; an edit raises CellGotFocus, CellKeyDown for each key, then
// CellAction and CellLostFocus when it ends (Return, Tab, a click elsewhere,
// the window's focus cleared); Escape ends it with CellLostFocus alone, the
// cell as it was. Points (x, y) are the list box's own. A press
// MouseDown answers true gets MouseDrag (repeated while the button is held,
// even when the mouse stands still) and MouseUp.
#include <functional>
#include <utility>

#include <QLineEdit>
#include <QPointer>

#include "framework/gui/Control.h"
#include "framework/gui/ListBoxModel.h"

class QTimer;
class QTreeView;

namespace fw {

class Graphics;
class DragItem;
class ListBoxView;
class ListBoxDelegate;

// The editor of the cell being edited.
class ListBoxCellEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // 0-based; a length past the end (10000) selects to the end.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const { return selectedText(); }
    void setSelText(const QString& text) { insert(text); }
    void copy() const { QLineEdit::copy(); }
    void paste() { QLineEdit::paste(); }
};

class ListBox : public Control {
public:
    ListBox(QWidget* parent, const QString& name, int index = -1);
    ~ListBox() override;

    ListBoxModel& model() { return *model_; }
    const ListBoxModel& model() const { return *model_; }
    QTreeView* view() const;

    // --- the usual calls, forwarded to the model ---------------------------------
    int columnCount() const { return model_->columnCount(); }
    void setColumnCount(int n) { model_->setColumnCount(n); }
    QString heading(int c) const { return model_->heading(c); }
    void setHeading(int c, const QString& t) { model_->setHeading(c, t); }
    bool hasHeading() const { return model_->hasHeading(); }
    void setHasHeading(bool on);
    QString columnWidths() const { return model_->columnWidths(); }
    void setColumnWidths(const QString& text) { model_->setColumnWidths(text); }
    // The width column c takes now, in points.
    int columnActualWidth(int column) const;
    int rowCount() const { return model_->rowCount(); }
    int lastIndex() const { return model_->lastIndex(); }
    void addRow(const QString& text = {}) { model_->addRow(text); }
    void addRow(const QStringList& cells) { model_->addRow(cells); }
    void addFolder(const QString& text) { model_->addFolder(text); }
    void insertRow(int row, const QString& text, int indent = 0) { model_->insertRow(row, text, indent); }
    void insertFolder(int row, const QString& text, int indent = 0) { model_->insertFolder(row, text, indent); }
    void removeRow(int row);
    void removeRows(int first, int count);
    void deleteAllRows();
    QString cell(int r, int c) const { return model_->cell(r, c); }
    void setCell(int r, int c, const QString& t) { model_->setCell(r, c, t); }
    bool expanded(int r) const { return model_->expanded(r); }
    void setExpanded(int r, bool on) { fromCode([&] { model_->setExpanded(r, on); }); }
    bool selected(int r) const { return model_->selected(r); }
    void setSelected(int r, bool on) { fromCode([&] { model_->setSelected(r, on); }); }
    int selCount() const { return model_->selCount(); }
    const std::vector<int>& selectedRows() const { return model_->selectedRows(); }
    int listIndex() const { return model_->listIndex(); }
    // The row made the only one selected is where a Shift-click extends from.
    void setListIndex(int r) {
        fromCode([&] { model_->setListIndex(r); });
        anchorRow_ = r;
    }
    void pressHeader(int c) { fromCode([&] { model_->pressHeader(c); }); }
    void sort() { fromCode([&] { model_->sort(); }); }

    // --- what a screen reader reads -------------------------------------------------
    // The list reads as a table whose column headers are the heading's
    // cells. The column whose cells head their rows (a name column), -1 for
    // none; a cell's name, as its owner words it ("Ann, warm – cold: 3" for
    // a rating), its text where the owner gives none.
    int rowHeaderColumn() const { return rowHeaderColumn_; }
    void setRowHeaderColumn(int column) { rowHeaderColumn_ = column; }
    void setSpokenCell(std::function<QString(int row, int column)> name) { spokenCell_ = std::move(name); }
    QString spokenCell(int row, int column) const;
    // Tells a screen reader the cell that heads the row the keyboard stands
    // on, when the list has the focus.
    void tellFocusedCell();
    // The row the keyboard stands on: the chosen row, or where Ctrl+Up/Down
    // moved the focus alone (Shift+Up/Down extend the selection to it,
    // Ctrl+Space adds it or takes it out).
    int keyRow() const;
    // While DoubleClick runs from the keys (Return, or Alt+Return, on a
    // chosen row), not from the mouse: the row is then keyRow, not the
    // row under the pointer.
    bool openedByKey() const { return openedByKey_; }
    // Tells a screen reader on the list the cell the user just changed from
    // the keyboard (a rating typed on its row), as the keyboard's cell, so
    // that it reads the cell's new value under its heading.
    void tellCellChanged(int row, int column);

    // --- looks ------------------------------------------------------------------------
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int h);
    QString textFont() const { return fontName_; }
    void setTextFont(const QString& name);
    double textSize() const { return textSize_; }
    void setTextSize(double points);
    // Column 0 keeps room for the disclosure triangles and indents.
    bool hierarchical() const { return hierarchical_; }
    void setHierarchical(bool on);
    int indentWidth() const { return 16; }
    // Lines between rows (horizontal) and between columns (vertical), each
    // none, solid or dotted; setGridLines(true) draws both solid.
    enum class GridLine { None, Solid, Dotted };
    bool gridLines() const { return hLines_ != GridLine::None || vLines_ != GridLine::None; }
    void setGridLines(bool on) { setGridLines(on ? GridLine::Solid : GridLine::None, on ? GridLine::Solid : GridLine::None); }
    void setGridLines(GridLine horizontal, GridLine vertical);
    GridLine horizontalGridLines() const { return hLines_; }
    GridLine verticalGridLines() const { return vLines_; }
    // The horizontal scroll bar, shown only while the columns are wider than
    // the list; off by default.
    bool horizontalScrollBar() const { return hScrollBar_; }
    void setHorizontalScrollBar(bool on);
    bool enableDragReorder() const { return dragReorder_; }
    void setEnableDragReorder(bool on) { dragReorder_ = on; }
    // The first row shown at the top.
    int scrollPosition() const;
    void setScrollPosition(int row);

    // --- points ---------------------------------------------------------------------------
    // The row and column under a point of the list box, -1 for none (the
    // heading, below the last row, right of the last column); scrolling is
    // taken into account.
    int rowFromXY(int x, int y) const;
    int columnFromXY(int x, int y) const;
    // The cell's rectangle in the list box's coordinates.
    QRect cellRect(int row, int column) const;

    // --- editing ----------------------------------------------------------------------------
    void editCell(int row, int column);
    // The open editor, or null.
    ListBoxCellEditor* activeCell() const { return editor_; }
    int editRow() const { return editRow_; }
    int editColumn() const { return editColumn_; }
    // Whether the open editor holds words the user typed (the cell's text
    // changed by hand since the edit began).
    bool editTyped() const { return editor_ && editor_->isModified(); }
    // Ends the edit, keeping the text; nothing when none is open.
    void endEdit();
    // Ends the edit as Escape does: the cell keeps what it held and no
    // CellAction is raised, only CellLostFocus.
    void cancelEdit();
    // Whether the last edit ended by a contextual click (right button or
    // Control-click), which a handler may take as "do not store".
    bool editEndedByContextualClick() const { return contextualEnd_; }
    // Whether the press being handled (MouseDown) is a contextual click.
    bool isContextualClick() const { return contextualPress_; }

    // --- dragging ---------------------------------------------------------------------------
    // A press on a row followed by a move starts a drag: DragRow comes
    // first, and when its handler answers true the drag carries the item it
    // filled; otherwise a list that reorders moves its selected rows within
    // itself (DragReorderRows may refuse where they would go).
    // Where rows dropped at the point go: the new position counted after the
    // dragged rows are taken out, and the parent folder's row (-1 top level)
    // numbered the same way.
    void reorderTarget(int x, int y, int& newPosition, int& parentRow) const;
    // Raises DragReorderRows; unless it refuses, moves the selected rows.
    void reorderSelectedRows(int newPosition, int parentRow);
    // Drops of the kinds the list accepts (acceptDropKind): while a drag is
    // over the list and during DropObject, the cell under the drop point
    // (-1 for none: the heading, below the last row), scrolling counted.
    int dropRow() const { return dropRow_; }
    int dropColumn() const { return dropColumn_; }
    // The marker drawn while a drag the list takes is over it, in list-box
    // points: a frame round the row under the point (or round the folder a
    // reordering drag goes into), a line below the last row or, for a
    // reordering drag, a line where the rows would go; empty when none.
    QRect dropMarkerRect() const;

    // --- events --------------------------------------------------------------------------------
    Event<bool(int, int)> MouseDown{this};
    Event<void(int, int)> MouseDrag{this};
    Event<void(int, int)> MouseUp{this};
    Event<void(int, int)> MouseMove{this};
    Event<void()> MouseExit{this};
    Event<bool(int, int, int, int)> CellClick{this};
    // A double click, or Return (Alt+Return) on a chosen row: openedByKey.
    Event<void()> DoubleClick{this};
    Event<bool(const QString&)> KeyDown{this};
    Event<void()> Change{this};
    Event<void(int)> ExpandRow{this};
    Event<void(int)> CollapseRow{this};
    Event<bool(int)> HeaderPressed{this};
    Event<bool(int)> SortColumn{this};
    Event<bool(int, int, int, int&)> CompareRows{this};
    Event<void(int, int)> CellGotFocus{this};
    Event<bool(int, int, const QString&)> CellKeyDown{this};
    Event<void(int, int)> CellAction{this};
    Event<void(int, int)> CellLostFocus{this};
    Event<bool(Graphics&, int, int)> CellBackgroundPaint{this};
    Event<bool(Graphics&, int, int, int, int)> CellTextPaint{this};
    Event<bool(DragItem&, int)> DragRow{this};
    Event<bool(int, int)> DragReorderRows{this};

    // Every event above and the control's let go of its handler: a list that outlives the
    // object its handlers call (its window goes at a later turn of events)
    // raises none on the way out, a pointer leaving it among them.
    void unbindEvents();

    QWidget* focusTarget() override;

    // Interval of repeated MouseDrag events while a press MouseDown took is
    // held, in ms: they come even when the mouse stands still (auto-scrolling).
    static constexpr int kDragInterval = 16;

protected:
    // Fits the view to the list box and lays out the columns, also while hidden.
    void sizeChanged() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class ListBoxDelegate;
    void layoutColumns();
    void updateHeader();
    QFont listFont() const;
    QPoint toView(int x, int y) const;
    bool onTriangle(int row, int x) const;
    void mousePress(QMouseEvent* e);
    void mouseMoveWhilePressed(QMouseEvent* e);
    void mouseRelease(QMouseEvent* e);
    bool editorKey(QKeyEvent* e);
    void closeEdit(bool keepText);
    bool listKey(QKeyEvent* e);
    // While it lives, the keyboard stands on `row` and the selection's
    // changes leave it there.
    class KeyMove {
    public:
        KeyMove(ListBox& list, int row);
        ~KeyMove();
        KeyMove(const KeyMove&) = delete;
        KeyMove& operator=(const KeyMove&) = delete;

    private:
        ListBox& list_;
        bool was_;
    };
    void selectionChangedElsewhere();
    bool openRowByKey();
    // Tells a screen reader on the list that the row the keyboard stands on
    // became selected or not, where it differs from `was`.
    void tellRowSelected(int row, bool was);
    void moveEditing(int row, int column, bool backwards);
    void startDrag();
    // A drag of an accepted kind entering, moving over, leaving or dropped on
    // the list; true when the event was the list's to answer.
    bool handleDrop(QEvent* e);
    void placeDropMarker(const QPoint& at);
    // Where a drag of the list's own rows would put them, with a marker.
    void placeReorderMarker(const QPoint& at);
    void showDropMarker(const QRect& viewportRect);
    // A line in the viewport above row pos (below the last row for rowCount).
    QRect markerLineAt(int pos) const;
    // The place rows dropped at (x, y) go, before the moved rows are taken
    // out: the row before which they go and the folder they go into (-1 top).
    void dropPlace(int x, int y, int& pos, int& parent) const;

    ListBoxModel* model_;
    ListBoxView* view_;
    ListBoxDelegate* delegate_;
    QPointer<ListBoxCellEditor> editor_;
    int editRow_ = -1, editColumn_ = -1;
    bool ending_ = false;
    bool contextualEnd_ = false;
    bool contextualPress_ = false;
    int rowHeight_ = 16;
    QString fontName_ = QStringLiteral("System");
    double textSize_ = 0;
    bool hierarchical_ = false;
    GridLine hLines_ = GridLine::None;
    GridLine vLines_ = GridLine::None;
    bool hScrollBar_ = false;
    bool dragReorder_ = false;
    bool applyingWidths_ = false;
    // The press being followed: answered by MouseDown, or a possible drag.
    bool mouseCaptured_ = false;
    QTimer* dragRepeat_ = nullptr;
    QWidget* dropMarker_ = nullptr;
    int dropRow_ = -1, dropColumn_ = -1;
    bool dragTaken_ = false;
    QPoint lastDrag_;
    bool pressed_ = false;
    int pressRow_ = -1;
    QPoint pressPos_;
    bool deselectOthersOnRelease_ = false;
    // A Control-press on a selected row: it leaves the selection on release
    // unless a drag starts first.
    bool deselectOnRelease_ = false;
    int anchorRow_ = -1;
    // The row the keyboard stands on, -1 for the chosen row; while the keys
    // or a press move it, the selection's changes leave it.
    int focusRow_ = -1;
    bool keyMoving_ = false;
    bool openedByKey_ = false;
    std::vector<int> lastSelection_;
    int rowHeaderColumn_ = -1;
    std::function<QString(int, int)> spokenCell_;
};

} // namespace fw
