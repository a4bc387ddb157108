#pragma once
// The style panel at the top of a document window: its upper half (rows 0
// to 99) shows and changes the character, shadow, paragraph and document
// format of the pane's selection; its lower half is the editor of the
// document's named character and paragraph styles. The window shows it 0,
// 100 or 246 pixels high (FWindow::SplitAdjust) and switches the editor on
// at 246 and off at 100.
//
//   panel->Changed(20);                     // a refresh from the selection in 20 ms
//   panel->GetPref();                       // "7 0 100": title, page, time; "Preview"; 100 %
//   panel->UpdateStylesEditor(3, "3 1 100");
//
// The panel writes its own controls under bUpdating (a scope guard): the
// events those writes raise reach commands that return at once. While
// bEditing is set the formatting commands tick the edited style's
// definition boxes instead of changing the text, and no refresh runs.
//
// Files by topic: ccStyles.cpp (controls, opening, the timer),
// ccStylesCharacter.cpp and ccStylesParagraph.cpp (handlers and key
// filters), ccStylesBoxes.cpp (the editor's boxes and buttons),
// ccStylesRefresh.cpp, ccStylesEditor.cpp, ccStylesNamed.cpp (New and
// Update), ccStylesLoad.cpp, ccStylesText.cpp (the description),
// ccStylesDocument.cpp, ccStylesCommands.cpp; ccStylesDefine.cpp,
// ccStylesMenus.cpp and ccStylesEffects.cpp hold the style menus, defining a
// style from the controls, Delete and the smaller setters.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QTimer>

#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "framework/gui/ContainerControl.h"
#include "richtext/FTUtilities.h"

namespace fw {
class Canvas;
class CheckBox;
class ComboBox;
class GroupBox;
class Label;
class PopupMenu;
class PushButton;
class Rectangle;
class SegmentedControl;
class TextArea;
class TextField;
} // namespace fw

namespace tv {

class ClickSwitch;
class FPane;
class FTCharacterStyle;
class FTParagraphStyle;
class FWindow;
struct PanelSettings;
class SubSup;
class Swatch;
class cTabRule;

class ccStyles : public fw::ContainerControl {
public:
    // The size the window gives the panel; its controls reach x = 829.
    static constexpr int kWidth = 830;
    static constexpr int kHeight = 246;

    ccStyles(QWidget* parent, const QString& name, int index = -1);

    // --- state -------------------------------------------------------------------------------
    bool bUpdating = false;
    bool bEditing = false;
    bool bPara = false;
    // The document's style the editor last showed (ShowStyle): when the
    // tables change under the editor, another style there of its name means
    // an Undo or a Redo put the other side of a change back.
    fw::WeakRef<FTCharacterStyle> shownStyle;
    FWindow* ItsWindow() const;
    void setItsWindow(FWindow* w);
    FPane* ftc() const;
    void setFtc(FPane* p);

    // --- frame (ccStyles.cpp) ------------------------------------------------------------------
    void CreateControls();
    void Event_Open() override;
    // Binds the panel to its window and pane; once. A window that is not a
    // document window raises fw::IllegalCastException.
    void DoOpen();
    // Arms the one-shot refresh; nothing while a style is edited.
    void Changed(int delay);
    void Changed1(int delay);
    // The nine separator lines in the order the window colours them.
    std::array<fw::Rectangle*, 9> lines() const;
    // The view modes by index: "Preview", "No pagination", "No margins", "No wrap".
    static const QStringList& ModeEntries();
    // How much of the panel the window shows (its split, 0 to kHeight): at
    // 0 the panel is hidden, and of the editor below the upper half only
    // the controls that begin above the edge show, so that Tab, Shift+Tab
    // and a screen reader meet only what is on the screen. A hidden panel's
    // fields are not written (each write would tell a reader of a caret
    // move): its refresh is armed as it shows again.
    void showHeight(int height);

    // --- refresh (ccStylesRefresh.cpp) ---------------------------------------------------------
    void ccStylesTimer_Action();
    void UpdateControls();

