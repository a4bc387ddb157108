#pragma once
// The pane of a formatted-text document window: the least report pane, over
// Qt's text edit, until the rich-text control takes its place. Reports reach
// it through the ReportPane interface (runs, paragraphs, styles by name);
// what it holds is read back as the same values.
//
//   pane->AppendText("Total\r", "DejaVu Sans", 12, "BC", fw::Color(), "");
//   pane->Newln(6);                  // 6 points of space before the last paragraph
//   pane->paragraphs()[0].format.alignment;   // Centre
//
// Sizes are points (a point is a pixel at 72 dpi); distances of paragraphs
// are kept in inches, the document's unit.
#include <QList>

#include "document/ReportPane.h"
#include "framework/core/FolderItem.h"
#include "richtext/ui/LeastFormattedText.h"
#include "text/TextParagraph.h"

namespace tv {

class FPane : public LeastFormattedText, public ReportPane {
public:
    FPane(QWidget* parent, const QString& name, int index = -1);

    void appendRun(const TextRun& run) override;
    void appendParagraph() override;
    void formatParagraph(const ParagraphFormat& change) override;
    void AppendChars(const QString& text) override;
    bool isBlank() const override;
    void setItsText(const QString& text) override;
    void Finalize() override;
    void setChanged(bool changed) override { XChanged = changed; }

    void addCharacterStyle(const QString& name, const QList<Pair>& pairs) override;
    void addParagraphStyle(const QString& name, const QList<Pair>& pairs) override;
    bool hasCharacterStyle(const QString& name) const override;
    bool hasParagraphStyle(const QString& name) const override;

    fw::Color BackColor() const override;
    void setBackColor(fw::Color c) override;
    double defaultTabStop() const override { return DefaultTabStop; }
    void setDefaultTabStop(double distance) override { LeastFormattedText::setDefaultTabStop(distance); }
    void SetMode(int mode) override;
    double marginWidth() const override { return ftDocument().getMarginWidth(); }
    double marginHeight() const override { return ftDocument().getMarginHeight(); }

    // Unsaved changes: set by every change of the document's content.
    bool XChanged = false;
    // The file the document is saved to; null for none.
    fw::FolderItem itsFile;

    // --- saving -------------------------------------------------------------------------
    // Writes the document XML to itsFile (UTF-8 with a byte-order mark), or
    // asks for a file first (DoSaveAs). XChanged is cleared only when the
    // write succeeded; a failed write says so in an alert. The file goes to
    // the head of the recent files either way.
    void DoSave();
    // Asks for a ".tavrodoc" file (the window's title proposed), retitles
    // the window with the chosen name cut before its first "." and saves.
    void DoSaveAs();
    // Before the window closes: when the document changed, asks Save / Don't
    // Save / Cancel. True cancels the closing: on Cancel, and on Save when
    // nothing was saved after all, so that no typing is lost.
    bool CheckClose();
    // Enables Undo and Redo from the document's history (which the pane
    // answers), then raises EnableMenuItems.
    void Event_EnableMenuItems() override;

    QString itsText() const;
    FormattedTextPage& getDoc() { return ftDocument(); }

    // The document's paragraphs as they stand: every format field set, and
    // each run with the style name and font name it was given.
    QList<TextParagraph> paragraphs() const;
};

} // namespace tv
