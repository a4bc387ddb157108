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
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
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

void FPane::checkOpensAgain(QStringView xml) {
    const qint64 bytes = fw::utf8Bytes(xml);
    if (!savedDocumentOpensAgain(bytes))
        throw TooLargeToOpen(documentTooLargeWords());
}

QString FPane::documentTooLargeWords() {
    return QStringLiteral("The document is too large to save (more than %1, the most a document file may hold): it "
                          "could not be opened again")
        .arg(fw::sizeInWords(FWindow::maxDocumentFileBytes()));
}

void FPane::writeFileXMLThatOpensAgain(const std::function<void(QStringView)>& sink) {
    qint64 bytes = kByteOrderMarkBytes;
    writeFileXML([&](QStringView part) {
        bytes += fw::utf8Bytes(part);
        // Checked before the part goes: what is written stops short of a
        // file that would not open again.
        if (!FWindow::fitsDocumentReader(bytes))
            throw TooLargeToOpen(documentTooLargeWords());
        sink(part);
    });
}

bool FPane::DoSave(const fw::FolderItem& file) {
    if (file.isNull())
        return DoSaveAs();
    bool savedAs = false;
    FileU::OwnFileSave save(file, itsFileNote, trueWindow(), [&] { savedAs = DoSaveAs(); });
    if (!save.mayWrite())
        return savedAs;
    const auto refused = [&](const QString& why) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                            why + QStringLiteral(". The document stays open with its changes."), trueWindow());
    };
    // The file is written as the XML is made, a part at a time, never held
    // whole: the save of a long document takes a few times its file, not
    // its tree, its text and their bytes at once. Anything that stops it on
    // the way (a number no file holds, a document that would not open
    // again, memory that runs out) leaves the old file as it was.
    const bool written = save.write([&] {
        QString why;
        FileU::FileNote note;
        bool saved = false;
        try {
            saved = FileU::SaveDataInPieces([this](const auto& put) { writeFileXMLThatOpensAgain(put); }, file,
                                            true, &why, &note);
            if (!saved)
                why = QStringLiteral("The file could not be written: %1")
                          .arg(why.isEmpty() ? QStringLiteral("the system gave no reason") : why);
        } catch (const fw::InvalidArgumentException& e) {
            // A number the file could not hold as it is (no finite number).
            why = e.message();
        } catch (const TooLargeToOpen& e) {
            // The reader refuses a file past its size before reading it, to
            // stay safe against hostile files: one this large is not written.
            why = e.message();
        } catch (const std::bad_alloc&) {
            why = QStringLiteral("There was not enough memory to write it");
        }
        if (!saved) {
            refused(why);
            return false;
        }
        itsFileNote = note;
        return true;
    });
    if (!written)
        return savedAs;
    XChanged = false;
    App().RecentUpdate(file);
    return true;
}

bool FPane::DoSaveAs() {
    // The file holds document XML whatever name is chosen: a name of
    // another kind ("x.rtf") gets ".tavrodoc" added.
    return SaveAsOwnFile(trueWindow(), FileTypes::TavroDoc().Name, QString(), itsFile, itsFileNote,
                         [this] { return DoSave(itsFile); });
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
