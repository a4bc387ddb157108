// The output stream into a plain text pane.
#include "text/ui/EditPaneStream.h"

#include <algorithm>
#include <cmath>

#include <QScrollBar>

#include "framework/core/Color.h"
#include "framework/core/Text.h"

namespace tv {

namespace {

QColor toQColor(OStream::Color c) { return fw::Color::fromValue(c).toQColor(); }
OStream::Color fromQColor(const QColor& c) { return fw::Color::fromQColor(c).value(); }

} // namespace

EditPaneStream::EditPaneStream(EditPane* pane, const QString& format, std::int64_t capacity)
    : AttributeStream(format, capacity), myEditPane(pane) {
    // Without a pane the pending attributes stay as the base class set them.
    if (!pane)
        return;
    if (pane->bold())
        mTextStyle += QLatin1Char('B');
    if (pane->italic())
        mTextStyle += QLatin1Char('I');
    if (pane->underline())
        mTextStyle += QLatin1Char('U');
    mTextFont = pane->textFont();
    // The fraction is dropped, so a pane set to 12.75 points gets its streamed text in 12: Flush
    // finds 12.75 at the insertion point and sets the pending size.
    mTextSize = static_cast<std::int64_t>(std::trunc(pane->textSize()));
    mTextColor = fromQColor(pane->textColor());
}

void EditPaneStream::Flush() {
    EditPane* pane = myEditPane.data();
    if (!pane) {
        OStream::Flush();
        return;
    }
    const int n = pane->textLength();
    // Moved first, because the attributes below are read and set at the insertion point and must
    // hold where the text goes in.
    if (pane->selStart() != n || pane->selLength() != 0)
        pane->setSelStart(n);
    if (pane->selBold() != HasLetter(mTextStyle, 'B'))
        pane->setSelBold(HasLetter(mTextStyle, 'B'));
    if (pane->selItalic() != HasLetter(mTextStyle, 'I'))
        pane->setSelItalic(HasLetter(mTextStyle, 'I'));
    if (pane->selUnderline() != HasLetter(mTextStyle, 'U'))
        pane->setSelUnderline(HasLetter(mTextStyle, 'U'));
    if (!fw::sameText(pane->selTextFont(), mTextFont))
        pane->setSelTextFont(mTextFont);
    if (pane->selTextSize() != double(mTextSize))
        pane->setSelTextSize(int(mTextSize));
    if (fromQColor(pane->selTextColor()) != mTextColor)
        pane->setSelTextColor(toQColor(mTextColor));
    const QString text = GetString(true);
    // With nothing buffered the attributes above are still set, which Newln relies on.
    if (!text.isEmpty())
        pane->setSelText(text);
    // Scrolled as far as it goes: the last lines show. (Scrolling to a line
    // number past the end would walk every paragraph at each flush.)
    QScrollBar* bar = pane->qt()->verticalScrollBar();
    bar->setValue(bar->maximum());
    OStream::Flush();
    // Runs for an empty text too, but not once the pane is gone, since that case returned above.
    if (onWritten)
        onWritten(text);
}

void EditPaneStream::SetBackColor(Color c) {
    EditPane* pane = myEditPane.data();
    // Takes effect at once without a flush: the background belongs to the whole pane, not to a run
    // of text.
    if (pane && fromQColor(pane->backColor()) != c)
        pane->setBackColor(toQColor(c));
}

void EditPaneStream::Newln(std::int64_t size) {
    // Puts the buffered text before the line end and leaves the insertion point in the pending
    // size, which is read below.
    Flush();
    EditPane* pane = myEditPane.data();
    if (!pane)
        return;
    const auto s = static_cast<std::int64_t>(std::trunc(pane->selTextSize()));
    if (size != s)
        pane->setSelTextSize(int(size));
    pane->setSelText(Myeol);
    // Only the line end keeps the given size: with 12 pending, Newln(6) inserts it in 6 and goes
    // back to 12.
    pane->setSelTextSize(int(s));
    // Scrolls to the new line and reports it through onWritten.
    Flush();
}

void EditPaneStream::SetChanged(bool changed) {
    if (EditPane* pane = myEditPane.data())
        pane->XChanged = changed;
}

void EditPaneStream::SetText(const QString& text) {
    // Buffered text is not touched; it follows the new text at the next flush.
    if (EditPane* pane = myEditPane.data())
        pane->setText(text);
}

void EditPaneStream::Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd) {
    EditPane* pane = myEditPane.data();
    if (!pane)
        return;
    // The pane holds every line end as one character (CR), whatever was written.
    const QString t = pane->text();
    const std::int64_t len = t.size();
    // Only text already in the pane counts. The slack spares a cut at every call.
    if (keep + slack >= len)
        return;
    std::int64_t c = len - keep;
    if (atLineEnd) {
        // The search starts at the last character to be cut, so a cut already ending a line stays
        // put. With 25001 characters and 20000 to keep, c is 5001: a CR at 5000 leaves it so, one
        // at 5040 makes it 5041. With no CR from there on, the whole text goes.
        const qsizetype at = t.indexOf(QChar(13), qsizetype(std::max<std::int64_t>(c - 1, 0)));
        c = at >= 0 ? std::int64_t(at) + 1 : len;
    }
    pane->setSelStart(0);
    pane->setSelLength(int(c));
    pane->setSelText(QString());
    pane->setSelStart(pane->textLength());
}

} // namespace tv
