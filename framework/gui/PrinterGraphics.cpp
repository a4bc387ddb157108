#include "framework/gui/PrinterGraphics.h"

#include <cmath>

#include <QPrinter>

#include "framework/core/Exceptions.h"

namespace fw {

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    if (!printer_)
        throw NilObjectException(QStringLiteral("Graphics needs a printer."));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get()))
        throw IOException(QStringLiteral("The printer could not be started."));
    const double k = printer_->resolution() / 72.0;
    painter->scale(k, k);
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
    attach(std::move(painter), int(std::lround(area.width())), int(std::lround(area.height())), true);
}

// The painter ends before the printer goes.
PrinterGraphics::~PrinterGraphics() { detach(); }

void PrinterGraphics::nextPage() { printer_->newPage(); }

int PrinterGraphics::firstPage() const { return std::max(1, printer_->fromPage()); }

int PrinterGraphics::lastPage() const {
    return printer_->toPage() > 0 ? printer_->toPage() : Graphics::lastPage();
}

int PrinterGraphics::copies() const { return printer_->copyCount(); }

} // namespace fw
