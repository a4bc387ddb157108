#pragma once
// A panel of pages, one shown at a time. value() is the page shown, from 0;
// Change on every real change, by the user (tab panels) or from code.
// Controls go on a page by passing page(i) as their parent; they keep
// window coordinates.
#include <QList>
#include <QWidget>

#include "framework/gui/Control.h"

class QTabBar;

namespace fw {

class PagePanel : public Control {
public:
    PagePanel(QWidget* parent, const QString& name, int index = -1);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    QWidget* page(int i) const;
    // Adds a page at the end and returns it.
    QWidget* appendPage();
    void removePage(int i);
    int value() const { return value_; }
    void setValue(int page);

    Event<void()> Change{this};

protected:
    void sizeChanged() override;
    // The area the pages cover, in panel coordinates.
    virtual QRect pageArea() const { return rect(); }
    virtual void showPage(int page);

private:
    QList<QWidget*> pages_;
    int value_ = -1;
};

// A panel of pages with a row of tabs; a click on a tab changes value().
class TabPanel : public PagePanel {
public:
    TabPanel(QWidget* parent, const QString& name, int index = -1);

    QWidget* appendPage(const QString& caption);
    QString caption(int i) const;
    void setCaption(int i, const QString& c);
    QTabBar* tabBar() const { return tabs_; }

protected:
    void sizeChanged() override;
    QRect pageArea() const override;
    void showPage(int page) override;

private:
    QTabBar* tabs_;
};

} // namespace fw
