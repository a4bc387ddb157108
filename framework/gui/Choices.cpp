// Pop-up menus, combo boxes and segmented controls.
#include "framework/gui/PopupMenu.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardItemModel>

#include "framework/core/Exceptions.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/PopupMenuAccessible.h"
#include "framework/gui/SegmentedControl.h"

namespace fw {

namespace {

// A menu's rows answered from outside each time the combo box reads one.
// A separator row reads as QComboBox's own separators do.
class SourceRows : public QAbstractListModel {
public:
    // A negative count becomes 0, so the menu is empty rather than invalid. The tag function may
    // be left out; the text function may not, as data() and flags() call it unchecked.
    SourceRows(int count, std::function<QString(int)> text, std::function<QVariant(int)> tag, QObject* parent)
        : QAbstractListModel(parent), count_(std::max(0, count)), text_(std::move(text)), tag_(std::move(tag)) {}

    // The list is flat: a valid parent means a question about a row's children, and rows have
    // none.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= count_)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const QString t = text_(index.row());
            // The dash never reaches the screen. The description role below marks the row instead,
            // and PopupMenu::list() turns that mark back into "-".
            return isSeparator(t) ? QString() : t;
        }
        case Qt::AccessibleDescriptionRole:
            return isSeparator(text_(index.row())) ? QStringLiteral("separator") : QVariant();
        case Qt::UserRole:
            // Calling an empty std::function throws, so a menu without tags answers an invalid
            // QVariant here.
            return tag_ ? tag_(index.row()) : QVariant();
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || index.row() >= count_ || isSeparator(text_(index.row())))
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }

    // Gives the text as the source has it, "-" included, which keepRows() needs to tell separators
    // from rows; data() would answer an empty string.
    QString rowText(int row) const { return text_(row); }
    QVariant rowTag(int row) const { return tag_ ? tag_(row) : QVariant(); }

private:
    static bool isSeparator(const QString& text) { return text == QLatin1String("-"); }

    int count_;
    std::function<QString(int)> text_;
    std::function<QVariant(int)> tag_;
};

} // namespace

PopupMenu::PopupMenu(QWidget* parent, const QString& name, int index) : PopupMenu(parent, name, index, false) {}

PopupMenu::PopupMenu(QWidget* parent, const QString& name, int index, bool editable) : QtControl(parent, name, index) {
    qt()->setEditable(editable);
    // currentIndexChanged comes for every real change, from the user and from code.
    QObject::connect(qt(), &QComboBox::currentIndexChanged, this, [this](int) {
        if (accessibleClientListens()) {
            PopupMenuAccessible::selectShownRow(qt());
            // Qt's combo box tells an active client of the new row itself.
            if (!QAccessible::isActive())
                notifyAccessibleValue(qt(), qt()->currentText());
            PopupMenuAccessible::tellShownRow(qt());
        }
        dispatch([this] { Change(); });
    });
}

// Valid rows are 0 to count - 1: with 3 rows, 2 passes while 3 and -1 throw. Callers that allow -1
// for "no choice" must test for it first.
void PopupMenu::checkRow(int row) const {
    if (row < 0 || row >= qt()->count())
        throw OutOfBoundsException(QStringLiteral("Row %1 is not in the list of %2 rows").arg(row).arg(qt()->count()));
}

void PopupMenu::addRow(const QString& text) { insertRow(qt()->count(), text); }

void PopupMenu::addRows(const QStringList& texts) {
    for (const QString& t : texts)
        addRow(t);
}

// The old rows go before signals are blocked, so losing a choice can still raise Change; swapping
// in the new model raises nothing.
void PopupMenu::setRows(int count, std::function<QString(int)> text, std::function<QVariant(int)> tag) {
    deleteAllRows();
    QSignalBlocker block(qt());
    // The combo box deletes a model of its own when given another.
    qt()->setModel(new SourceRows(count, std::move(text), std::move(tag), qt()));
    // QComboBox chooses the first enabled row of a model it is given; the menu starts with no
    // choice instead.
    qt()->setCurrentIndex(-1);
}

// Turns rows read from a source into rows the combo box stores itself. SourceRows can only be
// read, so whatever edits a row must call this first. With stored rows it does nothing.
void PopupMenu::keepRows() {
    const auto* source = dynamic_cast<const SourceRows*>(qt()->model());
    if (!source)
        return;
    // Everything needed from the source is read before setModel below, which deletes the source
    // because it is a child of the combo box; the pointer must not be used after that.
    const int chosen = qt()->currentIndex();
    const int count = source->rowCount();
    QStringList texts;
    QList<QVariant> tags;
    for (int r = 0; r < count; ++r) {
        texts << source->rowText(r);
        tags << source->rowTag(r);
    }
    // The same row ends up chosen, so the index changes made on the way must not raise Change.
    QSignalBlocker block(qt());
    qt()->setModel(new QStandardItemModel(qt()));
    for (int r = 0; r < count; ++r) {
        if (texts[r] == QLatin1String("-"))
            qt()->insertSeparator(r);
        else
            qt()->insertItem(r, texts[r], tags[r]);
    }
    qt()->setCurrentIndex(chosen);
    // The blocked signal keeps the constructor's handler from running, so the shown row is
    // selected here directly.
    if (accessibleClientListens())
        PopupMenuAccessible::selectShownRow(qt());
}

