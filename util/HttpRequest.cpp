// Framing one HTTP request from bytes as they arrive.
#include "util/HttpRequest.h"

#include <algorithm>

#include <QByteArrayView>
#include <QList>

namespace tv {

namespace {

const QByteArray kEnd = QByteArrayLiteral("\r\n\r\n");

bool isToken(const QByteArray& word) {
    if (word.isEmpty())
        return false;
    for (const char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'))
            return false;
    return true;
}

bool isDigits(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 18)   // 18 digits: far above any limit, never an overflow
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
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

void HttpRequest::frameHead(std::vector<Report>& reports) {
    // Only what arrived since the last look is searched (from the bytes just
    // before it, where the end may have begun), so a head sent a byte at a
    // time costs no more than one sent at once.
    const qsizetype end = buffer_.indexOf(kEnd, std::max<qsizetype>(0, scanned_ - (kEnd.size() - 1)));
    const qsizetype headLength = end < 0 ? buffer_.size() : end + kEnd.size();
    if (headLength > kMaxHead + (end < 0 ? kEnd.size() : 0)) {
        fail(431, QStringLiteral("The request's header is longer than %1 bytes").arg(kMaxHead));
        return;
    }
    // Lines before the empty one; without the end yet, those begun so far.
    // Lines are counted as the head is split into them, at each line feed.
    const qsizetype upto = end < 0 ? buffer_.size() : end;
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
    if (end < 0)
        return;
    head_ = buffer_.left(headLength);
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
    const QList<QByteArray> lines = head_.left(head_.size() - kEnd.size()).split('\n');
    QByteArray requestLine = lines.value(0);
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    const QList<QByteArray> words = requestLine.split(' ');
    if (words.size() != 3 || !isToken(words[0]) || !words[1].startsWith('/') ||
        (words[2] != "HTTP/1.1" && words[2] != "HTTP/1.0")) {
        fail(400, QStringLiteral("The request line is not METHOD /target HTTP/1.x"));
        return false;
    }
    method_ = QString::fromLatin1(words[0]);
    target_ = QString::fromLatin1(words[1]);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            fail(501, QStringLiteral("Transfer-Encoding is not served"));
            return false;
        }
        if (name == "content-length") {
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
