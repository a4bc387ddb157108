// A collection of 1,000 small grid files must open and save in time. The
// open benchmark reads the collection file, finds every grid at its URL,
// reads it and fills the list; the save benchmark writes the collection
// file of the same window. Each reports:
//   x_write  its time over writing the same bytes with QSaveFile, measured
//            in the same run (the floor any save stands on).
// Targets: open under 2 s, save under 200 ms.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include "app/InstallWindows.h"
#include "bench/BenchApplication.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/FolderItem.h"
#include "grid/Grid.h"
#include "text/cText.h"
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

double writeFloor(const QByteArray& bytes, const QString& path) {
    const auto start = Clock::now();
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(bytes);
        out.commit();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CollectionOpen(benchmark::State& state) {
    Collection& c = collection();
    for (auto _ : state) {
        const auto start = Clock::now();
        tv::cText text(c.file);
        tv::GridsWindow w;
        w.Decode(text);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (w.GetGrids(true).size() != 1000)
            state.SkipWithError("grids not found");
    }
}
BENCHMARK(BM_CollectionOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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

} // namespace
