#include "framework/gui/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace fw {

namespace {
const QString kPrefix = QStringLiteral("application/x-tavro-");

QClipboard* board() { return QGuiApplication::clipboard(); }

// A copy of what the clipboard holds, so one type can be added to it.
QMimeData* copyOfCurrent() {
    auto* copy = new QMimeData;
    if (const QMimeData* now = board()->mimeData())
        for (const QString& f : now->formats())
            copy->setData(f, now->data(f));
    return copy;
}
} // namespace

QString Clipboard::mimeTypeForRawType(const QString& type) {
    if (type == QLatin1String("RTF "))
        return QStringLiteral("text/rtf");
    if (type == QLatin1String("TEXT"))
        return QStringLiteral("text/plain");
    // Types are four characters, trailing blanks included; a blank becomes "_".
    QString t = type;
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return kPrefix + t;
}

QString Clipboard::rawTypeForMimeType(const QString& mime) {
    if (mime == QLatin1String("text/rtf"))
        return QStringLiteral("RTF ");
    if (!mime.startsWith(kPrefix) || mime.startsWith(kPrefix + QLatin1String("private-")))
        return {};
    QString t = mime.mid(kPrefix.size());
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t;
}

QString Clipboard::privateMimeType(const QString& type) {
    return kPrefix + QStringLiteral("private-%1-").arg(QCoreApplication::applicationPid()) + type;
}

bool Clipboard::textAvailable() {
    const QMimeData* m = board()->mimeData();
    return m && m->hasText();
}

QString Clipboard::text() { return board()->text(); }
void Clipboard::setText(const QString& t) { board()->setText(t); }

bool Clipboard::pictureAvailable() {
    const QMimeData* m = board()->mimeData();
    return m && m->hasImage();
}

QImage Clipboard::picture() { return board()->image(); }
void Clipboard::setPicture(const QImage& p) { board()->setImage(p); }

bool Clipboard::rawDataAvailable(const QString& type) {
    const QMimeData* m = board()->mimeData();
    return m && m->hasFormat(mimeTypeForRawType(type));
}

QByteArray Clipboard::rawData(const QString& type) {
    const QMimeData* m = board()->mimeData();
    return m ? m->data(mimeTypeForRawType(type)) : QByteArray();
}

void Clipboard::addRawData(const QString& type, const QByteArray& data) {
    QMimeData* m = copyOfCurrent();
    m->setData(mimeTypeForRawType(type), data);
    board()->setMimeData(m);
}

void Clipboard::clear() { board()->clear(); }

} // namespace fw
