#pragma once
// The element dialog: the note of one element in a text area under the
// element's name, which cannot be changed here. It opens over the grid window
// and keeps the other windows waiting, but whoever opens it goes on at once.
// OK hands the note, exactly as typed, to the grid window's EDialogBack,
// which stores it; Cancel, Escape and the close box change nothing.
#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace fw {
class Label;
class PushButton;
class TextArea;
} // namespace fw

namespace tv {

class GridWindow;

class ElementDlg : public fw::Window {
public:
    // Builds the dialog for the element and shows it.
    ElementDlg(const fw::Ref<GridWindow>& gridWindow, const QString& name, const QString& note);

    // Hands the note to the grid window.
    void DoOK();
    void okButton_Action();
    void cancelBtn_Action();

    fw::Label* STTitle = nullptr;
    fw::Label* STLabel = nullptr;
    fw::TextArea* EFNote = nullptr;
    fw::PushButton* cancelBtn = nullptr;
    fw::PushButton* okButton = nullptr;

private:
    // Not kept alive by its dialog.
    fw::WeakRef<GridWindow> itsGW;
};

} // namespace tv
