#pragma once
// The formatted-text control, as far as the report streams and the opening of
// documents need it so far: a styled text view over a QTextDocument with its
// document (page and named styles), the default tab-stop distance, a list of
// the undoable changes made to it, by name, and replacing or emptying the
// whole content.
//
// Reading documents is so far its least form: setXML takes the page and the
// text of the document XML's paragraphs (runs, tabs and soft returns), and
// setRTF the text of an RTF file; the character and paragraph formatting of
// either is not read yet.
#include <QStringList>
#include <QTextEdit>

#include "framework/gui/QtControl.h"
#include "richtext/FTDocument.h"

namespace tv {

class FormattedText : public fw::QtControl<QTextEdit> {
public:
    FormattedText(QWidget* parent, const QString& name, int index = -1);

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
    // Replaces the whole content by the text of an RTF text (paragraphs, tabs,
    // line breaks, escaped and Unicode characters; the tables of fonts, colours
    // and styles, pictures and other hidden groups are passed over). Text that
    // does not start with "{\rtf" raises UnsupportedFormatException and
    // changes nothing. The undo list is emptied.
    void setRTF(const QString& rtf);
    // The whole content in the document XML format, as far as setXML reads
    // it back: the "version" texts carried from the last read, the page and
    // the default tab stop in "FTDocument", and one "FTParagraph" per
    // paragraph (its alignment in "a") holding "FTStyleRun" runs (text "t",
    // font "f", size "s"), "FTTab" and "FTSoft" items.
    QString getXML() const;
    // Empties the content to one empty paragraph; the document's named styles
    // and page stay, and so does the undo list.
    void deleteAll();

    // The names of the undoable changes made so far, oldest first.
    const QStringList& undoNames() const { return undoNames_; }

protected:
    void recordUndo(const QString& name) { undoNames_.append(name); }
    FTDocument& ftDocument() { return document_; }
    const FTDocument& ftDocument() const { return document_; }

private:
    FTDocument document_;
    QStringList undoNames_;
};

} // namespace tv
