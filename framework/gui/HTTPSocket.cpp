/*
 * Posts a form and turns the reply's end into one of two virtual events. setFormData keeps the
 * encoded body, which every later post sends again until it is replaced; post starts the transfer,
 * and finished() sorts its outcome. reply_ marks the request under way and is emptied before an
 * event is raised, so a handler may post again.
 */
#include "framework/gui/HTTPSocket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "framework/core/Codecs.h"

namespace fw {

HTTPSocket::HTTPSocket() : manager_(new QNetworkAccessManager(this)) {
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HTTPSocket::~HTTPSocket() {
    if (reply_)
        reply_->abort();
}

void HTTPSocket::setFormData(const Ref<Dictionary>& form) {
    QString body;
    // A null form gives an empty body.
    for (qsizetype i = 0; form && i < form->count(); ++i) {
        if (i > 0)
            body += QLatin1Char('&');
        body += encodeURLComponent(form->key(i).toString()) + QLatin1Char('=')
                + encodeURLComponent(form->value(form->key(i)).toString());
    }
    body_ = body.toUtf8();
}

void HTTPSocket::post(const QString& url) {
    // Aborting ends the older request through finished(), so its Error is raised before the new
    // one starts.
    if (reply_)
        reply_->abort();
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(kTransferTimeout);
    tooLarge_ = false;
    QNetworkReply* reply = manager_->post(request, body_);
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // Exactly 16 MiB (16777216 bytes) still passes. The flag is set before abort(), which can
        // run finished() at once, where it is read.
        if (received > kMaxReply && !tooLarge_) {
            tooLarge_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this] { finished(); });
}

void HTTPSocket::finished() {
    QNetworkReply* reply = reply_.data();
    if (!reply)
        return;
    reply_.clear();
    reply->deleteLater();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply with a status is a page, whatever the status; a transfer that
    // failed (Qt's numbers below 100: connection, time-out, cancelled, TLS)
    // or brought no status is an error.
    if (tooLarge_ || !status.isValid() || (error > QNetworkReply::NoError && error < 100)) {
        Event_Error(tooLarge_ ? std::int64_t(QNetworkReply::OperationCanceledError) : std::int64_t(error));
        return;
    }
    Headers headers;
    for (const auto& [name, value] : reply->rawHeaderPairs())
        headers.append({QString::fromLatin1(name), QString::fromLatin1(value)});
    Event_PageReceived(reply->url().toString(), status.toLongLong(), headers, QString::fromUtf8(reply->readAll()));
}

} // namespace fw
