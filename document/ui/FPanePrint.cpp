// Printing a document from its pane: with the page setup the application
// keeps, after a question when the printer's paper is not the document's
// page, through the print dialog, in page view with the pane's own page
// margins. What the run borrows from the pane (the view mode, the
// document's margins, the update setting) is held by the pane's state
// guard, so a run that fails half-way still leaves the pane as it was.
// The run goes under the box with Stop (FTPrinting::runWindowJob), and a
// PDF file is written whole once every page is drawn, or not at all: one
// that cannot be written is said in words, and the document stays as it is.
#include <cmath>

#include <QPageLayout>
#include <QScopeGuard>
#include <QPrinter>

#include "app/App.h"
#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Printing.h"
#include "document/ui/FPane.h"
#include "document/ui/FPaneStateGuard.h"
#include "richtext/FTDocument.h"
#include "richtext/ui/FTPrinting.h"
#include "text/LogStream.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// A printer whose paper differs from the document's page by more than a
// point either way prints the page scaled or cut.
bool paperDiffers(const QSizeF& paperPoints, double pageWidthInches, double pageHeightInches) {
    return std::abs(paperPoints.width() - 72 * pageWidthInches) > 1
        || std::abs(paperPoints.height() - 72 * pageHeightInches) > 1;
}

} // namespace

void FPane::DoPrint() {
    const auto d = getDoc();
    if (!d)
        return;
    fw::PrinterSetup setup;
    const bool printers = fw::printersInstalled();
    loadPrintSetup(setup, printers);
    const QSizeF paper = setup.printer().pageLayout().fullRect(QPageLayout::Point).size();
    if (paperDiffers(paper, PageWidth, PageHeight)
        && GeneralU::ShowConfirm(QStringLiteral("Printer Setup Page Size Differs from Document"),
                                 QStringLiteral("The current printer setup page size does not correspond to that of "
                                                "this document. Click OK to proceed, or Cancel to adjust the page "
                                                "setup"),
                                 window())
               != 1) {
        // Cancel does what the question says: the page setup comes up (as
        // File > Page Setup would), and nothing prints until asked again.
        if (auto* w = ItsWindow())
            w->setupPageSize(true);
        else
            App().GetPageSetup(true);
        return;
    }
    // Without a printer the dialog can only write a file: it proposes one
    // beside the document, so that Return writes the PDF.
    if (!printers)
        setup.setOutputFileName(proposedPdfFile().nativePath());
    const auto* w = ItsWindow();
    // A save asked meanwhile (from a Quit's question in the print's box)
    // writes the page the document had, not the printable area it prints on.
    FTPrinting::runWindowJob(setup, window(), w ? w->title() : QString(),
                             [&](fw::Graphics& job, const fw::PrinterGeometry& printer) {
                                 pageBeforePrint_ = d->getDocumentMargins();
                                 const auto printed = qScopeGuard([this] { pageBeforePrint_.reset(); });
                                 FPaneStateGuard keep(*this);
                                 keep.pageView();
                                 print(job, &printer, -1, -1);
                             });
}

void FPane::loadPrintSetup(fw::PrinterSetup& setup, bool printers) {
    // Without a printer the page-setup dialog has nothing to set up (Qt
    // refuses it on a PDF printer): the stored setup or the defaults serve,
    // and the print dialog still offers the paper.
    try {
        setup.setSetupString(printers ? App().GetPageSetup(false) : App().StoredPageSetup());
    } catch (const fw::XMLException& e) {
        // The stored text is the setup's own; one it cannot read leaves the defaults.
        GeneralU::Log().Flushln(
            QStringLiteral("The saved page setup could not be read, so printing uses the defaults: ")
                + GeneralU::ExceptionStr(e),
            true);
    }
}

fw::FolderItem FPane::proposedPdfFile() const {
    const auto* w = ItsWindow();
    return FileU::ProposedFile(w ? w->title() : QString(), itsFile, QStringLiteral("pdf"));
}

} // namespace tv
