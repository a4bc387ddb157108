// The keep of unsaved work every few minutes runs its rounds on the main
// thread and writes on a thread of its own: what the user feels is the main
// thread's longest pause. Each benchmark holds one window with unsaved
// changes, changes it once and runs five rounds (the first finds the
// change, the other four the work as it was kept), and reports:
//   pause_ms      the main thread's longest pause over the five rounds: a
//                 round's walk of the windows, a part of a grid's copy;
//   unchanged_ms  the longest pause of the four rounds after the first;
//   encode_ms     the window's whole text made on the main thread, as a
//                 round did before it took a grid in parts (the reference,
//                 same run);
//   x_encode      pause_ms over encode_ms, the median of each iteration's;
//   kept_ms       the first round until its file is written (thread included).
// Sizes, the work growing with each: grids of 100,000 and 1,000,000
// constructs of 5 elements, square grids of 300 and 1000, collections of
// 240,000 and 2,400,000 rows, texts of 4 and 16 MB, nets of 35,000 and
// 350,000 nodes (some 4 and 40 MB of text; a net's copy is written on the
// main thread in runs of records, 20 ms of them a turn, and handed to the
// thread as written: before, a round held the main thread for the whole
// text, 135-170 ms at 40 MB). Targets: pause_ms under
// 100 for every row (a grid's copy goes in parts of 20 ms, its encoding is
// the thread's), unchanged_ms next to nothing (a change count, no encode).
// Measured on a loaded machine: the 1,000,000-construct grid 26 ms against
// an encode of 1.7 s (x_encode 0.016), the 1000 × 1000 grid 2.2 ms (0.17),
// the 2,400,000-row collection 20 ms against 1.0 s (0.02), the 16 MB text
// 51 ms (0.91: its copy is taken on the main thread, in one piece); every
// unchanged round under 0.03 ms. Before, every round, changed or not, held
// the main thread for the whole encode. A text's change is a letter typed
// (a text as it was read is nobody's work, and is not kept): whether only
// its open changed it is told once after each change, from its length
// first; while a round digested the whole text to tell, the unchanged
// rounds of the 4 and 16 MB texts took 37 and 158 ms and the 16 MB row's
// pause 205 ms (x_encode 3.6), now 0.01 ms and 56 ms (1.01).
// A grid with an Options field being typed in (100,000 and 1,000,000
// constructs of 5 elements) reports field_open_ms, its round's longest
// hold, beside no_field_ms, the same grid's round with no field open in the
// same run (x_no_field the ratio): the words go into the copy made in parts,
// so the target is x_no_field near 1. Measured on a loaded machine: 20.0
// and 21.3 ms against 20.0 ms (1.00, 1.07); before, such a round held the
// main thread for the whole encode (1.25–1.46 s at 1,000,000 constructs).
// Many text windows of 64 KB (10 and 100), each changed, report a round's
// hold of the main thread per window (round_ms) beside the copy of each
// window's text alone (copy_ms, x_copy the ratio): a round copies, and the
// thread writes. Measured on a loaded machine: 0.09 ms a window for 10
// windows (x_copy 1.01) and 0.14 ms for 100 (1.59).
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "app/App.h"
#include "app/PeriodicKeep.h"
#include "bench/BenchApplication.h"
#include "bench/BenchGrids.h"
#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"
#include "bench/TextWindowOpen.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/TextField.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const QTemporaryDir& folder() {
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-keep-bench-XXXXXX"));
    return dir;
}

// A copy in parts whose every part is timed as a pause of the main thread.
class TimedParts : public tv::PeriodicKeep::Copying {
public:
    TimedParts(std::shared_ptr<tv::PeriodicKeep::Copying> inner, double& longest)
        : inner_(std::move(inner)), longest_(longest) {}
    bool copySome(double until) override {
        const auto start = Clock::now();
        const bool whole = inner_->copySome(until);
        longest_ = std::max(longest_, secondsSince(start));
        return whole;
    }
    void make(tv::KeptWorkStore::Work& work, QString& note) override { inner_->make(work, note); }
    void drop() override { inner_->drop(); }

private:
    std::shared_ptr<tv::PeriodicKeep::Copying> inner_;
    double& longest_;
};

