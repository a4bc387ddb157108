// The compare page: two of the selected grids, what they share and how they
// can be compared, the options of the comparison (read as the "Compare"
// string, CompareParams), and the style grid and net that the analyses across
// the collection use for what they make.
#include "analysis/GridCompare.h"
#include "app/App.h"
#include "grid/AnalysisStrings.h"
#include "util/cText.h"
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Text.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "script/GridsScripts.h"
#include "text/ui/KClick.h"
#include "util/ui/GeneralUMenus.h"
#include "util/GeneralUAlerts.h"
#include "framework/core/LookAside.h"
#include "util/ScriptFolders.h"
#include "util/StringU.h"
#include "framework/core/Numbers.h"

#include <tuple>

namespace tv {

namespace {

// A style's name from its menu row: a name in the script folders, never a
// path; "" when it is not one.
QString styleName(const QString& row) {
    // Style names reach the file system through DefaultFile and DoOpenDefault, which append an
    // ending and look in the scripts folder, so anything that could lead out of that folder is
    // refused here. " warm " gives "warm", while "../warm", "a\b" and a lone "-" all give "".
    // Callers test for the empty result before building a file name.
    const QString name = row.trimmed();
    if (name.isEmpty() || name == QLatin1String("-") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return QString();
    return name;
}

} // namespace

// Builds the page once, with its handlers; the grid menus stay empty until UpdateCompare fills
// them and the style menus until InitDefaults does. Positions count from one shared origin, not
// from the parent control: the radio buttons at y 181 lie inside CompOptions, which starts at 174
// and is 34 high. Moving a group therefore means moving its children's numbers too.
void GridsWindow::createComparePage() {
    fw::Window& w = *this;
    CompareCnv = add<fw::Canvas>(EditPanel->page(3), QStringLiteral("CompareCnv"), 0, 25, GridsKit::kWidth, 475);
    CompareCnv->setAnchors(GridsKit::kTop);
    CompareCnv->setAcceptFocus(false);
    CompareCnv->Paint.bind(
        [this](fw::Graphics& g, const QRegion&) { PaintMoved(g, CompareCnv->width(), CompareCnv->height()); });
    CParameters = GridsKit::MakeGroup(w, CompareCnv, QStringLiteral("CParameters"), 15, 30, 580, 215,
                            QStringLiteral("Compare two grids"));
    QWidget* p = CParameters;
    // The check boxes of this group carry no handler except CReverse. Their values are read when
    // GetCompareParam builds the string, through a table that pairs a box with its bit, so a new
    // box has no effect until it is added there.
    CSNumbers = GridsKit::MakeCheck(w, p, QStringLiteral("CSNumbers"), 143, 119, 80, 20, QStringLiteral("Numbers"), false,
                          QStringLiteral("Show item number in grid"));
    CSBackground = GridsKit::MakeCheck(w, p, QStringLiteral("CSBackground"), 233, 119, 90, 20, QStringLiteral("Shading"), true,
                             QStringLiteral("Shade to show low, medium and high matches"));
    CSTitle = GridsKit::MakeCheck(w, p, QStringLiteral("CSTitle"), 53, 119, 50, 20, QStringLiteral("Title"), true,
                        QStringLiteral("Show title"));
    StaticText14 = GridsKit::MakeLabel(w, p, QStringLiteral("StaticText14"), 305, 149, 64, 20, QStringLiteral("Threshold"), 12,
                             false, Qt::AlignRight);
    CThreshold = GridsKit::MakeField(w, p, QStringLiteral("CThreshold"), 372, 149, 40, 21, QStringLiteral("75"),
                           QStringLiteral("Put a vertical line at this match level"), 12);
    CGrid1 = add<fw::PopupMenu>(p, QStringLiteral("CGrid1"), 310, 87, 275, 20);
    CGrid1->setSpokenName(QStringLiteral("Second grid"));
    // A choice by the user recomputes the pair without rebuilding the menus, because a rebuild
    // would put them back to rows 0 and 1 and lose the choice. NoCMenuAction is set while
    // MakeGridsMenu selects a row itself, which keeps that selection from starting an update
    // halfway through the filling.
    CGrid1->Change.bind([this] {
        if (!NoCMenuAction)
            UpdateCompare(false, false);
    });
    CompOptions = GridsKit::MakeGroup(w, p, QStringLiteral("CompOptions"), 20, 174, 570, 34, QString());
    QWidget* o = CompOptions;
    const QString elementsTip =
        QStringLiteral("For each element in the first grid, plot the best matched element in the second");
    const QString constructsTip = QStringLiteral("Rows of grid are the constructs");
    // The array index is the code GetCompareParam passes on as the way of comparing, so it matters
    // more than the place on screen: 0 and 1 are elements, 2 and 3 constructs, with 0 and 2 under
    // "Compare" and 1 and 3 under "Minus Rows". UpdateCompare's table of preset choices relies on
    // the same numbering.
    CM[1] = GridsKit::MakeRadio(w, o, QStringLiteral("CM"), 1, 212, 181, 81, 20, QStringLiteral("Elements"), elementsTip);
    CM[3] = GridsKit::MakeRadio(w, o, QStringLiteral("CM"), 3, 122, 181, 88, 20, QStringLiteral("Constructs"), constructsTip);
    CM[3]->setValue(true);
    StaticText15 = GridsKit::MakeLabel(w, o, QStringLiteral("StaticText15"), 25, 181, 85, 20, QStringLiteral("Minus  Rows"), 12,
                             true, Qt::AlignRight);
    CM[0] = GridsKit::MakeRadio(w, o, QStringLiteral("CM"), 0, 505, 181, 82, 20, QStringLiteral("Elements"), elementsTip);
    CM[2] = GridsKit::MakeRadio(w, o, QStringLiteral("CM"), 2, 415, 181, 88, 20, QStringLiteral("Constructs"), constructsTip);
    StaticText16 = GridsKit::MakeLabel(w, o, QStringLiteral("StaticText16"), 339, 181, 70, 20, QStringLiteral("Compare"), 12,
                             true, Qt::AlignRight);
    CMSplit = GridsKit::MakeCheck(w, o, QStringLiteral("CMSplit"), 295, 181, 48, 20, QStringLiteral("Split"), false,
                        QStringLiteral("Show grids separately rather than difference"));
    CCutoff = GridsKit::MakeField(w, p, QStringLiteral("CCutoff"), 463, 149, 40, 21, QStringLiteral("50"),
                        QStringLiteral("Do not plot matches less than this"), 12);
    StaticText17 = GridsKit::MakeLabel(w, p, QStringLiteral("StaticText17"), 414, 149, 46, 20, QStringLiteral("Cut off"), 12,
                             false, Qt::AlignRight);
    CReverse = GridsKit::MakeCheck(w, p, QStringLiteral("CReverse"), 250, 214, 110, 20, QStringLiteral("Reverse order"), false,
                         QStringLiteral("Reverse order of comparison"));
    // Reversing passes keepMode, so the way of comparing the user picked stays set; a change of
    // grid in either menu passes false and lets the new pair choose its own.
    CReverse->Action.bind([this] { UpdateCompare(false, true); });
    CSGraph = GridsKit::MakeCheck(w, p, QStringLiteral("CSGraph"), 53, 149, 80, 20, QStringLiteral("Graph"), true,
                        QStringLiteral("Plot the matches"));
    CSMatches = GridsKit::MakeCheck(w, p, QStringLiteral("CSMatches"), 143, 149, 80, 20, QStringLiteral("Matches"), true,
                          QStringLiteral("Show the match values"));
    CSPercent = GridsKit::MakeCheck(w, p, QStringLiteral("CSPercent"), 233, 149, 70, 20, QStringLiteral("Percent"), true,
                          QStringLiteral("Show percentage items matched at this level or higher"));
    CScale = GridsKit::MakeField(w, p, QStringLiteral("CScale"), 544, 149, 44, 21, QStringLiteral("100"),
                       QStringLiteral("Width of graph in pixels"), 12);
    StaticText18 = GridsKit::MakeLabel(w, p, QStringLiteral("StaticText18"), 505, 149, 36, 20, QStringLiteral("Scale"), 12, false,
                             Qt::AlignRight);
    CSENotes = GridsKit::MakeCheck(w, p, QStringLiteral("CSENotes"), 378, 119, 80, 20, QStringLiteral("Elements"), false,
                         QStringLiteral("Show the element notes"));
    CSCNotes = GridsKit::MakeCheck(w, p, QStringLiteral("CSCNotes"), 468, 119, 90, 20, QStringLiteral("Constructs"), false,
                         QStringLiteral("Show the construct notes"));
    DShowNotes = GridsKit::MakeLabel(w, p, QStringLiteral("DShowNotes"), 323, 119, 50, 20, QStringLiteral("Notes"), 12, true,
                           Qt::AlignRight);
    CompareBut = GridsKit::MakeButton(w, p, QStringLiteral("CompareBut"), 506, 214, 80, 20,
                            QStringLiteral("Match items in one grid from the other and compare them"));
    CompareBut->Clicked.bind([this] { DoCompare(); });
    CompareOpenBut = GridsKit::MakeButton(w, p, QStringLiteral("CompareOpenBut"), 419, 214, 80, 20,
                                QStringLiteral("Open grid on left to compare that on right. Reversed if \"Reverse "
                                               "order\" set."));
    CompareOpenBut->Clicked.bind([this] { DoCompareOpen(); });
    // The same cut off, threshold and scale as the grid's compare options
    // take, read by both buttons.
    for (fw::TextField* f : {CThreshold, CCutoff, CScale})
        fw::numberField(*f, fw::NumberTakes::Fraction, {CompareBut->objectName(), CompareOpenBut->objectName()});
    CGrid0 = add<fw::PopupMenu>(p, QStringLiteral("CGrid0"), 25, 87, 275, 20);
    CGrid0->setSpokenName(QStringLiteral("First grid"));
    CGrid0->Change.bind([this] {
        if (!NoCMenuAction)
            UpdateCompare(false, false);
    });
    CMessageGrids = GridsKit::MakeLabel(w, p, QStringLiteral("CMessageGrids"), 15, 54, 580, 28, QStringLiteral("Items"), 12, true,
                              Qt::AlignHCenter);
    CMessageGrids->setMultiline(true);
    for (fw::Control* c : std::initializer_list<fw::Control*>{CompareOpenBut, CompareBut})
        CMessageGrids->describes(c);

    GroupBox2 = GridsKit::MakeGroup(w, CompareCnv, QStringLiteral("GroupBox2"), 15, 255, 580, 56,
                          QStringLiteral("Styles for grids and nets created in analyses"));
    Label9 = GridsKit::MakeLabel(w, GroupBox2, QStringLiteral("Label9"), 17, 282, 40, 20, QStringLiteral("Grids"), 0, true,
                       Qt::AlignRight);
    OpenDefGrid = GridsKit::MakeButton(w, GroupBox2, QStringLiteral("OpenDefGrid"), 236, 282, 60, 20,
                             QStringLiteral("Open current default grid"));
    // The words "Grid" and "Net" act as keys from here on: they pick the menu and the file ending,
    // and joined to "Default" they name the stored setting, as in "DefaultGrid". Any word other
    // than "Grid" is taken as a net when the file is looked up.
    OpenDefGrid->Clicked.bind([this] { DoOpenDefault(QStringLiteral("Grid")); });
    OpenDefNet = GridsKit::MakeButton(w, GroupBox2, QStringLiteral("OpenDefNet"), 526, 282, 60, 20,
                            QStringLiteral("Open current default net"));
    OpenDefNet->Clicked.bind([this] { DoOpenDefault(QStringLiteral("Net")); });
    Label10 = GridsKit::MakeLabel(w, GroupBox2, QStringLiteral("Label10"), 307, 282, 40, 20, QStringLiteral("Nets"), 0, true,
                        Qt::AlignRight);
    DefGridsMenu = add<fw::PopupMenu>(CompareCnv, QStringLiteral("DefGridsMenu"), 60, 282, 165, 20);
    DefGridsMenu->setHelpTag(QStringLiteral("Select a default grid specifying style for grid output"));
    // Fires for rows set by code as well as by the user; DefaultsRecord sorts the two apart by
    // asking settingUp().
    DefGridsMenu->Change.bind([this] { DefaultsRecord(QStringLiteral("Grid"), DefGridsMenu->text()); });
    DefNetsMenu = add<fw::PopupMenu>(CompareCnv, QStringLiteral("DefNetsMenu"), 350, 282, 165, 20);
    DefNetsMenu->setHelpTag(QStringLiteral("Select a default net specifying style for net output"));
    DefNetsMenu->Change.bind([this] { DefaultsRecord(QStringLiteral("Net"), DefNetsMenu->text()); });
}

// The page builder gives these two buttons a name, a place and a tip but no caption. The captions
// are set here, so createComparePage must have run first.
void GridsWindow::InitCompare() {
    GridsKit::SetButton(CompareBut, QStringLiteral("Compare"));
    GridsKit::SetButton(CompareOpenBut, QStringLiteral("Open"));
}

void GridsWindow::InitDefaults() {
    // Lives to the end of the method. Selecting rows below would otherwise reach DefaultsRecord
    // through the Change handlers, overwrite the stored names and mark the collection as changed
    // merely because its menus were filled.
    const SettingUp quiet(*this);
    GridsKit::SetButton(OpenDefGrid, QStringLiteral("Open"));
    GridsKit::SetButton(OpenDefNet, QStringLiteral("Open"));
    // Listed on a worker: the folders (the one beside the collection too)
    // may lie on a share that stops answering. Stopped, the menus stay as
    // they were.
    const auto listed = fw::LookAside<std::pair<QStringList, QStringList>>(
        ScriptFolders::LookingInWords(mFile), [folders = itsScripts->Folders()] {
            return std::pair(folders.GetScriptFilenames(QString(), QStringLiteral(".tgrid")),
                             folders.GetScriptFilenames(QString(), QStringLiteral(".tnet")));
        });
    if (!listed)
        return;
    // The table holds references to the two name lists, not copies, so it must not outlive the
    // listing result it points into.
    const std::tuple<fw::PopupMenu*, const char*, const QStringList&> menus[] = {
        {DefGridsMenu, "Grid", listed->first}, {DefNetsMenu, "Net", listed->second}};
    for (const auto& [menu, kind, names] : menus) {
        menu->deleteAllRows();
        for (const QString& name : names)
            menu->addRow(name);
        // Looks for the name DefaultsRecord stored under the same key; the first row that matches
        // wins. When the stored name has no file in the listing, the first row is shown instead,
        // but the stored name is left alone. With no files at all the menu stays without a
        // selection, and DefaultFile then goes to the fallback file.
        const QString wanted = Data(QStringLiteral("Default") + QString::fromLatin1(kind)).toString();
        int row = -1;
        for (int r = 0; r < menu->listCount() && row < 0; ++r)
            if (fw::sameText(menu->list(r), wanted))
                row = r;
        if (row < 0 && menu->listCount() > 0)
            row = 0;
        if (row >= 0)
            menu->setListIndex(row);
    }
}

// Refreshes everything on the page that depends on the chosen pair: the comparison object, the
// message, the buttons and the options. rebuildMenus takes up a changed selection and returns the
// menus to the first two grids; keepMode leaves the chosen way of comparing as it is.
// GetCompareParam reads the state left in itsCompare, so this has to run before it.
void GridsWindow::UpdateCompare(bool rebuildMenus, bool keepMode) {
    const QList<fw::Ref<Grid>> selected = GetGrids(false);
    if (selected.size() < 2) {
        CMessageGrids->setText(QStringLiteral("Too few grids selected for comparison"));
        CGrid0->deleteAllRows();
        CGrid1->deleteAllRows();
        CompareBut->setEnabled(false);
        CompareOpenBut->setEnabled(false);
        return;
    }
    if (rebuildMenus) {
        // Menu rows are turned back into grids by position in this list, so the list and both
        // menus are replaced together. Without rebuildMenus the earlier list stays in use, even if
        // the selection has since changed.
        mCompareGrids = selected;
        MakeGridsMenu(*CGrid0, 0);
        MakeGridsMenu(*CGrid1, 1);
    }
    // A menu without a selection reports a negative row, which is raised to 0 so that the first
    // grid is taken.
    const int row0 = std::max(0, CGrid0->listIndex()), row1 = std::max(0, CGrid1->listIndex());
    const fw::Ref<Grid> first = mCompareGrids.value(row0), second = mCompareGrids.value(row1);
    itsCompare->SetFirstGrid(first);
    itsCompare->SetSecondGrid(second);
    // Both grids name themselves as the list names them.
    itsCompare->SetIDs(IDFlags());
    first->ResetSorts(true, true);
    itsCompare->SetupGridVector(CReverse->value());
    // The kind is 0 for a pair that cannot be compared and otherwise 1 to 3, which indexes the
    // table of preset choices below.
    const int kind = itsCompare->SetupCompareData();
    // A grid without elements or constructs leaves nothing to choose.
    if (first->Getne() < 1 || first->Getnc() < 1 || second->Getne() < 1 || second->Getnc() < 1)
        itsCompare->XPoss = -1;
    // The names come from the grid vector and not from the menus, and the counts from the
    // comparison object, so the text can only be put together after the set-up calls above.
    const QString text = itsCompare->itsGrids->GetGrid(0)->GetShownIdentifier() + QStringLiteral(" && ") +
                         itsCompare->itsGrids->GetGrid(1)->GetShownIdentifier() + QStringLiteral("—") +
                         StringU::CountStr(itsCompare->cne, QStringLiteral("element"), QStringLiteral("elements")) +
                         QStringLiteral("  &&  ") +
                         StringU::CountStr(itsCompare->cnc, QStringLiteral("construct"), QStringLiteral("constructs")) +
                         QStringLiteral(" in common") + GetPowerStr();
    // The buttons follow the kind alone, while the options follow XPoss. A pair can thus be
    // comparable with its options hidden, when there is nothing to choose between.
    const bool comparable = kind != 0;
    CMessageGrids->setText((comparable ? QStringLiteral("Compare ") : QStringLiteral("Not comparable ")) + text);
    CompareBut->setEnabled(comparable);
    CompareOpenBut->setEnabled(comparable);
    if (comparable && !keepMode && itsCompare->XPoss != -1) {
        // Presets the way of comparing for a new pair: kind 1 selects CM[3], constructs under
        // "Minus Rows"; kind 2 selects CM[2], constructs under "Compare"; kind 3 selects CM[0],
        // elements under "Compare". The entry for kind 0 only fills the place, since such a pair
        // never gets here.
        const int member[] = {0, 3, 2, 0};
        CM[member[kind]]->setValue(true);
    }
    CompOptions->setVisible(itsCompare->XPoss != -1);
}

// Fills one menu with a row for each grid in mCompareGrids, in the same order, and selects the
// given row. With three grids selected, CGrid0 starts on the first and CGrid1 on the second, so
// the page opens on two different entries.
void GridsWindow::MakeGridsMenu(fw::PopupMenu& menu, int row) {
    menu.deleteAllRows();
    const std::int64_t flags = IDFlags();
    for (const auto& grid : mCompareGrids)
        menu.addRow(grid->GetShownIdentifier(flags));
    // The first menu is filled while the second still holds its old rows or none; an update
    // started by this selection would pair grids from two different lists.
    NoCMenuAction = true;
    if (row < menu.listCount())
        menu.setListIndex(row);
    NoCMenuAction = false;
}

// Packs the page's settings into the text form that CompareParams defines. It changes nothing, but
// it depends on the opt and XPoss values that the last UpdateCompare left in itsCompare.
QString GridsWindow::GetCompareParam() const {
    using P = CompareParams;
    P p;
    p.flags = P::Always;
    const std::pair<fw::CheckBox*, P::Bit> boxes[] = {
        {CSTitle, P::Title},     {CSNumbers, P::Numbers},       {CSBackground, P::Shading},
        {CSGraph, P::Graph},     {CSMatches, P::Matches},       {CSPercent, P::Percent},
        {CSENotes, P::ElementNotes}, {CSCNotes, P::ConstructNotes}, {CReverse, P::Reverse}};
    for (const auto& [box, bit] : boxes)
        p.set(bit, box->value());
    // Options stay 0, without a way or a split, when the pair offers no choice; the hidden radio
    // buttons still hold an old value, which must not slip into the string.
    p.options = 0;
    if (itsCompare->XPoss != -1) {
        // The way is the index of the set radio button, or 0 when none is set. For example, CM[2]
        // with opt 3 passes the code (3, 2); an opt outside 1 to 3 passes no code at all.
        int way = 0;
        for (int i = 0; i < 4; ++i)
            if (CM[i]->value())
                way = i;
        if (itsCompare->opt >= 1 && itsCompare->opt <= 3)
            p.setCode(itsCompare->opt, way);
        p.setSplit(CMSplit->value());
    }
    // These three go in as typed text, whereas the power is first put into point notation and then
    // through FixPower.
    p.cutoff = CCutoff->text();
    p.threshold = CThreshold->text();
    p.scale = CScale->text();
    p.power = GridU::FixPower(fw::typedWithPoint(PowerTxt->text()));
    return p.format();
}

void GridsWindow::DefaultsRecord(const QString& kind, const QString& value) {
    if (settingUp())
        return;
    // Picking the name that is already stored does not mark the collection as changed.
    if (DataSetIfChanged(QStringLiteral("Default") + kind, value))
        MarkChanged();
}

// Finds the style file the analyses should use, going by the row shown in the menu and not by the
// stored setting. For a grid row "warm" it tries "warm.tgrid", then "default.tgrid", and then
// returns a null item, which callers must be ready for.
fw::FolderItem GridsWindow::DefaultFile(const QString& kind) const {
    const bool grid = kind == QLatin1String("Grid");
    const fw::PopupMenu* menu = grid ? DefGridsMenu : DefNetsMenu;
    const QString ending = grid ? QStringLiteral(".tgrid") : QStringLiteral(".tnet");
    const QString name = styleName(menu->listIndex() >= 0 ? menu->text() : QString());
    if (!name.isEmpty())
        if (const fw::FolderItem file = itsScripts->FileInScriptsFolder(name + ending); !file.isNull() && file.exists())
            return file;
    const fw::FolderItem fallback = itsScripts->FileInScriptsFolder(QStringLiteral("default") + ending);
    return !fallback.isNull() && fallback.exists() ? fallback : fw::FolderItem();
}

void GridsWindow::DoOpenDefault(const QString& kind) {
    // The file the row names; without one nothing opens, and the user is told why.
    const bool grid = kind == QLatin1String("Grid");
    const fw::PopupMenu* menu = grid ? DefGridsMenu : DefNetsMenu;
    // Unlike DefaultFile, this does not fall back to the default file: the user asked for the one
    // named in the menu, and opening another in its place would have them edit the wrong style.
    const QString name = styleName(menu->listIndex() >= 0 ? menu->text() : QString());
    const QString what = grid ? QStringLiteral("grid") : QStringLiteral("net");
    if (name.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("No default %1 is chosen").arg(what),
                            QStringLiteral("Choose a %1 in the menu beside %2 to open it; until one is chosen the "
                                           "analyses take their styles from the default file of the scripts "
                                           "folder, or the built-in ones.")
                                .arg(what, grid ? QStringLiteral("Grids") : QStringLiteral("Nets")),
                            this);
        return;
    }
    const QString fileName = name + (grid ? QStringLiteral(".tgrid") : QStringLiteral(".tnet"));
    const fw::FolderItem file = itsScripts->FileInScriptsFolder(fileName);
    // The menu was filled from an earlier listing, so a file it names may have been moved or
    // deleted since; that is checked again before opening.
    if (file.isNull() || !file.exists()) {
        GeneralU::ShowAlert(QStringLiteral("The default %1 \"%2\" cannot be found").arg(what, name),
                            QStringLiteral("There is no file %1 in the collection's scripts folder.").arg(fileName),
                            this);
        return;
    }
    // Opened as the user opens a file of its kind, to be edited and saved.
    cText text(file);
    if (grid)
        App().OpenGrid(text);
    else
        App().OpenMap(text, 1);
}

} // namespace tv
