// The content-analysis page: the list of every construct (or element) of the
// selected grids, the line that describes them or the warning that none is
// selected, the Populate / Discard button and, once an analysis exists, its
// editing buttons, "Show" boxes and class strip. The content list
// (GridContent) answers the list box's events and the buttons; here the page
// is built, routed to it and switched between its states, and the list's
// search, undo and record in the collection file are served.
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/Rectangle.h"
#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/content/ContentLayoutException.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/ContentListBox.h"
#include "collection/ui/GridsContentHost.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Fields.h"
#include "framework/core/Graphics.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/ProgressBar.h"
#include "framework/core/TextMetrics.h"
#include "util/OStream.h"
#include "util/FileU.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/VersionU.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"

namespace tv {

namespace {

// Anchors for the controls beneath the list: they hold to the bottom edge as the window grows,
// while the list, anchored on all sides, takes up the extra height.
constexpr int kLB = GridsKit::kLeft | GridsKit::kBottom;

} // namespace

// Builds the page's controls and binds their events once for the life of the window. Most handlers
// look up itsContent when the event comes, not when they are bound, so Populate, Discard and a
// read from the file can swap the list without binding anything again. The order of creation
// matters: ContLB must exist before the view that wraps it, ContRect and ContClassesCnv before the
// controls placed in them, and the boxes before the table that copies their pointers. Buttons made
// here with an empty caption get their text in InitContent.
void GridsWindow::createContentPage() {
    fw::Window& w = *this;
    QWidget* page = EditPanel->page(4);
    ContWarning = GridsKit::MakeLabel(w, page, QStringLiteral("ContWarning"), 25, 389, 560, 27,
                            QStringLiteral("Too few items to analyse"), 18, true, Qt::AlignHCenter,
                            GridsKit::kLeft | GridsKit::kTop | GridsKit::kRight);
    // A red dark enough to read on the window's colours.
    ContWarning->setTextColor(QColor(180, 0, 0));
    ContWarning->setMultiline(true);
    createGridsList();
    ContLB = add<cListBox>(page, QStringLiteral("ContLB"), 0, 25, GridsKit::kWidth, 300);
    ContLB->setSpokenName(QStringLiteral("Content"));
    ContLB->setAnchors(fw::AnchorAll);
    ContLB->setColumnCount(0);
    ContLB->setHasHeading(false);
    ContLB->setHierarchical(true);
    ContLB->model().setMultipleSelection(true);
    ContLB->setEnableDragReorder(true);
    ContLB->setGridLines(fw::ListBox::GridLine::Dotted, fw::ListBox::GridLine::Solid);
    ContLB->setDefaultRowHeight(16);
    ContLB->setTextSize(10);
    ContLB->EnableMenuItems.bind([] { GridsKit::EnableItem(QStringLiteral("EditCopy")); });
    ContLB->Copy.bind([this] {
        DoCopy();
        return true;
    });
    // Its events reach the content list when there is one; without one
    // nothing is taken.
    contentView_ = std::make_unique<ContentListBox>(*ContLB);
    // The view and the host are made once here and handed by reference to each content list, in
    // DoContPopulate and in ContentRead, so both have to outlive itsContent.
    contentHost_ = std::make_unique<GridsContentHost>(*this);
    ContLB->KeyDown.bind([this](const QString& key) { return itsContent && itsContent->DoKey(key); });
    ContLB->CellKeyDown.bind([this](int row, int column, const QString& key) {
        return itsContent && itsContent->DoKeyCell(key, row, column);
    });
    ContLB->CellClick.bind([this](int row, int column, int, int) {
        return itsContent && itsContent->CellClick(row, column);
    });
    // A contextual click reaches the list box as a press only: the list's
    // cell click shows its menu for the cell under the pointer.
    ContLB->MouseDown.bind([this](int x, int y) {
        // An ordinary press is not taken here and goes on to become a cell click; only a
        // contextual one is handled at the press, and only if there is a content list.
        if (!itsContent || !ContLB->isContextualClick())
            return false;
        const int row = ContLB->rowFromXY(x, y);
        // A press below the last row gives a negative row, which is turned down before the content
        // list is asked about a cell that does not exist.
        return row >= 0 && itsContent->CellClick(row, ContLB->columnFromXY(x, y));
    });
    ContLB->CellAction.bind([this](int row, int column) {
        if (itsContent)
            itsContent->CellAction(row, column);
    });
    ContLB->Change.bind([this] {
        if (itsContent)
            itsContent->SelCheck();
    });
    ContLB->DoubleClick.bind([this] {
        if (itsContent)
            itsContent->DoubleClick();
    });
    // Expansions go to the list the rows belong to, which a stored list
    // raises while it is read, before the window holds it.
    ContLB->ExpandRow.bind([this](int row) {
        if (const auto list = contentView_->content())
            list->DoExpand(row);
    });
    ContLB->CollapseRow.bind([this](int row) {
        if (const auto list = contentView_->content())
            list->DoCollapse(row);
    });
    // The content list makes the whole move itself: the list box's own
    // reordering is refused.
    ContLB->DragReorderRows.bind([this](int position, int parent) {
        if (itsContent)
            itsContent->DragReorder(position, parent);
        return true;
    });
    // Without a content list the handler returns false and leaves the result untouched, so the
    // list box does not mistake it for a comparison that was made.
    ContLB->CompareRows.bind([this](int row1, int row2, int column, int& result) {
        return itsContent && itsContent->CompareRows(row1, row2, column, result);
    });
    ContLB->CellBackgroundPaint.bind([this](fw::Graphics& g, int row, int column) {
        if (!itsContent)
            return false;
        // Starts as an invalid colour and relies on the switch to set it or return. A new kind of
        // fill needs its own case here, or the rectangle below would be drawn with no proper
        // colour.
        QColor fill;
        switch (itsContent->PaintB(row, column)) {
        case GridContent::Fill::None: return false;
        case GridContent::Fill::Group: fill = GridsKit::back().toQColor(); break;
        case GridContent::Fill::IndexTarget: fill = QColor(255, 221, 221); break;
        case GridContent::Fill::MatchTarget: fill = QColor(221, 255, 221); break;
        }
        g.setForeColor(fill);
        g.fillRect(0, 0, g.width(), g.height());
        // False although the fill was drawn: the handler has not taken over the cell, so the list
        // box goes on with its own painting on top.
        return false;
    });
    ContLB->CellTextPaint.bind([this](fw::Graphics& g, int row, int column, int, int) {
        if (!itsContent)
            return false;
        // Only the colour and weight are set, no text is drawn. The false returned at the end lets
        // the list box draw the cell's text with them.
        switch (itsContent->PaintT(row, column)) {
        case GridContent::TextStyle::Plain: break;
        case GridContent::TextStyle::LastClick: g.setForeColor(QColor(255, 0, 0)); g.setBold(true); break;
        case GridContent::TextStyle::Group:
        case GridContent::TextStyle::Target: g.setForeColor(GridsKit::fore().toQColor()); g.setBold(true); break;
        case GridContent::TextStyle::GroupSelected: g.setForeColor(QColor(255, 255, 255)); g.setBold(true); break;
        }
        return false;
    });
    ContLB->MouseMove.bind([this](int x, int y) {
        if (itsContent)
            itsContent->MouseMove(x, y);
    });

    // The strip under the list and its children are all placed in the page's coordinates, not
    // their parent's. The strip runs from 415 to 500, so a button at 473 sits 58 below its top
    // edge; as an offset within a strip 85 high, 473 would be far outside. The controls inside
    // ContClassesCnv follow the same rule.
    ContRect = add<fw::Rectangle>(page, QStringLiteral("ContRect"), 0, 415, GridsKit::kWidth, 85);
    ContRect->setAnchors(kLB);
    ContRect->setBorderWidth(0);
    QWidget* r = ContRect;
    ContMessage = GridsKit::MakeLabel(w, r, QStringLiteral("ContMessage"), 92, 421, 370, 20, QStringLiteral("Items"), 12, true,
                            Qt::AlignHCenter, GridsKit::kLeft | GridsKit::kRight | GridsKit::kBottom);
    ContBut = GridsKit::MakeButton(w, r, QStringLiteral("ContBut"), 17, 421, 70, 20, {}, kLB);
    ContBut->Clicked.bind([this] { DoContPopulate(); });
    // The line beside it tells what the content holds, to a screen reader too.
    ContMessage->describes(ContBut);
    ContUngroupBut = GridsKit::MakeButton(w, r, QStringLiteral("ContUngroupBut"), 526, 473, 70, 20, {}, kLB);
    ContGroupBut = GridsKit::MakeButton(w, r, QStringLiteral("ContGroupBut"), 526, 447, 70, 20, {}, kLB);
    // Makes one "Show" box in the row at 447 and stores it in the member passed by reference. Each
    // box starts hidden, as there are no columns to show or hide until a content list exists.
    const auto show = [&](fw::CheckBox*& box, const char* name, int x, int width, const char* caption, bool ticked,
                          const QString& tip) {
        box = GridsKit::MakeCheck(w, r, QString::fromUtf8(name), x, 447, width, 20, QString::fromUtf8(caption), ticked, tip, kLB);
        box->setVisible(false);
    };
    show(ContModeCB, "ContModeCB", 392, 60, "Mode", false, QStringLiteral("Show mode grid match value"));
    show(ContIndexCB, "ContIndexCB", 52, 55, "Index", false, QStringLiteral("Show the content-analysis indices"));
    LabShowC = GridsKit::MakeLabel(w, r, QStringLiteral("LabShowC"), 10, 447, 40, 20, QStringLiteral("Show"), 12, true,
                         Qt::AlignRight, kLB);
    ContIndexText = GridsKit::MakeLabel(w, r, QStringLiteral("ContIndexText"), 108, 447, 60, 20, QStringLiteral("888/888"), 0,
                              false, Qt::AlignHCenter, GridsKit::kLT);
    ContIndexText->setHelpTag(QStringLiteral("Number of grids indexed out of total"));
    ContRevBut = GridsKit::MakeButton(w, r, QStringLiteral("ContRevBut"), 526, 421, 70, 20, {}, kLB);
    ContSocioBut = GridsKit::MakeButton(w, r, QStringLiteral("ContSocioBut"), 377, 447, 70, 20, {}, kLB);
    ContClassesCnv = add<fw::Canvas>(r, QStringLiteral("ContClassesCnv"), 12, 470, 516, 26);
    ContClassesCnv->setAcceptFocus(false);
    G3Txt = GridsKit::MakeLabel(w, ContClassesCnv, QStringLiteral("G3Txt"), 15, 473, 26, 20, QStringLiteral("000"), 12, false,
                      Qt::AlignRight);
    G3Txt->setHelpTag(QStringLiteral("Number of grids in group specified"));
    ContentClassMenu = add<HierarchicalMenu>(ContClassesCnv, QStringLiteral("ContentClassMenu"), 44, 473, 328, 20);
    ContentClassMenu->setSpokenName(QStringLiteral("Class shown as a column"));
    ContentClassMenu->setAnchors(kLB);
    ContentClassMenu->setHelpTag(QStringLiteral("Specify a class to be shown as a column with count"));
    ContentClassMenu->setTag(QString());
    ContentClassMenu->Change.bind([this] { ClassCalculate(3); });
    ContentClassMenu->MakeLabel.bind([this](const QString& tag) { return ClassMakeLabel(tag); });
    ContClassAddBut = GridsKit::MakeButton(w, ContClassesCnv, QStringLiteral("ContClassAddBut"), 377, 473, 70, 20, {}, kLB);
    ContClassDelBut = GridsKit::MakeButton(w, ContClassesCnv, QStringLiteral("ContClassDelBut"), 451, 473, 70, 20, {}, kLB);
    ContExportBut = GridsKit::MakeButton(w, r, QStringLiteral("ContExportBut"), 452, 447, 70, 20, {}, kLB);
    ContSelectBut = GridsKit::MakeButton(w, r, QStringLiteral("ContSelectBut"), 452, 421, 70, 20, {}, kLB);
    show(ContNameCB, "ContNameCB", 168, 55, "Name", true, QStringLiteral("Show name"));
    show(ContNoteCB, "ContNoteCB", 226, 55, "Note", true, QStringLiteral("Show note"));
    show(ContPercentCB, "ContPercentCB", 282, 45, "# %",
         false, QStringLiteral("Show count of items in a group as a number and a percentage of the total numbers of "
                               "items"));
    show(ContMatchCB, "ContMatchCB", 328, 60, "Match", false, QStringLiteral("Show match to double-clicked item"));
    // ContBut and ContMessage are left out on purpose: they are what the page offers before there
    // is an analysis, and Populate could not be reached without them.
    for (fw::Control* c : std::initializer_list<fw::Control*>{ContUngroupBut, ContGroupBut, LabShowC, ContIndexText,
                                                               ContRevBut, ContSocioBut, ContClassesCnv, ContExportBut,
                                                               ContSelectBut})
        c->setVisible(false);
    // The second name is the key that ChangeColWidth gets, not the caption: the box shown as "# %"
    // is sent as "Percent". Changing a caption is therefore free, changing a key is not.
    const std::pair<fw::CheckBox*, const char*> boxes[] = {{ContNameCB, "Name"},   {ContNoteCB, "Note"},
                                                           {ContIndexCB, "Index"}, {ContMatchCB, "Match"},
                                                           {ContModeCB, "Mode"},   {ContPercentCB, "Percent"}};
    // The pointer and the name are copied into each handler, because the table and the loop's
    // bindings are gone by the time a box is clicked.
    for (const auto& [box, name] : boxes)
        box->Action.bind([this, box = box, name = QString::fromLatin1(name)] {
            if (itsContent)
                itsContent->ChangeColWidth(name, box->value());
        });
    // Turns a function on the content list into a click handler that does nothing while there is
    // no list. The returned closure holds its own copy of the function and looks up itsContent at
    // each click, so it never keeps hold of a discarded list.
    const auto withList = [this](auto f) {
        return [this, f] {
            if (itsContent)
                f(*itsContent);
        };
    };
    ContGroupBut->Clicked.bind(withList([](GridContent& c) { c.DoGroup(); }));
    ContUngroupBut->Clicked.bind(withList([](GridContent& c) { c.DoUngroup(); }));
    ContRevBut->Clicked.bind(withList([](GridContent& c) { c.DoReverse(-1, QStringLiteral("Reverse")); }));
    ContExportBut->Clicked.bind(withList([](GridContent& c) { c.DoExport(); }));
    ContSelectBut->Clicked.bind(withList([](GridContent& c) { c.DoSelect(); }));
    ContSocioBut->Clicked.bind([this] {
        if (itsContent)
            DoContSocio();
    });
    // The class is read from the menu at the click, so the button acts on whichever class is
    // chosen at that moment.
    ContClassAddBut->Clicked.bind([this] {
        if (itsContent)
            itsContent->DoClassAdd(ContentClassMenu->Tag(), true);
    });
    ContClassDelBut->Clicked.bind([this] {
        if (itsContent)
            itsContent->DoClassDelete(ContentClassMenu->Tag(), true);
    });
}

// Finishes the page once createContentPage has made its controls: captions, colours and the action
// of the Socio timer. The help tags set here replace those given to the Mode and Match boxes at
// creation, so a new wording for them belongs here.
void GridsWindow::InitContent() {
    // Replaces the height of 300 given at creation. The list starts at 25, and 25 + 390 = 415,
    // which is where ContRect begins, so the two meet without a gap.
    ContLB->setHeight(390);
    ContRect->setFillColor(GridsKit::back().toQColor());
    ContModeCB->setHelpTag(QStringLiteral("Show mode match (consensuality)"));
    ContMatchCB->setHelpTag(QStringLiteral("Show match to double-clicked item"));
    ContSocioBut->setHelpTag(QStringLiteral("Run Socio analysis to generate Match and Mode data"));
    const std::pair<KClick*, const char*> captions[] = {
        {ContBut, "Populate"},       {ContRevBut, "Reverse"},       {ContGroupBut, "Group"},
        {ContUngroupBut, "Ungroup"}, {ContSelectBut, "Select"},      {ContExportBut, "Export"},
        {ContClassAddBut, "Add Class"}, {ContClassDelBut, "Delete"}, {ContSocioBut, "Socio"}};
    for (const auto& [button, caption] : captions)
        GridsKit::SetButton(button, QString::fromUtf8(caption));
    // Without an analysis the button stands in the column of the hidden Group button. Once a list
    // exists it moves to the left end of the strip, as Group then takes that place.
    ContBut->setLeft(ContGroupBut->left());
    // The list may have been discarded between the timer being set and its firing, so the test is
    // made when it fires.
    ContSocioTimer->setAction([this] {
        if (itsContent)
            DoContSocio();
    });
}

// Brings the page in line with the selected grids while there is no content list. With a list,
// only the class strip is adjusted: the list keeps the grids it was made from, and ContMessage
// goes on describing those, whatever is selected now.
void GridsWindow::UpdateContent() {
    if (itsContent) {
        ContClassesCnv->setVisible(ContentClassMenu->listCount() > 0);
        return;
    }
    // The descriptor and the warning exclude each other: with 0 grids the warning shows and
    // Populate is disabled, with 1 or more the descriptor shows and Populate is enabled. GridSet
    // is asked for a description only in the second case.
    const int n = ngrids;
    ContMessage->setVisible(n > 0);
    ContWarning->setVisible(n < 1);
    ContBut->setEnabled(n > 0);
    if (n > 0) {
        // With construct rows (a basis of elements or both) all their
        // constructs and the elements they share, else the other way round.
        ContMessage->setText(GridSet(false)->GetDescriptor(Basis() == 0 || Basis() == 2));
    } else {
        ContWarning->setText(QStringLiteral("Too few grids to analyse"));
    }
}

// One button serves both ways, and whether itsContent is set decides which: with a list it asks,
// discards and puts the page back to its empty state, without one it builds the list from the
// selected grids. Both ways end in MarkChanged, but an unconfirmed discard returns before anything
// has been touched.
void GridsWindow::DoContPopulate() {
    if (itsContent) {
        if (GeneralU::ShowConfirm(QStringLiteral("Do you want discard your analysis?"),
                                  QStringLiteral("Discard will clear it completely and cannot be undone. Save your "
                                                 "current one first if you wish to keep it."),
                                  nullptr) != 1)
            return;
        ContNameCB->setValue(true);
        ContNoteCB->setValue(true);
        for (fw::CheckBox* box : {ContMatchCB, ContModeCB, ContPercentCB, ContIndexCB})
            box->setValue(false);
        // A run for the list discarded now has nobody to take it.
        if (mSocioRunning && TempGS && fw::sameText(TempGS->mRequestor, kContentRequestor))
            SocioThread->requestStop();
        // The list goes first, then the view's link to it, and only then the rows. An event raised
        // while the rows are being emptied thus finds no list to act on.
        itsContent.reset();
        contentView_->attach(nullptr);
        ContLB->deleteAllRows();
        ContLB->setColumnCount(0);
        ContLB->setHasHeading(false);
        ContBut->SetLabel(QStringLiteral("Populate"));
        ContBut->setLeft(ContGroupBut->left());
        for (fw::Control* c : std::initializer_list<fw::Control*>{
                 ContModeCB, ContMatchCB, ContRevBut, ContNameCB, ContNoteCB, ContPercentCB, LabShowC, ContIndexCB,
                 ContIndexText, ContGroupBut, ContUngroupBut, ContSelectBut, ContExportBut, ContSocioBut,
                 ContClassesCnv})
            c->setVisible(false);
        // Has to follow the reset above: with itsContent still set it would return early and leave
        // the discarded list's description in ContMessage.
        UpdateContent();
        MarkChanged();
        return;
    }
    ContBut->SetLabel(QStringLiteral("Discard"));
    ContBut->setLeft(ContRect->left() + 5);
    const bool constructs = !Same[1]->value();
    ContNameCB->setValue(true);
    ContNoteCB->setValue(true);
    for (fw::CheckBox* box : {ContMatchCB, ContModeCB, ContPercentCB, ContIndexCB})
        box->setValue(false);
    itsContent = GridContent::Make(*contentView_, *contentHost_, GridSet(false), constructs, mPower, IDFlags());
    ContMessage->setText(itsContent->GetDescriptor());
    // A new list has no Match or Mode data yet, so their boxes stay hidden; the Socio button,
    // offered below if the grids have something in common, is the way to get it.
    ContModeCB->setVisible(false);
    ContMatchCB->setVisible(false);
    ContRevBut->setVisible(constructs);
    for (fw::Control* c : std::initializer_list<fw::Control*>{ContNameCB, ContNoteCB, ContPercentCB, LabShowC,
                                                              ContIndexCB, ContIndexText, ContGroupBut, ContUngroupBut,
                                                              ContSelectBut, ContExportBut})
        c->setVisible(true);
    ContSocioBut->setVisible(itsContent->GetNCommon() > 0);
    ContClassesCnv->setVisible(ContentClassMenu->listCount() > 0);
    contentHost_->classButtonsSet();
    MarkChanged();
}

// Runs the search typed in the search window. The phrases are checked before the list is touched,
// and a refusal ends the search there. After that there are three outcomes: the search failed and
// its error is shown, it ran and found nothing, or it found rows and no alert is needed.
void GridsWindow::DoContFind() {
    if (!itsContSearch || !itsContent)
        return;
    // What went wrong, or that nothing was found, is said over the search
    // window, which stays in front to be searched from again.
    bool grep = false, notGroups = false, selected = false;
    // GetText also fills the three flags, which the refusal check and the search below read, so
    // this call has to come first.
    const QStringList phrases = ContFindPhrases(itsContSearch->GetText(grep, notGroups, selected));
    if (const QString refusal = ContFindRefusal(phrases, grep); !refusal.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("Search"), refusal, itsContSearch);
        return;
    }
    QString error;
    int found = 0;
    const bool searched = itsContent->DoFind(phrases, ContNameCB->value(), ContNoteCB->value(), grep, notGroups,
                                             selected, &error, &found);
    // The search runs no events: the search window is still there.
    itsContSearch->showWindow();
    if (!searched)
        GeneralU::ShowAlert(QStringLiteral("Search"), error, itsContSearch);
    else if (found == 0)
        GeneralU::ShowAlert(QStringLiteral("Nothing found"),
                            phrases.isEmpty() ? QStringLiteral("There are no search phrases: type them one a line.")
                                              : QStringLiteral("No row of the list holds any of the search phrases."),
                            itsContSearch);
}

