#include "richtext/ui/FTPrinting.h"

#include "framework/gui/PrinterGraphics.h"
#include "framework/gui/Printing.h"

namespace tv::FTPrinting {

bool runJob(fw::PrinterSetup& setup, bool showDialog, QWidget* parent,
            const std::function<void(fw::Graphics&, const fw::PrinterGeometry&)>& printPages) {
    constexpr auto whole = fw::PrinterGraphics::File::Whole;
    const auto job = showDialog ? fw::openPrinterDialog(setup, parent, whole) : fw::openPrinter(setup, whole);
    if (!job)
        return false;
    auto* printer = dynamic_cast<fw::PrinterGraphics*>(job.get());
    const auto geometry = printer && printer->printer() ? fw::printerGeometry(*printer->printer()) : setup.geometry();
    printPages(*job, geometry);
    if (printer)
        printer->finish();
    return true;
}

bool print(FTDocument& doc, fw::PrinterSetup& setup, bool showDialog, QWidget* parent) {
    return runJob(setup, showDialog, parent, [&](fw::Graphics& job, const fw::PrinterGeometry& printer) {
        doc.print(job, printer, job.firstPage(), job.lastPage());
    });
}

} // namespace tv::FTPrinting
