#pragma once
// The small editors of one text of one row of the grid window: a bold title
// and the row's name above a text area, Cancel and OK below. They open over
// the grid window and keep the other windows waiting, but whoever opens them
// goes on at once; OK hands the text to the grid window in one call (DoOK of
// the subclass) and closes; Cancel, Escape and the close box change nothing.
// The dialogs never touch the grid themselves.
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

class TextItemDlg : public fw::Window {
public:
    // What differs between the editors: title, minimum height, whether the
    // close box shows, the title label's caption and width, the name label's
    // place and whether it follows the right edge, and the text area's name.
    struct Layout {
        QString title;
        int minHeight = 200;
        bool closeBox = true;
        QString caption;
        int captionWidth = 60;
        int labelLeft = 70;
        int labelWidth = 325;
        bool labelFollowsRight = true;
        QString areaName;
    };

    fw::Label* STTitle = nullptr;
    fw::Label* STLabel = nullptr;
    fw::PushButton* cancelBtn = nullptr;
    fw::PushButton* okButton = nullptr;

    // Hands the text to the grid window.
    virtual void DoOK() = 0;
    // DoOK, then closes; a failing hand-back leaves the dialog open.
    void okButton_Action();
    void cancelBtn_Action();

protected:
    // Builds the controls, puts name and text in, centres the dialog on the
    // grid window and shows it.
    TextItemDlg(const fw::Ref<GridWindow>& gridWindow, const Layout& layout, const QString& name,
                const QString& text);
    fw::TextArea* area() const { return area_; }
    // Not kept alive by its dialog.
    fw::WeakRef<GridWindow> gridWindow_;

private:
    fw::TextArea* area_ = nullptr;
};

} // namespace tv
