// The commands below the class list: the classification report, the export
// of the class descriptions, and the classes added to the grid as elements
// or constructs. The wild cards (ClassMeta), the "Case"/"Rule" switch and
// the boxes of the page steer all of them.
#include <memory>

#include "document/ui/FWindowStream.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/Window.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/ui/KClick.h"
#include "util/BitVector.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QStringList kExports = {QStringLiteral("Export List"), QStringLiteral("Export Logic"),
                              QStringLiteral("Export Net")};

} // namespace

void GridWindow::bindClassCommands() {
    ClassClassify->Clicked.bind([this] { XDoClassify(); });
    ClassList->Clicked.bind([this] { XDoExport(ClassList->GetLabel()); });
    XAddToGrid->Clicked.bind([this] { XAddClassesToGrid(); });
    // The boxes are window state the grid keeps: closing offers to save.
    for (fw::CheckBox* box : {ClassX, ConX, EleX})
        box->Action.bind([this] { Changed = true; });
    // Read by the analyses when they run; kept with the analysis switches.
    for (fw::CheckBox* box : {IncludeX, SelX})
        box->Action.bind([this] { SetAnalysisFlags(); });
    InitClassCommands();
}

void GridWindow::InitClassCommands() {
    const std::pair<KClick*, const char*> captions[] = {
        {ClassClassify, "Classify"}, {XAddToGrid, "Add to Grid"}, {XAdder, "Add"}, {XDeleter, "Delete"},
        {IAdder, "Add"}, {Idelete, "Delete"}};
    // Dressed in the window's colours: a caption alone leaves the button
    // in the drawn control's black, the caption unreadable on it.
    for (const auto& [button, caption] : captions)
        SetButtonCaption(button, QString::fromLatin1(caption));
    SetButtonCaption(ClassList, kExports.first());
    ClassList->SetCM(std::make_shared<QStringList>(kExports), 0);
    ClassList->SetDec(ClassList->dec | 4);
}

fw::Ref<OStream> GridWindow::ClassesWS() {
    // A report window the user closed takes no report again (the stream
    // still holds it, and it would come back with its old text and no
    // longer listed among the windows): the next report opens a new one.
    const auto closed = [this] {
        const auto stream = classesWS_.cast<FWindowStream>();
        return !stream || !fw::Window::windows().contains(stream->window());
    };
    if (!classesWS_ || !classesWS_->IsOpen() || closed()) {
        classesWS_ = FWindowStream::create(QStringLiteral("Classes ") + grid_->GetShownIdentifier(), QStringLiteral("-0"),
                                           2000);
        GridU::SetupStyles(QStringLiteral("Class"), *classesWS_, grid_);
    }
    return classesWS_;
}

void GridWindow::XDoClassify() {
    const fw::Ref<OStream> out = ClassesWS();
    grid_->WriteClassification(*out, XGetMeta(), EleX->value(), ClassX->value(), ConX->value(), SelE->value(),
                               SelC->value(), SelX->value());
    out->Flush();
    out->ShowWindow();
}

void GridWindow::XDoExport(const QString& caption) {
    qsizetype kind = 0;
    for (qsizetype i = 0; i < kExports.size(); ++i)
        if (fw::sameText(caption, kExports[i]))
            kind = i;
    const bool asRules = ClassesAsRules();
    grid_->SetupClassCover(XGetMeta());
    if (kind == 2) {
        exportClassNet(asRules);
        return;
    }
    const fw::Ref<OStream> out = ClassesWS();
    if (kind == 1)
        grid_->Classes->ExportLogic(*out, asRules);
    else
        grid_->Classes->ExportDescriptions(*out, asRules);
    out->Flush();
    out->SetChanged(false);
    out->ShowWindow();
}

