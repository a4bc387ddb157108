// Opening documents by kind: every way of opening a file ends here, reads it
// whole into a cText and hands it to the opener of its kind.
#include "app/App.h"

#include "document/FWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Window.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "text/Openers.h"
#include "text/SharedDialogs.h"
#include "text/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

fw::Window* callOpener(OpenerKind kind, cText& text, std::int64_t mode) {
    const Opener& opener = Openers::Get(kind);
    return opener ? opener(text, mode) : nullptr;
}

} // namespace

void TavroApp::Event_OpenDocument(const fw::FolderItem& item) {
    OpenFile(item.exists() ? FileU::Resolve(item) : item);
}

void TavroApp::DoOpen() {
    const QString chosen = ChooseOpenFile();
    if (!chosen.isEmpty())
        OpenFile(fw::FolderItem::fromNativePath(chosen));
}

void TavroApp::OpenFile(const fw::FolderItem& item, OpenSource source) {
    if (fileOpener) {
        fileOpener(item);
        return;
    }
    if (item.isNull())
        throw fw::NilObjectException(QStringLiteral("OpenFile was given no file"));
    // Recorded whatever follows: a file that fails to open stays in the list.
    RecentUpdate(item);
    if (item.isFolder()) {
        OpenDirectory(item);
        return;
    }
    cText text(item);
    OpenItem(text, !fw::Keyboard::asyncShiftKey(), source);
}

void TavroApp::OpenDirectory(const fw::FolderItem& folder) {
    if (const FolderOpener& opener = Openers::GetFolder()) {
        if (fw::Window* w = opener(folder))
            w->showWindow();
        return;
    }
    GeneralU::ShowAlert(QStringLiteral("The folder \"%1\" cannot be opened").arg(folder.name()),
                        QStringLiteral("Grid collections are not part of this build."), nullptr);
}

void TavroApp::OpenItem(cText& text, bool byKind, OpenSource source) {
    if (byKind) {
        fw::Window* opened = nullptr;
        switch (text.GetType()) {
        case cText::kOldGrid:
        case cText::kOldGrid2:
        case cText::kWebGrid:
        case cText::kGrid:
        case cText::kInduction:
        case cText::kFlexi:
        case cText::kGPack:
        case cText::kIdioGrid:
        case cText::kIdioGridIni:
        case cText::kGridSuite:
            opened = OpenGrid(text);
            break;
        case cText::kNet:
            opened = OpenMap(text, 1, source);
            break;
        case cText::kIntegerData:
            opened = OpenIData(text);
            break;
        case cText::kSpreadsheet:
            opened = OpenGrids(text);
            break;
        case cText::kCollection:
            opened = OpenSocio(text);
            break;
        case cText::kDocument:
        case cText::kRTF:
            opened = OpenDoc(text, 1);
            break;
        case cText::kScript:
            opened = OpenScript(text);
            break;
        default:
            break;
        }
        if (opened)
            return;
    }
    OpenText(text);
}

fw::Window* TavroApp::OpenGrid(cText& text) { return callOpener(OpenerKind::Grid, text, 1); }
fw::Window* TavroApp::OpenGrids(cText& text) { return callOpener(OpenerKind::Grids, text, 1); }
fw::Window* TavroApp::OpenSocio(cText& text) { return callOpener(OpenerKind::Socio, text, 1); }
fw::Window* TavroApp::OpenIData(cText& text) { return callOpener(OpenerKind::IData, text, 1); }
fw::Window* TavroApp::OpenDoc(cText& text, std::int64_t mode) {
    if (const Opener& opener = Openers::Get(OpenerKind::Doc))
        return opener(text, mode);
    const std::int64_t kind = text.GetType();
    if (kind != cText::kDocument && kind != cText::kRTF)
        return nullptr;
    auto* window = new FWindow;
    FPane* pane = window->ftc();
    if (mode == 1) {
        const QString name = text.GetFileName(true);
        if (!name.isEmpty())
            window->setTitle(name);
        pane->itsFile = text.file;
    }
    try {
        if (kind == cText::kDocument) {
            pane->setXML(text.GetData());
            window->DoXML();
        } else {
            pane->setRTF(text.GetData());
        }
    } catch (const fw::RuntimeException&) {
        // A damaged document is not shown as a document: the caller falls back
        // to plain text, and no hidden window is left behind.
        delete window;
        return nullptr;
    }
    // A copy of the styles keeps them and drops the content.
    if (mode == 3)
        pane->deleteAll();
    pane->XChanged = mode == 2 || mode == 3;
    window->showWindow();
    return window;
}

fw::Window* TavroApp::OpenScript(cText& text) {
    if (const Opener& opener = Openers::Get(OpenerKind::Script))
        return opener(text, 1);
    auto* window = new FSWindow;
    const QString name = text.GetFileName(true);
    if (!name.isEmpty())
        window->setTitle(name);
    FSPane* pane = window->ftc();
    pane->itsFile = text.file;
    pane->setText(text.GetData());
    // Counts as unchanged: the saved copy is the text as shown.
    pane->HoldText();
    window->showWindow();
    return window;
}

fw::Window* TavroApp::OpenText(cText& text) {
    const Opener& opener = Openers::Get(OpenerKind::Text);
    if (!opener)
        throw fw::UnsupportedFormatException(
            QStringLiteral("No plain text window is available to show \"%1\"").arg(text.GetFileName(false)));
    return opener(text, 1);
}

} // namespace tv
