// Menus of a grid's elements, constructs and labels, and the all-ratings test.
#include "grid/Grid.h"

#include "framework/core/Text.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"

namespace tv {

void Grid::MakeCMenu(fw::MenuItem& parent, const QString& prefix) {
    for (std::int64_t i = 0; i < Constructs->Count(); ++i)
        parent.append(Constructs->GetConstruct(i)->MakeMenu(prefix + QLatin1Char('\t') + QString::number(i)).release());
}

fw::Ref<fw::Dictionary> Grid::MakeEMap() { return Elements->MakeEMap(); }

// Tags hold positions in the order lists, not stored indexes.
void Grid::MakeECMenu(fw::PopupMenu& menu) {
    menu.deleteAllRows();
    const std::int64_t ne = Getne();
    const std::int64_t nc = Getnc();
    for (std::int64_t i = 0; i < ne; ++i) {
        menu.addRow(GetSElement(i)->name);
        menu.setRowTag(menu.listCount() - 1, QStringLiteral("E") + QString::number(i));
    }
    menu.addRow(QStringLiteral("-"));
    for (std::int64_t j = 0; j < nc; ++j) {
        menu.addRow(GetSConstruct(j)->GetIdentifierStr(QStringLiteral("\u2014")));
        menu.setRowTag(menu.listCount() - 1, QStringLiteral("C") + QString::number(j));
    }
    menu.setListIndex(0);
}

bool Grid::AllRatings(bool sameScale) {
    ResetSorts(true, true);
    const double minR = Data(QStringLiteral("MinR")).toDouble();
    const double maxR = Data(QStringLiteral("MaxR")).toDouble();
    for (std::int64_t k = 0; k < Constructs->Count(); ++k) {
        auto c = Constructs->GetConstruct(k);
        if (!fw::sameText(c->GetTypeCodeStr(), QStringLiteral("R")))
            return false;
        if (sameScale && (c->Ranges[0]->Min != minR || c->Ranges[0]->Max != maxR))
            return false;
    }
    return true;
}

} // namespace tv
