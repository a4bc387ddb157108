// The SOCIO page: the SOCIO run of the selected grids with its socionets
// and mode grids, the batch run of single-grid analyses, and the class
// metagrids that classify the collection's grids. What the output buttons
// make comes with the analyses across grids; here they are placed, shown,
// enabled and read.
#include <QFontMetrics>
#include <QSet>
#include <QVariantMap>

#include "analysis/cClassGrid.h"
#include "analysis/cClassGrids.h"

#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "analysis/GridSOCIO.h"
#include "analysis/cClassGrids.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/ui/GeneralUListBox.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"

namespace tv {

namespace {

// The sizes of the message over the page's groups: its own, and the smaller
// one of a message too long for the page at that size.
constexpr int kMessageSize = 12;
constexpr int kLongMessageSize = 10;

} // namespace

// Makes and wires the page's controls. InitSocio and InitClasses caption the buttons made here,
// and UpdateSocio and ClassSetup show or enable them, so this must run before all four. Positions
// inside a group are not counted from the group's corner: the Socionets group runs from y 53 to
// 166, and its own field at y 133 would fall outside its height of 113 if they were.
void GridsWindow::createSocioPage() {
    fw::Window& w = *this;
    SocioCnv = add<fw::Canvas>(EditPanel->page(1), QStringLiteral("SocioCnv"), 0, 25, GridsKit::kWidth, 475);
    SocioCnv->setAcceptFocus(false);
    // Width and height are read at each paint, so the drawing follows the canvas after a resize.
    SocioCnv->Paint.bind([this](fw::Graphics& g, const QRegion&) { PaintMoved(g, SocioCnv->width(), SocioCnv->height()); });
    const QString items = QStringLiteral("Items");
    SocioMessage = GridsKit::MakeLabel(w, SocioCnv, QStringLiteral("SocioMessage"), 15, 30, 580, 20, items,
                                       kMessageSize, true, Qt::AlignHCenter);
    SOCIOParameters = GridsKit::MakeGroup(w, SocioCnv, QStringLiteral("SOCIOParameters"), 15, 53, 580, 113,
                                QStringLiteral("Socionets"));
    QWidget* nets = SOCIOParameters;
    SocionetsMessage = GridsKit::MakeLabel(w, nets, QStringLiteral("SocionetsMessage"), 15, 76, 580, 20, items, 12, true,
                                 Qt::AlignHCenter);
    StaticText20 = GridsKit::MakeLabel(w, nets, QStringLiteral("StaticText20"), 371, 133, 60, 20, QStringLiteral("Cut off"), 12,
                             false, Qt::AlignRight);
    SCutoff = GridsKit::MakeField(w, nets, QStringLiteral("SCutoff"), 435, 133, 50, 20, QStringLiteral("80.00"),
                        QStringLiteral("Match must be at least this"));
    // Return and leaving the field are both bound to the same call, so a typed cut off reaches the
    // message whichever way the edit ends. Nothing is bound here to the single keystrokes.
    GridsKit::OnReturn(SCutoff, [this] { SetupSocionetsMessage(); });
    SCutoff->LostFocus.bind([this] { SetupSocionetsMessage(); });
    StaticText12 = GridsKit::MakeLabel(w, nets, QStringLiteral("StaticText12"), 274, 133, 60, 20, QStringLiteral("Scale"), 12,
                             false, Qt::AlignRight);
    // The number is half the plot's width: 100 gives a socionet 200 pixels wide.
    SScale = GridsKit::MakeField(w, nets, QStringLiteral("SScale"), 338, 133, 35, 20, QStringLiteral("100"),
                       QStringLiteral("Width in pixels of socionet plot is twice this"));
    STitle = GridsKit::MakeCheck(w, nets, QStringLiteral("STitle"), 228, 133, 60, 20, QStringLiteral("Title"), true,
                       QStringLiteral("Show the title"));
    SMatches = GridsKit::MakeCheck(w, nets, QStringLiteral("SMatches"), 436, 106, 64, 20, QStringLiteral("Matrix"), false,
                         QStringLiteral("Show the grid matches in matrix form"));
    SSorted = GridsKit::MakeCheck(w, nets, QStringLiteral("SSorted"), 21, 106, 44, 20, QStringLiteral("List"), true,
                        QStringLiteral("List all the sorted grid matches if 'All' is selected, or just those to the "
                                       "grid in the menu if that is selected"));
    SocionetsBut = GridsKit::MakeButton(w, nets, QStringLiteral("SocionetsBut"), 500, 133, 90, 20,
                              QStringLiteral("Output the socionets structure"), GridsKit::kRight);
    SocionetsDataBut = GridsKit::MakeButton(w, nets, QStringLiteral("SocionetsDataBut"), 500, 106, 90, 20,
                                  QStringLiteral("Output the socionets data"), GridsKit::kRight);
    SocionetsBut->Clicked.bind([this] { DoSocionets(QStringLiteral("Plot")); });
    SocionetsDataBut->Clicked.bind([this] { DoSocionets(QStringLiteral("Data")); });
    // Made empty here; UpdateSocio fills it through MakeSelGridsMenu once there are grids enough
    // to compare.
    MCompareGrid = add<fw::PopupMenu>(nets, QStringLiteral("MCompareGrid"), 129, 106, 250, 20);
    MCompareGrid->setHelpTag(QStringLiteral("Grid to be included in full"));
    // The two choices share one name and are told apart by their index: 0 takes all the grids, 1
    // the grid in MCompareGrid. The second has no caption and ends at x 129 (107 + 22), just where
    // the menu that stands for its words begins.
    MRange[0] = GridsKit::MakeRadio(w, nets, QStringLiteral("MRange"), 0, 66, 106, 40, 20, QStringLiteral("All"), {}, 0);
    MRange[1] = GridsKit::MakeRadio(w, nets, QStringLiteral("MRange"), 1, 107, 106, 22, 20, QString(), {}, 0);
    // One of the pair has to be on from the start, or the page would open with no range chosen.
    MRange[0]->setValue(true);
    // The second choice's words are the menu beside it.
    MRange[1]->setSpokenName(QStringLiteral("The grid chosen in the menu"));
    SMetagrid = GridsKit::MakeCheck(w, nets, QStringLiteral("SMetagrid"), 383, 106, 50, 20, QStringLiteral("Grid"), false,
                          QStringLiteral("Create a class metagrid with one construct representing the matches of the "
                                         "other grids to that selected in the menu"));
    // A child of the canvas, not of the Socionets group, though it lies over the group's top right
    // corner. It is made after the group because Qt stacks a later sibling above an earlier one;
    // made first, it would be covered.
    SocioBut = GridsKit::MakeButton(w, SocioCnv, QStringLiteral("SocioBut"), 540, 57, 60, 20,
                          QStringLiteral("Compute a Socio analysis"), GridsKit::kRight | GridsKit::kBottom);
    SocioBut->Clicked.bind([this] { DoSocio(); });

    BatchParameters = GridsKit::MakeGroup(w, SocioCnv, QStringLiteral("BatchParameters"), 15, 299, 580, 72,
                                QStringLiteral("Batch analysis"));
    QWidget* batch = BatchParameters;
    BatchMessage = GridsKit::MakeLabel(w, batch, QStringLiteral("BatchMessage"), 15, 321, 580, 20, items, 12, true,
                             Qt::AlignHCenter, fw::AnchorNone);
    BatSynopsis = GridsKit::MakeCheck(w, batch, QStringLiteral("BatSynopsis"), 22, 343, 80, 20, QStringLiteral("Synopsis"), true,
                            {}, fw::AnchorNone);
    BatDisplay = GridsKit::MakeCheck(w, batch, QStringLiteral("BatDisplay"), 102, 343, 80, 20, QStringLiteral("Display"), true,
                           {}, fw::AnchorNone);
    BatFocus = GridsKit::MakeCheck(w, batch, QStringLiteral("BatFocus"), 182, 343, 80, 20, QStringLiteral("Focus"), true, {},
                         fw::AnchorNone);
    BatRidiRere = GridsKit::MakeCheck(w, batch, QStringLiteral("BatRidiRere"), 262, 343, 80, 20, QStringLiteral("RidiRere"),
                            true, {}, fw::AnchorNone);
    BatchBut = GridsKit::MakeButton(w, batch, QStringLiteral("BatchBut"), 500, 343, 90, 20, QStringLiteral("Analyze grids"));
    BatchBut->Clicked.bind([this] { DoBatch(); });

    // Both pages are appended before page(0) is asked for below, since the mode grid's group needs
    // its page as parent. This method puts nothing on the second page.
    ModePanel = add<fw::PagePanel>(SocioCnv, QStringLiteral("ModePanel"), 2, 172, 598, 121);
    ModePanel->appendPage();
    ModePanel->appendPage();
    ModePanel->setValue(0);
    ModePanel->Change.bind([this] { ExtendsU::fixHelpTagBug(*ModePanel); });
    ModeParameters = GridsKit::MakeGroup(w, ModePanel->page(0), QStringLiteral("ModeParameters"), 15, 176, 580, 113,
                               QStringLiteral("Mode grid"), true, 12, fw::AnchorNone);
    QWidget* mode = ModeParameters;
    ModeMessage = GridsKit::MakeLabel(w, mode, QStringLiteral("ModeMessage"), 15, 199, 580, 20, items, 12, true,
                            Qt::AlignHCenter);
    StaticText21 = GridsKit::MakeLabel(w, mode, QStringLiteral("StaticText21"), 369, 259, 60, 20, QStringLiteral("Cut off"), 12,
                             false, Qt::AlignRight);
    MCutoff = GridsKit::MakeField(w, mode, QStringLiteral("MCutoff"), 433, 259, 50, 20, QStringLiteral("80.00"),
                        QStringLiteral("Match must be at least this"));
    GridsKit::OnReturn(MCutoff, [this] { SetupModeMessage(); });
    MCutoff->LostFocus.bind([this] { SetupModeMessage(); });
    // The Include box and its menu serve bases 0 and 1; UpdateSocio hides them for every other
    // basis.
    MInclude = GridsKit::MakeCheck(w, mode, QStringLiteral("MInclude"), 22, 259, 70, 20, QStringLiteral("Include"), false,
                         QStringLiteral("Include the specified grid"));
    MIncludeGrid = add<fw::PopupMenu>(mode, QStringLiteral("MIncludeGrid"), 90, 259, 270, 20);
    MIncludeGrid->setHelpTag(QStringLiteral("Grid to be included in full"));
    ModeGridBut = GridsKit::MakeButton(w, mode, QStringLiteral("ModeGridBut"), 500, 259, 90, 20,
                             QStringLiteral("Create a mode grid"), GridsKit::kRight);
    ModeGridDataBut = GridsKit::MakeButton(w, mode, QStringLiteral("ModeGridDataBut"), 500, 229, 90, 20,
                                 QStringLiteral("Output the mode data"), GridsKit::kRight);
    ModeGridBut->Clicked.bind([this] { DoModeGrid(QStringLiteral("Grid")); });
    ModeGridDataBut->Clicked.bind([this] { DoModeGrid(QStringLiteral("Data")); });
    // Fold and its decimal places lie over the Include menu on purpose: MIncludeGrid covers x 90
    // to 360, and MFold starts at 270. UpdateSocio shows this set for basis 2 only and the Include
    // pair for 0 and 1, so the two are not on view together. A change to either rule has to keep
    // them apart.
    MFold = GridsKit::MakeCheck(w, mode, QStringLiteral("MFold"), 270, 259, 50, 20, QStringLiteral("Fold"), true,
                      QStringLiteral("Collect the same constructs together and include a single construct having "
                                     "their mean ratings in the mode grid. Set the weight of this construct to the "
                                     "number of constructs collected."));
    DPFoldTxt = GridsKit::MakeLabel(w, mode, QStringLiteral("DPFoldTxt"), 318, 259, 30, 20, QStringLiteral("DP"), 12, false,
                          Qt::AlignRight);
    DPFold = GridsKit::MakeField(w, mode, QStringLiteral("DPFold"), 352, 259, 20, 20, QStringLiteral("1"),
                       QStringLiteral("Decimal places for grid ratings"));
    // The cut offs are per cent matches, the scale pixels and the places a
    // count; each is read where a message or a button takes it.
    using fw::NumberTakes;
    // The buttons' object names are read at this point, so these calls must stay below the making
    // of the buttons they name.
    fw::numberField(*SCutoff, NumberTakes::Fraction,
                    {QStringLiteral("Return"), QStringLiteral("focus"), SocionetsBut->objectName(),
                     SocionetsDataBut->objectName()});
    fw::numberField(*SScale, NumberTakes::Whole, {SocionetsBut->objectName()});
    fw::numberField(*MCutoff, NumberTakes::Fraction,
                    {QStringLiteral("Return"), QStringLiteral("focus"), ModeGridBut->objectName()});
    fw::numberField(*DPFold, NumberTakes::Whole, {ModeGridBut->objectName()});

    ClassParameters = GridsKit::MakeGroup(w, SocioCnv, QStringLiteral("ClassParameters"), 15, 379, 580, 84,
                                QStringLiteral("Class metagrids and selection"));
    QWidget* classes = ClassParameters;
    SelectClassMenu = add<HierarchicalMenu>(classes, QStringLiteral("SelectClassMenu"), 50, 435, 410, 20);
    SelectClassMenu->setSpokenName(QStringLiteral("Class"));
    SelectClassMenu->setHelpTag(QStringLiteral("Specify a class"));
    // An empty tag stands for no particular class; ClassDoSelectGrids takes it as all the grids.
    // It is set before Change is bound, so this first value cannot start ClassCalculate while the
    // page is half made and InitClasses has not yet made mClassGrids.
    SelectClassMenu->setTag(QString());
    SelectClassMenu->Change.bind([this] { ClassCalculate(0); });
    // The menu gets the words for a tag from ClassMakeLabel, which also gives mClassLabel its text
    // after a selection, so both name a class the same way.
    SelectClassMenu->MakeLabel.bind([this](const QString& tag) { return ClassMakeLabel(tag); });
    SelectClassTxt = GridsKit::MakeLabel(w, classes, QStringLiteral("SelectClassTxt"), 18, 435, 26, 20, QStringLiteral("000"),
                               12, false, Qt::AlignRight);
    SelectClassTxt->setHelpTag(QStringLiteral("Number of grids in group specified"));
    ClassSelectGrids = GridsKit::MakeButton(w, classes, QStringLiteral("ClassSelectGrids"), 466, 435, 60, 20,
                                  QStringLiteral("Select the grids in the specified class"));
    ClassSelectGrids->setEnabled(false);
    // The selection comes first, because the second half of the cover text counts the chosen grids
    // and would otherwise show the old choice. With an empty tag this button does the same as All.
    ClassSelectGrids->Clicked.bind([this] {
        ClassDoSelectGrids(SelectClassMenu->Tag());
        ClassMenuTextUpdate();
    });
    ClassesMenu = add<fw::PopupMenu>(classes, QStringLiteral("ClassesMenu"), 143, 407, 255, 20);
    ClassesMenu->setSpokenName(QStringLiteral("Class metagrid"));
    ClassesMenu->Change.bind([this] { ClassMenuTextUpdate(); });
    ClassDelete = GridsKit::MakeButton(w, classes, QStringLiteral("ClassDelete"), 402, 407, 60, 20,
                             QStringLiteral("Delete the specified class metagrid"));
    ClassDelete->Clicked.bind([this] { ClassDoDelete(); });
    ClassOpen = GridsKit::MakeButton(w, classes, QStringLiteral("ClassOpen"), 466, 407, 60, 20,
                           QStringLiteral("Open the specified class metagrid for inspection or editing. If edited then "
                                          "click \"Refresh\" after saving."));
    // Stays disabled until ClassSetup finds at least one class metagrid.
    ClassOpen->setEnabled(false);
    ClassOpen->Clicked.bind([this] { ClassDoOpen(); });
    ClassRefresh = GridsKit::MakeButton(w, classes, QStringLiteral("ClassRefresh"), 530, 407, 60, 20,
                              QStringLiteral("Refresh the class calculations after a class metagrid is edited"));
    // Runs the whole class setup again, so the menus, the counts and the page are all rebuilt from
    // the class metagrids.
    ClassRefresh->Clicked.bind([this] { ClassSetup(); });
    // The text here only holds the place until ClassMenuTextUpdate writes the real counts. It
    // shows the form: the class metagrid names 658 of the list's 678 grids, and 628 of the 648
    // selected.
    ClassesMenuTxt = GridsKit::MakeLabel(w, classes, QStringLiteral("ClassesMenuTxt"), 22, 407, 118, 20,
                               QStringLiteral("658/678  628/648"), 12, false, Qt::AlignRight);
    ClassesMenuTxt->setHelpTag(QStringLiteral("Number of grids in class metagrid / total in list   number of these "
                                              "selected / total selected"));
    ClassAll = GridsKit::MakeButton(w, classes, QStringLiteral("ClassAll"), 530, 435, 60, 20, QStringLiteral("Select all grids"));
    // The empty tag is the request for every grid, so this needs no class metagrid.
    ClassAll->Clicked.bind([this] { ClassDoSelectGrids(QString()); });
    // On the canvas rather than in the class group, so that it can sit on the group's top edge (y
    // 378 against 379). Like the Socio button, it must be made after the group it overlaps.
    ClassCreateGrid = GridsKit::MakeButton(w, SocioCnv, QStringLiteral("ClassCreateGrid"), 530, 378, 60, 20,
                                 QStringLiteral("Create a new class metagrid with the selected grids as elements"));
    ClassCreateGrid->Clicked.bind([this] { ClassDoCreate(); });

    // Each status line tells the state of the buttons below it, and its
    // changes, to a screen reader.
    SocioMessage->describes(SocioBut);
    for (fw::Control* c : std::initializer_list<fw::Control*>{SocionetsBut, SocionetsDataBut})
        SocionetsMessage->describes(c);
    for (fw::Control* c : std::initializer_list<fw::Control*>{ModeGridBut, ModeGridDataBut})
        ModeMessage->describes(c);
    BatchMessage->describes(BatchBut);
}

// MakeButton was given only a help tag, so the captions are put on here, after createSocioPage has
// made the buttons.
void GridsWindow::InitSocio() {
    GridsKit::SetButton(SocioBut, QStringLiteral("Socio"));
    GridsKit::SetButton(SocionetsBut, QStringLiteral("Socionets"));
    GridsKit::SetButton(SocionetsDataBut, QStringLiteral("Data"));
    GridsKit::SetButton(ModeGridBut, QStringLiteral("Mode grid"));
    GridsKit::SetButton(ModeGridDataBut, QStringLiteral("Data"));
    GridsKit::SetButton(BatchBut, QStringLiteral("Analyze"));
}

// Makes the class metagrids' holder, which ClassSetup, ClassMenuTextUpdate and the other class
// methods use without testing it, so this must run before any of them. ClassSelectGrids1 and
// ClassAll1 are not made by createSocioPage and must exist by now as well.
void GridsWindow::InitClasses() {
    mClassGrids = fw::Ref<cClassGrids>::make(this);
    GridsKit::SetButton(ClassCreateGrid, QStringLiteral("Create"));
    GridsKit::SetButton(ClassSelectGrids, QStringLiteral("Select"));
    GridsKit::SetButton(ClassDelete, QStringLiteral("Delete"));
    GridsKit::SetButton(ClassOpen, QStringLiteral("Open"));
    GridsKit::SetButton(ClassRefresh, QStringLiteral("Refresh"));
    GridsKit::SetButton(ClassAll, QStringLiteral("All"));
    GridsKit::SetButton(ClassSelectGrids1, QStringLiteral("Select"));
    GridsKit::SetButton(ClassAll1, QStringLiteral("All"));
}

// Brings the page in line with the current selection. It works from mMessage, ngrids and Basis(),
// so these must be up to date before the call.
void GridsWindow::UpdateSocio() {
    // The message of too little in common is wider than the page at the
    // label's size: it takes a smaller one rather than lose its two ends.
    const QString message = mMessage + GetPowerStr();
    // The size is set back to the normal one before measuring. The label still has the font of the
    // last message, and without this a short message after a long one would stay small.
    QFont font = SocioMessage->qt()->font();
    font.setPixelSize(kMessageSize);
    // In a label "&&" is drawn as a single "&", so the width is taken from the text as drawn: "A
    // && B" is measured as "A & B". The label itself still gets the doubled form.
    if (QFontMetrics(font).horizontalAdvance(QString(message).replace(QStringLiteral("&&"), QStringLiteral("&"))) >
        SocioCnv->width())
        font.setPixelSize(kLongMessageSize);
    SocioMessage->qt()->setFont(font);
    SocioMessage->setText(message);
    // The basis decides which mode grid options fit: 0 or 1 the grid to include, 2 the folding of
    // constructs. Any other value hides both sets, and a negative one also rules out the analysis
    // below.
    const int basis = Basis();
    for (fw::Control* c : std::initializer_list<fw::Control*>{MInclude, MIncludeGrid})
        c->setVisible(basis == 0 || basis == 1);
    for (fw::Control* c : std::initializer_list<fw::Control*>{MFold, DPFoldTxt, DPFold})
        c->setVisible(basis == 2);
    const auto outputs = {SocionetsBut, SocionetsDataBut, ModeGridBut, ModeGridDataBut};
    // A Socio analysis compares grids with each other, so a single grid is not enough even when
    // its basis is good.
    if (basis >= 0 && ngrids >= 2) {
        // Both menus are refilled at each update, which puts their choice back on the first grid.
        MakeSelGridsMenu(*MIncludeGrid);
        MakeSelGridsMenu(*MCompareGrid);
        // Only without a result are the outputs disabled and the messages reset. When itsSOCIO
        // holds one, the buttons and messages are left as they stand, so an update does not wipe
        // what was set for that result.
        if (itsSOCIO.isNil()) {
            SocioBut->setVisible(true);
            for (KClick* b : outputs)
                b->setEnabled(false);
            SocionetsMessage->setText(QStringLiteral("Compute a Socio analysis"));
            ModeMessage->setText(SocionetsMessage->text());
        }
    } else {
        // Here the Socio button goes away altogether, since there is nothing it could compute,
        // while the output buttons stay in view but disabled.
        SocioBut->setVisible(false);
        for (KClick* b : outputs)
            b->setEnabled(false);
        SocionetsMessage->setText(QStringLiteral("Data inappropriate for analysis"));
        ModeMessage->setText(SocionetsMessage->text());
    }
    BatchMessage->setText(QStringLiteral("Analyze ") + StringU::CountStr(ngrids, QStringLiteral("grid"), QStringLiteral("grids")));
    // The batch analyzes grids one at a time, so one is enough and the basis does not matter: with
    // a single grid this button is enabled while the Socio button is hidden.
    BatchBut->setEnabled(ngrids > 0);
    // The cover text includes the number of selected grids, so it has to follow each change of the
    // selection.
    ClassMenuTextUpdate();
}

// Refills a menu with one row for each grid of GetGrids(false), in that order. No row is skipped
// and equal names are not merged, so a row's number is also the grid's place in that list; sorting
// or filtering here would break that match.
void GridsWindow::MakeSelGridsMenu(fw::PopupMenu& menu) {
    menu.deleteAllRows();
    // Read once before the loop, so all rows show their identifiers in the same form.
    const std::int64_t flags = IDFlags();
    for (const auto& grid : GetGrids(false))
        menu.addRow(grid->GetShownIdentifier(flags));
    // With no grids the menu stays empty and no row is chosen.
    if (menu.listCount() > 0)
        menu.setListIndex(0);
}

// Rebuilds all that depends on the set of class metagrids. Run it after that set or one of its
// metagrids changes, as the Refresh button and ClassDoDelete do. The order matters: the list of
// metagrids first, then the class menus built from them, and the page's update last.
void GridsWindow::ClassSetup() {
    {
        // Filling ClassesMenu can change its choice, and that is bound to ClassMenuTextUpdate. The
        // guard covers just this block, so it has ended before the update at the end of the
        // method.
        const SettingUp quiet(*this);
        mClassGrids->SetupMenu(*ClassesMenu);
    }
    // Without class metagrids, Delete, Open and Refresh are disabled and the controls for choosing
    // a class are hidden. Create and All are left alone, since making the first metagrid and
    // selecting every grid need none.
    const bool any = mClassGrids->HasGrids();
    for (KClick* b : {ClassDelete, ClassOpen, ClassRefresh})
        b->setEnabled(any);
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{ClassSelectGrids, SelectClassMenu, ClassSelection, SelectClassTxt})
        c->setVisible(any);
    ClassSetupSelectMenus();
    Update(-1);
}

