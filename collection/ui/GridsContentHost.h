#pragma once
// The collection window as its content list sees it: its "Show" boxes,
// its index label, its class grids, its title and settings, and the user
// (alerts, menus, clipboard, dialogs).
#include "analysis/content/ContentHost.h"

namespace tv {

class GridsWindow;

class GridsContentHost : public ContentHost {
public:
    explicit GridsContentHost(GridsWindow& window) : w_(window) {}

    bool showBox(int index) const override;
    void setShowBox(int index, bool on) override;
    void setIndexText(const QString& text) override;
    cClassGrids* classGrids() override;
    void classCalculate() override;
    void classButtonsSet() override;
    bool classMenuHasTag(const QString& tag) const override;
    QString titleStr(const QString& prefix, const QString& suffix, bool withClass) const override;
    fw::Ref<Grid> defaultGrid() override;
    QString powerText() const override;
    QString data(const QString& key) const override;
    void markChanged() override;
    void openGridCopy(const fw::Ref<Grid>& grid) override;
    void selectGrids(const fw::Ref<GridVector>& grids) override;
    void openNewGrid(const fw::Ref<Grid>& grid, const QString& title) override;
    void closeCell() override;
    void bringToFront() override;
    void setClipboard(const QString& text) override;
    void alert(const QString& title, const QString& message) override;
    void showTooltip(const QString& text) override;
    bool shiftDown() const override;
    bool commandDown() const override;
    bool contextualClick() const override;
    QString popup(const QStringList& entries) override;
    void openGroupDialog(int row) override;
    void openExportDialog() override;

private:
    GridsWindow& w_;
};

} // namespace tv
