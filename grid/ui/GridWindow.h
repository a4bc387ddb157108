#pragma once
// The least single-grid window: it keeps its grid as its document, records
// itself as the grid's window, and shows the grid's name. The full window
// (lists, editors, saved state) replaces it.
//
// A window is held through fw::Ref by the list of open grid windows; the grid
// holds it only weakly, so closing (Close, or the user closing the window on
// screen) releases it and the grid's window link reads as none afterwards.
// The window on screen answers File › Save and Save As through the grid and
// asks before a changed grid is closed.
#include <QList>
#include <QPointer>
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
    fw::Window* window() const;
    static const QList<fw::Ref<GridWindow>>& OpenWindows();

private:
    class Frame;
    // Drops the window from the open-window list, which may release it.
    void forget();

    fw::Ref<Grid> grid_;
    // Deletes itself when closed, as every window does.
    QPointer<fw::Window> window_;
};

} // namespace tv
