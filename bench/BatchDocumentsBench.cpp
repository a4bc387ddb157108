// The memory the batch's Documents answer takes for each grid, against what
// the documents hold, both measured in the same run: collections of 60, 120
// and 180 random grids of 20 x 20, all four analyses ticked (past the
// windows the batch opens without asking), the question answered
// Documents, each collection's documents measured and closed before the
// next. What a grid costs is the growth from one count to the next over
// the grids added, so that what the documents cost once whatever their
// grids (their four windows) is not spread over the grids:
//   grid_mb        what a grid adds to the resident size with the
//                  documents open, from 120 to 180 grids;
//   first_grid_mb  the same from 60 to 120;
//   fixed_mb       the documents of 60 grids less 60 times grid_mb: what
//                  they cost whatever the count;
//   heap_grid_mb   what a grid adds to the bytes the heap has handed out
//                  and not had back, from 120 to 180;
//   content_mb     what a grid adds to what they hold, from 120 to 180:
//                  their text (two bytes a character) and their pictures
//                  as held (a chart's drawing compressed, or its PNG);
//   pixels_mb      what a grid adds to their pictures' pixels, four bytes
//                  each;
//   x_content      grid_mb over content_mb (what a grid's documents cost
//                  for each byte of what they show);
//   x_pixels       grid_mb over pixels_mb;
//   x_first        grid_mb over first_grid_mb (1 when a grid costs the
//                  same whatever the count).
// Each count is measured after the heap's free pages went back, and once
// unmeasured before the first; the figures are medians of three.
//
// BM_BatchDocumentsSaveMemory/<grids>: the batch's documents of 60 and of
// 180 grids, each saved as Save writes it (FPane::DoSave, a file of its
// own): against the bytes each file holds, measured in the same run,
//   file_mb        the files' bytes, all four documents;
//   peak_mb        the sum of each save's growth of the peak resident size
//                  above the size before it;
//   x_file         peak_mb over file_mb.
// Target: x_file a small number, alike at both sizes (the save holds no
// tree, whole text or whole bytes of its document). Measured before, with
// each chart written as its raw pixels and the file made whole before it
// was written: a 100-grid synopsis of 152 MB, past what the reader takes.
// Target: x_content a few, x_first near 1.
// Measured before, as the documents' whole growth over their grids, at 60 /
// 120 grids: with each chart held as its full bitmap and a copy sized for
// the screen, 9.9 / 9.7 MB a grid, x_content 52 / 51 (12,000 grids would
// have taken about 115 GB); with each chart held as its PNG, 0.58 / 0.32
// MB a grid, x_content 2.8 / 1.6 — mostly the four documents' windows,
// some 31 MB in all whatever the count, spread over the grids. Measured as
// the growth between counts, PNG: grid_mb about 0.2, the heap 0.22 MB a
// grid for 0.20 of pictures. With each chart held as its net's drawing,
// compressed (some 5 KB against a PNG's 50): grid_mb 0.032, first_grid_mb
// 0.027 (x_first 1.17), heap_grid_mb 0.033, content_mb 0.022 (x_content
// 1.5), fixed_mb 10. (Before its compressor's buffer was given back, each
// drawing kept as much again as its commands: 0.5 MB a grid.)
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchChild.h"
#include "bench/BenchGrids.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "bench/DocumentOpenSave.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/FolderItem.h"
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
                    held.content += double(packed->packed().size()) + double(packed->packedDrawing().size());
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

// The collection window of `count` random grids, its four analyses ticked.
tv::GridsWindow* collectionOf(int count) {
    tv::GridsWindow* w = tv::GridsWindow::Construct();
    w->showWindow();
    for (int g = 0; g < count; ++g) {
        const fw::Ref<tv::Grid> grid = tvbench::randomGrid(20, 20, std::uint64_t(25 + g));
        grid->setData(QStringLiteral("Name"), QStringLiteral("G%1").arg(g));
        w->AddGrid(grid, -1, QString());
    }
    w->CountSame();
    w->Update(1);
    for (fw::CheckBox* box : {w->BatRidiRere, w->BatFocus, w->BatDisplay, w->BatSynopsis})
        box->setValue(true);
    return w;
}

struct Measured {
    double bytes = 0;
    // What the heap holds of them.
    double heapBytes = 0;
    Held held;
};

double heapBytes() { return double(mallinfo2().uordblks); }

// The batch's documents of the window's grids: their resident growth and
// what they hold; closed again.
Measured documentsOf(tv::GridsWindow& w) {
    const QList<fw::Window*> before = fw::Window::windows();
    const double start = settledBytes(), heapStart = heapBytes();
    fw::TestHooks::answerModal([](fw::Window& dialog) {
        if (auto* b = dynamic_cast<fw::PushButton*>(dialog.findControl(QStringLiteral("NoSaveBtn"))))
            QTest::mouseClick(b->qt(), Qt::LeftButton);
    });
    w.DoBatch();
    QList<QPointer<tv::FWindow>> documents;
    for (fw::Window* window : fw::Window::windows())
        if (auto* doc = dynamic_cast<tv::FWindow*>(window); doc && !before.contains(window))
            documents.append(doc);
    Measured m;
    m.bytes = settledBytes() - start;
    m.heapBytes = heapBytes() - heapStart;
    m.held = heldBy(documents);
    for (const QPointer<tv::FWindow>& doc : documents)
        delete doc.data();
    settledBytes();
    return m;
}

