// The two grids the collection makes of several of its grids: the
// composite of the selected grids (their items side by side over what they
// share) and the mean grid of the rating distributions. Both take the
// collection's default grid's styles, a name from the collection's title,
// an annotation naming their source grids and the power setting; the
// source grids are not changed.
#include "analysis/GridVector.h"
#include "analysis/cDistribGrids.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "framework/core/Numbers.h"

namespace tv {

void GridsWindow::DoComposite() {
    const fw::Ref<GridVector> set = GridSet(false);
    const std::int64_t flags = IDFlags();
    const bool elementRows = Same[1]->value();
    const QString kind = elementRows ? QStringLiteral("Elements ") : QStringLiteral("Constructs ");
    const fw::Ref<Grid> composite = elementRows ? set->MakeCompositeCSame(flags) : set->MakeCompositeESame(flags);
    composite->setData(QStringLiteral("Style"), GetDefaultGrid()->Data(QStringLiteral("Style")));
    composite->setData(QStringLiteral("Name"), GetTitleStr(QStringLiteral("Composite ") + kind, QString(), true));
    composite->setData(QStringLiteral("Annotation"), set->CompoundName(flags, QStringLiteral(", ")) + GetPowerStr());
    composite->SetParamNotesShow(true, true);
    composite->SetPower(fw::typedWithPoint(PowerTxt->text()));
    composite->AddCreator(QStringLiteral("Composite"), kind);
    GridU::OpenMadeGrid(composite, composite->Data(QStringLiteral("Name")).toString());
}

fw::Ref<Grid> GridsWindow::MakeMeanGrid(std::int64_t decimals) {
    // The distributions are built when their page is shown; a request
    // before that (or after a change dropped them) makes nothing.
    if (itsDistrib.isNil()) {
        GeneralU::ShowAlert(QStringLiteral("No mean grid"),
                            QStringLiteral("The rating distributions of the chosen grids have not been computed: "
                                           "show the Histo page first."),
                            this);
        return {};
    }
    const fw::Ref<Grid> mean = itsDistrib->MakeMeanGrid(decimals);
    mean->setData(QStringLiteral("Style"), GetDefaultGrid()->Data(QStringLiteral("Style")));
    mean->setData(QStringLiteral("Annotation"), itsDistrib->CompoundName(IDFlags(), QStringLiteral(", ")) + GetPowerStr());
    mean->setData(QStringLiteral("Name"), GetTitleStr(QStringLiteral("Mean "), QString(), true));
    const QString classPart = mClassLabel.isEmpty() ? QString() : mClassLabel + QLatin1Char(' ');
    mean->setData(QStringLiteral("Note"), classPart + StringU::CountStr(ngrids, QStringLiteral("grid"), QStringLiteral("grids")));
    mean->SetPower(fw::typedWithPoint(PowerTxt->text()));
    return mean;
}

} // namespace tv
