#pragma once
// The options of FOCUS: the six fields of "Focus" in check boxes, three
// radio groups and four text fields. OK writes the string, has the analysis
// take it (it runs on the window's grid or on a copy), computes FOCUS and
// shows its output.
#include <functional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class GroupBox;
class Separator;
} // namespace fw

namespace tv {

class FocusDia : public AnalysisDialog {
public:
    FocusDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid, std::function<void()> run);

    fw::GroupBox* GroupBox1 = nullptr;
    fw::Label* DRows = nullptr;
    fw::CheckBox* DNumbers = nullptr;
    fw::CheckBox* DShading = nullptr;
    fw::CheckBox* DTitle = nullptr;
    fw::CheckBox* DENotes = nullptr;
    fw::CheckBox* DCNotes = nullptr;
    fw::Label* DShowNotes = nullptr;
    fw::TextField* DCOElements = nullptr;
    fw::Label* FPCutoff = nullptr;
    fw::GroupBox* FPTreeGB = nullptr;
    fw::Label* StaticText10 = nullptr;
    fw::TextField* DTreeScale = nullptr;
    fw::Label* FPScale = nullptr;
    fw::Label* FPElements = nullptr;
    fw::TextField* DCOConstructs = nullptr;
    fw::Label* FPConstructs = nullptr;
    fw::CheckBox* DPlot = nullptr;
    fw::CheckBox* DData = nullptr;
    fw::Separator* Separator1 = nullptr;
    fw::CheckBox* DDElements = nullptr;
    fw::CheckBox* DDConstructs = nullptr;
    fw::CheckBox* DDLinks = nullptr;
    fw::CheckBox* DDMatches = nullptr;
    fw::CheckBox* DDSorts = nullptr;
    fw::Separator* Separator2 = nullptr;
    fw::TextField* DPower = nullptr;
    fw::Label* STPower = nullptr;
    fw::CheckBox* DInterior = nullptr;
    fw::Label* StaticText12112 = nullptr;
    // 0 "Constructs", 1 "Elements".
    fw::RadioButton* DRConstructs(int index) const;
    // 0 "Right", 1 "Top".
    fw::RadioButton* DLRight(int index) const;
    // 0 "Specified", 1 "Numeric", 2 "Category".
    fw::RadioButton* RatCat(int index) const;

    bool CheckFields() override;
    void SetParam() override;
};

} // namespace tv