void GridWindow::exportClassNet(bool asRules) {
    bool byElements = EleX->value(), byClasses = ClassX->value(), byConstructs = ConX->value();
    cClasses::SettleChoices(grid_->Classes->Count() > 0, byElements, byClasses, byConstructs);
    MapWindow* net = MapWindow::Construct ? MapWindow::Construct() : nullptr;
    if (!net) {
        GeneralU::ShowAlert(QStringLiteral("The classes cannot be drawn as a net"),
                            QStringLiteral("No net window can be opened, so the class net was not made."),
                            window_.data());
        return;
    }
    Map& map = *net->itsMapCanvas().itsMap;
    MapU::AddLogicStyles(map);
    map.setData(QStringLiteral("LastScript"), QStringLiteral("CNet"));
    net->setTitle(grid_->GetShownIdentifier() + QStringLiteral(" Net Representing Classes as ") +
                  (asRules ? QStringLiteral("Rules") : QStringLiteral("Cases")));
    grid_->Classes->ExportNet(map, asRules, byElements, byClasses, byConstructs);
    net->Init();
    net->WindowSize(100, 100);
}

bool GridWindow::ClassesFit(const fw::Ref<Grid>& grid, bool asRules, bool selectedOnly, bool ask, bool analysed) {
    const auto& classes = grid->Classes;
    // What the grid would hold afterwards, checked before anything is added;
    // cases are counted, not spelled out, and the count stops past the limit.
    std::int64_t count = 0;
    if (asRules) {
        for (std::int64_t i = 0; i < classes->Count(); ++i)
            if (!selectedOnly || classes->GetClass(i)->Selected())
                ++count;
    } else {
        count = classes->CountCases(grid, selectedOnly, grid->mLimitE);
    }
    const bool over = asRules ? grid->Constructs->Count() + count > grid->mLimitC
                              : grid->Elements->Count() + count > grid->mLimitE;
    if (over) {
        if (ask)
            GeneralU::ShowAlert(analysed ? QStringLiteral("The classes were not included")
                                         : QStringLiteral("The classes were not added"),
                                asRules ? QStringLiteral("The grid cannot hold that many constructs.")
                                        : QStringLiteral("The classes spell out more cases than the grid can hold "
                                                         "as elements."),
                                window_.data());
        return false;
    }
    if (asRules || !ask)
        return true;
    const QString where = analysed ? QStringLiteral("the copy of the grid that is analysed") : QStringLiteral("the grid");
    return GeneralU::ShowConfirm(QStringLiteral("Add Classes as Elements"),
                                 QStringLiteral("The classes add %1 to %2.")
                                     .arg(StringU::CountStr(count, QStringLiteral("element"), QStringLiteral("elements")))
                                     .arg(where),
                                 window_.data()) == 1;
}

void GridWindow::XAddClassesToGrid() {
    // A circle among the descriptions is told once in the command: by the
    // covers' set-up, the adding or the refreshed page, whichever comes first.
    const cClasses::OneCircleAlert once(grid_->Classes);
    grid_->SetupClassCover(XGetMeta());
    const bool asRules = ClassesAsRules();
    const bool selectedOnly = SelX->value();
    const auto& classes = grid_->Classes;
    if (!ClassesFit(grid_, asRules, selectedOnly, true, false))
        return;
    const bool changed = RecordEdit(asRules ? QStringLiteral("Add Classes as Constructs")
                                            : QStringLiteral("Add Classes as Elements"),
                                    [&] {
                                        const std::int64_t before = grid_->Elements->Count() + grid_->Constructs->Count();
                                        if (asRules)
                                            classes->AddRulesToGrid(grid_, selectedOnly);
                                        else
                                            classes->AddCasesToGrid(grid_, selectedOnly);
                                        grid_->ResetSorts(true, true);
                                        return grid_->Elements->Count() + grid_->Constructs->Count() != before;
                                    });
    if (changed)
        Init();
}

void GridWindow::XDoSelect(const QString& query, const QString& wildCards) {
    const fw::Ref<BitVector> covered = grid_->Query(query, wildCards);
    const std::int64_t ne = grid_->Elements->Count();
    fillingElements_ = true;
    for (int r = 0; r < LElements->rowCount(); ++r) {
        const std::int64_t e = EGetNum(r);
        const bool flag = e >= 0 && e < covered->Getnbits() && covered->Bit(e);
        if (e >= 0 && e < ne)
            grid_->Elements->GetElement(e)->setSelected(flag);
        LElements->setSelected(r, flag);
    }
    fillingElements_ = false;
}

} // namespace tv
