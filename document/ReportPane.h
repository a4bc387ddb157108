#pragma once
// What a report stream writes into: a formatted pane, spoken to in runs of
// text with their attributes, paragraphs with their formats, and character
// and paragraph styles by name. The document pane (FPane) implements it over
// its rich-text document (FDocumentReport); tests use a pane that records
// what it is told (tests/support/RecordingPane.h).
//
// The operations with the pane's own names at the top are built on the ones
// below them, unless a pane writes its document itself:
//
//   pane.AppendText("Total\r", "DejaVu Sans", 12, "BC", fw::Color(), "");
//       // appendRun("Total" bold, 12 points, black), formatParagraph(centred),
//       // appendParagraph(), formatParagraph(centred)
//   pane.Newln(6);          // formatParagraph(space before 6 points)
//   pane.Finalize();        // insertion point and view at the end
//
// Sizes are points; the distances of paragraphs and tab stops are inches, the
// document's unit.
#include <optional>
#include <utility>

#include <QList>
#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "text/ParagraphFormat.h"
#include "text/TextRun.h"

namespace tv {

class ReportPane {
public:
    using Pair = std::pair<fw::Variant, fw::Variant>;

    virtual ~ReportPane() = default;

    // A style pair's colour: a colour value, a colour text ("&h…", "&c…",
    // or the same without "&c"), or a number.
    static fw::Color colorOf(const fw::Variant& v);

    // --- writing: the same for every pane unless it writes its document itself ------------
    // Appends the text at the end of the document. Its line ends, whatever
    // their convention, break paragraphs: the first line continues the last
    // paragraph and each further line starts a new one. Each line is a run in
    // the given font, size and colour, bold, italic, underlined when the
    // letters hold "B", "I", "U" (either case); "C", "R", "L" align the
    // paragraphs it touches (centre before right before left). With a tag
    // separator, a line holding it is appended as its part between the
    // first and a second separator, and its part before the first becomes
    // the paragraph's tag.
    virtual void AppendText(const QString& text, const QString& font, double size, const QString& letters,
                            fw::Color color, const QString& tagSeparator);
    // The same in the document's character style of that name (the plain
    // style for "" or a name it does not hold) with the letters on top (a
    // whole number of 1 or more leading them is the size); a character 11
    // inside a line is a line break within the paragraph.
    virtual void AppendText(const QString& text, const QString& characterStyle, const QString& letters);
    // A new paragraph at the end (the document's only paragraph while it is
    // empty), in the named paragraph style when a name is given, holding the
    // text when it is not empty.
    virtual void newParagraph(const QString& paragraphStyle, const QString& text);
    // The last paragraph gets `size` points of space before it.
    void Newln(double size);
    // Named styles, only when the document holds no style of that name.
    virtual void ensureCharacterStyle(const QString& name, const QList<Pair>& pairs);
    virtual void ensureParagraphStyle(const QString& name, const QList<Pair>& pairs);

    // --- what each pane does its own way -------------------------------------------------
    // Appends the run to the last paragraph; an empty text adds nothing.
    virtual void appendRun(const TextRun& run) = 0;
    // Adds an empty paragraph of no style after the last one.
    virtual void appendParagraph() = 0;
    // Changes the last paragraph's format by the fields that are set.
    virtual void formatParagraph(const ParagraphFormat& change) = 0;
    // Continues the last run of the last paragraph in its attributes (an
    // empty paragraph's one empty run too). A text holding a line end or a
    // TAB, or one that follows a tab item or a soft return, is appended as
    // AppendText appends it, in the attributes of the paragraph's last run.
    virtual void AppendChars(const QString& text) = 0;
    // True while the document is one empty paragraph.
    virtual bool isBlank() const = 0;
    // Replaces the whole text by plain paragraphs; the insertion point goes to the end.
    virtual void setItsText(const QString& text) = 0;
    // Lays out and redraws, puts the insertion point at the end, shows it.
    virtual void Finalize() = 0;
    // The unsaved-changes flag, which every change of the content sets.
    virtual void setChanged(bool changed) = 0;

    // Named styles from key/value pairs, taken in list order. Character
    // keys: "Include" (what the character style of that name defines by
    // then), "Font" (a list, the first installed), "Size", "Color", "Bold",
    // "Italic", "Underline", "StrikeThrough", "Script" ("Sub", "Base",
    // "Super"), "BackColor". Paragraph styles also take "Align" ("Left"/"L",
    // "Center"/"C", "Right"/"R"; left at first), "Spacing" (a multiple of
    // the line height), "Indent", "Left", "Right", "Before", "After" (points,
    // kept as inches to two decimals), "ParaBackColor" and "TabStops" (the
    // script form, positions in points). A colour of &hFFFFFFFF is none.
    // Unknown keys and words are passed over. Keys, words and names ignore case.
    virtual void addCharacterStyle(const QString& name, const QList<Pair>& pairs) = 0;
    virtual void addParagraphStyle(const QString& name, const QList<Pair>& pairs) = 0;
    virtual bool hasCharacterStyle(const QString& name) const = 0;
    virtual bool hasParagraphStyle(const QString& name) const = 0;

    virtual fw::Color BackColor() const = 0;
    virtual void setBackColor(fw::Color c) = 0;
    // The distance between default tab stops, in inches; setting it is one undoable change.
    virtual double defaultTabStop() const = 0;
    virtual void setDefaultTabStop(double distance) = 0;
    // Selects the view mode of the pane's window (0 "Preview", 1 "No
    // pagination", 2 "No margins", 3 "No wrap").
    virtual void SetMode(int mode) = 0;
    // The page inside its margins, in inches.
    virtual double marginWidth() const = 0;
    virtual double marginHeight() const = 0;

private:
    void appendLines(const QString& text, const TextRun& attributes, std::optional<ParagraphFormat::Alignment> alignment,
                     const QString& tagSeparator);
};

} // namespace tv
