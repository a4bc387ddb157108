// The styles dialog of a net must not cost much more than the net work it
// starts. The benchmarks report:
//   BM_CopyStyles   copying every style from a generated net file (20,000
//                   nodes, 200 node types) into a net of 20,000 nodes through
//                   the dialog (reading the file, the undo step, the transfer,
//                   the reload), against decoding the same file into a net of
//                   its own; cold_ms is the first copy (the types change),
//                   the others find nothing new. Both sides count freeing
//                   what they read (the copy frees its source net, the
//                   reference its detached net) inside their timing.
//                   Target: x_decode <= 1.5.
//   BM_ApplyNodeType  Apply on the node type of 10,000 nodes, against laying
//                   those nodes and their links out directly (CalcRect and
//                   LinksToNodeUpdate). Target: x_layout <= 1.2.
//   BM_Setup        loading every page of the dialog for a net with 256
//                   types of each kind. Target: under 100 ms.
// Every figure is the median over the iterations (a ratio the median of each
// iteration's ratio), so that a moment of other work on a shared machine
// does not decide it.
//
// Where Apply's time beyond the layout went (callgrind, a 1 MiB last-level
// cache as the machine's L2, five iterations): 1.22 times the layout's
// instructions but twice its data misses (948,000 against 476,000), from
// walking the 10,000 nodes three times: once to write the undo step's text,
// once to lay them out, once for the net's extent; and about 150 page faults
// an Apply for the text's fresh memory. Apply now writes the text and gathers
// the extent in the pass that lays the nodes out, and writes the text into
// the room of the step the undo limit drops: 1.23 times the instructions,
// 1.25 times the misses (596,000), no faults once a step has been dropped.
// The copy does the same for a transfer, and a transfer that changes nothing
// (every copy after the first) writes no node records: 1.29 times the
// decode's instructions and 1.27 times its misses, from 1.37 and 1.38.
//
// Counted again over the two timed calls alone (callgrind's toggle on each
// side's function, five iterations), Apply was 1.14 times the layout's
// instructions (195.8 million against 171.1), and 1.30 times (206.7 against
// 159.3) when it runs after the copy, whose net then holds some 200 node
// types: the step's node records 28.5 million (17 % of the layout), the type
// records 10.2 (3,000 instructions a record, from a text of its own for
// every field), the net window's palette 10.5 (1.7 with few types), the
// dialog's reload 4.9 (0.8), the extent and the sizes kept to put back 6.7,
// against the 12 million of the layout's own link walk. Node, link and type
// records now go straight into the text's room (numbers and colours written
// inline, a pair of digits a store, labels scanned four units at a time);
// a change keeps only the sizes it changed (an Apply that resizes nothing
// keeps none, where it wrote 40 bytes a node); the reload renames the
// applied row in place of filling the list again. Apply is now 1.08 times
// the layout's instructions alone (184.4 million; the node records 18.7)
// and 1.13 times its misses (536,000 against 475,000, from 568,000), and
// 1.16 times (184.0 against 159.3) after the copy, where the palette's 10.5
// million, laid out anew for every type, is the largest part left. The
// first two Applies still fault in the text's 165 pages of fresh memory (no
// step has been dropped yet), 1 to 2 ms each here; the later ones take
// none. The copy: 1.28 times the decode's instructions, as before.
//
// Counted again in the table's order (the copy first, its net then holding
// some 200 node types; callgrind's toggle on the two timed calls, five
// iterations), Apply was 1.20 times the layout's instructions (143.8 million
// against 119.8; 1.11 alone), and 1.32 to 1.39 times its wall time (medians
// of 15 runs at a load of 5; 1.16 to 1.20 alone). The wall gap was not page
// faults (after the copy no Apply takes one: the memory the copy freed holds
// the step's text; alone the first two take 177 and 153) nor the steps held
// (one, as alone), but what Apply does once for each of the net's types,
// after the pass over 10,000 nodes has put those types out of the caches:
// at well under one instruction a nanosecond, the net window's palette laid
// a sample of every type out anew (8.9 million over the five, 0.3 to 0.5 ms
// an Apply, a tenth of the layout's 3 to 4 ms), the dialog read its 200
// combo rows back from the control to see that they still show the types'
// names (0.86 million, 0.08 to 0.1 ms), each type record of the step took a
// text of its own (2.6 million, 0.1 ms) and the Node page searched the whole
// font menu for the type's font (0.23 million, 0.05 ms). Now the palette
// keeps each type's laid-out sample with the values, texts and resolved font
// it was made from and lays out only a type that differs (a net whose types
// are as they were leaves the palette as it stood); the combo keeps the rows
// it filled, holding the types' own name texts, so the check compares texts
// by their characters' address; type records go straight into the net's
// text; the font menu's row of a family found before is taken again. Over
// the five: the palette 0.72 million, the combo check 0.11, the type records
// 2.3, the page's load 0.08. Apply is now 1.12 times the layout's
// instructions after the copy (134.3 million) and 1.10 alone (145.1 against
// 131.6), its last-level misses 1.19 times the layout's (490,000 against
// 413,000, from 500,000), and 1.14 to 1.15 times its wall time after the
// copy (15 runs at a load of 5, beside 1.38 for the build before in the same
// runs) and 1.16 alone (1.21). What is left beyond the layout is the step's
// node records (19.6 million over the five, 16 % of the layout's
// instructions), which the undo needs whole, against the 12 million of the
// layout's own link walk. The copy is as before (1.16 to 1.23 in wall).
//
// Looked at again instruction by instruction (the same toggle, five
// iterations, after the copy and alone), a node record took 392
// instructions: the number writer was a call for each of its five numbers
// (its inline hint not taken) and ran its sign, count and loop for a number
// of one digit; the mark went through the general hexadecimal loop; the
// line end was a call to memmove; the label and the note were scanned in
// calls of their own, an empty note costing 28; the pass read the node list
// through its writable side, which checks twice a node whether its data is
// shared; the extent took two calls a node (44 instructions) into cRect.
// Now a number of up to four digits is written with no sign, count or loop
// (one or two digit pairs; longer ones as before), a mark below 16 is one
// digit, the record's writers and the label scan are inlined, the line end
// is one store, the list is read as const and cRect's union is inline. A
// record takes 248 instructions (12.4 million over the five, from 19.6),
// and Apply is 1.043 times the layout's instructions after the copy (114.9
// million against 110.1, from 123.6: 7.9 % of the layout less) and 1.038
// alone (126.6 against 121.9, from 135.2: 7.1 % less). In wall time (9 runs
// each, the builds side by side at loads of 3 to 20) it is 1.07 after the
// copy (1.16 before) and 1.08 alone (1.15). What is left beyond the
// instructions is mostly memory: the step's text is 17,800 cache lines an
// Apply, each written through the cache (88,800 more last-level write
// misses than the layout over the five, with a 1 MiB cache). With the
// records written into a small buffer that is never kept, as a measure of
// that part alone, Apply was 1.055 after the copy and 1.06 alone (1.10 and
// 1.08 keeping the text, the build before the mark's digit, in the same
// runs). Streaming the records past the cache (gathered in a small buffer,
// written out a line at a time with non-temporal stores) did not take that
// back: 1.10 after the copy against 1.09 in the same runs, 1.09 alone
// against 1.09; the text is written through the cache as before. A second
// thread writing the records would have to read each node before the pass
// lays it out again.
//
// Counted again alone (callgrind over the whole run, five iterations): Apply
// 111.0 million instructions against the layout's 96.6, 1.149 times. The
// layout is cheaper than when the figures above were taken (a label's word
// widths summed once, a node's links found through their index: 2.7 million
// for the link walk, from 12), while what Apply does beyond it is as it was:
// the step's node records 12.4 million, the pass's extent and checks 3.8,
// the dialog's reload 1.5. Taking the scroll origin and the saved state for
// the step (BeginStep, StepOf) costs 1,600 instructions over the five. In
// wall time, 8 runs at a load of 24: 1.13 to 1.39, median 1.20.
//
// Now the records of the next 32 nodes are written in one loop before the
// first of them is laid out: those nodes are then in the nearest cache when
// the layout reaches them, and the writer runs as a loop of its own instead
// of a call between two layouts. The writer reads the delimiter, the line
// end and the shift once a run, an empty note costs one test, whether a node
// writes more than its record is a flag beside its fields rather than a
// call, and a place of five digits has a path of its own. A record takes 198
// instructions (9.9 million over the five, from 12.4), and Apply is 1.117
// times the layout's instructions alone (108.5 million against 97.1, from
// 1.143) and 1.125 after the copy (from 1.140). In wall time, 12 runs of
// each build side by side on a quiet machine: after the copy 1.14 to 1.19,
// median 1.17 (1.18 to 1.22, median 1.20, before); alone 1.10 to 1.24,
// median 1.14 (1.13 to 1.19, median 1.15). An hour later on the same
// machine, with the host busier, both builds stood higher: after the copy
// 1.14 to 1.36, median 1.22, against 1.18 to 1.26, median 1.235. After the
// copy every iteration writes into memory the copy freed; alone the first
// two write their text into fresh memory (no step has been dropped yet),
// about half a millisecond each here. What is left beyond the layout is
// the step's text, a whole write of the net at every step, which the undo
// is made of. Tried and left out: a writer on a second
// thread running ahead of the layout (1.03 where the two threads shared a
// cache, 2.3 where they did not: each node the writer read was then fetched
// across the chip and taken back by the layout); filling a fresh text's
// pages in one call (the first two Applies cost as much); prefetching the
// text and the nodes ahead (slower).
//
// Measured again beside the build before those changes, each build's run
// taking turns with the other's in the same minutes (10 runs each, a quiet
// machine): after the copy 1.03 to 1.20, median 1.06, against 1.18 to 1.24,
// median 1.19; alone 1.05 to 1.11, median 1.08, against 1.16 to 1.24,
// median 1.18; with eight busy processes beside them (8 runs each), 1.03 to
// 1.21, median 1.06, against 1.16 to 1.21, median 1.18. The whole bench run
// gave 1.05.
//
// When the undo step became the net's parts that changed, taken before the
// command and compared after it, both rows grew: the step copied every
// node's parts and then compared every node and link (Apply 1.44 to 2.03
// times the layout, the copy 1.34 to 1.79 times the decode). A node type's
// change now keeps in its step, in the pass that lays the nodes out, only
// the nodes it resized and the links whose ends moved; a transfer keeps the
// nodes it re-types or lays out anew and the links it re-types or moves,
// and closes its step before it returns, so that the first copy's step of
// every node is not closed by the next one. Beside the build before, taking
// turns (6 runs each, loads of 9 to 12): after the copy, Apply 1.06 to 1.15
// (before 1.44 to 1.63) and the copy 1.22 to 1.27 (1.34 to 1.79); alone,
// Apply 1.01 to 1.14 (1.69 to 2.03) and the copy 1.17 to 1.28 (1.66 to
// 1.71).
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"

