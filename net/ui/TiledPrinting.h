#pragma once
// Printing a drawing larger than a page, as the net window and the picture
// viewer print: the program's page setup, the print dialog, then the
// drawing cut into page-sized tiles at one point a unit, or fitted on one
// page (scaled down, never up).
//
//   tv::PrintTiled(window, title, 1200, 800, false, false, FileU::ProposedFile(title, file, "pdf"), [&](fw::Graphics& job, double w, double h, double x, double y) {
//       drawAt(job, x, y);   // the drawing's origin at (x, y), in its own units
//   });
#include <functional>

#include <QString>

class QWidget;

namespace fw {
class FolderItem;
class Graphics;
}

namespace tv {

// The pages of a drawing of width × height units; nothing is printed when
// the dialog is cancelled (false then). draw(job, pageWidth, pageHeight, x,
// y) draws one page: the painter is scaled to the drawing's units, the page
// holds pageWidth × pageHeight of them and the drawing's origin goes at (x,
// y), 0 or negative. Pages outside the range chosen in the dialog stay
// blank; all of it runs without a turn of the event loop. With
// `limitResolution` the printer works at 300 dpi. Without a printer the
// dialog can only write a file: it proposes `pdfFile`, which is written
// whole or not at all; one that cannot be written (a full disk) is told as
// a Save tells it, for the window titled `title` (false then).
bool PrintTiled(QWidget* parent, const QString& title, double width, double height, bool fit, bool limitResolution,
                const fw::FolderItem& pdfFile,
                const std::function<void(fw::Graphics& job, double pageWidth, double pageHeight, double x, double y)>& draw);

} // namespace tv
