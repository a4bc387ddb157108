// A command on many selected nodes must lay their links out in time linear in
// the net, not in the nodes times the links. The benchmark reports:
//   BM_NudgeSelection  nudging every node of a net of 20,000 nodes and
//                      30,000 links (as the arrow keys do with all selected),
//                      against laying every link of the net out once
//                      (Map::CalcLinks), the least a move of every node
//                      asks. Target: x_links <= 3 (the nudge also moves and
//                      repaints the 20,000 nodes).
//   BM_DeleteSelection deleting every second node of such a net (10,000
//                      selected nodes and the links that meet them), against
//                      the same reference. Target: x_links <= 3.
//   BM_ArrangeWholeNet Align, Spread and Separate, each as the canvas's
//                      command (its undo step and the net's extent
//                      included), on a net of 350,000 nodes all selected,
//                      against the same command on 2 nodes and on 35,000:
//                      the time a node of each. Target: x_two <= 1 and
//                      x_tenth <= 2 (the cost of a node flat; the tenth's
//                      nodes sit in the caches more of the time).
// The figures are medians over the iterations.
//
// Each node's move looked through every link for the ones meeting it: 600
// million comparisons a nudge, 135 times the reference (870 ms). The links
// are now laid out once when the command is done (Map::LinkUpdates): 1.8
// times. That pass sorted the notes and the links they meet: 3.1 times the
// reference's instructions (callgrind) and 3.2 to 4.5 times its time. The
// links are now marked and laid out in one pass over the marks: 2.1 times
// its instructions, about 2.2 times its time. Each run nudges there and
// back and lays out once, untimed, before the pairs it takes the median of. Deleting looked through the links for each deleted node and closed
// the gap of each link and node it removed: 1,990 ms, 139 times the
// reference; it now removes them in one pass over each list: 11 ms, 0.95
// times.
// The arrange commands kept each item of the selection once by a search of
// the items kept so far: Align on 350,000 nodes all selected took about two
// minutes (60,000: 2.8 s; 120,000: 10.6 s). A set keeps them now: measured
// on a shared machine, 206-254 ms for the whole net, 0.59-0.73 us a node
// against 3.6-4.4 at 2 nodes (x_two 0.14-0.19) and 0.48-0.50 at 35,000
// (x_tenth 1.26-1.50).
#include <chrono>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"

#include "net/Link.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

// The seconds `work` takes.
template <class Work>
double seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The reference of both: every link of the net laid out once.
double layLinksOut(tv::Map& net) {
    return seconds([&] { net.CalcLinks(false); });
}

// 20,000 nodes in rows of 100, every `selectEvery`th selected, and 30,000 links.
fw::Ref<tv::Map> makeNet(int selectEvery) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    auto net = tv::Map::New();
    net->AddDefaults();
    for (int i = 0; i < 20000; ++i)
        net->AddNode(i % 12, (i % 100) * 120, (i / 100) * 60, 0, 0, QStringLiteral("Node %1").arg(i), QString(), 0,
                     false)->sel = i % selectEvery == 0 ? 1 : 0;
    for (int i = 0; i < 30000; ++i) {
        const int a = i % 20000, b = (a * 7 + 1 + i / 20000) % 20000;
        net->AddLink(net->Nodes[a], net->Nodes[b == a ? (a + 1) % 20000 : b], 0, -1, 0, QString());
    }
    return net;
}

