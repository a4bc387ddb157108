// A collection of 1,000 small grid files must open and save in time. The
// open benchmark reads the collection file, finds every grid at its URL,
// reads it and fills the list; the save benchmark writes the collection
// file of the same window; the first open is the same in a fresh process
// (tavro_bench_once, once per sample, the median). They report:
//   x_read   the open's time over reading the bytes of the collection file
//            and of every grid file, measured in the same run (the floor any
//            open stands on); x_warm, the first open's over the warm one's;
//   x_write  the save's time over writing the same bytes with QSaveFile.
// Targets: open under 2 s, save under 200 ms.
//
// Starting a SOCIO run copies the chosen grids and takes the key of what
// the run reads on the main thread: BM_SocioStartPause times that pause for
// 1,000 grids of 8 elements by 6 constructs (target under 100 ms) and
// reports x_encode, its time over encoding the same grids as text (the
// floor of any copy made through the text), measured in the same run.
//
// The search with a full folder: a collection's missing grids listed in a
// folder that is there and holds many other files (1,000 other files and
// 100 grids; 10,000 and 1,000), the first chooser cancelled and the rest
// skipped, as a user who has no copies does. BM_MissingGridsFullFolder
// reports x_listing, the search's time over one listing of the folder with
// its entries' lengths and times read (the reference, in the same run), and
// ms_longest_step, the longest the search went between two of its looks,
// before each of which it hears a Stop (the search runs on a worker of the
// disk, whose child makes every call: the box answers meanwhile in any
// case). Target: x_listing a few dozen at most (the folder is read before
// each of the two questions and once for the rest, each entry's stamp a
// round trip to the child, which the reference's in-process listing
// spares), not growing with the grids. Measured (a debug build at load
// 12): x_listing 18 and 16, ms_longest_step 46 and 425 (the listing of
// 10,000 entries). Before the looks went to a child, x_listing was 3.5 and
// 3.7, ms_longest_step 4 and 19. Before that, the folder was read twice for every
// grid (x_listing 229 at 100 grids, and so some 2,300 at 1,000: 0.2 s a
// grid at 10,000 files) and the box heard of the search every 64 grids.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "app/InstallWindows.h"
#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "bench/BenchRatio.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Date.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "grid/Construct.h"
#include "grid/Ratings.h"
#include "grid/Grid.h"
#include "util/cText.h"
#include "text/ui/MessageDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Collection {
    QString folder = QDir::tempPath() + QStringLiteral("/tavro-collection-bench-") +
                     QString::number(QCoreApplication::applicationPid());
    fw::FolderItem file;
    Collection() {
        tavrobench::ensureApplication();
        tv::GeneralU::Init();
        tv::VersionU::InitSettings();
        tv::InstallWindows();
        QDir().mkpath(folder + QStringLiteral("/grids"));
        const fw::FolderItem grids = fw::FolderItem::fromNativePath(folder + QStringLiteral("/grids"));
        for (int i = 0; i < 1000; ++i) {
            auto g = tv::Grid::New();
            g->setData(QStringLiteral("Name"), QStringLiteral("Rater %1").arg(i));
            g->AddElement1(QStringLiteral("Ann"), QString(), 1);
            g->AddElement1(QStringLiteral("Ben"), QString(), 1);
            tv::FileU::SaveData(g->Encode(QString()), QStringLiteral("Tavro Grid"),
                                grids.child(QStringLiteral("g%1.tgrid").arg(i, 4, 10, QLatin1Char('0'))), true);
        }
        file = fw::FolderItem::fromNativePath(folder + QStringLiteral("/Study.tgrids"));
        tv::GridsWindow w;
        w.DoOpenFolder(grids);
        w.mFile = file;
        tv::FileU::SaveData(w.Encode(), QStringLiteral("Tavro Grids"), file, true);
    }
    ~Collection() { QDir(folder).removeRecursively(); }
};

Collection& collection() {
    static Collection c;
    return c;
}