// The search window is made at the first request and then shown again. DoContFind tests for it
// because a find can be asked for before it was ever opened.
void GridsWindow::DoContSearchDialog() {
    if (!itsContSearch)
        itsContSearch = new ContSearchDlg(*this);
    itsContSearch->showWindow();
    itsContSearch->activateWindow();
}

void GridsWindow::DoContUndo() {
    if (!itsContent)
        return;
    itsContent->Undo();
    MarkChanged();
}

void GridsWindow::DoContRedo() {
    if (!itsContent)
        return;
    itsContent->Redo();
    MarkChanged();
}

void GridsWindow::EnableContentItems() {
    // On the other panes the menu items are left alone, so this does not overwrite what another
    // page has set for them.
    if (CurrentPane != 4)
        return;
    // Undo and Redo name the step they take back or give again.
    const auto stepItem = [](const QString& item, const QString& verb, const QString& state) {
        // A state of "Group" gives the item the text "Undo Group"; an empty state disables it and
        // puts back the bare verb, so no old step name lingers. An item missing from the menu bar
        // is passed over.
        if (fw::MenuItem* m = fw::MenuBar::model().find(item)) {
            m->setEnabled(!state.isEmpty());
            m->setText(state.isEmpty() ? verb : verb + QLatin1Char(' ') + state);
        }
    };
    stepItem(QStringLiteral("EditUndo"), QStringLiteral("Undo"), itsContent ? itsContent->UndoState() : QString());
    stepItem(QStringLiteral("EditRedo"), QStringLiteral("Redo"), itsContent ? itsContent->RedoState() : QString());
    GridsKit::EnableItem(QStringLiteral("EditFind"), itsContent != nullptr);
    GridsKit::EnableItem(QStringLiteral("EditCopy"), itsContent != nullptr);
}

