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

#include <QList>
#include <QString>

#include "document/ReportPane.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "text/TextParagraph.h"

namespace tv {

class FDocument;
class FTParagraph;
class FTStyled;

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
    void styleRun(FTStyled& item, const FTParagraph& paragraph, const TextRun& run) const;
};

} // namespace tv
