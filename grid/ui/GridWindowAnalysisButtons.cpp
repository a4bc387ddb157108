// The bar of analysis buttons below the pages and the web button beside it:
// each button's label names its analysis, whose launcher takes the grid to
// analyse (the window's own, or a copy with the classes added), narrows its
// order lists where "Select" asks and runs the analysis or opens its options
// dialog, whose OK runs it.
#include <functional>
#include <memory>
#include <optional>

#include "analysis/GridCompare.h"
#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/match/GridMatches.h"
#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/GridPrinCom.h"
#include "analysis/ui/AnalysisRun.h"
#include "analysis/ui/CompareDia.h"
#include "analysis/ui/CrossplotDia.h"
#include "analysis/ui/DisplayDia.h"
#include "analysis/ui/FocusDia.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/MatchDia.h"
#include "analysis/ui/PrinComDia.h"
#include "analysis/ui/SynopsisDia.h"
#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/Window.h"
#include "grid/AnalysisStrings.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowHandle.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "text/ui/KClick.h"
#include "util/DataException.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

const QString kParameters =
    QStringLiteral(" (the small button on the right, or Alt+Return, opens the parameters to change them)");

// Label, decorations and tooltip of each analysis button, by index.
struct AnalysisButton {
    const char* label;
    int dec;
    const char* tip;
    bool parameters;
};
const AnalysisButton kButtons[8] = {
    {"Compare", 24, "Compare this grid with another one", true},
    {"Match", 24, "Show the matches between elements and constructs", true},
    {"Crossplot", 24, "Plot the elements against pairs of constructs", true},
    {"RidiRere Map", 24, "Principal components analysis and map", true},
    {"Style", 16, "Set the style for the output from all the analyses", false},
    {"Synopsis", 24, "Show the distributions of ratings on constructs and plot the significant components", true},
    {"Display", 24, "Show the ratings in the grid", true},
    {"Focus Cluster", 24, "Sort the grid to cluster elements and constructs", true},
};

const QStringList kWebPages = {QStringLiteral("Nimbrel"), QStringLiteral("Options"),  QStringLiteral("Synopsis"),
                               QStringLiteral("Display"), QStringLiteral("Focus"),    QStringLiteral("RidiRere"),
                               QStringLiteral("CrossPlot"), QStringLiteral("Match")};

} // namespace

void GridWindow::InitAnalysis() {
    itsCompare = fw::Ref<GridCompare>::make(grid_);
    const fw::Color fore = fw::Color::fromValue(VersionU::gForeCol);
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    for (int i = 0; i < 8; ++i) {
        const AnalysisButton& b = kButtons[i];
        AKC[i]->Set(QLatin1String(b.label), fore, back, 1, 12, QStringLiteral("system"), 1, b.dec, 1);
        AKC[i]->setHelpTag(QLatin1String(b.tip) + (b.parameters ? kParameters : QString()));
        AKC[i]->Clicked.bind([this, i] { AKC_Clicked(i); });
        AKC[i]->Dialog.bind([this, i] { AKC_Dialog(i); });
        AKC[i]->refresh();
    }
    // The page chosen last is kept in the grid and comes back with it
    // (InitFromGrid).
    NBKC->SetCM(std::make_shared<QStringList>(kWebPages), 0);
    NBKC->Set(QString(), fore, back, 1, 12, QStringLiteral("system"), 1, 20, 1);
    NBKC->Clicked.bind([this] { NBKC_Clicked(); });
    NBKC->CMChanged.bind([this](const QString& item) { NBKC_CMChanged(item); });
    NBKC->refresh();
}

void GridWindow::AKC_Clicked(int index) { DoAnalysis(AKC[index]->GetLabel(), false); }

void GridWindow::AKC_Dialog(int index) { DoAnalysis(AKC[index]->GetLabel(), true); }

void GridWindow::NBKC_Clicked() { DoNimbrel(NBKC->GetLabel()); }

void GridWindow::NBKC_CMChanged(const QString& item) {
    if (grid_->DataSetIfChanged(QStringLiteral("Nimbrel"), item))
        Changed = true;
}

void GridWindow::DoAnalysis(const QString& name, bool options) {
    const std::pair<const char*, void (GridWindow::*)(bool)> launchers[] = {
        {"Display", &GridWindow::MakeDisplay},     {"Synopsis", &GridWindow::MakeSynopsis},
        {"Focus Cluster", &GridWindow::MakeFocus}, {"Matches", &GridWindow::MakeMatches},
        {"Match", &GridWindow::MakeMatches},       {"RidiRere Map", &GridWindow::MakePrinCom},
        {"Crossplot", &GridWindow::MakeCrossplot}, {"Compare", &GridWindow::MakeCompare},
    };
    for (const auto& [label, launcher] : launchers)
        if (fw::sameText(name, QLatin1String(label))) {
            (this->*launcher)(options);
            return;
        }
    // The style of every analysis's output, whichever part was pressed.
    if (fw::sameText(name, QStringLiteral("Style")))
        MakeStyle();
}