// Restores the content list from its lines in the collection file and shows the page as Populate
// would. If the record's layout is wrong it returns false with the reason in why and leaves the
// page without a list; other exceptions pass through to the caller. The collection's rows must be
// loaded first, because the record refers to grids by row number.
bool GridsWindow::ContentRead(const QStringList& record, qsizetype firstLine, QString& why) {
    // The record numbers the rows of the list, missing ones included.
    QList<fw::Ref<Grid>> rows;
    for (int r = 0; r <= Bound(); ++r)
        rows << GetGrid(r);
    try {
        itsContent = GridContent::FromRecord(*contentView_, *contentHost_, record, rows, firstLine);
    } catch (const ContentLayoutException& e) {
        why = e.message();
        // The view may already be attached to a list that was only partly read, so it is detached
        // and the list box emptied just as for a discard.
        itsContent.reset();
        contentView_->attach(nullptr);
        ContLB->deleteAllRows();
        ContLB->setColumnCount(0);
        ContLB->setHasHeading(false);
        return false;
    }
    ContBut->SetLabel(QStringLiteral("Discard"));
    ContBut->setLeft(ContRect->left() + 5);
    ContMessage->setText(itsContent->GetDescriptor());
    ContRevBut->setVisible(itsContent->mCon);
    for (fw::Control* c : std::initializer_list<fw::Control*>{ContNameCB, ContNoteCB, ContPercentCB, LabShowC,
                                                              ContIndexCB, ContIndexText, ContGroupBut, ContUngroupBut,
                                                              ContSelectBut, ContExportBut})
        c->setVisible(true);
    // The field at index 2 of the first line tells how far the analysis had got. "S" shows Mode
    // and Match and sets the timer, "P" shows the Socio button, and anything else hides all three.
    // An empty record gives an empty state here, not an error.
    const QString state = fw::Fields(record.value(0), QStringLiteral("\t")).text(2);
    ContModeCB->setVisible(state == QLatin1String("S"));
    ContMatchCB->setVisible(state == QLatin1String("S"));
    ContSocioBut->setVisible(state == QLatin1String("P"));
    // The timer fires once, after this read has returned, and runs DoContSocio if the list is
    // still there.
    if (state == QLatin1String("S"))
        ContSocioTimer->setMode(fw::Timer::Mode::Single);
    const QString columns = Data(QStringLiteral("CList")).toString();
    if (!columns.isEmpty())
        itsContent->CListSet(columns);
    return true;
}

