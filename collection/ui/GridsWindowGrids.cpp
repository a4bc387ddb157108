// The grid list page: the list of the collection's grids (one grid per row,
// the grid in the row's first cell) and the panel below it with the counts
// of what the selected grids share, the basis of the analyses across grids,
// the power and the identifier flags.
#include <cmath>

#include <QRegularExpression>
#include <QTreeView>

#include "collection/ui/GridsWindow.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/ImageWell.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/MenuPlace.h"
#include "analysis/GridVector.h"
#include "analysis/cClassGrids.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "grid/ui/GridWindow.h"
#include "app/App.h"
#include "util/cText.h"
#include "util/GeneralUConstants.h"
#include "text/ui/KClick.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/Pictures.h"
#include "util/ui/cListBox.h"
#include "util/StringU.h"

namespace tv {

namespace {

constexpr int kColumns = 9;
const QString kDefaultWidths = QStringLiteral("26,7*,7*,18*,30,30,62,48,10*");

// A column-width text the list can take: one width per column at most, each
// a positive number of points, optionally starred or a percentage.
bool columnWidthsFit(const QString& text, int columns) {
    const QStringList widths = text.split(QLatin1Char(','));
    if (text.isEmpty() || widths.size() > columns)
        return false;
    static const QRegularExpression width(QStringLiteral("^\\s*(\\d+(\\.\\d+)?[*%]?|\\*)\\s*$"));
    for (const QString& w : widths)
        if (!width.match(w).hasMatch() || (w.contains(QRegularExpression(QStringLiteral("\\d"))) && fw::val(w) <= 0))
            return false;
    return true;
}

// The moment a row's date and time give, when its date reads as one.
std::optional<double> rowMoment(const fw::ListBox& list, int row) {
    const QString date = list.cell(row, 6).trimmed();
    const QString time = list.cell(row, 7).trimmed();
    if (date.isEmpty())
        return std::nullopt;
    if (auto d = fw::Date::parse(time.isEmpty() ? date : date + QLatin1Char(' ') + time))
        return d->totalSeconds();
    if (auto d = fw::Date::parse(date))
        return d->totalSeconds();
    return std::nullopt;
}

} // namespace

void GridsWindow::createGridsList() {
    LFiles = add<cListBox>(EditPanel->page(0), QStringLiteral("LFiles"), 0, 25, GridsKit::kWidth, 371);
    LFiles->setSpokenName(QStringLiteral("Grids"));
    LFiles->setAnchors(fw::AnchorAll);
    LFiles->setColumnCount(kColumns);
    LFiles->setHasHeading(true);
    LFiles->model().setMultipleSelection(true);
    LFiles->setEnableDragReorder(true);
    LFiles->setGridLines(fw::ListBox::GridLine::Dotted, fw::ListBox::GridLine::Solid);
    LFiles->setDefaultRowHeight(16);
    LFiles->setTextSize(10);
    LFiles->KeyDown.bind([this](const QString& key) {
        // The Delete key, or the one that deletes backwards.
        if (key == QString(QChar(8)) || key == QString(QChar(127))) {
            DoDelete();
            return true;
        }
        return false;
    });
    LFiles->SelectAll.bind([this] {
        DoSelectAll();
        return true;
    });
    LFiles->MouseDown.bind([this](int x, int y) {
        LBClick(x, y);
        return false;
    });
    LFiles->DragReorderRows.bind([this](int, int) {
        MarkChanged();
        return false;
    });
    LFiles->Copy.bind([this] {
        DoCopy();
        return true;
    });
    LFiles->CellClick.bind([this](int row, int column, int, int) {
        mClickRow = row;
        mClickColumn = column;
        return false;
    });
    LFiles->CompareRows.bind(
        [this](int row1, int row2, int column, int& result) { return LBCompareRows(row1, row2, column, result); });
    LFiles->DoubleClick.bind([this] { LBDoubleClick(); });
    LFiles->SortColumn.bind([this](int) {
        MarkChanged();
        return false;
    });
    LFiles->Change.bind([this] { Recount(); });
}

void GridsWindow::createGridsPanel() {
    fw::Window& w = *this;
    QWidget* page = EditPanel->page(0);
    GridsCnv = add<fw::Canvas>(page, QStringLiteral("GridsCnv"), 0, 397, GridsKit::kWidth, 100);
    GridsCnv->setAnchors(GridsKit::kLeft | GridsKit::kRight | GridsKit::kBottom);
    GridsCnv->setAcceptFocus(false);
    const int lb = GridsKit::kLeft | GridsKit::kBottom;
    AddGridBut = GridsKit::MakeButton(w, GridsCnv, QStringLiteral("AddGridBut"), 497, 404, 108, 20,
                            QStringLiteral("Specify a grid to add to the list"), lb);
    AddGridBut->Clicked.bind([this] { DoOpen(); });
    CountSameGB = GridsKit::MakeGroup(w, GridsCnv, QStringLiteral("CountSame"), 89, 404, 346, 44, QStringLiteral("Count same"),
                            false, 12, lb);
    const char* const sameTips[] = {"Analyze based on common elements",
                                    "Analyze based on common elements, constructs or both",
                                    "Analyze based on common elements and common constructs"};
    const auto same = [&](int i, int x, int width, const char* caption) {
        Same[i] = GridsKit::MakeRadio(w, CountSameGB, QStringLiteral("Same"), i, x, 424, width, 20, QString::fromUtf8(caption),
                            QString::fromUtf8(sameTips[i]), 12, lb);
        Same[i]->Action.bind([this, i] { SameChanged(i); });
    };
    same(0, 183, 80, "Elements");
    NumE = GridsKit::MakeLabel(w, CountSameGB, QStringLiteral("NumE"), 156, 424, 24, 20, QStringLiteral("0"), 12, false,
                     Qt::AlignRight, lb);
    same(1, 288, 90, "Constructs");
    NumC = GridsKit::MakeLabel(w, CountSameGB, QStringLiteral("NumC"), 263, 424, 24, 20, QStringLiteral("0"), 12, false,
                     Qt::AlignRight, lb);
    NumG = GridsKit::MakeLabel(w, CountSameGB, QStringLiteral("NumG"), 91, 424, 24, 20, QStringLiteral("0"), 12, false,
                     Qt::AlignRight, lb);
    NGridsTxt = GridsKit::MakeLabel(w, CountSameGB, QStringLiteral("NGridsTxt"), 118, 424, 35, 20, QStringLiteral("Grids"), 12,
                          false, Qt::AlignLeft, lb);
    same(2, 379, 54, "Both");
    PowerGB = GridsKit::MakeGroup(w, GridsCnv, QStringLiteral("PowerGB"), 435, 404, 58, 44, QStringLiteral("Power"), false, 0, lb);
    PowerTxt = GridsKit::MakeField(w, PowerGB, QStringLiteral("PowerTxt"), 444, 424, 40, 20, QStringLiteral("1.0"),
                         QStringLiteral("Minkowski distance metric power"), 12, lb);
    fw::numberField(*PowerTxt, fw::NumberTakes::Fraction, {QStringLiteral("Return"), QStringLiteral("focus")});
    PowerTxt->LostFocus.bind([this] { PowerChanged(); });
    GridsKit::OnReturn(PowerTxt, [this] { PowerChanged(); });
    TGIcon = add<fw::ImageWell>(GridsCnv, QStringLiteral("TGIcon"), 5, 401, 80, 80);
    if (const PictureRef logo = Tavrola())
        TGIcon->setImage(*logo);
    TGIcon->setAnchors(lb);
    CompositeBut = GridsKit::MakeButton(w, GridsCnv, QStringLiteral("CompositeBut"), 497, 469, 108, 20,
                              QStringLiteral("Create a composite grid from those selected"), lb);
    CompositeBut->Clicked.bind([this] { DoComposite(); });
    GID = GridsKit::MakeGroup(w, GridsCnv, QStringLiteral("GID"), 89, 450, 408, 45, QStringLiteral("Identifier"), false, 12, lb);
    const auto id = [&](fw::CheckBox*& box, const char* name, int x, int width, const char* caption, bool ticked,
                        const QString& tip) {
        box = GridsKit::MakeCheck(w, GID, QString::fromUtf8(name), x, 470, width, 20, QString::fromUtf8(caption), ticked, tip);
        box->Action.bind([this] { MarkChanged(); });
    };
    id(IDID, "IDID", 91, 40, "ID", false, QStringLiteral("Annotate items with the grid ID (or number if none)"));
    id(IDName, "IDName", 131, 60, "Name", true, QStringLiteral("Annotate items with name from grid"));
    id(IDNote, "IDNote", 191, 60, "Note", false, QStringLiteral("Annotate items with note from grid"));
    const QString itemTip = QStringLiteral("Annotate elements or constructs with their numbers within a grid");
    id(IDItemN, "IDItemN", 457, 30, "#", false, itemTip);
    id(IDDate, "IDDate", 251, 60, "Date", false, QStringLiteral("Annotate items with date from grid"));
    id(IDTime, "IDTime", 311, 60, "Time", false,
       QStringLiteral("Annotate items with time") + QChar(13) + QStringLiteral(" from grid"));
    Label1 = GridsKit::MakeLabel(w, GID, QStringLiteral("Label1"), 370, 469, 30, 20, QStringLiteral("Item:"), 0);
    id(IDItemNt, "IDItemNt", 402, 50, "Note", false, itemTip);
    AddGridsBut = GridsKit::MakeButton(w, GridsCnv, QStringLiteral("AddGridsBut"), 497, 436, 108, 20,
                             QStringLiteral("Specify a directory of grids to be added to the list"), lb);
    AddGridsBut->Clicked.bind([this] {
        // A cancelled choice still counts again and marks the collection changed.
        const QString folder = fw::Dialogs::selectFolder(QStringLiteral("Add Grids"), {}, this);
        DoOpenFolder(folder.isEmpty() ? fw::FolderItem() : fw::FolderItem::fromNativePath(folder));
    });
}

void GridsWindow::InitGrids() {
    const char* const headings[] = {"#", "File", "Name", "Note", "E", "C", "Date", "Time", "Place"};
    for (int c = 0; c < kColumns; ++c)
        LFiles->setHeading(c, QString::fromUtf8(headings[c]));
    for (int c : {0, 4, 5, 6, 7})
        LFiles->model().setColumnAlignment(c, fw::ListBoxModel::AlignRight);
    for (int c : {1, 2, 3, 8})
        LFiles->model().setColumnAlignmentOffset(c, 2);
    LFiles->setColumnWidths(kDefaultWidths);
    GridsKit::SetButton(AddGridBut, QStringLiteral("Add Grid"));
    GridsKit::SetButton(AddGridsBut, QStringLiteral("Add Grids"));
    GridsKit::SetButton(CompositeBut, QStringLiteral("Composite"));
    LFiles->setFocus();
}

void GridsWindow::InitParam() {
    // Stored widths the list cannot take leave the ones it has.
    const QString widths = Data(QStringLiteral("GList")).toString();
    if (columnWidthsFit(widths, kColumns))
        LFiles->setColumnWidths(widths);
    // The stored place: fields that do not read are 0, the size never below
    // the design size, a corner on no screen brought onto one.
    if (const QString place = Data(QStringLiteral("Window")).toString(); !place.isEmpty()) {
        const auto number = [&place](int n) {
            return int(fw::toInt64(fw::val(place.section(QLatin1Char(','), n - 1, n - 1).trimmed())));
        };
        ExtendsU::PlaceWindow(this, number(1), number(2), std::max(number(3), GridsKit::kWidth), std::max(number(4), GridsKit::kHeight),
                              true);
    }
    ExtendsU::PlaceWindow(this, false);
}

void GridsWindow::UpdateGrids() { LFiles->setFocus(); }

int GridsWindow::AddGrid(const fw::Ref<Grid>& grid, int row, const QString& label) {
    if (IsClassGrid(grid)) {
        mClassGrids->Add(grid);
        ClassSetup();
        return -1;
    }
    if (!Grids.contains(grid))
        Grids.append(grid);
    if (row < 0 || row >= LFiles->rowCount()) {
        LFiles->addRow(QString());
        row = LFiles->lastIndex();
    }
    const QStringList cells{label.isEmpty() ? QString::number(row + 1) : label,
                            grid->itsFile().isNull() ? QString() : FileU::StripExtension(grid->itsFile().name()),
                            grid->Data(QStringLiteral("Name")).toString(),
                            grid->Data(QStringLiteral("Note")).toString(),
                            QString::number(grid->Getne()),
                            QString::number(grid->Getnc()),
                            grid->Data(QStringLiteral("Date")).toString(),
                            grid->Data(QStringLiteral("Time")).toString(),
                            grid->Data(QStringLiteral("Place")).toString()};
    for (int c = 0; c < kColumns; ++c)
        LFiles->setCell(row, c, cells[c]);
    // The row holds its grid, so that finding a row's grid reads one cell.
    LFiles->model().setCellTag(row, 0, QVariant::fromValue(grid));
    LFiles->setSelected(row, true);
    return row;
}

fw::Ref<Grid> GridsWindow::GetGrid(int row) const {
    // A row remembered from an earlier click may be gone since.
    if (row < 0 || row >= LFiles->rowCount())
        return {};
    return LFiles->model().cellTag(row, 0).value<fw::Ref<Grid>>();
}

fw::Ref<GridVector> GridsWindow::GridSet(bool all) const {
    auto set = fw::Ref<GridVector>::make();
    for (const auto& grid : GetGrids(all))
        set->Push(grid);
    return set;
}

QList<fw::Ref<Grid>> GridsWindow::GetGrids(bool all) const {
    QList<fw::Ref<Grid>> grids;
    for (int r = 0; r < LFiles->rowCount(); ++r)
        if (all || LFiles->selected(r))
            if (const auto g = GetGrid(r); !g.isNil())
                grids << g;
    return grids;
}

std::int64_t GridsWindow::IDFlags() const {
    std::int64_t flags = 0;
    const std::pair<fw::CheckBox*, int> boxes[] = {{IDID, 1},    {IDName, 2},     {IDNote, 4},   {IDDate, 8},
                                                   {IDTime, 16}, {IDItemN, 256}, {IDItemNt, 512}};
    for (const auto& [box, flag] : boxes)
        if (box->value())
            flags += flag;
    return flags;
}

void GridsWindow::setIDFlags(std::int64_t flags) {
    const std::pair<fw::CheckBox*, int> boxes[] = {{IDID, 1},    {IDName, 2},     {IDNote, 4},   {IDDate, 8},
                                                   {IDTime, 16}, {IDItemN, 256}, {IDItemNt, 512}};
    for (const auto& [box, flag] : boxes)
        box->setValue((flags & flag) != 0);
}

int GridsWindow::Basis() const {
    for (int i = 0; i < 3; ++i)
        if (Same[i]->value())
            return i;
    return -1;
}

void GridsWindow::Recount() {
    ClearComputations();
    CountTimer->setMode(fw::Timer::Mode::Single);
}

void GridsWindow::CountSame() {
    const SettingUp quiet(*this);
    // A count made now stands for the deferred one that selecting rows by
    // code asked for: that one would come after a class selection had set
    // its label, and forget it.
    CountTimer->setMode(fw::Timer::Mode::Off);
    ++mCounts;
    const fw::Ref<GridVector> set = GridSet(false);
    const int n = int(set->Count());
    double meanE = 0, meanC = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        meanE += double(set->GetGrid(k)->Getne()) / n;
        meanC += double(set->GetGrid(k)->Getnc()) / n;
    }
    // Elements of the first grid found in every other grid by name,
    // constructs by their two poles; with one grid its own numbers.
    const std::int64_t e = set->ESame(false);
    const std::int64_t c = set->CSame(false);
    const bool elements = e >= kLeastCommon, constructs = c >= kLeastCommon;
    Same[0]->setEnabled(elements);
    Same[1]->setEnabled(constructs);
    Same[2]->setEnabled(elements && constructs);
    if (elements || constructs) {
        const int choice = (elements && constructs && double(e) >= 0.7 * meanE && double(c) >= 0.7 * meanC) ? 2
                           : e < c                                                                         ? 1
                                                                                                           : 0;
        Same[choice]->setValue(true);
    } else {
        for (fw::RadioButton* r : Same)
            r->setValue(false);
    }
    CompositeBut->setEnabled(elements || constructs);
    NGridsTxt->setText(n == 1 ? QStringLiteral("Grid") : QStringLiteral("Grids"));
    NumG->setText(QString::number(n));
    NumE->setText(QString::number(e));
    NumC->setText(QString::number(c));
    ngrids = n;
    mCommonE = e;
    mCommonC = c;
    CountSameGB->refresh();
    SetupGeneralMessage();
    ClassRegister();
    ClassCalculate(-1);
    EnableContentTab();
    // The basis may be the same as before while the count changed.
    EnableHistoTab();
    // The SOCIO page on show offers an analysis for the grids now chosen.
    if (CurrentPane == 1)
        UpdateSocio();
    // A class selection names the grids it chose; any count after it forgets it.
    mClassLabel.clear();
}

