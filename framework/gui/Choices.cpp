// Pop-up menus, combo boxes and segmented controls.
#include "framework/gui/PopupMenu.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "framework/core/Exceptions.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/SegmentedControl.h"

namespace fw {

PopupMenu::PopupMenu(QWidget* parent, const QString& name, int index) : PopupMenu(parent, name, index, false) {}

PopupMenu::PopupMenu(QWidget* parent, const QString& name, int index, bool editable) : QtControl(parent, name, index) {
    qt()->setEditable(editable);
    // currentIndexChanged comes for every real change, from the user and from code.
    QObject::connect(qt(), &QComboBox::currentIndexChanged, this, [this](int) { dispatch([this] { Change(); }); });
}

void PopupMenu::checkRow(int row) const {
    if (row < 0 || row >= qt()->count())
        throw OutOfBoundsException(QStringLiteral("Row %1 is not in the list of %2 rows").arg(row).arg(qt()->count()));
}

void PopupMenu::addRow(const QString& text) { insertRow(qt()->count(), text); }

void PopupMenu::addRows(const QStringList& texts) {
    for (const QString& t : texts)
        addRow(t);
}

void PopupMenu::insertRow(int row, const QString& text) {
    row = std::clamp(row, 0, static_cast<int>(qt()->count()));
    // Adding rows changes no choice: QComboBox would choose a first row by itself.
    const int before = qt()->currentIndex();
    QSignalBlocker block(qt());
    if (text == QLatin1String("-"))
        qt()->insertSeparator(row);
    else
        qt()->insertItem(row, text);
    if (before == -1)
        qt()->setCurrentIndex(-1);
}

void PopupMenu::removeRow(int row) {
    checkRow(row);
    fromCode([&] { qt()->removeItem(row); });
}

void PopupMenu::deleteAllRows() {
    fromCode([&] { qt()->clear(); });
}

QString PopupMenu::list(int row) const {
    checkRow(row);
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
    qt()->setItemData(row, tag, Qt::UserRole);
}

void PopupMenu::setListIndex(int row) {
    if (row != -1)
        checkRow(row);
    fromCode([&] { qt()->setCurrentIndex(row); });
}

ComboBox::ComboBox(QWidget* parent, const QString& name, int index) : PopupMenu(parent, name, index, true) {
    qt()->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(qt(), &QComboBox::editTextChanged, this, [this](const QString&) { dispatch([this] { TextChange(); }); });
    QObject::connect(qt()->lineEdit(), &QLineEdit::returnPressed, this, [this] { dispatch([this] { Commit(); }); });
    qt()->lineEdit()->installEventFilter(this);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qt()->lineEdit() && offerKeyDown(*this, KeyDown, e))
        return true;
    return PopupMenu::eventFilter(watched, e);
}

void ComboBox::setText(const QString& t) {
    if (t == qt()->currentText())
        return;
    fromCode([&] { qt()->setEditText(t); });
}

SegmentedControl::SegmentedControl(QWidget* parent, const QString& name, int index)
    : Control(parent, name, index), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) { dispatch([this, id] { Action(id); }); });
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) { dispatch([this, id] { Clicked(id); }); });
}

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
    b->show();
    group_->addButton(b, segmentCount());
    sizeChanged();
}

QString SegmentedControl::segmentCaption(int i) const { return segment(i)->text(); }
bool SegmentedControl::selected(int i) const { return segment(i)->isChecked(); }
void SegmentedControl::setSelected(int i, bool on) {
    QToolButton* b = segment(i);
    if (b->isChecked() == on)
        return;
    b->setChecked(on);
    // A single-selection control keeps its one segment: unselecting it from
    // code changes nothing and raises nothing.
    if (b->isChecked() == on)
        fromCode([this, i] { Action(i); });   // its exception reaches the caller
}

void SegmentedControl::clearSelection() {
    const bool exclusive = group_->exclusive();
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(exclusive);
}

void SegmentedControl::sizeChanged() {
    const int n = segmentCount();
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        group_->button(i)->setGeometry(x0, 0, x1 - x0, height());
    }
}

} // namespace fw
