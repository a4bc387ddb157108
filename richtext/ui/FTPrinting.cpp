#include "richtext/ui/FTPrinting.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/PrinterGraphics.h"
#include "framework/gui/Printing.h"
#include "util/GeneralUAlerts.h"
#include "util/WorkProgress.h"
#include "util/ui/RunningWork.h"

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

bool runToldJob(fw::PrinterSetup& setup, QWidget* parent, const QString& title,
                const std::function<void(fw::Graphics&, const fw::PrinterGeometry&)>& printPages) {
    try {
        return runJob(setup, true, parent, printPages);
    } catch (const fw::IOException& e) {
        // The job could not start or its PDF could not be written (a full
        // disk, a name the disk does not take): said as a Save says it. A
        // PDF file there before stays as it was, and the window as it is.
        QString why = e.message();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        GeneralU::ShowAlert(QStringLiteral("\u201C%1\u201D could not be printed").arg(title),
                            why + QStringLiteral(". Nothing was written."), parent);
        return false;
    }
}

bool runWindowJob(fw::PrinterSetup& setup, QWidget* parent, const QString& title,
                  const std::function<void(fw::Graphics&, const fw::PrinterGeometry&)>& printPages) {
    try {
        return runToldJob(setup, parent, title, [&](fw::Graphics& job, const fw::PrinterGeometry& printer) {
            RunningWork run(QStringLiteral("Printing \u201C%1\u201D\u2026").arg(title), QStringLiteral("PrintRunningBox"));
            run.onMainThread([&] { printPages(job, printer); });
            if (run.stopped())
                throw WorkStopped{};
        });
    } catch (const WorkStopped&) {
        // Stopped as asked: nothing was printed, and nothing is to be said.
        return false;
    }
}

bool print(FTDocument& doc, fw::PrinterSetup& setup, bool showDialog, QWidget* parent) {
    return runJob(setup, showDialog, parent, [&](fw::Graphics& job, const fw::PrinterGeometry& printer) {
        doc.print(job, printer, job.firstPage(), job.lastPage());
    });
}

} // namespace tv::FTPrinting
