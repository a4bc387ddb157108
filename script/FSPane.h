#pragma once
// The pane of the script window: the script code field made into the
// editor of one script file. It runs its script, saves it to its file or a
// new one, prints it with a header and footer, and asks before a changed
// script's window closes.
//
//   pane->setText(source);
//   pane->HoldText();          // counts as unchanged
//   pane->DoExecute();         // prints and errors go to the Log window, the error line marked
#include <functional>

#include "framework/core/Digest.h"
#include "framework/core/FolderItem.h"
#include "document/ui/FPane.h"
#include "framework/gui/Printing.h"
#include "script/FTTavroScriptField.h"
#include "text/TextFileForm.h"
#include "util/FileNote.h"

namespace tv {

class FSWindow;

class FSPane : public FTTavroScriptField {
public:
    FSPane(QWidget* parent, const QString& name, int index = -1);

    // The file the script is saved to; null for none.
    fw::FolderItem itsFile;
    // What this pane last read from its file or wrote there: its Save asks
    // when the file holds anything else.
    FileU::FileNote itsFileNote;
    // How the file was written when it was read (its mark, encoding and
    // line ends), which Save keeps; a new script's is UTF-8 with LF and no
    // mark.
    TextFileForm itsFileForm;
    // The printer setup the print dialog starts from (the settings panel
    // makes it from the stored settings or the application's page setup).
    fw::PrinterSetup oPrinter;
    bool hasPrinterSetup = false;

    // The plain text, lines joined by CR; "" before the pane opens. Setting
    // it replaces the document's text as it stands (no trimming).
    QString itsText() const;
    void setItsText(const QString& text);
    // The page background colour; black before the pane opens.
    fw::Color BackColor() const;
    void setBackColor(fw::Color c);

    // Keeps the current text as the saved text.
    void HoldText();
    // The text is the one kept as saved, letter case counting.
    bool HoldsAsSaved(QStringView text) const { return XText.same(text); }
    // The text differs from the saved text, letter case counting. The
    // window asks a few times a second: the whole text is compared only
    // when it may have changed since the last time.
    bool TextChanged() const;
    // How often it was asked, and how often the whole text was compared
    // with the saved one.
    std::int64_t changedQueries() const { return queries_; }
    std::int64_t textComparisons() const { return comparisons_; }

    // Runs the whole text under the window's title with a fresh context:
    // prints and errors go to the Log window; a run that lasts shows a box
    // that stops it. Nothing while a run lasts. After an error the line it
    // names is marked as the error line and the Log window comes to the
    // front, its caret on the error's report. A screen reader is told how
    // the run ended (ran to its end, was stopped, an error at its line).
    void DoExecute();
    bool running() const { return running_; }
    // The script as Save writes it: with the line ends of itsFileForm (LF
    // for a new script), after its mark if it had one (the reader takes CR,
    // CRLF, LF and a mark).
    QString fileText() const;
    // fileText() handed to `put` a paragraph at a time, never made whole:
    // a long script is written without a copy of it.
    void writeFileText(const std::function<void(QStringView)>& put) const;
    // Writes fileText() to itsFile in itsFileForm's encoding (a character it
    // cannot hold asked about: EncodeForSaving), atomically, and holds it as saved;
    // a failed write says so in an alert and the script stays changed.
    // Without a file, asks for one first. True when the script was written
    // (by a Save As chosen in a question too).
    bool DoSave();
    // Asks for a ".tavroscript" file (the window's title proposed),
    // retitles the window with the chosen name cut before its first "."
    // and saves; a save that does not come about leaves the file, what was
    // noted of it and the title as they were. True when saved.
    bool DoSaveAs();
    // The print dialog (proposing "<title>.pdf" when no printer is
    // installed), then every page of a copy of the script (printCopy) in
    // page view: the pane keeps its view, its layout and its colours, and a
    // stopped print leaves it nothing to do.
    void DoPrint();
    // Before the window closes: while its title shows changes, asks Save / Don't
    // Save / Cancel. True cancels the closing: on Cancel, and on Save when
    // nothing was saved after all, so that no typing is lost.
    bool CheckClose();

    // Print, Select All, Save As, Style and Execute (but while a run
    // lasts), and Save while changed.
    void Event_EnableMenuItems() override;

    // The page decoration's three texts for a page (index from 0) as the
    // switches ask: the window's title, "Saved yyyy-MM-dd HH:mm:ss" or "Not
    // saved", "Page n of m".
    using PageDecoration = FPane::PageDecoration;
    PageDecoration pageDecoration(std::int64_t pageIndex, bool title, bool time, bool page) const;
    // Where the print dialog proposes the PDF: "<title>.pdf" beside the file
    // or in Documents.
    fw::FolderItem proposedPdfFile() const;

protected:
    void ScriptPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override;
    // Every change of the script's text moves its window's work stamp.
    void callTextChanged() override;

private:
    FSWindow* window() const;
    // The Log's caret on the first error reported after the offset `from`
    // of its text.
    void showLoggedError(int from);
    void holdSaved(const QString& text);
    // What the saved text was, kept as its digest: a long script is not
    // held a second time beside the document, and telling a change reads
    // the document's text piece by piece without making it whole.
    class SavedText {
    public:
        void hold(QStringView text) { digest_ = fw::digestOfText(text); }
        // The document's text (none: the empty text).
        void hold(const FTDocument* doc) { digest_ = digestOf(doc); }
        bool same(QStringView text) const { return fw::digestOfText(text) == digest_; }
        bool same(const FTDocument* doc) const { return digestOf(doc) == digest_; }

    private:
        static QByteArray digestOf(const FTDocument* doc);
        QByteArray digest_ = fw::digestOfText({});
    };
    SavedText XText;
    // The last comparison: of which document, at which of its content
    // stamps, and what it found.
    struct Compared {
        fw::WeakRef<FTDocument> doc;
        std::uint64_t stamp = 0;
        bool changed = false;
    };
    mutable Compared compared_;
    mutable std::int64_t queries_ = 0;
    mutable std::int64_t comparisons_ = 0;
    bool running_ = false;
};

} // namespace tv
