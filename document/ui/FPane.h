#pragma once
// The formatted-text pane: the drawn rich-text control whose document is an
// FDocument. The document window shows reports and formatted documents in
// one; the grid window's script console and the class dialog place one too.
// Reports reach it through the ReportPane interface (runs, paragraphs,
// styles by name), written into the document by FDocumentReport and read
// back as the same values.
//
//   pane->AppendText("Total\r", "DejaVu Sans", 12, "BC", fw::Color(), "");
//   pane->Newln(6);                  // 6 points of space before the last paragraph
//   pane->paragraphs()[0].format.alignment;   // Centre
//
// The host binds its events, then opens the pane (open()).
#include <cstdint>
#include <functional>
#include <optional>

#include <QCursor>
#include <QList>
#include <QPointer>

#include "document/FDocument.h"
#include "document/FDocumentReport.h"
#include "framework/core/ChangedFlag.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "richtext/ui/FormattedText.h"
#include "text/TextParagraph.h"
#include "util/FileNote.h"
#include "util/ui/CursorU.h"

namespace fw {
class PrinterSetup;
}

namespace tv {

class FWindow;
class OStream;

// A host sets the pane's pointer through GeneralU::CursorSet, which keeps
// it in itsMouseCursor (CursorU::CursorKeeper) for the text area.
class FPane : public FormattedText, public FDocumentReport, public FDocumentHost, public CursorU::CursorKeeper {
public:
    FPane(QWidget* parent, const QString& name, int index = -1);
    // Releases the control's document (see Event_Close).
    ~FPane() override;
    // The document stays until the pane goes, so what a closing window's
    // script still writes into its console reaches it.
    void Event_Close() override {}

    // The control's document, always an FDocument; nil before open.
    fw::Ref<FDocument> getDoc() const;

    // --- the report output's window side ----------------------------------------------------
    // The text replaced, the caret at the end, drawn again.
    void setItsText(const QString& text) override;
    // Composes and draws once, puts the caret at the end of the last
    // paragraph and scrolls to it; while updates are inhibited only the
    // caret moves. A pane not shown composes only the paragraphs its end
    // shows: the rest of the layout, the drawing and the scroll wait until
    // it is shown or the layout is asked for (layOutPending).
    void Finalize() override;
    // What an unshown pane's Finalize left: the whole composition, the
    // drawing and the scroll to the caret. Nothing when nothing waits.
    void layOutPending();
    bool layoutPending() const { return layoutPending_; }
    // A report in a window of its own is read from its beginning: Finalize
    // puts the caret at its start and shows its top instead of its end.
    void setShowsStart(bool on) { showsStart_ = on; }
    void setChanged(bool changed) override { XChanged = changed; }
    // Every content change marks the document changed, then tells the host.
    void callTextChanged() override;
    double defaultTabStop() const override { return FormattedText::DefaultTabStop(); }
    // One undoable change "Default TabStop"; every paragraph laid out again.
    void setDefaultTabStop(double distance) override;
    // Asks the document window, if the pane sits in one, to select the view mode.
    void SetMode(int mode) override;
    // Selects through the control, which redraws.
    void selectRange(std::int64_t paragraph, std::int64_t start, std::int64_t end) override;
    // Besides the control's Edit items: Print, Select All unless the host
    // forbids it (selallForbidden), Save As, and Save while changed.
    void Event_EnableMenuItems() override;
    // The whole document selected and deleted without an undo step;
    // TextChanged once unless it was empty.
    void ClearText();

    // --- report styles from attribute pairs, basic styles, default colour -------------------
    // A new unnamed paragraph style with every attribute defined: Arial 12,
    // plain, no colours, left, 2 points before, single spacing, no stops.
    fw::Ref<FTParagraphStyle> GetDefaultStyle() const;
    // What the pane gives a document made for it as its default paragraph style.
    virtual fw::Ref<FTParagraphStyle> Event_DefaultParagraphStyle();
    fw::Ref<FTParagraphStyle> callDefaultParagraphStyle() override;
    // The colour uncoloured text draws in, for the pane and its document's
    // default style; the document is marked changed and drawn again.
    virtual void setDefaultTextColor(fw::Color color);