void GridsWindow::SameChanged(int /*index: the radio chosen, already the basis*/) {
    MarkChanged();
    ClearComputations();
    EnableHistoTab();
}

void GridsWindow::EnableContentTab() {
    const bool enabled = ngrids > 0;
    Pane[4]->setEnabled(enabled);
    // A greyed tab takes no click and would say nothing of why.
    const QString tip = QStringLiteral("Manage a content analysis");
    Pane[4]->setHelpTag(enabled ? tip
                                : tip + QStringLiteral(": add a grid first, or select one in the list of the Grids tab"));
}

void GridsWindow::EnableHistoTab() {
    const bool enabled = Basis() == 2 && ngrids > 1;
    Pane[2]->setEnabled(enabled);
    // A greyed tab takes no click and would say nothing of why: its tip
    // names what the distributions need and what the grids chosen have.
    QString tip = QStringLiteral("Distributions");
    if (enabled) {
        Pane[2]->setHelpTag(tip);
        return;
    }
    const QString fewer = QString::number(kLeastCommon - 1);
    const QString need = QStringLiteral("more than ") + fewer + QStringLiteral(" elements and more than ") + fewer +
                         QStringLiteral(" constructs in common");
    if (ngrids <= 1) {
        tip += QStringLiteral(" need two grids or more, with ") + need +
               QStringLiteral(": select them in the list of the Grids tab");
    } else if (mCommonE >= kLeastCommon && mCommonC >= kLeastCommon) {
        tip += QStringLiteral(" count the grids on their common elements and constructs: choose Both under Count same");
    } else {
        tip += QStringLiteral(" need ") + need + QStringLiteral("; these grids have ") +
               StringU::CountStr(mCommonE, QStringLiteral("element"), QStringLiteral("elements")) +
               QStringLiteral(" and ") +
               StringU::CountStr(mCommonC, QStringLiteral("construct"), QStringLiteral("constructs")) +
               QStringLiteral(" in common");
    }
    Pane[2]->setHelpTag(tip);
}

