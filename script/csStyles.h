#pragma once
// The script window's settings panel: the pane's font and size, the four
// page margins, the display mode and zoom, invisible characters, line
// numbers, colouring, the header and footer, and eight colours; "Set
// Default" stores them all in "TavroScript.json" as the start of every new
// script window (csStylesSettings.cpp reads and writes that file).
//
// The window makes the panel when its strip first shows, or when something
// asks for it: until then the window has put the stored settings into the
// pane itself (the pane-side functions below serve both), and the panel,
// made, shows them as they are without applying them again. Setting a
// control in code afterwards does what the user's change does (Qt signals
// only real changes), with bUpdating keeping the handlers from asking for
// updates meanwhile; the deferred update (tUpdate) then recomposes the
// pane once.
#include <memory>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Timer.h"
#include "framework/gui/ContainerControl.h"
#include "util/ScriptEditorSettings.h"

class QKeyEvent;

namespace fw {
class CheckBox;
class ComboBox;
class Label;
class PopupMenu;
class PushButton;
class TextField;
} // namespace fw

namespace tv {

class FSPane;
class FSWindow;
class Swatch;

class csStyles : public fw::ContainerControl {
public:
    static constexpr int kWidth = 615;
    static constexpr int kHeight = 82;
    // The largest font size the size box applies.
    static constexpr int kMaxFontSize = 1000;

    csStyles(QWidget* parent, const QString& name, int index = -1);
    ~csStyles() override;

    // --- controls ----------------------------------------------------------------------------
    fw::PopupMenu* FontPM = nullptr;
    fw::TextField* leftPage = nullptr;
    fw::TextField* bottomPage = nullptr;
    fw::TextField* topPage = nullptr;
    fw::TextField* rightPage = nullptr;
    Swatch* doctextcol = nullptr;
    Swatch* docbackcol = nullptr;
    fw::ComboBox* ScaleCMB = nullptr;
    fw::CheckBox* invisCB = nullptr;
    fw::Label* Label1 = nullptr;
    fw::PopupMenu* ModeMenu = nullptr;
    fw::CheckBox* chkTitle = nullptr;
    fw::CheckBox* chkTime = nullptr;
    fw::CheckBox* chkPage = nullptr;
    fw::CheckBox* chkNumber = nullptr;
    fw::PushButton* btnSavePref = nullptr;
    fw::CheckBox* chkColor = nullptr;
    Swatch* decorationbackcol = nullptr;
    Swatch* decorationcol = nullptr;
    Swatch* keywordscol = nullptr;
    Swatch* stringscol = nullptr;
    Swatch* numberscol = nullptr;
    Swatch* commentscol = nullptr;
    fw::ComboBox* FontSizeCMB = nullptr;
    // One tick (1 ms) after Changed(false): Update. Off otherwise.
    fw::Timer tUpdate;
    // One tick (1000 ms) after Init and after each change of ModeMenu:
    // SetMode(-1). Off otherwise.
    fw::Timer tMode;

    // True while Init puts stored values into the controls.
    bool bUpdating = false;

    // --- settings (csStylesSettings.cpp) ------------------------------------------------------
    // Binds the window and its pane, fills the font menu and shows the
    // settings the window put into the pane, the zoom box enabled as the
    // view mode applied left it; nothing reaches the pane.
    void Init(FSWindow* window, const ScriptEditorSettings& settings, bool zoomEnabled);
    // What a new window's pane takes before any setting: plain script text
    // in the pane's text colour.
    static void PreparePane(FSPane& pane);
    // The stored settings (the pane's own font, size and margins where the
    // file has none, the defaults and a log line where it does not read),
    // and the pane's printer setup: the stored one, else the application's.
    static ScriptEditorSettings ReadStored(FSPane& pane);
    // The font menu's row for a font name, as the menu settles on it (the
    // first row where the name is no row; a generic row gives way to the
    // font it stands for), and that font into the pane. Answers the row,
    // or the name itself where it is no row (a font this computer lacks,
    // which the settings keep).
    static QString ApplyMenuFont(FSPane& pane, const QString& name);
    // The size typed into the size box into the pane; a size beyond what
    // the pane draws is not taken and answers false.
    static bool ApplyFontSize(FSPane& pane, const QString& typed);
    // The eight colours into the pane.
    static void ApplyColours(FSPane& pane, const ScriptEditorSettings& s);
    // The view mode (0 … 3; any other changes nothing) with the zoom a paged
    // mode takes and the line numbers shown or not: 1 when the zoom box then
    // takes a zoom, 0 when not, -1 for no mode.
    static int ApplyViewMode(FSPane& pane, int mode, double zoomPercent, bool numbers);
    // The zoom (10 … 500 %) into the pane.
    static void ApplyScale(FSPane& pane, double percent, bool update);
    // The deferred update: the text re-indented and laid out anew.
    static void UpdatePane(FSPane& pane);
    // "Set Default": the panel's state into the settings file, atomically;
    // a failed write says why in an alert.
    void SavePreferences();
    // The panel's state as settings.
    ScriptEditorSettings Current() const;
    // The file the settings live in.
    static fw::FolderItem SettingsFile();
    void SetMode(int mode);
    void SetScale(double percent);
    void SetFont(const QString& name);
    void SetFontSize(std::int64_t size);
    // The margin fields' key filter: true drops the key. Return or Enter
    // applies the four margins and asks for one update.
    bool checkMargins(const QString& key);
    void SetDocumentMargins();
    void ShowInvis(bool show);
    void ShowPilcrow(bool show);
    // Text and background swap colours, and so do the decoration and the
    // gutter's background.
    void Invert();
    void Changed(bool updating);
    void ChangedMode();
    void Update();
    // What the two timers above would do later, done now: a window about
    // to be filled with a long text takes its view settings while it is
    // still empty, instead of laying the text out again a second after it
    // shows.
    void ApplyPending();
    void UpdateDisplay();

    // Whether a key reaches a number field: digits, backspace, Delete,
    // Tab, the arrows, Home, End and Ctrl shortcuts pass, "." where it may;
    // any other typed character is dropped.
    static bool NumberKeyPasses(const QString& key, Qt::KeyboardModifiers modifiers, bool point);

    // --- handlers (csStyles.cpp) -------------------------------------------------------------
    void FontPM_Change();
    void FontSizeCMB_Change();
    bool FontSizeCMB_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);
    bool margin_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);
    void ScaleCMB_Change();
    bool ScaleCMB_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);
    void ModeMenu_Change();
    void invisCB_Action();
    void decoration_Action();
    void chkNumber_Action();
    void chkColor_Action();
    void btnSavePref_Action();
    void doctextcol_Changed(fw::Color c);
    void docbackcol_Changed(fw::Color c);
    void decorationcol_Changed(fw::Color c);
    void decorationbackcol_Changed(fw::Color c);
    void keywordscol_Changed(fw::Color c);
    void stringscol_Changed(fw::Color c);
    void numberscol_Changed(fw::Color c);
    void commentscol_Changed(fw::Color c);

    FSPane* ftc() const { return ftc_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void bindHandlers();
    FSPane* ftc_ = nullptr;
    FSWindow* itsWindow_ = nullptr;
};

} // namespace tv
