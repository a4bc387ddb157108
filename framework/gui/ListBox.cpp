/*
 * Builds a list control out of a QTreeView: the control owns model, view and delegate, and keeps
 * selection, widths and rows in the model while the delegate paints what the model holds. Mouse,
 * drag and editor events enter through eventFilter and go on to the owner's handlers; changes in
 * the model come back through its hooks and signals, which repaint and lay out. One cell editor at
 * a time lies over the viewport, from editCell to closeEdit. A row drag runs from startDrag
 * through dropPlace and reorderTarget to the model. Points passed between the methods are the
 * control's own, turned to the viewport's where the view is asked.
 */
#include "framework/gui/ListBox.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include "framework/gui/Accessibility.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/DragItem.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Keys.h"
#include "framework/gui/ListBoxAccessible.h"
#include "framework/gui/ListBoxHeader.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {
// The data under this type is the sending list's address written as a number, by which eventFilter
// tells a drag of its own rows from one that began in another list.
const char* const kRowsMime = "application/x-tavro-listbox-rows";
// Selected rows' white text reads on it at 4.9 : 1.
const QColor kHighlight(50, 110, 205);
const QColor kGrid(220, 220, 220);
// The mark of the current row while the list holds the focus.
const QColor kFocusBar(40, 40, 40);
// Left-aligned text without an offset starts 3 pixels into its cell, so a bar of this width ends
// where the text begins.
constexpr int kFocusBarWidth = 3;
} // namespace

// --- the editor ------------------------------------------------------------------

int ListBoxCellEditor::selStart() const {
    // Without a selection QLineEdit gives -1 for selectionStart, so the cursor stands in as an
    // empty selection's start.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void ListBoxCellEditor::setSelStart(int start) {
    // A start outside the text goes to the nearer end: 9 in "abc" becomes 3. Moving the cursor
    // drops the selection, so a caller sets the start first and the length after it.
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int ListBoxCellEditor::selLength() const {
    return int(selectedText().size());
}

void ListBoxCellEditor::setSelLength(int length) {
    // Read before the selection changes, since selStart depends on it. The length stops at the end
    // of the text: in "hello" with the start at 3, a length of 10 becomes 2.
    const int start = selStart();
    setSelection(start, std::clamp(length, 0, int(text().size()) - start));
}

// --- view and delegate ------------------------------------------------------------------

class ListBoxView : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Brings the scroll bars to the columns' widths now, not at the next layout.
    void fitScrollBars() { updateGeometries(); }
    // The row marked as current while the list holds the focus: the first
    // selected, else the first row, where the arrow keys start; -1 for none.
    // The row the keyboard stands on, once Ctrl+Up/Down moved it alone:
    // the row Ctrl+Space toggles is the one marked.
    int focusRow() const {
        // The cast holds because ListBox's constructor gives this view a ListBoxModel; a view
        // given another model would break here.
        const auto* m = static_cast<const ListBoxModel*>(model());
        if (!hasFocus() || m->rowCount() == 0)
            return -1;
        if (const auto* list = dynamic_cast<const ListBox*>(parentWidget()))
            return list->keyRow();
        // Without a ListBox as parent the model's index is used; a list index of -1 becomes row 0.
        return std::max(m->listIndex(), 0);
    }

protected:
    // While the list holds the focus, by a key or a click alike, its border
    // takes the highlight and a bar at the left end marks the current row:
    // the focus is seen where it stands from the moment it arrives. Both
    // stay clear of the cells' own lines and text.
    bool event(QEvent* e) override {
        // The base class draws the frame first, so the highlight lies over it. Paints of the rows
        // go to the viewport and do not come this way.
        const bool done = QTreeView::event(e);
        if (e->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
            QPainter p(this);
            const qreal edge = frameWidth();
            p.setPen(QPen(kHighlight, edge));
            p.setBrush(Qt::NoBrush);
            // A pen is centred on its line, so the rectangle moves in by half the frame width:
            // with a frame of 2 it moves in by 1, and the stroke covers just the frame.
            p.drawRect(QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2));
        }
        return done;
    }
    void paintEvent(QPaintEvent* e) override {
        // The rows come first: the delegate fills its cells from the left edge on and would paint
        // over a bar drawn earlier.
        QTreeView::paintEvent(e);
        const int row = focusRow();
        // An empty list that holds the focus marks where its first row
        // would stand: a list with nothing in it is still seen to be where
        // the keys go.
        if (row < 0 && hasFocus()) {
            QPainter(viewport()).fillRect(QRect(0, 0, kFocusBarWidth, fontMetrics().height() + 2), kFocusBar);
            return;
        }
        if (row < 0)
            return;
        const QRect cell = visualRect(model()->index(row, 0));
        if (cell.isValid())
            QPainter(viewport()).fillRect(QRect(0, cell.top(), kFocusBarWidth, cell.height()), kFocusBar);
    }
    void focusInEvent(QFocusEvent* e) override {
        QTreeView::focusInEvent(e);
        // The border belongs to the view and the bar to its viewport, which are two widgets, so
        // both need a repaint when the focus comes or goes.
        update();
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QTreeView::focusOutEvent(e);
        update();
        viewport()->update();
    }
};

// Paints a cell from the model without calling the base class's paint, so the style's own
// selection and focus marks do not appear. The layers go white ground, background handler or
// highlight, grid lines, triangle, check box, text; a later layer covers an earlier one.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The view runs with uniform row heights and takes one row's height for the whole list, so
        // the height here must not depend on the index.
        return QSize(10, list_->rowHeight_);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        // Painting calls the owner's CellBackgroundPaint and CellTextPaint, so it goes through
        // dispatch as the event handlers do.
        dispatch([&] { paintCell(p, opt.rect, idx.row(), idx.column()); });
    }

