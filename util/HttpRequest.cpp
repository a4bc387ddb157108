// Framing one HTTP request from bytes as they arrive.
#include "util/HttpRequest.h"

#include <algorithm>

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

// The head with every line ending in CR LF: a line feed alone gets its CR,
// so that whoever reads the head by its lines (a field's value, a script)
// finds them as a client that sends CR LF gives them.
QByteArray withCRLF(const QByteArray& head) {
    qsizetype bare = 0;
    for (qsizetype i = 0; i < head.size(); ++i)
        if (head[i] == '\n' && (i == 0 || head[i - 1] != '\r'))
            ++bare;
    if (bare == 0)
        return head;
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

// Where the head ends (its length through the empty line), searching from
// `from`; -1 when it has not ended yet. A line ends at a line feed, with or
// without a CR before it, so a client that ends its lines with line feeds
// alone is read as one that sends CR LF.
qsizetype HttpRequest::headEnd(qsizetype from) const {
    for (qsizetype at = buffer_.indexOf('\n', from); at >= 0; at = buffer_.indexOf('\n', at + 1)) {
        if (at + 1 < buffer_.size() && buffer_[at + 1] == '\n')
            return at + 2;
        if (at + 2 < buffer_.size() && buffer_[at + 1] == '\r' && buffer_[at + 2] == '\n')
            return at + 3;
    }
    return -1;
}

void HttpRequest::frameHead(std::vector<Report>& reports) {
    // Only what arrived since the last look is searched (from the bytes just
    // before it, where the end may have begun), so a head sent a byte at a
    // time costs no more than one sent at once.
    const qsizetype headLength = headEnd(std::max<qsizetype>(0, scanned_ - 2));
    const bool ended = headLength >= 0;
    if ((ended ? headLength : buffer_.size()) > kMaxHead + (ended ? 0 : kEnd.size())) {
        fail(431, QStringLiteral("The request's header is longer than %1 bytes").arg(kMaxHead));
        return;
    }
    // Lines before the empty one (through the line feed that ends the last
    // of them); without the end yet, those begun so far. Lines are counted
    // as the head is split into them, at each line feed.
    const qsizetype upto = ended ? headLength - (buffer_[headLength - 2] == '\r' ? 2 : 1) - 1 : buffer_.size();
    const auto lineEndsIn = [this](qsizetype from, qsizetype to) {
        return QByteArrayView(buffer_).sliced(from, to - from).count('\n');
    };
    lineEnds_ += upto >= scanned_ ? lineEndsIn(scanned_, upto) : -lineEndsIn(upto, scanned_);
    scanned_ = upto;
    const qsizetype lines = lineEnds_ + 1;
    if (lines > kMaxHeadLines) {
        fail(431, QStringLiteral("The request's header has more than %1 lines").arg(kMaxHeadLines));
        return;
    }
    if (!ended)
        return;
    head_ = withCRLF(buffer_.left(headLength));
    const QByteArray rest = buffer_.mid(headLength);
    buffer_.clear();
    if (head_.size() > kMaxHead) {   // line feeds alone, each given its CR
        fail(431, QStringLiteral("The request's header is longer than %1 bytes").arg(kMaxHead));
        return;
    }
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
    // every request.
    const QByteArrayView lines = QByteArrayView(head_).first(head_.size() - kEnd.size());
    qsizetype lineEnd = lines.indexOf('\n');
    QByteArrayView requestLine = lineEnd < 0 ? lines : lines.first(lineEnd);
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    // METHOD SP target SP version: exactly two spaces.
    const qsizetype first = requestLine.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : requestLine.indexOf(' ', first + 1);
    const bool threeWords = second >= 0 && requestLine.indexOf(' ', second + 1) < 0;
    const QByteArrayView method = threeWords ? requestLine.first(first) : QByteArrayView();
    const QByteArrayView target = threeWords ? requestLine.sliced(first + 1, second - first - 1) : QByteArrayView();
    const QByteArrayView version = threeWords ? requestLine.sliced(second + 1) : QByteArrayView();
    if (!threeWords || !isToken(method) || !target.startsWith('/') || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        fail(400, QStringLiteral("The request line is not METHOD /target HTTP/1.x"));
        return false;
    }
    method_ = QString::fromLatin1(method);
    target_ = QString::fromLatin1(target);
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
