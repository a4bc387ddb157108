// The content-analysis page: the list of every construct (or element) of the
// selected grids, the line that describes them or the warning that none is
// selected, the Populate / Discard button and, once an analysis exists, its
// editing buttons, "Show" boxes and class strip. The list's rows and what
// the buttons do come with the content analysis; here the page is built and
// switched between its states.
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Rectangle.h"
#include "analysis/GridVector.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"

namespace tv {

using namespace GridsKit;

namespace {

constexpr int kLB = kLeft | kBottom;

} // namespace

void GridsWindow::createContentPage() {
    fw::Window& w = *this;
    QWidget* page = EditPanel->page(4);
    ContWarning = MakeLabel(w, page, QStringLiteral("ContWarning"), 25, 389, 560, 27,
                            QStringLiteral("Too few items to analyse"), 18, true, Qt::AlignHCenter,
                            kLeft | kTop | kRight);
    ContWarning->setTextColor(QColor(255, 0, 0));
    ContWarning->setMultiline(true);
    createGridsList();
    ContLB = add<cListBox>(page, QStringLiteral("ContLB"), 0, 25, kWidth, 300);
    ContLB->setAnchors(fw::AnchorAll);
    ContLB->setColumnCount(0);
    ContLB->setHasHeading(false);
    ContLB->setHierarchical(true);
    ContLB->model().setMultipleSelection(true);
    ContLB->setEnableDragReorder(true);
    ContLB->setGridLines(fw::ListBox::GridLine::Dotted, fw::ListBox::GridLine::Solid);
    ContLB->setDefaultRowHeight(16);
    ContLB->setTextSize(10);
    ContLB->EnableMenuItems.bind([] { EnableItem(QStringLiteral("EditCopy")); });
    ContLB->Copy.bind([this] {
        DoCopy();
        return true;
    });
    // Its keys, clicks and drags reach the content analysis when there is
    // one (least form: the content analysis comes later); nothing is taken.
    ContLB->KeyDown.bind([](const QString&) { return false; });

    ContRect = add<fw::Rectangle>(page, QStringLiteral("ContRect"), 0, 415, kWidth, 85);
    ContRect->setAnchors(kLB);
    ContRect->setBorderWidth(0);
    QWidget* r = ContRect;
    ContMessage = MakeLabel(w, r, QStringLiteral("ContMessage"), 92, 421, 370, 20, QStringLiteral("Items"), 12, true,
                            Qt::AlignHCenter, kLeft | kRight | kBottom);
    ContBut = MakeButton(w, r, QStringLiteral("ContBut"), 17, 421, 70, 20, {}, kLB);
    ContBut->Clicked.bind([this] { DoContPopulate(); });
    ContUngroupBut = MakeButton(w, r, QStringLiteral("ContUngroupBut"), 526, 473, 70, 20, {}, kLB);
    ContGroupBut = MakeButton(w, r, QStringLiteral("ContGroupBut"), 526, 447, 70, 20, {}, kLB);
    const auto show = [&](fw::CheckBox*& box, const char* name, int x, int width, const char* caption, bool ticked,
                          const QString& tip) {
        box = MakeCheck(w, r, QString::fromUtf8(name), x, 447, width, 20, QString::fromUtf8(caption), ticked, tip, kLB);
        box->setVisible(false);
    };
    show(ContModeCB, "ContModeCB", 392, 60, "Mode", false, QStringLiteral("Show mode grid match value"));
    show(ContIndexCB, "ContIndexCB", 52, 55, "Index", false, QStringLiteral("Show the content-analysis indices"));
    LabShowC = MakeLabel(w, r, QStringLiteral("LabShowC"), 10, 447, 40, 20, QStringLiteral("Show"), 12, true,
                         Qt::AlignRight, kLB);
    ContIndexText = MakeLabel(w, r, QStringLiteral("ContIndexText"), 108, 447, 60, 20, QStringLiteral("888/888"), 0,
                              false, Qt::AlignHCenter, kLT);
    ContIndexText->setHelpTag(QStringLiteral("Number of grids indexed out of total"));
    ContRevBut = MakeButton(w, r, QStringLiteral("ContRevBut"), 526, 421, 70, 20, {}, kLB);
    ContSocioBut = MakeButton(w, r, QStringLiteral("ContSocioBut"), 377, 447, 70, 20, {}, kLB);
    ContClassesCnv = add<fw::Canvas>(r, QStringLiteral("ContClassesCnv"), 12, 470, 516, 26);
    ContClassesCnv->setAcceptFocus(false);
    G3Txt = MakeLabel(w, ContClassesCnv, QStringLiteral("G3Txt"), 15, 473, 26, 20, QStringLiteral("000"), 12, false,
                      Qt::AlignRight);
    G3Txt->setHelpTag(QStringLiteral("Number of grids in group specified"));
    ContentClassMenu = add<HierarchicalMenu>(ContClassesCnv, QStringLiteral("ContentClassMenu"), 44, 473, 328, 20);
    ContentClassMenu->setAnchors(kLB);
    ContentClassMenu->setHelpTag(QStringLiteral("Specify a class to be shown as a column with count"));
    ContentClassMenu->setTag(QString());
    ContentClassMenu->Change.bind([this] { ClassCalculate(3); });
    ContentClassMenu->MakeLabel.bind([this](const QString& tag) { return ClassMakeLabel(tag); });
    ContClassAddBut = MakeButton(w, ContClassesCnv, QStringLiteral("ContClassAddBut"), 377, 473, 70, 20, {}, kLB);
    ContClassDelBut = MakeButton(w, ContClassesCnv, QStringLiteral("ContClassDelBut"), 451, 473, 70, 20, {}, kLB);
    ContExportBut = MakeButton(w, r, QStringLiteral("ContExportBut"), 452, 447, 70, 20, {}, kLB);
    ContSelectBut = MakeButton(w, r, QStringLiteral("ContSelectBut"), 452, 421, 70, 20, {}, kLB);
    show(ContNameCB, "ContNameCB", 168, 55, "Name", true, QStringLiteral("Show name"));
    show(ContNoteCB, "ContNoteCB", 226, 55, "Note", true, QStringLiteral("Show note"));
    show(ContPercentCB, "ContPercentCB", 282, 45, "# %",
         false, QStringLiteral("Show count of items in a group as a number and a percentage of the total numbers of "
                               "items"));
    show(ContMatchCB, "ContMatchCB", 328, 60, "Match", false, QStringLiteral("Show match to double-clicked item"));
    for (fw::Control* c : std::initializer_list<fw::Control*>{ContUngroupBut, ContGroupBut, LabShowC, ContIndexText,
                                                               ContRevBut, ContSocioBut, ContClassesCnv, ContExportBut,
                                                               ContSelectBut})
        c->setVisible(false);
}

void GridsWindow::InitContent() {
    ContLB->setHeight(390);
    ContRect->setFillColor(back().toQColor());
    ContModeCB->setHelpTag(QStringLiteral("Show mode match (consensuality)"));
    ContMatchCB->setHelpTag(QStringLiteral("Show match to double-clicked item"));
    ContSocioBut->setHelpTag(QStringLiteral("Run Socio analysis to generate Match and Mode data"));
    const std::pair<KClick*, const char*> captions[] = {
        {ContBut, "Populate"},       {ContRevBut, "Reverse"},       {ContGroupBut, "Group"},
        {ContUngroupBut, "Ungroup"}, {ContSelectBut, "Select"},      {ContExportBut, "Export"},
        {ContClassAddBut, "Add Class"}, {ContClassDelBut, "Delete"}, {ContSocioBut, "Socio"}};
    for (const auto& [button, caption] : captions)
        SetButton(button, QString::fromUtf8(caption));
    ContBut->setLeft(ContGroupBut->left());
}

void GridsWindow::UpdateContent() {
    if (itsContent) {
        ContClassesCnv->setVisible(ContentClassMenu->listCount() > 0);
        return;
    }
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

void GridsWindow::DoContPopulate() {
    // least form: the content list itself comes with the content analysis;
    // Populate has nothing to fill the list with yet.
}

} // namespace tv