// The keep started, the parts of its copies timed into `longestPart`.
tv::PeriodicKeep& startTimedKeep(double& longestPart) {
    tv::PeriodicKeep& keep = tv::PeriodicKeep::Instance();
    keep.Start(
        fw::FolderItem::fromNativePath(folder().path()), 3600,
        [&longestPart](fw::Window* x) {
            std::optional<tv::PeriodicKeep::Taken> taken = tv::TavroApp::WorkOf(x);
            if (taken && taken->copying)
                taken->copying = std::make_shared<TimedParts>(taken->copying, longestPart);
            return taken;
        },
        &tv::TavroApp::WorkStampOf);
    return keep;
}

// One change and five rounds, timed against the whole text made on the
// main thread.
void measureRounds(benchmark::State& state, fw::Window* w, const std::function<void()>& change,
                   const std::function<qsizetype()>& wholeText) {
    double longestPart = 0;
    tv::PeriodicKeep& keep = startTimedKeep(longestPart);
    double kept = 0, unchanged = 0;
    int rounds = 0;
    bool written = true;
    tavrobench::medianAgainstReference(
        state, "encode",
        [&] {
            const auto start = Clock::now();
            written = wholeText() > 0 && written;
            return secondsSince(start);
        },
        "pause",
        [&] {
            change();
            double longest = 0;
            for (int round = 0; round < 5; ++round) {
                longestPart = 0;
                const auto start = Clock::now();
                keep.KeepNow();
                const double walk = secondsSince(start);
                // The parts of a copy, each between the user's events.
                keep.WaitWritten();
                const double pause = std::max(walk, longestPart);
                if (round == 0)
                    kept += secondsSince(start);
                else
                    unchanged = std::max(unchanged, pause);
                longest = std::max(longest, pause);
            }
            ++rounds;
            written = !keep.FileOf(w).isNull() && written;
            return longest;
        });
    keep.ForgetAll();
    if (!written)
        state.SkipWithError("the work was not kept");
    state.counters["kept_ms"] = rounds ? kept / rounds * 1000 : 0;
    state.counters["unchanged_ms"] = unchanged * 1000;
}

void keepGrid(benchmark::State& state, int elements, int constructs) {
    tavrobench::ensureWindows();
    auto window = tv::GridWindow::New(tvbench::randomGrid(elements, constructs));
    const fw::Ref<tv::Grid> grid = window->Document();
    measureRounds(
        state, window->window(), [&] { window->Changed = true; },
        [&] { return grid->Encode(QStringLiteral("TavroGrid")).size(); });
    window->Changed = false;
    window->Close();
}

void BM_PeriodicKeepLongGrid(benchmark::State& state) { keepGrid(state, 5, int(state.range(0))); }

void BM_PeriodicKeepSquareGrid(benchmark::State& state) {
    keepGrid(state, int(state.range(0)), int(state.range(0)));
}

// A round of a grid with an Options field being typed in, against a round
// of the same grid with no field open, in turns: the main thread's longest
// hold of each (the round's walk, a part of the copy).
void BM_PeriodicKeepGridFieldOpen(benchmark::State& state) {
    tavrobench::ensureWindows();
    auto window = tv::GridWindow::New(tvbench::randomGrid(5, int(state.range(0))));
    double longestPart = 0;
    tv::PeriodicKeep& keep = startTimedKeep(longestPart);
    int typed = 0;
    const auto round = [&](bool fieldOpen) {
        window->Changed = true;
        window->XSChanged = nullptr;
        if (fieldOpen) {
            // Each round's words differ, so that each is kept.
            window->SNote->setText(QStringLiteral("words typed %1").arg(++typed));
            window->XSChanged = window->SNote;
        }
        window->FieldTyped();
        if (window->window()->holdsEditsTyped() != fieldOpen)
            state.SkipWithError("the field is not as the row says");
        longestPart = 0;
        const auto start = Clock::now();
        keep.KeepNow();
        const double walk = secondsSince(start);
        keep.WaitWritten();
        return std::max(walk, longestPart);
    };
    tavrobench::medianAgainstReference(
        state, "no_field", [&] { return round(false); }, "field_open", [&] { return round(true); });
    const bool written = !keep.FileOf(window->window()).isNull();
    keep.ForgetAll();
    if (!written)
        state.SkipWithError("the work was not kept");
    window->XSChanged = nullptr;
    window->Changed = false;
    window->Close();
}

void BM_PeriodicKeepCollection(benchmark::State& state) {
    tavrobench::ensureWindows();
    auto* w = new tv::GridsWindow;
    for (int row = 0; row < state.range(0); ++row)
        w->AddMissingRow(QStringLiteral("grids/study %1.tgrid").arg(row));
    measureRounds(
        state, w, [w] { w->XChanged = true; },
        [w] {
            QString leftOut;
            return w->EncodeAsItStands(leftOut).size();
        });
    w->XChanged = false;
    delete w;
}

