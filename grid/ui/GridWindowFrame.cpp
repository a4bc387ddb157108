// The grid window's frame: the page panel and the analysis bar, the page
// change, and the centring of the bars as the window grows.
#include "framework/gui/Canvas.h"
#include "framework/gui/GroupBox.h"
#include "framework/core/Fonts.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextField.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Window.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/Settings.h"
#include "util/ui/GeneralUListBox.h"

namespace tv {

namespace {

// The width at which the controls are laid out. WindowResized() measures the window against it, so
// the fixed x positions in createFrame() and the offsets there belong together.
constexpr int kWidth = 600;

} // namespace

// The create steps come first because the bind steps reach through the control pointers they set.
// WindowResized() comes last: it tests only window_ and AnalysisRect, and moves the other bars
// without asking whether they exist.
void GridWindow::CreateControls() {
    createFrame();
    createOptionsPage();
    createListPages();
    createClassesPage();
    createConsoleAndStrip();
    bindOptionsPage();
    bindMetaRows();
    bindCellEditing();
    bindConstructRows();
    bindElementRows();
    bindClassRows();
    bindItems();
    bindClassCommands();
    bindSorting();
    bindElementCommands();
    bindConstructCells();
    bindConstructCommands();
    bindDragAndDrop();
    InitAnalysis();
    WindowResized();
}

void GridWindow::createFrame() {
    fw::Window* w = window_.data();
    AnalysisRect = w->add<fw::Canvas>(QStringLiteral("AnalysisRect"), 0, 383, kWidth, 55);
    AnalysisRect->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    AnalysisRect->setAcceptFocus(false);
    // Two rows of four, created in this order.
    const int xs[] = {164, 268, 372, 476};
    // The index gives the place, not the order of creation: i % 4 picks the column and i < 4 the
    // upper row. Button 5, made first, stands at x 268, y 413; button 7 at x 476 is 8 wider than
    // its neighbours.
    for (int i : {5, 6, 7, 4, 0, 2, 3, 1}) {
        AKC[i] = w->add<KClick>(AnalysisRect, QStringLiteral("AKC"), xs[i % 4], i < 4 ? 388 : 413, i % 4 == 3 ? 108 : 100,
                                20, i);
        AKC[i]->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    }
    AKC[4]->setHelpTag(QStringLiteral(
        "Click in the contextual menu on the left to change the type of analysis, in the small button on the right to "
        "adjust the parameters, or in the main button to perform the analysis."));
    NBKC = w->add<KClick>(AnalysisRect, QStringLiteral("NBKC"), 70, 400, 80, 20);
    NBKC->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    NBKC->setHelpTag(QStringLiteral("Show the Grid in Nimbrel. Click in the contextual menu on the left (or press "
                                    "Shift+F10) to change the initial Nimbrel page."));
    NBLab = w->add<fw::Label>(AnalysisRect, QStringLiteral("NBLab"), 9, 400, 60, 20);
    NBLab->setText(QStringLiteral("Nimbrel"));
    NBLab->setFont(QStringLiteral("System"), 0, true);
    EditPanel = w->add<fw::PagePanel>(QStringLiteral("EditPanel"), 0, 21, kWidth, 361);
    // The page numbers 0 to 5 are fixed in TabIn(), TabOut() and TabChange(); a page put in
    // between would shift them all.
    for (int page = 0; page < 6; ++page)
        EditPanel->appendPage();
    // Set before Change is bound, so that choosing the first page cannot run the page change while
    // other pages' controls are still to be made.
    EditPanel->setValue(0);
    EditPanel->setAnchors(fw::AnchorAll);
    EditPanel->Change.bind([this] { EditPanel_Change(); });
}

void GridWindow::EditPanel_Change() {
    TabChange();
    ExtendsU::fixHelpTagBug(*EditPanel);
}

// CurrentPanelValue still names the page being left when TabOut() runs, and the new one when
// TabIn() does. Going from page 5 to page 1 calls TabOutScripts(), then TabInElements(), and hides
// ScriptsKC.
void GridWindow::TabChange() {
    TabOut();
    CurrentPanelValue = EditPanel->value();
    TabIn();
    if (ScriptsKC)
        ScriptsKC->setVisible(CurrentPanelValue == 5);
}

// Page 5 is the only one with work to do on leaving.
void GridWindow::TabOut() {
    if (CurrentPanelValue == 5)
        TabOutScripts();
}

// Page 4 has no case and needs no filling here.
void GridWindow::TabIn() {
    switch (CurrentPanelValue) {
    case 0: TabInOptions(); break;
    case 1: TabInElements(); break;
    case 2: TabInConstructs(); break;
    case 3: TabinClasses(); break;
    case 5: TabInScripts(); break;
    default: break;
    }
}

void GridWindow::TabInOptions() {
    if (window_)
        window_->clearFocusControl();
}

void GridWindow::InitTabPanes() {
    // Ends any cell edit in progress.
    if (window_)
        window_->clearFocusControl();
    InitElementColumns();
    InitConstructColumns();
    InitClassColumns();
    // The items list keeps its laid-out widths.
    using M = fw::ListBoxModel;
    // One alignment for each column of the items list: a fourth column would need a fourth entry,
    // as the loop runs to columnCount().
    const int itemAlignments[] = {M::AlignRight, M::AlignLeft, M::AlignLeft};
    for (int c = 0; c < LItems->columnCount(); ++c)
        LItems->model().setColumnAlignment(c, itemAlignments[c]);
    InitLBSorts();
    InitHeaders();
}

void GridWindow::InitLBSorts() {
    for (fw::ListBox* list : {LElements, LConstructs})
        for (int c = 0; c < list->columnCount(); ++c)
            list->model().setColumnSortDirection(c, fw::ListBoxModel::SortNone);
}

void GridWindow::InitFonts() {
    const QString font = AppSettings().Font;
    // Each field keeps its own point size; the font name comes from the settings.
    for (fw::TextField* field : {SName, SNote, SContext, SElement, SElements, SConstruct, SConstructs})
        field->qt()->setFont(fw::makeFont(font, field->qt()->font().pointSizeF()));
    for (fw::ListBox* list : {LElements, LConstructs, LClasses})
        list->setTextFont(font);
    QFont label = ScriptMessage->qt()->font();
    // Only the family is taken from the font made here, so its size 0 never reaches the label,
    // which keeps its own size and style.
    label.setFamily(fw::makeFont(font, 0).family());
    ScriptMessage->qt()->setFont(label);
}

void GridWindow::WindowResized() {
    if (!window_ || !AnalysisRect)
        return;
    // Half the width beyond the layout goes to the left of the bars. A window 700 wide gives d =
    // 50: AnalysisRect at 50, Idelete at 448, IAdder at 542. Below 600 d turns negative and the
    // bars move left past the edge.
    const int d = (window_->contentWidth() - kWidth) / 2;
    AnalysisRect->setLeft(d);
    GBTerminology->setLeft(d + 2);
    ElementsRect->setLeft(d);
    ConstructsRect->setLeft(d);
    ClassesRect->setLeft(d);
    Idelete->setLeft(d + 398);
    IAdder->setLeft(d + 492);
}

} // namespace tv
