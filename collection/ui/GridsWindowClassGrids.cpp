// The class grids of the collection on the SOCIO page, and the class
// selection they feed on every page: a class grid is a grid whose elements
// are the collection's grids (named by their identifiers with the grid's
// "ClassFlags") and whose constructs divide them into classes. The window
// keeps them in mClassGrids, registers its selection ("Select") and its
// whole list ("All") in each, and asks them which grids belong to a class.
// Choosing a class and pressing Select selects those grids in the list,
// which is the input of every analysis across grids; the class's label then
// joins the titles until the selection is counted again.
#include <QSet>

#include "analysis/GridVector.h"
#include "analysis/cClassGrids.h"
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

QList<fw::Ref<Grid>> GridsWindow::ClassGridList() const {
    QList<fw::Ref<Grid>> grids;
    if (mClassGrids)
        for (const auto& cg : mClassGrids->mCG)
            grids << cg->mGrid;
    return grids;
}

void GridsWindow::ClassSetup() {
    bool any = false;
    {
        const SettingUp quiet(*this);
        any = mClassGrids->SetupMenu(*ClassesMenu);
    }
    for (KClick* b : {ClassDelete, ClassOpen, ClassRefresh})
        b->setEnabled(any);
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{ClassSelectGrids, SelectClassMenu, ClassSelection, SelectClassTxt})
        c->setVisible(any);
    ClassSetupSelectMenus();
    Update(-1);
}

void GridsWindow::ClassSetupSelectMenus() {
    // "All" too: a class grid added since the last count has no sets yet.
    mClassGrids->Register(QStringLiteral("Select"), GridSet(false));
    mClassGrids->Register(QStringLiteral("All"), GridSet(true));
    std::shared_ptr<fw::MenuItem> tree(mClassGrids->BuildPopMenu(QString()));
    for (HierarchicalMenu* menu :
         {SelectClassMenu, SelectClassMenu1, CompareClass1Menu, CompareClass2Menu, ContentClassMenu})
        menu->SetPopup(tree, QString());
    if (tree) {
        ClassCalculate(-1);
        ClassMenuTextUpdate();
    }
}

void GridsWindow::ClassCalculate(int which) {
    if (!mClassGrids || !mClassGrids->HasGrids())
        return;
    if (which == -1) {
        for (int step : {0, 1, 2})
            ClassCalculate(step);
        return;
    }
    const QString select = QStringLiteral("Select"), all = QStringLiteral("All");
    auto positions = [&](const QString& tag) {
        QList<int> list;
        if (const auto found = mClassGrids->Query(select, tag))
            for (const std::int64_t p : *found)
                list.append(int(p));
        return list;
    };
    switch (which) {
    case 0: {
        const std::int64_t n = mClassGrids->QueryN(all, SelectClassMenu->Tag());
        SelectClassTxt->setText(QString::number(n));
        ClassSelectGrids->setEnabled(n > 0);
        break;
    }
    case 1: {
        if (!CompareClass1Menu->Tag().isEmpty()) {
            mGroup1 = positions(CompareClass1Menu->Tag());
            G1Txt->setText(QString::number(mGroup1.size()));
            if (GLink->value() && CompareClass1Menu->Popup())
                CompareClass2Menu->setTag(CompareClass1Menu->NextTag(CompareClass1Menu->Tag()));
        }
        const std::int64_t n = mClassGrids->QueryN(all, SelectClassMenu1->Tag());
        SelectClassTxt1->setText(QString::number(n));
        ClassSelectGrids1->setEnabled(n > 0);
        break;
    }
    case 2:
        mGroup2 = positions(CompareClass2Menu->Tag());
        G2Txt->setText(QString::number(mGroup2.size()));
        break;
    case 3: {
        // least form: the content list's grids are the whole list until the
        // content list registers its own set.
        mGroup3.clear();
        if (const auto found = mClassGrids->Query(all, ContentClassMenu->Tag())) {
            for (const std::int64_t p : *found)
                mGroup3.append(int(p));
            G3Txt->setText(QString::number(mGroup3.size()));
        }
        ClassContButsSet();
        break;
    }
    default: break;
    }
}

QString GridsWindow::ClassMakeLabel(const QString& tag) const { return mClassGrids ? mClassGrids->MakeLabel(tag) : QString(); }

void GridsWindow::ClassMenuTextUpdate() {
    std::int64_t paired = 0, selected = 0, n = 0;
    if (mClassGrids && mClassGrids->HasGrids() && ClassesMenu->listIndex() >= 0)
        n = mClassGrids->GetCoverN(QStringLiteral("Select"), ClassesMenu->listIndex(), paired, selected);
    ClassesMenuTxt->setText(QString::number(n) + QLatin1Char('/') + QString::number(LFiles->rowCount()) +
                            QStringLiteral("  ") + QString::number(paired) + QLatin1Char('/') +
                            QString::number(selected));
}

void GridsWindow::ClassDoOpen() {
    if (const auto cg = mClassGrids->GetClassGrid(ClassesMenu->listIndex()))
        cg->OpenGrid();
}

void GridsWindow::ClassDoSelectGrids(const QString& tag) {
    if (tag.isEmpty()) {
        DoSelectAll();
        Update(-1);
        return;
    }
    const auto grids = mClassGrids->QueryG(QStringLiteral("All"), tag);
    QSet<const Grid*> members;
    if (grids)
        for (const auto& g : *grids)
            members.insert(g.get());
    for (int row = 0; row <= Bound(); ++row) {
        const auto grid = GetGrid(row);
        LFiles->setSelected(row, grid && members.contains(grid.get()));
    }
    CountSame();
    // After the count, which empties it.
    mClassLabel = mClassGrids->MakeLabel(tag);
    Update(-1);
}

void GridsWindow::ClassDoDelete() {
    const int row = ClassesMenu->listIndex();
    const auto cg = mClassGrids->GetClassGrid(row);
    if (!cg)
        return;
    if (GeneralU::ShowConfirm(QStringLiteral("Remove the class metagrid from the collection?"), cg->GetName(),
                              this) != 1)
        return;
    mClassGrids->Delete(row);
    MarkChanged();
    ClassSetup();
}

void GridsWindow::ClassContButsSet() {
    // least form: with no content list built here there is nothing to ask.
    if (!itsContent)
        return;
}

void GridsWindow::ClassMenuChanged() {
    // least form: forwarded to the content list once it is built here.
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
    const auto window = GridU::MakeGridWindow(grid);
    if (!window)
        return;
    window->setTitle(grid->Data(QStringLiteral("Name")).toString());
    if (!duplicates.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Duplicate grid identifiers"), duplicates.join(QStringLiteral(", ")),
                            nullptr);
}

} // namespace tv
