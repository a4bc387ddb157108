/*
 * Keeps a stack of child widgets of which the current one is shown, and ties a row of tabs to it.
 * A new choice, from code or from a tab, goes through setValue, which checks it, stores it, lets
 * the virtual showPage switch the widgets and then raises Change. The tab panel overrides showPage
 * and pageArea to move its tab along and to leave room for the row.
 */
#include "framework/gui/PagePanel.h"

#include <QApplication>

#include <QTabBar>

#include "framework/core/Exceptions.h"

namespace fw {

PagePanel::PagePanel(QWidget* parent, const QString& name, int index) : Control(parent, name, index) {}

QWidget* PagePanel::page(int i) const {
    if (i < 0 || i >= pages_.size())
        throw OutOfBoundsException(QStringLiteral("Page %1 is not in the panel of %2 pages").arg(i).arg(pages_.size()));
    return pages_[i];
}

QWidget* PagePanel::appendPage() {
    auto* p = new QWidget(this);
    p->setGeometry(pageArea());
    pages_.append(p);
    // The first page becomes the value without Change being raised.
    if (value_ < 0) {
        value_ = 0;
        p->show();
    } else {
        p->hide();
    }
    return p;
}

void PagePanel::removePage(int i) {
    delete page(i);
    pages_.removeAt(i);
    if (value_ >= pages_.size())
        setValue(static_cast<int>(pages_.size()) - 1);
}

void PagePanel::showPage(int page) {
    // A page that hides with the focus hands it to the page shown, its
    // first stop of Tab, whatever the window's order puts after it.
    QWidget* focus = QApplication::focusWidget();
    QWidget* shown = page >= 0 && page < pages_.size() ? pages_[page] : nullptr;
    // Worked out before any page hides, since Qt moves the focus off a widget that is hidden.
    const bool leaves = focus && isAncestorOf(focus) && !(shown && shown->isAncestorOf(focus));
    if (shown)
        shown->setVisible(true);
    for (int i = 0; i < pages_.size(); ++i)
        if (pages_[i] != shown)
            pages_[i]->setVisible(false);
    if (!leaves || !shown)
        return;
    QWidget* top = window();
    // The focus chain is a ring, so the walk ends on coming back to the window.
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (shown->isAncestorOf(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(top) &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void PagePanel::setValue(int p) {
    if (p != -1)
        page(p);   // checks the range
    if (p == value_)
        return;
    value_ = p;
    showPage(p);
    Change();
}

void PagePanel::sizeChanged() {
    const QRect area = pageArea();
    for (QWidget* p : pages_) {
        const QSize before = p->size();
        p->setGeometry(area);
        // A page that only moved needs no new layout.
        if (p->size() != before)
            applyAnchorsOfChildren(p);
    }
}

TabPanel::TabPanel(QWidget* parent, const QString& name, int index) : PagePanel(parent, name, index), tabs_(new QTabBar(this)) {
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (i != value())
            dispatch([this, i] { setValue(i); });
    });
}

QWidget* TabPanel::appendPage(const QString& caption) {
    {
        // Qt makes the first tab current at once; unblocked, that signal would ask for page 0
        // before it exists.
        QSignalBlocker block(tabs_);
        tabs_->addTab(caption);
    }
    QWidget* p = PagePanel::appendPage();
    tabs_->setCurrentIndex(value());
    return p;
}

QString TabPanel::caption(int i) const {
    // Called for its range check, which throws.
    page(i);
    return tabs_->tabText(i);
}

void TabPanel::setCaption(int i, const QString& c) {
    page(i);
    tabs_->setTabText(i, c);
}

void TabPanel::showPage(int page) {
    {
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(page);
    }
    PagePanel::showPage(page);
}

QRect TabPanel::pageArea() const {
    const int h = tabs_->sizeHint().height();
    // With tabs 30 high, a panel 100 high leaves 70, and one 20 high leaves 0, not -10.
    return QRect(0, h, width(), std::max(0, height() - h));
}

void TabPanel::sizeChanged() {
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
    PagePanel::sizeChanged();
}

} // namespace fw
