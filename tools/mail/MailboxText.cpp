/*
 * Splits mailbox text into messages, and each message into header, body and decoded fields.
 * SetText first brings the line ends to one form, on which the searches rely. SplitMail then takes
 * the message at pos_: FindNext looks for the next "From " line whose header block has a
 * Message-Id, GetNextMail cuts there and moves pos_, SplitHeader divides the piece, and GetField
 * reads the labels. Record and LogText give out the message taken last.
 */
#include "tools/mail/MailboxText.h"

#include "framework/core/Date.h"
#include "framework/core/Encoding.h"
#include "framework/core/Text.h"
#include "tools/mail/MailHeader.h"
#include "tools/mail/MailImport.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// The offsets below, such as h + 2 for a blank line, count a line end as one character.
const QString& eol() { return GeneralU::gEOL; }

// Whether the header block of the "From " line at `from` (up to the first
// blank line after it, or the text's end when none follows) holds a line
// "Message-Id: ". Both searches only move forward over one FindNext, so a
// run of candidates reads the text once.
class BlockTest {
public:
    explicit BlockTest(const QString& text) : t_(text) {}
    // The starting value -2 lies below any text position, so the first call searches for both; a
    // search that gave -1 is not repeated.
    bool qualifies(qsizetype from) {
        if (blank_ != kNone && blank_ < from)
            blank_ = find(eol() + eol(), from);
        if (id_ != kNone && id_ < from)
            id_ = find(eol() + QStringLiteral("Message-Id: "), from);
        const qsizetype end = blank_ < 0 ? t_.size() : blank_;
        // An id beyond the blank line stands in the body or a later message and does not count.
        return id_ >= 0 && id_ < end;
    }

private:
    static constexpr qsizetype kNone = -1;
    qsizetype find(const QString& what, qsizetype from) const {
        return MailImport::IndexIgnoringCase(t_, what, from);
    }
    const QString& t_;
    // -2: not searched yet; -1: none after the last search start.
    qsizetype blank_ = -2;
    qsizetype id_ = -2;
};

} // namespace

void MailboxText::SetText(const QByteArray& bytes) { SetText(fw::decodeText(bytes)); }

void MailboxText::SetText(const QString& text) {
    QString t = text;
    // The pair goes first; otherwise each \r\n would become two line ends and look like a blank
    // line.
    t.replace(QLatin1String("\r\n"), eol());
    t.replace(QLatin1Char('\r'), eol());
    if (eol() != QLatin1String("\n"))
        t.replace(QLatin1Char('\n'), eol());
    text_ = std::move(t);
    pos_ = 0;
}

bool MailboxText::RestBeginsWithFrom() const {
    return QStringView(text_).mid(pos_, 5).compare(QLatin1String("From "), Qt::CaseInsensitive) == 0;
}

// Counts "From " lines without the Message-Id test, so the number can exceed the messages that
// SplitMail yields.
qsizetype MailboxText::FromLinesLeft() const {
    const QString fromLine = eol() + QStringLiteral("From ");
    qsizetype n = RestBeginsWithFrom() ? 1 : 0;
    for (qsizetype f = MailImport::IndexIgnoringCase(text_, fromLine, pos_); f >= 0;
         f = MailImport::IndexIgnoringCase(text_, fromLine, f + 1))
        ++n;
    return n;
}