void GridsWindow::ClassSetupSelectMenus() {
    // "All" too: a class grid added since the last count has no sets yet,
    // and its classes count and select over every grid of the list.
    ClassRegister();
    // The tree is built once and the same one is given to all five menus, so they offer the same
    // classes. Each menu's tag goes back to empty, which drops a class chosen earlier.
    const std::shared_ptr<fw::MenuItem> tree = mClassGrids->BuildPopMenu(QString());
    for (HierarchicalMenu* menu :
         {SelectClassMenu, SelectClassMenu1, CompareClass1Menu, CompareClass2Menu, ContentClassMenu})
        menu->SetPopup(tree, QString());
    // A null tree has been handed to the menus as well; only the counts are skipped for it.
    // ClassMenuChanged below runs in both cases.
    if (tree) {
        ClassCalculate(-1);
        ClassMenuTextUpdate();
    }
    ClassMenuChanged();
}

// Writes the two pairs of counts beside the class metagrid menu. The starting values are what is
// shown when no metagrid is chosen: a list of 10 grids with 3 selected gives "0/10  0/3".
void GridsWindow::ClassMenuTextUpdate() {
    // The chosen class grid's cover: grids of the list it names / grids in
    // the list, and the same of the chosen grids.
    std::int64_t allPaired = 0, allGrids = LFiles->rowCount(), selPaired = 0, selGrids = ngrids;
    const int k = ClassesMenu->listIndex();
    if (k >= 0) {
        // The menu's row serves directly as the metagrid's number, so ClassesMenu must keep the
        // order that mClassGrids gave it in SetupMenu.
        mClassGrids->GetCoverN(QStringLiteral("All"), k, allPaired, allGrids);
        mClassGrids->GetCoverN(QStringLiteral("Select"), k, selPaired, selGrids);
    }
    ClassesMenuTxt->setText(QString::number(allPaired) + QLatin1Char('/') + QString::number(allGrids) +
                            QStringLiteral("  ") + QString::number(selPaired) + QLatin1Char('/') +
                            QString::number(selGrids));
}

