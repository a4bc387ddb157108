/*
 * Presents a list box as the row view the content list works on. Most methods pass straight to the
 * list box or its model; the others add range checks, keep each row's object in a cell tag, or
 * avoid needless repainting. Alongside, the model's signals feed a record of which rows have kept
 * their place since the last restartUnmoved. The list box is held by reference and must outlive
 * this object.
 */
#include "collection/ui/ContentListBox.h"

#include <QTreeView>

#include "analysis/content/cContent.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/ListBox.h"
#include "util/Settings.h"

// Lets a cell's tag carry the shared pointer. The macro specialises a Qt template, so it has to
// stand outside namespace tv.
Q_DECLARE_METATYPE(std::shared_ptr<tv::cContent>)

namespace tv {

// Connects to the model at once, so changes made directly on the list box are recorded as well as
// those made through this class.
ContentListBox::ContentListBox(fw::ListBox& list) : list_(list) {
    QAbstractItemModel* m = &list_.model();
    // For changes that may reorder any number of rows: no row is then taken to have kept its
    // place.
    const auto all = [this] { unmoved_.all(); };
    watch_ = {
        QObject::connect(m, &QAbstractItemModel::rowsInserted, m,
                         [this](const QModelIndex&, int first, int last) {
                             // The signal's last row is inclusive and the range passed on is half
                             // open. Inserting rows 3 and 4 reports 3 to 5, with the row count as
                             // it is after the insertion.
                             unmoved_.changed(first, last + 1, list_.rowCount());
                         }),
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, m,
                         [this](const QModelIndex&, int first, int) {
                             // Removal leaves no new rows, only a seam where the later ones moved
                             // up. Removing rows 3 and 4 reports the empty range 3 to 3 with the
                             // reduced count.
                             unmoved_.changed(first, first, list_.rowCount());
                         }),
        QObject::connect(m, &QAbstractItemModel::rowsMoved, m, all),
        QObject::connect(m, &QAbstractItemModel::layoutChanged, m, all),
        QObject::connect(m, &QAbstractItemModel::modelReset, m, all),
    };
}

// The connections have the model as their context and would live on with it, while their lambdas
// hold this object's address; they must be cut before it goes.
ContentListBox::~ContentListBox() {
    for (const auto& c : watch_)
        QObject::disconnect(c);
}

void ContentListBox::restartUnmoved() { unmoved_.restart(list_.rowCount()); }

int ContentListBox::rowCount() const { return list_.rowCount(); }
int ContentListBox::lastIndex() const { return list_.lastIndex(); }
void ContentListBox::addRow(const QString& text) { list_.addRow(text); }
void ContentListBox::addFolder(const QString& text) { list_.addFolder(text); }
void ContentListBox::addRowCells(const QStringList& cells) { list_.addRow(cells); }
void ContentListBox::insertRow(int row, const QString& text, int indent) { list_.insertRow(row, text, indent); }
void ContentListBox::insertFolder(int row, const QString& text, int indent) { list_.insertFolder(row, text, indent); }
void ContentListBox::removeRow(int row) { list_.removeRow(row); }
void ContentListBox::removeRows(int first, int count) { list_.removeRows(first, count); }
void ContentListBox::deleteAllRows() { list_.deleteAllRows(); }

// Returns a shared owner of the row's object, or null for a row out of range or one whose tag
// holds no such object.
std::shared_ptr<cContent> ContentListBox::rowItem(int row) const {
    if (row < 0 || row >= list_.rowCount())
        return nullptr;
    return list_.model().cellTag(row, 0).value<std::shared_ptr<cContent>>();
}