MailboxText::Boundary MailboxText::FindNext() const {
    const QString& t = text_;
    const qsizetype n = t.size();
    const QString fromLine = eol() + QStringLiteral("From ");
    BlockTest block(t);
    const qsizetype h = t.indexOf(eol() + eol(), pos_);
    qsizetype p;
    if (h >= 0) {
        // A qualifying "From " line right after the header's blank line: the
        // message has an empty body and keeps the blank line.
        const qsizetype after = h + 2;
        // Both offsets are `after`, so no character is dropped and SplitHeader still finds the
        // blank line that ends the header.
        if (QStringView(t).mid(after, 5).compare(QLatin1String("From "), Qt::CaseInsensitive) == 0 &&
            block.qualifies(after))
            return {after, after};
        p = after;
    } else {
        p = pos_ + 1;
    }
    while (p < n && t.at(p) == eol().at(0))
        ++p;
    const qsizetype q = p < n ? t.indexOf(eol(), p) : -1;
    p = q < 0 ? pos_ : q + 1;
    for (;;) {
        const qsizetype f = MailImport::IndexIgnoringCase(t, fromLine, p);
        if (f < 0)
            return {};
        // For "From a|Message-Id: 1||Hi|yo|From b|Message-Id: 2||x", with | as the line end, h is
        // 20, q 24 and f 27: the message ends at 27, the next starts at 28, and the line end
        // between them belongs to neither.
        if (block.qualifies(f + 1))
            return {f, f + 1};
        p = f + 5;
    }
}

void MailboxText::GetNextMail() {
    const Boundary b = FindNext();
    if (b.end >= 0) {
        body = text_.mid(pos_, b.end - pos_);
        pos_ = b.next;
    } else {
        body = text_.mid(pos_);
        pos_ = text_.size();
    }
    // The whole text is let go once the last message has been taken.
    if (IsEmpty()) {
        text_.clear();
        pos_ = 0;
    }
}

bool MailboxText::RemoveBodyPrefix(const QString& prefix) {
    // An empty prefix would match without moving `at`, and the loop below would not end.
    if (prefix.isEmpty())
        return false;
    qsizetype at = 0;
    while (at + prefix.size() <= body.size() &&
           QStringView(body).mid(at, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
        at += prefix.size();
    if (at == 0)
        return false;
    body.remove(0, at);
    return true;
}

void MailboxText::SplitHeader() {
    const qsizetype a = body.indexOf(eol() + eol());
    if (a >= 0) {
        head = body.left(a);
        body = body.mid(a + 2);
    } else {
        // Without a blank line the whole piece stays in body, and no label is found in the empty
        // head.
        head.clear();
    }
    const QString fillers[] = {eol(), QStringLiteral(" ") + eol(), QStringLiteral(">") + eol(),
                               QStringLiteral("--cut-here") + eol()};
    // A removal can uncover another filler, so the list is tried again from its start. A ">" line,
    // an empty line and then "Hi" take two passes that remove and a third that ends the loop.
    for (;;) {
        bool removed = false;
        for (const QString& f : fillers) {
            if (RemoveBodyPrefix(f)) {
                removed = true;
                break;
            }
        }
        if (!removed)
            break;
    }
}

QString MailboxText::GetField(const QString& text, const QString& label) {
    return MailImport::FieldAfter(text, label, eol());
}

void MailboxText::SplitMail() {
    GetNextMail();
    SplitHeader();
    date = GetField(head, QStringLiteral("Date: "));
    sender = MailHeader::DecodeWords(GetField(head, QStringLiteral("From: ")));
    subject = MailHeader::DecodeWords(GetField(head, QStringLiteral("Subject: ")));
}

MailRecord MailboxText::Record() const {
    const std::optional<fw::Date> parsed = fw::Date::parse(date);
    // Filled by position in the order of MailRecord; all six are strings, so a swap would still
    // compile.
    return {sender, parsed ? parsed->shortDate() : QString(), subject, head, body, date};
}

QString MailboxText::LogText() const {
    const QString& e = eol();
    return QStringLiteral("DATE") + e + date + e + QStringLiteral("FROM") + e + sender + e + QStringLiteral("SUBJECT") +
           e + subject + e + e + QStringLiteral("HEADER") + e + head + e + e + QStringLiteral("BODY") + e + body;
}

// The text is saved along with the position, because GetNextMail clears it after the last message.
MailboxText::Snapshot MailboxText::Save() const { return {text_, pos_, head, body, date, sender, subject}; }

void MailboxText::Restore(const Snapshot& s) {
    text_ = s.text;
    pos_ = s.pos;
    head = s.head;
    body = s.body;
    date = s.date;
    sender = s.sender;
    subject = s.subject;
}

} // namespace tv
