// Putting new content at the caret: text, RTF, document XML, pictures,
// items, tabs and page breaks, and the user's inserts that record one undo
// step. The document replaces the selection and leaves the caret after what
// it inserted.
#include "richtext/ui/FormattedText.h"

#include <QCursor>
#include <QPainter>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTTab.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

// The text, RTF, XML, picture and tab inserts test their input before calling this, so an empty
// one returns quietly even without a document.
fw::Ref<FTDocument> insertionDocument(const fw::Ref<FTDocument>& doc) {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document to insert into"));
    return doc;
}

QString withoutNul(QString text) {
    text.remove(QChar(0));
    return text;
}

// The control's pointer shows the wait cursor until the insert is done, on
// every path.
class WaitCursor {
public:
    // cursor() also answers with an inherited shape, so WA_SetCursor is read as well, before
    // setCursor below turns it on.
    explicit WaitCursor(QWidget& widget) : widget_(widget), had_(widget.testAttribute(Qt::WA_SetCursor)),
                                           before_(widget.cursor()) {
        widget_.setCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        // unsetCursor lets the widget inherit its pointer again; setting before_ here would pin
        // the inherited shape on it.
        if (had_)
            widget_.setCursor(before_);
        else
            widget_.unsetCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget& widget_;
    bool had_;
    QCursor before_;
};

} // namespace

// The display is refreshed even while insertWithUndo holds the notice; only callTextChanged is
// left out.
void FormattedText::contentChanged() {
    if (textChangedHeld_ == 0)
        callTextChanged();
    updateDisplay(true, true);
}

// --- Plain inserts ----------------------------------------------------------------------------

void FormattedText::insertText(const QString& text) {
    if (text.isEmpty())
        return;
    insertionDocument(doc)->insertString(text, {});
    contentChanged();
}

void FormattedText::insertRTF(const QString& rtf) {
    const QString text = withoutNul(rtf);
    if (text.isEmpty())
        return;
    insertionDocument(doc)->insertRtfString(text);
    contentChanged();
}

void FormattedText::insertXML(const QString& xml) {
    const QString text = withoutNul(xml);
    if (text.isEmpty())
        return;
    insertionDocument(doc)->insertXml(text, false, false);
    contentChanged();
}

