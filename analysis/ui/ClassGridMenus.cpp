// The menus of the class grids of a grid collection: their classes and
// categories as selection tags, and the pop-up that names each class grid.
#include "analysis/cClassGrid.h"
#include "analysis/cClassGrids.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"

namespace tv {

void cClassGrid::BuildPopMenu(fw::MenuItem& menu, const QString& prefix) {
    mGrid->Classes->BuildPopMenu(menu, prefix);
    mGrid->MakeCMenu(menu, prefix);
}

bool cClassGrids::SetupMenu(fw::PopupMenu& popup) {
    popup.deleteAllRows();
    for (const auto& cg : mCG.list())
        popup.addRow(cg->GetName());
    popup.setListIndex(int(Bound()));
    return HasGrids();
}

std::unique_ptr<fw::MenuItem> cClassGrids::BuildPopMenu(const QString& firstEntry) {
    if (!HasGrids())
        return nullptr;
    auto menu = std::make_unique<fw::MenuItem>(QStringLiteral("ClassGrids"));
    if (!firstEntry.isEmpty())
        menu->append(QStringLiteral("Class"), firstEntry)->setTag(firstEntry);
    for (std::int64_t i = 0; i <= Bound(); ++i) {
        if (i > 0)
            menu->append(QStringLiteral("Class"), QStringLiteral("-"));
        mCG[i]->BuildPopMenu(*menu, QString::number(i));
    }
    return menu;
}

} // namespace tv
