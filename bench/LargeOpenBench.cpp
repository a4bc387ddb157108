// Large files opened as the user opens them (File › Open in a running
// program, tavro_open_once: a fresh process per sample, its first open cold
// and a second open of the same file after the first window closed warm),
// while a client asks a bare server on the program's main loop again and
// again, as a browser asks the web grid server. Per row:
//   x_file        the first open's peak resident growth over the file's size,
//   x_file_warm   the same of the second open,
//   x_file_bytes  the same of reading the file's bytes alone (the reference:
//                 about 1, in a fresh process of its own);
//   ms_silence    the longest the server left a request unanswered during
//                 the first open (_warm: the second), and x_silence_box that
//                 over the long-open box's delay (the box answers the
//                 clients from its showing on, so near 1 is the floor of an
//                 open on the main thread);
//   ms_silence_bytes  the same while the bytes alone are read, with
//                 x_silence_bytes, ms_silence over it;
//   x_kept        what the program still holds once the first window has
//                 closed, over the file's size;
//   ms_open       the first open's time, with x_read: over the read alone.
// Rows: a net of 200,000 and of 800,000 nodes with as many links; a grid of
// 250,000 and of 1,000,000 constructs of one element.
// Targets: x_silence_box under 1.5; x_kept under 0.5; x_file under 8 for a
// net, under 20 for the grid of one-element constructs.
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "bench/BenchGrids.h"
#include "document/ui/DocumentOpenProgress.h"
#include "framework/core/FolderItem.h"
#include "net/Map.h"

namespace {

QString folder() {
    static const struct Folder {
        QString path = QDir::tempPath() + QStringLiteral("/tavro-large-bench-") +
                       QString::number(QCoreApplication::applicationPid());
        Folder() { QDir().mkpath(path); }
        ~Folder() { QDir(path).removeRecursively(); }
    } folder;
    return folder.path;
}

// Nodes of the default types in rows of 100, each labelled; a link from
// each node to the next.
QString netFile(int nodes) {
    const QString path = folder() + QStringLiteral("/net-%1.tnet").arg(nodes);
    if (QFileInfo::exists(path))
        return path;
    tavrobench::ensureApplication();
    auto net = tv::Map::New();
    net->AddDefaults();
    for (int i = 0; i < nodes; ++i)
        net->AddNode(i % 12, (i % 100) * 120, (i / 100) * 60, 0, 0, QStringLiteral("Node %1").arg(i), QString(), 0,
                     false);
    for (int i = 0; i + 1 < nodes; ++i)
        net->AddLink(net->Nodes[i], net->Nodes[i + 1], 0, -1, 0, QString());
    net->SaveTo(fw::FolderItem::fromNativePath(path), false);
    return path;
}

QString gridFile(int constructs) {
    const QString path = folder() + QStringLiteral("/constructs-%1.tgrid").arg(constructs);
    if (!QFileInfo::exists(path))
        tvbench::randomGrid(1, constructs, 25, true)->Save(fw::FolderItem::fromNativePath(path));
    return path;
}

void report(benchmark::State& state, const QString& file) {
    const std::string path = file.toStdString();
    const double bytes = double(QFileInfo(file).size());
    const std::string once = tavrobench::benchFolder() + "/tavro_open_once";
    std::vector<double> peak, warm, alone, silence, silenceWarm, silenceBytes, kept, open, read;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const auto o = tavrobench::runChild({once, path});
            const auto b = tavrobench::runChild({once, path, "bytes"});
            if (!o.ok || !b.ok || o.numbers.size() < 7 || b.numbers.size() < 3) {
                state.SkipWithError("tavro_open_once failed");
                return;
            }
            peak.push_back(o.numbers[0] / bytes);
            silence.push_back(o.numbers[1] * 1e3);
            open.push_back(o.numbers[2] * 1e3);
            kept.push_back(o.numbers[3] / bytes);
            warm.push_back(o.numbers[4] / bytes);
            silenceWarm.push_back(o.numbers[5] * 1e3);
            alone.push_back(b.numbers[0] / bytes);
            silenceBytes.push_back(b.numbers[1] * 1e3);
            read.push_back(b.numbers[2] * 1e3);
        }
    }
    const double box = tv::DocumentOpenProgress::showAfterMs();
    state.counters["x_file"] = tavrobench::median(peak);
    state.counters["x_file_warm"] = tavrobench::median(warm);
    state.counters["x_file_bytes"] = tavrobench::median(alone);
    state.counters["ms_silence"] = tavrobench::median(silence);
    state.counters["ms_silence_warm"] = tavrobench::median(silenceWarm);
    state.counters["x_silence_box"] = tavrobench::median(silence) / box;
    state.counters["ms_silence_bytes"] = tavrobench::median(silenceBytes);
    state.counters["x_silence_bytes"] = tavrobench::median(silence) / tavrobench::median(silenceBytes);
    state.counters["x_kept"] = tavrobench::median(kept);
    state.counters["ms_open"] = tavrobench::median(open);
    state.counters["x_read"] = tavrobench::median(open) / tavrobench::median(read);
    state.counters["MB"] = bytes / 1e6;
}

void BM_NetOpenPeakSilence(benchmark::State& state) { report(state, netFile(int(state.range(0)))); }

void BM_GridWindowPeakSilence(benchmark::State& state) { report(state, gridFile(int(state.range(0)))); }

BENCHMARK(BM_NetOpenPeakSilence)->Arg(200000)->Arg(800000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridWindowPeakSilence)->Arg(250000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