void FormattedText::insertPicture(const QImage& picture, const fw::FolderItem* file) {
    if (picture.isNull())
        return;
    const auto d = insertionDocument(doc);
    // A new QImage starts with undefined pixels, so without the transparent fill they would show
    // through the see-through parts of the picture. The inner block ends the painter before the
    // copy is handed to the item.
    QImage copy(picture.size(), QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    {
        QPainter painter(&copy);
        painter.drawImage(0, 0, picture);
    }
    auto item = fw::Ref<FTPicture>::make(link(), copy, true, false);
    if (file)
        item->associatedFolderItem = *file;
    d->insertPicture(item);
    contentChanged();
}

void FormattedText::insertFTPicture(const fw::Ref<FTPicture>& picture) {
    insertionDocument(doc)->insertObject(picture);
    contentChanged();
}

void FormattedText::insertObject(const fw::Ref<FTObject>& item) {
    insertionDocument(doc)->insertObject(item);
    contentChanged();
}

void FormattedText::insertTab(std::int64_t count) {
    if (count < 1)
        return;
    const auto d = insertionDocument(doc);
    // Each pass makes a new item and places it at the caret, which the insert before has left
    // after its own tab. The host is told once, after the loop.
    for (std::int64_t i = 0; i < count; ++i)
        d->insertObject(fw::Ref<FTTab>::make(link(), true));
    contentChanged();
}

// --- Inserts with undo ------------------------------------------------------------------------

void FormattedText::insertWithUndo(const QString& actionName, bool holdEndInParagraph,
                                   const std::function<void()>& insert) {
    const auto d = insertionDocument(doc);
    // The caret moves once a paragraph inserted: told once, after the insertion.
    CaretMovesHeld caretMoves(*this);
    fw::Ref<FTInsertionOffset> start, end;
    // Read before insert() runs, because the insert replaces the selection and this XML is the
    // record of what was there. The first paragraph's attributes are taken early for the same
    // reason.
    const QString replaced = d->getSelectedXML(start, end);
    FTUtilities::ParagraphAttributes firstAttributes{};
    if (const auto p = d->getParagraph(start->paragraph))
        firstAttributes = p->getParagraphAttributes();
    {
        // The plain insert tells nothing itself: the host hears of the
        // change once, when the step that undoes it is there.
        ++textChangedHeld_;
        // The destructor lowers the counter even when the insert throws, as it does without a
        // document; otherwise later change notices would stay held.
        struct Release {
            int& held;
            ~Release() { --held; }
        } release{textChangedHeld_};
        insert();
    }
    const auto after = d->getInsertionOffset();
    // A caret left past its paragraph's end (after a last paragraph end)
    // is brought back to it, and the start with it.
    if (holdEndInParagraph) {
        // With a paragraph length of 12 and the caret at 13, beyond is 1: after goes to 12, and a
        // start of 5 goes to 4.
        if (const auto p = after->getParagraph()) {
            const std::int64_t beyond = after->offset - p->getLength();
            if (beyond > 0) {
                after->offset -= beyond;
                start->offset -= beyond;
            }
        }
    }
    // Taken after the correction above, so that the XML covers the same range as the positions
    // saved with it.
    const QString inserted = d->getXML(*start, *after);
    if (undo)
        undo->saveCustomInsertion(actionName, start.get(), end.get(), *after, replaced, inserted, firstAttributes);
    callTextChanged();
    caretMoves.release();
}

void FormattedText::InsertTextWithUndo(const QString& text) {
    // ReadOnly is tested in the inserts with undo; the plain insertText does not look at it.
    if (ReadOnly || text.isEmpty())
        return;
    WaitCursor wait(*this);
    insertWithUndo(QStringLiteral("Paste"), true, [&] { insertText(text); });
}

void FormattedText::InsertRTFWithUndo(const QString& rtf) {
    // The stripped text is tested, so RTF of nothing but NULs records no empty step. insertRTF
    // gets the original and strips it itself.
    if (ReadOnly || withoutNul(rtf).isEmpty())
        return;
    WaitCursor wait(*this);
    insertWithUndo(QStringLiteral("Paste"), true, [&] { insertRTF(rtf); });
}

void FormattedText::insertPictureWithUndo(const QImage& picture) {
    if (ReadOnly || picture.isNull())
        return;
    WaitCursor wait(*this);
    insertWithUndo(QStringLiteral("Paste"), true, [&] { insertPicture(picture, nullptr); });
}

void FormattedText::insertCustomObject(const fw::Ref<FTCustom>& item, const QString& actionName) {
    if (ReadOnly || !item)
        return;
    // false leaves the positions as the document set them, even when the caret stands past its
    // paragraph's end.
    insertWithUndo(actionName, false, [&] { insertObject(item); });
}

void FormattedText::insertPageBreak() {
    if (ReadOnly)
        return;
    const auto d = insertionDocument(doc);
    fw::Ref<FTInsertionOffset> start, end;
    QString replaced;
    // The range and its XML must be read before deleteSelected removes the text. Without a
    // selection end stays null and replaced empty, and savePageBreak receives them so.
    if (d->isSelected()) {
        d->getSelectionRange(start, end);
        replaced = d->getXML(*start, *end);
        d->deleteSelected();
    } else {
        start = d->getInsertionOffset();
    }
    // Unlike in insertWithUndo, the step is saved before the insert: it takes the position and the
    // replaced text, but no XML of what goes in.
    if (undo)
        undo->savePageBreak(*start, end.get(), replaced);
    d->insertPageBreak(*start);
    // The host is told directly and not through contentChanged, since the pages are updated here
    // in place of the plain display refresh.
    callTextChanged();
    updatePages(true, true);
}

} // namespace tv
