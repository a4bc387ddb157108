#pragma once
// The plain text pane: a multi-line styled text area with a small document
// behaviour of its own. It keeps a changed flag (XChanged) and the file its
// text belongs to, saves the text as UTF-8 with a byte-order mark, asks the
// save question before its window closes, prints, runs its text as a script,
// answers the Edit menu's clipboard commands and keeps a text-style dialog
// up to date with its selection.
//
//   auto* pane = window->add<tv::EditPane>("txt", 4, 4, 496, 396);
//   pane->Init("first line\rsecond");   // insertion point at the end, XChanged false
//   pane->setSelStart(0); pane->setSelLength(5);
//   pane->selBold();                    // the selection's attributes, read and set
//
// The pane handles the text area's own TextChange and SelChange; a window
// binds the pane's TextChanged and SelChanged instead.
//
// Sizes are points (one point is one pixel at the framework's 72 dpi); font
// names are kept as they were given ("System", "Courier") and drawn through
// the framework's font rule.
#include <functional>

#include <QColor>
#include <QPointer>
#include <QString>

#include "framework/core/ChangedFlag.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/Window.h"
#include "text/MixedLineEnds.h"
#include "text/ui/TextDialog.h"
#include "util/FileNote.h"

namespace tv {

class cText;
class OStream;

class EditPane : public fw::TextArea, public TextStylePane {
public:
    EditPane(QWidget* parent, const QString& name, int index = -1);

    // --- document state -------------------------------------------------------------
    // The text changed since it was loaded or last saved.
    fw::ChangedFlag XChanged = false;
    // The file the text belongs to; null for a new text.
    fw::FolderItem itsFile;
    // What this pane last read from its file or wrote there: its Save asks
    // when the file holds anything else.
    FileU::FileNote itsFileNote;
    // How the file was written when it was read, kept for saving it: with a
    // byte-order mark or not, its encoding (cText::Encoding; "" is UTF-8)
    // and its line ends ("\r\n", "\n" or "\r": the file's first; a text
    // without any, and a new text, is saved in UTF-8 with LF and no mark).
    // In a file of mixed line ends each line left as it was keeps its own
    // (itsMixedLineEnds), and the others take itsLineEnds.
    bool itsBOM = false;
    QString itsEncoding;
    QString itsLineEnds = QStringLiteral("\n");
    MixedLineEnds itsMixedLineEnds;
    // The open text-style dialog, at most one per pane, is itsTextDialog
    // (from TextStylePane).

    // The text-style dialog's module installs these: the maker of a pane's
    // dialog, and the update it runs after every selection change.
    static inline std::function<fw::Window*(EditPane&)> makeTextDialog;
    static inline std::function<void(fw::Window&)> updateTextDialog;
    // The script runner installs this: runs a text as a script of that name.
    static inline std::function<void(const QString& name, const QString& source)> runScript;

    // --- the area's own attributes (the default of text without a style) --------------
    QString textFont() const { return textFont_; }
    void setTextFont(const QString& name);
    double textSize() const { return textSize_; }
    void setTextSize(double points);
    bool bold() const { return bold_; }
    void setBold(bool on);
    bool italic() const { return italic_; }
    void setItalic(bool on);
    bool underline() const { return underline_; }
    void setUnderline(bool on);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& c);
    QColor backColor() const;
    void setBackColor(const QColor& c);

    // --- the selection's attributes (of the insertion point when nothing is selected) --
    bool selBold() const;
    bool selItalic() const;
    bool selUnderline() const;
    QString selTextFont() const;
    void setSelTextFont(const QString& name) override;
    double selTextSize() const;
    QColor selTextColor() const;
    // 0 default, 1 left, 2 centre, 3 right: the paragraph of the insertion point.
    int selAlignmentCode() const;
    void setSelAlignmentCode(int code);

    // --- the same, as the text-style dialog reads and sets them ------------------------
    int SelAlignment() const override { return selAlignmentCode(); }
    void setSelAlignment(int code) override { setSelAlignmentCode(code); }
    bool SelBold() const override { return selBold(); }
    void setSelBold(bool on) override { fw::TextArea::setSelBold(on); }
    bool SelItalic() const override { return selItalic(); }
    void setSelItalic(bool on) override { fw::TextArea::setSelItalic(on); }
    bool SelUnderline() const override { return selUnderline(); }
    void setSelUnderline(bool on) override { fw::TextArea::setSelUnderline(on); }
    float SelTextSize() const override { return float(selTextSize()); }
    using fw::TextArea::setSelTextSize;
    void setSelTextSize(float points) override;
    fw::Color SelTextColor() const override { return fw::Color::fromQColor(selTextColor()); }
    using fw::TextArea::setSelTextColor;
    void setSelTextColor(fw::Color c) override { fw::TextArea::setSelTextColor(c.toQColor()); }
    QString SelTextFont() const override { return selTextFont(); }
    void SetFocus() override { qt()->setFocus(); }
    fw::Window* PaneWindow() const override { return trueWindow(); }