QString GridsWindow::PowerStored(const QString& typed) {
    const QString fixed = GridU::FixPower(typed);
    // A number that reads as the power it stands for keeps its text ("1.0"
    // stays "1.0"): a setting read and written back changes nothing.
    bool isNumber = false;
    const double read = typed.toDouble(&isNumber);
    return isNumber && typed == typed.trimmed() && std::isfinite(read) && read == fw::val(fixed) ? typed : fixed;
}

std::optional<QString> GridsWindow::typedPower(const QString& text) {
    if (!fw::typedNumber(text, fw::NumberTakes::Fraction))
        return std::nullopt;
    return fw::typedWithPoint(text.trimmed());
}

void GridsWindow::PowerChanged() {
    // A power the reader refuses is said so beside the field, which holds
    // it as typed; the power in force stays.
    if (!fw::readNumberField(*PowerTxt))
        return;
    const QString typed = fw::typedWithPoint(PowerTxt->text());
    const QString stored = PowerStored(typed);
    const double power = fw::val(GridU::FixPower(typed));
    if (stored != PowerTxt->text())
        PowerTxt->setText(stored);
    if (power != mPower) {
        mPower = power;
        ClearComputations();
        MarkChanged();
    }
}

void GridsWindow::ClearComputations() {
    const bool hadSocio = !itsSOCIO.isNil();
    itsSOCIO = {};
    itsDistrib = {};
    // The socionet and mode-grid buttons follow the result: a page that
    // shows them is shown again without it (another page is when shown).
    if (hadSocio && CurrentPane == 1)
        UpdateSocio();
}

