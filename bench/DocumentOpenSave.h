#pragma once
// Opening a ".tavrodoc" file into a document window the way the application
// does (read whole, kind judged, document XML read, window state restored,
// shown), up to its first page composed and painted, then saving it; and Qt
// doing the like with the same text as HTML: QTextDocument::setHtml, its
// layout and first page painted, toHtml written to a file. What the document
// benchmark times warm in its own process and, through tavro_bench_once, as
// the first open in a fresh process.
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include "app/App.h"
#include "bench/BenchFolders.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/FolderItem.h"
#include "util/cText.h"

namespace tavrobench {

// The application's folders in a temporary folder, so that saving (which
// puts the file at the head of the recent files) writes nothing of the user's.
inline void ensureDocumentFolders() {
    static QTemporaryDir dir;
    static bool done = false;
    if (done)
        return;
    done = true;
    tavrobench::useFoldersIn(tv::App(), dir.path());
}

// The document window opened on the file, first page painted, saved to `out`.
struct OpenSaveWindow {
    tv::FWindow* window = nullptr;

    OpenSaveWindow(const QString& path, const QString& out) {
        ensureDocumentFolders();
        tv::cText text(fw::FolderItem::fromNativePath(path));
        window = dynamic_cast<tv::FWindow*>(tv::App().OpenDoc(text, 1));
        if (!window)
            return;
        tv::FPane* pane = window->ftc();
        pane->updateDisplay(true, true);
        pane->repaint();
        pane->itsFile = fw::FolderItem::fromNativePath(out);
        pane->DoSave();
    }
    ~OpenSaveWindow() { delete window; }
    OpenSaveWindow(const OpenSaveWindow&) = delete;
    OpenSaveWindow& operator=(const OpenSaveWindow&) = delete;
    bool ok() const { return window && !window->ftc()->XChanged; }
};

// Qt's document read from the HTML, laid out, its first page painted, and
// its HTML written to `out`.
struct QtOpenSave {
    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
    bool written = false;

    QtOpenSave(const QString& path, const QString& out) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return;
        doc->setUndoRedoEnabled(false);
        doc->setPageSize(QSizeF(612, 792));
        doc->setHtml(QString::fromUtf8(in.readAll()));
        doc->documentLayout()->documentSize();   // lays the whole document out, as paging needs
        QImage page(612, 792, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        doc->drawContents(&painter, QRectF(0, 0, 612, 792));
        painter.end();
        QFile f(out);
        written = f.open(QIODevice::WriteOnly) && f.write(doc->toHtml().toUtf8()) >= 0;
    }
    bool ok() const { return written; }
};

} // namespace tavrobench
