// Saving a formatted document: Save, Save As and the question before a
// changed document's window closes.
//
// The file holds the document as it prints: a view other than page view lays
// the text out with narrow display margins, so for the moment of writing the
// document takes the pane's page margins and the pane counts as in page view.
// Both come back afterwards on every path, an exception included, and the
// pane's updates stay held from before the change until after the return, so
// the borrowed state is never drawn. The write is atomic: a failed one leaves
// the old file as it was, and the document stays marked changed; so does
// a document holding a number that is no finite number, which the writer
// refuses before anything is written.
#include "document/ui/FPane.h"

#include <QScopeGuard>

#include "app/App.h"
#include "document/ui/FPaneStateGuard.h"
#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/OwnFileSave.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {
// The UTF-8 byte-order mark written before the XML.
constexpr qint64 kByteOrderMarkBytes = 3;
} // namespace

bool FPane::savedDocumentOpensAgain(qint64 xmlBytes) {
    return FWindow::fitsDocumentReader(xmlBytes + kByteOrderMarkBytes);
}

template <class Write>
void FPane::asItPrints(const Write& write) {
    const auto doc = getDoc();
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The pane is not open"));
    if (FWindow* w = ItsWindow())
        w->SetPreferences();
    FPaneStateGuard kept(*this);
    // In page view the document has the page margins already: setting
    // them again would mark every paragraph for layout after each save.
    if (doc->getDisplayMargins() == pageMargins())
        Mode = Display_Mode::Page;
    else
        kept.pageView();
    // While the pane prints, the document's page is the printer's
    // printable area: the file takes the page it had before.
    const auto page = doc->getDocumentMargins();
    if (pageBeforePrint_)
        doc->docMargins = *pageBeforePrint_;
    const auto back = qScopeGuard([&] { doc->docMargins = page; });
    write(*doc);
}

QString FPane::fileXML() {
    QString xml;
    asItPrints([&](const FDocument& doc) { xml = doc.getXML(); });
    return xml;
}

void FPane::writeFileXML(const std::function<void(QStringView)>& sink) {
    asItPrints([&](const FDocument& doc) { doc.writeXML(sink); });
}

void FPane::DoSave(const fw::FolderItem& file) {
    if (file.isNull()) {
        DoSaveAs();
        return;
    }
    FileU::OwnFileSave save(file, itsFileNote, trueWindow(), [this] { DoSaveAs(); });
    if (!save.mayWrite())
        return;
    QString xml;
    try {
        xml = fileXML();
    } catch (const fw::InvalidArgumentException& e) {
        // A number the file could not hold as it is (no finite number):
        // nothing is written, the old file stays.
        GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                            e.message() + QStringLiteral(". The document stays open with its changes."),
                            trueWindow());
        return;
    }
    const QByteArray bytes = xml.toUtf8();
    // The reader refuses a file past its size before reading it, to stay safe
    // against hostile files; one this large is not written, as it would not
    // open again. The old file is left as it was.
    if (!savedDocumentOpensAgain(bytes.size())) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                            QStringLiteral("The document is too large to save (%1 bytes; at most %2): it could "
                                           "not be opened again. The document stays open with its changes.")
                                .arg(bytes.size() + kByteOrderMarkBytes)
                                .arg(FWindow::maxDocumentFileBytes()),
                            trueWindow());
        return;
    }
    const bool written = save.write([&] {
        try {
            file.writeAll(bytes, true);
            itsFileNote = FileU::NoteBytes(file, bytes, true);
            return true;
        } catch (const fw::IOException& e) {
            GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                                e.message() + QStringLiteral(". The document stays open with its changes."),
                                trueWindow());
            return false;
        }
    });
    if (!written)
        return;
    XChanged = false;
    App().RecentUpdate(file);
}

void FPane::DoSaveAs() {
    // The file holds document XML whatever name is chosen: a name of
    // another kind ("x.rtf") gets ".tavrodoc" added.
    const fw::FolderItem file = ChooseSaveAs(trueWindow(), FileTypes::TavroDoc().Name);
    if (file.isNull())
        return;
    // The chooser has asked about replacing the file chosen: the save
    // does not ask again whether another program changed it.
    itsFileNote = {};
    itsFile = file;
    DoSave(itsFile);
}

bool FPane::CheckClose() {
    // Save that did not save (the chooser cancelled, the write failed) keeps
    // the window open: closing then would lose the text.
    return KeepOpenForSaving(trueWindow(), QStringLiteral("text"), [this] {
        DoSave(itsFile);
        return !XChanged;
    });
}

} // namespace tv
