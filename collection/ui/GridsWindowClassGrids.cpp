// Class grids made from the collection, and what the class grids pane does
// beside the class menus: a class grid is a grid whose elements are the
// collection's grids (named by their identifiers with the grid's
// "ClassFlags") and whose constructs divide them into classes. A new one is
// made from the selected grids and opened for the user to classify; the
// chosen one opens as last saved; the class label joins the titles until
// the selection is counted again.
#include <QSet>

#include "analysis/GridVector.h"
#include "analysis/cClassGrids.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/GridsContentHost.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/MenuItem.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"

namespace tv {

void GridsWindow::ClassDoOpen() {
    if (const auto cg = mClassGrids->GetClassGrid(ClassesMenu->listIndex()))
        cg->OpenGrid();
}

void GridsWindow::ClassContButsSet() {
    if (itsContent)
        contentHost_->classButtonsSet();
}

// The class grids changed: the content list's grids are registered with
// every class grid again (a new one has none yet), and its columns of
// classes the menu no longer offers go.
void GridsWindow::ClassMenuChanged() {
    if (!itsContent)
        return;
    itsContent->InitClasses();
    itsContent->ClassMenuChanged();
    ClassContButsSet();
}

QString GridsWindow::GetSelectClass(const QString& prefix, const QString& suffix) const {
    if (mClassLabel.isEmpty())
        return QString();
    return prefix + mClassLabel + suffix;
}

void GridsWindow::ClassDoCreate() {
    const QList<fw::Ref<Grid>> grids = GetGrids(false);
    const std::int64_t flags = IDFlags();
    auto grid = Grid::New();
    grid->setData(QStringLiteral("Name"), GetTitleStr(QStringLiteral("Class grid for "), QString(), true));
    grid->setData(QStringLiteral("Types"), QStringLiteral("-1"));
    grid->setData(QStringLiteral("Context"),
                  GetTitleStr(QStringLiteral("classification of the ") + QString::number(grids.size()) +
                                  QStringLiteral(" grids in "),
                              QString(), true));
    grid->setData(QStringLiteral("ClassFlags"), QString::number(flags));
    // Identifiers are told apart as the class grid's element map tells
    // them: by the text as it stands.
    QSet<QString> seen;
    QStringList names, duplicates;
    for (const auto& g : grids) {
        const QString id = g->MakeGridID(flags, QString());
        if (seen.contains(id))
            duplicates << id;
        else
            seen.insert(id);
        grid->AddElement(id, QString(), 1, QStringLiteral("?"));
        names << id;
    }
    grid->setData(QStringLiteral("Annotation"), names.join(QStringLiteral(", ")));
    if (!GridU::OpenMadeGrid(grid, grid->Data(QStringLiteral("Name")).toString()))
        return;
    if (!duplicates.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Duplicate grid identifiers"), duplicates.join(QStringLiteral(", ")),
                            nullptr);
}

} // namespace tv
