// The control's Edit menu: Undo and Redo by the step's name, Cut, Copy,
// Paste, Clear and Select All, and the clipboard's forms of a range.
//
// On the clipboard a range is its document XML ("FTCx", UTF-8), its RTF
// ("RTF ") and its plain text, whose paragraph ends are line feeds there and
// carriage returns inside the document; a picture in resize mode goes as the
// picture (PNG) beside its XML. Paste takes the first of document XML, RTF,
// a file named by a URL list, text and picture that the clipboard holds.
// HTML is not read (a browser's copy pastes as its plain text), and the
// primary selection is left to the desktop.
#include "richtext/ui/FormattedText.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Picture.h"
#include "framework/core/Text.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"
#include "richtext/undo/FTCUndoManager.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/RunningWork.h"

namespace tv {

namespace {

const QString kFileUrl = QStringLiteral("public.file-url");

fw::MenuItem* editItem(const char* name) { return fw::MenuBar::model().find(QLatin1String(name)); }

void enableEditItem(const char* name) {
    if (fw::MenuItem* item = editItem(name))
        item->setEnabled(true);
}

void nameItem(const char* name, const QString& text) {
    if (fw::MenuItem* item = editItem(name))
        item->setText(text);
}

} // namespace

// --- what the clipboard holds ----------------------------------------------------------------

QString FormattedText::clipboardText(QString text) {
    // CR LF and a lone CR each become one LF, in place: what is written
    // never passes what is still to be read, and the text between the CRs
    // moves a stretch at a time.
    qsizetype r = text.indexOf(QLatin1Char('\r'));
    if (r < 0)
        return text;
    const qsizetype n = text.size();
    QChar* t = text.data();   // a copy only when the text is shared
    qsizetype w = r;
    while (r < n) {
        // t[r] is a CR; the LF after it, if any, is kept with what follows.
        if (r + 1 >= n || t[r + 1] != QLatin1Char('\n'))
            t[w++] = QLatin1Char('\n');
        ++r;
        qsizetype next = QStringView(t, n).indexOf(QLatin1Char('\r'), r);
        if (next < 0)
            next = n;
        if (w < r)
            std::copy(t + r, t + next, t + w);
        w += next - r;
        r = next;
    }
    text.truncate(w);
    return text;
}

QString FormattedText::documentXmlFromClipboard(const QByteArray& bytes) {
    if (bytes.size() > kMaxPastedBytes)
        throw fw::UnsupportedFormatException(
            QStringLiteral("The pasted formatted text is too large (%1 MB at most).").arg(kMaxPastedBytes / (1024 * 1024)));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString xml = utf8.decode(bytes);
    if (utf8.hasError())
        throw fw::UnsupportedFormatException(
            QStringLiteral("The pasted formatted text cannot be read: it is not UTF-8 text."));
    return xml;
}

// Made when the menu is first enabled for the control; a handler a host or
// subclass registered for an item stays.
void FormattedText::installEditMenuHandlers() {
    const auto handle = [this](const char* name, bool (FormattedText::*action)()) {
        if (hasMenuHandler(QLatin1String(name)))
            return;
        addMenuHandler(QLatin1String(name), [this, action](int) { return (this->*action)(); });
    };
    handle("EditUndo", &FormattedText::_EditUndo_Action);
    handle("EditRedo", &FormattedText::_EditRedo_Action);
    handle("EditCut", &FormattedText::_EditCut_Action);
    handle("EditCopy", &FormattedText::_EditCopy_Action);
    handle("EditPaste", &FormattedText::_EditPaste_Action);
    handle("EditClear", &FormattedText::_EditClear_Action);
    handle("EditSelectAll", &FormattedText::_EditSelectAll_Action);
}

// Every maker called, in order: the forms made at once, for a drag.
FormattedText::Flavours FormattedText::madeFlavours(const FlavourMakers& makers) {
    Flavours out{makers.text, makers.picture, {}};
    for (const auto& [type, make] : makers.raw)
        out.raw.emplace_back(type, make());
    return out;
}

// --- availability and the menu -------------------------------------------------------------------

bool FormattedText::isUndoActionAvailable() const {
    const auto* u = getUndoManager();
    return !ReadOnly && u && u->isUndoable();
}

bool FormattedText::isRedoActionAvailable() const {
    const auto* u = getUndoManager();
    return !ReadOnly && u && u->isRedoable();
}

bool FormattedText::isCutActionAvailable() const { return !ReadOnly && isCopyActionAvailable(); }
bool FormattedText::isCopyActionAvailable() const { return getDoc() && getDoc()->isSelected(); }
bool FormattedText::isClearActionAvailable() const { return isCutActionAvailable(); }

bool FormattedText::isPasteActionAvailable() const {
    return !ReadOnly && getDoc() && (fw::Clipboard::rawDataAvailable(FormattedText::kDocumentXml) || fw::Clipboard::rawDataAvailable(FormattedText::kRtf) ||
                           fw::Clipboard::plainTextAvailable() || fw::Clipboard::pictureAvailable());
}

void FormattedText::Event_EnableMenuItems() { callEnableMenuItems(); }

void FormattedText::callEnableMenuItems() {
    installEditMenuHandlers();
    // Asked as its window's focus, the control decides these items itself,
    // also while the window is not active (a dialog just closed, before the
    // focus comes back): an item the default enabled stays off unless the
    // control has what it does.
    for (const char* name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        if (fw::MenuItem* item = editItem(name))
            item->setEnabled(false);
    if (isClearActionAvailable())
        enableEditItem("EditClear");
    if (isCopyActionAvailable())
        enableEditItem("EditCopy");
    if (isCutActionAvailable())
        enableEditItem("EditCut");
    if (isPasteActionAvailable())
        enableEditItem("EditPaste");
    if (getDoc() && getDoc()->getLength() > 0)
        enableEditItem("EditSelectAll");
    if (isUndoActionAvailable()) {
        enableEditItem("EditUndo");
        nameItem("EditUndo", (QStringLiteral("&Undo ") + getUndoManager()->getUndoName()).trimmed());
    } else {
        nameItem("EditUndo", QStringLiteral("&Undo"));
    }
    if (isRedoActionAvailable()) {
        enableEditItem("EditRedo");
        nameItem("EditRedo", (QStringLiteral("&Redo ") + getUndoManager()->getRedoName()).trimmed());
    } else {
        nameItem("EditRedo", QStringLiteral("&Redo"));
    }
    EnableMenuItems();
}

// --- the actions ------------------------------------------------------------------------------------

FormattedText::FlavourMakers FormattedText::rangeFlavourMakers(const FTInsertionOffset& start,
                                                               const FTInsertionOffset& end, const QImage& picture,
                                                               bool withRtf) const {
    FlavourMakers out;
    const auto d = getDoc();
    if (!d)
        return out;
    // The RTF carries the page's margins, as a saved document does, not the
    // narrow ones of the view it was copied in. Its writer keeps values
    // only: described now, in the walk that writes the XML, it writes the
    // RTF when that is asked for.
    const bool withText = picture.isNull();
    fw::Ref<RTFWriter> writer;
    QString xml;
    if (withText || withRtf) {
        writer = fw::Ref<RTFWriter>::make();
        xml = d->getXML(start, end, *writer, pageMargins());
    } else {
        xml = d->getXML(start, end);
    }
    out.xmlBytes = fw::utf8Bytes(xml);
    out.raw.emplace_back(FormattedText::kDocumentXml, [xml] { return xml.toUtf8(); });
    if (writer)
        out.raw.emplace_back(FormattedText::kRtf, [writer] { return writer->getRTF().toUtf8(); });
    if (!withText) {
        out.picture = picture;
        return out;
    }
    out.text = clipboardText(d->getText(start, end));
    return out;
}

FormattedText::Flavours FormattedText::rangeFlavours(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                     const QImage& picture, bool withRtf) const {
    return madeFlavours(rangeFlavourMakers(start, end, picture, withRtf));
}

FormattedText::FlavourMakers FormattedText::selectionFlavourMakers(bool forDrag) const {
    const auto d = getDoc();
    if (!d || !d->isSelected())
        return {};
    fw::Ref<FTInsertionOffset> start, end;
    d->getSelectionRange(start, end);
    if (d->isInResizeMode()) {
        const auto picture = d->getResizePicture();
        return rangeFlavourMakers(*start, *end, picture ? picture->sourcePicture() : QImage(), forDrag);
    }
    return rangeFlavourMakers(*start, *end, {}, true);
}

FormattedText::Flavours FormattedText::selectionFlavours(bool forDrag) const {
    return madeFlavours(selectionFlavourMakers(forDrag));
}

// The clipboard makes the RTF and the XML's bytes only when a reader asks:
// a copy costs what the range's forms need to be fixed, not their writing.
bool FormattedText::copySelected() {
    if (!isCopyActionAvailable())
        return false;
    const FlavourMakers f = selectionFlavourMakers(false);
    // What a paste would refuse is not put where a paste finds it: the
    // clipboard keeps what it held.
    if (f.xmlBytes > kMaxPastedBytes) {
        GeneralU::ShowAlert(QStringLiteral("The selection could not be copied"),
                            QStringLiteral("Its formatted text takes %1 MB, more than the %2 MB a paste takes, so it "
                                           "would not paste again. Nothing was copied.")
                                .arg((f.xmlBytes + (1 << 20) - 1) >> 20)
                                .arg(kMaxPastedBytes >> 20),
                            window());
        return false;
    }
    fw::Clipboard::setContent(f.text, f.picture, {}, f.raw);
    return true;
}

bool FormattedText::_EditUndo_Action() { editUndoAction(); return true; }
bool FormattedText::_EditRedo_Action() { editRedoAction(); return true; }
bool FormattedText::_EditCut_Action() { editCutAction(); return true; }
bool FormattedText::_EditCopy_Action() { editCopyAction(); return true; }
bool FormattedText::_EditPaste_Action() { editPasteAction(); return true; }
bool FormattedText::_EditClear_Action() { editClearAction(); return true; }
bool FormattedText::_EditSelectAll_Action() { editSelectAllAction(); return true; }

void FormattedText::editCopyAction() { copySelected(); }

void FormattedText::editCutAction() {
    if (!isCutActionAvailable() || !copySelected())
        return;
    saveUndoDelete(QStringLiteral("Cut"));
    bindSelectionStyle(true);
    deleteSelectedContent();
}

void FormattedText::editClearAction() {
    if (!isClearActionAvailable())
        return;
    {
        UpdatesInhibited inhibited(*this);
        saveUndoDelete(QStringLiteral("Clear"));
        bindSelectionStyle(true);
        getDoc()->deleteSelected();
    }
    callTextChanged();
    updateDisplay(true, true);
}

void FormattedText::deleteSelectedContent() {
    {
        UpdatesInhibited inhibited(*this);
        getDoc()->deleteSelected();
    }
    callTextChanged();
    updateDisplay(true, true);
}

void FormattedText::editSelectAllAction() {
    if (!getDoc())
        return;
    getDoc()->selectAll();
    updateDisplay(false, true);
}

void FormattedText::editUndoAction() {
    if (ReadOnly || !isUndoActionAvailable())
        return;
    getUndoManager()->undo();
    callTextChanged();
    updateDisplay(true, true);
}

void FormattedText::editRedoAction() {
    if (ReadOnly || !isRedoActionAvailable())
        return;
    getUndoManager()->redo();
    callTextChanged();
    updateDisplay(true, true);
}

fw::FolderItem FormattedText::pastedFile(const QByteArray& urlList) {
    const fw::FolderItem file = fw::FolderItem::fromUrlList(urlList);
    if (file.isNull())
        return {};
    // Read only when regular: a pipe would block the read and a device never end it.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(QFile::encodeName(file.nativePath()).toStdString()), error)
               ? file
               : fw::FolderItem();
}

bool FormattedText::pasteFile(const fw::FolderItem& file) {
    const auto d = getDoc();
    if (FTUtilities::isPictureFile(file)) {
        QFile in;
        QString why;
        if (!fw::openRegularFile(in, file.nativePath(), why) || in.size() > kMaxPastedBytes)
            return false;
        const auto picture = fw::Picture::tryFromBytes(in.read(kMaxPastedBytes), RTFUtilities::kMaxPictureSide,
                                                      RTFUtilities::kMaxPicturePixels);
        if (!picture)
            return false;
        d->insertPicture(picture->image());
        return true;
    }
    if (FTUtilities::isTextfile(file)) {
        QFile in;
        QString why;
        if (!fw::openRegularFile(in, file.nativePath(), why)) {
            d->insertString(file.name(), styleBinding);
            return true;
        }
        if (in.size() > kMaxPastedBytes)
            throw fw::IOException(QStringLiteral("The file \"%1\" is too large to paste (%2 MB at most).")
                                      .arg(file.name())
                                      .arg(kMaxPastedBytes / (1024 * 1024)));
        const QByteArray bytes = in.read(kMaxPastedBytes);
        if (in.error() != QFileDevice::NoError)
            throw fw::IOException(QStringLiteral("The file \"%1\" could not be read.").arg(file.name()));
        if (bytes.isEmpty())
            return false;
        if (bytes.left(5).compare("{\\rtf", Qt::CaseInsensitive) == 0)
            return d->insertRtfBytes(bytes);
        d->insertString(QString::fromUtf8(bytes), styleBinding);
        return true;
    }
    d->insertString(file.name(), styleBinding);
    return true;
}

void FormattedText::editPasteAction() {
    if (ReadOnly || !getDoc())
        return;
    // The wait cursor goes however Paste ends, by an error too.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restoreCursor;
    // A paste near the clipboard's cap takes seconds: it runs under the box
    // with Stop, shown after its delay, the web server answered meanwhile.
    // Half a paste is never left: a Stop (or a signal that ends the
    // program) cuts it short at its next step, and it is taken back whole
    // at once, from the paragraphs kept before it (not undone piece by
    // piece), with nothing to redo; so the end a signal brings waits for no
    // more than that.
    auto* const u = getUndoManager();
    const std::size_t stepsBefore = u ? u->undoStack().size() : 0;
    const auto* const topBefore = u && stepsBefore > 0 ? u->undoStack().back().get() : nullptr;
    RunningWork run(QStringLiteral("Pasting\u2026"), QStringLiteral("PasteRunningBox"));
    run.onMainThread([&] { pasteFromClipboard(); });
    if (!run.stopped())
        return;
    // A stop that came once the paste was whole and recorded (while it was
    // drawn) takes its step back.
    const bool recorded = u && u->getUndoName() == QStringLiteral("Paste") &&
                          (u->undoStack().size() != stepsBefore ||
                           (stepsBefore > 0 && u->undoStack().back().get() != topBefore));
    if (recorded) {
        u->withdraw();
        callTextChanged();
    }
    updateDisplay(true, true);
}

bool FormattedText::pasteFromClipboard() {
    const auto d = getDoc();
    fw::Ref<FTInsertionOffset> start, end;
    const QString before = d->getSelectedXML(start, end);
    const auto attributes = d->getParagraph(start->paragraph)->getParagraphAttributes();
    // The caret moves once a paragraph: told once, after the insertion.
    CaretMovesHeld caretMoves(*this);
    // Held until the undo step is recorded, then given back for the redraw.
    std::optional<UpdatesInhibited> inhibited(std::in_place, *this);
    const auto insert = [&] {
        if (PasteAction())
            return true;
        // Each reader reads the whole text aside first: what cannot be read
        // raises before the selection or anything else changes. A file URL
        // that names no file to paste leaves the later forms their turn.
        if (fw::Clipboard::rawDataAvailable(FormattedText::kDocumentXml)) {
            d->insertXml(documentXmlFromClipboard(fw::Clipboard::rawData(FormattedText::kDocumentXml)), true, false);
            return true;
        }
        if (fw::Clipboard::rawDataAvailable(FormattedText::kRtf))
            return d->insertRtfBytes(fw::Clipboard::rawData(FormattedText::kRtf));
        if (const fw::FolderItem file = fw::Clipboard::rawDataAvailable(kFileUrl)
                                            ? pastedFile(fw::Clipboard::rawData(kFileUrl))
                                            : fw::FolderItem();
            !file.isNull())
            return pasteFile(file);
        if (fw::Clipboard::plainTextAvailable()) {
            const QString text = fw::Clipboard::text();
            d->insertString(text, styleBinding);
            return !text.isEmpty();
        }
        if (fw::Clipboard::pictureAvailable()) {
            const QImage picture = fw::Clipboard::picture();
            d->insertPicture(picture);
            return !picture.isNull();
        }
        return false;
    };
    // A paste that fails part of the way (memory running out amid its
    // paragraphs, or while its step is recorded) is taken back whole from
    // what was kept before it, and the failure goes on to be said.
    FTDocument::EditBefore kept = d->keepBeforeEdit();
    auto* const u = getUndoManager();
    std::optional<FTCUndoManager::Stacks> history;
    try {
        // With nothing pasted the document is as it was: no step, and the
        // host is not told of a change.
        if (!insert())
            return false;
        auto caret = d->getInsertionOffset();
        if (const auto paragraph = caret->getParagraph()) {
            const auto k = caret->offset - paragraph->getLength();
            if (k > 0) {
                caret->offset -= k;
                start->offset -= k;
            }
        }
        if (u) {
            const QString inserted = d->getXML(*start, *caret);
            history = u->keepStacks();
            u->savePaste(start.get(), end.get(), *caret, before, inserted, attributes);
        }
    } catch (...) {
        if (history)
            u->restoreStacks(*history);
        if (!d->restoreBeforeEdit(kept))
            qWarning("A paste that failed could not be taken back: the paragraphs after it moved");
        throw;
    }
    inhibited.reset();
    styleBinding = {};
    callTextChanged();
    updateDisplay(true, true);
    caretMoves.release();
    return true;
}

} // namespace tv
