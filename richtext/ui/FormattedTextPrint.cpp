// Printing from the control: the document prints in page view whatever
// the screen shows, and a control in edit or single view (whose margins are
// the narrow screen ones) prints with its print margin instead. What the
// control changes for that (mode, margins, page size, the update flag) is
// borrowed by one guard and given back on every path, so a failure of the
// document's printing (a PostPageDraw handler that throws) leaves the
// control as it was and only then reaches the caller. The document's own
// printing keeps and restores its zoom, page and margins in the same way.
#include <optional>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/core/PrinterGeometry.h"
#include "framework/gui/Printing.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPrintRestore.h"
#include "richtext/ui/FTPrinting.h"
#include "richtext/ui/FormattedText.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// Everything print changes on the control and its document, put back in
// the order print sets it down: page size, mode, margins, the update flag,
// then the display laid out again for the screen.
class PrintStateGuard {
public:
    explicit PrintStateGuard(FormattedText& control)
        : control_(control), doc_(control.getDoc()), mode_(control.Mode), margins_(doc_->getDisplayMargins()),
          pageWidth_(doc_->getPageWidth()), pageHeight_(doc_->getPageHeight()) {
        inhibited_.emplace(control);
    }
    ~PrintStateGuard() {
        step([&] { doc_->setPageSize(pageWidth_, pageHeight_); });
        control_.Mode = mode_;
        step([&] { doc_->setMargins(margins_); });
        inhibited_.reset();
        step([&] { control_.resizeDisplay(); });
    }
    PrintStateGuard(const PrintStateGuard&) = delete;
    PrintStateGuard& operator=(const PrintStateGuard&) = delete;

private:
    template <typename F>
    static void step(F&& f) noexcept {
        restoreAfterPrinting(QStringLiteral("the control"), std::forward<F>(f));
    }

    FormattedText& control_;
    const fw::Ref<FTDocument> doc_;
    const FormattedText::Display_Mode mode_;
    const FTUtilities::DisplayMargins margins_;
    const double pageWidth_, pageHeight_;
    std::optional<FormattedText::UpdatesInhibited> inhibited_;
};

// A screen margin of edit and single view as it prints: the view's own
// margin becomes the print margin, a margin set apart from it keeps its
// extra width on top of the print margin.
double printMargin(double margin, double editViewMargin, double printMargin) {
    return margin == editViewMargin ? printMargin : margin + printMargin;
}

} // namespace

void FormattedText::print(fw::Graphics& g, const fw::PrinterGeometry* printer, std::int64_t firstPage,
                          std::int64_t lastPage) {
    if (!printer)
        return;
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The control has no document to print"));
    PrintStateGuard guard(*this);
    if (isEditViewMode() || isSingleViewMode())
        doc->setMargins(editViewPrintMargins());
    Mode = Display_Mode::Page;
    doc->markAllParagraphsDirty();
    doc->compose();
    // The printer's dots are square: one resolution serves both ways.
    const double dpi = double(printer->horizontalResolution);
    if (dpi > 0)
        doc->setPageSize(double(printer->width) / dpi, double(printer->height) / dpi);
    if (firstPage < 0) {
        firstPage = g.firstPage() - 1;
        lastPage = g.lastPage() - 1;
    }
    firstPage = std::max<std::int64_t>(firstPage, 0);
    if (lastPage < 0)
        lastPage = doc->getNumberOfPages() - 1;
    // The document takes its range from the job; a resolution of 0 is its
    // refusal to make.
    doc->print(g, *printer, firstPage, lastPage);
}

FTUtilities::DisplayMargins FormattedText::editViewPrintMargins() const {
    if (!doc)
        return {};
    const auto m = doc->getDisplayMargins();
    return {printMargin(m.top, EditViewMargin, EditViewPrintMargin),
            printMargin(m.bottom, EditViewMargin, EditViewPrintMargin),
            printMargin(m.left, EditViewMargin, EditViewPrintMargin),
            printMargin(m.right, EditViewMargin, EditViewPrintMargin)};
}

bool FormattedText::printJob(bool showDialog, const QString& pdfPath) {
    fw::PrinterSetup setup;
    const QString stored = App().StoredPageSetup();
    if (!stored.isEmpty()) {
        try {
            setup.setSetupString(stored);
        } catch (const fw::XMLException& e) {
            GeneralU::Log().Flushln(
                QStringLiteral("The stored page setup could not be read, so printing uses the defaults: ") +
                    GeneralU::ExceptionStr(e),
                true);
        }
    }
    if (!pdfPath.isEmpty())
        setup.setOutputFileName(pdfPath);
    return FTPrinting::runJob(setup, showDialog, window(),
                              [this](fw::Graphics& job, const fw::PrinterGeometry& printer) {
                                  print(job, &printer, -1, -1);
                              });
}

} // namespace tv