void GridsWindow::SetupGeneralMessage() {
    const QString elements = StringU::CountStr(mCommonE, QStringLiteral("element"), QStringLiteral("elements"));
    const QString constructs = StringU::CountStr(mCommonC, QStringLiteral("construct"), QStringLiteral("constructs"));
    const QString both = elements + QStringLiteral(" && ") + constructs;
    QString shared;
    switch (Basis()) {
    case 0: shared = elements; break;
    case 1: shared = constructs; break;
    case 2: shared = both; break;
    default:
        // Too little in common for any basis: what the grids do share,
        // and what SOCIO would need, rather than "nothing".
        mMessage = StringU::CountStr(ngrids, QStringLiteral("grid"), QStringLiteral("grids")) +
                   QStringLiteral(" with ") + both +
                   QStringLiteral(" in common: SOCIO needs ") + QString::number(kLeastCommon) +
                   QStringLiteral(" elements or ") + QString::number(kLeastCommon) +
                   QStringLiteral(" constructs in common");
        return;
    }
    mMessage = StringU::CountStr(ngrids, QStringLiteral("grid"), QStringLiteral("grids")) + QStringLiteral(" with ") +
               shared + QStringLiteral(" in common");
}

void GridsWindow::DoSelectAll() {
    for (int r = 0; r < LFiles->rowCount(); ++r)
        LFiles->setSelected(r, true);
    CountSame();
}