// A row out of range is clamped, not refused: in a menu of 3 rows, -5 inserts at the top and 99
// appends.
void PopupMenu::insertRow(int row, const QString& text) {
    keepRows();
    row = std::clamp(row, 0, static_cast<int>(qt()->count()));
    // Adding rows changes no choice: QComboBox would choose a first row by itself.
    const int before = qt()->currentIndex();
    // Inserting above the choice shifts its index, say from 2 to 3, though the chosen item is the
    // same; blocking keeps that from raising Change.
    QSignalBlocker block(qt());
    if (text == QLatin1String("-"))
        qt()->insertSeparator(row);
    else
        qt()->insertItem(row, text);
    if (before == -1)
        qt()->setCurrentIndex(-1);
}

// The row is checked first, so a bad one throws before the source is read out. Signals stay on
// here: if the removal alters the current index, Change is raised.
void PopupMenu::removeRow(int row) {
    checkRow(row);
    keepRows();
    fromCode([&] { qt()->removeItem(row); });
}

void PopupMenu::deleteAllRows() {
    if (dynamic_cast<const SourceRows*>(qt()->model())) {
        // Rows given by setRows go with their source, the choice cleared as
        // clearing kept rows clears it; the menu keeps rows of its own again.
        fromCode([&] { qt()->setCurrentIndex(-1); });
        // The block starts only after the choice was cleared, so Change reports the clearing but
        // not the change of model.
        QSignalBlocker block(qt());
        qt()->setModel(new QStandardItemModel(qt()));
        qt()->setCurrentIndex(-1);
        return;
    }
    fromCode([&] { qt()->clear(); });
}

QString PopupMenu::list(int row) const {
    checkRow(row);
    // A separator's own text is empty, so the description tells it from an ordinary row with an
    // empty text, which reads as "".
    if (!qt()->itemData(row, Qt::AccessibleDescriptionRole).toString().isEmpty())
        return QStringLiteral("-");   // a separator row
    return qt()->itemText(row);
}

QVariant PopupMenu::rowTag(int row) const {
    checkRow(row);
    return qt()->itemData(row, Qt::UserRole);
}

void PopupMenu::setRowTag(int row, const QVariant& tag) {
    checkRow(row);
    // SourceRows takes no written data: without this step the tag would be dropped silently.
    keepRows();
    qt()->setItemData(row, tag, Qt::UserRole);
}

// -1 clears the choice; any other row outside the list throws. Choosing the row already chosen
// raises nothing.
void PopupMenu::setListIndex(int row) {
    if (row != -1)
        checkRow(row);
    fromCode([&] { qt()->setCurrentIndex(row); });
}

ComboBox::ComboBox(QWidget* parent, const QString& name, int index) : PopupMenu(parent, name, index, true) {
    // Otherwise Enter would add the typed text to the list as a new row.
    qt()->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(qt(), &QComboBox::editTextChanged, this, [this](const QString&) { dispatch([this] { TextChange(); }); });
    QObject::connect(qt()->lineEdit(), &QLineEdit::returnPressed, this, [this] { dispatch([this] { Commit(); }); });
    qt()->lineEdit()->installEventFilter(this);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e) {
    // The window system gives the keys to the combo box, which hands them
    // to its line edit directly, past the line edit's filters: a key typed
    // is seen here on the combo box, one sent to the line edit on it.
    if ((watched == qt()->lineEdit() || watched == qt()) && offerKeyDown(*this, KeyDown, e))
        return true;
    return PopupMenu::eventFilter(watched, e);
}

// Changes only the text in the edit field; the chosen row stays the same even when the text
// differs from it.
void ComboBox::setText(const QString& t) {
    if (t == qt()->currentText())
        return;
    fromCode([&] { qt()->setEditText(t); });
}

SegmentedControl::SegmentedControl(QWidget* parent, const QString& name, int index)
    : Control(parent, name, index), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    // idClicked comes from a user's click or from click(), not from setChecked; setSelected
    // therefore raises Action itself, and Clicked stays silent there. For a click, Action comes
    // before Clicked.
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) { dispatch([this, id] { Action(id); }); });
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) { dispatch([this, id] { Clicked(id); }); });
    QObject::connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            placeTabStop();
    });
}

