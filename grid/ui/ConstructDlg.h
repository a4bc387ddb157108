#pragma once
// The construct editor: the note, the category terms (one a line, each
// optionally after the value or pair of values it covers), the two ends of
// the scale, the bins, and the "Use in plots" and "Ordered" boxes of the
// grid window's current construct, under its identifier and its kind. The
// controls shown follow the construct's kind. It opens over the grid window
// and keeps the other windows waiting, but whoever opens it goes on at once;
// OK hands the seven values to the window's CDialogBack, Cancel and the
// close box change nothing. It checks nothing itself: the construct takes or
// refuses what it is given.
//
//   new ConstructDlg(window);   // reads window.CGetConstruct(), shows itself
#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace fw {
class Canvas;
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
    // Over the grid window, filled from its current construct, and shown.
    explicit ConstructDlg(GridWindow& owner);

    // The note, the terms with CR line ends, the left and right ends as the
    // scale's minimum and maximum, the bins and the two boxes, handed to the
    // window's CDialogBack.
    void DoOK();
    // DoOK, then closes; a failing hand-back leaves the editor open.
    void okButton_Action();
    void cancelBtn_Action();
    // The note and the terms share the height between the heading row and
    // the bottom row; the row of boxes follows the note.
    void WindowResized();

    void Event_Resized() override { WindowResized(); }
    void Event_Resizing() override { WindowResized(); }

    fw::Label* STTitle = nullptr;
    fw::Label* STLabel = nullptr;
    fw::Label* STType = nullptr;
    fw::TextArea* EFNote = nullptr;
    fw::Label* CategoriesLabel = nullptr;
    fw::CheckBox* CatPlot = nullptr;
    fw::Label* BinTxt = nullptr;
    fw::TextField* BinTF = nullptr;
    fw::CheckBox* CBOrdered = nullptr;
    fw::TextArea* EFCat = nullptr;
    fw::Canvas* RangeCnv = nullptr;
    fw::Label* STRat = nullptr;
    fw::TextField* EFMin = nullptr;
    fw::Label* STto = nullptr;
    fw::TextField* EFMax = nullptr;
    fw::PushButton* cancelBtn = nullptr;
    fw::PushButton* okButton = nullptr;

private:
    // The grid window may close while the editor is open.
    fw::WeakRef<GridWindow> itsGW_;
    // The construct was shown with its poles swapped: EFMin holds the
    // scale's maximum, and OK hands the ends back in scale order.
    bool reversed_ = false;
    // The construct's kind ("R" ratings, "I" integers, "F" numbers, "C"
    // categories) when the dialog opened.
    QString code_;
    // False once the user kept the scale as it was: the dialog stays open.
    bool closing_ = true;
    // Whether OK may change the scale: a change that moves the construct's
    // ratings onto another scale is said and asked first.
    bool rangeChangeAgreed(const QString& minimum, const QString& maximum);
};

} // namespace tv
