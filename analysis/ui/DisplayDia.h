#pragma once
// The options of the grid display: the "Display" flag word as five check
// boxes and two radio groups. OK writes the word (bit 1 always, bits above
// 256 never) and draws the display.
#include <functional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class GroupBox;
}

namespace tv {

class DisplayDia : public AnalysisDialog {
public:
    // Opens at once over the grid window, filled from its grid's "Display";
    // `run` draws the display over `analysisGrid` after OK has stored.
    DisplayDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid, std::function<void()> run);

    fw::CheckBox* DTitle = nullptr;
    fw::CheckBox* DNumbers = nullptr;
    fw::CheckBox* DShading = nullptr;
    fw::Label* DShowNotes = nullptr;
    fw::CheckBox* DENotes = nullptr;
    fw::CheckBox* DCNotes = nullptr;
    fw::Label* StaticText12112 = nullptr;
    fw::GroupBox* RowsGB = nullptr;
    fw::Label* RowsTxt = nullptr;
    // 0 "Constructs", 1 "Elements".
    fw::RadioButton* DRConstructs(int index) const;
    // 0 "Specified", 1 "Numeric", 2 "Category".
    fw::RadioButton* RatCat(int index) const;

    void SetParam() override;
};

} // namespace tv
