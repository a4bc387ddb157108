#pragma once
// Shows HTML (no scripting) in a QTextBrowser. loadPage shows a text with a
// base for relative addresses; loadURL shows a local file. A click on a link
// raises CancelLoad (true keeps the page); local pages are followed, other
// addresses go to the desktop (only the schemes it allows).
#include <QTextBrowser>
#include <QUrl>

#include "framework/gui/QtControl.h"

namespace fw {

class HTMLViewer : public QtControl<QTextBrowser> {
public:
    HTMLViewer(QWidget* parent, const QString& name, int index = -1);

    void loadPage(const QString& html, const QUrl& base = {});
    void loadURL(const QUrl& url);
    QString title() const { return qt()->documentTitle(); }

    Event<void(const QString&)> TitleChanged{this};
    Event<void(const QUrl&)> DocumentComplete{this};
    Event<bool(const QUrl&)> CancelLoad{this};

private:
    QString lastTitle_;
    void finished(const QUrl& url);
};

} // namespace fw
