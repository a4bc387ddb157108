// A large plain text opened in a text window (a file refused as its own kind
// falls back to one): against QPlainTextEdit taking the same text in the
// same run, warm and in fresh processes, at two sizes. Placing the insertion
// point once laid the whole text out before the window answered again.
// Then Select All, Copy and Ctrl+End pressed in a large tab-separated text,
// which took minutes while the window laid the whole text out, against the
// same keys in QPlainTextEdit.
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "bench/TextWindowOpen.h"
#include "framework/core/ObjectRoom.h"

namespace {

double textWindowMillis(const std::function<void()>& work) {
    const double start = tavrobench::monotonicSeconds();
    work();
    return 1000 * (tavrobench::monotonicSeconds() - start);
}

bool writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void BM_TextWindowOpen(benchmark::State& state) {
    tavrobench::ensureApplication();
    const int megabytes = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long text.txt"));
    if (!writeText(path, tavrobench::plainTextOfMegabytes(megabytes))) {
        state.SkipWithError("the text could not be written");
        return;
    }
    // Cold: each first open in a process of its own, the two taking turns.
    std::vector<double> first, firstQt, firstPairs;
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    for (int i = 0; i < tavrobench::kFreshChildren; ++i) {
        const auto ours = tavrobench::runChild({once, "text-open", path.toStdString()});
        const auto theirs = tavrobench::runChild({once, "plaintext-open", path.toStdString()});
        if (!ours.ok || ours.numbers.empty() || !theirs.ok || theirs.numbers.empty()) {
            state.SkipWithError("tavro_bench_once failed to open the text");
            return;
        }
        first.push_back(1000 * ours.numbers[0]);
        firstQt.push_back(1000 * theirs.numbers[0]);
        firstPairs.push_back(first.back() / firstQt.back());
    }
    std::vector<double> open, qtOpen;
    constexpr int kRounds = 5;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            int length = 0;
            open.push_back(textWindowMillis([&] {
                const tavrobench::OpenTextWindow w(path);
                length = w.length();
            }));
            // A closed window gives its freed pages back on the next turn of
            // the event loop: each open starts from the heap as that leaves
            // it, or the one after would reuse the other's pages.
            QCoreApplication::processEvents();
            qtOpen.push_back(textWindowMillis([&] { const tavrobench::OpenPlainTextEdit e(path); }));
            benchmark::DoNotOptimize(length);
            QCoreApplication::processEvents();
            fw::giveBackFreedMemory();
        }
    }
    state.counters["open_ms"] = tavrobench::median(open);
    state.counters["qt_open_ms"] = tavrobench::median(qtOpen);
    state.counters["x_open"] = tavrobench::median(open) / tavrobench::median(qtOpen);
    state.counters["first_open_ms"] = tavrobench::median(first);
    state.counters["first_qt_open_ms"] = tavrobench::median(firstQt);
    tavrobench::setMedianAndHalves(state, "x_first_open", firstPairs);
}
BENCHMARK(BM_TextWindowOpen)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// The milliseconds of Select All, Copy and Ctrl+End pressed in the editor,
// each to its repaint.
std::vector<double> pressSelectCopyEnd(QWidget* editor, QWidget* viewport) {
    editor->setFocus();
    std::vector<double> ms;
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_End}) {
        ms.push_back(textWindowMillis([&] {
            QTest::keyClick(editor, key, Qt::ControlModifier);
            viewport->repaint();
        }));
    }
    return ms;
}

void BM_TextWindowKeys(benchmark::State& state) {
    tavrobench::ensureApplication();
    const int megabytes = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.txt"));
    if (!writeText(path, tavrobench::tabSeparatedTextOfMegabytes(megabytes))) {
        state.SkipWithError("the text could not be written");
        return;
    }
    // Each round opens both anew: the keys meet a text nothing has laid out.
    std::vector<double> keys, qtKeys, select, copy, end, qtSelect, qtCopy, qtEnd;
    constexpr int kRounds = 3;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            {
                const tavrobench::OpenTextWindow w(path);
                QWidget* editor = w.window->txt()->qt();
                const std::vector<double> ms = pressSelectCopyEnd(editor, w.window->txt()->qt()->viewport());
                select.push_back(ms[0]);
                copy.push_back(ms[1]);
                end.push_back(ms[2]);
                keys.push_back(ms[0] + ms[1] + ms[2]);
                w.window->txt()->XChanged = false;
            }
            QCoreApplication::processEvents();
            {
                const tavrobench::OpenPlainTextEdit e(path);
                const std::vector<double> ms = pressSelectCopyEnd(e.edit.get(), e.edit->viewport());
                qtSelect.push_back(ms[0]);
                qtCopy.push_back(ms[1]);
                qtEnd.push_back(ms[2]);
                qtKeys.push_back(ms[0] + ms[1] + ms[2]);
            }
            QCoreApplication::processEvents();
        }
    }
    state.counters["keys_ms"] = tavrobench::median(keys);
    state.counters["qt_keys_ms"] = tavrobench::median(qtKeys);
    state.counters["x_keys"] = tavrobench::median(keys) / tavrobench::median(qtKeys);
    state.counters["select_ms"] = tavrobench::median(select);
    state.counters["copy_ms"] = tavrobench::median(copy);
    state.counters["end_ms"] = tavrobench::median(end);
    state.counters["qt_select_ms"] = tavrobench::median(qtSelect);
    state.counters["qt_copy_ms"] = tavrobench::median(qtCopy);
    state.counters["qt_end_ms"] = tavrobench::median(qtEnd);
}
BENCHMARK(BM_TextWindowKeys)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
