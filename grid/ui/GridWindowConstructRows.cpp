// The construct list of the grid window: what each column shows, the value
// column for one chosen element, the show boxes that hide columns, and the
// text of the selected rows that copy and drag carry.
//
// Rows are found by the construct index each keeps (shown as its number
// in column 0), never by position:
// sorting the list reorders rows, not constructs.
#include <algorithm>
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/ui/GeneralUListBox.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// One entry per column 0 to 7; column 8 takes getValWidthStr.
const QString kConstructWidths = QStringLiteral("28,1*,1*,0.6*,0.6*,26,24,22");

} // namespace

void GridWindow::bindConstructRows() {
    const std::pair<fw::CheckBox*, int> boxes[] = {{ShowNamC, 3}, {ShowNtC, 4}, {ShowWtC, 5},
                                                   {ShowLevC, 6}, {ShowOutC, 7}, {ShowValC, GridWindow::kConstructValueColumn}};
    // Named copies for the lambdas: not every compiler captures structured bindings.
    for (const auto& entry : boxes) {
        fw::CheckBox* box = entry.first;
        const int column = entry.second;
        box->Action.bind([this, box, column] { ShowC_Action(box, column); });
    }
    MEConstructs->Change.bind([this] { MEConstructs_Change(); });
    LConstructs->Change.bind([this] { LConstructs_Change(); });
    // The rows keep only their construct's index: the cells read the
    // construct when shown, so that a grid of a million constructs is not
    // held a second time as the list's texts.
    LConstructs->model().setCellSource(
        {[this](int row, int column) { return CCellText(row, column); },
         [this](int row, int column) {
             const auto c = column == GridWindow::kConstructOutputColumn ? CRowConstruct(row) : nullptr;
             return c && c->Output();
         }});
    // A screen reader reads each row under its construct's left pole, and a
    // rating with the element chosen above and its construct.
    LConstructs->setRowHeaderColumn(GridWindow::kConstructLeftColumn);
    LConstructs->setSpokenCell([this](int row, int column) {
        return column == GridWindow::kConstructValueColumn ? SpokenRating(MEConstructs->listIndex(), CGetNum(row))
                                                           : QString();
    });
}

void GridWindow::InitConstructColumns() {
    const QStringList headings = {QStringLiteral("#"),    QStringLiteral("LHP"), QStringLiteral("RHP"),
                                  QStringLiteral("Name"), QStringLiteral("Note"), QStringLiteral("Wt"),
                                  QStringLiteral("Lev"),  QStringLiteral("O")};
    fw::ListBoxModel& m = LConstructs->model();
    for (int c = 0; c < headings.size(); ++c)
        m.setHeading(c, headings[c]);
    using M = fw::ListBoxModel;
    const int alignments[] = {M::AlignRight, M::AlignRight, M::AlignLeft,  M::AlignLeft, M::AlignLeft,
                              M::AlignRight, M::AlignRight, M::AlignDefault, M::AlignCenter};
    for (int c = 0; c < LConstructs->columnCount(); ++c)
        m.setColumnAlignment(c, alignments[c]);
    m.setColumnAlignmentOffset(2, 2);
    m.setColumnType(7, M::TypeCheckBox);

    QStringList widths = kConstructWidths.split(QLatin1Char(','));
    const fw::CheckBox* shown[] = {ShowNamC, ShowNtC, ShowWtC, ShowLevC, ShowOutC};
    for (int c = 3; c <= 7; ++c)
        if (!shown[c - 3]->value())
            widths[c] = QStringLiteral("0");
    widths << (ShowValC->value() ? getValWidthStr() : QStringLiteral("0"));
    LConstructs->setColumnWidths(widths.join(QLatin1Char(',')));
    NamEConstructs->setVisible(ShowValC->value());
    MEConstructs->setVisible(ShowValC->value());
}

void GridWindow::InitConstructs() {
    fillingConstructs_ = true;
    LConstructs->deleteAllRows();
    grid_->ResetSorts(true, true);
    const std::int64_t n = grid_->Constructs->Count();
    const std::int64_t elements = grid_->Elements->Count();
    for (std::int64_t i = 0; i < n; ++i) {
        WorkProgress::report(WorkProgress::Stage::Building, elements + i, elements + n);
        LConstructs->addRow();
        CInitRow(int(i), i);
    }
    fillingConstructs_ = false;
    LConstructs->setScrollPosition(0);
    SetupConstructsEMenu(-1);
    SetupCTypes();
    DressConstructButtons();
    LConstructs->focusTarget()->setFocus();
}

