// The component menus of the eigen solvers: one row per component with its
// number and per cent, for the option dialogs that let the user pick one.
#include <algorithm>
#include <limits>

#include <QStringList>

#include "framework/gui/PopupMenu.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/JacobiKernel.h"
#include "numeric/SingleMatrixSquareEigen.h"
#include "util/StringU.h"

namespace tv {

namespace {

// "2: 30.50%" for component index 1.
QString componentRow(qsizetype index, double percent) {
    return QString::number(index + 1) + QStringLiteral(": ") + StringU::NStr(percent, QStringLiteral("0.00")) +
           QLatin1Char('%');
}

// The menu holds the rows and nothing else; row `selected` is chosen, the
// last row when it is beyond them (-1 chooses none).
void fillMenu(fw::PopupMenu& menu, const QStringList& rows, std::int64_t selected) {
    menu.deleteAllRows();
    menu.addRows(rows);
    selected = std::min<std::int64_t>(selected, menu.listCount() - 1);
    menu.setListIndex(int(std::max<std::int64_t>(selected, std::numeric_limits<int>::min())));
}

} // namespace

void DoubleMatrixSquareEigen::SetupEVMenu(fw::PopupMenu& menu, std::int64_t a, double percent) const {
    QStringList rows{QStringLiteral("None")};
    for (qsizetype i = 0; i < EigenValues.count() && i < EVPerCent.count() && !(percent > EVPerCent[i]); ++i)
        rows << componentRow(i, EVPerCent[i]);
    fillMenu(menu, rows, a < std::numeric_limits<std::int64_t>::max() ? a + 1 : a);
}

void DoubleMatrixSquareEigen::SetupEVMenu1(fw::PopupMenu& menu, std::int64_t a) const {
    QStringList rows;
    for (qsizetype i = 0; i < EigenValues.count(); ++i)
        rows << componentRow(i, JacobiKernel::Percent(EigenValues[i], TotEV));
    fillMenu(menu, rows, a);
}

void SingleMatrixSquareEigen::SetupEVMenu(fw::PopupMenu& menu, std::int64_t a) const {
    QStringList rows;
    for (qsizetype i = 0; i < EigenValues.count(); ++i)
        rows << componentRow(i, JacobiKernel::Percent(double(EigenValues[i]), double(TotEV)));
    fillMenu(menu, rows, a);
}

} // namespace tv
