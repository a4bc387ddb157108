#pragma once
// A multi-line text area with styled text. The system's line end is CR
// (character 13): text() ends lines with CR, setText accepts CR, LF or CR LF.
// Every other character reads back as it was given (U+2028, U+2029 and the
// no-break space among them, which Qt's plain text would turn into line ends
// and spaces). Positions count characters from 0, a line end counting as
// one. Report streams append styled runs; the selection can be styled and
// aligned.
//
// The area is a plain-text view (QPlainTextEdit), which lays out only the
// lines it shows: Select All, Ctrl+End and a copy answer at once in a text of
// hundreds of thousands of lines, where a whole-document layout took
// minutes. A view still lays out a paragraph whole, so a line longer than a
// few thousand characters is held in pieces, paragraphs whose ends between
// them are marked as none of the text: they never reach its text, its
// positions or the clipboard.
#include <vector>

#include <QColor>
#include <QPlainTextEdit>

#include "framework/gui/QtControl.h"

namespace fw {

class PrinterSetup;

// The style of a run of text; empty font and size 0 keep the control's own.
struct TextStyle {
    QString font;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

class TextAreaEdit;

class TextArea : public QtControl<QPlainTextEdit> {
public:
    TextArea(QWidget* parent, const QString& name, int index = -1);

    QString text() const;
    // The characters [from, to) of text(): text() read a part at a time.
    QString textIn(int from, int to) const;
    // Replaces the whole text; the insertion point at its start.
    void setText(const QString& t);
    // Replaces the whole text and leaves the insertion point at its end,
    // where it gets to without the text being laid out: the view lays out
    // only what it shows. (A text to be read from its top is set with setText.)
    void replaceText(const QString& t);
    int textLength() const;
    void appendText(const QString& t);
    void appendStyled(const QString& t, const TextStyle& style);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelStart(int pos);
    void setSelLength(int length);
    void setSelText(const QString& t);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelTextColor(const QColor& c);
    void setSelTextFont(const QString& family);
    void setSelTextSize(int points);
    // Alignment of the paragraphs the selection touches.
    void setSelAlignment(Qt::Alignment a);
    TextStyle styleAt(int pos) const;

    // The character position nearest to (x, y) in control coordinates.
    int charPosAtXY(int x, int y) const;
    // The first visible line (0-based) and scrolling to it.
    int scrollPosition() const;
    void setScrollPosition(int line);
    int lineNumAtCharPos(int pos) const;

    // Prints the text through the print path (Printing.h): with the print
    // dialog when showDialog (false and nothing printed on cancel), on the
    // given setup or the default printer's.
    bool print(bool showDialog, PrinterSetup* setup = nullptr);

    bool readOnly() const { return qt()->isReadOnly(); }
    void setReadOnly(bool on) { qt()->setReadOnly(on); }

    // Enables the Edit menu's Undo and Redo from the text's history (which
    // the area answers), then raises EnableMenuItems.
    void Event_EnableMenuItems() override;
    // For an area whose window undoes a document of its own (the net
    // window's label and note editors edit the net): the area keeps no
    // history, so it answers neither Undo nor Redo, and their keys go to
    // the window's menu instead of the editor. The menu then names what its
    // Undo undoes and does that.
    void leaveUndoToWindow();

    Event<void()> TextChange{this};
    Event<void()> SelChange{this};
    Event<bool(const QString&)> KeyDown{this};

    // A text's line ends (CR LF, LF or CR) made the system's (CR) or Qt's (LF).
    static QString toSystemLineEnds(const QString& text);
    static QString toQtLineEnds(const QString& systemText);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Called between the slices of a long text set whole (setText,
    // replaceText) with the share of it done, from 0 to 1: an area whose
    // fill is part of long work reports there, and may throw to stop it,
    // the area then holding a part of the text, to be thrown away.
    virtual void fillGoesOn(double share) { (void)share; }

private:
    friend class TextAreaEdit;
    QTextCursor cursorFor(int start, int length) const;
    void fillText(const QString& t, bool caretAtEnd);
    void mergeSelection(const QTextCharFormat& f);
    // Notes a change of the document's characters [pos, pos + removed) into
    // added ones; true when the text differs (not only its format).
    bool noteChange(int pos, int removed, int added);
    // The document's characters as last seen, its final paragraph end included.
    QString mirror_;
    bool textChanged_ = false;
    // Set while setText puts back the text already there.
    bool sameTextSet_ = false;
    // Set while a long text goes in in slices, whose changes are noted
    // once it is whole.
    bool filling_ = false;
    bool undoLeftToWindow_ = false;
    // The document holds a marked line separator in place of a character that would end a
    // paragraph; until then the text reads straight from the document.
    bool heldBreaks_ = false;

    // Inserts a text (Qt's line ends) at the cursor in one step: characters
    // that would end a paragraph held, long lines in pieces, and no new
    // paragraph taking a piece's mark from the one it was split from.
    void insertKeeping(QTextCursor& c, const QString& qtText, const QTextCharFormat* format);
    // Positions of the text and of the document, which holds one paragraph
    // end more at each piece of a long line: a place where a piece ends and
    // the next begins is the end of the earlier piece.
    int toDocument(int pos) const;
    int toText(int documentPos) const;
    // The document's positions of the paragraph ends between the pieces of a
    // line, in order, and the same as text positions; found again after a change.
    const std::vector<int>& pieceEnds() const;
    // Some line of the document is held in pieces; until then positions are the document's.
    bool pieces_ = false;
    mutable bool pieceEndsKnown_ = false;
    mutable std::vector<int> pieceEndsInDocument_;
    mutable std::vector<int> pieceEndsInText_;
};

} // namespace fw
