#include "richtext/ui/FTPrinting.h"

#include "framework/gui/PrinterGraphics.h"
#include "framework/gui/Printing.h"

namespace tv::FTPrinting {

bool print(FTDocument& doc, fw::PrinterSetup& setup, bool showDialog, QWidget* parent) {
    const auto job = showDialog ? fw::openPrinterDialog(setup, parent) : fw::openPrinter(setup);
    if (!job)
        return false;
    const auto* printer = dynamic_cast<fw::PrinterGraphics*>(job.get());
    const auto geometry = printer && printer->printer() ? fw::printerGeometry(*printer->printer()) : setup.geometry();
    doc.print(*job, geometry, job->firstPage(), job->lastPage());
    return true;
}

} // namespace tv::FTPrinting
