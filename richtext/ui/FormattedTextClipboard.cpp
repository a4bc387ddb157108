// The control's Edit menu: Undo and Redo by the step's name, Cut, Copy,
// Paste, Clear and Select All, and the clipboard's forms of a range.
//
// On the clipboard a range is its document XML ("FTCx", UTF-8), its RTF
// ("RTF ") and its plain text, whose paragraph ends are line feeds there and
// carriage returns inside the document; a picture in resize mode goes as the
// picture (PNG) beside its XML. Paste takes the first of document XML, RTF,
// text and picture that the clipboard holds.
//
// Least form: a file named on the clipboard is not pasted, and what is
// typed after a Cut does not take the style of the first character cut.
#include "richtext/ui/FormattedText.h"

#include <optional>

#include <QGuiApplication>
#include <QStringDecoder>

#include "framework/core/Exceptions.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

const QString kDocumentXml = QStringLiteral("FTCx");
const QString kRtf = QStringLiteral("RTF ");

fw::MenuItem* editItem(const char* name) { return fw::MenuBar::model().find(QLatin1String(name)); }

void enableItem(const char* name) {
    if (fw::MenuItem* item = editItem(name))
        item->setEnabled(true);
}

void nameItem(const char* name, const QString& text) {
    if (fw::MenuItem* item = editItem(name))
        item->setText(text);
}

} // namespace

// --- what the clipboard holds ----------------------------------------------------------------