// Makes the selected segment the only one Tab stops at: with segment 1 of three selected, 0 and 2
// lose TabFocus but keep the rest of their focus policy. Without a selection, or when several may
// be selected, the stops stay as they are.
void SegmentedControl::placeTabStop() {
    QAbstractButton* stop = group_->checkedButton();
    if (!group_->exclusive() || !stop)
        return;
    // While the focus is in the row, Qt's own moves among its segments
    // place the stop; it comes back to the selected one as the focus leaves.
    for (QAbstractButton* b : group_->buttons())
        if (b->hasFocus())
            return;
    for (QAbstractButton* b : group_->buttons())
        b->setFocusPolicy(b == stop ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
}

bool SegmentedControl::eventFilter(QObject* watched, QEvent* e) {
    // Qt has already moved the focus when FocusOut arrives, so a move to another segment makes
    // placeTabStop return early, and only leaving the row resets the stop.
    if (e->type() == QEvent::FocusOut && indexOf(qobject_cast<QAbstractButton*>(watched)) >= 0)
        placeTabStop();
    return Control::eventFilter(watched, e);
}

// The cast relies on addSegment putting only QToolButtons into the group. An id without a button,
// such as -1, throws.
QToolButton* SegmentedControl::segment(int i) const {
    auto* b = static_cast<QToolButton*>(group_->button(i));
    if (!b)
        throw OutOfBoundsException(QStringLiteral("Segment %1 is not in the control of %2 segments").arg(i).arg(segmentCount()));
    return b;
}

void SegmentedControl::addSegment(const QString& caption) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setCheckable(true);
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
    b->installEventFilter(this);
    // The id is the count before this button joins, so ids follow the order of adding from 0, as
    // segment() and sizeChanged() expect.
    group_->addButton(b, segmentCount());
    placeTabStop();
    sizeChanged();
}

// Acts as a user's click does, raising Action and Clicked; a disabled segment ignores it.
void SegmentedControl::click(int i) { segment(i)->click(); }

// Answers -1 for null or for a button of another control, so callers can pass the result of a
// qobject_cast unchecked.
int SegmentedControl::indexOf(const QAbstractButton* b) const {
    const QList<QAbstractButton*> buttons = group_->buttons();   // read only (see screenAreas)
    for (QAbstractButton* s : buttons)
        if (s == b)
            return group_->id(s);
    return -1;
}

void SegmentedControl::setPageRow() {
    // Registering the same keys twice in a window would make them ambiguous, and Qt then stops
    // sending activated.
    if (pageRow_)
        return;
    pageRow_ = true;
    // The shortcuts belong to the window the control is in at this moment, so call this once the
    // control has its final window.
    QWidget* window = this->window();
    const auto serve = [this, window](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, step] { stepPages(step); });
    };
    serve(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    serve(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    serve(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    serve(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

void SegmentedControl::stepPages(int step) {
    const int n = segmentCount();
    if (n == 0 || step == 0 || !isVisible() || !isEnabled())
        return;
    int from = 0;
    while (from < n && !selected(from))
        ++from;
    // With nothing selected, start so that the first step lands on an end: of 4 segments, forward
    // goes from 3 to 0, backward from 0 to 3.
    if (from == n)
        from = step > 0 ? n - 1 : 0;
    // Read before the click, whose handlers may move the focus. The keyboard focus follows the new
    // page only if it was in the row.
    const bool focused = indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget())) >= 0;
    for (int k = 1; k < n; ++k) {
        // In C++ the remainder of a negative number is negative, hence the added n: one step back
        // from 0 of 4 gives -1, then 3.
        const int i = ((from + k * (step > 0 ? 1 : -1)) % n + n) % n;
        QToolButton* b = segment(i);
        if (b->isHidden() || !b->isEnabled())
            continue;
        b->click();
        if (focused)
            b->setFocus(Qt::TabFocusReason);
        return;
    }
}

DrawnFace SegmentedControl::accessibleFace() const {
    DrawnFace face;
    if (pageRow_)
        face.role = QAccessible::PageTabList;
    return face;
}

void SegmentedControl::setSegmentName(int i, const QString& spoken) { segment(i)->setAccessibleName(spoken); }

QString SegmentedControl::segmentCaption(int i) const { return segment(i)->text(); }
bool SegmentedControl::selected(int i) const { return segment(i)->isChecked(); }
void SegmentedControl::setSelected(int i, bool on) {
    QToolButton* b = segment(i);
    if (b->isChecked() == on)
        return;
    // This toggles the button without a click, so the tab stop is updated through idToggled, while
    // Action has to be raised below.
    b->setChecked(on);
    // A single-selection control keeps its one segment: unselecting it from
    // code changes nothing and raises nothing.
    if (b->isChecked() == on)
        fromCode([this, i] { Action(i); });   // its exception reaches the caller
}

void SegmentedControl::clearSelection() {
    const bool exclusive = group_->exclusive();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and then put back as it was. Nothing here raises Action.
    group_->setExclusive(false);
    const QList<QAbstractButton*> buttons = group_->buttons();   // read only (see screenAreas)
    for (QAbstractButton* b : buttons)
        b->setChecked(false);
    group_->setExclusive(exclusive);
}

void SegmentedControl::sizeChanged() {
    const int n = segmentCount();
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        // Both edges are computed from the full width, so rounding leaves no gaps: a width of 100
        // with 3 segments gives edges 0, 33, 66 and 100, the last segment taking the spare pixel.
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        group_->button(i)->setGeometry(x0, 0, x1 - x0, height());
    }
}

} // namespace fw
