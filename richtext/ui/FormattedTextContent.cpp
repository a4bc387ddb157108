// Replacing, emptying and copying the control's whole content, its
// read-only switch, and a resized picture's natural size.
//
// The three readers take the new content over only once the whole text has
// been read (the document reads into a new document and swaps); until then
// the content, the undo history, the selection and the view stay as they
// are, and the inhibition of updates is given back on every path.
#include "richtext/ui/FormattedText.h"

#include <Qt>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/items/FTPicture.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

// --- Replacing the whole content ------------------------------------------------------------

void FormattedText::setText(const QString& text) {
    replaceContent([&](FTDocument& d) { d.setText(text); });
}

void FormattedText::takeText(QString text) {
    replaceContent([&](FTDocument& d) { d.takeText(std::move(text)); });
}

void FormattedText::setXML(const QString& xml) {
    replaceContent([&](FTDocument& d) { d.setXML(xml); });
}

void FormattedText::setRTF(const QString& rtf) {
    setRTF(RTFUtilities::bytesOfText(rtf));
}

void FormattedText::setRTF(const QByteArray& rtf) {
    replaceContent([&](FTDocument& d) {
        // Read aside first: nothing has changed when the reader raises.
        FtcRtfReader reader(d.sharedAs<FTDocument>(), true, true);
        reader.read(rtf);
        d.deleteAll();
        d.adoptRTF(reader);
    });
}

void FormattedText::replaceContent(const std::function<void(FTDocument&)>& read) {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document to fill"));
    const auto d = doc;
    {
        UpdatesInhibited inhibited(*this);
        read(*d);
        // What pointed into the old content goes with it.
        if (d->isSelected())
            d->deselectAll();
        targetResizePicture = {};
        if (undo)
            undo->clear();
        d->setInsertionPoint(std::int64_t(0), 0, false);
        resizeDisplay();
        callTextChanged();
    }
    updateFull();
}

// --- Emptying, deleting, copying ----------------------------------------------------------

void FormattedText::deleteAll() {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document to empty"));
    doc->deleteAll();
    targetResizePicture = {};
    styleBinding = {};
    // The steps' ranges name content that is gone.
    if (undo)
        undo->clear();
    resizeDisplay();
    vScrollTo(0);
    hScrollTo(0);
    callTextChanged();
    updateFull();
}

void FormattedText::deleteSelected() {
    if (!doc || !doc->isSelected())
        return;
    doc->deleteSelected();
    callTextChanged();
    updateDisplay(true, true);
}

fw::Ref<FTDocument> FormattedText::clone(FormattedText& owner) const {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document to copy"));
    return doc->clone(owner.link());
}

// --- Read-only state and the resized picture ----------------------------------------------

void FormattedText::setReadOnly(bool readOnly) {
    if (readOnly == ReadOnly)
        return;
    if (readOnly) {
        // Typing may have hidden the pointer; a read-only control shows it.
        setVisibleCursorState(true);
        if (doc)
            doc->deselectResizePictures();
        targetResizePicture = {};
    }
    ReadOnly = readOnly;
    updateFull();
}

void FormattedText::resetImageSize() {
    if (ReadOnly || !doc || !doc->isInResizeMode())
        return;
    const auto picture = doc->getResizePicture();
    if (!picture)
        return;
    const std::int64_t oldWidth = FTUtilities::Int(picture->getWidth(1.0, 0));
    const std::int64_t oldHeight = FTUtilities::Int(picture->getHeight(1.0));
    picture->resetSize();
    const std::int64_t newWidth = FTUtilities::Int(picture->getWidth(1.0, 0));
    const std::int64_t newHeight = FTUtilities::Int(picture->getHeight(1.0));
    if (newWidth != oldWidth || newHeight != oldHeight) {
        // The step finds its picture right after the position it keeps: the
        // picture's own start (the resize mode's range), not the caret,
        // which may stand anywhere.
        fw::Ref<FTInsertionOffset> at, after;
        doc->getSelectionRange(at, after);
        if (undo)
            undo->saveImageChange(*at, oldWidth, oldHeight, newWidth, newHeight);
        callTextChanged();
    }
    updateFull();
}

} // namespace tv
