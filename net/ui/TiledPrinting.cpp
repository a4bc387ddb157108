// Printing a drawing in page-sized tiles or fitted on one page.
#include "net/ui/TiledPrinting.h"

#include <QPainter>

#include "app/App.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Graphics.h"
#include "framework/core/Xml.h"
#include "framework/gui/Printing.h"
#include "net/ui/MapWindowLayout.h"
#include "richtext/ui/FTPrinting.h"

namespace tv {

bool PrintTiled(QWidget* parent, const QString& title, double width, double height, bool fit, bool limitResolution,
                const fw::FolderItem& pdfFile,
                const std::function<void(fw::Graphics& job, double pageWidth, double pageHeight, double x, double y)>& draw) {
    fw::PrinterSetup setup;
    try {
        setup.setSetupString(App().GetPageSetup(false));
    } catch (const fw::XMLException&) {
        // A damaged stored setup prints with the defaults.
    }
    if (limitResolution)
        setup.setResolution(300);
    if (!fw::printersInstalled())
        setup.setOutputFileName(pdfFile.nativePath());
    // A PDF file is written whole or not at all, and one that cannot be
    // written (a full disk) is said as a Save says it.
    return FTPrinting::runToldJob(setup, parent, title, [&](fw::Graphics& job, const fw::PrinterGeometry&) {
        // The tiles follow the printable page the dialog settled on.
        double scale = 1;
        const auto tiles = MapWindowLayout::PrintTiles(width, height, job.width(), job.height(), fit, scale);
        const double pageWidth = double(job.width()) / scale;
        const double pageHeight = double(job.height()) / scale;
        // Every page is started, in its place among the others.
        for (qsizetype p = 1; p <= tiles.count(); ++p) {
            if (p > 1)
                job.nextPage();
            if (p < job.firstPage() || p > job.lastPage())
                continue;
            QPainter& painter = job.painter();
            painter.save();
            painter.scale(scale, scale);
            draw(job, pageWidth, pageHeight, double(tiles[p - 1].x), double(tiles[p - 1].y));
            painter.restore();
        }
    });
}

} // namespace tv
