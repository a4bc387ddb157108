#pragma once
// The search phrases of the content list, one a line, with three options
// ("Grep": the phrases are regular expressions; "Not groups"; "Selected"
// rows only). Find stores them under "ContentSearch" (marking the
// collection changed only when they changed) and asks the window to
// search; closing only hides the dialog, so the next Find shows it again
// with its text. The dialog belongs to its collection window but is no
// child of it (it has a menu bar of its own): the window closes it as it
// closes, and the dialog holds the window weakly, so nothing it does can
// reach a window that is gone.
#include <QPointer>

#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class Label;
class PushButton;
class TextArea;
} // namespace fw

namespace tv {

class GridsWindow;

class ContSearchDlg : public fw::Window {
public:
    explicit ContSearchDlg(GridsWindow& window);

    QString GetText(bool& grep, bool& notGroups, bool& selected) const;
    void SetParam();
    void DoFind();
    void DoClear();
    bool Event_CancelClose(bool appQuitting) override;
    // Closes the dialog for good, as its window does when it closes.
    void CloseWithWindow();

    fw::TextArea* SearchList = nullptr;
    fw::PushButton *ClearlBtn = nullptr, *FindfBtn = nullptr;
    fw::Label* STTitle = nullptr;
    fw::CheckBox *GrepCB = nullptr, *NotGroupCB = nullptr, *SelectedCB = nullptr;

private:
    QPointer<GridsWindow> itsGW;
    bool windowClosing_ = false;
};

} // namespace tv
