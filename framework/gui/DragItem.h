#pragma once
// What is dragged or dropped: a plain value, so tests build drops by hand.
// A drag carries one or more items; each may hold text, a file, a picture and
// raw data by four-character type. Private raw data ("FTCp") travels only
// inside this running application: a drop keeps it only when Qt names the
// drag's source, a widget of this application, and that source (never a
// number in the data) says where the drag came from. The drop point is in
// the receiving control's coordinates.
//
// A drag may show an outline under the pointer: a rectangle in the source
// window's coordinates with the pointer's place in them when the drag
// starts. The outline keeps that distance to the pointer while it moves:
//
//   item.setDragRectangle(QRect(40, 30, 120, 16), QPoint(52, 36));
//   item.outline().hotSpot;   // (12, 6): the pointer inside the outline
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QDropEvent;
class QMimeData;
class QObject;
class QWidget;

namespace fw {

class DragItem {
public:
    struct Item {
        QString text;
        QString file;   // a local path
        QImage picture;
        QHash<QString, QByteArray> raw;
        QHash<QString, QByteArray> privateRaw;
    };

    // What a drag shows under the pointer: the picture, and where the
    // pointer stands in it (possibly outside it).
    struct Outline {
        QImage picture;
        QPoint hotSpot;
    };

    DragItem() { items_.append(Item{}); }
    DragItem(const DragItem&) = default;
    DragItem(DragItem&&) = default;
    DragItem& operator=(const DragItem&) = default;
    DragItem& operator=(DragItem&&) = default;
    virtual ~DragItem() = default;

    // The current item (the first until nextItem() moves on).
    Item& item() { return items_[current_]; }
    const Item& item() const { return items_[current_]; }
    bool nextItem();
    void rewind() { current_ = 0; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    // Starts a further item and makes it current.
    Item& addItem();

    bool textAvailable() const { return !item().text.isEmpty(); }
    QString text() const { return item().text; }
    void setText(const QString& t) { item().text = t; }
    bool folderItemAvailable() const { return !item().file.isEmpty(); }
    QString folderItem() const { return item().file; }
    void setFolderItem(const QString& path) { item().file = path; }
    bool pictureAvailable() const { return !item().picture.isNull(); }
    QImage picture() const { return item().picture; }
    void setPicture(const QImage& p) { item().picture = p; }
    bool rawDataAvailable(const QString& type) const;
    QByteArray rawData(const QString& type) const;
    void setRawData(const QString& type, const QByteArray& data) { item().raw.insert(type, data); }
    bool privateRawDataAvailable(const QString& type) const { return item().privateRaw.contains(type); }
    QByteArray privateRawData(const QString& type) const { return item().privateRaw.value(type); }
    void setPrivateRawData(const QString& type, const QByteArray& data) { item().privateRaw.insert(type, data); }
    // Whether any item offers the kind ("text", "file", "picture" or a raw type).
    bool offers(const QString& kind) const;

    int dropLeft = 0;
    int dropTop = 0;

    // The rectangle the drag outlines and the pointer, both in the source
    // window's coordinates; an empty rectangle shows no outline.
    void setDragRectangle(const QRect& rect, const QPoint& pointer) {
        dragRect_ = rect;
        dragPointer_ = pointer;
    }
    QRect dragRectangle() const { return dragRect_; }
    // The frame of the drag rectangle, clear inside, as far as it lies
    // within kOutlineReach pixels of the pointer each way; no picture
    // without a rectangle.
    Outline outline() const;
    static constexpr int kOutlineReach = 1024;
    // The outline of the drag being carried now (by Qt's drag loop or the
    // test hooks), or null when none is.
    static const Outline* outlineBeingCarried();

    // Conversions for the real drag machinery and the clipboard.
    QMimeData* toMimeData() const;
    static DragItem fromMimeData(const QMimeData* mime);
    // What a drop (or drag enter) carries, with its source: a drag from
    // another program has none and loses its private raw data, which it
    // could have forged.
    static DragItem fromDropEvent(const QDropEvent* event);
    // The widget of this application that started the drag, or null.
    const QObject* source() const { return source_; }

    // Starts a real drag from source (blocks in Qt's drag loop) showing the
    // outline; returns the action taken, Qt::IgnoreAction when dropped
    // nowhere. A kind of item that only holds data overrides it.
    virtual Qt::DropAction drag(QWidget* source, Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction) const;
    // The one way a drag of any data is carried: by Qt's drag loop, or by the
    // test hooks' answer (a drag is a blocking call). Takes the data. While
    // the hooks carry it, drops name source as their source, as Qt's loop does.
    static Qt::DropAction carry(QWidget* source, QMimeData* mime, Qt::DropActions allowed,
                                const Outline& outline = {});

private:
    QList<Item> items_;
    int current_ = 0;
    const QObject* source_ = nullptr;
    QRect dragRect_;
    QPoint dragPointer_;
};

} // namespace fw
