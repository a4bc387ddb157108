// The least single-grid window.
#include "grid/ui/GridWindow.h"

#include "framework/gui/Window.h"
#include "grid/Grid.h"

namespace tv {

namespace {

QList<fw::Ref<GridWindow>>& openWindows() {
    static QList<fw::Ref<GridWindow>> list;
    return list;
}

} // namespace

GridWindow::GridWindow() = default;
GridWindow::~GridWindow() = default;

fw::Ref<GridWindow> GridWindow::New(const fw::Ref<Grid>& grid) {
    auto w = fw::Ref<GridWindow>::make();
    w->grid_ = grid;
    w->window_ = std::make_unique<fw::Window>(fw::WindowKind::Document, 600, 400);
    openWindows().append(w);
    grid->setItsWindow(w);
    return w;
}

void GridWindow::InitFromGrid() { setTitle(grid_->GetName(true)); }

void GridWindow::Show() { window_->showWindow(); }

void GridWindow::setTitle(const QString& title) { window_->setTitle(title); }

QString GridWindow::Title() const { return window_->title(); }

void GridWindow::Close() {
    if (window_)
        window_->hide();
    window_.reset();
    for (qsizetype i = 0; i < openWindows().size(); ++i)
        if (openWindows()[i].get() == this) {
            openWindows().removeAt(i);   // may release this window: nothing after
            return;
        }
}

const QList<fw::Ref<GridWindow>>& GridWindow::OpenWindows() { return openWindows(); }

} // namespace tv
