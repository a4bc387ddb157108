#pragma once
// The mailbox reader's text, without its window: the part of a mailbox not
// yet taken apart, and the current message split into header and body with
// its "Date: ", "From: " and "Subject: " values.
//
// A message ends before a line end that follows the first non-empty line of
// its body and is followed by a "From " line whose header block (up to the
// next blank line) holds "Message-Id: "; a header whose blank line is
// followed directly by such a line ends a message with an empty body. Every
// line end of the file (LF, CR LF or CR) is read as GeneralU::gEOL. A
// "From " line whose header block holds no "Message-Id: " begins no message,
// however much it looks like a mailbox's separator line: the mail analysis
// window takes every "From " record apart (cText::NextMBoxItem), this reader
// only messages that carry their own id. The sender and subject are decoded (MailHeader); the
// head stays as written.
//
//   tv::MailboxText m;
//   m.SetText(bytes);
//   while (!m.IsEmpty()) { m.SplitMail(); use(m.sender, m.subject, m.body); }
#include <QByteArray>
#include <QString>

#include "tools/mail/MailSink.h"

namespace tv {

class MailboxText {
public:
    // The file's bytes as text, every line end made gEOL.
    void SetText(const QByteArray& bytes);
    void SetText(const QString& text);
    // No message is left.
    bool IsEmpty() const { return pos_ >= text_.size(); }
    // The part not yet taken apart (a copy: for tests and the log).
    QString Rest() const { return text_.mid(pos_); }
    // Its length, without the copy.
    qsizetype RestSize() const { return text_.size() - pos_; }

    // How many lines of the rest begin with "From " (ignoring case), and
    // whether its first line does: the lines that would begin a message if
    // every "From " line did.
    qsizetype FromLinesLeft() const;
    bool RestBeginsWithFrom() const;

    // Where the first message of the rest ends.
    struct Boundary {
        qsizetype end = -1;   // the message is text_[pos_, end); -1: it is all the rest
        qsizetype next = -1;  // where the rest then starts
    };
    Boundary FindNext() const;
    // Moves the next message into body.
    void GetNextMail();
    // Splits body into head and body and drops filler lines from the body's start.
    void SplitHeader();
    // Removes the prefix from body's start as often as it stands there; true
    // when it removed one.
    bool RemoveBodyPrefix(const QString& prefix);
    // GetNextMail, SplitHeader and the three values.
    void SplitMail();
    // The value after the first label (ignoring case) up to the line end.
    static QString GetField(const QString& text, const QString& label);
    // The current message as the reader sends it.
    MailRecord Record() const;
    // The current message as the log shows it.
    QString LogText() const;

    // Everything, to put back after a failed run.
    struct Snapshot {
        QString text;
        qsizetype pos = 0;
        QString head, body, date, sender, subject;
    };
    Snapshot Save() const;
    void Restore(const Snapshot& s);

    QString head;
    QString body;
    QString date;
    QString sender;
    QString subject;

private:
    QString text_;
    qsizetype pos_ = 0;
};

} // namespace tv
