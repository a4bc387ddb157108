// The output stream into a formatted pane.
#include "document/ui/FPaneStream.h"

#include <QObject>

#include "app/App.h"
#include "util/GeneralU.h"

namespace tv {

// Turns buffered text into runs of a pane, drawn with the stream's current font, size, style and
// colour. Calls that add a line break, a styled run or a paragraph flush the buffer first, so that
// earlier text lands ahead of them; style, mode and tab calls go straight to the pane and leave
// the buffer alone. The pane is looked up afresh through pane() in each call, and a null result
// skips the pane's part.
FPaneStream::FPaneStream(ReportPane* pane, const QString& format, std::int64_t capacity)
    : AttributeStream(format, capacity),
      myPane(pane),
      myPaneObject(dynamic_cast<QObject*>(pane)),
      myPaneWatched(!myPaneObject.isNull()) {
    mTextFont = App().EnsureFont(QStringLiteral("monospace"));
    mTextSize = 10;
}

// A null myPaneObject alone is ambiguous: the pane was destroyed, or it never was a QObject.
// myPaneWatched, fixed at construction, tells them apart. An unwatched pane is returned unchecked,
// so it must outlive its use here.
ReportPane* FPaneStream::pane() const { return myPaneWatched && myPaneObject.isNull() ? nullptr : myPane; }

void FPaneStream::Flush() {
    if (length == 0)
        return;
    const QString text = GetString(true);
    if (ReportPane* p = pane())
        p->AppendText(text, mTextFont, double(mTextSize), mTextStyle, fw::Color::fromValue(mTextColor), QString());
    // Runs even without a pane, after the text has been taken.
    OStream::Flush();
}

void FPaneStream::SetBackColor(Color c) {
    ReportPane* p = pane();
    if (p && p->BackColor().value() != c)
        p->setBackColor(fw::Color::fromValue(c));
}

void FPaneStream::Newln(std::int64_t size) {
    Flush();
    if (ReportPane* p = pane())
        p->Newln(double(size));
}

void FPaneStream::SetChanged(bool changed) {
    if (ReportPane* p = pane()) {
        p->setChanged(changed);
        p->Finalize();
    }
}

void FPaneStream::SetText(const QString& text) {
    if (ReportPane* p = pane())
        p->setItsText(text);
}

void FPaneStream::addCharacterStyle(const QString& name, const QList<Pair>& attributes) {
    if (ReportPane* p = pane())
        p->addCharacterStyle(name, attributes);
}

void FPaneStream::addParagraphStyle(const QString& name, const QList<Pair>& attributes) {
    if (ReportPane* p = pane())
        p->addParagraphStyle(name, attributes);
}

void FPaneStream::ensureCharacterStyle(const QString& name, const QList<Pair>& attributes) {
    if (ReportPane* p = pane())
        p->ensureCharacterStyle(name, attributes);
}

void FPaneStream::ensureParagraphStyle(const QString& name, const QList<Pair>& attributes) {
    if (ReportPane* p = pane())
        p->ensureParagraphStyle(name, attributes);
}

void FPaneStream::write(const QString& text, const QString& characterStyle, const QString& letters) {
    // Pending text goes out in the stream's own attributes before the named style applies.
    Flush();
    ReportPane* p = pane();
    if (!p)
        return;
    if (characterStyle == QLatin1String("+"))
        p->AppendChars(text);
    else
        p->AppendText(text, characterStyle, letters);
}

void FPaneStream::WriteParagraph(const QString& paragraphStyle, const QString& text) {
    Flush();
    if (ReportPane* p = pane())
        p->newParagraph(paragraphStyle, text);
}

void FPaneStream::SetMode(std::int64_t mode) {
    if (ReportPane* p = pane())
        p->SetMode(int(mode));
}

void FPaneStream::SetDefaultTab(double distance) {
    ReportPane* p = pane();
    if (p && p->defaultTabStop() != distance)
        p->setDefaultTabStop(distance);
}

double FPaneStream::GetPageSize(double& height) {
    ReportPane* p = pane();
    // Without a pane the width is 0 and height keeps the caller's value, so set it beforehand.
    if (!p)
        return 0;
    // Inches to points: 7.5 inches become 540.
    height = p->marginHeight() * 72;
    return p->marginWidth() * 72;
}

void FPaneStream::Flushln(const QString& text) {
    if (ReportPane* p = pane())
        p->AppendText(text + GeneralU::gEOL, mTextFont, double(mTextSize), mTextStyle, fw::Color::fromValue(mTextColor),
                      QString());
    Finalize();
}

void FPaneStream::Finalize() {
    // The last run must reach the pane before it finalizes.
    Flush();
    if (ReportPane* p = pane())
        p->Finalize();
}

} // namespace tv
