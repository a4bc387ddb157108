#pragma once
// The options of principal components: "RidiRere" (what the map shows, the
// axes, rotation, scale, cut-off, matrix type, power, margins and the data
// written) and the principal components' share of "Scree".
//
// The dialog acts while it is open: "Axes", "Elements", "Constructs" and
// "Scree" enable the switches that matter only when they are on; the axis
// menus offer the components whose share of the variance reaches the
// cut-off; a new matrix type, or a power whose editing has ended, recomputes
// the analysis at once (the power held to 0.01 .. 100 as it is stored), and
// a failure of that computation is said in the dialog. Rebuilt axis menus
// keep the user's picks that they still offer.
#include <functional>
#include <initializer_list>
#include <optional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class PopupMenu;
class Separator;
} // namespace fw

namespace tv {

class DoubleMatrixSquareEigen;

// What the dialog needs of its principal-components analysis.
struct PrinComAnalysis {
    // Recomputes in place: "D" distances with the power, anything else covariances.
    std::function<void(const QString& type, const QString& power)> CalcPrinCom;
    // The eigen decomposition as last computed.
    std::function<fw::Ref<DoubleMatrixSquareEigen>()> EIGMAT;
    // Takes the "RidiRere" text to draw with and the "Scree" text for its grid.
    std::function<void(const QString& params, const QString& scree)> SetParam;
    // Writes the report and draws the map from the last computation.
    std::function<void()> Output;
};

class PrinComDia : public AnalysisDialog {
public:
    PrinComDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid, PrinComAnalysis pc);

    fw::CheckBox* DPlot = nullptr;
    fw::CheckBox* DTitle = nullptr;
    fw::CheckBox* DNumbers = nullptr;
    fw::CheckBox* DVariance = nullptr;
    fw::CheckBox* DAxes = nullptr;
    fw::CheckBox* DAxesLabels = nullptr;
    fw::CheckBox* DElements = nullptr;
    fw::CheckBox* DENotes = nullptr;
    fw::CheckBox* DEWrap = nullptr;
    fw::CheckBox* DELocate = nullptr;
    fw::CheckBox* DVoronoi = nullptr;
    fw::CheckBox* DConstructs = nullptr;
    fw::CheckBox* DCNotes = nullptr;
    fw::CheckBox* DCWrap = nullptr;
    fw::CheckBox* DCLocate = nullptr;
    fw::CheckBox* DMeans = nullptr;
    fw::CheckBox* DDimensions = nullptr;
    fw::Label* PCScale = nullptr;
    fw::TextField* DScale = nullptr;
    fw::Label* PCCutoff = nullptr;
    fw::TextField* DCutoff = nullptr;
    fw::Label* CERatio = nullptr;
    fw::TextField* DCERatio = nullptr;
    fw::Label* PCMargins = nullptr;
    fw::TextField* DMargins = nullptr;
    fw::CheckBox* DSpread = nullptr;
    fw::Label* PCCutoff1 = nullptr;
    fw::Label* PCAxesText = nullptr;
    fw::PopupMenu* DAxisH = nullptr;
    fw::CheckBox* DRHorizontal = nullptr;
    fw::Label* PCAxesText2 = nullptr;
    fw::PopupMenu* DAxisV = nullptr;
    fw::CheckBox* DRVertical = nullptr;
    fw::CheckBox* D3D = nullptr;
    fw::Label* PCScale1 = nullptr;
    fw::TextField* DRotH = nullptr;
    fw::Label* PCScale11 = nullptr;
    fw::TextField* DRotV = nullptr;
    fw::Label* PCScale111 = nullptr;
    fw::TextField* DRotD = nullptr;
    fw::Label* PCScale1111 = nullptr;
    fw::Label* PCAxesText1 = nullptr;
    fw::PopupMenu* DAxisD = nullptr;
    fw::CheckBox* DRDepth = nullptr;
    fw::CheckBox* CScree = nullptr;
    fw::CheckBox* CTitle = nullptr;
    fw::CheckBox* CCompare = nullptr;
    fw::Label* StaticText1211 = nullptr;
    fw::TextField* CScreeScale = nullptr;
    fw::Separator* Separator1 = nullptr;
    fw::CheckBox* DData = nullptr;
    fw::CheckBox* DDVariance = nullptr;
    fw::Label* StaticText11 = nullptr;
    fw::CheckBox* DDElements = nullptr;
    fw::CheckBox* DDConstructs = nullptr;
    fw::Separator* Separator2 = nullptr;
    fw::PopupMenu* DType = nullptr;
    fw::Label* DPowerT = nullptr;
    fw::TextField* DPower = nullptr;
    // Why the last recomputation failed; empty after one that succeeded.
    fw::Label* DStatus = nullptr;

    void DAxes_Action();
    void DElements_Action();
    void DConstructs_Action();
    void DCutoff_TextChange();
    void CScree_Action();
    void DPower_TextChange();
    void DPower_LostFocus();
    void DType_Change();

    // A power edited since the last computation, or a computation that
    // failed, is computed first: the output draws what the dialog shows.
    void DoOK() override;
    void SetParam() override;
    // The scale and the margins within their bounds.
    bool CheckFields() override;

    // Fills an axis menu: "None", then "k: p%" per listed component, and
    // selects the row of the axis (k + 1 for component k, the last row when
    // it lies beyond, none for -2 and below).
    void SetupEVMenu(fw::PopupMenu& menu, std::int64_t axis, const QStringList& percents);
    void CutoffChanged();
    // Rebuilds the three axis menus for the cut-off: each keeps the row the
    // user chose while the new rows still offer it, else takes the stored axis.
    void SetupMenus();
    // Recomputes for the type and the power shown; a failure is said in
    // DStatus. True when it succeeded.
    bool RecalcPC();
    // The power typed, as the number fields' reader takes it and as it is
    // stored (kept in bounds); nothing when the reader refused it in words.
    std::optional<QString> typedPower();
    // "D" for "Minkowski", "V" for "Covariances", "" with no row chosen.
    QString GetType() const;

private:
    PrinComAnalysis pc_;
    // The power was edited after the last computation, or that failed.
    bool stale_ = false;
    // The rows the user chose in the axis menus (-1: none chosen yet).
    int picks_[3] = {-1, -1, -1};
    // The enabling and showing rules, as the controls now stand.
    void applyRules();
    // The power and its label shown for distances, hidden for covariances,
    // left as they are while no type is chosen.
    void showPower();
    void enableWith(fw::CheckBox& box, std::initializer_list<QWidget*> dependants);
};

} // namespace tv
