// Opening and saving a formatted document in its window against Qt's
// QTextDocument doing the same with the HTML of the same text, on the
// generated document of about 200 Letter pages (bench/RichTextKit.h), with
// the Qt measurer and the installed fonts (skipped, with a message, when a
// family of the fixed list is missing).
//
//   open_save_ms / qt_open_save_ms / x_open_save   warm: median of five
//       rounds in this process: the ".tavrodoc" file opened as the
//       application opens it (read, kind, XML, window state, shown), its
//       first page composed and painted, then saved (window state, XML,
//       atomic write with the byte-order mark); against QTextDocument::setHtml,
//       its layout and first page painted, and toHtml written; target
//       x_open_save ≤ 1.5
//   first_open_save_ms / first_qt_open_save_ms / x_first_open_save   cold:
//       median of five, each in a fresh process of its own
//       (tavro_bench_once document-open-save and qtdoc-open-save), the same
//       steps as the warm rounds; target ≤ 1.5
#include <vector>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "bench/DocumentOpenSave.h"
#include "bench/RichTextBench.h"
#include "framework/core/TextMetrics.h"

namespace {

using tavrobench::median;
using tavrobench::millis;

void BM_DocumentOpenSave(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    QTemporaryDir dir;
    const QString docPath = dir.filePath(QStringLiteral("long.tavrodoc"));
    const QString htmlPath = dir.filePath(QStringLiteral("long.html"));
    const QString docOut = dir.filePath(QStringLiteral("saved.tavrodoc"));
    const QString htmlOut = dir.filePath(QStringLiteral("saved.html"));
    if (!tavrobench::writeGeneratedDocument(state, docPath, htmlPath))
        return;
    // Cold: each first open and save in a process of its own, the two taking turns.
    std::vector<double> first, firstQt;
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    for (int i = 0; i < 5; ++i) {
        const auto ours = tavrobench::runChild({once, "document-open-save", docPath.toStdString(), docOut.toStdString()});
        const auto theirs = tavrobench::runChild({once, "qtdoc-open-save", htmlPath.toStdString(), htmlOut.toStdString()});
        if (!ours.ok || ours.numbers.empty() || !theirs.ok || theirs.numbers.empty()) {
            state.SkipWithError("tavro_bench_once failed to open and save the document");
            return;
        }
        first.push_back(1000 * ours.numbers[0]);
        firstQt.push_back(1000 * theirs.numbers[0]);
    }
    std::vector<double> warm, warmQt;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            bool ok = false;
            warm.push_back(millis([&] { ok = tavrobench::OpenSaveWindow(docPath, docOut).ok(); }));
            bool qtOk = false;
            warmQt.push_back(millis([&] { qtOk = tavrobench::QtOpenSave(htmlPath, htmlOut).ok(); }));
            if (!ok || !qtOk) {
                state.SkipWithError("the document was not opened and saved");
                return;
            }
        }
    }
    const double w = median(warm), wq = median(warmQt), c = median(first), cq = median(firstQt);
    state.counters["open_save_ms"] = w;
    state.counters["qt_open_save_ms"] = wq;
    state.counters["x_open_save"] = w / wq;
    state.counters["first_open_save_ms"] = c;
    state.counters["first_qt_open_save_ms"] = cq;
    state.counters["x_first_open_save"] = c / cq;
}

BENCHMARK(BM_DocumentOpenSave)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