    // --- set-up, events and menu commands ----------------------------------------------------
    // The document window that holds the pane, decided once when the pane
    // is made (nil in a grid window's console or a dialog); the window sets
    // nil when its destruction begins, so that nothing drawn while its
    // parts go asks a window that is no FWindow any more.
    void setItsWindow(FWindow* window);
    // The control's document: an FDocument bound to the pane, made when the
    // control opens.
    fw::Ref<FTDocument> Event_NewDocument();
    // Every content change: XChanged, the window's style panel refreshed
    // soon (SetStyles), the keyboard focus to the pane.
    void Event_TextChanged();
    // The control's offsets come vertical first; the window's ruler takes
    // them horizontal first and follows the horizontal one.
    void Event_ScrollChanged(std::int64_t vertical, std::int64_t horizontal);
    // The control's press: with the focus, the host's MouseDown decides
    // (true consumes the press: no caret move, no drag), then locForbidden
    // for the drag's first point; without the focus the press only focuses
    // the pane.
    bool Event_ControlMouseDown(int x, int y);
    // Each drag step asks the host's locForbidden first; true drops the step.
    void callMouseDrag(std::int64_t x, std::int64_t y) override;
    // Where the control would show its I-beam the pane shows itsMouseCursor
    // (the control's default when none); every other shape as asked.
    void setMouseCursor(const std::optional<QCursor>& cursor) override;
    // The pointer from a cursor code (GeneralU::CursorSet): kept in
    // itsMouseCursor, none for a code without a cursor.
    void SetCursor(int code);
    // The pane's File and Edit commands; each is handled (true).
    bool _FilePrint_Action();
    // Nothing while the host forbids Select All.
    bool _EditSelectAll_Action();
    // Undo (or Redo) of the pane, told to a screen reader by the step's
    // name ("Undone: Typing").
    bool undoOrRedo(bool redo);
    bool _FileSaveAs_Action();
    bool _FileSave_Action();
    // The structural dump of the whole document to the log.
    bool _DebugA_Action();
    // The selected text at half opacity.
    bool _DebugB_Action();
    // The page background colour and the plain text, also before the pane
    // opens: black and "" then, and setting them does nothing.
    fw::Color BackColor() const override;
    void setBackColor(fw::Color c) override;
    QString itsText() const;
    // Places the style panel horizontally over the pane (CentredPanelLeft);
    // nothing while the window has not made its panel (null).
    void CentreStylesDialog(QWidget* panel);
    // The invisible characters and the pilcrows shown, with the margin
    // guides, or all hidden: the style panel's box, or the setting a
    // document restores.
    void showInvisibleMarks(bool on);
    // The panel's left edge for a view mode, the pane's, the panel's and the
    // window's widths: centred over the pane, kept inside the window's room
    // in page and normal view, never further left than -138.
    static int CentredPanelLeft(int mode, double paneWidth, double panelWidth, double windowWidth);
    // Ctrl+Up and Ctrl+Down: the paragraph come to is told to a screen
    // reader, which reads a paragraph move as it reads no other.
    void handleUpArrowKey() override;
    void handleDownArrowKey() override;
protected:
    // Qt focuses a control on the press itself, before the press arrives:
    // such a focus counts as not yet had, so that press only focuses.
    void focusInEvent(QFocusEvent* e) override;
    // A report finalized while unshown is laid out before its first paint.
    void showEvent(QShowEvent* e) override;
private:
    QPointer<FWindow> wrFWindow;
    bool focusedByPress_ = false;
    bool layoutPending_ = false;
    bool showsStart_ = false;
    // The caret where Finalize leaves it: the start or the end.
    void placeFinalCaret();
    void tellParagraphMove();
public:

