// Drops on the control: rich content ("FTCx"), pictures, RTF, text and
// files, each item at the drop point after the one before and recorded as
// one undo step "Drop"; the control's own drags move (one step "Move").
//
// Outside data is read as it is inserted: document XML and RTF are refused
// in words above 64 MB, files only when they are regular files (a named
// pipe or a device would block or never end), pictures through the
// framework's reader with a pixel cap, text and RTF files up to 64 MB.
#include "richtext/ui/FormattedText.h"

#include <memory>

#include "framework/core/Exceptions.h"
#include "framework/core/FileType.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Picture.h"
#include "framework/core/ReadAside.h"
#include "framework/core/Variant.h"
#include "framework/gui/DragItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/ui/FormattedTextDropItem.h"
#include "richtext/undo/FTCUndoManager.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

constexpr qint64 kMaxDroppedBytes = FTUtilities::kMaxTextFileBytes;

void checkDroppedSize(const QByteArray& bytes, const QString& what) {
    if (bytes.size() > kMaxDroppedBytes)
        throw fw::UnsupportedFormatException(
            QStringLiteral("The dropped %1 is too large to insert (%2 MB at most).")
                .arg(what)
                .arg(kMaxDroppedBytes / (1024 * 1024)));
}

// A picture read from a file's bytes, refused before its pixels are made
// when its header claims too much.
std::optional<QImage> pictureFromBytes(const QByteArray& bytes) {
    const auto picture = fw::Picture::tryFromBytes(bytes, RTFUtilities::kMaxPictureSide, RTFUtilities::kMaxPicturePixels);
    if (!picture)
        return std::nullopt;
    return picture->image();
}

} // namespace

const fw::FileType& FormattedText::dropFileTypes() {
    // Any file: the name is the one the control registers its drops under.
    static const fw::FileType type{QStringLiteral("FTCDropType"), {}};
    return type;
}

void FormattedText::setUpAcceptDrops() {
    if (ReadOnly || !DragAndDrop)
        return;
    acceptDropKind(QStringLiteral("text"));
    acceptDropKind(QStringLiteral("picture"));
    acceptDropKind(FormattedText::kRtf);
    acceptDropKind(FormattedText::kDocumentXml);
    acceptDropKind(FormattedText::kOwnDrag);
    (void)dropFileTypes();
    acceptDropKind(QStringLiteral("file"));
}

bool FormattedText::Event_DragEnter(fw::DragItem& item, fw::DragAction action) {
    setInhibitUpdates(true);
    return DragEnter(item, action);
}

void FormattedText::Event_DragExit(fw::DragItem& item, fw::DragAction action) {
    setInhibitUpdates(false);
    DragExit(item, action);
}

void FormattedText::Event_DropObject(fw::DragItem& item, fw::DragAction action) {
    setInhibitUpdates(false);
    callDropObject(item, action);
}

bool FormattedText::isDragFromThisControl(const fw::DragItem& item) const {
    if (item.source() != this || !item.privateRawDataAvailable(FormattedText::kOwnDrag))
        return false;
    const QString own = QString::fromUtf8(item.privateRawData(FormattedText::kOwnDrag));
    return own.section(QLatin1Char('/'), 0, 0) == dragHandle();
}

