#pragma once
// The options of the comparison of two grids: "Compare" as its check boxes,
// the cut-off, threshold, scale and power, and, when the pair has enough in
// common, the option code of its kind of comparison and the Split box. The
// second grid is opened ("Open Grid") or dropped on the dialog; every new
// second grid and a click on "Reverse order" judge the pair again (Update).
// OK stores the string and draws the comparison; the second grid stays with
// the grid window's comparison, also after Cancel.
//
// A file that is not a grid the reader takes is said in an alert and
// changes nothing.
#include <functional>

#include "analysis/ui/AnalysisDialog.h"

namespace fw {
class DragItem;
class GroupBox;
class FolderItem;
} // namespace fw

namespace tv {

class GridCompare;

class CompareDia : public AnalysisDialog {
public:
    // `run` draws the comparison of the pair as Update left it.
    CompareDia(const fw::Ref<GridWindow>& gridWindow, std::function<void()> run);

    fw::TextField* DCutoff = nullptr;
    fw::Label* StaticText48 = nullptr;
    fw::CheckBox* DTitle = nullptr;
    fw::Label* StaticText55 = nullptr;
    fw::TextField* DThreshold = nullptr;
    fw::TextField* DScale = nullptr;
    fw::Label* StaticText53 = nullptr;
    fw::CheckBox* DNumbers = nullptr;
    fw::CheckBox* DGraph = nullptr;
    fw::CheckBox* DMatches = nullptr;
    fw::CheckBox* DShading = nullptr;
    fw::CheckBox* DPercent = nullptr;
    fw::GroupBox* CompOptions = nullptr;
    fw::Label* StaticText51 = nullptr;
    fw::Label* StaticText52 = nullptr;
    fw::CheckBox* DSplit = nullptr;
    fw::CheckBox* DReverse = nullptr;
    fw::PushButton* DOpen = nullptr;
    fw::TextField* DPower = nullptr;
    fw::Label* STPower = nullptr;
    fw::CheckBox* DENotes = nullptr;
    fw::CheckBox* DCNotes = nullptr;
    fw::Label* DShowNotes = nullptr;
    // The option codes 0 to 3 (elements or constructs, "Compare" or
    // "Minus  Rows" side).
    fw::RadioButton* DCO(int index) const;

    // The grid window's comparison, shared.
    fw::Ref<GridCompare> itsCompare;

    void DReverse_Action();
    void DOpen_Action();
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;

    void SetParam() override;
    // Judges the pair again: the message, which button is the default,
    // whether OK is enabled and the options group shown.
    void Update();
    // Asks for a file and reads it as the second grid.
    void DoOpen();
    // Reads the file as the second grid; true when it was one.
    bool OpenGrid(const fw::FolderItem& file, bool followLink = false);
    // The dropped file (the drag's current item only) as the second grid.
    void DoDrop(fw::DragItem& item);

private:
    void refused(const fw::FolderItem& file);
};

} // namespace tv
