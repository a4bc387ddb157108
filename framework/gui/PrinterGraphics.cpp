#include "framework/gui/PrinterGraphics.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Folders.h"
#include "framework/core/PrivateFile.h"

namespace fw {

namespace {

// Whether the file ends as a PDF file does: "%%EOF", then at most a line end.
bool endsAsAPdf(QFile& pages) {
    constexpr qint64 kTail = 32;
    if (!pages.seek(std::max<qint64>(0, pages.size() - kTail)))
        return false;
    const QByteArray tail = pages.read(kTail).trimmed();
    return pages.seek(0) && tail.endsWith("%%EOF");
}

// Why the pages written into a file were cut short: the disk holding it is
// full, the file reached the process's limit of a file's size, or no
// reason is known.
QString whyCutShort(const QByteArray& file) {
    struct statvfs disk {};
    if (::statvfs(file.constData(), &disk) == 0 && disk.f_bavail == 0)
        return systemReason(ENOSPC);
    struct stat st {};
    struct rlimit limit {};
    if (::stat(file.constData(), &st) == 0 && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY && rlim_t(st.st_size) >= limit.rlim_cur)
        return systemReason(EFBIG);
    return QStringLiteral("the pages were not written whole");
}

} // namespace

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer, File file) : printer_(std::move(printer)) {
    if (!printer_)
        throw NilObjectException(QStringLiteral("Graphics needs a printer."));
    cancels_ = file == File::Whole && printer_->outputFormat() != QPrinter::PdfFormat;
    if (file == File::Whole && printer_->outputFormat() == QPrinter::PdfFormat &&
        !printer_->outputFileName().isEmpty()) {
        target_ = printer_->outputFileName();
        held_ = PrivateFile::makeHeld(QFile::encodeName(QFileInfo(target_).absolutePath()), made_);
        // A folder that takes no new file may still hold a PDF that can be
        // written over: the pages then wait in the temporary folder.
        if (held_ < 0)
            held_ = PrivateFile::makeHeld(QFile::encodeName(Folders::temporary().nativePath()), made_);
        if (held_ < 0) {
            const int error = errno;
            throw IOException(
                QStringLiteral("The PDF file \"%1\" could not be started: %2").arg(target_, systemReason(error)));
        }
        printer_->setOutputFileName(QFile::decodeName(made_));
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        dropMade();
        throw IOException(QStringLiteral("The printer could not be started."));
    }
    const double k = printer_->resolution() / 72.0;
    painter->scale(k, k);
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
    attach(std::move(painter), int(std::lround(area.width())), int(std::lround(area.height())), true);
}

// The painter ends before the printer goes.
PrinterGraphics::~PrinterGraphics() {
    if (cancels_)
        printer_->abort();
    detach();
    dropMade();
}

void PrinterGraphics::finish() {
    cancels_ = false;
    detach();
    if (made_.isEmpty())
        return;
    if (printer_->printerState() == QPrinter::Error) {
        dropMade();
        throw IOException(QStringLiteral("The PDF file \"%1\" could not be written.").arg(target_));
    }
    // The pages read back a piece at a time: a piece that cannot be read
    // stops the write, and the PDF stays as it was.
    const auto unreadable = [this](const QFile& pages) {
        return IOException(
            QStringLiteral("The PDF file \"%1\" could not be written: %2").arg(target_, pages.errorString()));
    };
    QFile pages(QFile::decodeName(made_));
    QString why;
    bool written = false;
    try {
        if (!pages.open(QIODevice::ReadOnly))
            throw unreadable(pages);
        // The printer writes its pages without telling of a write that
        // failed: a full disk leaves them cut short, without the end every
        // PDF file has.
        if (!endsAsAPdf(pages))
            throw IOException(QStringLiteral("The PDF file \"%1\" could not be written: %2")
                                  .arg(target_, whyCutShort(made_)));
        const DiskWorker::Scope offThread;
        written = writeFileAtomicallyInPieces(
            target_,
            [&](const std::function<bool(QByteArrayView)>& put) {
                while (!pages.atEnd()) {
                    const QByteArray piece = pages.read(1 << 20);
                    if (piece.isEmpty())
                        throw unreadable(pages);
                    if (!put(piece))
                        return;
                }
            },
            false, why);
    } catch (...) {
        dropMade();
        throw;
    }
    dropMade();
    if (!written)
        throw IOException(QStringLiteral("The PDF file \"%1\" could not be written: %2").arg(target_, why));
}

void PrinterGraphics::dropMade() {
    if (made_.isEmpty())
        return;
    ::unlink(made_.constData());
    ::close(held_);
    made_.clear();
    held_ = -1;
}

void PrinterGraphics::nextPage() { printer_->newPage(); }

int PrinterGraphics::firstPage() const { return std::max(1, printer_->fromPage()); }

int PrinterGraphics::lastPage() const {
    return printer_->toPage() > 0 ? printer_->toPage() : Graphics::lastPage();
}

int PrinterGraphics::copies() const { return printer_->copyCount(); }

} // namespace fw
