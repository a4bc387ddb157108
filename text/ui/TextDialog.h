#pragma once
// The floating "Text Style" palette of one plain text pane: it shows the
// font, size, colour, bold, italic, underline and paragraph alignment of the
// pane's selection (Update, run by the pane after every selection change) and
// applies to the selection those the user changed when Apply is pressed
// (DoApply). Nothing is applied before Apply; closing gives the keyboard
// focus back to the pane and clears the pane's itsTextDialog.
//
// The pane is anything that offers the selection's attributes through
// TextStylePane (the plain text pane implements it).
//
//   pane.itsTextDialog = new tv::TextDialog(pane);   // centred over the pane's window, shown
#include <QPointer>
#include <QString>

#include "framework/core/Color.h"
#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class GroupBox;
class Label;
class PopupMenu;
class PushButton;
class RadioButton;
class TextField;
} // namespace fw

namespace tv {

class Swatch;
class TextDialog;

// What the dialog reads and sets on the pane's selection.
class TextStylePane {
public:
    virtual ~TextStylePane() = default;
    // 1 left, 2 centre, 3 right; anything else (0) no alignment.
    virtual int SelAlignment() const = 0;
    virtual void setSelAlignment(int code) = 0;
    virtual bool SelBold() const = 0;
    virtual void setSelBold(bool on) = 0;
    virtual bool SelItalic() const = 0;
    virtual void setSelItalic(bool on) = 0;
    virtual bool SelUnderline() const = 0;
    virtual void setSelUnderline(bool on) = 0;
    virtual float SelTextSize() const = 0;
    virtual void setSelTextSize(float points) = 0;
    virtual fw::Color SelTextColor() const = 0;
    virtual void setSelTextColor(fw::Color c) = 0;
    virtual QString SelTextFont() const = 0;
    virtual void setSelTextFont(const QString& name) = 0;
    // Gives the pane the keyboard focus.
    virtual void SetFocus() = 0;
    // The window that holds the pane, or null.
    virtual fw::Window* PaneWindow() const = 0;

    // The pane's dialog while it is open.
    QPointer<fw::Window> itsTextDialog;
};

class TextDialog : public fw::Window {
public:
    explicit TextDialog(TextStylePane& pane);

    TextStylePane* MyEditPane;

    fw::GroupBox* GroupBox1;
    fw::RadioButton* TAlign[3];
    Swatch* TColor;
    fw::PopupMenu* TFont;
    fw::TextField* TSize;
    fw::CheckBox* TUnderline;
    fw::GroupBox* GroupBox2;
    fw::CheckBox* TBold;
    fw::CheckBox* TItalic;
    fw::Label* StaticText1;
    fw::PushButton* Apply;
    fw::PushButton* cancelBtn;

    void Apply_Action() { DoApply(); }
    void cancelBtn_Action() { closeWindow(); }
    void Event_Close() override;
    void Event_Open() override;

    // Fills the font menu, then Update.
    void InitDialog();
    // Shows the pane's selection in the controls.
    void Update();
    // Writes to the pane's selection what the user changed since Update: a
    // selection of mixed fonts or sizes keeps them unless the user chose
    // another, and a size is written only when it is above 0.
    void DoApply();

    // Makes this the style dialog of every plain text pane (its maker and its
    // follower of the selection); run once at start-up.
    static void InstallForEditPanes();

private:
    // The controls' values as Update left them.
    struct Shown {
        QString font;
        QString size;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        fw::Color colour;
        int alignment = 0;
    };
    Shown shown_;
    Shown current() const;
};

} // namespace tv
