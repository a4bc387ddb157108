// Menus of a grid's elements, constructs and labels: the model's menu
// builders, which only the windows use, live with the windows.
#include <algorithm>

#include "framework/core/Text.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "util/WorkProgress.h"

namespace tv {

// Tags grow by one tab and index at each level: with prefix "P", construct 2 passes on "P\t2", and
// MakeMenu tags its label 0 "P\t2\t0". The release hands each submenu over to the parent.
void Grid::MakeCMenu(fw::MenuItem& parent, const QString& prefix) {
    for (std::int64_t i = 0; i < Constructs->Count(); ++i)
        parent.append(Constructs->GetConstruct(i)->MakeMenu(prefix + QLatin1Char('\t') + QString::number(i)).release());
}

void cClasses::BuildPopMenu(fw::MenuItem& menu, const QString& prefix) {
    for (std::int64_t i = 0; i < Count(); ++i) {
        auto* item = menu.append(QStringLiteral("Class"), GetClass(i)->name);
        // The two tabs leave the construct's place empty: class 3 under "P" is "P\t\t3", where a
        // label would read "P\t2\t3".
        item->setTag(prefix + QChar(9) + QChar(9) + QString::number(i));
    }
}

// Tags hold positions in the order lists, not stored indexes.
void Grid::MakeECMenu(fw::PopupMenu& menu) {
    menu.deleteAllRows();
    const std::int64_t ne = Getne();
    const std::int64_t nc = Getnc();
    for (std::int64_t i = 0; i < ne; ++i) {
        menu.addRow(GetSElement(i)->name);
        menu.setRowTag(menu.listCount() - 1, QStringLiteral("E") + QString::number(i));
    }
    // This row has no tag and shifts the constructs: with 3 elements, "C0" sits on row 4. Read the
    // tag, not the row number, to find the item.
    menu.addRow(QStringLiteral("-"));
    for (std::int64_t j = 0; j < nc; ++j) {
        if (j % WorkProgress::kEvery == 0)
            WorkProgress::reportWorking(WorkProgress::Stage::Building);
        menu.addRow(GetSConstruct(j)->GetIdentifierStr(QStringLiteral("\u2014")));
        menu.setRowTag(menu.listCount() - 1, QStringLiteral("C") + QString::number(j));
    }
    menu.setListIndex(0);
}

std::unique_ptr<fw::MenuItem> Construct::MakeMenu(const QString& prefix) {
    auto menu = std::make_unique<fw::MenuItem>(QStringLiteral("Construct"), GetName());
    const auto labels = GetLabels();
    for (qsizetype i = 0; i < labels.count(); ++i) {
        auto* item = menu->append(QStringLiteral("Label"), labels[i]);
        item->setTag(prefix + QChar(9) + QString::number(i));
    }
    return menu;
}

void Construct::MakeLabelsMenu(fw::PopupMenu& menu) {
    // Read before the rows go, since the text is what the choice is found by again afterwards.
    const QString shown = menu.text();
    menu.deleteAllRows();
    const auto labels = GetLabels();
    int chosen = 0;
    for (qsizetype i = 0; i < labels.count(); ++i) {
        menu.addRow(labels[i]);
        // The loop runs on after a match, so of equal labels the last is chosen; without a match
        // the first row stays chosen.
        if (fw::sameText(labels[i], shown))
            chosen = int(i);
    }
    if (menu.listCount() > 0)
        menu.setListIndex(chosen);
}

void ConstructVector::MakeCPopup(fw::PopupMenu& menu, std::int64_t row, bool withNone) {
    // The rows are read from the constructs when shown: a menu of a million
    // constructs keeps none of their texts. A construct gone before the menu
    // is made again reads as an empty row.
    const int lead = withNone ? 2 : 0;
    // Held weakly, so that the menu's row functions don't keep the constructs alive.
    const fw::WeakRef<ConstructVector> constructs(fw::Ref<ConstructVector>(sharedAs<ConstructVector>()));
    const auto construct = [constructs, lead](int r) -> fw::Ref<Construct> {
        const auto kept = constructs.lock();
        // The count is checked at each call because constructs may have been removed since the
        // rows were set.
        return kept && r >= lead && r - lead < kept->Count() ? kept->GetConstruct(r - lead) : nullptr;
    };
    // Row count, row text and row tag, in that order. With "None", row 0 is tagged -2, the
    // separator has no tag and row 5 is tagged 3, its construct's index; without it, row 5 is
    // tagged 5.
    menu.setRows(
        lead + int(Count()),
        [construct, lead](int r) {
            if (r < lead)
                return r == 0 ? QStringLiteral("None") : QStringLiteral("-");
            const auto c = construct(r);
            return c ? c->GetIdentifierStr(QStringLiteral("\u2014")) : QString();
        },
        [lead](int r) { return r < lead ? (r == 0 ? QVariant(-2) : QVariant()) : QVariant(qlonglong(r - lead)); });
    const int last = menu.listCount() - 1;
    // The row counts menu rows, so with "None" the first construct is row 2. Of 5 plain rows, both
    // -1 and 9 choose row 4.
    if (last >= 0)
        menu.setListIndex(row == -1 ? last : int(std::min<std::int64_t>(row, last)));
}

void ConstructVector::MakeCNamesMenu(fw::PopupMenu& menu) {
    const QString shown = menu.text();
    menu.deleteAllRows();
    int chosen = 0;
    for (std::int64_t k = 0; k < Count(); ++k) {
        const QString name = GetConstruct(k)->GetName();
        menu.addRow(name);
        // As in MakeLabelsMenu, the last of equal names wins and row 0 is the fallback.
        if (fw::sameText(name, shown))
            chosen = menu.listCount() - 1;
    }
    if (menu.listCount() > 0)
        menu.setListIndex(chosen);
}

void ElementVector::MakePopup(fw::PopupMenu& menu, std::int64_t row) {
    // Read from the elements when shown, as the construct menu is.
    const fw::WeakRef<ElementVector> elements(fw::Ref<ElementVector>(sharedAs<ElementVector>()));
    menu.setRows(int(Count()), [elements](int r) {
        const auto kept = elements.lock();
        return kept && r < kept->Count() ? kept->GetElement(r)->name : QString();
    });
    // With no rows, -1 below would otherwise ask for row -1.
    if (menu.listCount() == 0)
        return;
    // Unlike in MakeCPopup, a row other than -1 is passed on without being limited to the last.
    menu.setListIndex(row == -1 ? menu.listCount() - 1 : int(row));
}

} // namespace tv
