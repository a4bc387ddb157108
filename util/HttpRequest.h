#pragma once
// One HTTP request being framed, without a socket: bytes go in as they
// arrive, and out come the reports for the server's log, the state, and when
// the request is complete its head (request line, header lines and the empty
// line, exactly as received) and, for a POST, its body. A request it refuses
// ends in Failed with the status to answer.
//
//   HttpRequest r;
//   r.Feed("GET /x HTTP/1.1\r\nHost: a\r\n");   // Head: one report, the bytes so far
//   r.Feed("\r\n");                            // Complete, Target() "/x"
//
// Rules, each a refusal with its status:
// - the request line is METHOD SP /target SP HTTP/1.0 or HTTP/1.1; a target
//   that does not start with "/" (an absolute URL, "file:", "*") is 400;
//   it is judged as soon as it has ended, not when the head has: a line
//   that cannot be one (a bare "GET /", bytes of another protocol, a line
//   ended by a CR alone) is refused at once, and so is one that has gone on
//   past kMaxRequestLine bytes without a line end;
// - the head is at most kMaxHead bytes and kMaxHeadLines lines (431);
// - every header line is NAME: value, a name before its colon (else 400);
// - Host is given at most once (400);
// - Content-Length is digits only and, when repeated, the same (else 400);
//   one above kMaxBody is refused before any of the body is read (413);
// - Transfer-Encoding is not served (501).
// The head ends at its first empty line; a line ends at a line feed, with or
// without a CR before it (a line feed alone is given the CR in Head()).
// A POST reads exactly Content-Length bytes of body; without that header its
// body ends with the first "*=*" (the system's own forms mark their end so),
// and is refused beyond kMaxBody. Other methods read no body. Bytes after the
// request are never framed: one request per connection.
#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tv {

class HttpRequest {
public:
    static constexpr qsizetype kMaxHead = 16 * 1024;
    static constexpr qsizetype kMaxRequestLine = 8 * 1024;
    static constexpr int kMaxHeadLines = 100;
    static constexpr qint64 kMaxBody = qint64(16) << 20;

    enum class State { Head, Body, Complete, Failed };

    // What one arrival tells the log: the label ("" while the head is read,
    // "POST(n/m): " for body bytes) and the bytes (the whole buffer while the
    // head is read, the bytes just taken for a body).
    struct Report {
        QByteArray label;
        QByteArray bytes;
    };

    // Takes the bytes; the reports of this arrival, in order (a head that
    // arrives with body bytes gives two). Bytes fed after the request is
    // complete or refused are ignored (no report).
    std::vector<Report> Feed(const QByteArray& bytes);

    State state() const { return state_; }
    bool IsComplete() const { return state_ == State::Complete; }
    bool IsFailed() const { return state_ == State::Failed; }
    // The status of a refusal (400, 413, 431, 501); 0 otherwise.
    int FailStatus() const { return status_; }
    // Why, in words, for the log.
    QString FailReason() const { return reason_; }

    // The head as received, through its empty line, every line ending in
    // CR LF.
    const QByteArray& Head() const { return head_; }
    const QByteArray& Body() const { return body_; }
    QString Method() const { return method_; }
    // The request target as sent ("/index.html?x=1").
    QString Target() const { return target_; }
    bool IsPost() const;
    // The announced body length; -1 without the header.
    qint64 ContentLength() const { return contentLength_; }
    // When the state last moved forward (the caller's clock, for timeouts):
    // true when this arrival added to the head or the body.
    bool Progressed() const { return progressed_; }
    // The values of Host, Origin and Referer (the first of each, trimmed);
    // none when the head does not have the field.
    const std::optional<QString>& Host() const { return host_; }
    const std::optional<QString>& Origin() const { return origin_; }
    const std::optional<QString>& Referer() const { return referer_; }
    // The values of every Cookie field, in order, each trimmed.
    const QList<QByteArray>& Cookies() const { return cookies_; }

    // Lets go of the body's bytes once the request is answered (the head,
    // at most kMaxHead bytes, stays for the log and the script): a large body
    // would otherwise be held for as long as its reply takes to drain.
    void ReleaseBody();

private:
    enum class Line { Waiting, Read, Failed };
    Line readRequestLine();
    qsizetype scanHead();
    void frameHead(std::vector<Report>& reports);
    void takeBody(const QByteArray& bytes, std::vector<Report>& reports);
    void fail(int status, const QString& reason);
    bool parseHead();

    State state_ = State::Head;
    int status_ = 0;
    QString reason_;
    QByteArray buffer_;   // the head's bytes while it is read
    bool requestLineRead_ = false;
    qsizetype lineScanned_ = 0;     // of buffer_, the bytes searched for the request line's end
    qsizetype scanned_ = 0;         // of buffer_, the bytes searched for the head's end
    qsizetype lineStart_ = 0;       // where the line being read begins
    qsizetype lines_ = 0;           // the lines ended so far, the empty one not counted
    qsizetype bareLineFeeds_ = 0;   // line feeds without a CR before them, each given one in Head()
    QByteArray head_;
    QByteArray body_;
    QString method_;
    QString target_;
    qint64 contentLength_ = -1;
    std::optional<QString> host_;
    std::optional<QString> origin_;
    std::optional<QString> referer_;
    QList<QByteArray> cookies_;
    bool progressed_ = false;
};

} // namespace tv
