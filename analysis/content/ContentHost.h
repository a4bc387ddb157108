#pragma once
// What the content list needs of the collection window that owns it. Every
// call has a quiet default, so a list without a window (tests, scripts) runs
// on its own: nothing is shown, asked, opened or copied.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/core/Ref.h"

namespace tv {

class cClassGrids;
class Grid;
class GridVector;

class ContentHost {
public:
    virtual ~ContentHost() = default;

    // The six "Show" boxes in the order Name, Note, Index, Match, Mode,
    // percentage. Setting one runs its action (ChangeColWidth) as a click does.
    virtual bool showBox(int) const { return false; }
    virtual void setShowBox(int, bool) {}
    virtual void setIndexText(const QString&) {}

    // --- classes of grids ------------------------------------------------------------
    virtual cClassGrids* classGrids() { return nullptr; }
    virtual void classCalculate() {}
    virtual void classButtonsSet() {}
    virtual bool classMenuHasTag(const QString&) const { return true; }

    // --- the collection -----------------------------------------------------------------
    virtual QString titleStr(const QString& prefix, const QString& suffix, bool) const {
        return prefix + QStringLiteral("Grids") + suffix;
    }
    virtual fw::Ref<Grid> defaultGrid() { return {}; }
    virtual QString powerText() const { return QStringLiteral("1"); }
    virtual QString data(const QString&) const { return {}; }
    virtual void markChanged() {}
    virtual void openGridCopy(const fw::Ref<Grid>&) {}
    virtual void selectGrids(const fw::Ref<GridVector>&) {}
    virtual void openNewGrid(const fw::Ref<Grid>&, const QString&) {}
    virtual void closeCell() {}
    virtual void bringToFront() {}

    // --- the user ---------------------------------------------------------------------
    virtual void setClipboard(const QString&) {}
    virtual void alert(const QString&, const QString&) {}
    virtual void showTooltip(const QString&) {}
    virtual bool shiftDown() const { return false; }
    virtual bool commandDown() const { return false; }
    virtual bool contextualClick() const { return false; }
    // Shows the entries (caption TAB tag, "-" a separator; an entry whose
    // caption ends in ">" opens the submenu of the entries after it up to
    // "<") and answers the chosen tag, "" when dismissed.
    virtual QString popup(const QStringList&) { return {}; }
    virtual void openGroupDialog(int) {}
    virtual void openExportDialog() {}
};

} // namespace tv