void GridWindow::CInitRow(int row, std::int64_t index) {
    const auto c = (*grid_->Constructs)[index].toRef<tv::Construct>();
    LConstructs->model().setRowTag(row, qlonglong(index));
    LConstructs->model().useSource(row);
    LConstructs->setSelected(row, c->Selected());
}

fw::Ref<tv::Construct> GridWindow::CRowConstruct(int row) const {
    const std::int64_t k = CGetNum(row);
    return k >= 0 && k < grid_->Constructs->Count() ? grid_->Constructs->GetConstruct(k) : nullptr;
}

QString GridWindow::CCellText(int row, int column) const {
    const auto c = CRowConstruct(row);
    if (!c)
        return {};
    switch (column) {
    case GridWindow::kConstructNumberColumn:
        return StringU::NStr(double(CGetNum(row) + 1), QStringLiteral("##"), QStringLiteral(" "));
    case GridWindow::kConstructLeftColumn: return c->GetEndRangeStr(false);
    case GridWindow::kConstructRightColumn: return c->GetEndRangeStr(true);
    case GridWindow::kConstructNameColumn: return c->GetNameStr();
    case GridWindow::kConstructNoteColumn: return c->note;
    case GridWindow::kConstructWeightColumn: return fw::str(c->Weight);
    case GridWindow::kConstructLevelColumn: return fw::str(c->Priority());
    case GridWindow::kConstructValueColumn: {
        // The chosen element's value, none with no element chosen.
        const int e = MEConstructs->listIndex();
        return e >= 0 && e < grid_->Elements->Count() ? c->GetValStr(e, true) : QString();
    }
    default: return {};
    }
}

void GridWindow::SetupConstructsEValues() {
    LConstructs->setHeading(GridWindow::kConstructValueColumn, grid_->Constructs->GetTypeStr());
    // The value cells read the chosen element when shown; every row shows
    // what the grid holds now.
    LConstructs->model().useSource();
    if (LConstructs->model().sortedColumn() == GridWindow::kConstructValueColumn)
        LConstructs->sort();
}

void GridWindow::SetupConstructsEMenu(std::int64_t index) {
    // The menu raises its change for every row it gains; the values are
    // filled once, for the element finally chosen.
    fillingConstructs_ = true;
    grid_->GetElements()->MakePopup(*MEConstructs, index);
    fillingConstructs_ = false;
    SetupConstructsEValues();
}

std::int64_t GridWindow::CGetNum(int row) const {
    const QVariant tag = LConstructs->model().rowTag(row);
    return tag.isValid() ? tag.toLongLong() : -1;
}

QString GridWindow::CGetData() const {
    const QChar tab(9);
    const bool names = ShowNamC->value();
    const bool notes = ShowNtC->value();
    QString text;
    for (int r = 0; r < LConstructs->rowCount(); ++r) {
        if (!LConstructs->selected(r))
            continue;
        text += LConstructs->cell(r, 1) + tab + LConstructs->cell(r, 2);
        if (names)
            text += tab + LConstructs->cell(r, 3);
        if (notes)
            text += tab + LConstructs->cell(r, 4);
        text += GeneralU::gEOL;
    }
    return text;
}

void GridWindow::SetSelectC() {
    const std::int64_t nc = grid_->Constructs->Count();
    for (int r = 0; r < LConstructs->rowCount(); ++r) {
        const std::int64_t k = CGetNum(r);
        if (k >= 0 && k < nc)
            grid_->Constructs->GetConstruct(k)->setSelected(LConstructs->selected(r));
    }
}

QString GridWindow::getValWidthStr() {
    const std::int64_t widest =
        grid_->Constructs->GetMaxFieldWidth(LElements->textFont(), LElements->textSize());
    return fw::str(std::max<std::int64_t>(80, widest + 10));
}

void GridWindow::ShowC_Action(fw::CheckBox* box, int column) {
    const bool on = box->value();
    ShowColumn(*LConstructs, box, column, column == GridWindow::kConstructValueColumn ? getValWidthStr() : kConstructWidths);
    if (column == GridWindow::kConstructValueColumn) {
        NamEConstructs->setVisible(on);
        MEConstructs->setVisible(on);
    }
    Changed = true;
}

void GridWindow::MEConstructs_Change() {
    if (fillingConstructs_)
        return;
    SetupConstructsEValues();
    Changed = true;
}

void GridWindow::LConstructs_Change() {
    if (!fillingConstructs_)
        SetSelectC();
}

void GridWindow::TabInConstructs() {
    SetupConstructsEValues();
    LConstructs->focusTarget()->setFocus();
}

} // namespace tv
