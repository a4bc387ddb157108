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

    // After the pane took a document XML: applies the window state the
    // document keeps (bounds, splitter, ruler, style panel). The document
    // keeps none of it yet, so the window stays as it is.
    void DoXML() {}

    // Sizing to a text is not done for formatted documents.
    void WindowSize(int minWidth, int minHeight, const QString& font, double size, bool bold);

    // --- layout: style area, ruler, tab selector, splitter, sizing ------------------------

    // --- creation, open step, menus, the stream writing into the window --------------------

    // --- document files and the saved window state ------------------------------------------

    // Closing asks the pane (FPane::CheckClose); true keeps the window open.
    bool Event_CancelClose(bool appQuitting) override;
    // Save while the document has unsaved changes, Save As always.
    void Event_EnableMenuItems() override;
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    // Least form until the style panel takes these commands: Bold and Italic
    // toggle the pane's selection (or the word at the caret) directly.
    bool _TextBold_Action();
    bool _TextItalic_Action();

private:
    FPane* ftc_;
    int mode_ = 0;
    fw::WeakRef<FWindowStream> stream_;
};

} // namespace tv
