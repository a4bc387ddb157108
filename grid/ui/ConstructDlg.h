#pragma once
// The construct editor, in its least form: it shows the construct of the
// grid window's chosen row (its poles, kind, note, scale, labels one a line,
// bins and the two boxes) and on OK hands what it shows to the window's
// CDialogBack; Cancel only closes it. It checks nothing before OK: the
// construct's kind takes or refuses what it is given.
//
//   auto* dialog = new ConstructDlg(window);   // reads window.CGetConstruct()
//   dialog->showModal();
#include <QPointer>

#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class Label;
class PushButton;
class TextArea;
class TextField;
} // namespace fw

namespace tv {

class GridWindow;

class ConstructDlg : public fw::Window {
public:
    // Over the grid window, filled from its chosen construct.
    explicit ConstructDlg(GridWindow& owner);

    void OKBtn_Action();
    void CancelBtn_Action();
    // The note, the labels with CR line ends, the scale's ends, the bins and
    // the boxes, handed to the window's CDialogBack; then the editor closes.
    void DoOK();

    fw::Label* PolesLbl = nullptr;
    fw::Label* TypeLbl = nullptr;
    fw::TextArea* NoteTxt = nullptr;
    fw::TextField* MinField = nullptr;
    fw::TextField* MaxField = nullptr;
    fw::TextArea* LabelsTxt = nullptr;
    fw::TextField* BinsField = nullptr;
    fw::CheckBox* PlotCatBox = nullptr;
    fw::CheckBox* OrderedBox = nullptr;
    fw::PushButton* OKBtn = nullptr;
    fw::PushButton* CancelBtn = nullptr;

private:
    // The grid window may close while the editor is open.
    fw::WeakRef<GridWindow> owner_;
};

} // namespace tv
