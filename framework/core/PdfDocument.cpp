/*
 * Builds a PDF in memory as a chain: the painter draws on the writer, which writes through the
 * buffer into the byte array. Drawing and adding pages both pass through one check that starts the
 * painter on first use and refuses a finished document. Asking for the bytes or saving finishes it
 * for good.
 */
#include "framework/core/PdfDocument.h"

#include <cmath>

#include <QPageLayout>
#include <QPageSize>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"

namespace fw {

PdfDocument::PdfDocument(double width, double height) : width_(width), height_(height) {
    // Written as negated comparisons so that NaN is refused too; infinity passes them and needs
    // its own test.
    if (!(width >= 1) || !(height >= 1) || !std::isfinite(width) || !std::isfinite(height))
        throw InvalidArgumentException(
            QStringLiteral("A PDF page must be at least 1 by 1 point (asked for %1 by %2).").arg(width).arg(height));
    buffer_.setBuffer(&data_);
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(72); // one device unit = one point
    writer_->setCreator(QStringLiteral("Tavro"));
    const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer_->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

PdfDocument::~PdfDocument() {
    // Ends a painter still at work while its writer exists; after finish() there is none.
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PdfDocument::ensureOpen() {
    if (finished_)
        throw IOException(QStringLiteral("The PDF document is finished and can no longer be drawn on."));
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get()))
            throw IOException(QStringLiteral("The PDF document could not be started."));
    }
}

QPainter& PdfDocument::painter() {
    ensureOpen();
    return *painter_;
}

void PdfDocument::addPage() {
    ensureOpen();
    if (!writer_->newPage())
        throw IOException(QStringLiteral("A new page could not be added to the PDF document."));
    ++pageCount_;
}

void PdfDocument::finish() {
    if (finished_)
        return;
    ensureOpen(); // a document nobody drew on still has its empty page
    // Taken down from the painter to the buffer, since each draws on or writes to the next.
    painter_->end();
    painter_.reset();
    writer_.reset();
    buffer_.close();
    finished_ = true;
}

QByteArray PdfDocument::bytes() {
    finish();
    return data_;
}

void PdfDocument::save(const QString& path) {
    // The document stays finished even if the write fails, but save() can be called again with the
    // same bytes.
    const QByteArray pdf = bytes();
    QString why;
    if (!writeFileAtomically(path, pdf, false, why))
        throw IOException(QStringLiteral("The PDF file \"%1\" could not be written: %2").arg(path, why));
}

} // namespace fw