    // --- document settings (ccStylesDocument.cpp) ----------------------------------------------
    void SetMode(int mode);
    void SetScale(double percent);
    void SetMargins();
    // The pane's copy of the page margins made the document's in a paged view.
    void keepPageMargins();
    bool checkMargins(QWidget& field, const QString& key);
    void UpdateDoc();
    // Selects the mode's row and applies it, also when the row is the one shown.
    void selectMode(int index);
    // Puts the open pane into a view mode (0 … 3), the page's margins kept;
    // true for a paged mode (0, 1), the ones the zoom applies to.
    static bool applyViewMode(FPane& p, int mode);

    // --- direct formatting (ccStylesCommands.cpp) ----------------------------------------------
    void SetBold();
    void SetItalic();
    void SetUnderline();
    void SetStrikethrough();
    void SetFont(const QString& name);
    void SetFontSize(std::int64_t size);
    void SetTextColor(fw::Color c);
    void SetTextBackColor(fw::Color c);
    void SetparaBackColor(fw::Color c);
    void SetAlignment(int alignment);
    void SetLineSpacing(double spacing);
    void SetParagraphMargins();
    bool checkParagraphMargins(QWidget& field, const QString& key, fw::CheckBox& defBox);

    // --- loading styles into the panel (ccStylesLoad.cpp) --------------------------------------
    void setupCharStyle(const FTCharacterStyle* style);
    void setupParaStyle(const FTParagraphStyle* style);

    // --- the editor (ccStylesEditor.cpp) -------------------------------------------------------
    void setupStyleEditor(bool para, bool open);
    void setupStyleEditor(bool editing);
    void setupStyleEditor();
    void SetCharStyle();
    void SetParagraphStyle();
    void clearDefines();

    // --- description, New, Update (ccStylesText.cpp, ccStylesNamed.cpp) ------------------------
    void ShowStyleText();
    void DoNew();
    void DoUpdate();

    // --- menus, definitions, smaller setters (ccStylesMenus/Define/Effects.cpp) ----------------
    QString GetPref() const;
    void UpdateStylesEditor(int kind, const QString& text);
    // A panel made after its window was built: the settings the window kept
    // for it, already in force in the pane, the document's styles and page
    // as they are now, and its refresh from the selection armed.
    void showState(const PanelSettings& settings);
    void SetupCharStyleMenu(bool revert, const QString& name);
    void SetupParaStyleMenu(const QString& name);
    void clearStyles();
    void ShowStyle(fw::CheckBox& box);
    void ShowStyle(bool reload);
    fw::Ref<FTCharacterStyle> getCurrentCharStyle() const;
    fw::Ref<FTParagraphStyle> getCurrentParaStyle() const;
    void defineCharacterStyle(FTCharacterStyle& style);
    void defineParagraphStyle(FTParagraphStyle& style);
    void DoDelete();
    void SetScriptLevel(FTUtilities::FScriptType level);
    void SetCharacterSpacing(std::int64_t spacing);
    void SetTransparency(std::int64_t percent);
    void SetShadow(bool gated);
    void SetTabStop();
    // The invisible characters and the pilcrows shown or hidden together.
    void ShowInvis(bool on);
    void UpdateDisplay();
    void Invert();
    cTabRule* getTabRule() const;
    void TabStopsChanged();

    // --- handlers (ccStylesCharacter.cpp, ccStylesParagraph.cpp, ccStylesBoxes.cpp) ------------
    // The numeric filter of the combo boxes: true swallows the key.
    bool numericKey(QWidget& field, const QString& key, bool minus, bool point) const;
    bool FontSizeCMB_KeyDown(const QString& key);
    bool CharSpacingCMB_KeyDown(const QString& key);
    bool TransparencyCMB_KeyDown(const QString& key);
    bool shadowKeyDown(QWidget& field, const QString& key, bool minus);
    bool LineSpacingCMB_KeyDown(const QString& key);
    bool ScaleCMB_KeyDown(const QString& key);
    bool TabStopTF_KeyDown(const QString& key);
    void textcol_Changed();
    void doctextcol_Changed(fw::Color c);
    void docbackcol_Changed();
    void invisCB_Action();
    void segAlignment_Action(int index);
    void BreakBut_Action();
    void defBox_Action();
    // The number a combo box's text begins with, as an integer toward zero (saturating).
    static std::int64_t readInteger(const QString& text);
    // The number typed into a whole-number field as its reader takes it,
    // toward zero and saturating as readInteger; nothing when it is refused
    // (said why beside the field).
    static std::optional<std::int64_t> readWhole(QWidget& field);
    // The shadow's offset, blur, transparency, angle and size as read from
    // their fields; nothing when one is refused.
    std::optional<std::array<double, 5>> readShadow();

