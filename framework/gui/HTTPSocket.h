#pragma once
// An asynchronous HTTP client for one request at a time, over Qt's network
// access. setFormData sets the body of the next post: the form's pairs in the
// dictionary's order, URL-encoded ("a=1&b=x%20y"). The request ends in
// exactly one event on the event loop: PageReceived with the status, the
// reply's headers and its content as UTF-8 text, or Error with Qt's network
// error number.
//
// Transfers stop after 30 seconds and replies larger than 16 MiB are cut
// off (both as errors); redirects are followed unless they lead to a less
// safe scheme; certificates are checked as Qt checks them.
//
//   class Client : public fw::HTTPSocket {
//       void Event_PageReceived(const QString& url, std::int64_t status, const Headers&, const QString& content) override;
//   };
#include <cstdint>
#include <utility>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "framework/core/Dictionary.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace fw {

class HTTPSocket : public QObject {
public:
    using Headers = QList<std::pair<QString, QString>>;

    static constexpr int kTransferTimeout = 30000;
    static constexpr qint64 kMaxReply = qint64(16) << 20;

    HTTPSocket();
    ~HTTPSocket() override;

    void setFormData(const Ref<Dictionary>& form);
    // Posts the form set last to the address; returns at once.
    void post(const QString& url);
    bool busy() const { return !reply_.isNull(); }

protected:
    virtual void Event_PageReceived(const QString& url, std::int64_t status, const Headers& headers,
                                    const QString& content) {
        (void)url, (void)status, (void)headers, (void)content;
    }
    virtual void Event_Error(std::int64_t code) { (void)code; }

private:
    void finished();

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    bool tooLarge_ = false;
};

} // namespace fw