namespace {

// After a run the window's lists show every row again, also when the run
// failed: the analysis showed the selection only.
class ResetSortsAfter {
public:
    explicit ResetSortsAfter(Grid& grid) : grid_(grid) {}
    ~ResetSortsAfter() { grid_.ResetSorts(true, true); }
    ResetSortsAfter(const ResetSortsAfter&) = delete;
    ResetSortsAfter& operator=(const ResetSortsAfter&) = delete;

private:
    Grid& grid_;
};

} // namespace

void GridWindow::MakeDisplay(bool options) {
    const fw::Ref<Grid> grid = AnalysisGrid();
    if (!grid)
        return;
    const auto run = [this, grid] {
        const ResetSortsAfter reset(*grid_);
        SetupSelection();
        // The display computes nothing apart from its drawing, which is
        // sliced under the box.
        GridDisplay display(AnalysisRun::WorkCopy(*grid), WtE->value(), WtC->value());
        if (!AnalysisRun::Run(QStringLiteral("the display"), [] {}, [&display] { display.Output(); }))
            return;
        if (auto* handle = dynamic_cast<MapWindowHandle*>(display.Window().get()); handle && handle->window()) {
            displays_.append({handle->window(), WtE->value(), WtC->value()});
            displayedGrid_ = grid_->Encode(QStringLiteral("TavroGrid"));
        }
    };
    if (options)
        new DisplayDia(sharedAs<GridWindow>(), grid, run);
    else
        run();
}

void GridWindow::DisplaysTimer_Action() {
    displays_.removeIf([](const FollowingDisplay& d) {
        return !d.window || d.window->itsMapCanvas().itsMap->XChanged;
    });
    if (displays_.isEmpty())
        return;
    const QString now = grid_->Encode(QStringLiteral("TavroGrid"));
    if (now == displayedGrid_)
        return;
    displayedGrid_ = now;
    for (const FollowingDisplay& d : QList<FollowingDisplay>(displays_))
        RedrawDisplay(d);
}

void GridWindow::RedrawDisplay(const FollowingDisplay& following) {
    // Redrawn by the window's timer: nobody is asked, and classes that no
    // longer fit leave the drawing as it was.
    const fw::Ref<Grid> grid = AnalysisGrid(false);
    if (!grid)
        return;
    const ResetSortsAfter reset(*grid_);
    SetupSelection();
    GridDisplay display(grid, following.weightElements, following.weightConstructs);
    display.OutputMap(QString());
    MapWindow& window = *following.window;
    MapCanvas& canvas = window.itsMapCanvas();
    fw::Ref<Map> net = display.itsMap;
    net->AddDefaults();
    canvas.setItsMap(net);
    window.Init();
    window.AdjustScrollBars();
    canvas.refresh();
}

void GridWindow::MakeSynopsis(bool options) {
    const fw::Ref<Grid> grid = AnalysisGrid();
    if (!grid)
        return;
    const auto run = [this, grid] {
        const ResetSortsAfter reset(*grid_);
        GridSynopsis synopsis(AnalysisRun::WorkCopy(*grid), WtE->value(), WtC->value());
        AnalysisRun::Run(
            QStringLiteral("the synopsis"), [&synopsis] { synopsis.CalcScree(); }, [&synopsis] { synopsis.Output(); });
    };
    if (options)
        new SynopsisDia(sharedAs<GridWindow>(), grid, run);
    else
        run();
}

