#pragma once
// The class editor: one class of the grid's elements, defined by terms on
// other classes, on whole constructs and on single categories of a
// construct. It works on a copy of the class: three rows of a menu and three
// buttons each (Remove, Add, Not — "Prefer" for classes in the case reading)
// change the copy, a read-only pane shows the copy's definition in words
// after every change, and a text area holds the note. Update takes the copy
// and the note into the grid's class as one undo step ("Update Class") and
// hands back to the grid window; Cancel and the close box change nothing.
// It opens over the grid window and keeps the other windows waiting, but
// whoever opens it goes on at once.
//
//   new ClassDlg(window, 2, window.ClassesAsRules());   // the third class
#include <cstdint>

#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace fw {
class Label;
class PopupMenu;
} // namespace fw

namespace tv {

class EditPane;
class FPane;
class Grid;
class GridWindow;
class KClick;
class cClass;

class ClassDlg : public fw::Window {
public:
    // The class at `index` of the window's grid; rule: the rule reading
    // (else the case reading) for the definition and the Not button.
    ClassDlg(GridWindow& owner, std::int64_t index, bool rule);

    // The window colour, the class's name, the buttons, the construct menu.
    void Init();
    // The classes the edited class may use, the first chosen.
    void SetupClassMenu();
    // The class of ClassMenu's chosen row; -1 for none.
    std::int64_t GetClass() const;
    // The chosen construct's categories, the same label kept when it has one.
    void ConSelected();
    // The working copy's definition into the pane, then SetButtonState.
    void ClassDescription();
    void SetButtonState();
    void DoClassAdd(bool negated);
    void DoClassRemove();
    void DoConAdd(bool negated);
    void DoConRemove();
    void DoCatAdd(bool negated);
    void DoCatRemove();
    // Update: one undo step, the class replaced, closed, handed back.
    void DoOK();
    void DoCancel();
    // The description and the note share the window's growth equally.
    void Resize();

    void Event_Resizing() override { Resize(); }
    void Event_Resized() override { Resize(); }

    fw::Label* ClassTitle = nullptr;
    fw::Label* ClassLabel = nullptr;
    fw::Label* ClassTxt = nullptr;
    fw::PopupMenu* ClassMenu = nullptr;
    KClick* ClassRemoveBut = nullptr;
    KClick* ClassAddBut = nullptr;
    KClick* ClassNotBut = nullptr;
    fw::Label* ConstructTxt = nullptr;
    fw::PopupMenu* ConMenu = nullptr;
    KClick* ConRemoveBut = nullptr;
    KClick* ConAddBut = nullptr;
    KClick* ConNotBut = nullptr;
    fw::Label* CategoryTxt = nullptr;
    fw::PopupMenu* CatMenu = nullptr;
    KClick* CatRemoveBut = nullptr;
    KClick* CatAddBut = nullptr;
    KClick* CatNotBut = nullptr;
    FPane* ClassDefText = nullptr;
    fw::Label* ClassNoteLabel = nullptr;
    EditPane* ClassNote = nullptr;
    KClick* CancelBut = nullptr;
    KClick* UpdateBut = nullptr;

    // The working copy every button changes.
    const fw::Ref<cClass>& WorkingCopy() const { return mTemp_; }

private:
    // The grid window may close while the editor is open.
    fw::WeakRef<GridWindow> itsGW_;
    fw::Ref<Grid> itsGrid_;
    std::int64_t midx_ = -1;
    bool mRule_ = false;
    fw::Ref<cClass> itsClass_;
    fw::Ref<cClass> mTemp_;
};

} // namespace tv
