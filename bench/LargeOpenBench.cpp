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
//   x_kept_stop   the same once an open stopped at its box (Stop clicked
//                 when it had taken five times the file) has ended, with
//                 MB_kept_stop: what it holds in MB;
//   ms_open       the first open's time, with x_read: over the read alone;
//   ms_open_warm  the second open's time, with x_read_warm: over a second
//                 read of the bytes in their process (warm).
// Rows: a net of 200,000 and of 800,000 nodes with as many links; a grid of
// 250,000 and of 1,000,000 constructs of one element, and of 1,000,000 whose
// poles are 36 letters longer (127.5 MB, near the grid's cap); a script of 4 and of
// 16 MiB (some 60 bytes a line), and the processor time of its window left
// idle after the open against a script of two lines (BM_ScriptIdleCpu); an
// RTF file of 100,000, 400,000 and 1,000,000 short paragraphs (5.6, 22.7
// and 57 MB: past the reader's 100,000 paragraphs the text runs on in the
// last one, and past its 1,000,000 items it is read but not kept); a
// collection of 600,000 and of 2,400,000 grids, none of them found (30 and
// 120 MB: the window's rows are its missing rows).
// Targets: x_silence_box under 1.5 (the box's second and one turn of its
// events); x_kept and x_kept_stop near the program's own first-open growth
// (some 15 MB: fonts, the window classes' first making), not the file's;
// a grid window well under 2 times its file above the grid read alone
// (bench/GridFilesBench, BM_GridOpenPeak: 20.5 and 10.8 for the 250,000
// constructs and the million at the cap).
//
// Measured (a machine at load 30, three children a row): the nets 9.7 MB
// and 40 MB: x_file 18.6 and 17.5, ms_silence 611 and 1,083 (x_silence_box
// 0.61 and 1.08: the smaller opens in 0.6 s, before the box's delay), x_kept
// 1.18 and 0.32 (11 and 13 MB); the grids 13.8 MB and 55.5 MB: x_file 35.6
// and 34.4, ms_silence 1,074 and 1,088, x_kept 1.20 and 0.30 (17 MB each);
// before a construct and its ranges held less, and a list's row less room,
// x_file 41.9 and 40.7. Since the construct list's cells and the two menus'
// rows are read from the grid when shown (a machine at load 5): the grids
// of 13.8 and 55.5 MB x_file 21.4 and 20.3 (35.0 and 33.8 in the same
// session before), ms_open 514 and 2,149 (929 and 4,175), ms_silence 514
// and 1,086, x_kept 1.16 and 0.30; the 127.5 MB grid near the cap x_file
// 11.2 against 10.8 for the grid read alone (tavro_bench_once grid-peak,
// 1,379 MB and 1,432 MB with its window: the window adds 0.4 times the
// file; 20.6, 2.6 GB, by an earlier measure while the window kept its
// rows), ms_open 2,557, ms_silence 1,086. Since the grid is read from its
// file's UTF-8 bytes and its text let go meanwhile: the grid near the cap
// x_file 8.60 (8.06 read alone), ms_open 2,230, ms_silence 1,090, x_kept
// 0.13, warm 8.49. At the peak (heaptrack, while the window is built) the
// heap holds the constructs (232 MB), their poles (219), their ranges
// (208) and range lists (66), the file's bytes (134, kept to show the
// file as plain text should no window be made), the list's rows (72) and
// the sort orders and construct list (66). Since the bytes go before the
// window is built (a new grid with a window maker always gets its window):
// x_file 8.13, warm 7.9-8.05, ms_open 2,100-2,310, ms_silence 1,090, x_kept
// 0.13; the peak is now the read's own, at its end. Since a range holds
// its cover through one word that also keeps its Computed mark (48 bytes,
// was 64): the grid near the cap x_file 7.75 (7.68 read alone), warm 7.66,
// ms_open 2,230, ms_silence 1,087, x_kept 0.13; the 250,000 constructs
// (13.8 MB) x_file 14.8 (13.5 read alone), the million of shortest records
// (55.5 MB) 13.7.
// Before, a net opened without the box (the server silent for the whole
// open, 4.6-6.4 s at 95 MB), a grid window's rows and menus were built
// without a turn of events (the server silent for the open, 2.9 s more than
// the box's delay at 1,000,000 constructs), and what a closed window took
// stayed with the allocator (2.07 GB after that grid). Stopped at five
// times its file, the 9.7 MB net and the 13.8 MB grid hold 10.2 and 10.3 MB
// once the stop is over (x_kept_stop 1.05 and 0.74); before, a stopped open
// held what it had read until some document window closed (1.1 GB of a
// 56 MB grid).
//
// Measured (scripts of some 60 bytes a line, a machine at load 10): 4 MiB
// and 16 MiB, x_file 64 and 60, ms_open 470 and 2,420, x_silence_box 0.47
// and 1.06, x_kept 4.3 and 1.1; idle, 13.3 and 13.8 ms a second against
// 15 for the two-line script (x_idle_tiny 0.88 and 0.86). Before, x_file
// 177 and 192 and the 16 MiB open 11.5 s: every line held a run per token
// (a run is some 830 bytes) where an opened script now colours a line only
// when it is first drawn, and a focus change among the box's events
// coloured every line again inside the colouring. What a line then took
// (some 2.5 KB beside its text) was the rich-text engine's: the paragraph
// (490 bytes), its own tab-stop list (400), its one run (830), its line
// (360) and its page slice. Since, a paragraph makes its tab-stop list
// only when a stop comes or the list is asked for (and a list keeps no
// drawing lists, default stop or array while it holds no stop), a run
// keeps its glyphs and shadow pictures only once painted and an item and
// a paragraph lost their padding (run 640, paragraph 464): x_file 51.7
// and 47.8 against 64.1 and 60.2 in the same session, some 1.9 KB a line
// (heaptrack at 4 MiB: run 768 with its block, paragraph 480, line 376,
// page slice 256, text 124). Since, the objects of one control and
// document share one record of the two weak references (each object holds
// a pointer to it), the host's tag takes a word (a line's level, the script
// editor's tag, inside it), so the base of every object went from 112 to 64
// bytes, and a run lost its cache-line alignment and keeps one width in
// itself, not four (520 bytes with its block, was 768): x_file 44.5 and
// 40.6 against 51.7 and 47.8 in the same session (45.4 and 41.4 with the
// four widths). Left, heaptrack at 4 MiB: run 520, paragraph 432, line 328,
// page slice 208 (with their blocks), the text's characters some 350.
// Since, a paragraph's one item, line and slice and a line's one piece are
// held inside their lists (four heap blocks a line fewer), and a line keeps
// its widths and its measures at other scales in a block made only once it
// is drawn or hit (line 312 with its block, slice 232, paragraph 456):
// x_file 39.5 and 35.7 (warm 35.4 and 34.7), x_silence_box 0.38 and 1.08,
// x_kept 4.2 and 1.1, against 51.7 and 47.8 at the start of the work.
// Since, the window takes the file's text over and trims it where it
// stands, keeps its saved copy in UTF-8 (taken before the layout, compared
// paragraph by paragraph) and the file's bytes go once decoded; a plain
// run keeps its shadow, link and transparency, and where it was drawn and
// what its paintings keep, in blocks made when first needed (run 296
// bytes, was 504); a paragraph keeps its cached texts in a word each, a
// slice where it was drawn only once drawn, and both and the line their
// counts in 32 bits (paragraph 312, line 232, slice 120; were 392, 248 and
// 168); a line's indent type is read without its paragraph caching the
// text, and the lines not coloured yet are a list of ascending ids, not a
// hash set: x_file 28.7 and 24.9 (warm 24.6 and 23.9), x_silence_box 0.32
// and 1.05, x_kept 4.2 and 1.1; a 64 MiB script at the cap 23.7 (1.59 GB,
// was 6.3 GiB as filed). Left, heaptrack at 4 MiB, a line: paragraph 328, run
// 310, line 248, slice 136 (each with its control block; some 240 bytes of
// these are each object's base and control block), the run's text 124, the
// saved copy 55. Since, a run holds its font name, size, spacing, script
// level and character style in a block shared by the runs written alike,
// its count and positions in 32 bits, and no ascent and height of its own
// (the measurer keeps them per font): run 200 bytes, was 296; a paragraph
// holds its attributes as one record that the lines alike share (copied
// when one of them changes), its tab-stop list and cached texts in one
// block made when first needed, and its id and count of changes in 32 bits
// (paragraph 216 bytes before the folded line's summary, was 312); a
// paragraph composed to one line keeps only what the layout reads of that
// line until it is drawn, hit or read, so a window holds lines for the
// screens it drew; the lines not coloured yet and the paragraphs to compose
// again are runs of ids in equal steps (a few words, not eight bytes or
// more a line), and the long page's list of slices is made to its length,
// not grown by doubling: x_file 20.9 and 16.9 (warm 16.6 and 15.9),
// x_silence_box 0.30 and 1.07, x_kept 4.2 and 1.05; a 64 MiB script at the
// cap 15.9 (1.07 GB). Since, the window lets the file's text go once its
// lines are cut out (each line leaves its list as it becomes a paragraph)
// and keeps its saved text as a digest, not a copy; a page holds the range
// of its paragraphs, and a paragraph wholly on one page makes its slice
// only when it is drawn, hit or read; a run keeps its one width in itself
// (184 bytes, was 200) and a paragraph the width and page height it was
// composed for as one number (232 bytes, was 240); a paragraph marked again
// while it waits is held once, composing and colouring walk the keys as
// runs, not a copy of them all, and the first indent walk caches no line's
// text: x_file 16.3 and 12.6 (warm 12.0 and 11.5), x_silence_box 0.34 and
// 1.05, x_kept 4.4 and 1.16, x_idle_tiny 1.01 and 1.06; a 64 MiB script at
// the cap 11.5 (771 MB). The same files opened as
// plain text take 13.6 and 12.0; what the script keeps above them at 4 MiB
// is its window's own (a two-line script's first open takes 24 MB, a
// text's 9 MB).
//
// The RTF files (a machine at load 15, a debug build): ms_silence 1,243
// and 1,502 (x_silence_box 1.24 and 1.50), ms_open 2.9 s and 6.4 s; before,
// the reading of the text and the placing of its paragraphs said nothing
// (2.2 s of silence at 22 MB). What is left above the box's delay is the
// parsing of the paragraphs' XML, one step, which grows with the file.
// Then (a machine at load 7, the same build, with the row of 1,000,000):
// ms_silence 1,194, 1,085 and 1,084 (x_silence_box 1.19, 1.08 and 1.08),
// x_file 165, 92 and 38.5 (peaks of 0.92, 2.09 and 2.19 GB), ms_open 2.6 s,
// 5.6 s and 5.5 s; before, x_file 295 and 162 (1.6 and 3.7 GB) and the
// 22.7 MB file's ms_silence 1,563: the reader's paragraphs were held until
// it went, the parsed XML beside the placed paragraphs, and the freeing of
// both and the last paragraph's hundreds of thousands of items (written,
// read and copied) said nothing. The steps still silent are below 0.35 s
// at every size (the XML's parse, its freeing, the long paragraph's
// joining before it is written): what is left above 1 is the box's own
// showing and the step under way at its delay.
//
// The collections (the same machine): ms_silence 1,084 and 1,083
// (x_silence_box 1.08 at both), ms_open 7.0 s and 27.5 s, x_kept 0.53 and
// 0.13 (15 MB each), x_file 15.4 and 14.4; their grids all missing, they
// open unchanged, so their Close asks nothing.
//
// Where a net's peak goes (the 9.7 MB net, read alone without its window:
// peak 181 MB, 152 MB held after): the net itself, some 760 bytes a node
// with its link (a Node is 424 bytes, a Link 160, beside the label's text
// and the lists' references); the rest is the file's text, its bytes (1x,
// kept to show the text as plain text should it be no net) and its
// characters (2x). The reader was handed the characters shared with the
// source, and its first cut copied them (2x more); now they are handed over.
// The window adds little (5 MB).
//
// Where a grid of one-element constructs goes (250,000 constructs, the
// grid read alone: peak 283 MB, 239 MB held after, tavro_bench_once
// grid-peak and grid-open): some 930 bytes a construct in the grid (the
// construct object, 344 bytes, its scale and poles as three ranges of 80,
// its poles' texts, its one value, the order lists; since then the object
// takes 232 bytes and the three ranges 208 in one block). The window added
// some 760 bytes a construct (heaptrack: the construct list's row with its
// cells, 288 bytes of cells, its number's text and the output box's state,
// some 480; a row of the element page's construct menu, its item and its
// text, some 280). Now a list row keeps its construct's index, its
// selection and nothing else (some 80 bytes) and the menus keep no rows:
// the window adds some 50 bytes a construct (peak 295 MB against 283).
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