    // --- paragraph margins, page breaks, printing, page decoration ---------------------------
    // Which of the five margin values a change applies (ORed into its mask);
    // a value whose bit is clear leaves that attribute as it is.
    enum MarginMask : int {
        MarginIndent = 1,
        MarginLeft = 2,
        MarginRight = 4,
        MarginBefore = 8,
        MarginAfter = 16,
    };
    // First-line indent, left and right margin, space before and after
    // (inches) of the paragraphs first … last (document indices from 0, the
    // walk ending at the first index without a paragraph), of one paragraph,
    // or of the selected paragraphs (the caret's when nothing is selected),
    // only for the values the mask marks, as one undoable step "Paragraph
    // Margins". Margins that leave no room on the page (the indent, left and
    // right taking part whatever the mask) change nothing and record nothing.
    void changeParagraphMargins(std::int64_t firstIndex, std::int64_t lastIndex, double indent, double left,
                                double right, double before, double after, int mask);
    void changeParagraphMargins(const fw::Ref<FTParagraph>& paragraph, double indent, double left, double right,
                                double before, double after, int mask);
    void changeParagraphMargins(double indent, double left, double right, double before, double after, int mask);
    using FormattedText::changeParagraphMargins;
    // Sets or clears the page-break flag of the paragraph that holds the
    // selection's start (or the caret), as one undoable step "Page Break".
    void changePageBreaks(bool flag);
    // File › Print: the application's saved page setup, a question when the
    // printer's page differs from the document's by more than a point, the
    // print dialog (proposing a PDF beside the document when no printer is
    // installed), then every chosen page in page view with the pane's page
    // margins. View mode, margins and the update setting are given back on
    // every path.
    void DoPrint();
    // Draws the page decoration on a page drawn in page view: the window's
    // title centred above the top margin, "Saved <date>" (or "Not saved")
    // left and "Page n of m" right below the bottom margin, each as the
    // document window's style panel switches it on. Nothing outside page
    // view or outside a document window.
    void Event_PostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale);
    // The decoration's three texts for the page (index from 0) as the
    // switches ask: the window's title, "Saved yyyy-MM-dd HH:mm:ss" from the
    // file's modification time or "Not saved", "Page n of m"; empty where
    // switched off.
    struct PageDecoration {
        QString title, saved, page;
    };
    PageDecoration pageDecoration(std::int64_t pageIndex, bool title, bool time, bool page) const;
    // The same for any window's title, file and page count (the script
    // pane's decoration is this one).
    static PageDecoration decorationTexts(const QString& windowTitle, const fw::FolderItem& file,
                                          std::int64_t pageIndex, std::int64_t pages, bool title, bool time,
                                          bool page);
    // Draws the texts in g's current font and colour: the title centred
    // between the left and right edges above the top line, the save time at
    // the left and the page number at the right below the bottom line.
    static void drawDecoration(fw::Graphics& g, const PageDecoration& texts, double top, double left, double bottom,
                               double right);
    // Where the print dialog proposes the PDF when no printer is installed:
    // "<title>.pdf" beside the document's file, or in Documents
    // (FileU::ProposedFile).
    fw::FolderItem proposedPdfFile() const;
    // The page setup a print starts from: with a printer, the application's
    // (which may ask once); without, the stored one or the defaults. A
    // stored setup that does not read is logged and leaves the defaults.
    static void loadPrintSetup(fw::PrinterSetup& setup, bool printers);

private:
    // The style panel's decoration switches; false outside a document window.
    bool decorationSwitches(bool& title, bool& time, bool& page) const;
    // Calls `write` with the document as a file holds it (the window's
    // state in its tag, the page margins), the pane's view back afterwards.
    template <class Write>
    void asItPrints(const Write& write);
    // While the pane prints: the document's page as it was before, which a
    // save meanwhile (asked by a Quit from the print's box) writes, as the
    // document has the printer's printable area for its page until the
    // print ends.
    std::optional<FTUtilities::DocumentMargins> pageBeforePrint_;

protected:
    // The control's page drawing hands each page over here.
    void callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override;

public:

    // --- state ------------------------------------------------------------------------------
    // Unsaved changes: set by every change of the document's content.
    fw::ChangedFlag XChanged = false;
    // The file the document is saved to; null for none.
    fw::FolderItem itsFile;
    // What this pane last read from its file or wrote there: its Save asks
    // when the file holds anything else.
    FileU::FileNote itsFileNote;
    // The document window holding the pane; nil in any other window or once it went.
    FWindow* ItsWindow() const;

