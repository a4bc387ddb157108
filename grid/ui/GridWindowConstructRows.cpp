// The construct list of the grid window: what each column shows, the value
// column for one chosen element, the show boxes that hide columns, and the
// text of the selected rows that copy and drag carry.
//
// Rows are found by the construct number in column 0, never by position:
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
    const QString cells[] = {StringU::NStr(double(index + 1), QStringLiteral("##"), QStringLiteral(" ")),
                             c->GetEndRangeStr(false),
                             c->GetEndRangeStr(true),
                             c->GetNameStr(),
                             c->note,
                             fw::str(c->Weight),
                             fw::str(c->Priority())};
    for (int col = 0; col < 7; ++col)
        LConstructs->setCell(row, col, cells[col]);
    LConstructs->model().setCellCheck(row, 7, c->Output());
    LConstructs->setSelected(row, c->Selected());
}

void GridWindow::SetupConstructsEValues() {
    LConstructs->setHeading(GridWindow::kConstructValueColumn, grid_->Constructs->GetTypeStr());
    const int e = MEConstructs->listIndex();
    const std::int64_t nc = grid_->Constructs->Count();
    for (int r = 0; r < LConstructs->rowCount(); ++r) {
        const std::int64_t k = CGetNum(r);
        const bool shown = e >= 0 && k >= 0 && k < nc;
        LConstructs->setCell(r, GridWindow::kConstructValueColumn, shown ? grid_->Constructs->GetConstruct(k)->GetValStr(e, true) : QString());
    }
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
    return std::int64_t(std::trunc(fw::val(LConstructs->cell(row, 0)) - 1));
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