// Constructs of one element, each pole `longer` letters longer.
QString gridFile(int constructs, int longer) {
    const QString path = folder() + QStringLiteral("/constructs-%1+%2.tgrid").arg(constructs).arg(longer);
    if (!QFileInfo::exists(path))
        tvbench::randomGrid(1, constructs, 25, true, longer)->Save(fw::FolderItem::fromNativePath(path));
    return path;
}

// Short paragraphs of plain and bold runs, one font.
QString rtfFile(int paragraphs) {
    const QString path = folder() + QStringLiteral("/paragraphs-%1.rtf").arg(paragraphs);
    if (QFileInfo::exists(path))
        return path;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "Entry " + QByteArray::number(i) + " of the list, {\\b bold} and plain again.\\par ";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(rtf + "}");
    return path;
}

// Grids listed where none is, each by a name of its own.
QString collectionFile(int grids) {
    const QString path = folder() + QStringLiteral("/missing-%1.tgrids").arg(grids);
    if (QFileInfo::exists(path))
        return path;
    QByteArray text = "\xEF\xBB\xBF\tS\t0\tStudy\t2\t1.0\t\nG\t" + QByteArray::number(grids) + "\n";
    for (int i = 0; i < grids; ++i)
        text += "file:///nowhere/gone/M" + QByteArray::number(i) + ".tgrid gone 1 0 0\n";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

void report(benchmark::State& state, const QString& file) {
    const std::string path = file.toStdString();
    const double bytes = double(QFileInfo(file).size());
    const std::string once = tavrobench::benchFolder() + "/tavro_open_once";
    std::vector<double> peak, warm, alone, silence, silenceWarm, silenceBytes, kept, open, read, openWarm, readWarm,
        keptStop;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const auto o = tavrobench::runChild({once, path});
            const auto b = tavrobench::runChild({once, path, "bytes"});
            const auto s = tavrobench::runChild({once, path, "stop"});
            if (!o.ok || !b.ok || !s.ok || o.numbers.size() < 7 || b.numbers.size() < 6 || s.numbers.size() < 4) {
                state.SkipWithError("tavro_open_once failed");
                return;
            }
            peak.push_back(o.numbers[0] / bytes);
            silence.push_back(o.numbers[1] * 1e3);
            open.push_back(o.numbers[2] * 1e3);
            kept.push_back(o.numbers[3] / bytes);
            warm.push_back(o.numbers[4] / bytes);
            silenceWarm.push_back(o.numbers[5] * 1e3);
            openWarm.push_back(o.numbers[6] * 1e3);
            alone.push_back(b.numbers[0] / bytes);
            silenceBytes.push_back(b.numbers[1] * 1e3);
            read.push_back(b.numbers[2] * 1e3);
            readWarm.push_back(b.numbers[5] * 1e3);
            keptStop.push_back(s.numbers[3]);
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
    state.counters["x_kept_stop"] = tavrobench::median(keptStop) / bytes;
    state.counters["MB_kept_stop"] = tavrobench::median(keptStop) / 1e6;
    state.counters["ms_open"] = tavrobench::median(open);
    state.counters["x_read"] = tavrobench::median(open) / tavrobench::median(read);
    state.counters["ms_open_warm"] = tavrobench::median(openWarm);
    state.counters["x_read_warm"] = tavrobench::median(openWarm) / tavrobench::median(readWarm);
    state.counters["MB"] = bytes / 1e6;
}

// A script of blocks of five lines, some 60 bytes a line, `megabytes`
// MiB long.
QString scriptFile(int megabytes) {
    const QString path = folder() + QStringLiteral("/script-%1.tavroscript").arg(megabytes);
    if (QFileInfo::exists(path))
        return path;
    QByteArray text;
    const qsizetype size = qsizetype(megabytes) << 20;
    for (int i = 0; text.size() < size; ++i)
        text += "For count = 1 To " + QByteArray::number(i) + " ' every entry of the list in turn\n"
                "  If count > 2 And total < 100000 Then ' only the later ones\n"
                "    total = total + Val(Str(count * 1.5)) + Len(\"items of the list\")\n"
                "  End If ' the entry is counted once and for all\n"
                "Next ' and on to the next entry of the list\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.left(size)) != size)
        return {};
    return path;
}

void BM_NetOpenPeakSilence(benchmark::State& state) { report(state, netFile(int(state.range(0)))); }

void BM_ScriptOpenPeakSilence(benchmark::State& state) {
    const QString file = scriptFile(int(state.range(0)));
    if (file.isEmpty()) {
        state.SkipWithError("the script could not be written");
        return;
    }
    report(state, file);
}

// A script window left alone in front after its open: the processor
// seconds the whole process takes a second of it (x_cpu_idle_ms: ms a
// second), at the script's size and for a script of two lines in the same
// run (cpu_idle_tiny_ms), and their ratio (x_idle_tiny). Target: near 1 at
// both sizes (the caret's blink and the control's update tick, whatever
// the script's length). Before, an idle window compared its whole text
// with the saved copy a few times a second and walked every line every two
// seconds: 14 % of a core at 64 MiB.
void BM_ScriptIdleCpu(benchmark::State& state) {
    const QString file = scriptFile(int(state.range(0)));
    const QString tiny = folder() + QStringLiteral("/tiny.tavroscript");
    QFile t(tiny);
    if (file.isEmpty() || !t.open(QIODevice::WriteOnly) || t.write("Dim x As Integer\nx = 1\n") <= 0) {
        state.SkipWithError("the scripts could not be written");
        return;
    }
    t.close();
    const std::string once = tavrobench::benchFolder() + "/tavro_open_once";
    std::vector<double> large, small;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const auto l = tavrobench::runChild({once, file.toStdString(), "idle"});
            const auto s = tavrobench::runChild({once, tiny.toStdString(), "idle"});
            if (!l.ok || !s.ok || l.numbers.size() < 2 || s.numbers.size() < 2 || l.numbers[1] <= 0 ||
                s.numbers[1] <= 0) {
                state.SkipWithError("tavro_open_once failed");
                return;
            }
            large.push_back(1e3 * l.numbers[0] / l.numbers[1]);
            small.push_back(1e3 * s.numbers[0] / s.numbers[1]);
        }
    }
    state.counters["cpu_idle_ms"] = tavrobench::median(large);
    state.counters["cpu_idle_tiny_ms"] = tavrobench::median(small);
    // A tiny script's figure may be near 0: held to 1 ms a second below.
    state.counters["x_idle_tiny"] = tavrobench::median(large) / std::max(1.0, tavrobench::median(small));
    state.counters["MB"] = double(QFileInfo(file).size()) / 1e6;
}

void BM_GridWindowPeakSilence(benchmark::State& state) {
    report(state, gridFile(int(state.range(0)), int(state.range(1))));
}

BENCHMARK(BM_NetOpenPeakSilence)->Arg(200000)->Arg(800000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridWindowPeakSilence)
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 36})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptOpenPeakSilence)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptIdleCpu)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RtfOpenPeakSilence(benchmark::State& state) { report(state, rtfFile(int(state.range(0)))); }

BENCHMARK(BM_RtfOpenPeakSilence)->Arg(100000)->Arg(400000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CollectionWindowPeakSilence(benchmark::State& state) { report(state, collectionFile(int(state.range(0)))); }

BENCHMARK(BM_CollectionWindowPeakSilence)->Arg(600000)->Arg(2400000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
