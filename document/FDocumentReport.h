#pragma once
// Report output written into the pane's document: the ReportPane operations
// over the paragraphs, items and style tables of an FDocument, and the
// console's prompt marker (FTag). The pane derives from it and supplies its
// document; what only a window can do (drawing, scrolling, the changed
// flag, the view mode) stays with the pane.
//
//   report.AppendText("k1\\Name? ", "Courier", 10, "", fw::Color(), "\\");
//   report.getLastParagraph()->tag.toRef<FTag>()->mLength;   // 6
//   report.paragraphs()[0].runs[0].text;                     // "Name? "
//
// Appending changes only the model: the paragraphs touched are marked dirty
// and nothing is composed until the pane finalises.
#include <cstdint>
#include <functional>

#include <QList>
#include <QString>

#include "document/ReportPane.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "text/TextParagraph.h"

namespace tv {

class FDocument;
class FTCharacterStyle;
class FTParagraph;
class FTParagraphStyle;
class FTStyled;
class FormattedTextInterface;

// What a console's prompt leaves on its paragraph (in the paragraph's tag):
// the code before the separator, and the paragraph's length right after the
// prompt was appended, where the user's answer starts. Not saved.
class FTag : public fw::Object {
public:
    FTag(const QString& code, std::int64_t length) : mCode(code), mLength(length) {}
    QString className() const override { return QStringLiteral("FTag"); }
    QString mCode;
    std::int64_t mLength = 0;
};

class FDocumentReport : public ReportPane {
public:
    // --- ReportPane over the document -------------------------------------------------------
    // The text at TABs becomes runs with a tab item between each two (empty
    // cells included), at line separators soft returns. Each run takes the
    // paragraph style's character attributes, then the named character
    // style, then the attributes the run sets; a run like the one before
    // joins it.
    void appendRun(const TextRun& run) override;
    // After the last paragraph, copying its style, attributes and stops.
    void appendParagraph() override;
    // A style (named; "" the default) first gives the paragraph every
    // attribute of that style and drops its stops and tag; a tag becomes an
    // FTag whose length is the paragraph's length now.
    void formatParagraph(const ParagraphFormat& change) override;
    void AppendChars(const QString& text) override;
    bool isBlank() const override;
    // The document's whole text replaced, one paragraph per line; the caret
    // to the end.
    void setItsText(const QString& text) override;
    void addCharacterStyle(const QString& name, const QList<Pair>& pairs) override;
    void addParagraphStyle(const QString& name, const QList<Pair>& pairs) override;
    bool hasCharacterStyle(const QString& name) const override;
    bool hasParagraphStyle(const QString& name) const override;
    // The page's background colour.
    fw::Color BackColor() const override;
    void setBackColor(fw::Color c) override;
    double marginWidth() const override;
    double marginHeight() const override;

    // --- report output into the document ---------------------------------------------------
    // Explicit attributes: each line after the first starts a paragraph that
    // copies the one before; with a separator that occurs in a line, the
    // text between its first and second occurrence is shown and the text
    // before it tags the paragraph (FTag).
    void AppendText(const QString& text, const QString& font, double size, const QString& letters, fw::Color color,
                    const QString& tagSeparator) override;
    // In the named character style; a character 11 is a soft return.
    void AppendText(const QString& text, const QString& characterStyle, const QString& letters) override;
    // The same without soft returns.
    virtual void AppendText1(const QString& text, const QString& characterStyle, const QString& letters);
    // One line's cells into the paragraph: a run per cell (empty ones
    // included) in the paragraph style's character attributes, then the
    // font, size and colour, the letters switching bold, italic and underline
    // when there are any; a tab item between each two.
    virtual void AppendTextWithTabs(const fw::Ref<FTParagraph>& p, const QString& text, const QString& font,
                                    double size, const QString& letters, fw::Color color);
    // The same in a character style (0: none); a leading number above 0 in
    // the letters is the size, and the letters only switch attributes on.
    virtual void AppendTextWithTabs(const fw::Ref<FTParagraph>& p, const QString& text, std::int64_t characterStyle,
                                    const QString& letters);
    // The line's pieces between vertical tabs, a soft return between each two.
    virtual void AppendTextWithSoftReturns(const fw::Ref<FTParagraph>& p, const QString& text,
                                           std::int64_t characterStyle, const QString& letters);
    // A fresh paragraph in the named style (the document's only, empty
    // paragraph reused), nothing copied from the one before; then the text.
    void newParagraph(const QString& paragraphStyle, const QString& text) override;
    // Always a new paragraph, copying the last one; the text, then the style.
    virtual fw::Ref<FTParagraph> newParagraph1(const QString& paragraphStyle, const QString& text);
    // A new paragraph copying the last one, unless the document is blank.
    virtual fw::Ref<FTParagraph> nextParagraph();

    // --- report styles from attribute pairs -------------------------------------------------
    // The character keys of the pairs onto the style, in list order; keys
    // ignore case, unknown keys are passed over.
    virtual void addStyleCharData(FTCharacterStyle& style, const QList<Pair>& pairs);
    // The paragraph keys; lengths are points, kept as inches to two decimals.
    virtual void addStyleParaData(FTParagraphStyle& style, const QList<Pair>& pairs);
    // The basic character styles when the document has none, and the basic
    // paragraph styles when it has none (each judged on its own).
    virtual void addBasicStyles();
    // The default paragraph style a pane gives its documents.
    static fw::Ref<FTParagraphStyle> defaultParagraphStyle(const fw::Ref<FormattedTextInterface>& control);

    // --- the pane's own, over the document ------------------------------------------------
    // Nil for a document without paragraphs.
    fw::Ref<FTParagraph> getLastParagraph() const;
    // The caret to the end of the last paragraph, bias off.
    void setInsertionEnd();
    // Selects the last paragraph from its FTag's length (0 untagged) to its end.
    void SelectLastText();
    // The caret paragraph's text after its prompt; "" in an untagged paragraph.
    QString getInput() const;
    // A backward delete goes ahead: a selection, or a caret past the prompt.
    bool isDeleteOK() const;
    // The paragraphs joined by CR.
    QString itsText() const;
    // The document's paragraphs as they stand: every format field set (the
    // style's name, "" for the default style; the tag's code), and the
    // items as runs (a tab "\t", a soft return U+2028, a picture U+FFFC),
    // neighbours of the same attributes joined.
    QList<TextParagraph> paragraphs() const;

protected:
    virtual FDocument& reportDocument() const = 0;
    // Selects the range; the pane's control also redraws.
    virtual void selectRange(std::int64_t paragraph, std::int64_t start, std::int64_t end);
    // After an append changed the document (the pane marks itself changed).
    virtual void contentAppended() {}

private:
    fw::Ref<FTParagraph> lastParagraphOrNew();
    // A paragraph after p for a following line: p's style, attributes and
    // stops, one empty run, no tag.
    fw::Ref<FTParagraph> followingParagraph(const fw::Ref<FTParagraph>& p);
    // The text's cells into p, each run and tab item in the paragraph
    // style's character attributes, then styled.
    void appendCells(FTParagraph& p, const QString& text, const std::function<void(FTStyled&)>& style);
    void appendStyledLines(const QString& text, const QString& characterStyle, const QString& letters,
                           bool softReturns);
    // The named character style and the attributes the run sets.
    void styleRun(FTStyled& item, const TextRun& run) const;
};

} // namespace tv
