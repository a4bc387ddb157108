#pragma once
// The options of the synopsis: "Histogram" (whether and how the histograms
// are drawn, and their spacing) and the synopsis's share of "Scree", which
// the principal-components options edit too: of the stored flag word this
// dialog keeps that dialog's plot bit and the reserved bit, and writes its
// own plot bit, the comparison, the title and the spacing.
#include <functional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class GroupBox;
}

namespace tv {

class SynopsisDia : public AnalysisDialog {
public:
    SynopsisDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid, std::function<void()> run);

    fw::GroupBox* GBHisto = nullptr;
    fw::CheckBox* ChkHisto = nullptr;
    fw::CheckBox* PNotes = nullptr;
    fw::CheckBox* PNumber = nullptr;
    fw::CheckBox* HTitle = nullptr;
    fw::TextField* PScale = nullptr;
    fw::CheckBox* PScaleV = nullptr;
    fw::CheckBox* PScaleH = nullptr;
    fw::Label* StaticText1211 = nullptr;
    fw::Label* StaticText12112 = nullptr;
    fw::GroupBox* GroGBCompupBox2 = nullptr;
    fw::CheckBox* CScree = nullptr;
    fw::CheckBox* CCompare = nullptr;
    fw::TextField* CScreeScale = nullptr;
    fw::Label* StaticText12111 = nullptr;
    fw::CheckBox* CTitle = nullptr;
    // 0 "Specified", 1 "Numeric", 2 "Category"; null for other indexes.
    fw::RadioButton* BinLab(int index) const;

    bool CheckFields() override;
    void SetParam() override;
};

} // namespace tv
