#pragma once
// What part of the content list is exported and where it goes: a
// tab-separated text file, the clipboard, or a new grid. The message counts
// the rows the ticked options export; Save, Copy and Grid store the options
// under "ContentExport" (options, an empty field, decimal places, indent)
// and close; Cancel stores nothing. The sheet is a child of its window and
// goes with it; the window may close while Save's file chooser is open, and
// the sheet with it.
#include <memory>

#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class GroupBox;
class Label;
class PushButton;
class TextField;
} // namespace fw

namespace tv {

class GridContent;
class GridsWindow;

class ContExportDlg : public fw::Window {
public:
    ContExportDlg(GridsWindow& window, const std::shared_ptr<GridContent>& list);

    int GetSelect() const;
    void SetSelect(int options);
    void SetMessage();
    QString MakeText() const;
    void SaveParam();
    // Save, Copy and Grid go on only when the decimal places are within
    // their bounds; otherwise an alert, and nothing is stored or made.
    bool CheckPlaces();
    // Writes the text to the file the user chooses (atomically; a failed
    // write says so and leaves the file as it was); false when cancelled or
    // not written.
    bool DoSave();
    void DoCopy();
    void DoGrid();

    fw::Label* Message = nullptr;
    fw::GroupBox *ExportGB = nullptr, *TextGB = nullptr, *GridGB = nullptr;
    fw::CheckBox *SelectCB = nullptr, *VisibleCB = nullptr, *GroupCB = nullptr;
    fw::Label *IndentLab = nullptr, *DPText = nullptr;
    fw::TextField *IndentTF = nullptr, *DPE = nullptr;
    fw::PushButton *SaveBtn = nullptr, *CopyBtn = nullptr, *GridBtn = nullptr, *CancelBut = nullptr;

private:
    GridsWindow& window_;
    std::weak_ptr<GridContent> itsGC;
};

} // namespace tv