private:
    static QPen gridPen(ListBox::GridLine style) {
        QPen pen(kGrid);
        // None has to be ruled out by the caller, as paintCell does; here it would come out as a
        // solid line.
        pen.setStyle(style == ListBox::GridLine::Dotted ? Qt::DotLine : Qt::SolidLine);
        return pen;
    }
    void paintCell(QPainter* p, const QRect& rect, int r, int c) const {
        ListBoxModel& m = *list_->model_;
        if (r >= m.rowCount() || c >= m.columnCount())
            return;
        const bool sel = m.selected(r);
        const int w = rect.width(), h = rect.height();
        p->save();
        // The clip is set before the origin moves, because rect is in the viewport's coordinates.
        // After the translation 0,0 is the cell's top left corner, for the handlers too.
        p->setClipRect(rect);
        p->translate(rect.topLeft());
        p->fillRect(0, 0, w, h, Qt::white);
        {
            Graphics g(p, w, h);
            g.setTextFont(list_->fontName_);
            g.setTextSize(list_->textSize_);
            // A handler that returns true takes over the highlight as well. After false, a
            // selected row's highlight is filled over whatever the handler drew.
            if (!list_->CellBackgroundPaint(g, r, c) && sel)
                p->fillRect(0, 0, w, h, kHighlight);
        }
        // The lines take the last pixel row and column inside the cell, and come after the
        // background so that neither the highlight nor a handler covers them.
        if (list_->hLines_ != ListBox::GridLine::None) {
            p->setPen(gridPen(list_->hLines_));
            p->drawLine(0, h - 1, w - 1, h - 1);
        }
        if (list_->vLines_ != ListBox::GridLine::None) {
            p->setPen(gridPen(list_->vLines_));
            p->drawLine(w - 1, 0, w - 1, h - 1);
        }
        // The left edge of what is still to be drawn; triangle and check box each push it to the
        // right.
        int x0 = 0;
        if (c == 0 && list_->hierarchical_) {
            // With an indent of 16, a row at depth 2 has its triangle's strip from 32 and its
            // content from 48. Rows that are no folders leave the strip empty, so text at one
            // depth lines up. onTriangle and editCell repeat these sums and must change along with
            // them.
            x0 = m.rowDepth(r) * list_->indentWidth();
            if (m.rowIsFolder(r))
                drawTriangle(p, x0, h, m.expanded(r), sel);
            x0 += list_->indentWidth();
        }
        if (m.effectiveCellType(r, c) == ListBoxModel::TypeCheckBox) {
            // The box shrinks with low rows. In a row 20 high it is 12 wide with 4 pixels above
            // and below; in a row 10 high it is 8.
            const int s = std::min(12, h - 2);
            const QRect box(x0 + 2, (h - s) / 2, s, s);
            p->setRenderHint(QPainter::Antialiasing, false);
            p->fillRect(box, Qt::white);
            p->setPen(QColor(110, 110, 110));
            p->drawRect(box.adjusted(0, 0, -1, -1));
            // Indeterminate draws a bar and Checked a tick; another state leaves the empty box.
            const int state = m.cellState(r, c);
            if (state == ListBoxModel::Indeterminate) {
                p->fillRect(QRect(box.left() + 3, box.center().y() - 1, s - 6, 2), Qt::black);
            } else if (state == ListBoxModel::Checked) {
                p->setRenderHint(QPainter::Antialiasing, true);
                p->setPen(QPen(Qt::black, 2));
                p->drawPolyline(QPolygonF({QPointF(box.left() + 2.5, box.center().y()),
                                           QPointF(box.left() + s * 0.42, box.bottom() - 2.5),
                                           QPointF(box.right() - 2, box.top() + 2.5)}));
            }
            // The box starts 2 pixels in, so 2 more stay free after it: a box of 12 moves the text
            // on by 16.
            x0 += s + 4;
        }
        const QString text = m.cell(r, c);
        Graphics g(p, w, h);
        g.setTextFont(list_->fontName_);
        g.setTextSize(list_->textSize_);
        // White follows from the selection alone, even where a background handler returned true,
        // so what that handler paints behind a selected row has to carry white text. The colour is
        // set before CellTextPaint, which starts out with it.
        g.setForeColor(sel ? Qt::white : Qt::black);
        const int align = m.effectiveAlignment(r, c);
        const int offset = m.columnAlignmentOffset(c);
        // The offset moves the text away from the edge it is aligned to, and to the right when
        // centred. In a cell 100 wide with x0 at 0, text 40 wide and an offset of 5, right gives
        // 52, centre 35 and left 8. Right alignment does not look at x0.
        auto textX = [&] {
            const double tw = g.stringWidth(text);
            if (align == ListBoxModel::AlignRight)
                return int(w - 3 - tw) - offset;
            if (align == ListBoxModel::AlignCenter)
                return int(x0 + (w - x0 - tw) / 2) + offset;
            return x0 + 3 + offset;
        };
        // The baseline, not the top: a row 20 high with text 14 high and an ascent of 11 gives 3 +
        // 11 = 14.
        const int y = int((h - g.textHeight()) / 2 + g.textAscent());
        // A handler that returns true has drawn the text itself; otherwise it is drawn here at the
        // same place.
        if (!list_->CellTextPaint(g, r, c, textX(), y))
            g.drawText(text, textX(), y);
        p->restore();
    }

    static void drawTriangle(QPainter* p, int x, int h, bool open, bool sel) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(sel ? QColor(Qt::white) : QColor(90, 90, 90));
        // The centre lies 8 pixels into the strip whatever the indent width. The open form points
        // down, the closed one to the right.
        const double cx = x + 8, cy = h / 2.0;
        if (open)
            p->drawPolygon(QPolygonF({QPointF(cx - 4, cy - 2), QPointF(cx + 4, cy - 2), QPointF(cx, cy + 3)}));
        else
            p->drawPolygon(QPolygonF({QPointF(cx - 2, cy - 4), QPointF(cx + 3, cy), QPointF(cx - 2, cy + 4)}));
        p->restore();
    }

    // Not owned: the list is the delegate's parent and deletes it.
    ListBox* list_;
};