void BM_PeriodicKeepText(benchmark::State& state) {
    tavrobench::ensureWindows();
    const QString path = folder().filePath(QStringLiteral("text.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tavrobench::plainTextOfMegabytes(int(state.range(0)))) < 0) {
        state.SkipWithError("the text could not be written");
        return;
    }
    file.close();
    tavrobench::OpenTextWindow w(path);
    tv::EditPane* pane = w.window->txt();
    // A letter typed at the end: a text as it was read is nobody's work and
    // is not kept.
    measureRounds(
        state, w.window.get(),
        [pane] {
            QTextCursor end(pane->qt()->document());
            end.movePosition(QTextCursor::End);
            end.insertText(QStringLiteral("x"));
        },
        [pane] { return pane->fileText().size(); });
    pane->XChanged = false;
}

// A keep's cost on the main thread per window: so many text windows of
// 64 KB, each changed by a letter, and one round, which on the main thread
// only copies each window's text (the file is written by the thread);
// timed per window against the copy of every window's text alone, in the
// same run (x_copy near 1: nothing but the copy holds the main thread).
void BM_PeriodicKeepManyTexts(benchmark::State& state) {
    tavrobench::ensureWindows();
    std::vector<std::unique_ptr<tavrobench::OpenTextWindow>> windows;
    for (int i = 0; i < state.range(0); ++i) {
        const QString path = folder().filePath(QStringLiteral("many %1.txt").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(tavrobench::plainTextOfMegabytes(1).left(64 * 1024)) < 0) {
            state.SkipWithError("the text could not be written");
            return;
        }
        file.close();
        windows.push_back(std::make_unique<tavrobench::OpenTextWindow>(path));
    }
    double longestPart = 0;
    tv::PeriodicKeep& keep = startTimedKeep(longestPart);
    const double perWindow = 1.0 / double(windows.size());
    qsizetype copied = 0;
    tavrobench::medianAgainstReference(
        state, "copy",
        [&] {
            const auto start = Clock::now();
            for (const auto& w : windows)
                copied += QString(w->window->txt()->fileText()).size();
            return secondsSince(start) * perWindow;
        },
        "round",
        [&] {
            for (const auto& w : windows) {
                QTextCursor end(w->window->txt()->qt()->document());
                end.movePosition(QTextCursor::End);
                end.insertText(QStringLiteral("x"));
            }
            const auto start = Clock::now();
            keep.KeepNow();
            const double held = secondsSince(start) * perWindow;
            keep.WaitWritten();
            return held;
        });
    keep.Stop();
    benchmark::DoNotOptimize(copied);
    for (const auto& w : windows)
        w->window->txt()->XChanged = false;
}

// A net of so many nodes, each with a label and a note and linked to the
// next (350,000 come to some 40 MB of text): its copy is written a run of
// records at a time between the user's events.
void BM_PeriodicKeepNet(benchmark::State& state) {
    tavrobench::ensureWindows();
    auto* w = new tv::MapWindow;
    const fw::Ref<tv::Map> net = w->itsMapCanvas().itsMap;
    net->AddDefaults();
    fw::Ref<tv::Node> previous;
    for (int i = 0; i < state.range(0); ++i) {
        const fw::Ref<tv::Node> n =
            net->AddNode(1, 40 + (i % 200) * 140, 40 + (i / 200) * 60, 0, 0,
                         QStringLiteral("Node %1 with a label").arg(i),
                         QStringLiteral("A note of a few words on node %1, as users write them").arg(i), 0, false);
        if (previous)
            net->AddLink(previous, n, 0, -1, 0, QString());
        previous = n;
    }
    w->itsMapCanvas().FixChangedMap();
    measureRounds(
        state, w, [&] { net->XChanged = true; }, [&] { return net->Encode(false, false).size(); });
    net->XChanged = false;
    w->closeWindow();
}

} // namespace

BENCHMARK(BM_PeriodicKeepNet)->Arg(35000)->Arg(350000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodicKeepLongGrid)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PeriodicKeepSquareGrid)->Arg(300)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodicKeepGridFieldOpen)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PeriodicKeepCollection)
    ->Arg(240000)
    ->Arg(2400000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PeriodicKeepText)->Arg(4)->Arg(16)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodicKeepManyTexts)->Arg(10)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
