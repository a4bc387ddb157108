// A long document of one-line paragraphs printed to PDF from its window, at
// 20,000 and 200,000 paragraphs (about 400 and 4,000 Letter pages). Each
// iteration first prints it the way File › Print printed before, in one
// piece on the main thread (the reference, which held the event loop for
// all of it), then as File › Print does now (DoPrint, the print dialog
// answered with the PDF file): under the box with Stop, composed and
// drawn in slices with the web server's events looked at between them, the
// PDF written beside its place and moved into it at the end.
//   reference_ms   the print in one piece;
//   print_ms       File › Print, from its start until it returns;
//   x_reference    print_ms over reference_ms (what the slices and the
//                  whole-file write cost);
//   pages          the pages of the PDF;
//   reference_us_per_page, print_us_per_page  the two times over the pages
//                  (the same at both sizes: the print grows with its pages);
//   hold_ms        the longest the event loop waited during File › Print:
//                  the longest time between two looks at the events, the
//                  print's start and its return counted as looks;
//   x_hold         hold_ms over reference_ms.
// The box's delay is the program's (1 s). Target: hold_ms a small part of a
// second at 200,000 paragraphs, print_ms near reference_ms.
// Measured on a loaded machine (load 10, one iteration each): 20,000
// paragraphs, 834 pages: 516 ms against 504 ms (x 1.02), 618 µs a page,
// the longest hold 41 ms; 200,000 paragraphs, 8,334 pages: 5.0 s against
// 4.9 s (x 1.01 to 1.04), 595 to 643 µs a page, the longest hold 73 to
// 90 ms. Before, File › Print held the event loop for all of reference_ms.
#include <algorithm>
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/App.h"
#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"
#include "document/ui/FPane.h"
#include "document/ui/FPaneStateGuard.h"
#include "document/ui/FWindow.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrinterGeometry.h"
#include "framework/gui/PrinterGraphics.h"
#include "framework/gui/Printing.h"
#include "util/ui/RunningWork.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString longDocumentXML(int count) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><document dt=\"\"/>"
                                 "<FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs>");
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral("<FTParagraph as=\"0.18\" ls=\"1\" a=\"1\"><FTStyleRun f=\"DejaVu Sans\" s=\"12\" "
                              "t=\"Entry %1 of the long list, printed as a document of short paragraphs.\"/>"
                              "</FTParagraph>")
                   .arg(i);
    return xml + QStringLiteral("</Paragraphs></root>");
}

// The pages of the PDF file: its page objects.
int pdfPages(const QString& path) {
    const QByteArray bytes = fw::FolderItem::fromNativePath(path).readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    return int(QString::fromLatin1(bytes).count(page));
}

// The print as File › Print ran it before: in one piece, on this thread.
double inOnePiece(tv::FPane& pane, fw::PrinterSetup& setup, const QString& pdf) {
    const auto start = Clock::now();
    setup.setOutputFileName(pdf);
    auto job = fw::openPrinter(setup);
    auto* printer = dynamic_cast<fw::PrinterGraphics*>(job.get());
    const fw::PrinterGeometry geometry = fw::printerGeometry(*printer->printer());
    {
        tv::FPaneStateGuard keep(pane);
        keep.pageView();
        pane.print(*job, &geometry, -1, -1);
    }
    job.reset();
    return secondsSince(start);
}

void BM_DocumentPrint(benchmark::State& state) {
    tavrobench::ensureWindows();
    const int paragraphs = int(state.range(0));
    QTemporaryDir dir;
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    tv::App().PageSetupStr = letter.setupString();
    const QString pdf = dir.filePath(QStringLiteral("Long.pdf"));
    fw::PrintDialogHooks::printersInstalled = [] { return false; };
    fw::PrintDialogHooks::print = [&pdf](QPrinter& p) {
        p.setOutputFileName(pdf);
        return true;
    };
    auto window = std::make_unique<tv::FWindow>();
    tv::FPane& pane = *window->ftc();
    pane.setXML(longDocumentXML(paragraphs));
    tavrobench::TimesWithWait times;
    int pages = 0;
    for (auto _ : state) {
        fw::PrinterSetup setup;
        setup.setSetupString(tv::App().PageSetupStr);
        const double reference = inOnePiece(pane, setup, pdf);

        const auto start = Clock::now();
        tavrobench::LongestGap gaps;
        tv::RunningWork::onEventsForTests = [&gaps](QWidget&) { gaps.look(); };
        pane.DoPrint();
        gaps.look();
        const double printed = secondsSince(start);
        tv::RunningWork::onEventsForTests = nullptr;
        pages = pdfPages(pdf);
        times.add(reference, printed, gaps.seconds());
    }
    window.reset();
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::printersInstalled = nullptr;
    tv::App().PageSetupStr.clear();
    times.report(state, "print", "hold");
    state.counters["pages"] = pages;
    state.counters["reference_us_per_page"] = times.referenceSeconds() * 1e6 / std::max(pages, 1);
    state.counters["print_us_per_page"] = times.measuredSeconds() * 1e6 / std::max(pages, 1);
}
BENCHMARK(BM_DocumentPrint)
    ->ArgName("paragraphs")
    ->Arg(20000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
