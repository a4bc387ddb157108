// The output stream into a formatted-text pane.
#include "document/FPaneStream.h"

#include "app/App.h"
#include "util/GeneralU.h"

namespace tv {

// Buffers report text and appends it to a pane as runs in the stream's current font, size, style
// and colour. Styles, mode, tabs and page size go straight to the pane, past the buffer, while
// Newln, write and WriteParagraph flush first so that earlier text keeps its place. The pane is
// looked up again in each call and tested for null, so a stream without one leaves the document
// alone.
FPaneStream::FPaneStream(FPane* pane, const QString& format, std::int64_t capacity)
    : AttributeStream(format, capacity), myFPane(pane) {
    mTextFont = App().EnsureFont(QStringLiteral("monospace"));
    mTextSize = 10;
}

// The whole buffer becomes one run with the attributes as they stand now, so text meant for the
// old attributes must be flushed before they change.
void FPaneStream::Flush() {
    if (length == 0)
        return;
    const QString text = GetString(true);
    if (FPane* pane = myFPane.data())
        pane->AppendText(text, mTextFont, double(mTextSize), mTextStyle, fw::Color::fromValue(mTextColor), QString());
    // Runs even without a pane, outside the test above.
    OStream::Flush();
}

void FPaneStream::SetBackColor(Color c) {
    FPane* pane = myFPane.data();
    if (pane && pane->BackColor().value() != c)
        pane->setBackColor(fw::Color::fromValue(c));
}

// The size is in points, as the pane's Newln takes it.
void FPaneStream::Newln(std::int64_t size) {
    Flush();
    if (FPane* pane = myFPane.data())
        pane->Newln(double(size));
}

void FPaneStream::SetChanged(bool changed) {
    if (FPane* pane = myFPane.data()) {
        pane->XChanged = changed;
        pane->Finalize();
    }
}

void FPaneStream::SetText(const QString& text) {
    if (FPane* pane = myFPane.data())
        pane->setItsText(text);
}

void FPaneStream::addCharacterStyle(const QString& name, const QList<Pair>& attributes) {
    if (FPane* pane = myFPane.data())
        pane->addCharacterStyle(name, attributes);
}

void FPaneStream::addParagraphStyle(const QString& name, const QList<Pair>& attributes) {
    if (FPane* pane = myFPane.data())
        pane->addParagraphStyle(name, attributes);
}

void FPaneStream::ensureCharacterStyle(const QString& name, const QList<Pair>& attributes) {
    if (FPane* pane = myFPane.data())
        pane->ensureCharacterStyle(name, attributes);
}

void FPaneStream::ensureParagraphStyle(const QString& name, const QList<Pair>& attributes) {
    if (FPane* pane = myFPane.data())
        pane->ensureParagraphStyle(name, attributes);
}

// A style of "+" adds the text through AppendChars, with no style of its own, and letters is then
// ignored.
void FPaneStream::write(const QString& text, const QString& characterStyle, const QString& letters) {
    Flush();
    FPane* pane = myFPane.data();
    if (!pane)
        return;
    if (characterStyle == QLatin1String("+"))
        pane->AppendChars(text);
    else
        pane->AppendText(text, characterStyle, letters);
}

void FPaneStream::WriteParagraph(const QString& paragraphStyle, const QString& text) {
    Flush();
    if (FPane* pane = myFPane.data())
        pane->newParagraph(paragraphStyle, text);
}

void FPaneStream::SetMode(std::int64_t mode) {
    if (FPane* pane = myFPane.data())
        pane->SetMode(int(mode));
}

void FPaneStream::SetDefaultTab(double distance) {
    FPane* pane = myFPane.data();
    if (pane && pane->DefaultTabStop != distance)
        pane->setDefaultTabStop(distance);
}

// Inches times 72 give points: margins 6.5 wide and 9 high return 468 and set height to 648.
// Without a pane the result is 0 and height keeps the caller's value.
double FPaneStream::GetPageSize(double& height) {
    FPane* pane = myFPane.data();
    if (!pane)
        return 0;
    height = pane->getDoc().getMarginHeight() * 72;
    return pane->getDoc().getMarginWidth() * 72;
}

void FPaneStream::Flushln(const QString& text) {
    if (FPane* pane = myFPane.data())
        pane->AppendText(text + GeneralU::gEOL, mTextFont, double(mTextSize), mTextStyle,
                         fw::Color::fromValue(mTextColor), QString());
    Finalize();
}

// Flushes first, so that the pane's own Finalize runs with the buffered text already in the
// document.
void FPaneStream::Finalize() {
    Flush();
    if (FPane* pane = myFPane.data())
        pane->Finalize();
}

} // namespace tv
