// A window's Save asks first whether anybody else wrote its file, by the
// digest of the bytes when the size alone cannot tell, and notes the digest
// of what it writes. Each benchmark saves a file of n MiB whose bytes are as
// the window noted them (the case that reads and digests the whole file),
// and reports:
//   write_ms  writing the bytes alone, atomically (the reference);
//   save_ms   the same write with the check before it and the note after it;
//   x_write   save_ms over write_ms, the median of each iteration's ratio.
// The First benchmark gives the same for the first save in a fresh process
// (tavro_bench_once, started once per sample; the median of the samples),
// timed before the write reference. Not all of it is cold: the child's
// untimed setup writes the file atomically and notes its digest, so the
// heap has held the bytes and the digest has run once on its threads; the
// check's read of the file back is the process's first.
// Target: a grid or a collection at its cap (128 MiB) saves with the check
// in well under a second: save_ms below 700 on an idle machine, and x_write
// at 2 or below.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "bench/BenchChild.h"
#include "bench/BenchRatio.h"
#include "bench/CheckedSave.h"
#include "framework/core/FolderItem.h"
#include "grid/Grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const QTemporaryDir& folder() {
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-changes-bench-XXXXXX"));
    return dir;
}

void BM_SaveWithTheCheck(benchmark::State& state) {
    const qint64 size = state.range(0) << 20;
    const QByteArray bytes = tavrobench::gridLikeBytes(size);
    const fw::FolderItem file = fw::FolderItem::fromNativePath(folder().filePath(QStringLiteral("held.tgrid")));
    QString why;
    if (!fw::writeFileAtomically(file.nativePath(), bytes, false, why)) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    tv::FileU::FileNote note = tv::FileU::NoteBytes(file, bytes);
    bool saved = true;
    tavrobench::medianAgainstReference(
        state, "write",
        [&] {
            const auto start = Clock::now();
            fw::writeFileAtomically(file.nativePath(), bytes, false, why);
            return secondsSince(start);
        },
        "save",
        [&] {
            const auto start = Clock::now();
            saved = tavrobench::checkedSave(file, bytes, note) && saved;
            return secondsSince(start);
        });
    if (!saved)
        state.SkipWithError("the window's own bytes were taken for another program's, or not written");
    state.counters["MiB"] = double(state.range(0));
}

// The same save, the first in a fresh process: the child writes the file,
// notes it, and times the write alone and the save with the check.
void BM_SaveWithTheCheckFirst(benchmark::State& state) {
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    const std::string path = folder().filePath(QStringLiteral("first.tgrid")).toStdString();
    const std::string mib = std::to_string(state.range(0));
    std::vector<double> writes, saves, ratios;
    for (auto _ : state) {
        for (int i = 0; i < tavrobench::kFreshChildren; ++i) {
            const auto run = tavrobench::runChild({once, "checked-save", path, mib});
            if (!run.ok || run.numbers.size() < 2) {
                state.SkipWithError("tavro_bench_once failed");
                return;
            }
            writes.push_back(run.numbers[0]);
            saves.push_back(run.numbers[1]);
            ratios.push_back(run.numbers[1] / run.numbers[0]);
        }
    }
    state.counters["write_ms"] = tavrobench::median(writes) * 1000;
    state.counters["save_ms"] = tavrobench::median(saves) * 1000;
    state.counters["x_write"] = tavrobench::median(ratios);
    state.counters["MiB"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_SaveWithTheCheck)->Arg(32)->Arg(tv::Grid::kMaxFileBytes >> 20)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveWithTheCheckFirst)->Arg(32)->Arg(tv::Grid::kMaxFileBytes >> 20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
