#pragma once
// The least formatted-text control, over Qt's text edit, which the document
// pane stands on until it moves to the drawn control; as far as the report streams and the opening of
// documents need it so far: a styled text view over a QTextDocument with its
// document (page and named styles), the default tab-stop distance, a list of
// the undoable changes made to it, by name, and replacing or emptying the
// whole content.
//
// Reading documents is so far its least form: setXML takes the page and the
// text of the document XML's paragraphs (runs, tabs and soft returns), and
// setRTF an RTF file's paragraphs with their alignment and its runs with
// font, size, emphasis and links (pictures are not shown yet). Copy puts the
// selection on the clipboard as plain text, HTML and the engine's RTF
// ("text/rtf").
#include <optional>

#include <QPointer>
#include <QStringList>
#include <QTextEdit>

#include "framework/gui/QtControl.h"
#include "richtext/ui/FormattedTextPage.h"

namespace fw {
class ScrollBar;
}

namespace tv {

class LeastFormattedText : public fw::QtControl<QTextEdit> {
public:
    LeastFormattedText(QWidget* parent, const QString& name, int index = -1);

    // The distance between default tab stops, in inches.
    double DefaultTabStop = 0.5;
    // Records the undoable change "Default TabStop", sets the distance and
    // lays the document out again.
    void setDefaultTabStop(double distance);

    // Replaces the whole content by a text in the document XML format: the
    // root's "FTDocument" element gives the page ("pw", "ph", "lm", "rm", "tm",
    // "bm" in inches), each element child of "Paragraphs" a paragraph, whose
    // "FTStyleRun" children give their "t" texts, "FTTab" a tab and "FTSoft" a
    // line break. A blank text gives one empty paragraph. Text that is not
    // well-formed raises XMLException and leaves one empty paragraph. The undo
    // list is emptied; the insertion point goes to the start.
    void setXML(const QString& xml);
    // Replaces the whole content by what the engine's RTF reader reads
    // (paragraphs and their alignment, runs with font, size, bold, italic,
    // underline, strike-through, script level and link, tabs, line breaks;
    // pictures are passed over). Text that
    // does not start with "{\rtf" raises UnsupportedFormatException and
    // changes nothing. The undo list is emptied. RTF is bytes: the form with
    // bytes reads a file's text in the encodings the RTF names; a text is
    // read as its UTF-8 bytes.
    void setRTF(const QString& rtf);
    void setRTF(const QByteArray& rtf);
    // The whole content in the document XML format, as far as setXML reads
    // it back: the "version" texts carried from the last read, the page and
    // the default tab stop in "FTDocument", and one "FTParagraph" per
    // paragraph (its alignment in "a") holding "FTStyleRun" runs (text "t",
    // font "f", size "s"), "FTTab" and "FTSoft" items.
    QString getXML() const;
    // The selection as the engine writes it in RTF: its paragraphs, runs
    // (font, size, bold, italic, underline, strike-through, link), tabs and
    // line breaks, with the document's full header.
    QString selectionRTF() const;
    // Empties the content to one empty paragraph; the document's named styles
    // and page stay, and so does the undo list.
    void deleteAll();

    // The names of the undoable changes made so far, oldest first.
    const QStringList& undoNames() const { return undoNames_; }

    // --- what a window may steer (a script console) ------------------------------------
    // The view mode: 0 page view, 1 normal view, 2 edit view, 3 single view.
    int Mode = 1;
    // The size limit the window asks of the undo history; kept for the
    // rich-text undo manager, Qt's history here is not cut.
    int UndoLimit = 0;
    // The insertion offset at a point of the pane (pane coordinates), none
    // outside the text area.
    std::optional<int> getClickIO(int x, int y) const;
    // A backward delete at the insertion point would remove something.
    bool isDeleteOK() const;

    // Pane coordinates throughout. MouseDown and locForbidden are asked only
    // while the pane has the focus: a press on the unfocused pane focuses it
    // and goes no further when MouseDown is bound. A press that MouseDown
    // takes, or that lands where locForbidden answers true, leaves the
    // insertion point where it was.
    fw::Event<void(int, int)> MouseMove{this};
    fw::Event<void()> MouseExit{this};
    fw::Event<bool(int, int)> MouseDown{this};
    // Keys that name an editing command (the text-input layer's table,
    // "insertNewline:", "moveUp:" ...) are offered first; true keeps the
    // pane from carrying the command out.
    fw::Event<bool(const QString&)> DoCommand{this};
    fw::Event<bool(int, int)> locForbidden{this};
    // True keeps Select All from the pane (its menu item stays disabled).
    fw::Event<bool()> selallForbidden{this};
    // Asked when the pane opens: a bar answered here replaces the pane's own
    // vertical bar; the pane places it inside its right edge and drives it.
    fw::Event<fw::ScrollBar*()> GetVerticalScrollbar{this};

    void Event_Open() override;
    void Event_EnableMenuItems() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void sizeChanged() override;

    void recordUndo(const QString& name) { undoNames_.append(name); }
    FormattedTextPage& ftDocument() { return document_; }
    const FormattedTextPage& ftDocument() const { return document_; }

private:
    // Plain text, HTML and RTF of the selection to the clipboard.
    void copySelection();
    void adjustScrollbars();
    bool mousePress(QMouseEvent* e);
    QPoint toPane(const QPoint& viewportPoint) const;

    QPointer<fw::ScrollBar> vBar_;
    FormattedTextPage document_;
    QStringList undoNames_;
};

} // namespace tv