    // --- operations -------------------------------------------------------------------
    // Replaces the whole text, puts the insertion point at its end and clears
    // XChanged. A new text is saved as a plain text file (LF line ends, no
    // byte-order mark); a text read from a file keeps the file's mark and
    // line ends.
    void Init(const QString& text);
    void Init(const cText& source);
    // Init with the insertion point and the view at the top, as a file opened
    // to be read from its beginning: the text is not laid out past what shows.
    void InitAtTop(const cText& source);
    // The text as Save writes it: its line ends made itsLineEnds, or in a
    // file of mixed ends each unchanged line's own (the mark, itsBOM, goes
    // before it; the encoding is itsEncoding's).
    QString fileText() const;
    // fileText() handed to `put` a part of some `partLength` characters at a
    // time, never made whole: a long text is written without a copy of it.
    void writeFileText(const std::function<void(QStringView)>& put, int partLength = 1 << 20) const;
    // What writeFileText does for a text of `length` characters read a part
    // at a time through `partOf` (the characters [from, to), their lines
    // split at CR as text() gives them), with the line ends `lineEnds` and
    // `mixed`: a copy of the pane's text held elsewhere (on another thread)
    // is written as the pane's Save would. Stops between parts once `stop`
    // says so.
    static void WriteFileText(int length, const std::function<QString(int from, int to)>& partOf,
                              const QString& lineEnds, const MixedLineEnds& mixed,
                              const std::function<void(QStringView)>& put, int partLength,
                              const std::function<bool()>& stop = {});
    // Writes the text to itsFile (in itsEncoding, with the mark and line ends
    // of itsBOM and itsLineEnds), or asks for a file first; a character the
    // encoding cannot hold is asked about (EncodeForSaving). XChanged is
    // cleared only when the write succeeded, and a failed write says so in
    // an alert. True when the text was written (by a Save As chosen in a
    // question too).
    bool DoSave();
    // Asks for a file (the window's title proposed), retitles the window with
    // the chosen name cut before its first ".", binds the file and saves; a
    // save that does not come about leaves the file, what was noted of it
    // and the title as they were. True when saved.
    bool DoSaveAs();
    // Before the window closes: closes the style dialog and, while the
    // window's title shows changes, asks Save / Don't Save / Cancel. True cancels the closing: on
    // Cancel, and on Save when the text was not saved after all (the file
    // chooser was cancelled or the write failed).
    bool CheckClose();
    // Prints the styled text with the application's page setup after the print dialog.
    void DoPrint();
    // Runs the whole text as a script named after the window's title; true.
    bool DoExecute();
    // Opens the text-style dialog, at most one; `withKeys` (its menu command
    // and shortcut) brings it forward with the keyboard, its first field
    // focused, whether it was open or not.
    void OpenDialog(bool withKeys = false);
    // A contextual click opens the style dialog (true); any other false.
    bool DoClicked(int x, int y, bool contextual);
    // Selects from the start up to 10000 characters, scrolls to the top, takes the focus.
    void SetSelected();
    void SetSelected(const QString& text);
    void DoClear();
    // The height at which the text ends, by halving between 0 and the limit.
    int MeasureTextHeight(int limit) const;
    // "Text: " font size colour "  Sel: " font size colour.
    void DumpStyle(OStream& out) const;
    // The text with its line ends made CR LF ("Windows"), LF ("Unix") or CR,
    // to a file chosen in the save dialog.
    void Exportx(bool bom, const QString& lineEnds);

    // --- menu commands the pane answers while it has the focus -------------------------
    bool _EditSelectAll_Action();
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();

    // --- events raised to the window --------------------------------------------------
    fw::Event<void()> SelChanged{this};
    fw::Event<void()> TextChanged{this};
    fw::Event<void()> Opened{this};
    fw::Event<void()> Closed{this};
    // The press point in pane coordinates; 0 leaves the decision to the pane,
    // 1 consumes the press, anything else lets the area handle it as usual.
    fw::Event<int(int, int)> Clicked{this};

    void Event_Open() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    virtual void Event_SelChange();
    virtual void Event_TextChange();
    // True when the press is consumed.
    virtual bool Event_MouseDown(int x, int y, bool contextual);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // A long text set whole reports its slices (WorkProgress), so that an
    // open's box shows and its Stop is heard while the text goes in.
    void fillGoesOn(double share) override;

private:
    void applyAreaFont();
    // The byte-order mark and line ends of the file the source was read from.
    void takeFileForm(const cText& source);
    QTextCharFormat selectionFormat() const;

    QString textFont_ = QStringLiteral("System");
    double textSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    QColor textColor_ = Qt::black;
};

} // namespace tv