void FormattedText::callDropObject(fw::DragItem& item, fw::DragAction action) {
    const auto d = getDoc();
    if (ReadOnly || !d)
        return;
    if (DropObject(item, action))
        return;
    std::int64_t x = item.dropLeft, y = item.dropTop;
    if (IsHiDPT) {
        x *= 2;
        y *= 2;
    }
    fw::Ref<FTParagraph> hitParagraph;
    fw::Ref<FTPicture> hitPicture;
    if (d->isPointInPicture(x, y, vScrollValue, getDisplayHeight(), hitParagraph, hitPicture)) {
        if (const auto custom = hitPicture.as<FTCustom>())
            custom->callDropObject(fw::Variant(fw::makeShared<FormattedTextDropItem>(item)), std::int64_t(action));
        return;
    }
    const bool wasSelected = d->isSelected();
    fw::Ref<FTInsertionOffset> selStart, selEnd;
    d->getSelectionRange(selStart, selEnd);
    const bool fromHere = isDragFromThisControl(item);
    bool bias = false;
    d->findInsertionPoint(x, y, bias);
    auto at = d->getInsertionOffset();
    if (fromHere && d->isPositionSelected(*at))
        return;
    // The caret moves once a paragraph dropped: told once, after the insertion.
    CaretMovesHeld caretMoves(*this);
    do {
        if (item.rawDataAvailable(FormattedText::kDocumentXml)) {
            if (fromHere && moveOwnDrag(item, wasSelected, *selStart, *selEnd, *at))
                continue;
            const QByteArray bytes = item.rawData(FormattedText::kDocumentXml);
            checkDroppedSize(bytes, QStringLiteral("formatted text"));
            placeDrop(*at);
            insertXML(documentXmlFromClipboard(bytes));
        } else if (item.pictureAvailable()) {
            d->deselectAll();
            d->deselectResizePictures();
            setInsertionPoint(at.get(), true);
            const fw::FolderItem file = item.folderItemAvailable() ? fw::FolderItem::fromNativePath(item.folderItem())
                                                                   : fw::FolderItem();
            insertPicture(item.picture(), file.isNull() ? nullptr : &file);
        } else if (item.rawDataAvailable(FormattedText::kRtf)) {
            const QByteArray bytes = item.rawData(FormattedText::kRtf);
            checkDroppedSize(bytes, QStringLiteral("RTF text"));
            placeDrop(*at);
            // As Paste reads it: 8-bit characters take the text's code page.
            d->insertRtfBytes(bytes);
            contentChanged();
        } else if (item.textAvailable()) {
            placeDrop(*at);
            insertText(item.text());
        } else if (item.folderItemAvailable()) {
            fw::FolderItem file = fw::FolderItem::fromNativePath(item.folderItem());
            if (!handleFolderDrop(file, *at))
                DropFolderItem(file, *at);
        }
        // An item that put nothing in (a file no one reads, a refused
        // picture) leaves no step to undo; the next item goes after this one.
        const auto end = d->getInsertionOffset();
        if (auto* u = getUndoManager(); u && end->operator_compare(at.get()) != 0)
            u->saveDrop(*at, *end, d->getXML(*at, *end), *selStart, *selEnd);
        at = end;
    } while (item.nextItem());
    callTextChanged();
    caretMoves.release();
}

void FormattedText::placeDrop(const FTInsertionOffset& at) {
    getDoc()->deselectAll();
    setInsertionPoint(&at, true);
}

bool FormattedText::moveOwnDrag(const fw::DragItem& item, bool wasSelected, const FTInsertionOffset& selStart,
                                const FTInsertionOffset& selEnd, const FTInsertionOffset& at) {
    const auto d = getDoc();
    const QStringList parts = QString::fromUtf8(item.privateRawData(FormattedText::kOwnDrag)).split(QLatin1Char('/'));
    if (parts.size() == 1) {
        // The selection the drag carried must still be there.
        if (!wasSelected)
            return false;
        handleMoveContent(selStart, selEnd, at);
        return true;
    }
    if (parts.size() != 3)
        return false;
    bool paragraphRead = false, positionRead = false;
    const qint64 paragraph = parts[1].toLongLong(&paragraphRead);
    const qint64 position = parts[2].toLongLong(&positionRead);
    if (!paragraphRead || !positionRead || paragraph < 0 || paragraph >= d->getParagraphCount() || position < 1 ||
        position > d->getParagraph(paragraph)->getLength())
        return false;
    const auto pictureOffset = d->newInsertionOffset(paragraph, position);
    if (!d->getPictureAtOffset(*pictureOffset))
        return false;
    handleMovePicture(*pictureOffset, at);
    return true;
}

bool FormattedText::handleFolderDrop(const fw::FolderItem& file, const FTInsertionOffset& offset) {
    if (file.isNull())
        return false;
    // Read on a worker under the box with Stop: a dropped file may lie on a
    // disk that stops answering. Stopped: nothing is inserted.
    const std::optional<fw::ReadAside> read =
        fw::readRegularFileAside(fw::readingInWords(file.name()), file.nativePath(), kMaxDroppedBytes);
    if (!read)
        return true;
    // Only a regular file is read (a folder's drop is the caller's).
    if (!read->regular)
        return false;
    if (read->read)
        if (const auto picture = pictureFromBytes(read->bytes)) {
            placeDrop(offset);
            insertPicture(*picture, &file);
            return true;
        }
    const QString suffix = FTUtilities::getSuffix(file.name()).toLower();
    if (suffix != QLatin1String("txt") && suffix != QLatin1String("rtf"))
        return false;
    if (!read->read) {
        // Too large or unreadable: said once, nothing inserted.
        GeneralU::ShowAlert(read->pastLimit
                                ? QStringLiteral("The file \"%1\" is too large to insert as text (%2 MB at most).")
                                      .arg(file.name())
                                      .arg(kMaxDroppedBytes / (1024 * 1024))
                                : QStringLiteral("The file \"%1\" could not be opened: %2.").arg(file.name(), read->why),
                            QString(), window());
        return true;
    }
    const QByteArray& bytes = read->bytes;
    placeDrop(offset);
    if (suffix == QLatin1String("rtf")) {
        // The bytes as they are: 8-bit characters take the code page the
        // RTF names, as File > Open and Paste read them.
        getDoc()->insertRtfBytes(bytes);
        contentChanged();
    } else {
        insertText(QString::fromUtf8(bytes));
    }
    return true;
}

} // namespace tv