void GridsWindow::DoDelete() {
    if (LFiles->selCount() == 0)
        return;
    // Rows removed cannot be had back but by adding their grids again.
    if (GeneralU::ShowConfirm(QStringLiteral("Remove the selected grids from the collection?"),
                              QStringLiteral("The grid files themselves are not changed."), this) != 1)
        return;
    for (int r = LFiles->rowCount() - 1; r >= 0; --r) {
        if (!LFiles->selected(r))
            continue;
        Grids.removeAll(GetGrid(r));
        LFiles->removeRow(r);
    }
    CountSame();
    MarkChanged();
}

void GridsWindow::DoCopy() {
    if (CurrentPane == 0)
        fw::Clipboard::setText(LFiles->SelectedRowsText());
    else if (CurrentPane == 4 && itsContent)
        itsContent->DoCopy();
}

void GridsWindow::DoOpen() {
    const QString path = fw::Dialogs::openFile({}, QStringLiteral("Add Grid"), {}, this);
    if (path.isEmpty())
        return;
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    // Looked at and read on a worker under the open's box: a Stop adds nothing.
    bool held = false;
    std::optional<GridFileReads::Read> read = readOne(file, &held);
    if (!read)
        return;
    // By the file itself, however it is reached.
    if (held) {
        GeneralU::ShowAlert(QStringLiteral("Already Loaded"),
                            QStringLiteral("This grid is already loaded in the database"), this);
        return;
    }
    QSet<QString> none;
    if (!addRead(*read, none)) {
        GeneralU::ShowAlert(QStringLiteral("Not a Grid"),
                            QStringLiteral("The file does not conform to any recognized grid format"), this);
        return;
    }
    LFiles->view()->scrollToBottom();
    Recount();
    MarkChanged();
}

