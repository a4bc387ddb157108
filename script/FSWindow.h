#pragma once
// The script window: the script pane `ftc` and, above it, the strip that
// carries the settings panel `csStyl`. A grip on the pane's top edge pulls
// the pane down to uncover the panel or pushes it up to hide it; Edit ›
// Text › Style toggles the same. Making one opens a new, empty script
// window titled "Untitled", its pane in the stored settings; the panel is
// made when the strip first shows or something asks for it.
//
//   auto* w = new tv::FSWindow;
//   w->ftc()->setText(source);
//   w->ftc()->HoldText();   // counts as unchanged
#include "framework/core/Timer.h"
#include "framework/gui/Window.h"
#include "script/FSPane.h"
#include "util/ScriptEditorSettings.h"

class QRegion;

namespace fw {
class Canvas;
class Graphics;
class Rectangle;
} // namespace fw

namespace tv {

class FTScrollbar;
class csStyles;

class FSWindow : public fw::Window {
public:
    static constexpr int kWidth = 630;
    static constexpr int kHeight = 810;
    // The strip's two rest heights.
    static constexpr int kPanelHidden = 0;
    static constexpr int kPanelShown = 84;
    // A script file larger than this is refused unread.
    static constexpr qint64 kMaxScriptFileBytes = qint64(64) << 20;

    FSWindow();

    FSPane* ftc() const { return ftc_; }
    // The settings panel, made on the first ask: a window opens without it
    // (it holds most of the window's controls and shows only once the strip
    // opens), and it is made showing the settings the pane has then.
    csStyles* csStyl();
    // The panel if it was made, else null.
    csStyles* madeSettingsPanel() const { return csStyl_; }
    // The settings as the panel has them ("Set Default" stores these), of
    // the panel or of the one to be made.
    ScriptEditorSettings panelSettings() const;
    // The header and footer switches the pages are drawn and printed with.
    void decorationSwitches(bool& title, bool& time, bool& page) const;
    // What the view settings' ticks (the mode a second after the window was
    // made, the update after a change) would do later, done now; and
    // whether one is still due.
    void ApplyPending();
    bool viewPending() const;
    fw::Canvas* Styles() const { return styles_; }
    fw::Rectangle* Splitter() const { return splitter_; }
    FTScrollbar* ScrollBarV() const { return scrollBarV_; }
    FTScrollbar* ScrollBarH() const { return scrollBarH_; }

    // The pane's top at the position (plus the grip's top when relative),
    // held to 0 … 84; the strip that high and the panel one more.
    void SplitMove(int position, bool relative);
    // -1 toggles the panel; otherwise 10 or less hides it and 11 or more
    // shows it.
    void SplitAdjust(int position);
    // The pane follows the window's size and the panel stands centred.
    void Resize();
    // The pane's page size from the application's page setup.
    void setupPageSize();

    // Closing asks the pane (FSPane::CheckClose); true keeps the window open.
    bool Event_CancelClose(bool appQuitting) override;
    void Event_EnableMenuItems() override;
    void Event_Resizing() override;
    void Event_Resized() override;

    bool _TextStyle_Action();
    bool _EditSelectAll_Action();
    bool _FilePrint_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _TextExecute_Action();

    bool Splitter_MouseDown(int x, int y);
    void Splitter_MouseDrag(int x, int y);
    void Splitter_MouseUp(int x, int y);
    void Styles_Paint(fw::Graphics& g, const QRegion& areas);

    // Where the pointer took hold of the grip.
    int posy = 0;

private:
    void Init();
    // The stored settings into the pane, kept for the panel to be made.
    void takeStoredSettings();
    // Makes the panel inside the strip, as though it had been there since
    // the window opened (fw::Window::openPart).
    void makeSettingsPanel();
    // The ticks due for a panel not made yet, handed to the made one.
    void startSettingsPanel();
    // The mode's tick of a panel not made yet: the kept mode into the pane.
    void applyUnmadeMode();

    // The panel's settings until it is made; and whether the view mode
    // applied leaves the zoom box taking a zoom.
    ScriptEditorSettings unmadePanel_;
    bool zoomEnabled_ = true;
    // A second after the window is made, the view mode; a tick after a
    // change, the update: the panel's own timers once it is made.
    fw::Timer modeTick_;
    fw::Timer updateTick_;

    fw::Canvas* styles_ = nullptr;
    csStyles* csStyl_ = nullptr;
    FSPane* ftc_ = nullptr;
    FTScrollbar* scrollBarV_ = nullptr;
    FTScrollbar* scrollBarH_ = nullptr;
    fw::Rectangle* splitter_ = nullptr;
};

} // namespace tv
