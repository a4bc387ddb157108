// The memory the batch's Documents answer takes for each grid, against what
// the documents hold, both measured in the same run: collections of 60 and
// 120 random grids of 20 x 20, all four analyses ticked (past the windows
// the batch opens without asking), the question answered Documents.
//   documents_mb  the resident growth with the documents open, per grid;
//   content_mb    what they hold, per grid: their text (two bytes a
//                 character) and their pictures as PNG;
//   pixels_mb     their pictures' pixels, four bytes each, per grid;
//   x_content     documents_mb over content_mb (what a grid's documents
//                 cost for each byte of what they show);
//   x_pixels      documents_mb over pixels_mb.
// Each size is measured after the heap's free pages went back.
// Target: x_content a few, flat from 60 to 120 grids.
// Measured (one iteration each), 60 / 120 grids, with each chart held as
// its full bitmap and a copy sized for the screen: documents_mb 9.9 / 9.7,
// content_mb 0.19 / 0.19, pixels_mb 5.6 / 5.6, x_content 52 / 51 (12,000
// grids would have taken about 115 GB). With each chart held as its PNG:
// documents_mb 0.58 / 0.32, content_mb 0.20 / 0.21, pixels_mb 5.6 / 5.6,
// x_content 2.8 / 1.6, x_pixels 0.10 / 0.06. What is left per grid is
// mostly the four documents' windows, some 31 MB in all whatever the
// count: from 60 to 120 grids the documents grew by about 0.06 MB a grid.
#include <QApplication>
#include <QBuffer>
#include <QPointer>
#include <QTest>

#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchChild.h"
#include "bench/BenchGrids.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "net/ui/MapWindow.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "text/ui/MessageDialogs.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;

double settledBytes() { return tavrobench::settledResidentBytes(); }

struct Held {
    double content = 0;
    double pixels = 0;
};

// What the batch's documents hold.
Held heldBy(const QList<QPointer<tv::FWindow>>& documents) {
    Held held;
    for (const QPointer<tv::FWindow>& doc : documents) {
        if (!doc)
            continue;
        held.content += 2.0 * double(doc->ftc()->getDoc()->getText().size());
        for (const fw::Ref<tv::FTParagraph>& p : doc->ftc()->getDoc()->paragraphList())
            for (const fw::Ref<tv::FTObject>& item : p->items())
                if (const auto* packed = dynamic_cast<const tv::FTPackedPicture*>(item.get())) {
                    held.content += double(packed->packed().size());
                    held.pixels += 4.0 * double(packed->pictureSize().width()) * double(packed->pictureSize().height());
                } else if (const auto* picture = dynamic_cast<const tv::FTPicture*>(item.get())) {
                    const QImage& image = picture->getOriginalPicture();
                    QBuffer png;
                    png.open(QIODevice::WriteOnly);
                    image.save(&png, "PNG");
                    held.content += double(png.size());
                    held.pixels += 4.0 * double(image.width()) * double(image.height());
                }
    }
    return held;
}

void BM_BatchDocumentsMemory(benchmark::State& state) {
    tavrobench::ensureWindows();
    tv::MapWindow::Install();
    const int grids = int(state.range(0));
    tv::GridsWindow* w = tv::GridsWindow::Construct();
    w->showWindow();
    for (int g = 0; g < grids; ++g) {
        const fw::Ref<tv::Grid> grid = tvbench::randomGrid(20, 20, std::uint64_t(25 + g));
        grid->setData(QStringLiteral("Name"), QStringLiteral("G%1").arg(g));
        w->AddGrid(grid, -1, QString());
    }
    w->CountSame();
    w->Update(1);
    for (fw::CheckBox* box : {w->BatRidiRere, w->BatFocus, w->BatDisplay, w->BatSynopsis})
        box->setValue(true);
    tv::GridsWindow::SetBatchBoxAfterMs(60 * 60 * 1000);
    // Past the memory, whatever the machine has: the question offers Documents.
    tv::GridsWindow::BatchMemorySeen = [](std::optional<std::int64_t>& windowBytes,
                                          std::optional<std::int64_t>& freeBytes) {
        windowBytes = std::int64_t(1) << 30;
        freeBytes = 1;
    };
    std::vector<double> costs, contents, pixels, xContent, xPixels;
    for (auto _ : state) {
        const QList<fw::Window*> before = fw::Window::windows();
        const double start = settledBytes();
        fw::TestHooks::answerModal([](fw::Window& dialog) {
            if (auto* b = dynamic_cast<fw::PushButton*>(dialog.findControl(QStringLiteral("NoSaveBtn"))))
                QTest::mouseClick(b->qt(), Qt::LeftButton);
        });
        w->DoBatch();
        QList<QPointer<tv::FWindow>> documents;
        for (fw::Window* window : fw::Window::windows())
            if (auto* doc = dynamic_cast<tv::FWindow*>(window); doc && !before.contains(window))
                documents.append(doc);
        const double open = settledBytes();
        const Held held = heldBy(documents);
        costs.push_back((open - start) / kMb / grids);
        contents.push_back(held.content / kMb / grids);
        pixels.push_back(held.pixels / kMb / grids);
        xContent.push_back(costs.back() / std::max(contents.back(), 1e-6));
        xPixels.push_back(costs.back() / std::max(pixels.back(), 1e-6));
        for (const QPointer<tv::FWindow>& doc : documents)
            delete doc.data();
        settledBytes();
    }
    tv::GridsWindow::BatchMemorySeen = nullptr;
    tv::GridsWindow::SetBatchBoxAfterMs(1000);
    delete w;
    settledBytes();
    const std::pair<const char*, const std::vector<double>*> counters[] = {
        {"documents_mb", &costs}, {"content_mb", &contents}, {"pixels_mb", &pixels},
        {"x_content", &xContent}, {"x_pixels", &xPixels}};
    for (const auto& [name, values] : counters)
        state.counters[name] = tavrobench::median(*values);
}
BENCHMARK(BM_BatchDocumentsMemory)->ArgNames({"grids"})->Arg(60)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
