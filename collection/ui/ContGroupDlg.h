#pragma once
// The note of one group row of the content list, edited in a sheet over
// the collection window: OK stores a changed note (a change of letter case
// counts) and refreshes the group's row; Cancel stores nothing. The dialog
// holds the group weakly, so OK after the group left the list changes nothing.
#include <memory>

#include "framework/gui/Window.h"

namespace fw {
class Label;
class PushButton;
class TextArea;
} // namespace fw

namespace tv {

class GridContent;
class GridsWindow;
class cContentGroup;

class ContGroupDlg : public fw::Window {
public:
    ContGroupDlg(GridsWindow& window, const std::shared_ptr<GridContent>& list,
                 const std::shared_ptr<cContentGroup>& group);

    // Stores the note when it changed; true when it did.
    bool DoOK();
    void okButton_Action();
    void cancelBtn_Action();

    fw::Label* STTitle = nullptr;
    fw::Label* GroupName = nullptr;
    fw::TextArea* GroupNote = nullptr;
    fw::PushButton* cancelBtn = nullptr;
    fw::PushButton* okButton = nullptr;

private:
    std::weak_ptr<GridContent> list_;
    std::weak_ptr<cContentGroup> itsGroup;
};

} // namespace tv
