#include "framework/gui/Clipboard.h"

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>

namespace fw {

namespace {
const QString kPrefix = QStringLiteral("application/x-tavro-");
const QString kPng = QStringLiteral("image/png");
// Where Qt keeps a picture: as a QImage, not as bytes.
const QString kQtImage = QStringLiteral("application/x-qt-image");

QClipboard* board() { return QGuiApplication::clipboard(); }

// Clipboard data whose deferred forms are listed from the start and made
// at the first read of each (Qt asks retrieveData for every read: ours, a
// paste, another program's request through the platform's clipboard).
//
// A picture is held as Qt's image and as PNG bytes; Qt's image form, which
// a reader of bytes would find empty, reads as those bytes (what Qt's own
// platform clipboards hand other programs for it), so every form offered
// has its data.
class DeferredMimeData : public QMimeData {
public:
    void setPicture(const QImage& picture) {
        if (picture.isNull())
            return;
        setImageData(picture);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        setData(kPng, png);
    }

    // A form made when first read takes the place among the forms that it
    // would have taken had it been set now.
    void defer(const QString& mime, Clipboard::FormMaker maker) {
        deferred_.push_back({mime, std::move(maker), {}, QMimeData::formats().size()});
    }

    bool hasFormat(const QString& mime) const override { return find(mime) || QMimeData::hasFormat(mime); }

    QStringList formats() const override {
        QStringList all = QMimeData::formats();
        qsizetype added = 0;
        for (const auto& form : deferred_)
            if (!all.contains(form.mime))
                all.insert(std::min(form.at + added++, all.size()), form.mime);
        return all;
    }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override {
        if (Form* form = find(mime)) {
            if (form->maker) {
                form->bytes = form->maker();
                form->maker = nullptr;   // made once; what it held goes with it
            }
            return form->bytes;
        }
        if (mime == kQtImage && type.id() == QMetaType::QByteArray && QMimeData::hasFormat(kPng))
            return QMimeData::retrieveData(kPng, type);
        return QMimeData::retrieveData(mime, type);
    }

private:
    struct Form {
        QString mime;
        Clipboard::FormMaker maker;
        QByteArray bytes;
        qsizetype at = 0;   // how many forms were set before it
    };
    Form* find(const QString& mime) const {
        for (auto& form : deferred_)
            if (form.mime == mime)
                return &form;
        return nullptr;
    }
    mutable std::vector<Form> deferred_;
};

// A copy of what the clipboard holds, so one type can be added to it. A
// picture is copied as the picture it is: as bytes Qt's image form is empty.
QMimeData* copyOfCurrent() {
    auto* copy = new DeferredMimeData;
    if (const QMimeData* now = board()->mimeData())
        for (const QString& f : now->formats()) {
            if (f == kQtImage && now->hasImage())
                copy->setPicture(qvariant_cast<QImage>(now->imageData()));
            else
                copy->setData(f, now->data(f));
        }
    return copy;
}
} // namespace

QString Clipboard::mimeTypeForRawType(const QString& type) {
    if (type == QLatin1String("RTF "))
        return QStringLiteral("text/rtf");
    if (type == QLatin1String("TEXT"))
        return QStringLiteral("text/plain");
    // Other programs put files on the clipboard as a URL list. Not mapped
    // back (rawTypeForMimeType): a drop's list arrives as its files.
    if (type == QLatin1String("public.file-url"))
        return QStringLiteral("text/uri-list");
    // Types are four characters, trailing blanks included; a blank becomes "_".
    QString t = type;
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return kPrefix + t;
}

QStringList Clipboard::mimeTypesReadForRawType(const QString& type) {
    QStringList types{mimeTypeForRawType(type)};
    if (type == QLatin1String("RTF "))
        types << QStringLiteral("application/rtf");
    return types;
}

QString Clipboard::rawTypeForMimeType(const QString& mime) {
    if (mime == QLatin1String("text/rtf") || mime == QLatin1String("application/rtf"))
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

bool Clipboard::plainTextAvailable() {
    const QMimeData* m = board()->mimeData();
    return m && m->hasFormat(QStringLiteral("text/plain"));
}

QString Clipboard::text() { return board()->text(); }
void Clipboard::setText(const QString& t) { board()->setText(t); }

bool Clipboard::pictureAvailable() {
    const QMimeData* m = board()->mimeData();
    return m && (m->hasImage() || m->hasFormat(kPng));
}

QImage Clipboard::picture() {
    const QImage image = board()->image();
    if (!image.isNull())
        return image;
    const QMimeData* m = board()->mimeData();
    return m ? QImage::fromData(m->data(kPng), "PNG") : QImage();
}
void Clipboard::setPicture(const QImage& p) {
    auto* m = new DeferredMimeData;
    m->setPicture(p);
    board()->setMimeData(m);
}

bool Clipboard::rawDataAvailable(const QString& type) {
    const QMimeData* m = board()->mimeData();
    if (!m)
        return false;
    for (const QString& mime : mimeTypesReadForRawType(type))
        if (m->hasFormat(mime))
            return true;
    return false;
}

QByteArray Clipboard::rawData(const QString& type) {
    const QMimeData* m = board()->mimeData();
    if (!m)
        return {};
    for (const QString& mime : mimeTypesReadForRawType(type))
        if (m->hasFormat(mime))
            return m->data(mime);
    return {};
}

void Clipboard::addRawData(const QString& type, const QByteArray& data) {
    QMimeData* m = copyOfCurrent();
    m->setData(mimeTypeForRawType(type), data);
    board()->setMimeData(m);
}

void Clipboard::clear() { board()->clear(); }

void Clipboard::setContent(const QString& text, const QImage& picture, const QList<QPair<QString, QByteArray>>& raw) {
    setContent(text, picture, raw, {});
}

void Clipboard::setContent(const QString& text, const QImage& picture, const QList<QPair<QString, QByteArray>>& raw,
                           const std::vector<std::pair<QString, FormMaker>>& deferred) {
    auto* m = new DeferredMimeData;
    // The text's UTF-8 is made when a reader asks for it: a large text's
    // copy need not be written twice at the moment of Copy.
    if (!text.isEmpty()) {
        m->setText(text);
        m->defer(QStringLiteral("text/plain;charset=utf-8"), [text] { return text.toUtf8(); });
    }
    m->setPicture(picture);
    for (const auto& [type, data] : raw)
        m->setData(mimeTypeForRawType(type), data);
    for (const auto& [type, maker] : deferred)
        m->defer(mimeTypeForRawType(type), maker);
    board()->setMimeData(m);
}

} // namespace fw