    QTimer* ccStylesTimer = nullptr;

    // Shadow column.
    fw::Label* OffsetLabel = nullptr;
    fw::ComboBox* shadowOffsetCMB = nullptr;
    fw::Label* AngleLabel = nullptr;
    fw::ComboBox* shadowAngleCMB = nullptr;
    fw::Label* BlurLabel = nullptr;
    fw::ComboBox* shadowBlurCMB = nullptr;
    fw::Label* TransLabel2 = nullptr;
    fw::ComboBox* shadowTransparencyCMB = nullptr;
    fw::Label* SVLabel = nullptr;
    fw::ComboBox* shadowSizeCMB = nullptr;
    fw::Label* PerCent1 = nullptr;
    Swatch* shadowCol = nullptr;
    fw::CheckBox* shadowHasCB = nullptr;
    // Character section.
    fw::PopupMenu* FontPM = nullptr;
    fw::ComboBox* FontSizeCMB = nullptr;
    fw::CheckBox* boldCB = nullptr;
    fw::CheckBox* italicCB = nullptr;
    fw::CheckBox* underlineCB = nullptr;
    fw::CheckBox* strikethroughCB = nullptr;
    SubSup* subsupctl = nullptr;
    fw::Label* DoubleArrow = nullptr;
    fw::Label* CharSpacingLabel = nullptr;
    fw::ComboBox* CharSpacingCMB = nullptr;
    fw::PopupMenu* CharStylePM = nullptr;
    fw::Label* TransLabel = nullptr;
    fw::ComboBox* TransparencyCMB = nullptr;
    Swatch* textcol = nullptr;
    Swatch* textbackcol = nullptr;
    fw::Label* TextLabel = nullptr;
    ClickSwitch* CharCS = nullptr;
    // Paragraph section.
    fw::Canvas* ParaCnv = nullptr;
    fw::SegmentedControl* segAlignment = nullptr;
    fw::ComboBox* LineSpacingCMB = nullptr;
    fw::TextField* beforeTxt = nullptr;
    fw::PushButton* BreakBut = nullptr;
    Swatch* paragraphbackcol = nullptr;
    fw::TextField* indentTxt = nullptr;
    fw::TextField* leftTxt = nullptr;
    fw::TextField* rightTxt = nullptr;
    fw::PopupMenu* ParaStylePM = nullptr;
    fw::TextField* afterTxt = nullptr;
    fw::Label* ParagraphLabel = nullptr;
    ClickSwitch* ParaCS = nullptr;
    // Document section.
    fw::Canvas* DocCnv = nullptr;
    fw::TextField* topPage = nullptr;
    fw::PopupMenu* ModeMenu = nullptr;
    fw::TextField* leftPage = nullptr;
    fw::TextField* rightPage = nullptr;
    fw::ComboBox* ScaleCMB = nullptr;
    fw::Label* PerCent = nullptr;
    fw::TextField* bottomPage = nullptr;
    Swatch* doctextcol = nullptr;
    Swatch* docbackcol = nullptr;
    fw::CheckBox* invisCB = nullptr;
    fw::Label* DocumentLabel = nullptr;
    // Header, footer and tab column.
    fw::CheckBox* chkTitle = nullptr;
    fw::CheckBox* chkTime = nullptr;
    fw::CheckBox* chkPage = nullptr;
    fw::Label* TSLabel = nullptr;
    fw::TextField* TabStopTF = nullptr;
    // Style editor.
    fw::GroupBox* TextGB = nullptr;
    fw::CheckBox* FontDefCB = nullptr;
    fw::CheckBox* SizeDefCB = nullptr;
    fw::CheckBox* charspacingDefCB = nullptr;
    fw::CheckBox* TransparencyDefCB = nullptr;
    fw::CheckBox* ShadowDefCB = nullptr;
    fw::CheckBox* ColorDefCB = nullptr;
    fw::CheckBox* boldDefCB = nullptr;
    fw::CheckBox* italicDefCB = nullptr;
    fw::CheckBox* underlineDefCB = nullptr;
    fw::CheckBox* strikethroughDefCB = nullptr;
    fw::CheckBox* scriptDefCB = nullptr;
    fw::CheckBox* BackDefCB = nullptr;
    fw::GroupBox* ParaGB = nullptr;
    fw::CheckBox* AlignDefCB = nullptr;
    fw::CheckBox* SpaceDefCB = nullptr;
    fw::CheckBox* ParaBackDefCB = nullptr;
    fw::CheckBox* IndentDefCB = nullptr;
    fw::CheckBox* LeftDefCB = nullptr;
    fw::CheckBox* RightDefCB = nullptr;
    fw::CheckBox* BeforeDefCB = nullptr;
    fw::CheckBox* AfterDefCB = nullptr;
    fw::CheckBox* TSDefCB = nullptr;
    fw::TextField* NameTxt = nullptr;
    fw::PushButton* DeletePB = nullptr;
    fw::PushButton* NewPB = nullptr;
    fw::PushButton* UpdatePB = nullptr;
    fw::TextArea* FormatTxt = nullptr;
    // Lines.
    fw::Rectangle* LineHT = nullptr;
    fw::Rectangle* LineH = nullptr;
    fw::Rectangle* LineLL = nullptr;
    fw::Rectangle* LineRR = nullptr;
    fw::Rectangle* LineL = nullptr;
    fw::Rectangle* LineCP = nullptr;
    fw::Rectangle* LinePD = nullptr;
    fw::Rectangle* LineR = nullptr;
    fw::Rectangle* LineHB = nullptr;

