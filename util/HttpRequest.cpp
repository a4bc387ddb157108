// Framing one HTTP request from bytes as they arrive.
#include "util/HttpRequest.h"

#include <algorithm>
#include <optional>

#include <QByteArrayView>

namespace tv {

namespace {

const QByteArray kEnd = QByteArrayLiteral("\r\n\r\n");

bool isToken(QByteArrayView word) {
    if (word.isEmpty())
        return false;
    for (const char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'))
            return false;
    return true;
}

bool isDigits(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 18)   // 18 digits: far above any limit, never an overflow
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Whether a header name is `lower` in any case (ASCII letters only, as
// lowering the name would give).
bool sameLetters(QByteArrayView name, QByteArrayView lower) {
    if (name.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lower[i])
            return false;
    }
    return true;
}

struct RequestLine {
    QByteArrayView method;
    QByteArrayView target;
};

// The method and target of METHOD SP /target SP HTTP/1.0 or HTTP/1.1
// (exactly two spaces); none for any other line.
std::optional<RequestLine> requestLineWords(QByteArrayView line) {
    const qsizetype first = line.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    if (second < 0 || line.indexOf(' ', second + 1) >= 0)
        return std::nullopt;
    const QByteArrayView method = line.first(first);
    const QByteArrayView target = line.sliced(first + 1, second - first - 1);
    const QByteArrayView version = line.sliced(second + 1);
    if (!isToken(method) || !target.startsWith('/') || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return std::nullopt;
    return RequestLine{method, target};
}

// The head with every line ending in CR LF: a line feed alone gets its CR,
// so that whoever reads the head by its lines (a field's value, a script)
// finds them as a client that sends CR LF gives them. `bare` is how many
// line feeds have none (counted as the head was searched).
QByteArray withCRLF(QByteArrayView head, qsizetype bare) {
    if (bare == 0)
        return head.toByteArray();
    QByteArray out;
    out.reserve(head.size() + bare);
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == '\n' && (i == 0 || head[i - 1] != '\r'))
            out.append('\r');
        out.append(head[i]);
    }
    return out;
}

} // namespace

bool HttpRequest::IsPost() const { return method_.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0; }

void HttpRequest::fail(int status, const QString& reason) {
    state_ = State::Failed;
    status_ = status;
    reason_ = reason;
    buffer_.clear();
}

std::vector<HttpRequest::Report> HttpRequest::Feed(const QByteArray& bytes) {
    std::vector<Report> reports;
    progressed_ = false;
    if (bytes.isEmpty())
        return reports;
    if (state_ == State::Head) {
        buffer_.append(bytes);
        progressed_ = true;
        reports.push_back({QByteArray(), buffer_});
        frameHead(reports);
    } else if (state_ == State::Body) {
        takeBody(bytes, reports);
    }
    return reports;
}

void HttpRequest::ReleaseBody() {
    buffer_.clear();
    body_.clear();
}

// The request line is judged when it has ended, at its first CR or line
// feed: waiting for the empty line kept a client that sends no HTTP/1.x
// request (a bare "GET /", bytes of another protocol) until the head's
// deadline. Only the bytes not searched before are looked at, so that a line
// sent a byte at a time costs no more than one sent at once.
HttpRequest::Line HttpRequest::readRequestLine() {
    const qsizetype limit = std::min<qsizetype>(buffer_.size(), kMaxRequestLine + 1);
    qsizetype end = lineScanned_;
    while (end < limit && buffer_[end] != '\r' && buffer_[end] != '\n')
        ++end;
    lineScanned_ = end;
    if (end == limit) {
        if (buffer_.size() <= kMaxRequestLine)
            return Line::Waiting;
        fail(400, QStringLiteral("The request line goes on past %1 bytes without a line end").arg(kMaxRequestLine));
        return Line::Failed;
    }
    if (buffer_[end] == '\r') {
        if (end + 1 == buffer_.size())
            return Line::Waiting;   // its line feed may be on its way
        if (buffer_[end + 1] != '\n') {
            fail(400, QStringLiteral("The request line ends in a CR without a line feed"));
            return Line::Failed;
        }
    }
    if (!requestLineWords(QByteArrayView(buffer_).first(end))) {
        fail(400, QStringLiteral("The request line is not METHOD /target HTTP/1.x"));
        return Line::Failed;
    }
    requestLineRead_ = true;
    return Line::Read;
}

// Where the head ends (its length through the empty line); -1 while it has
// not ended or once it is refused. A line ends at a line feed, with or
// without a CR before it, so a client that ends its lines with line feeds
// alone is read as one that sends CR LF; those line feeds are counted as
// they are met, so that the head's size as Head() holds it is judged once,
// before anything is copied. Only what arrived since the last look is
// searched, and nothing past the limit: a head sent a byte at a time costs
// no more than one sent at once, and one sent whole no more than the limit.
qsizetype HttpRequest::scanHead() {
    const QByteArrayView within = QByteArrayView(buffer_).first(std::min<qsizetype>(buffer_.size(), kMaxHead + 1));
    qsizetype headLength = -1;
    for (qsizetype at = within.indexOf('\n', scanned_); at >= 0; at = within.indexOf('\n', at + 1)) {
        const bool bare = at == 0 || within[at - 1] != '\r';
        bareLineFeeds_ += bare ? 1 : 0;
        const qsizetype length = at - lineStart_ - (bare ? 0 : 1);
        lineStart_ = at + 1;
        if (length == 0) {
            headLength = at + 1;
            break;
        }
        if (++lines_ > kMaxHeadLines) {
            fail(431, QStringLiteral("The request's header has more than %1 lines").arg(kMaxHeadLines));
            return -1;
        }
    }
    scanned_ = headLength >= 0 ? headLength : within.size();
    // Not ended yet, its end lies past what came: it is longer still.
    if ((headLength >= 0 ? headLength : buffer_.size()) + bareLineFeeds_ > kMaxHead) {
        fail(431, QStringLiteral("The request's header is longer than %1 bytes").arg(kMaxHead));
        return -1;
    }
    return headLength;
}

void HttpRequest::frameHead(std::vector<Report>& reports) {
    if (!requestLineRead_ && readRequestLine() != Line::Read)
        return;
    const qsizetype headLength = scanHead();
    if (headLength < 0)
        return;
    head_ = withCRLF(QByteArrayView(buffer_).first(headLength), bareLineFeeds_);
    const QByteArray rest = buffer_.mid(headLength);
    buffer_.clear();
    if (!parseHead())
        return;
    if (!IsPost()) {
        state_ = State::Complete;   // a body such a request may carry is never read
        return;
    }
    if (contentLength_ > kMaxBody) {
        fail(413, QStringLiteral("The request's body of %1 bytes is above the limit of %2").arg(contentLength_).arg(kMaxBody));
        return;
    }
    state_ = State::Body;
    if (contentLength_ == 0) {
        state_ = State::Complete;
        return;
    }
    if (!rest.isEmpty())
        takeBody(rest, reports);
}

bool HttpRequest::parseHead() {
    // Read in place, a line at a time: a head is small, but one arrives with
    // every request. Its first line, the request line, was judged as it
    // ended; the request is named by it only now that the head is whole.
    const QByteArrayView lines = QByteArrayView(head_).first(head_.size() - kEnd.size());
    qsizetype lineEnd = lines.indexOf('\n');
    const std::optional<RequestLine> words = requestLineWords(lineEnd < 0 ? lines : lines.first(lineEnd).chopped(1));
    if (!words) {   // judged already; never so
        fail(400, QStringLiteral("The request line is not METHOD /target HTTP/1.x"));
        return false;
    }
    method_ = QString::fromLatin1(words->method);
    target_ = QString::fromLatin1(words->target);
    while (lineEnd >= 0) {
        const qsizetype from = lineEnd + 1;
        lineEnd = lines.indexOf('\n', from);
        QByteArrayView line = lines.sliced(from, (lineEnd < 0 ? lines.size() : lineEnd) - from);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView name = colon < 0 ? QByteArrayView() : line.first(colon).trimmed();
        if (name.isEmpty()) {
            fail(400, QStringLiteral("A header line has no field name and colon"));
            return false;
        }
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (sameLetters(name, "host")) {
            // Two would let the server judge one name and a script read the other.
            if (host_) {
                fail(400, QStringLiteral("The request names its host twice"));
                return false;
            }
            host_ = QString::fromLatin1(value);
        } else if (sameLetters(name, "origin") && !origin_) {
            origin_ = QString::fromLatin1(value);
        } else if (sameLetters(name, "referer") && !referer_) {
            referer_ = QString::fromLatin1(value);
        } else if (sameLetters(name, "cookie")) {
            cookies_.append(value.toByteArray());
        }
        if (sameLetters(name, "transfer-encoding")) {
            fail(501, QStringLiteral("Transfer-Encoding is not served"));
            return false;
        }
        if (sameLetters(name, "content-length")) {
            if (!isDigits(value)) {
                fail(400, QStringLiteral("Content-Length is not a number in digits"));
                return false;
            }
            const qint64 length = value.toLongLong();
            if (contentLength_ >= 0 && contentLength_ != length) {
                fail(400, QStringLiteral("Content-Length is given twice, differently"));
                return false;
            }
            contentLength_ = length;
        }
    }
    return true;
}

void HttpRequest::takeBody(const QByteArray& bytes, std::vector<Report>& reports) {
    QByteArray taken = bytes;
    if (contentLength_ >= 0)
        taken.truncate(qsizetype(std::min<qint64>(taken.size(), contentLength_ - body_.size())));
    else if (body_.size() + taken.size() > kMaxBody) {
        fail(413, QStringLiteral("The request's body is above the limit of %1 bytes").arg(kMaxBody));
        return;
    }
    if (taken.isEmpty())
        return;
    // Without a length, the body ends with the first "*=*"; it may straddle two arrivals.
    qsizetype marker = -1;
    if (contentLength_ < 0) {
        const qsizetype from = std::max<qsizetype>(0, body_.size() - 2);
        const qsizetype found = (body_.mid(from) + taken).indexOf("*=*");
        if (found >= 0) {
            marker = from + found + 3;   // the body's length through the marker
            taken.truncate(marker - body_.size());
        }
    }
    body_.append(taken);
    progressed_ = true;
    const QByteArray label = "POST(" + QByteArray::number(body_.size()) + '/' +
                             QByteArray::number(std::max<qint64>(contentLength_, 0)) + "): ";
    reports.push_back({label, taken});
    if ((contentLength_ >= 0 && body_.size() >= contentLength_) || marker >= 0)
        state_ = State::Complete;
}

} // namespace tv