// Writes the content list as lines for the collection file, its grids given as row numbers. The
// caller must have a content list, since it is used without a test. With asItStands null the user
// may be asked to restore removed grids; with it set nothing is asked, and the reason for leaving
// the analysis out is put there in words. Whenever keep comes back false the returned list is
// empty and must not be written.
QStringList GridsWindow::ContentRecord(bool& keep, QString* asItStands) {
    keep = true;
    const fw::Ref<GridVector> grids = itsContent->GetGrids();
    // Each grid of the list by its row, found by its file in the grid map:
    // rows move (dragged, sorted by a heading) and a refreshed row holds a
    // grid read anew, while `Grids` keeps the order of loading.
    fw::Ref<fw::Dictionary> map = GetGridMap(asItStands == nullptr);
    if (map.isNil()) {
        keep = false;   // the map's alert said why
        return {};
    }
    // Gives the grid's row, or -1 if it has no path, is not in the map, or the row found holds
    // another file.
    const auto rowOf = [this, &map](const fw::Ref<Grid>& grid) -> int {
        const QString path = grid->Path();
        const fw::Variant row = path.isEmpty() ? fw::Variant() : map->lookup(path, fw::Variant());
        if (row.isNil())
            return -1;
        // A class grid maps to its place among the class grids, not to a row.
        const fw::Ref<Grid> there = GetGrid(int(row.toInt64()));
        // The path is compared because the map's number alone is not proof. If a class grid maps
        // to 3, its place among the class grids, row 3 of the list holds some other file, the
        // paths differ and the answer is -1.
        return !there.isNil() && fw::sameExact(there->Path(), path) ? int(row.toInt64()) : -1;
    };
    // rows gets one entry for each grid of the content list, with -1 for a missing one, and
    // missing collects those grids in the same order. The restoring loop further down depends on
    // that match.
    QList<fw::Ref<Grid>> missing;
    QList<int> rows;
    for (std::int64_t g = 0; g < grids->Count(); ++g) {
        rows.append(rowOf(grids->GetGrid(g)));
        if (rows.last() < 0)
            missing.append(grids->GetGrid(g));
    }
    if (!missing.isEmpty() && asItStands) {
        // The list stays as the user left it: a grid the user removed does
        // not come back unasked, and the content analysis, which cannot be
        // written without its grids, is left out in words.
        QStringList names;
        for (const fw::Ref<Grid>& grid : missing)
            names << QStringLiteral("\"%1\"").arg(grid->GetName(false));
        *asItStands = QStringLiteral("its content analysis uses %1 %2, removed from its grid list, so it is kept as "
                                     "the list stands, without its content analysis")
                          .arg(missing.size() == 1 ? QStringLiteral("the grid") : QStringLiteral("the grids"),
                               names.join(QStringLiteral(", ")));
        keep = false;
        return {};
    }
    if (!missing.isEmpty()) {
        // Any answer but 1 gives up the record, and no grid has been added by then.
        if (GeneralU::ShowConfirm(QString::number(missing.size()) +
                                      QStringLiteral(" grids being used in Content Analysis have been deleted. Should "
                                                     "they be restored? Otherwise you need to repopulate Content "
                                                     "Analysis"),
                                  QStringLiteral("Grids used in Content Analaysis have been deleted"), this) != 1) {
            keep = false;
            return {};
        }
        // Back at the end of the list, in the content list's order.
        qsizetype next = 0;
        // The entries are changed in place through the reference, each -1 taking the next missing
        // grid. With six rows in the collection, 4, -1, 0, -1 becomes 4, 6, 0, 7.
        for (int& row : rows)
            if (row < 0)
                row = AddGrid(missing[next++], -1, QString());
    }
    // The numbers stay in the order of the content list's grids, so each one is matched to its
    // grid by position. They hold only for the present order of rows: the rows must not move
    // between this and the writing of the collection's list.
    QStringList numbers;
    for (const int row : rows)
        numbers.append(QString::number(row));
    return itsContent->EncodeRecord(numbers);
}