// The frame or line showing where a drag would drop; it takes no mouse events.
class ListBoxDropMarker : public QWidget {
public:
    explicit ListBoxDropMarker(QWidget* parent) : QWidget(parent) {
        // Without this the marker, a child lying over the rows, would take the mouse from the
        // viewport beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(kHighlight, 2));
        p.setBrush(Qt::NoBrush);
        // markerLineAt gives rectangles 2 high, which are filled as a line. A row's rectangle gets
        // a frame, moved in by half the pen so that the stroke is not cut off at the edges.
        if (height() <= 2)
            p.fillRect(rect(), kHighlight);
        else
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// --- the list box ---------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, const QString& name, int index)
    : Control(parent, name, index), model_(new ListBoxModel(this)), view_(new ListBoxView(this)),
      delegate_(new ListBoxDelegate(this)) {
    // Set before header() is asked for below, so that the settings and connections go to this
    // heading and not to the view's default one.
    view_->setHeader(new ListBoxHeader(view_));
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    // Rows are addressed flat, by index(row, column) without a parent, so the tree's own
    // decoration, expanding and indentation are off. The delegate draws the depth and the
    // triangles instead.
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    // The selection lives in the model, which the delegate asks for each cell; a second one in the
    // view could disagree with it.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With scrolling by item the scroll bar's value is a row number, which scrollPosition and
    // setScrollPosition rely on.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setIndentation(0);
    // Without tracking Qt reports moves only while a button is down, and MouseMove would not be
    // raised for a plain hover.
    view_->setMouseTracking(true);
    view_->viewport()->setAcceptDrops(true);
    QHeaderView* header = view_->header();
    // Widths come from the model through layoutColumns, so the heading must neither stretch its
    // last section nor hold a narrow one to a minimum.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(0);
    header->setFixedHeight(rowHeight_);
    header->setVisible(false);
    // Moves over the heading are the list's too (MouseMove with y inside
    // the heading strip), so that owners can explain their columns there.
    header->setMouseTracking(true);
    // A scroll area gets its mouse and drag events on its viewport, so the filter has to sit there
    // and not just on the view.
    header->viewport()->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    watch(view_);
    dropMarker_ = new ListBoxDropMarker(view_->viewport());
    // Repeats MouseDrag at the last point while the button is held, even if the mouse stands
    // still. The timer stops itself at the first tick after the capture has ended.
    dragRepeat_ = new QTimer(this);
    dragRepeat_->setInterval(kDragInterval);
    connect(dragRepeat_, &QTimer::timeout, this, [this] {
        if (mouseCaptured_)
            dispatch([this] { MouseDrag(lastDrag_.x(), lastDrag_.y()); });
        else
            dragRepeat_->stop();
    });

    model_->onChange = [this] {
        if (model_->selectedRows() != lastSelection_) {
            // Stored before the calls below, so that a change made from inside them is compared
            // with the new selection. Change itself is raised whether or not the selection
            // differs.
            lastSelection_ = model_->selectedRows();
            selectionChangedElsewhere();
        }
        Change();
        view_->viewport()->update();
        tellFocusedCell();
    };
    model_->onExpandRow = [this](int r) { ExpandRow(r); };
    model_->onCollapseRow = [this](int r) { CollapseRow(r); };
    // This hook and the two after it pass the handler's answer back to the model; CompareRows also
    // hands over its order in result.
    model_->onHeaderPressed = [this](int c) { return HeaderPressed(c); };
    model_->onSortColumn = [this](int c) { return SortColumn(c); };
    model_->onCompareRows = [this](int a, int b, int c, int& result) { return CompareRows(a, b, c, result); };

    connect(model_, &ListBoxModel::columnWidthsChanged, this, [this] { layoutColumns(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { layoutColumns(); });
    connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { layoutColumns(); });
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { updateHeader(); });
    connect(header, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        // Sections resized by layoutColumns raise the same signal. The flag lets just the other
        // resizes reach the model as the user's, or each layout would be stored as a width the
        // user chose.
        if (!applyingWidths_)
            dispatch([&] { model_->userResizedColumn(c, size, view_->viewport()->width()); });
    });
    connect(header, &QHeaderView::sectionClicked, this, [this](int c) {
        dispatch([&] {
            // The edit knows its cell by row number, which a sort could give to another row, so
            // the text is stored before the model hears of the click.
            endEdit();
            model_->pressHeader(c);
        });
    });
    layoutColumns();
}

// The model is a child object, deleted by QObject's destructor after this class's own members, the
// events among them, are gone.
ListBox::~ListBox() {
    // The model's hooks call into this object; nothing may reach them now.
    model_->onChange = nullptr;
    model_->onExpandRow = nullptr;
    model_->onCollapseRow = nullptr;
    model_->onHeaderPressed = nullptr;
    model_->onSortColumn = nullptr;
    model_->onCompareRows = nullptr;
}

QTreeView* ListBox::view() const {
    return view_;
}

// An event added to this class needs its line here, or its handler stays bound after the others
// are let go.
void ListBox::unbindEvents() {
    MouseDown.unbind();
    MouseDrag.unbind();
    MouseUp.unbind();
    MouseMove.unbind();
    MouseExit.unbind();
    CellClick.unbind();
    DoubleClick.unbind();
    KeyDown.unbind();
    Change.unbind();
    ExpandRow.unbind();
    CollapseRow.unbind();
    HeaderPressed.unbind();
    SortColumn.unbind();
    CompareRows.unbind();
    CellGotFocus.unbind();
    CellKeyDown.unbind();
    CellAction.unbind();
    CellLostFocus.unbind();
    CellBackgroundPaint.unbind();
    CellTextPaint.unbind();
    DragRow.unbind();
    DragReorderRows.unbind();
    unbindControlEvents();
}

QWidget* ListBox::focusTarget() {
    // The view takes the keys, so the focus marks and the accessibility calls ask whether the
    // view, not this control, has the focus.
    return view_;
}

void ListBox::tellFocusedCell() {
    // A screen reader on the list hears the row the keyboard or a click
    // chose, by the cell that heads it (the first cell where none does), as
    // Qt's lists tell their current cell; the children count the heading's
    // cells first.
    if (!view_->hasFocus() || model_->rowCount() == 0 || model_->columnCount() == 0 || !accessibleClientListens())
        return;
    const int row = keyRow();
    const int column = rowHeaderColumn_ >= 0 && rowHeaderColumn_ < model_->columnCount() ? rowHeaderColumn_ : 0;
    // The 1 added to the row steps over the heading's cells. With 3 columns, row 2 and column 1
    // make child (2 + 1) * 3 + 1 = 10.
    notifyAccessibleFocus(view_, (row + 1) * model_->columnCount() + column);
}

void ListBox::tellCellChanged(int row, int column) {
    if (!view_->hasFocus() || row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount() ||
        !accessibleClientListens())
        return;
    // A reader says nothing when the cell it stands on changes its name, and
    // hears no move to the cell it already stands on: the cell's interface
    // is made anew, which the reader moves to and reads whole.
    if (auto* table = dynamic_cast<ListBoxAccessible*>(QAccessible::queryAccessibleInterface(view_)))
        table->renewCell(row, column);
    notifyAccessibleFocus(view_, (row + 1) * model_->columnCount() + column);
}

QString ListBox::spokenCell(int row, int column) const {
    // The naming function is optional, and an empty answer from it falls back to the cell's text.
    if (spokenCell_)
        if (QString name = spokenCell_(row, column); !name.isEmpty())
            return name;
    return model_->cell(row, column);
}

void ListBox::setHasHeading(bool on) {
    model_->setHasHeading(on);
    view_->header()->setVisible(on);
}

int ListBox::columnActualWidth(int column) const {
    // Worked out from the viewport's present width, not read from the heading's sections, so a
    // hidden section gives its model width too.
    return model_->actualWidths(view_->viewport()->width()).at(size_t(column));
}

void ListBox::removeRow(int row) {
    // Removing a row moves up the ones below it, and editRow_ would then name another cell. With
    // row 5 open, removing row 3 or 5 first stores the text; removing row 7 leaves the edit open.
    if (editor_ && editRow_ >= row)
        endEdit();
    fromCode([&] { model_->removeRow(row); });
}

void ListBox::removeRows(int first, int count) {
    // Rows below the removed range move as well, so the test has no upper bound.
    if (editor_ && editRow_ >= first)
        endEdit();
    fromCode([&] { model_->removeRows(first, count); });
}

void ListBox::deleteAllRows() {
    // Has to come before the rows go: closeEdit drops the text when its row no longer exists.
    endEdit();
    fromCode([&] { model_->deleteAllRows(); });
}

void ListBox::setDefaultRowHeight(int h) {
    // Heights below 4 are raised to 4. The view keeps the row height it measured, so the items are
    // laid out anew for the change to show.
    rowHeight_ = std::max(4, h);
    view_->header()->setFixedHeight(rowHeight_);
    view_->doItemsLayout();
}

QFont ListBox::listFont() const {
    return makeFont(fontName_, textSize_);
}

void ListBox::setTextFont(const QString& name) {
    fontName_ = name;
    // The heading keeps a font of its own and must be given the new one; the rows read name and
    // size each time they are painted. An editor already open keeps the font it was made with.
    view_->header()->setFont(listFont());
    view_->viewport()->update();
}

void ListBox::setTextSize(double points) {
    textSize_ = points;
    view_->header()->setFont(listFont());
    view_->viewport()->update();
}

void ListBox::setHierarchical(bool on) {
    hierarchical_ = on;
    view_->viewport()->update();
}

void ListBox::setGridLines(GridLine horizontal, GridLine vertical) {
    hLines_ = horizontal;
    vLines_ = vertical;
    view_->viewport()->update();
}

void ListBox::setHorizontalScrollBar(bool on) {
    // Set before layoutColumns, which brings the scroll bars up to date only while this is on.
    hScrollBar_ = on;
    view_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    layoutColumns();
}

int ListBox::scrollPosition() const {
    return view_->verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row) {
    // The scroll bar holds the value to its range, so a row too far down shows the end of the list
    // and a negative one the start.
    view_->verticalScrollBar()->setValue(row);
}

void ListBox::sizeChanged() {
    // Taken before the geometry changes, as the old size decides below whether a hidden view needs
    // its event.
    const QSize before = view_->size();
    view_->setGeometry(0, 0, width(), height());
    // A hidden view gets its resize event only when shown, and places its
    // viewport (which the column widths share out) only then: let it do
    // that now, so widths and points are right before the list is shown.
    if (!view_->isVisible() && view_->size() != before) {
        QResizeEvent e(view_->size(), before);
        QCoreApplication::sendEvent(view_, &e);
    }
    layoutColumns();
}

void ListBox::layoutColumns() {
    // The flag goes up round the loop because hiding, showing and resizing a section all raise
    // sectionResized, which is otherwise taken for the user's doing.
    const auto widths = model_->actualWidths(view_->viewport()->width());
    applyingWidths_ = true;
    QHeaderView* header = view_->header();
    // Both counts bound the loop, so a heading whose section count differs from the model's is not
    // asked for a section it lacks.
    for (int c = 0; c < int(widths.size()) && c < header->count(); ++c) {
        // A width of 0 hides the column: 120, 0, 80 shows the first and third. The section is
        // shown before it is sized, since showing one brings back its earlier size.
        header->setSectionHidden(c, widths[size_t(c)] == 0);
        if (widths[size_t(c)] > 0)
            header->resizeSection(c, widths[size_t(c)]);
    }
    applyingWidths_ = false;
    if (hScrollBar_)
        view_->fitScrollBars();
}

void ListBox::updateHeader() {
    // Mirrors the model's sort in the heading's arrow. A negative column takes the arrow away, and
    // a direction other than SortDescending shows as ascending.
    const int c = model_->sortedColumn();
    QHeaderView* header = view_->header();
    header->setSortIndicatorShown(c >= 0);
    if (c >= 0)
        header->setSortIndicator(c, model_->columnSortDirection(c) == ListBoxModel::SortDescending
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder);
}

// --- points ---------------------------------------------------------------------------------

QPoint ListBox::toView(int x, int y) const {
    // The viewport starts below the heading and inside the frame: with a heading 20 high and a
    // frame of 1, a y of 25 becomes 4.
    return view_->viewport()->mapFrom(this, QPoint(x, y));
}

int ListBox::rowFromXY(int x, int y) const {
    const QPoint p = toView(x, y);
    // Points on the heading, the frame or a scroll bar lie outside the viewport and have no row.
    if (p.x() < 0 || p.y() < 0 || p.x() >= view_->viewport()->width() || p.y() >= view_->viewport()->height())
        return -1;
    // Asked at the left edge whatever x is, so a point to the right of the last column still finds
    // its row.
    const QModelIndex i = view_->indexAt(QPoint(0, p.y()));
    return i.isValid() ? i.row() : -1;
}

int ListBox::columnFromXY(int x, int y) const {
    const QPoint p = toView(x, y);
    if (p.x() < 0 || p.y() < 0 || p.x() >= view_->viewport()->width() || p.y() >= view_->viewport()->height())
        return -1;
    // The heading allows for sideways scrolling, and gives -1 beyond the last column. The rows are
    // not looked at, so a point below the last one still has a column.
    return view_->header()->logicalIndexAt(p.x());
}

QRect ListBox::cellRect(int row, int column) const {
    model_->cell(row, column);   // checks both
    // The way back from toView: the view answers in the viewport's coordinates, and the result is
    // in this control's.
    const QRect r = view_->visualRect(model_->index(row, column));
    return r.translated(view_->viewport()->mapTo(this, QPoint(0, 0)));
}

bool ListBox::onTriangle(int row, int x) const {
    if (!hierarchical_ || !model_->rowIsFolder(row))
        return false;
    // The same strip paintCell draws in: at depth 2 with an indent of 16 it runs from 32 to 47,
    // counted from the cell's left edge.
    const int left = cellRect(row, 0).left() + model_->rowDepth(row) * indentWidth();
    return x >= left && x < left + indentWidth();
}

// --- editing -----------------------------------------------------------------------------------

void ListBox::editCell(int row, int column) {
    model_->cell(row, column);   // checks both
    // The cell left behind stores its text and raises its events before the new one opens.
    if (editor_)
        endEdit();
    const QModelIndex idx = model_->index(row, column);
    // Scrolling moves the cell, so its rectangle is read only afterwards.
    view_->scrollTo(idx);
    QRect r = view_->visualRect(idx);
    // Leaves depth and triangle uncovered: at depth 1 with an indent of 16 the left edge moves in
    // by 32 while the right edge stays.
    if (column == 0 && hierarchical_)
        r.setLeft(r.left() + (model_->rowDepth(row) + 1) * indentWidth());
    auto* ed = new ListBoxCellEditor(view_->viewport());
    ed->setFrame(false);
    ed->setFont(listFont());
    ed->setText(model_->cell(row, column));
    // A screen reader names the open cell by its column.
    ed->setAccessibleName(model_->heading(column));
    ed->setGeometry(r);
    ed->installEventFilter(this);
    // Words typed into a cell are the window's work from the first key on.
    connect(ed, &QLineEdit::textEdited, this, [this] {
        if (Window* w = trueWindow()) {
            w->noteWorkChanged();
            w->showChanged();
        }
    });
    // These are set before the editor is shown and focused, because eventFilter and the
    // CellGotFocus handler need them as soon as events arrive.
    editor_ = ed;
    editRow_ = row;
    editColumn_ = column;
    if (Window* w = trueWindow())
        w->noteCellOpen(this, true);
    contextualEnd_ = false;
    ed->show();
    ed->setFocus(Qt::OtherFocusReason);
    CellGotFocus(row, column);
}

void ListBox::endEdit() { closeEdit(true); }

void ListBox::cancelEdit() { closeEdit(false); }

void ListBox::closeEdit(bool keepText) {
    // ending_ stays up until the function is left, so an endEdit or cancelEdit called from
    // CellAction or CellLostFocus returns at once.
    if (!editor_ || ending_)
        return;
    ending_ = true;
    // Lowers the flag on each way out, the early return for a vanished row and an exception from a
    // handler included; left up, it would keep later edits from closing.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{ending_};
    QPointer<ListBoxCellEditor> ed = editor_;
    // Cell and text are copied out and the members cleared before a handler runs. A handler then
    // finds no edit open, and may open another cell without this call overwriting its state.
    const int r = editRow_, c = editColumn_;
    const QString text = ed->text();
    editor_ = nullptr;
    editRow_ = editColumn_ = -1;
    if (Window* w = trueWindow())
        w->noteCellOpen(this, false);
    contextualEnd_ = contextualEnd_ || (QGuiApplication::mouseButtons() & Qt::RightButton);
    // The filter goes first, so that the loss of focus that follows does not come back as another
    // endEdit.
    ed->removeEventFilter(this);
    // The view takes the focus only from the editor itself; if the user has already gone to
    // another control, it stays there.
    if (ed->hasFocus())
        view_->setFocus(Qt::OtherFocusReason);
    ed->hide();
    // The call may come from inside one of the editor's own events, so the editor must live until
    // the event loop runs again.
    ed->deleteLater();
    // If the cell is gone by now, the text is dropped and neither event is raised.
    if (r < 0 || r >= model_->rowCount() || c >= model_->columnCount())
        return;
    // The text is stored before CellAction, whose handler can then read it in the model. A
    // cancelled edit skips both and raises just CellLostFocus.
    if (keepText) {
        model_->setCell(r, c, text);
        CellAction(r, c);
    }
    CellLostFocus(r, c);
}

void ListBox::moveEditing(int row, int column, bool backwards) {
    // Cells are numbered along the rows: with 4 columns, row 2 and column 3 make 11, and the next,
    // 12, is row 3 and column 0. The walk does not wrap at either end of the list.
    const int cols = model_->columnCount(), n = model_->rowCount() * cols;
    int at = row * cols + column;
    for (int step = 1; step < n; ++step) {
        at = backwards ? at - 1 : at + 1;
        if (at < 0 || at >= n)
            break;
        const int r = at / cols, c = at % cols;
        // Cells that are not editable and columns with a width of 0 are passed over. editCell
        // closes the present editor itself.
        if (model_->effectiveCellType(r, c) == ListBoxModel::TypeEditable && model_->columnWidth(c).value != 0) {
            editCell(r, c);
            return;
        }
    }
    // No other cell can be edited in this direction, so the text is stored and the edit ends.
    endEdit();
}

bool ListBox::editorKey(QKeyEvent* e) {
    const QString key = keyText(e);
    // True keeps the key from the line edit; false lets it type as usual. The CellKeyDown handler
    // is asked before the keys below and can take them over.
    if (key.isEmpty())
        return false;
    if (CellKeyDown(editRow_, editColumn_, key))
        return true;
    switch (key.at(0).unicode()) {
    case 9:
        // Character 9 is the tab, which goes to the next cell, or back with Shift; 3 and 13 store
        // the text, and 27, escape, drops it.
        moveEditing(editRow_, editColumn_, e->modifiers() & Qt::ShiftModifier);
        return true;
    case 3:
    case 13:
        endEdit();
        return true;
    case 27:
        cancelEdit();
        return true;
    default:
        return false;
    }
}

void ListBox::startDrag() {
    // The pressed row may have been removed since the press, so it is checked again before the
    // handler gets it.
    if (pressRow_ < 0 || pressRow_ >= model_->rowCount())
        return;
    // A drag the handler fills carries what it put in; any other moves the
    // rows within the list, where the list reorders.
    DragItem item;
    if (DragRow(item, pressRow_)) {
        item.drag(view_);
        return;
    }
    if (dragReorder_) {
        auto* mime = new QMimeData;
        // The address is compared as a number in eventFilter and not used as a pointer.
        mime->setData(QLatin1String(kRowsMime), QByteArray::number(quintptr(this)));
        DragItem::carry(view_, mime, Qt::MoveAction);
    }
}

// --- reordering --------------------------------------------------------------------------------------

void ListBox::dropPlace(int x, int y, int& pos, int& parent) const {
    const int r = rowFromXY(x, y);
    // Off the rows the place is the end of the list, at the top level.
    if (r < 0) {
        pos = model_->rowCount();
        parent = -1;
    } else {
        const QRect rect = cellRect(r, 0);
        const int dy = y - rect.top();
        const bool folder = model_->rowIsFolder(r);
        // The middle half of a folder means into it, as its first child, and is tested before the
        // plain halves that would otherwise claim it. In a folder 20 high, 0 to 4 is before it, 5
        // to 14 into it, and 15 to 19 into it if open, else after it.
        if (folder && dy >= rect.height() / 4 && dy < rect.height() * 3 / 4) {
            pos = r + 1;
            parent = r;
        } else if (dy < rect.height() / 2) {
            pos = r;
            parent = model_->parentRow(r);
        } else if (folder && model_->expanded(r)) {
            pos = r + 1;
            parent = r;
        } else {
            // After a row means after what lies beneath it too: row 4 with 3 descendants gives
            // position 8.
            pos = r + 1 + model_->descendantCount(r);
            parent = model_->parentRow(r);
        }
    }
}

void ListBox::reorderTarget(int x, int y, int& newPosition, int& parentRow) const {
    int pos, parent;
    dropPlace(x, y, pos, parent);
    // Count in the list as it is once the moved rows are out.
    int before = 0, parentShift = 0;
    for (int h : model_->selectedBlocks()) {
        // A block is a selected row with its descendants, and the clamp counts how much of it lies
        // before the target. With rows 1 and 2 selected and a drop at 5, both count and the new
        // position is 3. A parent at row 6 becomes 4 in the same way.
        const int n = 1 + model_->descendantCount(h);
        if (parent >= h && parent < h + n) {
            newPosition = parentRow = -1;   // into itself: no move
            return;
        }
        before += std::clamp(pos - h, 0, n);
        if (parent >= 0)
            parentShift += std::clamp(parent - h, 0, n);
    }
    newPosition = pos - before;
    parentRow = parent < 0 ? -1 : parent - parentShift;
}

void ListBox::reorderSelectedRows(int newPosition, int parentRow) {
    // Takes the -1 that reorderTarget gives for a drop into the moved rows themselves.
    if (newPosition < 0 || model_->selCount() == 0)
        return;
    // A handler that returns true has dealt with the move, and the model is left alone.
    if (DragReorderRows(newPosition, parentRow))
        return;
    model_->moveSelectedRows(newPosition, parentRow);
}

// --- drops of other kinds ---------------------------------------------------------------------------

QRect ListBox::dropMarkerRect() const {
    // Asks whether the marker would show if the viewport did, so the answer also holds while the
    // window is hidden.
    if (!dropMarker_->isVisibleTo(view_->viewport()))
        return {};
    return dropMarker_->geometry().translated(view_->viewport()->mapTo(this, QPoint(0, 0)));
}

QRect ListBox::markerLineAt(int pos) const {
    QWidget* vp = view_->viewport();
    if (model_->rowCount() == 0)
        return QRect(0, 0, vp->width(), 2);
    if (pos < model_->rowCount()) {
        const QRect cell = view_->visualRect(model_->index(pos, 0));
        // The line lies across the border between two rows; above row 0 it is held at 0 to stay in
        // sight.
        return QRect(0, std::max(0, cell.top() - 1), vp->width(), 2);
    }
    const QRect last = view_->visualRect(model_->index(model_->rowCount() - 1, 0));
    // When the last row ends below the viewport, the line moves up to its lower edge: with 100
    // pixels of height it is put at 98 at the latest.
    return QRect(0, std::min(last.bottom() + 1, vp->height() - 2), vp->width(), 2);
}

void ListBox::placeDropMarker(const QPoint& at) {
    QWidget* vp = view_->viewport();
    const int r = rowFromXY(at.x(), at.y());
    QRect g;
    // Drops of other kinds have a row as their target, not a gap, so the row is framed over the
    // whole width; off the rows the line after the last one is shown.
    if (r >= 0) {
        const QRect cell = view_->visualRect(model_->index(r, 0));
        g = QRect(0, cell.top(), vp->width(), cell.height());
    } else {
        g = markerLineAt(model_->rowCount());
    }
    showDropMarker(g);
}

void ListBox::placeReorderMarker(const QPoint& at) {
    int pos, parent;
    // The folder's middle and the upper half of its first child give the same pos and parent: for
    // a folder at row 3, both give 4 and 3. Only the row under the pointer tells them apart, hence
    // the rowFromXY test below.
    dropPlace(at.x(), at.y(), pos, parent);
    // Into a folder: a frame round it; between rows: a line where they go.
    if (parent >= 0 && pos == parent + 1 && rowFromXY(at.x(), at.y()) == parent) {
        const QRect cell = view_->visualRect(model_->index(parent, 0));
        showDropMarker(QRect(0, cell.top(), view_->viewport()->width(), cell.height()));
    } else {
        showDropMarker(markerLineAt(pos));
    }
}

void ListBox::showDropMarker(const QRect& g) {
    dropMarker_->setGeometry(g);
    dropMarker_->show();
    // An open cell editor is a child of the same viewport and could otherwise cover the marker.
    dropMarker_->raise();
    dropMarker_->update();
}

bool ListBox::handleDrop(QEvent* e) {
    // With no accepted kinds the event is left to the caller, which passes it on. dragTaken_ holds
    // the answer given on entering until the drag leaves or drops.
    if (acceptedDropKinds().isEmpty())
        return false;
    // Handled before the cast below, since a leave event is no QDropEvent and carries neither
    // position nor data.
    if (e->type() == QEvent::DragLeave) {
        dropMarker_->hide();
        dragTaken_ = false;
        dropRow_ = dropColumn_ = -1;
        DragItem item;
        DragExit(item, Qt::IgnoreAction);
        return true;
    }
    auto* de = static_cast<QDropEvent*>(e);
    const QPoint pt = view_->viewport()->mapTo(this, de->position().toPoint());
    DragItem item = DragItem::fromDropEvent(de);
    item.dropLeft = pt.x();
    item.dropTop = pt.y();
    // Set before enterDrag and drop, so that their handlers can read the cell under the pointer,
    // and cleared once the drag is over.
    dropRow_ = rowFromXY(pt.x(), pt.y());
    dropColumn_ = dropRow_ < 0 ? -1 : columnFromXY(pt.x(), pt.y());
    switch (e->type()) {
    case QEvent::DragEnter:
        dragTaken_ = enterDrag(item, de->proposedAction());
        break;
    // A move does not ask again; the answer from entering stands, and just the marker follows.
    case QEvent::DragMove:
        break;
    default: {   // the drop
        dropMarker_->hide();
        // A drag refused on entering is not offered to drop at all.
        const bool taken = dragTaken_ && drop(item, de->dropAction());
        dragTaken_ = false;
        if (taken)
            de->acceptProposedAction();
        else
            de->ignore();
        dropRow_ = dropColumn_ = -1;
        return true;
    }
    }
    if (dragTaken_) {
        placeDropMarker(pt);
        de->acceptProposedAction();
    } else {
        dropMarker_->hide();
        de->ignore();
    }
    return true;
}

// --- events ---------------------------------------------------------------------------------------------

bool ListBox::eventFilter(QObject* watched, QEvent* e) {
    bool consumed = false;
    if (editor_ && watched == editor_) {
        if (e->type() == QEvent::KeyPress) {
            // A key the list takes stops here; one it does not take goes on to the line edit.
            dispatch([&] { consumed = editorKey(static_cast<QKeyEvent*>(e)); });
            return consumed;
        }
        if (e->type() == QEvent::FocusOut) {
            // A menu opening over the cell (the Edit menu, the editor's own
            // context menu), or the window going to the back, leaves the edit
            // open: a menu's commands are for the cell.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason
                && reason != Qt::ActiveWindowFocusReason)
                dispatch([&] { endEdit(); });
            return false;
        }
        return false;
    }
    if (watched == view_->header()->viewport()) {
        if (e->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(e);
            // Moves with a button down are the heading's own work, such as dragging a column's
            // edge, and raise no MouseMove.
            if (me->buttons() == Qt::NoButton) {
                const QPoint pt = view_->header()->viewport()->mapTo(this, me->position().toPoint());
                dispatch([&] { MouseMove(pt.x(), pt.y()); });
            }
        }
        return false;   // the heading keeps its own hover and clicks
    }
    if (watched == view_->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Returning true for presses, moves and releases keeps them from the tree view, whose
            // own click handling would work beside the list's.
            dispatch([&] { mousePress(static_cast<QMouseEvent*>(e)); });
            return true;
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            dispatch([&] {
                if (me->buttons() != Qt::NoButton) {
                    mouseMoveWhilePressed(me);
                } else {
                    const QPoint pt = view_->viewport()->mapTo(this, me->position().toPoint());
                    MouseMove(pt.x(), pt.y());
                }
            });
            return true;
        }
        case QEvent::MouseButtonRelease:
            dispatch([&] { mouseRelease(static_cast<QMouseEvent*>(e)); });
            return true;
        case QEvent::MouseButtonDblClick:
            // Qt sends this in place of the second press, so mousePress does not run for it.
            dispatch([&] { DoubleClick(); });
            return true;
        case QEvent::Leave:
            dispatch([&] { MouseExit(); });
            return false;
        case QEvent::Resize:
            // The viewport also changes width when a scroll bar comes or goes, and the columns
            // share that width out. The event goes on to the view, which needs it as well.
            layoutColumns();
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDropEvent*>(e);
            // Rows from this very list get the reorder marker; a drag from another list has a
            // different number and is treated like one of any other kind.
            if (de->mimeData()->data(QLatin1String(kRowsMime)) == QByteArray::number(quintptr(this))) {
                const QPoint pt = view_->viewport()->mapTo(this, de->position().toPoint());
                dispatch([&] { placeReorderMarker(pt); });
                de->acceptProposedAction();
                return true;
            }
            dispatch([&] { consumed = handleDrop(e); });
            if (consumed)
                return true;
            break;
        }
        case QEvent::DragLeave:
            // Hidden here as well, because handleDrop returns before its own hide when the list
            // accepts no kinds, and a reorder may still have shown the marker.
            dropMarker_->hide();
            dispatch([&] { consumed = handleDrop(e); });
            if (consumed)
                return true;
            break;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            if (de->mimeData()->data(QLatin1String(kRowsMime)) == QByteArray::number(quintptr(this))) {
                const QPoint pt = view_->viewport()->mapTo(this, de->position().toPoint());
                dropMarker_->hide();
                dispatch([&] {
                    int pos, parent;
                    // The place is worked out while the rows still stand as the user saw them, and
                    // already allows for the rows that will be taken out.
                    reorderTarget(pt.x(), pt.y(), pos, parent);
                    reorderSelectedRows(pos, parent);
                });
                de->acceptProposedAction();
                return true;
            }
            dispatch([&] { consumed = handleDrop(e); });
            if (consumed)
                return true;
            break;
        }
        default:
            break;
        }
    }
    if (watched == view_ && e->type() == QEvent::KeyPress) {
        // Keys listKey does not take go on to the base control's filter, and from there may reach
        // the view.
        dispatch([&] { consumed = listKey(static_cast<QKeyEvent*>(e)); });
        if (consumed)
            return true;
    }
    return Control::eventFilter(watched, e);
}

} // namespace fw
