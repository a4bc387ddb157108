#pragma once
// The least single-grid window: it keeps its grid as its document, records
// itself as the grid's window, and shows the grid's name. The full window
// (lists, editors, saved state) replaces it.
//
// A window is held through fw::Ref by the list of open grid windows; the grid
// holds it only weakly, so closing (Close) releases it and the grid's window
// link reads as none afterwards.
#include <memory>

#include <QList>
#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "grid/GridWindowInterface.h"

namespace fw {
class Window;
}

namespace tv {

class Grid;

class GridWindow : public GridWindowInterface {
public:
    GridWindow();
    ~GridWindow() override;
    QString className() const override { return QStringLiteral("GridWindow"); }

    // A new window on the grid, held by the open-window list; the grid's
    // window link is set to it.
    static fw::Ref<GridWindow> New(const fw::Ref<Grid>& grid);
    // Fills the window from its grid (the least form: the title).
    void InitFromGrid() override;
    void Show() override;
    void setTitle(const QString& title) override;
    QString Title() const override;
    // Closes the window and drops it from the open-window list.
    void Close() override;

    fw::Ref<Grid> Document() const { return grid_; }
    // The window on screen; null once closed.
    fw::Window* window() const { return window_.get(); }
    static const QList<fw::Ref<GridWindow>>& OpenWindows();

private:
    fw::Ref<Grid> grid_;
    std::unique_ptr<fw::Window> window_;
};

} // namespace tv
