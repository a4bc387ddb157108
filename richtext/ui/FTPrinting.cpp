#include "richtext/ui/FTPrinting.h"

#include "framework/gui/PrinterGraphics.h"
#include "framework/gui/Printing.h"

namespace tv::FTPrinting {

bool runJob(fw::PrinterSetup& setup, bool showDialog, QWidget* parent,
            const std::function<void(fw::Graphics&, const fw::PrinterGeometry&)>& printPages) {
    const auto job = showDialog ? fw::openPrinterDialog(setup, parent) : fw::openPrinter(setup);
    if (!job)
        return false;
    const auto* printer = dynamic_cast<fw::PrinterGraphics*>(job.get());
    const auto geometry = printer && printer->printer() ? fw::printerGeometry(*printer->printer()) : setup.geometry();
    printPages(*job, geometry);
    return true;
}

bool print(FTDocument& doc, fw::PrinterSetup& setup, bool showDialog, QWidget* parent) {
    return runJob(setup, showDialog, parent, [&](fw::Graphics& job, const fw::PrinterGeometry& printer) {
        doc.print(job, printer, job.firstPage(), job.lastPage());
    });
}

} // namespace tv::FTPrinting
