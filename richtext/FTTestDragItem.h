#pragma once
// A drag item without a window: it keeps the data a drag of the selection
// would carry (text, raw data by type, private raw data by type) and never
// starts a drag. The headless control hands it out where the widget would
// start a platform drag.
//
//   item.setRawData("FTCx", xml);
//   item.RawDataAvailable("FTCx");   // true
#include <QHash>
#include <QImage>
#include <QString>

namespace tv {

class FTTestDragItem {
public:
    QString Text;
    QImage Picture;
    QString FolderItemPath;

    // One entry only; no drag starts.
    void AddItem(int, int, int, int) {}
    void Drag() {}
    bool NextItem() { return false; }
    bool TextAvailable() const { return !Text.isEmpty(); }
    bool PictureAvailable() const { return !Picture.isNull(); }
    bool FolderItemAvailable() const { return !FolderItemPath.isEmpty(); }

    // Types compare exactly, as the control stores and asks them.
    QString RawData(const QString& type) const { return raw_.value(type); }
    void setRawData(const QString& type, const QString& value) { raw_.insert(type, value); }
    bool RawDataAvailable(const QString& type) const { return raw_.contains(type); }
    QString PrivateRawData(const QString& type) const { return private_.value(type); }
    void setPrivateRawData(const QString& type, const QString& value) { private_.insert(type, value); }

private:
    QHash<QString, QString> raw_;
    QHash<QString, QString> private_;
};

} // namespace tv
