#pragma once
// Printing a formatted-text document on a print job: the job is opened on
// the setup's printer (a PDF file when the setup names one), after the
// print dialog when asked, and the document prints the job's page range at
// the printer's resolution with the geometry of the job's own printer (the
// dialog may have changed the paper).
//
//   fw::PrinterSetup setup;
//   setup.setOutputFileName(path);            // into a PDF file
//   FTPrinting::print(*doc, setup, false);    // every page
#include <functional>

#include <QString>

#include "richtext/FTDocument.h"

class QWidget;

namespace fw {
class Graphics;
class PrinterSetup;
struct PrinterGeometry;
} // namespace fw

namespace tv::FTPrinting {

// Opens the job (after the dialog when asked) and hands its surface and
// its printer's geometry to printPages; false when the user cancelled
// (nothing printed). What printPages raises passes to the caller. A PDF
// file is written whole once printPages has returned, or not at all (it
// raised, or the file could not be written: IOException).
bool runJob(fw::PrinterSetup& setup, bool showDialog, QWidget* parent,
            const std::function<void(fw::Graphics& job, const fw::PrinterGeometry& printer)>& printPages);

// runJob after the dialog, for a window titled `title`: a job that cannot
// start or a PDF file that cannot be written (a full disk, a name the disk
// does not take) is said as a Save says it ("“title” could not be printed":
// the system's reason, "Nothing was written."), and false. What else
// printPages raises passes to the caller.
bool runToldJob(fw::PrinterSetup& setup, QWidget* parent, const QString& title,
                const std::function<void(fw::Graphics& job, const fw::PrinterGeometry& printer)>& printPages);

// A window's print: runToldJob, with printPages under the box
// with Stop (RunningWork, "Printing “title”…" at its delay), the web server
// answered between the paragraphs and pages it reports (WorkProgress) and
// nothing else let in. A stop (Stop, Escape, a Quit, a signal) leaves the
// job unfinished, so that its PDF file is not written and a printer's job
// is asked to cancel; false then, as when the user cancelled the dialog.
bool runWindowJob(fw::PrinterSetup& setup, QWidget* parent, const QString& title,
                  const std::function<void(fw::Graphics& job, const fw::PrinterGeometry& printer)>& printPages);

// The document's own printing on such a job. The document's refusals (a
// printer without resolution) pass to the caller.
bool print(FTDocument& doc, fw::PrinterSetup& setup, bool showDialog, QWidget* parent = nullptr);

} // namespace tv::FTPrinting
