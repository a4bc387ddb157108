#pragma once
// The style panel at the top of a document window: the view mode, the
// scale, the page decoration switches, invisibles, the font size of the
// selection and the character and paragraph styles by name. The window
// shows its top 100 pixels for normal styling and all 246 while styles are
// edited (FWindow::SplitAdjust).
//
//   panel->UpdateStylesEditor(0, "");     // style menus from the document, refresh in 20 ms
//   panel->GetPref();                     // "3 1 100": boxes 1+2, "No pagination", 100 %
//   panel->UpdateStylesEditor(3, "3 1 100");
//
// Least form: the style editor itself is missing (the fields that define a
// character or paragraph style, new/update/delete of styles and their undo
// steps, the paragraph margin fields, colours and alignment buttons); the
// two editing switches only record what would be edited and open the
// style area, and SetBold/SetItalic in the editing state only remember the
// ticks. The nine separator lines are thin filled rectangles
// (their fill is the line colour).
#include <array>
#include <cstdint>

#include <QString>
#include <QTimer>

#include "framework/gui/ContainerControl.h"

namespace fw {
class CheckBox;
class ComboBox;
class PopupMenu;
class Rectangle;
} // namespace fw

namespace tv {

class FPane;
class FWindow;
class FormattedText;

class ccStyles : public fw::ContainerControl {
public:
    static constexpr int kWidth = 830;
    static constexpr int kHeight = 246;

    ccStyles(QWidget* parent, const QString& name, int index = -1);

    // Arms the one-shot refresh with the period (ms); ignored while styles are edited.
    void Changed(int period);
    // "bits mode scale": bits 1 title, 2 page number, 4 save time, 8 invisibles.
    QString GetPref() const;
    // 0: style menus from the document (and, with text, the settings applied),
    // then a refresh in 20 ms; 2: redraw; 3: the settings of GetPref restored
    // from text; 4: style menus, tab selector, controls, refresh armed.
    void UpdateStylesEditor(int kind, const QString& text);
    // Into (true) or out of the style-editing state.
    void setupStyleEditor(bool editing);
    // Which kind of style is edited; opens the style area to 246 (editing) or 100.
    void setupStyleEditor(bool paragraph, bool editing);
    // Toggle bold / italic on the pane's selection; nothing while loading
    // settings; in the editing state they tick the edited style's attribute.
    void SetBold();
    void SetItalic();
    // The character-style menu from the document ("Revert Styling" and a
    // separator first when flag), the named entry selected.
    void SetupCharStyleMenu(bool flag, const QString& name);
    // "Normal", a separator, then every paragraph style; the named one selected.
    void SetupParaStyleMenu(const QString& name);
    // Shows the state of the pane's selection (size, styles, boxes).
    void UpdateControls();

    bool isEditing() const { return editing_; }
    bool isEditingParagraph() const { return editParagraph_; }
    bool isLoading() const { return loading_; }
    // The ticks the editing state keeps for the edited style.
    bool editBold() const { return editBold_; }
    bool editItalic() const { return editItalic_; }
    QTimer& ccStylesTimer() { return timer_; }

    // The view modes by index: "Preview", "No pagination", "No margins", "No wrap".
    static const QStringList& ModeEntries();
    static const QStringList& ScaleEntries();
    // Selects the mode and applies it to the pane, also when the index is the one selected.
    void selectMode(int index);

    // The window and its pane, nil while the panel is not in a document window.
    FWindow* itsWindow() const;
    FPane* pane() const;

    fw::PopupMenu* ModeMenu = nullptr;
    fw::ComboBox* ScaleCMB = nullptr;
    fw::CheckBox* chkTitle = nullptr;
    fw::CheckBox* chkPage = nullptr;
    fw::CheckBox* chkTime = nullptr;
    fw::CheckBox* invisCB = nullptr;
    // The font size of the selection, typed or chosen.
    fw::ComboBox* SizeCMB = nullptr;
    fw::PopupMenu* CharStyleMenu = nullptr;
    fw::PopupMenu* ParaStyleMenu = nullptr;
    // The editing switches of character and paragraph styles.
    fw::CheckBox* CharCS = nullptr;
    fw::CheckBox* ParaCS = nullptr;
    fw::Rectangle* LineHT = nullptr;
    fw::Rectangle* LineH = nullptr;
    fw::Rectangle* LineHB = nullptr;
    fw::Rectangle* LineLL = nullptr;
    fw::Rectangle* LineRR = nullptr;
    fw::Rectangle* LineCP = nullptr;
    fw::Rectangle* LinePD = nullptr;
    fw::Rectangle* LineL = nullptr;
    fw::Rectangle* LineR = nullptr;
    // The nine lines in the order the window colours them.
    std::array<fw::Rectangle*, 9> lines() const;

private:
    void ModeMenu_Change();
    void ScaleCMB_Change();
    void invisCB_Action();
    void decoration_Action();
    void SizeCMB_Change();
    void CharStyleMenu_Change();
    void ParaStyleMenu_Change();
    void CharCS_change();
    void ParaCS_change();
    void applyStyleRow(fw::PopupMenu& menu, void (FormattedText::*apply)(std::int64_t));
    // The settings held by the boxes go to the pane (invisibles, scale).
    void applySettings();

    QTimer timer_;
    bool editing_ = false;
    bool editParagraph_ = false;
    bool loading_ = false;
    // Set while the panel fills its own controls, so their change events do not act.
    bool updating_ = false;
    bool editBold_ = false;
    bool editItalic_ = false;
};

} // namespace tv
