// The five class menus of the collection window (selection on the Socio
// and distributions pages, the two comparison classes, the content list's
// class) show one tree of the class grids' classes and categories; each
// menu's tag names a class grid, then a class or a construct's category.
// What a chosen class counts, and the groups of the class comparison,
// come from the class grids' queries over the registered grid sets.
#include "analysis/GridVector.h"
#include "analysis/cClassGrids.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/ui/HierarchicalMenu.h"

namespace tv {

namespace {

QList<int> positionsOf(const std::optional<fw::Array<std::int64_t>>& found) {
    QList<int> positions;
    if (found)
        for (std::int64_t i = 0; i < found->count(); ++i)
            positions << int((*found)[i]);
    return positions;
}

} // namespace

bool GridsWindow::IsClassGrid(const fw::Ref<Grid>& grid) { return grid->DataExists(QStringLiteral("ClassFlags")); }

void GridsWindow::ClassRegister() {
    mClassGrids->Register(QStringLiteral("Select"), GridSet(false));
    mClassGrids->Register(QStringLiteral("All"), GridSet(true));
}

void GridsWindow::ClassCalculate(int which) {
    if (!mClassGrids->HasGrids())
        return;
    if (which == -1) {
        for (int step : {0, 1, 2})
            ClassCalculate(step);
        return;
    }
    const QString all = QStringLiteral("All"), select = QStringLiteral("Select");
    switch (which) {
    case 0: {
        const std::int64_t n = mClassGrids->QueryN(all, SelectClassMenu->Tag());
        SelectClassTxt->setText(QString::number(n));
        ClassSelectGrids->setEnabled(n > 0);
        break;
    }
    case 1: {
        if (const QString tag = CompareClass1Menu->Tag(); !tag.isEmpty()) {
            mGroup1 = positionsOf(mClassGrids->Query(select, tag));
            G1Txt->setText(QString::number(mGroup1.size()));
            if (GLink->value())
                CompareClass2Menu->setTag(CompareClass1Menu->NextTag(tag));
        }
        const std::int64_t n = mClassGrids->QueryN(all, SelectClassMenu1->Tag());
        SelectClassTxt1->setText(QString::number(n));
        ClassSelectGrids1->setEnabled(n > 0);
        break;
    }
    case 2:
        mGroup2 = positionsOf(mClassGrids->Query(select, CompareClass2Menu->Tag()));
        G2Txt->setText(QString::number(mGroup2.size()));
        break;
    case 3: {
        const auto found = mClassGrids->Query(QStringLiteral("Content"), ContentClassMenu->Tag());
        mGroup3 = positionsOf(found);
        if (found)
            G3Txt->setText(QString::number(mGroup3.size()));
        ClassContButsSet();
        break;
    }
    default: break;
    }
}

QString GridsWindow::ClassMakeLabel(const QString& tag) const { return mClassGrids->MakeLabel(tag); }

} // namespace tv
