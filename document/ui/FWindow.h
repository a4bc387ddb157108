#pragma once
// The formatted-text document window: a document window filled by its pane
// `ftc`, with its style panel (the view mode chosen in its mode menu),
// ruler, tab selector and splitter, its menus, its document files with the
// window state they keep, and the report stream that writes into it, held
// weakly (the window never keeps its stream alive, and keeps the reference
// after it closes).
//
//   auto* w = new tv::FWindow;      // hidden until shown, titled "Untitled"
//   w->ftc()->AppendText(...);
//   w->SetModeMenu(1);              // "No pagination"
#include <QStringList>

#include "document/FWindowState.h"
#include "framework/core/Ref.h"
#include "framework/gui/Window.h"
#include "document/ui/FPane.h"

class QRegion;
class QScrollBar;

namespace fw {
class Canvas;
class Graphics;
class PrinterSetup;
class Rectangle;
} // namespace fw

namespace tv {

class FWindowStream;
class FTInsertionOffset;
class FTScrollbar;
class ccStyles;
class cTabRule;
class cTabSelect;

class FWindow : public fw::Window {
public:
    FWindow();
    // Tells the pane first: what the pane still draws while the window's
    // bases and children are torn down finds no window to ask.
    ~FWindow() override;

    FPane* ftc() const { return ftc_; }

    // The entries of the view-mode menu, from index 0.
    static const QStringList& ModeMenuEntries();
    // Selects the mode by index (0 "Preview", 1 "No pagination", 2 "No
    // margins", 3 "No wrap"); an index outside them is passed over.
    void SetModeMenu(int index);
    // The view-mode menu's selected item (the mode the panel will show,
    // before it is made).
    int modeMenuIndex() const;

    // The stream writing into the window; nil when none was set or it is gone.
    fw::Ref<FWindowStream> itsWindowStream() const;
    void setItsWindowStream(const fw::Ref<FWindowStream>& stream);

    // Sizing to a text is not done for formatted documents.
    void WindowSize(int minWidth, int minHeight, const QString& font, double size, bool bold);

    // --- layout: style area, ruler, tab selector, splitter, sizing ------------------------
    // From the top: the style area `Styles` (a canvas holding the style
    // panel, and below it the panel's own scroll bar where the panel is
    // wider than the screen), the ruler with its tab selector, then the
    // pane filling the rest. The split is the style area's height (without
    // the bar); it is read back from the pane's place and snaps to one of
    // three stops.
    // Where a split's grip may stand: the position held to 0 … the lowest
    // stop, in whole points (the script window's split shares it).
    static int ClampedSplit(double position, int lowest);
    static constexpr int kSplitClosed = 0;
    static constexpr int kSplitStyles = 100;   // the panel's top part: normal styling
    static constexpr int kSplitEditor = 246;   // the whole panel: style editing
    static constexpr int kDefaultWidth = 632;
    static constexpr int kDefaultHeight = 804;

    // The window's size, limits, title and title-bar buttons.
    void Layout();
    // Creates the controls (_CreateControls0).
    void CreateControls();
    // The eight controls in stacking order with their settings, their event
    // bindings and the pane's menu commands.
    void _CreateControls0();

    fw::Canvas* Styles() const { return styles_; }
    // The style panel, made on the first ask: a window opens without it (it
    // holds most of the window's controls and shows only once the style
    // area opens), and it is made reading the document, the selection and
    // its settings as they are then.
    ccStyles* ccStyl();
    // The panel if it was made, else null: what only refreshes it asks this.
    ccStyles* madeStylePanel() const { return ccStyl_; }
    // The panel's settings as a document keeps them (ccStyles::GetPref), of
    // the panel or of the one to be made.
    QString stylePanelPref() const;
    // Takes settings a document kept (ccStyles::UpdateStylesEditor kind 3).
    void restoreStylePanel(const QString& pref);
    // The panel's header and footer boxes: title, time, page.
    void decorationSwitches(bool& title, bool& time, bool& page) const;
    FTScrollbar* ScrollBarV() const { return scrollBarV_; }
    FTScrollbar* ScrollBarH() const { return scrollBarH_; }
    fw::Rectangle* Splitter() const { return splitter_; }
    cTabRule* TabRule() const { return tabRule_; }
    cTabSelect* TabSelect() const { return tabSelect_; }