// A cheaper look than rowItem: neither the tag nor the shared pointer is copied. The result owns
// nothing and is good only while something else, such as the row's tag, keeps the object alive.
const cContent* ContentListBox::rowObject(int row) const {
    if (row < 0 || row >= list_.rowCount())
        return nullptr;
    const QVariant& tag = list_.model().cellTagRef(row, 0);
    // The cast below reads the tag's raw storage, so the type has to match exactly; an untagged
    // row fails here and gives null.
    if (tag.metaType() != QMetaType::fromType<std::shared_ptr<cContent>>())
        return nullptr;
    return static_cast<const std::shared_ptr<cContent>*>(tag.constData())->get();
}

void ContentListBox::setRowItem(int row, const std::shared_ptr<cContent>& item) {
    list_.model().setCellTag(row, 0, QVariant::fromValue(item));
    // Setting a tag inserts and removes no row, so the change is reported by hand as the one-row
    // range from row to row + 1.
    unmoved_.changed(row, row + 1, list_.rowCount());
}

QString ContentListBox::cell(int row, int column) const {
    if (row < 0 || row >= list_.rowCount() || column < 0 || column >= list_.columnCount())
        return {};
    return list_.cell(row, column);
}

// Only the column is checked here, and one out of range is ignored; the row must exist.
void ContentListBox::setCell(int row, int column, const QString& text) {
    // A cell that already shows the text is left alone: refilling rows
    // repaints only what changed.
    if (column >= 0 && column < list_.columnCount() && list_.cell(row, column) != text)
        list_.setCell(row, column, text);
}

// As with setCell, a column beyond the list is skipped and the row is the caller's to get right.
void ContentListBox::setCellEditable(int row, int column) {
    if (column >= 0 && column < list_.columnCount())
        list_.model().setCellType(row, column, fw::ListBoxModel::TypeEditable);
}

bool ContentListBox::cellEditable(int row, int column) const {
    if (row < 0 || row >= list_.rowCount() || column < 0 || column >= list_.columnCount())
        return false;
    return list_.model().effectiveCellType(row, column) == fw::ListBoxModel::TypeEditable;
}

bool ContentListBox::expanded(int row) const { return list_.expanded(row); }
void ContentListBox::setExpanded(int row, bool on) { list_.setExpanded(row, on); }
bool ContentListBox::selected(int row) const { return list_.selected(row); }
void ContentListBox::setSelected(int row, bool on) { list_.setSelected(row, on); }
std::vector<int> ContentListBox::selectedRows() const { return list_.selectedRows(); }
int ContentListBox::columnCount() const { return list_.columnCount(); }
void ContentListBox::setColumnCount(int n) { list_.setColumnCount(n); }
void ContentListBox::setHasHeading(bool on) { list_.setHasHeading(on); }
QString ContentListBox::heading(int column) const { return list_.heading(column); }
void ContentListBox::setHeading(int column, const QString& text) { list_.setHeading(column, text); }

void ContentListBox::setColumnRightAligned(int column) {
    list_.model().setColumnAlignment(column, fw::ListBoxModel::AlignRight);
}

QString ContentListBox::columnWidths() const { return list_.columnWidths(); }
void ContentListBox::setColumnWidths(const QString& text) { list_.setColumnWidths(text); }
void ContentListBox::removeColumn(int column) { list_.model().removeColumn(column); }
int ContentListBox::columnAt(int x, int y) const { return list_.columnFromXY(x, y); }
void ContentListBox::editCell(int row, int column) { list_.editCell(row, column); }

void ContentListBox::focusList() {
    // An open cell editor is finished first, so that it doesn't hold the focus the list is about
    // to take.
    list_.endEdit();
    if (QWidget* w = list_.focusTarget())
        w->setFocus();
}

// The row and column are ignored and the whole visible area is marked for repainting. Qt merges
// such requests, so many calls in a row cost about one paint.
void ContentListBox::invalidateCell(int, int) { list_.view()->viewport()->update(); }

// Measures at size 10 in the font from the settings. The cast drops the fraction, so a width of
// 41.7 gives 41.
int ContentListBox::measure(const QString& text) const {
    return int(fw::textMetrics().width(fw::TextFont{AppSettings().Font, 10}, text));
}

} // namespace tv
