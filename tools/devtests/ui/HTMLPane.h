#pragma once
// The pane of the HTML window: a viewer that keeps the HTML text it was
// asked to show (what Save As writes) and notices when the viewer has moved
// on to another page, after which the pane can no longer be saved. Pictures
// and style sheets come only from inside the folder of the page's base.
#include <QNetworkReply>
#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/gui/HTMLViewer.h"

namespace tv {

class cText;

class HTMLPane : public fw::HTMLViewer {
public:
    HTMLPane(QWidget* parent, const QString& name, int index = -1);

    // The most windows one window's pages may open.
    static constexpr int kMaxNewWindows = 20;

    // Shows the text, its relative addresses read against the base (a file
    // or a folder; null: none), and keeps it for Save As.
    void Load(const QString& html, const fw::FolderItem& base);
    void Load(const cText& source, const fw::FolderItem& base);
    // A document completed: the first after Load is the loaded page, any
    // other means the pane has moved on.
    void Loaded(const QString& url);
    // Writes the kept text into a file the user chooses (with the byte-order
    // mark), then takes its name as the window's title; a failed write is
    // reported and changes nothing.
    void SaveAs();
    // A page asks for a new window: a fresh HTML window's pane, or null once
    // this pane's window has opened kMaxNewWindows.
    HTMLPane* Event_NewWindow();

    bool mChanged = false;
    QString mURL;
    bool mFirstOpen = false;
    QString mHTML;
    fw::FolderItem mFile;
    bool mNewWindow = false;

private:
    int newWindows_ = 0;
};

} // namespace tv