    // --- what a console host steers -------------------------------------------------------------
    // The position under a point of the control; nil where no text lies.
    fw::Ref<FTInsertionOffset> getClickIO(int x, int y) const;
    // The names of the undoable steps, oldest first.
    QStringList undoNames() const;
    // Asked on every drag step (true drops it), whether Select All stays
    // disabled, and on a press while the pane has the focus (true takes it).
    fw::Event<bool(int, int)> locForbidden{this};
    fw::Event<bool()> selallForbidden{this};
    fw::Event<bool(int, int)> MouseDown{this};

    // --- the structural dump (FAnalyzeIterator) ------------------------------------------------
    // The document's style tables (with styleTables), caret, paragraphs,
    // items, lines and checks (only the selected paragraphs with
    // selectionOnly and a selection), then the title line; with flush the
    // stream delivers and is marked unchanged. Nil stream: the log. The
    // "DebugA" command dumps everything to the log.
    void Analyze(const QString& title, bool flush, bool selectionOnly, bool styleTables, OStream* stream = nullptr);

    // --- what the document asks ---------------------------------------------------------------
    void XMLMargins(double left, double right, double top, double bottom) override;
    void XMLPageSize(double width, double height) override;
    void updateStylesEditor(std::int64_t kind) override;

    // --- saving -------------------------------------------------------------------------
    // Writes the document XML to itsFile (UTF-8 with a byte-order mark), or
    // asks for a file first (DoSaveAs). The window writes its state into the
    // document tag first; the page margins (not a view's narrow ones) go into
    // the XML, and the view mode, margins and update setting come back on
    // every path. XChanged is cleared and the file goes to the head of the
    // recent files only when the write succeeded; a failed write says why in
    // an alert.
    // True when it wrote the file.
    bool DoSave(const fw::FolderItem& file);
    void DoSave() { DoSave(itsFile); }
    // The document XML as Save writes it (before its byte-order mark): the
    // window's state in the document tag, the page margins; the pane's view
    // comes back on every path. Raises InvalidArgumentException for a number
    // no file can hold.
    QString fileXML();
    // The same text handed to `sink` in parts as it is written, never held
    // whole: what the end of a session keeps of a long document.
    void writeFileXML(const std::function<void(QStringView)>& sink);
    // Raised by the writer below when the file would not open again.
    class TooLargeToOpen : public fw::RuntimeException {
    public:
        using fw::RuntimeException::RuntimeException;
    };
    // The same, for a file: once the bytes written, the mark before them
    // counted, would pass what the reader takes, it raises TooLargeToOpen
    // (saying so in words) before the part that would pass it goes to the
    // sink. Save and the keep of a session's end write through it.
    void writeFileXMLThatOpensAgain(const std::function<void(QStringView)>& sink);
    // "The document is too large to save (more than N bytes, …)…"
    static QString documentTooLargeWords();
    // Raises TooLargeToOpen for a whole file XML that would not open again.
    static void checkOpensAgain(QStringView xml);
    // Whether a file holding this much document XML (in UTF-8), the mark
    // before it counted, would open again. A save of more is refused in an
    // alert before anything is written, the document kept changed.
    static bool savedDocumentOpensAgain(qint64 xmlBytes);
    // Asks for a ".tavrodoc" file (the window's title proposed), retitles
    // the window with the chosen name cut before its first "." and saves.
    // A save that does not come about (cancelled, refused, failed) leaves
    // the window's file and title as they were. True when it wrote the file.
    bool DoSaveAs();
    // Before the window closes: while its title shows changes, asks Save / Don't
    // Save / Cancel. True cancels the closing: on Cancel, and on Save when
    // nothing was saved after all, so that no typing is lost.
    bool CheckClose();

protected:
    FDocument& reportDocument() const override;
    void contentAppended() override { XChanged = true; }
};

} // namespace tv
