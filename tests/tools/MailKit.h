#pragma once
// What the mail-archive tests share: a stream that keeps what was flushed,
// fixture databases made with the sqlite3 program and read back with it, and
// message pages and mailboxes built from a few fields.
#include <QFile>
#include <QString>
#include <QStringList>

#include "support/TestSupport.h"
#include "support/ToolOutput.h"
#include "util/OStream.h"
#include "tools/mail/MailSink.h"

namespace mailtest {

class FlushedText : public tv::OStream {
public:
    FlushedText() : tv::OStream(QStringLiteral("-0"), 1000) {}
    void Flush() override { text += GetString(true); }
    QString text;
};

// Runs sqlite3 on the file (by fork and exec, which a thread sanitizer
// follows, unlike Qt's process start); its output without the last line
// end.
inline QString sqlite(const QString& path, const QString& sql) {
    const std::optional<QByteArray> ran = tvtest::toolOutput(QStringLiteral("sqlite3"), {path, sql});
    EXPECT_TRUE(ran.has_value()) << "sqlite3 " << sql.toStdString() << " did not end well";
    QString out = ran ? QString::fromUtf8(*ran) : QString();
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

// The "items" table of a mail database as stores made earlier hold it, with
// the columns the form shows: written out here, not taken from the program,
// so that a column the program renamed or dropped shows in the tests.
inline const QString kItemsTable = QStringLiteral(
    "create table items (UID text, type text, source text, date text, author text, topic text, links text, "
    "email text, sent text, received text, ID text, origauthor text, content text, codes text, notes text)");

struct Page {
    QString received = QStringLiteral("Wed, 16 Dec 2026 14:05:09 +0100");
    QString sent = QStringLiteral("Wed, 16 Dec 2026 14:00:00 +0100");
    QString name = QStringLiteral("Ann Smith");
    QString email = QStringLiteral("ann@example.org");
    QString subject = QStringLiteral("Re: &lt;plans&gt; &amp; <b>dates</b>");
    QString id = QStringLiteral("123@example.org");
    QString inreplyto = QStringLiteral("<i>122@example.org</i>");
    QString body = QStringLiteral("Hello <b>all</b> &amp; welcome\n<pre>a &lt; b</pre>\n");
};

inline QByteArray pageBytes(const Page& p) {
    const QString text = QStringLiteral("<html><head><title>x</title></head><body>\n"
                                        "<!-- received=\"%1\" -->\n<!-- sent=\"%2\" -->\n<!-- name=\"%3\" -->\n"
                                        "<!-- email=\"%4\" -->\n<!-- subject=\"%5\" -->\n<!-- id=\"%6\" -->\n"
                                        "<!-- inreplyto=\"%7\" -->\n<p>header</p>\n<!-- body=\"start\" -->\n%8"
                                        "<!-- body=\"end\" -->\n</body></html>\n")
                             .arg(p.received, p.sent, p.name, p.email, p.subject, p.id, p.inreplyto, p.body);
    return text.toUtf8();
}

// A file's bytes; none when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A mailbox of tests/tools/data.
inline QString fixture(const QString& name) { return tvtest::dataPath(QStringLiteral("../tools/data/") + name); }
inline QByteArray fixtureBytes(const QString& name) {
    QFile f(fixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Three messages as the reader's examples give them.
inline QByteArray threeMessages() {
    return QByteArray(
        "From ann@example.org Mon Jan  1 12:00:00 2024\n"
        "From: Ann <ann@example.org>\n"
        "Subject: one\n"
        "Date: Mon, 1 Jan 2024 12:00:00 +0000\n"
        "Message-Id: <1@example.org>\n"
        "\n"
        "First line\n"
        "From the start of a line inside a body\n"
        "\n"
        "From bob@example.org Tue Jan  2 12:00:00 2024\n"
        "From: Bob <bob@example.org>\n"
        "Subject: two\n"
        "Date: Tue, 2 Jan 2024 12:00:00 +0000\n"
        "Message-ID: <2@example.org>\n"
        "\n"
        "\n"
        " \n"
        ">\n"
        "--cut-here\n"
        "real text\n"
        "> quoted\n"
        "\n"
        "From cid@example.org Wed Jan  3 12:00:00 2024\n"
        "From: Cid <cid@example.org>\n"
        "Subject: three\n"
        "Date: Wed, 3 Jan 2024 12:00:00 +0000\n"
        "Message-Id: <3@example.org>\n"
        "\n"
        "last\n");
}

// A sink that keeps the records and can refuse one (its number from 1).
class RecordingSink : public tv::MailSink {
public:
    explicit RecordingSink(int failAt = 0) : failAt_(failAt) {}
    bool Begin() override {
        pending.clear();
        return true;
    }
    bool Send(const tv::MailRecord& r) override {
        if (failAt_ > 0 && int(pending.size()) + 1 == failAt_) {
            error_ = QStringLiteral("refused on purpose");
            return false;
        }
        pending.push_back(r);
        return true;
    }
    bool Commit() override {
        stored.insert(stored.end(), pending.begin(), pending.end());
        pending.clear();
        return true;
    }
    void Rollback() override { pending.clear(); }
    QString ErrorMessage() const override { return error_; }

    std::vector<tv::MailRecord> pending, stored;

private:
    int failAt_;
    QString error_;
};

} // namespace mailtest