void GridsWindow::LBClick(int x, int y) {
    if (!LFiles->isContextualClick())
        return;
    // The row under the pointer: the press comes before any cell click.
    const int row = LFiles->rowFromXY(x, y);
    if (row < 0)
        return;
    mClickRow = row;
    if (IsMissingRow(row)) {
        fw::MenuItem missing(QStringLiteral("LFilesMenu"));
        missing.append(QStringLiteral("Locate"), QStringLiteral("Locate…"));
        if (!fw::MenuBar::popUp(missing, fw::menuPlace()))
            return;
        const QString name = LFiles->cell(row, 1);
        const QString chosen = ChooseOpenFile(QStringLiteral("Locate Grid"), QStringLiteral("Locate"),
                                              QStringLiteral("Select the grid file: ") + name,
                                              mFile.isNull() ? QString() : mFile.parent().nativePath());
        if (!chosen.isEmpty())
            LocateRow(row, fw::FolderItem::fromNativePath(chosen));
        return;
    }
    fw::MenuItem base(QStringLiteral("LFilesMenu"));
    base.append(QStringLiteral("OpenCopy"), QStringLiteral("Open copy of grid for analysis"));
    base.append(QStringLiteral("Separator"), QStringLiteral("-"));
    base.append(QStringLiteral("OpenActual"), QStringLiteral("Open actual grid for editing"));
    base.append(QStringLiteral("Refresh"), QStringLiteral("Refresh data after edited grid saved"));
    base.append(QStringLiteral("Renumber"), QStringLiteral("Refresh and renumber grids"));
    const fw::MenuItem* chosen = fw::MenuBar::popUp(base, fw::menuPlace());
    if (!chosen)
        return;
    const fw::Ref<Grid> grid = GetGrid(row);
    if (grid.isNil())
        return;
    if (chosen->name() == QLatin1String("OpenCopy")) {
        OpenThisGrid(grid, false);
    } else if (chosen->name() == QLatin1String("OpenActual")) {
        OpenThisGrid(grid, true);
    } else if (chosen->name() == QLatin1String("Refresh")) {
        RefreshRow(row, LFiles->cell(row, 0));
    } else if (chosen->name() == QLatin1String("Renumber")) {
        ReloadGrids();
    }
}

