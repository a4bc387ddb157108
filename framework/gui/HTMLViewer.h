#pragma once
// Shows HTML (no scripting) in a QTextBrowser. loadPage shows a text with a
// base for relative addresses; loadURL shows a local file at once, or fetches
// an http/https page and shows it when it has come (a newer load drops an
// older one still on its way; a page that fails shows a short message and
// raises no DocumentComplete). A click on a link raises CancelLoad (true
// keeps the page); local and web pages are followed in the viewer, other
// addresses go to the desktop (only the schemes it allows). Pictures of web
// pages are not fetched.
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "framework/gui/QtControl.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace fw {

class PrinterSetup;

class HTMLViewer : public QtControl<QTextBrowser> {
public:
    HTMLViewer(QWidget* parent, const QString& name, int index = -1);
    ~HTMLViewer() override;

    void loadPage(const QString& html, const QUrl& base = {});
    // Local files, http and https; other schemes raise UnsupportedFormatException.
    void loadURL(const QUrl& url);
    void loadURL(const QString& address) { loadURL(QUrl(address)); }
    QString title() const { return qt()->documentTitle(); }
    // The address of the page shown (or the base given with its text).
    QUrl url() const { return url_; }
    // Whether a web page is on its way.
    bool isLoading() const { return reply_ != nullptr; }

    // From now on pictures and style sheets are read only from files inside
    // this folder (absolute paths and ".." leading out of it read nothing,
    // nor does any other scheme); an empty folder reads none. Without it they
    // are read as Qt reads them.
    void restrictResources(const QString& folder);

    // Prints the page shown through the print path (Printing.h): with the
    // print dialog when showDialog (false and nothing printed on cancel).
    bool print(bool showDialog, PrinterSetup* setup = nullptr);

    Event<void(const QString&)> TitleChanged{this};
    Event<void(const QUrl&)> DocumentComplete{this};
    Event<bool(const QUrl&)> CancelLoad{this};

private:
    void finished(const QUrl& url);
    void fetched();
    void dropFetch();

    QString lastTitle_;
    QUrl url_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
};

} // namespace fw