QString FormattedText::clipboardText(const QString& documentText) {
    QString text = documentText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString FormattedText::documentXmlFromClipboard(const QByteArray& bytes) {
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
    const auto handle = [this](const char* name, void (FormattedText::*action)()) {
        if (hasMenuHandler(QLatin1String(name)))
            return;
        addMenuHandler(QLatin1String(name), [this, action](int) {
            (this->*action)();
            return true;
        });
    };
    handle("EditUndo", &FormattedText::editUndoAction);
    handle("EditRedo", &FormattedText::editRedoAction);
    handle("EditCut", &FormattedText::editCutAction);
    handle("EditCopy", &FormattedText::editCopyAction);
    handle("EditPaste", &FormattedText::editPasteAction);
    handle("EditClear", &FormattedText::editClearAction);
    handle("EditSelectAll", &FormattedText::editSelectAllAction);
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
    return !ReadOnly && getDoc() && (fw::Clipboard::rawDataAvailable(kDocumentXml) || fw::Clipboard::rawDataAvailable(kRtf) ||
                           fw::Clipboard::textAvailable() || fw::Clipboard::pictureAvailable());
}

void FormattedText::Event_EnableMenuItems() { callEnableMenuItems(); }

void FormattedText::callEnableMenuItems() {
    installEditMenuHandlers();
    if (isClearActionAvailable())
        enableItem("EditClear");
    if (isCopyActionAvailable())
        enableItem("EditCopy");
    if (isCutActionAvailable())
        enableItem("EditCut");
    if (isPasteActionAvailable())
        enableItem("EditPaste");
    if (getDoc() && getDoc()->getLength() > 0)
        enableItem("EditSelectAll");
    if (isUndoActionAvailable()) {
        enableItem("EditUndo");
        nameItem("EditUndo", (QStringLiteral("&Undo ") + getUndoManager()->getUndoName()).trimmed());
    } else {
        nameItem("EditUndo", QStringLiteral("&Undo"));
    }
    if (isRedoActionAvailable()) {
        enableItem("EditRedo");
        nameItem("EditRedo", (QStringLiteral("&Redo ") + getUndoManager()->getRedoName()).trimmed());
    } else {
        nameItem("EditRedo", QStringLiteral("&Redo"));
    }
    EnableMenuItems();
}

// --- the actions ------------------------------------------------------------------------------------

FormattedText::Flavours FormattedText::rangeFlavours(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                     const QImage& picture, bool withRtf) const {
    Flavours out;
    const auto d = getDoc();
    if (!d)
        return out;
    out.raw.emplace_back(kDocumentXml, d->getXML(start, end).toUtf8());
    if (!picture.isNull()) {
        out.picture = picture;
        if (withRtf)
            out.raw.emplace_back(kRtf, d->getRTF(start, end).toUtf8());
        return out;
    }
    out.raw.emplace_back(kRtf, d->getRTF(start, end).toUtf8());
    out.text = clipboardText(d->getText(start, end));
    return out;
}

FormattedText::Flavours FormattedText::selectionFlavours(bool forDrag) const {
    const auto d = getDoc();
    if (!d || !d->isSelected())
        return {};
    fw::Ref<FTInsertionOffset> start, end;
    d->getSelectionRange(start, end);
    if (d->isInResizeMode()) {
        const auto picture = d->getResizePicture();
        return rangeFlavours(*start, *end, picture ? picture->getOriginalPicture() : QImage(), forDrag);
    }
    return rangeFlavours(*start, *end, {}, true);
}

void FormattedText::copySelected() {
    if (!isCopyActionAvailable())
        return;
    const Flavours f = selectionFlavours(false);
    fw::Clipboard::setContent(f.text, f.picture, QList<QPair<QString, QByteArray>>(f.raw.begin(), f.raw.end()));
}

bool FormattedText::_EditUndo_Action() { editUndoAction(); return true; }
bool FormattedText::_EditRedo_Action() { editRedoAction(); return true; }
bool FormattedText::_EditCut_Action() { editCutAction(); return true; }
bool FormattedText::_EditCopy_Action() { editCopyAction(); return true; }
bool FormattedText::_EditPaste_Action() { editPasteAction(); return true; }
bool FormattedText::_EditClear_Action() { editClearAction(); return true; }

bool FormattedText::pasteFileUrl(const QByteArray&) { return false; }
void FormattedText::pasteFile(const fw::FolderItem&) {}

void FormattedText::editCopyAction() { copySelected(); }

void FormattedText::editCutAction() {
    if (!isCutActionAvailable())
        return;
    copySelected();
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

void FormattedText::editPasteAction() {
    if (ReadOnly || !getDoc())
        return;
    const auto d = getDoc();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restoreCursor;
    fw::Ref<FTInsertionOffset> start, end;
    const QString before = d->getSelectedXML(start, end);
    const auto attributes = d->getParagraph(start->paragraph)->getParagraphAttributes();
    // Held until the undo step is recorded, then given back for the redraw.
    std::optional<UpdatesInhibited> inhibited(std::in_place, *this);
    bool pasted = PasteAction();
    if (!pasted) {
        // Each reader reads the whole text aside first: what cannot be read
        // raises before the selection or anything else changes.
        pasted = true;
        if (fw::Clipboard::rawDataAvailable(kDocumentXml))
            d->insertXml(documentXmlFromClipboard(fw::Clipboard::rawData(kDocumentXml)), true, false);
        else if (fw::Clipboard::rawDataAvailable(kRtf))
            d->insertRtfBytes(fw::Clipboard::rawData(kRtf));
        else if (fw::Clipboard::textAvailable())
            d->insertString(fw::Clipboard::text(), styleBinding);
        else if (fw::Clipboard::pictureAvailable())
            d->insertPicture(fw::Clipboard::picture());
        else
            pasted = false;
    }
    // With nothing to paste the document is as it was: no step, and the
    // host is not told of a change.
    if (!pasted)
        return;
    auto caret = d->getInsertionOffset();
    if (const auto paragraph = caret->getParagraph()) {
        const auto k = caret->offset - paragraph->getLength();
        if (k > 0) {
            caret->offset -= k;
            start->offset -= k;
        }
    }
    if (auto* u = getUndoManager())
        u->savePaste(start.get(), end.get(), *caret, before, d->getXML(*start, *caret), attributes);
    inhibited.reset();
    styleBinding = {};
    callTextChanged();
    updateDisplay(true, true);
}

} // namespace tv
