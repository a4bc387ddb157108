#include "framework/gui/HTMLViewer.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/Desktop.h"

namespace fw {

HTMLViewer::HTMLViewer(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    qt()->setOpenLinks(false);
    qt()->setOpenExternalLinks(false);
    QObject::connect(qt(), &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        dispatch([&] {
            const QUrl url = qt()->source().resolved(link);
            if (CancelLoad(url))
                return;
            if (url.isLocalFile() || url.isRelative())
                loadURL(url);
            else
                Desktop::openURL(url);
        });
    });
}

void HTMLViewer::finished(const QUrl& url) {
    const QString t = qt()->documentTitle();
    if (t != lastTitle_) {
        lastTitle_ = t;
        TitleChanged(t);
    }
    DocumentComplete(url);
}

void HTMLViewer::loadPage(const QString& html, const QUrl& base) {
    qt()->clearHistory();
    qt()->document()->setBaseUrl(base);
    qt()->setSearchPaths(base.isLocalFile() ? QStringList{base.toLocalFile()} : QStringList{});
    qt()->setHtml(html);
    finished(base);
}

void HTMLViewer::loadURL(const QUrl& url) {
    if (!url.isLocalFile() && !url.isRelative())
        throw UnsupportedFormatException(QStringLiteral("The viewer shows local pages only, not \"%1\"").arg(url.toString()));
    qt()->setSource(url);
    finished(url);
}

} // namespace fw
