/*
 * Shows pages in a text browser by three paths that meet in finished(): given text and local
 * addresses are set at once, web pages when their reply has come. reply_ holds the one fetch on
 * its way, and each path lets go of it before it shows or asks for something new. url_ is the
 * address of the page shown, against which clicked links are resolved, so it changes only together
 * with the page.
 */
#include "framework/gui/HTMLViewer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QDir>
#include <QFileInfo>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/gui/Desktop.h"
#include "framework/gui/Printing.h"

namespace fw {

namespace {

bool isWeb(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The browser of the viewer: resources, once restricted, come only from
// inside one folder.
class Browser : public QTextBrowser {
public:
    std::optional<QString> folder;   // canonical; empty: nothing

    // With no folder set Qt reads as it likes; with an empty one nothing is read. Otherwise the
    // name becomes a file path, and web or data addresses give nothing.
    QVariant loadResource(int type, const QUrl& name) override {
        if (!folder)
            return QTextBrowser::loadResource(type, name);
        if (folder->isEmpty())
            return {};
        QString path;
        if (name.isLocalFile())
            path = name.toLocalFile();
        else if (name.isRelative() && name.scheme().isEmpty())
            path = QDir(*folder).filePath(name.path());
        else
            return {};
        // The canonical path has its links and ".." resolved, and is empty for a file that isn't
        // there. The slash added to the folder matters: with "/a/b", "/a/b/x.png" passes while
        // "/a/bc/x.png" and "../x.png" do not.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || !canonical.startsWith(*folder + QLatin1Char('/')))
            return {};
        return QTextBrowser::loadResource(type, QUrl::fromLocalFile(canonical));
    }
};

} // namespace

void HTMLViewer::restrictResources(const QString& folder) {
    // A folder that does not exist has an empty canonical path too, so it reads nothing rather
    // than lifting the restriction.
    static_cast<Browser*>(qt())->folder = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

HTMLViewer::HTMLViewer(QWidget* parent, const QString& name, int index)
    : QtControl(parent, name, index, std::make_unique<Browser>()) {
    // The browser must not follow a click by itself, or the page would change before CancelLoad
    // was asked.
    qt()->setOpenLinks(false);
    qt()->setOpenExternalLinks(false);
    QObject::connect(qt(), &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        dispatch([&] {
            const QUrl url = url_.resolved(link);
            if (CancelLoad(url))
                return;
            // Other schemes, such as mailto:, must not reach loadURL, which throws on them.
            if (url.isLocalFile() || url.isRelative() || isWeb(url))
                loadURL(url);
            else
                Desktop::openURL(url);
        });
    });
}

HTMLViewer::~HTMLViewer() {
    dropFetch();
}

void HTMLViewer::finished(const QUrl& url) {
    const QString t = qt()->documentTitle();
    if (t != lastTitle_) {
        lastTitle_ = t;
        TitleChanged(t);
    }
    DocumentComplete(url);
}

void HTMLViewer::dropFetch() {
    if (!reply_)
        return;
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    // abort() can emit finished at once, so the reply is disconnected and reply_ emptied first;
    // otherwise fetched() would run for a dropped page, even from the destructor.
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void HTMLViewer::loadPage(const QString& html, const QUrl& base) {
    dropFetch();
    qt()->clearHistory();
    url_ = base;
    qt()->document()->setBaseUrl(base);
    qt()->setSearchPaths(base.isLocalFile() ? QStringList{base.toLocalFile()} : QStringList{});
    qt()->setHtml(html);
    finished(base);
}

void HTMLViewer::loadURL(const QUrl& url) {
    if (isWeb(url)) {
        dropFetch();
        if (!network_)
            network_ = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        reply_ = network_->get(request);
        QObject::connect(reply_, &QNetworkReply::finished, this, [this] { dispatch([this] { fetched(); }); });
        return;
    }
    // Thrown before anything is dropped: a refused address leaves the page shown and a fetch on
    // its way as they were.
    if (!url.isLocalFile() && !url.isRelative())
        throw UnsupportedFormatException(QStringLiteral("The viewer shows local and web pages only, not \"%1\"").arg(url.toString()));
    dropFetch();
    url_ = url;
    qt()->setSource(url);
    finished(url);
}

void HTMLViewer::fetched() {
    QNetworkReply* r = reply_;
    if (!r)
        return;
    reply_ = nullptr;
    r->deleteLater();
    // The reply's address is the one after redirects, so relative links resolve against where the
    // page really came from.
    const QUrl url = r->url();
    if (r->error() != QNetworkReply::NoError) {
        url_ = url;
        qt()->document()->setBaseUrl(url);
        // Both texts go in with one arg() call, so a "%2" within the address is not taken for the
        // second place.
        qt()->setHtml(QStringLiteral("<html><body><p>The page \"%1\" could not be loaded: %2</p></body></html>")
                          .arg(url.toString().toHtmlEscaped(), r->errorString().toHtmlEscaped()));
        return;
    }
    const QByteArray body = r->readAll();
    // The charset the server names, else UTF-8.
    QString html;
    const QString type = r->header(QNetworkRequest::ContentTypeHeader).toString();
    const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    // The 8 is the length of "charset=": "text/html; charset=iso-8859-1" gives "iso-8859-1". A
    // name the decoder does not know falls back to UTF-8.
    QStringDecoder decoder(at >= 0 ? type.mid(at + 8).trimmed().toLatin1().constData() : "UTF-8");
    html = decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body);
    url_ = url;
    qt()->document()->setBaseUrl(url);
    qt()->setSearchPaths({});
    if (type.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive))
        qt()->setPlainText(html);
    else
        qt()->setHtml(html);
    finished(url);
}

bool HTMLViewer::print(bool showDialog, PrinterSetup* setup) {
    return printDocument(*qt()->document(), showDialog, setup, window());
}

} // namespace fw
