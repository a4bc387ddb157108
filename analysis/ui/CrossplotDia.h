#pragma once
// The options of the crossplot: "Crossplot" as its check boxes (title,
// numbers, notes, reversals, 3D, Voronoi cells, spreading, wrapping), the
// constructs on the three axes, the size, the rotations and the margins.
// OK stores the string and draws the crossplot with it.
#include <functional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class PopupMenu;
}

namespace tv {

class GridCrossplot;

class CrossplotDia : public AnalysisDialog {
public:
    // `run` draws the crossplot from the string just stored.
    CrossplotDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<GridCrossplot>& crossplot,
                 std::function<void()> run);

    fw::CheckBox* DTitle = nullptr;
    fw::CheckBox* DNumbers = nullptr;
    fw::CheckBox* DCNotes = nullptr;
    fw::CheckBox* DEnotes = nullptr;
    fw::Label* NotesTxt = nullptr;
    fw::Label* StaticText49 = nullptr;
    fw::CheckBox* DRHorizontal = nullptr;
    fw::CheckBox* DSpread = nullptr;
    fw::PopupMenu* DAxisH = nullptr;
    fw::TextField* DScale = nullptr;
    fw::Label* Scaltxt = nullptr;
    fw::CheckBox* DRVertical = nullptr;
    fw::PopupMenu* DAxisV = nullptr;
    fw::Label* StaticText1 = nullptr;
    fw::CheckBox* DRDepth = nullptr;
    fw::PopupMenu* DAxisD = nullptr;
    fw::Label* StaticText2 = nullptr;
    fw::CheckBox* D3D = nullptr;
    fw::Label* ZTxt = nullptr;
    fw::TextField* DRotD = nullptr;
    fw::Label* YTxt = nullptr;
    fw::TextField* DRotV = nullptr;
    fw::Label* XTxt = nullptr;
    fw::TextField* DRotH = nullptr;
    fw::Label* RotateTxt = nullptr;
    fw::CheckBox* DVoronoi = nullptr;
    fw::TextField* DMargins = nullptr;
    fw::Label* PCMargins = nullptr;
    fw::Label* CTxt = nullptr;
    fw::CheckBox* DEWrap = nullptr;
    fw::CheckBox* DEVertical = nullptr;
    fw::CheckBox* DCWrap = nullptr;

    // The crossplot being set up; it draws from its own grid.
    fw::Ref<GridCrossplot> itsCP;

    void SetParam() override;
    // The scale and the margins within their bounds.
    bool CheckFields() override;
};

} // namespace tv