void BM_NudgeSelection(benchmark::State& state) {
    const fw::Ref<tv::Map> net = makeNet(1);
    const fw::Array<fw::Ref<tv::Node>> nodes = net->GetSelectedNodes({});
    std::int64_t step = 1;
    // A nudge there and back and a layout first, untimed: the first of each
    // meets the link index to build and memory not yet touched, which the
    // rows run before this one leave in whatever state they leave it.
    tv::MapU::NodesNudge(nodes, 1, 0);
    tv::MapU::NodesNudge(nodes, -1, 0);
    layLinksOut(*net);
    tavrobench::medianAgainstReference(
        state, "links", [&] { return layLinksOut(*net); }, "nudge",
        [&] {
            const double s = seconds([&] { tv::MapU::NodesNudge(nodes, step, 0); });
            step = -step;
            return s;
        });
}
BENCHMARK(BM_NudgeSelection)->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_DeleteSelection(benchmark::State& state) {
    fw::Ref<tv::Map> net;
    tavrobench::medianAgainstReference(
        state, "links",
        [&] {
            net = makeNet(2);
            return layLinksOut(*net);
        },
        "delete",
        [&] {
            const double s = seconds([&] { net->DeleteSelected(); });
            if (net->Nodes.count() != 10000)
                state.SkipWithError("the selection was not deleted");
            return s;
        });
}
BENCHMARK(BM_DeleteSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

// A net of `count` nodes in rows of 200, each linked to the next, all
// selected, in a window of its own; the mouse over the first node, which
// Align lines the others up with.
tv::MapCanvas& arrangedNet(int count) {
    auto* window = new tv::MapWindow;
    tv::MapCanvas& canvas = window->itsMapCanvas();
    tv::Map& net = *canvas.itsMap;
    net.AddDefaults();
    fw::Ref<tv::Node> previous;
    for (int i = 0; i < count; ++i) {
        const fw::Ref<tv::Node> n = net.AddNode(1, 40 + (i % 200) * 140, 40 + (i / 200) * 60 + (i % 7) * 3, 0, 0,
                                                QStringLiteral("Node %1").arg(i), QString(), 0, false);
        n->sel = 1;
        if (previous)
            net.AddLink(previous, n, 0, -1, 0, QString());
        previous = n;
    }
    canvas.FixChangedMap();
    canvas.mouseOver = net.Nodes[0];
    return canvas;
}

// The seconds a node of one command on the canvas's net, the command undone
// afterwards, untimed.
double perNode(tv::MapCanvas& canvas, const std::function<void(tv::MapCanvas&)>& command) {
    const auto steps = canvas.UndoData.size();
    const double s = seconds([&] { command(canvas); });
    if (canvas.UndoData.size() > steps)
        canvas.Undo();
    return s / double(canvas.itsMap->Nodes.count());
}

void BM_ArrangeWholeNet(benchmark::State& state) {
    tavrobench::ensureWindows();
    const std::function<void(tv::MapCanvas&)> commands[] = {
        [](tv::MapCanvas& c) { c.NodesAlign(4 | 1, false); },
        [](tv::MapCanvas& c) { c.NodesSpread(1, false); },
        [](tv::MapCanvas& c) { c.NodesSeparate(2, 40, false); },
    };
    const std::function<void(tv::MapCanvas&)>& command = commands[state.range(0)];
    tv::MapCanvas& two = arrangedNet(2);
    tv::MapCanvas& tenth = arrangedNet(35000);
    tv::MapCanvas& whole = arrangedNet(350000);
    std::vector<double> large, small, middle, xTwo, xTenth;
    // Once each first, untimed: memory not yet touched, the link index to build.
    for (tv::MapCanvas* c : {&two, &tenth, &whole})
        perNode(*c, command);
    for (auto _ : state) {
        // The small net many times: one command on it is too short to time alone.
        double s = 0;
        for (int k = 0; k < 200; ++k)
            s += perNode(two, command);
        small.push_back(s / 200);
        middle.push_back(perNode(tenth, command));
        large.push_back(perNode(whole, command));
        xTwo.push_back(large.back() / small.back());
        xTenth.push_back(large.back() / middle.back());
    }
    state.counters["two_us_a_node"] = tavrobench::median(small) * 1e6;
    state.counters["tenth_us_a_node"] = tavrobench::median(middle) * 1e6;
    state.counters["whole_us_a_node"] = tavrobench::median(large) * 1e6;
    state.counters["whole_ms"] = tavrobench::median(large) * 350000 * 1e3;
    state.counters["x_two"] = tavrobench::median(xTwo);
    state.counters["x_tenth"] = tavrobench::median(xTenth);
    for (tv::MapCanvas* c : {&two, &tenth, &whole}) {
        c->itsMap->XChanged = false;
        c->GetWindow()->closeWindow();
    }
}
// 0 Align, 1 Spread, 2 Separate.
BENCHMARK(BM_ArrangeWholeNet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
