#pragma once
// The clipboard: text, a picture, and raw data by four-character type. Raw
// types map to fixed MIME types of ours ("TNET" → "application/x-tavro-TNET"),
// except "RTF ", "TEXT" and "public.file-url", which map to the standard
// ones ("RTF " is also read from "application/rtf", which some programs
// write instead; "public.file-url" is "text/uri-list").
//
//   fw::Clipboard::setContent("a\nb", {}, {{"FTCx", xmlBytes}});   // all at once
//   fw::Clipboard::setContent("a\nb", {}, {}, {{"RTF ", [rtf] { return rtf.toUtf8(); }}});   // made when read
#include <functional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace fw {

class Clipboard {
public:
    static QString mimeTypeForRawType(const QString& type);
    // The MIME types a raw type is read from, the one written first.
    static QStringList mimeTypesReadForRawType(const QString& type);
    // The raw type for a MIME type of ours, or "" when there is none.
    static QString rawTypeForMimeType(const QString& mime);
    // The MIME type of private raw data: unique to this running application.
    static QString privateMimeType(const QString& type);

    static bool textAvailable();
    // Text put there as text: Qt also counts a URL list as text (its URLs).
    static bool plainTextAvailable();
    static QString text();
    static void setText(const QString& t);
    static bool pictureAvailable();
    static QImage picture();
    // Replaces the clipboard with the picture (also as PNG); a null one empties it.
    static void setPicture(const QImage& p);
    static bool rawDataAvailable(const QString& type);
    static QByteArray rawData(const QString& type);
    // Adds raw data to what the clipboard holds (text and other types stay).
    static void addRawData(const QString& type, const QByteArray& data);
    static void clear();
    // Replaces the whole clipboard at once: the text (UTF-8, also as
    // "text/plain;charset=utf-8") unless empty, the picture (also as PNG)
    // unless null, and each raw type's data.
    static void setContent(const QString& text, const QImage& picture,
                           const QList<QPair<QString, QByteArray>>& raw);
    // A raw form made only when a reader first asks for it (a paste here,
    // another program, a clipboard manager), then kept. What it makes must
    // come from what the maker holds alone, never from the live document:
    // the clipboard holds the moment of the copy, whatever changes after.
    using FormMaker = std::function<QByteArray()>;
    // The same, with forms made on request after the raw data, in order.
    static void setContent(const QString& text, const QImage& picture,
                           const QList<QPair<QString, QByteArray>>& raw,
                           const std::vector<std::pair<QString, FormMaker>>& deferred);
};

} // namespace fw