    // The split: the pane's top less the ruler's height while it is shown.
    int getFTCtop() const;
    // Moves the split to position (by it when relative), held to 0 … 246.
    // The pane's display is not re-fitted here; callers resize it.
    void SplitMove(int position, bool relative);
    // Snaps the split to a stop: -1 toggles the style area (0 / 100), -2 the
    // style editor (100 / 246), any other value by band (≤ 10 → 0,
    // 11 … 110 → 100, above → 246). The panel follows the stop's state and
    // the pane takes the focus.
    void SplitAdjust(int request);
    // The user's toggle of the style area: shown, the window grows to the
    // panel's width where its screen has room, and gets the user's width
    // back when the area is hidden again; where the screen is narrower the
    // panel keeps its left edge in view.
    void fitToStylesPanel(bool shown);
    // The panel's left edge: where its bar is shown, as the bar has it.
    void keepStylesPanelInView();
    // Whether the panel, shown above the split, is wider than the window and
    // the window's screen has no room to widen it: it then scrolls across
    // under a bar of its own, and Tab brings each control into view.
    bool panelScrolls(int split) const;
    int panelBarHeight() const;
    // The split as its saved code: 1 for 100, 2 for 246, 0 otherwise.
    int SplitGetPref() const;
    // Restores a split from its code (1 → 100, 2 → 246, anything else → 0).
    void SplitSet(int code);
    // The pane's page size from the application's page setup (the dialog
    // first when showDialog, or when none is stored).
    // The pane's page from the page setup; as an edit (an undo step, the
    // document changed) unless `asEdit` is false, as when the window opens.
    // The dialog's Cancel leaves the page, and the document's changed-mark,
    // as they were.
    void setupPageSize(bool showDialog, bool asEdit = true);
    // The pane's page: the setup's paper, in inches.
    void takePageSize(const fw::PrinterSetup& setup, bool asEdit);
    // Re-fits the pane, re-centres the style panel and re-places the ruler.
    void Resize();
    // The pane scrolled: the ruler follows the horizontal offset.
    void Scroll(int horizontal, int vertical);
    // The tab selector refills its character-style list from the pane.
    void UpdateTabSelect();

    void Styles_Paint(fw::Graphics& g, const QRegion& areas);
    FTScrollbar* ftc_GetHorizontalScrollbar() { return scrollBarH_; }
    FTScrollbar* ftc_GetVerticalScrollbar() { return scrollBarV_; }
    void ftc_InsertionPointChanged(const FTInsertionOffset& from, const FTInsertionOffset& to);
    void ftc_SelectionChanged();
    bool Splitter_MouseDown(int x, int y);
    void Splitter_MouseDrag(int x, int y);
    void Splitter_MouseUp(int x, int y);
    void Event_Resizing() override;
    void Event_Resized() override;

private:
    // The pointer's offset within the drag bar where the current drag took hold.
    int posy = 0;
    // The width the user had before the style area widened the window; 0 none.
    int widthBeforePanel_ = 0;
    bool screenTooNarrow_ = false;
    // The panel's width, made or to be made.
    int panelWidth() const;
    // The window's content width that shows the panel whole.
    int panelWidthNeeded() const;
    // The panel scrolled to bring the control that took the focus into view.
    void followPanelFocus(QWidget* now);
    // Makes the panel inside the style area, as though it had been there
    // since the window opened (fw::Window::openPart).
    void makeStylePanel();
    // The made panel bound, coloured and showing the present state.
    void startStylePanel();
    // The mode and the zoom of a panel not made yet, applied to the pane.
    void applyUnmadeMode(int index);
    // What the panel's settings are until it is made: as it is made at first.
    PanelSettings unmadePanel_{PanelSettings::kTitle | PanelSettings::kPage | PanelSettings::kTime, 0,
                               QStringLiteral("100")};
    fw::Canvas* styles_ = nullptr;
    QScrollBar* panelBar_ = nullptr;
    // Ended as the window goes: the focus moves while its children are torn down.
    QMetaObject::Connection panelFocus_;
    ccStyles* ccStyl_ = nullptr;
    FTScrollbar* scrollBarV_ = nullptr;
    FTScrollbar* scrollBarH_ = nullptr;
    fw::Rectangle* splitter_ = nullptr;
    cTabRule* tabRule_ = nullptr;
    cTabSelect* tabSelect_ = nullptr;

public:

    // --- creation, open step, menus, the stream writing into the window --------------------
    // The open step, run once while the window is made (so a creator fills a
    // window that is already open): the application's menu bar, the style
    // area closed, the page size of the stored page setup without a dialog,
    // an empty document (its style tables kept), the panel's background.
    void DoOpen();
    // The window's own menu commands: Bold, Italic, Ruler, Style, Edit Style,
    // Page Setup, DebugC (passed on) and DebugD (taken, does nothing).
    void AddMenuHandlers();
    // Closing asks the pane (FPane::CheckClose); true keeps the window open.
    bool Event_CancelClose(bool appQuitting) override;
    // Print and Save As always; Save while the document has unsaved
    // changes; the check marks of Ruler, Style and Edit Style.
    void Event_EnableMenuItems() override;
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    // Bold and Italic go to the style panel, which refreshes 20 ms later.
    bool _TextBold_Action();
    bool _TextItalic_Action();
    // The ruler switched on or off.
    bool _TextRuler_Action();
    // The style area opened at 100 or closed; the style editor opened at 246
    // or brought back to 100.
    bool _TextStyle_Action();
    bool _TextEditStyle_Action();
    // The page-setup dialog, then the pane's page size from it.
    bool _FilePageSetup_Action();
    bool _DebugC_Action();
    bool _DebugD_Action();
    // The style panel refreshes itself 20 ms later.
    void SetStyles();
    // Passes a refresh request of that kind on to the style panel (0 after
    // styles came with inserted XML, 2 after the default text colour
    // changed, 4 for a new empty document).
    void UpdateStylesEditor(std::int64_t kind);

    // --- document files and the saved window state ------------------------------------------
    // Writes the window state into the pane's document tag ("dt"): the
    // panel's settings, the bounds and the split code with the ruler flag.
    // The pane calls it before every save.
    void SetPreferences();
    // 1 while the ruler is switched on, else 0.
    int TabRuleGetPref() const;
    // After the pane took a document XML: restores the window state the
    // document tag keeps. An empty field leaves its part as the open step
    // made it; bounds are kept on the available screen area, at least the
    // window's minimum size.
    void DoXML();
    // Document files above this many bytes are refused before they are read,
    // so that an outside file cannot have the reader build a tree of any
    // size: three times 32 Mi, room for documents of thousands of pages.
    static qint64 maxDocumentFileBytes();
    // Whether a document file of this many bytes is one the reader takes.
    // Opening and saving both ask it, so a file that could not be opened
    // again is never written.
    static bool fitsDocumentReader(qint64 bytes);
    // For tests: while one lives, the cap above is `bytes` (a save that
    // passes it is shown without writing a hundred megabytes).
    class DocumentCapForTests {
    public:
        explicit DocumentCapForTests(qint64 bytes);
        ~DocumentCapForTests();
        DocumentCapForTests(const DocumentCapForTests&) = delete;
        DocumentCapForTests& operator=(const DocumentCapForTests&) = delete;

    private:
        qint64 before_;
    };

private:
    FPane* ftc_ = nullptr;
    fw::WeakRef<FWindowStream> stream_;
    bool opened_ = false;
};

} // namespace tv
