#pragma once
// The formatted-text document window, as far as reports need it so far: a
// document window filled by its pane `ftc`, the view mode chosen in its
// style panel's mode menu, and the report stream that writes into it, held
// weakly (the window never keeps its stream alive, and keeps the reference
// after it closes).
//
//   auto* w = new tv::FWindow;      // hidden until shown, titled "Untitled"
//   w->ftc()->AppendText(...);
//   w->SetModeMenu(1);              // "No pagination"
#include <QStringList>

#include "framework/core/Ref.h"
#include "framework/gui/Window.h"
#include "document/ui/FPane.h"

namespace tv {

class FWindowStream;

class FWindow : public fw::Window {
public:
    FWindow();

    FPane* ftc() const { return ftc_; }

    // The entries of the view-mode menu, from index 0.
    static const QStringList& ModeMenuEntries();
    // Selects the mode by index (0 "Preview", 1 "No pagination", 2 "No
    // margins", 3 "No wrap"); an index outside them is passed over.
    void SetModeMenu(int index);
    int modeMenuIndex() const { return mode_; }

    // The stream writing into the window; nil when none was set or it is gone.
    fw::Ref<FWindowStream> itsWindowStream() const;
    void setItsWindowStream(const fw::Ref<FWindowStream>& stream);

    // Sizing to a text is not done for formatted documents.
    void WindowSize(int minWidth, int minHeight, const QString& font, double size, bool bold);

    // --- layout: style area, ruler, tab selector, splitter, sizing ------------------------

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
    // Document files above this many bytes are refused before they are read:
    // no file of more can hold a document the XML reader takes.
    static qint64 maxDocumentFileBytes();

private:
    FPane* ftc_;
    int mode_ = 0;
    fw::WeakRef<FWindowStream> stream_;
    bool opened_ = false;
};

} // namespace tv