void GridsWindow::LBDoubleClick() {
    if (const auto grid = GetGrid(mClickRow); !grid.isNil())
        OpenThisGrid(grid, false);
}

void GridsWindow::OpenThisGrid(const fw::Ref<Grid>& grid, bool forEditing) {
    if (forEditing) {
        // The file in a window of its own, not linked to the row: "Refresh"
        // brings what was saved there into the list. It is looked at and
        // read as any open's, on a worker under the box with Stop.
        if (const fw::FolderItem file = grid->itsFile(); !file.isNull())
            App().Event_OpenDocument(file);
        return;
    }
    const fw::Ref<GridWindowInterface> window = grid->OpenCopy();
    if (!window)
        return;
    const fw::Ref<Grid> copy = window.cast<GridWindow>()->Document();
    const std::int64_t flags = IDFlags();
    copy->setitsID(flags);
    const QString id = copy->MakeGridID(flags, QString());
    copy->setData(QStringLiteral("Annotation"),
                  GetTitleStr(QStringLiteral("[COPY of ") + id + QStringLiteral(" from TavroGrids: "),
                              QStringLiteral("]") + GeneralU::gEOL + copy->Data(QStringLiteral("Annotation")).toString(),
                              true));
    copy->setData(QStringLiteral("Matches"), QStringLiteral("107,0,") + fw::str(mPower));
    window->Refresh();
}

bool GridsWindow::LBCompareRows(int row1, int row2, int column, int& result) const {
    const auto sign = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    switch (column) {
    case 0:
    case 4:
    case 5: result = sign(fw::val(LFiles->cell(row1, column)) - fw::val(LFiles->cell(row2, column))); return true;
    case 6:
    case 7: {
        // Rows whose date does not read as one come after those that do,
        // and among themselves by the texts, so that the order is one.
        const auto a = rowMoment(*LFiles, row1), b = rowMoment(*LFiles, row2);
        if (a && b)
            result = sign(*a - *b);
        else if (a || b)
            result = a ? -1 : 1;
        else
            result = sign(fw::compareText(LFiles->cell(row1, 6) + QLatin1Char(' ') + LFiles->cell(row1, 7),
                                          LFiles->cell(row2, 6) + QLatin1Char(' ') + LFiles->cell(row2, 7)));
        return true;
    }
    default: return false;
    }
}

} // namespace tv

namespace tv {

bool GridsWindow::RefreshRow(int row, const QString& label) {
    const fw::Ref<Grid> old = GetGrid(row);
    if (old.isNil() || old->itsFile().isNull())
        return false;
    std::optional<GridFileReads::FilesFound> found =
        GridFileReads::readFiles(TavroApp::OpeningInWords(old->itsFile()), {old->itsFile()}, {});
    if (!found) {
        TavroApp::SayOpenStopped(old->itsFile());
        return false;
    }
    return refreshFrom(row, label, found->reads.front());
}

bool GridsWindow::refreshFrom(int row, const QString& label, GridFileReads::Read& read) {
    const fw::Ref<Grid> old = GetGrid(row);
    if (old.isNil() || !read.read)
        return false;
    const fw::Ref<Grid> grid = GridFromBytes(read.file, std::exchange(read.bytes, {}), read.note);
    if (grid.isNil())
        return false;
    Grids.removeAll(old);
    AddGrid(grid, row, label);
    return true;
}

void GridsWindow::ReloadGrids() {
    // Every row's file read in one job on a worker under the box: a Stop
    // leaves every row as it was.
    QList<fw::FolderItem> files;
    QList<int> rows;
    for (int row = 0; row < LFiles->rowCount(); ++row)
        if (const fw::Ref<Grid> grid = GetGrid(row); !grid.isNil() && !grid->itsFile().isNull()) {
            files << grid->itsFile();
            rows << row;
        }
    if (!files.isEmpty()) {
        const QString name = mFile.isNull() ? title() : mFile.name();
        std::optional<GridFileReads::FilesFound> found =
            GridFileReads::readFiles(TavroApp::OpeningInWords(name), files, {});
        if (!found) {
            TavroApp::SayOpenStopped(name);
            return;
        }
        for (qsizetype i = 0; i < rows.size(); ++i)
            refreshFrom(rows[i], QString(), found->reads[size_t(i)]);
    }
    Recount();
}

} // namespace tv