// Makes the list's selection match a class, replacing whatever was selected before.
void GridsWindow::ClassDoSelectGrids(const QString& tag) {
    // This path asks nothing of mClassGrids, so it works with no class metagrids, and it returns
    // before a class label is set.
    if (tag.isEmpty()) {
        DoSelectAll();
        Update(-1);
        return;
    }
    // Exactly the list's grids in the class.
    const auto members = mClassGrids->QueryG(QStringLiteral("All"), tag);
    // Cleared even when the query gave no result, so the selection then ends empty rather than
    // keeping grids from outside the class.
    SelectClear(false);
    if (members) {
        // Grids are matched by object, not by name, so two grids of the same name stay apart. The
        // set owns nothing; its pointers are only compared, while members is still in scope.
        QSet<const Grid*> chosen;
        for (std::int64_t i = 0; i < members->count(); ++i)
            chosen.insert((*members)[i].get());
        // Bound() is the last row itself, not the number of rows, hence the "<=".
        for (int r = 0; r <= Bound(); ++r)
            if (chosen.contains(GetGrid(r).get()))
                LFiles->setSelected(r, true);
    }
    // The recount needs the finished selection, and Update needs both the counts and the label, so
    // these three keep their order.
    CountSame();
    mClassLabel = ClassMakeLabel(tag);
    Update(-1);
}

// Removes the chosen class metagrid from the collection once the user has confirmed it.
void GridsWindow::ClassDoDelete() {
    const int row = ClassesMenu->listIndex();
    // With nothing chosen in the menu, this relies on GetClassGrid giving an empty reference for
    // that row, and the method then ends without asking.
    const fw::Ref<cClassGrid> chosen = mClassGrids->GetClassGrid(row);
    if (!chosen)
        return;
    // Only the answer 1 goes on to delete; any other leaves the collection as it was.
    if (GeneralU::ShowConfirm(QStringLiteral("Remove the class metagrid from the collection?"), chosen->GetName(),
                              this) != 1)
        return;
    mClassGrids->Delete(row);
    MarkChanged();
    // Until this refill ClassesMenu still lists the deleted metagrid, and its rows no longer match
    // those of mClassGrids.
    ClassSetup();
}

} // namespace tv