// Measured at size 10, the text size set for ContLB; a list with another text size would need its
// own measure. The fraction is cut off, not rounded.
int GridsWindow::LBStringWidth(const QString& text) const {
    return int(fw::textMetrics().width(fw::TextFont{AppSettings().Font, 10}, text));
}

// Writes the column widths of a list box and also changes them: the list is refitted to its
// contents on the way. Four lines come out: the widths before, the widest text in each column, the
// width string that is set, and the widths after.
void GridsWindow::DumpLB(fw::ListBox& list, OStream& out) {
    const int n = list.columnCount();
    const auto widths = [&] {
        QString line;
        for (int c = 0; c < n; ++c)
            line += StringU::NStr(list.columnActualWidth(c), QStringLiteral("####"));
        return line;
    };
    out.Writeln(widths());
    // The count is held at 0 or more before the cast, as a negative one would turn into a huge
    // unsigned size.
    std::vector<int> content(std::size_t(std::max(n, 0)), 0);
    for (int r = 0; r < list.rowCount(); ++r)
        for (int c = 0; c < n; ++c)
            content[std::size_t(c)] = std::max(content[std::size_t(c)], LBStringWidth(list.cell(r, c)));
    QString line;
    for (int c = 0; c < n; ++c)
        line += StringU::NStr(content[std::size_t(c)], QStringLiteral("####"));
    out.Writeln(line);
    QStringList fitted;
    for (int c = 0; c < n; ++c) {
        // Each column gets its widest text plus 4, but at least 10. The last of several columns
        // gets 8 more and no star. Two columns whose widest texts are 3 and 50 give "10*,62"; a
        // single column of 50 gives "54*".
        const int w = std::max(10, content[std::size_t(c)] + 4);
        fitted << (c == n - 1 && n > 1 ? QString::number(w + 8) : QString::number(w) + QLatin1Char('*'));
    }
    out.Writeln(fitted.join(QLatin1Char(',')));
    list.setColumnWidths(fitted.join(QLatin1Char(',')));
    // Measured again after the new widths are set, so this line shows what the list box really
    // made of the string above.
    out.Write(widths());
    out.Flushln(true);
}

} // namespace tv
