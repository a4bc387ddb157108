#pragma once
// The options of the match tables: "Match" as seven check boxes, the item
// sets matched and matched with, text or HTML, the cut-off and the power.
#include <functional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class Canvas;
}

namespace tv {

class MatchDia : public AnalysisDialog {
public:
    MatchDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid, std::function<void()> run);

    fw::TextField* MThreshold = nullptr;
    fw::Label* StaticText25 = nullptr;
    fw::Label* StaticText58 = nullptr;
    fw::CheckBox* MElements = nullptr;
    fw::CheckBox* MConstructs = nullptr;
    fw::CheckBox* MNumbers = nullptr;
    fw::TextField* MPower = nullptr;
    fw::Label* STPower = nullptr;
    fw::CheckBox* MIndex = nullptr;
    fw::CheckBox* MSeparate = nullptr;
    fw::CheckBox* MCNotes = nullptr;
    fw::CheckBox* MEnotes = nullptr;
    fw::Label* NotesTxt = nullptr;
    fw::Canvas* Cnv1 = nullptr;
    fw::Label* MatchTxt = nullptr;
    fw::Canvas* Cnv3 = nullptr;
    fw::Canvas* Cnv11 = nullptr;
    fw::Label* MatchTxt1 = nullptr;
    // The items matched and matched with: 0 "All", 1 "Selected", 2 "Unselected".
    fw::RadioButton* MCB(int index) const;
    fw::RadioButton* WCB(int index) const;
    // 0 "Text", 1 "HTML".
    fw::RadioButton* TextHTML(int index) const;

    void SetParam() override;
};

} // namespace tv