// Reading the bytes of the collection file and of every grid file.
double readFloor(const Collection& c) {
    const auto start = Clock::now();
    qint64 bytes = 0;
    QFile collection(c.file.nativePath());
    if (collection.open(QIODevice::ReadOnly))
        bytes += collection.readAll().size();
    const QDir grids(c.folder + QStringLiteral("/grids"));
    for (const QString& name : grids.entryList(QDir::Files)) {
        QFile f(grids.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll().size();
    }
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double writeFloor(const QByteArray& bytes, const QString& path) {
    const auto start = Clock::now();
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(bytes);
        out.commit();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The warm open's seconds, for the first open's ratio.
double warmOpen = 0;

void BM_CollectionOpen(benchmark::State& state) {
    Collection& c = collection();
    double opens = 0, floor = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        tv::cText text(c.file);
        tv::GridsWindow w;
        w.Decode(text);
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        opens += t;
        floor += readFloor(c);
        if (w.GetGrids(true).size() != 1000)
            state.SkipWithError("grids not found");
    }
    warmOpen = opens / double(state.iterations());
    state.counters["x_read"] = floor > 0 ? opens / floor : 0;
}
BENCHMARK(BM_CollectionOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CollectionOpenFirst(benchmark::State& state) {
    Collection& c = collection();
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    std::vector<double> times;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            const auto run = tavrobench::runChild({once, "collection-open", c.file.nativePath().toStdString()});
            if (!run.ok || run.numbers.empty()) {
                state.SkipWithError("tavro_bench_once failed");
                return;
            }
            times.push_back(run.numbers[0]);
        }
    const double t = tavrobench::median(times);
    state.counters["ms"] = t * 1e3;
    state.counters["x_read"] = t / readFloor(c);
    state.counters["x_warm"] = warmOpen > 0 ? t / warmOpen : 0;
}
BENCHMARK(BM_CollectionOpenFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CollectionSave(benchmark::State& state) {
    Collection& c = collection();
    tv::cText text(c.file);
    tv::GridsWindow w;
    w.Decode(text);
    double saves = 0, floor = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        w.DoSave(false);
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        saves += t;
        QFile in(c.file.nativePath());
        in.open(QIODevice::ReadOnly);
        floor += writeFloor(in.readAll(), c.folder + QStringLiteral("/floor.tgrids"));
    }
    state.counters["x_write"] = floor > 0 ? saves / floor : 0;
}
BENCHMARK(BM_CollectionSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// 1,000 grids of 8 × 6, every one chosen, in a window of their own.
struct SocioSet {
    tv::GridsWindow w;
    SocioSet() {
        tavrobench::ensureApplication();
        for (int g = 0; g < 1000; ++g) {
            auto grid = tv::Grid::New();
            for (int e = 0; e < 8; ++e)
                grid->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
            for (int c = 0; c < 6; ++c) {
                auto r = fw::Ref<tv::Ratings>::make();
                r->Constructor(grid, 8, 1, 5, QStringLiteral("L%1").arg(c), QStringLiteral("R%1").arg(c), QString(),
                               QString());
                for (int e = 0; e < 8; ++e)
                    r->SetValue(e, fw::Variant(double((e * (c + 1) + g) % 5 + 1)));
                grid->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(r)));
            }
            grid->ResetSorts(true, true);
            w.AddGrid(grid, -1, QString());
        }
        w.CountSame();
    }
};

void BM_SocioStartPause(benchmark::State& state) {
    tavrobench::ensureApplication();
    // The row's own: a window that outlived its row would be deleted by the
    // next row that closes every window.
    SocioSet set;
    double pauses = 0, floor = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool started = set.w.DoSocio();
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        pauses += t;
        if (!started) {
            state.SkipWithError("the run did not start");
            return;
        }
        // The run is not what is measured: stopped, and its end handled.
        set.w.SocioStop_Clicked();
        while (set.w.SocioRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto encodeStart = Clock::now();
        qint64 chars = 0;
        for (const auto& grid : set.w.GetGrids(false))
            chars += grid->Encode(QString()).size();
        benchmark::DoNotOptimize(chars);
        floor += std::chrono::duration<double>(Clock::now() - encodeStart).count();
    }
    state.counters["x_encode"] = floor > 0 ? pauses / floor : 0;
}
BENCHMARK(BM_SocioStartPause)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A folder of `others` files beside which `missing` grids are listed.
struct FullFolder {
    QString folder;
    fw::FolderItem base;
    QStringList identifiers;
    FullFolder(int others, int missing)
        : folder(QDir::tempPath() + QStringLiteral("/tavro-full-folder-bench-%1-%2-%3")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(others)
                                        .arg(missing)) {
        QDir().mkpath(folder + QStringLiteral("/grids"));
        for (int i = 0; i < others; ++i) {
            QFile f(folder + QStringLiteral("/grids/other%1.txt").arg(i));
            if (f.open(QIODevice::WriteOnly))
                f.write("x");
        }
        base = fw::FolderItem::fromNativePath(folder + QStringLiteral("/Study.tgrids"));
        const fw::FolderItem grids = fw::FolderItem::fromNativePath(folder + QStringLiteral("/grids"));
        for (int i = 0; i < missing; ++i)
            identifiers << grids.urlPath() + QStringLiteral("/Missing%1.tgrid grids 7 0 0").arg(i);
    }
    ~FullFolder() { QDir(folder).removeRecursively(); }
};

// One listing of the folder, each entry's kind, length and creation time read.
double listingOf(const FullFolder& f) {
    const auto start = Clock::now();
    double sum = 0;
    for (const fw::FolderItem& entry :
         fw::FolderItem::fromNativePath(f.folder + QStringLiteral("/grids")).items())
        if (!entry.isFolder() && entry.exists())
            sum += double(entry.length()) + entry.creationDate().totalSeconds();
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_MissingGridsFullFolder(benchmark::State& state) {
    tavrobench::ensureApplication();
    const FullFolder f(int(state.range(0)), int(state.range(1)));
    double longest = 0;
    tavrobench::medianAgainstReference(
        state, "listing", [&] { return listingOf(f); }, "search",
        [&] {
            // The first chooser cancelled, then "skip the rest".
            fw::TestHooks::Scope hooks;
            fw::TestHooks::answerFileDialog([](const fw::FileDialogRequest&) { return QString(); });
            fw::TestHooks::answerModal([](fw::Window& w) {
                if (auto* confirm = dynamic_cast<tv::ConfirmDlg*>(&w))
                    confirm->cancelBtn->push();
            });
            // The longest time between two of the search's looks, before
            // each of which it hears a Stop.
            auto last = Clock::now();
            fw::DiskWorker::beforeWorkForTests = [&](const QString&) {
                const auto now = Clock::now();
                longest = std::max(longest, std::chrono::duration<double>(now - last).count());
                last = now;
            };
            const auto start = Clock::now();
            bool changed = false;
            const QList<fw::FolderItem> files = tv::FileU::GetFilesFromFIDs(f.identifiers, f.base, changed);
            const double t = std::chrono::duration<double>(Clock::now() - start).count();
            fw::DiskWorker::beforeWorkForTests = nullptr;
            if (files.size() != f.identifiers.size() || changed)
                state.SkipWithError("the search answered otherwise");
            return t;
        });
    state.counters["ms_longest_step"] = longest * 1e3;
}
BENCHMARK(BM_MissingGridsFullFolder)->Args({1000, 100})->Args({10000, 1000})->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