    // The twelve character and nine paragraph definition boxes.
    std::array<fw::CheckBox*, 12> characterDefines() const;
    std::array<fw::CheckBox*, 9> paragraphDefines() const;

private:
    void bindHandlers();
    void bindCharacterHandlers();
    void bindParagraphHandlers();
    void bindEditorHandlers();
    // After New, Update or Delete: the tab selector, the pane's
    // text-changed notice (and its composition), the focus to the text.
    void styleTablesChanged(bool recompose);
    // A font the menu does not list (no row chosen) stays the stored style's.
    void keepUnlistedFont(FTCharacterStyle& made, const FTCharacterStyle& stored) const;
    // No style chosen: both buttons off, no name and no description.
    void clearEditingArea();
    // Both style menus, and the tab selector's styles. The menu of the kind
    // being edited (bPara) has the row `edited` chosen, when it lists one;
    // the other has none.
    void refillStyleMenus(const QString& edited = QString());
    // Mode 3 of UpdateStylesEditor: the boxes, the zoom text and the view mode.
    void restore(const PanelSettings& settings);
    // The header, footer and invisibles boxes set to PanelSettings flags.
    void showFlags(int flags);
    // Writes a field's text, all of it selected when the field has the
    // focus; the focus stays where it is. What the field shows already is
    // not written again: every write tells a screen reader, which speaks it.
    // While the armed refresh runs, a field typed into since it was armed
    // keeps what was typed (the user's next value), and the focus stays
    // where the user put it (UpdateDoc).
    void setField(fw::TextField& field, const QString& text);
    bool keepsTyped(fw::Control& control) const;
    bool refreshing_ = false;
    // Where the focus last came to rest. A value committed as the focus
    // leaves its field (a click into another) finds the focus already moved
    // on, not yet settled there: it is not handed back to the text.
    QPointer<QWidget> settledFocus_;
    // The controls of the style editor, below the panel's upper half.
    std::vector<fw::Control*> editorControls() const;

    QPointer<FWindow> wrFWindow_;
    QPointer<FPane> wrFPane_;
    bool opened_ = false;
    // Whether the window shows the panel, and whether a refresh came while
    // it did not.
    bool shown_ = true;
    bool stale_ = false;
};

} // namespace tv
