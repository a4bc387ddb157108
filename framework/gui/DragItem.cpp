#include "framework/gui/DragItem.h"

#include <memory>
#include <utility>

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "framework/core/Exceptions.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/TestHooks.h"

namespace fw {

namespace {
// The widget whose drag the test hooks are carrying: what Qt's drag loop
// names as the source of the drops it delivers meanwhile.
QPointer<QWidget>& answeredDragSource() {
    static QPointer<QWidget> source;
    return source;
}

// The outline of the drag being carried; null outside a drag.
const DragItem::Outline*& carriedOutline() {
    static const DragItem::Outline* outline = nullptr;
    return outline;
}
} // namespace

bool DragItem::nextItem() {
    if (current_ + 1 >= items_.size())
        return false;
    ++current_;
    return true;
}

DragItem::Item& DragItem::addItem() {
    items_.append(Item{});
    current_ = static_cast<int>(items_.size()) - 1;
    return items_.last();
}

bool DragItem::rawDataAvailable(const QString& type) const {
    if (item().raw.contains(type))
        return true;
    // Text is also offered as the plain-text raw type.
    return type == QLatin1String("TEXT") && !item().text.isEmpty();
}

QByteArray DragItem::rawData(const QString& type) const {
    if (item().raw.contains(type))
        return item().raw.value(type);
    if (type == QLatin1String("TEXT"))
        return item().text.toUtf8();
    return {};
}

bool DragItem::offers(const QString& kind) const {
    for (const Item& i : items_) {
        if (kind == QLatin1String("text") && !i.text.isEmpty())
            return true;
        if (kind == QLatin1String("file") && !i.file.isEmpty())
            return true;
        if (kind == QLatin1String("picture") && !i.picture.isNull())
            return true;
        if (i.raw.contains(kind) || i.privateRaw.contains(kind))
            return true;
    }
    return false;
}

QMimeData* DragItem::toMimeData() const {
    // Qt's MIME data holds one value per type: texts and files of all items
    // are joined; raw data and the picture come from the first item holding them.
    auto* mime = new QMimeData;
    QStringList texts;
    QList<QUrl> urls;
    for (const Item& i : items_) {
        if (!i.text.isEmpty())
            texts << i.text;
        if (!i.file.isEmpty())
            urls << QUrl::fromLocalFile(i.file);
        if (!i.picture.isNull() && !mime->hasImage())
            mime->setImageData(i.picture);
        for (auto it = i.raw.cbegin(); it != i.raw.cend(); ++it)
            if (!mime->hasFormat(Clipboard::mimeTypeForRawType(it.key())))
                mime->setData(Clipboard::mimeTypeForRawType(it.key()), it.value());
        for (auto it = i.privateRaw.cbegin(); it != i.privateRaw.cend(); ++it)
            mime->setData(Clipboard::privateMimeType(it.key()), it.value());
    }
    if (!texts.isEmpty())
        mime->setText(texts.join(QLatin1Char('\r')));
    if (!urls.isEmpty())
        mime->setUrls(urls);
    return mime;
}

DragItem DragItem::fromMimeData(const QMimeData* mime) {
    DragItem d;
    if (!mime)
        return d;
    const QList<QUrl> urls = mime->urls();
    bool first = true;
    for (const QUrl& u : urls) {
        if (!u.isLocalFile())
            continue;
        Item& i = first ? d.items_[0] : d.addItem();
        i.file = u.toLocalFile();
        first = false;
    }
    d.current_ = 0;
    Item& i = d.items_[0];
    if (mime->hasText() && urls.isEmpty())
        i.text = mime->text();
    if (mime->hasImage())
        i.picture = qvariant_cast<QImage>(mime->imageData());
    for (const QString& format : mime->formats()) {
        const QString type = Clipboard::rawTypeForMimeType(format);
        if (!type.isEmpty()) {
            i.raw.insert(type, mime->data(format));
            continue;
        }
        for (const QString& t : {QStringLiteral("FTCp")})
            if (format == Clipboard::privateMimeType(t))
                i.privateRaw.insert(t, mime->data(format));
    }
    return d;
}

DragItem DragItem::fromDropEvent(const QDropEvent* event) {
    DragItem d = fromMimeData(event->mimeData());
    d.source_ = event->source();
    if (!d.source_)
        d.source_ = answeredDragSource().data();
    if (!d.source_)
        for (Item& i : d.items_)
            i.privateRaw.clear();
    return d;
}

DragItem::Outline DragItem::outline() const {
    // A selection may be far taller than any screen: the picture holds the
    // part of the frame within kOutlineReach of the pointer, never more.
    const QRect reach(dragPointer_ - QPoint(kOutlineReach, kOutlineReach), QSize(2, 2) * kOutlineReach);
    const QRect shown = dragRect_.intersected(reach);
    if (dragRect_.isEmpty() || shown.isEmpty())
        return {};
    // A grey frame that shows on light and dark text alike, clear inside.
    QImage picture(shown.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawRect(dragRect_.translated(-shown.topLeft()).adjusted(0, 0, -1, -1));
    painter.end();
    return {picture, dragPointer_ - shown.topLeft()};
}

const DragItem::Outline* DragItem::outlineBeingCarried() { return carriedOutline(); }

Qt::DropAction DragItem::drag(QWidget* source, Qt::DropActions allowed) const {
    return carry(source, toMimeData(), allowed, outline());
}

Qt::DropAction DragItem::carry(QWidget* source, QMimeData* mime, Qt::DropActions allowed, const Outline& outline) {
    Blocking::begin();
    // Shown for as long as the drag runs, a drag inside a drop included.
    struct RestoreOutline {
        const Outline* outer;
        ~RestoreOutline() { carriedOutline() = outer; }
    } restoreOutline{std::exchange(carriedOutline(), outline.picture.isNull() ? nullptr : &outline)};
    if (auto answer = TestHooks::takeDrag()) {
        const std::unique_ptr<QMimeData> data(mime);
        const QPointer<QWidget> outer = std::exchange(answeredDragSource(), QPointer<QWidget>(source));
        struct Restore {
            QPointer<QWidget> outer;
            ~Restore() { answeredDragSource() = outer; }
        } restore{outer};
        return (*answer)(*data);
    }
    if (TestHooks::mustAnswer()) {
        delete mime;
        throw RuntimeException(QStringLiteral("No scripted answer for a drag"));
    }
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    if (!outline.picture.isNull()) {
        drag->setPixmap(QPixmap::fromImage(outline.picture));
        drag->setHotSpot(outline.hotSpot);
    }
    return drag->exec(allowed);
}

} // namespace fw
