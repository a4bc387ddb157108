// BM_PictureDocumentSave/<side>: a document holding one picture a user
// inserts, a photograph of side × side pixels (1024, and 4096, the largest
// a picture may be), saved as Save writes it (FPane::DoSave), its stored
// form made afresh each time (the picture-data pass of idle time held off),
// against what is measured in the same run:
//   save_ms / qt_png_ms / x_qt_png   the save's time, Qt's own PNG writer's
//                  time for the same pixels (QImageWriter at its default
//                  level), the first over the second;
//   file_mb        the file's bytes;
//   peak_mb        the save's growth of the peak resident size above the
//                  size before it;
//   x_file         peak_mb over file_mb.
// Target: x_file a small number, alike at both sizes (the save holds the
// picture's stored form and the part of the file being written, not the
// file); x_qt_png below 1. With the pixels stored raw, four Base64 bytes a
// pixel, the file of the largest took 64 MiB, two of them more than a
// document file may hold. Measured, stored as their PNG: 1024, file 1.74
// MB, peak 10.1 MB (x_file 5.8), save 66 ms against Qt's PNG 452 (x_qt_png
// 0.14); 4096, file 27.3 MB, peak 159 MB (x_file 5.8), save 466 ms against
// 7,005 (0.07). Of the peak: the stored form kept (Base64, a byte a
// character), the writer's text of the element (two bytes a character) and
// its UTF-8 on the way to the file.
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchChild.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "bench/DocumentOpenSave.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Timer.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLayoutTimers.h"
#include "richtext/items/FTPicture.h"
#include "tests/support/PhotoLike.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;

double qtPngSeconds(const QImage& picture) {
    QElapsedTimer clock;
    clock.start();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    benchmark::DoNotOptimize(writer.write(picture));
    return double(clock.nsecsElapsed()) / 1e9;
}

void BM_PictureDocumentSave(benchmark::State& state) {
    tavrobench::ensureWindows();
    tavrobench::ensureDocumentFolders();
    const int side = int(state.range(0));
    const QImage photo = tvtest::photoLike(side, side);
    auto* w = new tv::FWindow;
    w->showWindow();
    const auto doc = w->ftc()->getDoc();
    const auto picture = fw::Ref<tv::FTPicture>::make(doc->parentControl(), photo, true, false);
    doc->insertPicture(picture);
    QTemporaryDir dir;
    const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("picture.tavrodoc")));
    std::vector<double> saves, references, ratios, files, peaks, perFile;
    for (auto _ : state) {
        const double reference = qtPngSeconds(picture->getOriginalPicture());
        // Its stored forms forgotten, as after a change, and not made
        // again in idle time before the save makes them.
        picture->markForUpdate();
        if (doc->updateDataTimer)
            doc->updateDataTimer->setMode(fw::Timer::Mode::Off);
        tavrobench::settledResidentBytes();
        tavrobench::resetPeak();
        const double start = double(tavrobench::statusBytes("VmRSS:"));
        QElapsedTimer clock;
        clock.start();
        if (!w->ftc()->DoSave(file)) {
            state.SkipWithError("the document was not saved");
            break;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const double peak = double(tavrobench::statusBytes("VmHWM:")) - start;
        const double bytes = double(QFileInfo(file.nativePath()).size());
        saves.push_back(seconds * 1000);
        references.push_back(reference * 1000);
        ratios.push_back(seconds / reference);
        files.push_back(bytes / kMb);
        peaks.push_back(peak / kMb);
        perFile.push_back(peak / std::max(bytes, 1.0));
    }
    delete w;
    tavrobench::settledResidentBytes();
    if (saves.empty())
        return;
    state.counters["save_ms"] = tavrobench::median(saves);
    state.counters["qt_png_ms"] = tavrobench::median(references);
    state.counters["x_qt_png"] = tavrobench::median(ratios);
    state.counters["file_mb"] = tavrobench::median(files);
    state.counters["peak_mb"] = tavrobench::median(peaks);
    state.counters["x_file"] = tavrobench::median(perFile);
}
BENCHMARK(BM_PictureDocumentSave)
    ->ArgNames({"side"})
    ->Arg(1024)
    ->Arg(4096)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
