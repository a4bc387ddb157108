// Picture files, their identifiers with the picture embedded, and MIME types.
#include <algorithm>
#include <atomic>
#include <memory>

#include <QBuffer>
#include <QImageReader>

#include "framework/core/CallsAside.h"
#include "framework/core/Codecs.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ReadAside.h"
#include "framework/core/Text.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"

namespace tv::FileU {

namespace {

QString lastDotPart(const QString& name) { return name.section(QLatin1Char('.'), -1); }

} // namespace

QImage ImageFromBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();  // a null image when it cannot be decoded
}

QString PictureReadName() { return QStringLiteral("The picture's read"); }

namespace {

// The file of `r` read and decoded, on the calling thread through fw::sys.
void readPicture(PictureRead& r) {
    QString why;
    if (r.file.isNull() || !fw::readRegularFile(r.file.nativePath(), kMaxPictureFileBytes, r.bytes, why))
        return;
    r.picture = ImageFromBytes(r.bytes);
}

} // namespace

std::optional<std::vector<PictureRead>> ReadPictures(const QString& what, qsizetype count,
                                                     std::function<PictureRead(qsizetype)> find) {
    // What the worker fills is its own until it returns.
    struct Job {
        std::vector<PictureRead> reads;
        std::atomic<bool> stopped{false};
    };
    auto job = std::make_shared<Job>();
    // A child for the calls only where they go off this thread: read here
    // (an undo step's net), the calls are the system's own.
    const bool aside = fw::DiskWorker::offThisThread();
    const bool answered = fw::DiskWorker::run(
        what, [job, count, aside, find = std::move(find), held = fw::DiskWorker::beforeWorkForTests] {
            std::optional<fw::CallsAside> calls;
            if (aside)
                calls.emplace();
            job->reads.reserve(size_t(std::max<qsizetype>(count, 0)));
            for (qsizetype i = 0; i < count && !job->stopped; ++i) {
                PictureRead r = find(i);
                if (!r.file.isNull()) {
                    if (held)
                        held(PictureReadName());
                    if (job->stopped)
                        return;
                    readPicture(r);
                }
                job->reads.push_back(std::move(r));
            }
        });
    if (!answered) {
        job->stopped = true;
        return std::nullopt;
    }
    return std::move(job->reads);
}

QImage OpenImageFile(const fw::FolderItem& file) {
    PictureRead r{file, {}, {}, {}};
    readPicture(r);
    return r.picture;
}

QImage OpenImageFile(const fw::FolderItem& file, const fw::FolderItem& base, QString& identifier, bool embed) {
    if (file.isNull())
        return QImage();
    // Read off the main thread: the user's command waits under the box with
    // Stop, never frozen by a disk that does not answer.
    const fw::DiskWorker::Scope offThread;
    std::optional<std::vector<PictureRead>> reads =
        ReadPictures(fw::readingInWords(file.name()), 1, [file, base](qsizetype) {
            return PictureRead{file, GetFIDLooked(file, base), {}, {}};
        });
    if (!reads || reads->empty() || reads->front().picture.isNull())
        return QImage();
    PictureRead& read = reads->front();
    identifier = read.identifier;
    if (embed)
        identifier += QLatin1Char('\t') + fw::encodeBase64(read.bytes);
    return read.picture;
}

QImage OpenImageFile(const fw::FolderItem& base, QString& identifier, bool embed) {
    const QString chosen = ChooseOpenFile();
    if (chosen.isEmpty())
        return QImage();
    return OpenImageFile(fw::FolderItem::fromNativePath(chosen), base, identifier, embed);
}

QString GetBase64(const fw::FolderItem& file) {
    if (file.isNull())
        return QString();
    return fw::encodeBase64(file.readAll());  // a file that cannot be read raises
}

QString GetMimeType(const fw::FolderItem& file) {
    if (file.isNull())
        throw fw::NilObjectException(QStringLiteral("GetMimeType was given no file"));
    return GetMimeTypeStr(lastDotPart(file.name()));
}

QString GetMimeType(const QString& identifier) {
    return GetMimeTypeStr(lastDotPart(identifier.section(QLatin1Char(' '), 0, 0)));
}

QString GetMimeTypeStr(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (e == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (e == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (e == QLatin1String("emf"))
        return QStringLiteral("image/emf");
    return QString();
}

} // namespace tv::FileU
