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
#include "richtext/FTDocument.h"

class QWidget;

namespace fw {
class PrinterSetup;
}

namespace tv::FTPrinting {

// False when the user cancelled the dialog (nothing printed). The
// document's refusals (a printer without resolution) pass to the caller.
bool print(FTDocument& doc, fw::PrinterSetup& setup, bool showDialog, QWidget* parent = nullptr);

} // namespace tv::FTPrinting