#include <QFile>
#include <QTemporaryDir>

#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "util/cText.h"
#include "app/App.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

tv::MapWindow* netWindow() {
    tavrobench::ensureApplication();
    static tv::MapWindow* window = [] {
        tv::GeneralU::Init();
        tv::MapU::Init();
        tv::App().InstallMenuBar();
        tv::MapWindow::Install();
        auto* w = new tv::MapWindow;
        // As a shown net window has them.
        w->itsMapCanvas().itsMap->AddDefaults();
        return w;
    }();
    return window;
}

void fillNodes(tv::Map& net, int count, int types) {
    for (int i = 0; i < count; ++i)
        net.AddNode(i % types, (i % 100) * 120, (i / 100) * 60, 0, 0, QStringLiteral("Node %1").arg(i), QString(), 0,
                    false);
}

void BM_CopyStyles(benchmark::State& state) {
    tv::MapWindow* window = netWindow();
    tv::MapCanvas& canvas = window->itsMapCanvas();
    fillNodes(*canvas.itsMap, 20000, int(canvas.itsMap->Styles.count()));
    canvas.FixChangedMap();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("source.tnet"));
    {
        auto source = tv::Map::New();
        for (int t = 0; t < 200; ++t)
            source->AddStyle(QStringLiteral("Type %1").arg(t), t % 4, 0, QStringLiteral("sans-serif"), fw::Color(), 9,
                             0, fw::Color(), fw::rgb(255, 255, 255), 1, fw::Color(), 4, 2, 0, QString());
        source->AddDefaultLinks();
        fillNodes(*source, 20000, 200);
        source->SaveTo(fw::FolderItem::fromNativePath(path), false);
    }
    auto* dialog = new tv::MapStylesDialog(&canvas);
    canvas.itsMapStyles = dialog;
    dialog->Setup(-1);
    double cold = -1;
    tavrobench::medianAgainstReference(
        state, "decode",
        [&] {
            const auto start = Clock::now();
            {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                tv::cText text(file.readAll());
                auto net = tv::Map::New();
                benchmark::DoNotOptimize(net->Decode(text));
            }   // the net freed within the timing, as the copy frees its source
            return since(start);
        },
        "copy",
        [&] {
            const auto start = Clock::now();
            QString error;
            if (fw::Ref<tv::Map> source = tv::MapStylesDialog::ReadStylesNet(path, error)) {
                canvas.TransferStyles(*source);
                dialog->Setup(-2);
            }
            const double seconds = since(start);
            if (cold < 0)
                cold = seconds;
            return seconds;
        });
    state.counters["cold_ms"] = cold * 1000;
    dialog->closeWindow();
}
BENCHMARK(BM_CopyStyles)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_ApplyNodeType(benchmark::State& state) {
    tv::MapWindow* window = netWindow();
    tv::MapCanvas& canvas = window->itsMapCanvas();
    canvas.itsMap->Nodes = {};
    canvas.itsMap->Links = {};
    fillNodes(*canvas.itsMap, 10000, 1);
    canvas.FixChangedMap();
    auto* dialog = new tv::MapStylesDialog(&canvas);
    canvas.itsMapStyles = dialog;
    dialog->Setup(0);
    tavrobench::medianAgainstReference(
        state, "layout",
        [&] {
            const auto start = Clock::now();
            for (const fw::Ref<tv::Node>& node : canvas.itsMap->Nodes)
                if (node->type == 0) {
                    node->CalcRect();
                    canvas.itsMap->LinksToNodeUpdate(*node, false);
                }
            return since(start);
        },
        "apply",
        [&] {
            const auto start = Clock::now();
            dialog->DoApplyStyles();
            return since(start);
        });
    dialog->closeWindow();
}
BENCHMARK(BM_ApplyNodeType)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Setup(benchmark::State& state) {
    tv::MapWindow* window = netWindow();
    tv::MapCanvas& canvas = window->itsMapCanvas();
    tv::Map& net = *canvas.itsMap;
    while (net.Styles.count() < tv::Map::kMaxTypes)
        net.AddStyle(QStringLiteral("N%1").arg(net.Styles.count()), 0, 0, QStringLiteral("sans-serif"), fw::Color(), 9,
                     0, fw::Color(), fw::rgb(255, 255, 255), 1, fw::Color(), 4, 2, 0, QString());
    while (net.LinkStyles.count() < tv::Map::kMaxTypes)
        net.AddLinkStyle(QStringLiteral("L%1").arg(net.LinkStyles.count()), 1, fw::Color(), fw::Color());
    while (net.MarkStyles.count() < tv::Map::kMaxTypes)
        net.AddMarkStyle(QStringLiteral("M%1").arg(net.MarkStyles.count()), fw::Color(), fw::Color());
    auto* dialog = new tv::MapStylesDialog(&canvas);
    canvas.itsMapStyles = dialog;
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        dialog->Setup(-1);
        seconds.push_back(since(start));
    }
    state.counters["setup_ms"] = tavrobench::median(seconds) * 1000;
    dialog->closeWindow();
}
BENCHMARK(BM_Setup)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
