#pragma once
// The output stream into a formatted pane. It keeps the pending text
// attributes (letters, size, colour, font); every change of them first hands
// the text written so far to the pane in the old attributes, as one run.
// Reports also use the pane's named paragraph and character styles.
//
//   tv::FPaneStream out(pane, "-##0.00", 2000);   // monospace, 10 points, plain, black
//   out.Write("a");
//   out.SetTextSize(12);        // "a" reaches the pane at 10 points
//   out.Write("b");
//   out.Finalize();             // "b" at 12 points; the pane shows its end
//
// Style letters: "B", "I", "U", and "C", "R", "L" for the paragraph's
// alignment. Paragraph styles take their distances ("Indent", "Left",
// "Right", "Before", "After") in points; the pane keeps them in inches,
// rounded to two decimals. The stream speaks to its pane only through ReportPane (runs,
// paragraphs, styles by name) and does not own it. A pane that is a QObject
// is watched: once it is gone, flushed text goes nowhere. Text still
// buffered when the stream goes is lost.
#include <QPointer>

#include "document/ReportPane.h"
#include "text/AttributeStream.h"

namespace tv {

class FPaneStream : public AttributeStream {
public:
    FPaneStream(ReportPane* pane, const QString& format, std::int64_t capacity);

    QString className() const override { return QStringLiteral("FPaneStream"); }

    using OStream::Flush;
    using OStream::Flushln;

    void Flush() override;
    void SetBackColor(Color c) override;
    void Newln(std::int64_t size) override;
    void SetChanged(bool changed) override;
    void SetText(const QString& text) override;
    void addCharacterStyle(const QString& name, const QList<Pair>& attributes) override;
    void addParagraphStyle(const QString& name, const QList<Pair>& attributes) override;
    void ensureCharacterStyle(const QString& name, const QList<Pair>& attributes) override;
    void ensureParagraphStyle(const QString& name, const QList<Pair>& attributes) override;
    // "+" as the style name continues the pane's last run (AppendChars).
    void write(const QString& text, const QString& characterStyle, const QString& letters) override;
    void WriteParagraph(const QString& paragraphStyle, const QString& text) override;
    void SetMode(std::int64_t mode) override;
    // Only a distance that differs from the pane's reaches it (one undoable change).
    void SetDefaultTab(double distance) override;
    // The page inside its margins, in points.
    double GetPageSize(double& height) override;

    // The text and the system line end go to the pane at once, ahead of the
    // buffer; then Finalize.
    virtual void Flushln(const QString& text);
    // Flush, then the pane lays itself out and shows its end.
    virtual void Finalize();

    // The pane; null once a watched pane is gone.
    ReportPane* pane() const;

private:
    ReportPane* myPane;
    // A pane that is a QObject is watched through this.
    QPointer<QObject> myPaneObject;
    bool myPaneWatched;
};

} // namespace tv