namespace {

// Brings a dialog the window keeps to the front; false when there is none.
bool raiseOpen(const QPointer<fw::Window>& dialog) {
    if (!dialog)
        return false;
    dialog->showWindow();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

// The grid analysed, narrowed by "Select", holds two elements and two
// constructs at least. The grid counted is the grid analysed: with
// "Include" the copy, narrowed like the window's own.
// Nothing when there is no grid to analyse (the classes included did not
// fit, or the user declined them).
std::optional<bool> twoByTwo(GridWindow& window) {
    const fw::Ref<Grid> grid = window.AnalysisGrid();
    if (!grid)
        return std::nullopt;
    window.SetupSelection();
    return grid->Getne() >= 2 && grid->Getnc() >= 2;
}

} // namespace

void GridWindow::MakeFocus(bool options) {
    const std::optional<bool> enough = twoByTwo(*this);
    if (!enough)
        return;
    if (!*enough) {
        AlertFOCUS();
        return;
    }
    const auto run = [this] {
        GridFOCUS focus(AnalysisRun::WorkCopy(*mAnalysisGrid), WtE->value(), WtC->value());
        AnalysisRun::Run(
            QStringLiteral("the Focus clusters"), [&focus] { focus.CalcFOCUS(); }, [&focus] { focus.Output(); });
    };
    if (options)
        new FocusDia(sharedAs<GridWindow>(), mAnalysisGrid, run);
    else
        run();
}

namespace {

// Runs an analysis; a grid it cannot analyse is told in an alert.
void runAnalysis(const QString& name, QWidget* parent, const std::function<void()>& run) {
    try {
        run();
    } catch (const DataException& e) {
        GeneralU::ShowAlert(QStringLiteral("No %1 for this grid").arg(name), e.message(), parent);
    }
}

} // namespace

void GridWindow::MakePrinCom(bool options) {
    const std::optional<bool> enough = twoByTwo(*this);
    if (!enough)
        return;
    if (!*enough) {
        AlertPrinCom();
        return;
    }
    runAnalysis(QStringLiteral("RidiRere"), window_.data(), [&] {
        // The settings completed as the computation completes them are the
        // grid's own, as they always were.
        mAnalysisGrid->GetParamPrinCom();
        const auto analysis = fw::Ref<GridPrinCom>::make(AnalysisRun::WorkCopy(*mAnalysisGrid));
        const bool weightE = WtE->value(), weightC = WtC->value();
        const auto compute = [&analysis, weightE, weightC] { analysis->CalcPrinCom(weightE, weightC); };
        if (!options) {
            AnalysisRun::Run(QStringLiteral("the principal components"), compute, [&analysis] { analysis->Output(); });
            return;
        }
        if (!AnalysisRun::Run(QStringLiteral("the principal components"), compute, [] {}))
            return;
        // The dialog recomputes the same analysis whenever it asks, and its
        // OK draws from the last computation.
        PrinComAnalysis pc;
        pc.CalcPrinCom = [analysis](const QString& type, const QString& power) {
            // Computed aside over the same copy and taken whole, so that a
            // stopped computation leaves the last one as it was.
            const auto aside = fw::Ref<GridPrinCom>::make(analysis->itsGrid);
            aside->Ewt = analysis->Ewt;
            aside->Cwt = analysis->Cwt;
            aside->param = analysis->param;
            if (!AnalysisRun::Run(
                    QStringLiteral("the principal components"), [&] { aside->CalcPrinCom(type, power); }, [] {}))
                throw fw::RuntimeException(
                    QStringLiteral("The computation was stopped: the components are the ones computed before."));
            analysis->WE = aside->WE;
            analysis->WC = aside->WC;
            analysis->EwtOK = aside->EwtOK;
            analysis->EIGMAT = aside->EIGMAT;
            analysis->LoadE = aside->LoadE;
            analysis->LoadC = aside->LoadC;
            analysis->CMeans = aside->CMeans;
        };
        pc.EIGMAT = [analysis] { return analysis->EIGMAT; };
        pc.SetParam = [analysis](const QString& params, const QString& scree) { analysis->SetParam(params, scree); };
        pc.Output = [analysis, parent = window_.data()] {
            runAnalysis(QStringLiteral("RidiRere"), parent, [&] {
                AnalysisRun::Run(QStringLiteral("the principal components"), [] {}, [&] { analysis->Output(); });
            });
        };
        new PrinComDia(sharedAs<GridWindow>(), mAnalysisGrid, pc);
    });
}

void GridWindow::MakeCrossplot(bool options) {
    if (options && raiseOpen(itsCrossplotDia))
        return;
    const fw::Ref<Grid> grid = AnalysisGrid();
    if (!grid)
        return;
    const auto plot = fw::Ref<GridCrossplot>::make(grid);
    // After the drawing, which is after the dialog's OK when there is one.
    const auto run = [this, plot] {
        runAnalysis(QStringLiteral("Crossplot"), window_.data(), [&] { plot->Output(); });
        grid_->ResetSorts(true, true);
    };
    if (options)
        itsCrossplotDia = new CrossplotDia(sharedAs<GridWindow>(), plot, run);
    else
        run();
}

void GridWindow::MakeMatches(bool options) {
    const fw::Ref<Grid> grid = AnalysisGrid();
    if (!grid)
        return;
    // The switches as they stand at the press.
    const bool esel = SelE->value(), ewt = WtE->value(), csel = SelC->value(), cwt = WtC->value();
    const auto run = [grid, esel, ewt, csel, cwt] {
        const auto matches = fw::Ref<GridMatches>::make(AnalysisRun::WorkCopy(*grid), esel, ewt, csel, cwt);
        AnalysisRun::Run(
            QStringLiteral("the matches"), [&matches] { matches->ComputeTables(); },
            [&matches] { matches->OutputMatches(); });
        // The window's grid holds every item in ascending order afterwards,
        // as the run leaves the grid it wrote.
        grid->ResetSorts(true, true);
    };
    if (options)
        new MatchDia(sharedAs<GridWindow>(), grid, run);
    else
        run();
}

void GridWindow::MakeCompare(bool options) {
    // Without a second grid the press asks for one in the options.
    if (!options && itsCompare->HasGrid2()) {
        const fw::Ref<Grid> grid = AnalysisGrid();
        if (!grid)
            return;
        itsCompare->SetFirstGrid(grid);
        itsCompare->OutputCompareWindow();
        return;
    }
    if (!raiseOpen(itsCompareDia))
        itsCompareDia = new CompareDia(sharedAs<GridWindow>(), [compare = itsCompare] { compare->OutputCompareWindow(); });
}

void GridWindow::MakeStyle() {
    if (!raiseOpen(itsStyleDia))
        itsStyleDia = new GridStyleDia(sharedAs<GridWindow>());
}

GridU::GridFileRead GridWindow::CompareOpen2(const fw::FolderItem& file, bool followLink) {
    // A file that is no grid keeps the second grid there was.
    if (file.isNull())
        return {};
    GridU::GridFileRead read = GridU::ReadGridFile(file, TavroApp::OpeningInWords(file), followLink);
    if (read.grid)
        itsCompare->SetSecondGrid(read.grid);
    return read;
}

void GridWindow::AlertFOCUS() {
    GeneralU::ShowAlert(QStringLiteral("Too few items for Focus"),
                        QStringLiteral("The Focus analysis requires at least two elements and two constructs"),
                        window_.data());
}

void GridWindow::AlertPrinCom() {
    GeneralU::ShowAlert(QStringLiteral("Too few items for RidiRere"),
                        QStringLiteral("The RidiRere analysis requires at least two elements and two constructs"),
                        window_.data());
}

QString GridWindow::GetECStr(bool elementsOnly) {
    Grid& grid = mAnalysisGrid ? *mAnalysisGrid : *grid_;
    // The grid's own terms, singular for one alone (the plural where a grid
    // names no singular).
    const auto part = [&](std::int64_t all, fw::CheckBox* select, const fw::ListBox* list, const QString& one,
                          const QString& many) {
        const std::int64_t shown = select->value() ? list->selCount() : all;
        const QString plural = grid.Data(many).toString(), singular = grid.Data(one).toString();
        QString text = StringU::CountStr(shown, singular.isEmpty() ? plural : singular, plural);
        if (shown != all)
            text += QStringLiteral(" (from ") + QString::number(all) + QLatin1Char(')');
        return text;
    };
    QString phrase =
        QLatin1Char(' ') + part(grid.Elements->Count(), SelE, LElements, QStringLiteral("E"), QStringLiteral("Es"));
    if (!elementsOnly)
        phrase += QStringLiteral(" and ") + part(grid.Constructs->Count(), SelC, LConstructs, QStringLiteral("C"),
                                              QStringLiteral("Cs"));
    return phrase;
}

void GridWindow::SetupSelection() {
    (mAnalysisGrid ? mAnalysisGrid : grid_)->SetSelectedSorts(SelE->value(), SelC->value());
}

fw::Ref<Grid> GridWindow::AnalysisGrid(bool ask) {
    if (!IncludeX->value()) {
        mAnalysisGrid = grid_;
    } else {
        // A copy with the classes added; the window's grid stays as it is.
        // A circle among the descriptions is told once, by the copy's
        // covers' set-up or by the adding.
        auto copy = grid_->Clone();
        const cClasses::OneCircleAlert once(copy->Classes);
        copy->SetupClassCover(XGetMeta());
        const bool asRules = ClassesAsRules(), selectedOnly = SelX->value();
        if (!ClassesFit(copy, asRules, selectedOnly, ask, true))
            return {};
        if (asRules)
            copy->Classes->AddRulesToGrid(copy, selectedOnly);
        else
            copy->Classes->AddCasesToGrid(copy, selectedOnly);
        mAnalysisGrid = copy;
    }
    mAnalysisGrid->ResetSorts(true, true);
    return mAnalysisGrid;
}

void GridWindow::DoNimbrel(const QString& page) {
    const QString types = QStringLiteral("Types");
    const bool weighted = (grid_->Data(QStringLiteral("Analysis")).toInt64() & 12) != 0;
    // Weights need ratings on the web page: allowing them is a change of the grid.
    if (weighted && grid_->Data(types).toInt64() == 0 && RecordEdit(QStringLiteral("Change Options Data"), [&] {
            grid_->setData(types, 1);
            return true;
        }))
        Init();
    GridU::NimbrelTransfer(grid_, page);
}

} // namespace tv