void BM_BatchDocumentsMemory(benchmark::State& state) {
    tavrobench::ensureWindows();
    tv::MapWindow::Install();
    const int step = int(state.range(0));
    std::vector<tv::GridsWindow*> collections;
    for (int k = 1; k <= 3; ++k)
        collections.push_back(collectionOf(k * step));
    tv::GridsWindow::SetBatchBoxAfterMs(60 * 60 * 1000);
    // Past the memory, whatever the machine has: the question offers Documents.
    tv::GridsWindow::BatchMemorySeen = [](std::optional<std::int64_t>& windowBytes,
                                          std::optional<std::int64_t>& freeBytes) {
        windowBytes = std::int64_t(1) << 30;
        freeBytes = 1;
    };
    // Once first, unmeasured: what the first documents of a run make for
    // good (fonts, their glyphs) is not theirs.
    documentsOf(*collections[0]);
    std::vector<double> grids, firsts, fixeds, heaps, contents, pixels, xContent, xPixels, xFirst;
    for (auto _ : state) {
        Measured m[3];
        for (int k = 0; k < 3; ++k)
            m[k] = documentsOf(*collections[std::size_t(k)]);
        const double first = (m[1].bytes - m[0].bytes) / step / kMb;
        const double grid = (m[2].bytes - m[1].bytes) / step / kMb;
        heaps.push_back((m[2].heapBytes - m[1].heapBytes) / step / kMb);
        const double content = (m[2].held.content - m[1].held.content) / step / kMb;
        const double pixel = (m[2].held.pixels - m[1].held.pixels) / step / kMb;
        grids.push_back(grid);
        firsts.push_back(first);
        fixeds.push_back(m[0].bytes / kMb - step * grid);
        contents.push_back(content);
        pixels.push_back(pixel);
        xContent.push_back(grid / std::max(content, 1e-6));
        xPixels.push_back(grid / std::max(pixel, 1e-6));
        xFirst.push_back(grid / std::max(first, 1e-6));
    }
    tv::GridsWindow::BatchMemorySeen = nullptr;
    tv::GridsWindow::SetBatchBoxAfterMs(1000);
    for (tv::GridsWindow* w : collections)
        delete w;
    settledBytes();
    const std::pair<const char*, const std::vector<double>*> counters[] = {
        {"grid_mb", &grids},       {"first_grid_mb", &firsts}, {"fixed_mb", &fixeds}, {"heap_grid_mb", &heaps},
        {"content_mb", &contents}, {"pixels_mb", &pixels},     {"x_content", &xContent},
        {"x_pixels", &xPixels},    {"x_first", &xFirst}};
    for (const auto& [name, values] : counters)
        state.counters[name] = tavrobench::median(*values);
}
BENCHMARK(BM_BatchDocumentsMemory)->ArgNames({"step"})->Arg(60)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchDocumentsSaveMemory(benchmark::State& state) {
    tavrobench::ensureWindows();
    tavrobench::ensureDocumentFolders();
    tv::MapWindow::Install();
    tv::GridsWindow* w = collectionOf(int(state.range(0)));
    tv::GridsWindow::SetBatchBoxAfterMs(60 * 60 * 1000);
    tv::GridsWindow::BatchMemorySeen = [](std::optional<std::int64_t>& windowBytes,
                                          std::optional<std::int64_t>& freeBytes) {
        windowBytes = std::int64_t(1) << 30;
        freeBytes = 1;
    };
    const QList<fw::Window*> before = fw::Window::windows();
    fw::TestHooks::answerModal([](fw::Window& dialog) {
        if (auto* b = dynamic_cast<fw::PushButton*>(dialog.findControl(QStringLiteral("NoSaveBtn"))))
            QTest::mouseClick(b->qt(), Qt::LeftButton);
    });
    w->DoBatch();
    QList<QPointer<tv::FWindow>> documents;
    for (fw::Window* window : fw::Window::windows())
        if (auto* doc = dynamic_cast<tv::FWindow*>(window); doc && !before.contains(window))
            documents.append(doc);
    QTemporaryDir dir;
    std::vector<double> files, peaks, ratios;
    for (auto _ : state) {
        double fileBytes = 0, peakBytes = 0;
        int k = 0;
        for (const QPointer<tv::FWindow>& doc : documents) {
            const fw::FolderItem file =
                fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("batch%1.tavrodoc").arg(k++)));
            settledBytes();
            tavrobench::resetPeak();
            const double start = double(tavrobench::statusBytes("VmRSS:"));
            if (!doc || !doc->ftc()->DoSave(file)) {
                state.SkipWithError("a batch document was not saved");
                return;
            }
            peakBytes += double(tavrobench::statusBytes("VmHWM:")) - start;
            fileBytes += double(QFileInfo(file.nativePath()).size());
        }
        files.push_back(fileBytes / kMb);
        peaks.push_back(peakBytes / kMb);
        ratios.push_back(peakBytes / std::max(fileBytes, 1.0));
    }
    tv::GridsWindow::BatchMemorySeen = nullptr;
    tv::GridsWindow::SetBatchBoxAfterMs(1000);
    for (const QPointer<tv::FWindow>& doc : documents)
        delete doc.data();
    delete w;
    settledBytes();
    state.counters["file_mb"] = tavrobench::median(files);
    state.counters["peak_mb"] = tavrobench::median(peaks);
    state.counters["x_file"] = tavrobench::median(ratios);
}
BENCHMARK(BM_BatchDocumentsSaveMemory)
    ->ArgNames({"grids"})
    ->Arg(60)
    ->Arg(180)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
