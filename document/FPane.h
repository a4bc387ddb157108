#pragma once
// The pane of a formatted-text document window: a formatted-text control
// that reports are appended to. Text goes in at the end of the document in
// runs (font, size, style letters, colour, or a named character style); its
// line ends, whatever their convention, become paragraph breaks: the first
// line continues the last paragraph and each further line starts a new one.
// Style letters: "B" bold, "I" italic, "U" underline, found ignoring case;
// "C", "R", "L" align the paragraph (centre before right before left).
//
//   pane->AppendText("Total\r", "DejaVu Sans", 12, "BC", fw::Color(), "");
//   pane->Newln(6);          // 6 points of space before the last paragraph
//   pane->Finalize();        // insertion point and view at the end
//
// Sizes are points (a point is a pixel at 72 dpi); distances of paragraphs
// are kept in inches, the document's unit.
#include <utility>

#include <QList>
#include <QTextBlock>

#include "framework/core/Color.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Variant.h"
#include "document/FDocument.h"
#include "richtext/FormattedText.h"

namespace tv {

class FPane : public FormattedText {
public:
    using Pair = std::pair<fw::Variant, fw::Variant>;

    FPane(QWidget* parent, const QString& name, int index = -1);

    // Runs in the given font (a name, drawn through the framework's font
    // rule), size, letters and colour. With a tag separator, a line holding
    // it is appended as its part after the separator and its part before
    // becomes the paragraph's tag.
    void AppendText(const QString& text, const QString& font, double size, const QString& letters,
                    fw::Color color, const QString& tagSeparator);
    // Runs in the document's character style of that name (the plain style
    // for "" or a name it does not hold), then the letters; a character 11
    // inside a line is a line break within the paragraph.
    void AppendText(const QString& text, const QString& characterStyle, const QString& letters);
    // Continues the last run of the last paragraph in its attributes; nothing
    // for a text holding a line end or a TAB, an empty last paragraph, or one
    // that ends in anything but a run of text.
    void AppendChars(const QString& text);
    // A new paragraph at the end (the document's only paragraph while it is
    // empty), in the named paragraph style, holding the text.
    QTextBlock newParagraph(const QString& paragraphStyle, const QString& text);
    // The last paragraph gets `size` points of space before it.
    void Newln(double size);
    // Lays out and redraws, puts the insertion point at the end, shows it.
    void Finalize();

    // Unsaved changes: set by every change of the document's content.
    bool XChanged = false;
    // The file the document is saved to; null for none.
    fw::FolderItem itsFile;
    fw::Color BackColor() const;
    void setBackColor(fw::Color c);
    // Replaces the whole text; the insertion point goes to the end.
    void setItsText(const QString& text);
    QString itsText() const;

    // Named styles from key/value pairs. Character keys: "Include" (the style
    // it starts from), "Font", "Size", "Color", "Bold", "Italic",
    // "Underline", "StrikeThrough", "Script" ("Sub", "Base", "Super"),
    // "BackColor". Paragraph styles also take "Align" ("Left"/"L",
    // "Center"/"C", "Right"/"R"; left at first), "Spacing" (a multiple of
    // the line height), "Indent", "Left", "Right", "Before", "After" (inches)
    // and "ParaBackColor". Unknown keys are passed over.
    void addCharacterStyle(const QString& name, const QList<Pair>& pairs);
    void addParagraphStyle(const QString& name, const QList<Pair>& pairs);
    // The same, only when the document holds no style of that name.
    void ensureCharacterStyle(const QString& name, const QList<Pair>& pairs);
    void ensureParagraphStyle(const QString& name, const QList<Pair>& pairs);

    // Selects the view mode of the pane's window (0 "Preview", 1 "No
    // pagination", 2 "No margins", 3 "No wrap").
    void SetMode(int mode);
    FDocument& getDoc() { return ftDocument(); }

    // --- reading a paragraph back ---------------------------------------------------------
    static QString tagOf(const QTextBlock& paragraph);
    // In inches.
    static double spaceBefore(const QTextBlock& paragraph);
    // The font name a run was given (not the family drawn).
    static QString fontNameOf(const QTextCharFormat& run);

private:
    void appendLines(const QString& text, const QTextCharFormat& runFormat, const QString& letters,
                     const QString& tagSeparator, bool lineBreaks);
};

} // namespace tv
