// A node of a net dragged on its canvas (the press, four moves, the
// release, and the step closed at the loop's next turn) and the drag undone,
// on a net of 2,000 nodes and one of 350,000 (some 40 MB of text), each node
// with a label and a note and linked to the next. It reports:
//   drag_ms      the drag with its undo step;
//   undo_ms      its Undo;
//   encode_ms    the net's whole text written once (the reference, same
//                run: what every step cost when a step held the net's text);
//   x_encode     drag_ms over encode_ms, the median of each iteration's;
//   x_encode_undo  undo_ms over encode_ms;
//   step_bytes   what the drag's step keeps.
// Targets: step_bytes the same at both sizes (the node and its links), undo
// the same at both, and the drag far below one whole text: x_encode under
// 0.5 at 40 MB. A gesture's step is taken of the nodes it moves and the
// links that meet them, with a few nodes beside them that tell how far the
// release moved the net back to its origin; the undo puts back only what
// the step keeps. What is left of the drag's time at 40 MB is the drag's
// own passes over the net (its drag set, the hit test, the release's move
// back to the origin). Measured on a shared machine: 2,000 nodes drag 0.44
// ms, undo 0.017 ms, 902 bytes; 350,000 nodes drag 38-44 ms against an
// encode of 62-99 ms (x_encode 0.41-0.70), undo 0.08 ms, 902 bytes.
// Before, each drag wrote the whole text twice (the step, then the look
// whether it changed) and kept some 80 MB a step at 40 MB, and an undo
// read the whole text back.
// BM_NetNudgeUndo gives the same for a command (a selected node nudged from
// the menu), whose step is taken of every node's parts: measured 0.41 ms at
// 2,000 nodes, 115-151 ms at 350,000 against an encode of 90-96 ms
// (x_encode 1.2-1.5; before, two whole texts and a compare), some 900
// bytes kept, undo 0.08 ms. Of it: the parts taken some 45 ms (each node
// and link asked for a few ahead of the pass), the look at what differs
// when the step is closed at the loop's next turn 28 ms (so that what the
// command does after its step, the net moved back to its origin, is in
// it; the look at the command's end whether it changed anything stops at
// the first difference), the parts let go 20 ms.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapParts.h"
#include "net/Node.h"
#include "net/cSelected.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void chainOf(tv::Map& net, int count) {
    fw::Ref<tv::Node> previous;
    for (int i = 0; i < count; ++i) {
        const fw::Ref<tv::Node> n =
            net.AddNode(1, 40 + (i % 200) * 140, 40 + (i / 200) * 60, 0, 0,
                        QStringLiteral("Node %1 with a label").arg(i),
                        QStringLiteral("A note of a few words on node %1, as users write them").arg(i), 0, false);
        if (previous)
            net.AddLink(previous, n, 0, -1, 0, QString());
        previous = n;
    }
}

void BM_NetDragUndo(benchmark::State& state) {
    tavrobench::ensureWindows();
    auto* window = new tv::MapWindow;
    tv::MapCanvas& canvas = window->itsMapCanvas();
    const fw::Ref<tv::Map> net = canvas.itsMap;
    net->AddDefaults();
    chainOf(*net, int(state.range(0)));
    canvas.FixChangedMap();
    // The second node, away from the net's edges, so that no drag moves the net.
    const fw::Ref<tv::Node> node = net->Nodes[1];
    bool right = true;
    double undo = 0;
    std::vector<double> undos;
    qsizetype bytes = 0;
    tavrobench::medianAgainstReference(
        state, "encode",
        [&] {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(net->Encode(false, false).size());
            return since(start);
        },
        "drag",
        [&] {
            const int x = int(node->left + node->width / 2 - canvas.oriX);
            const int y = int(node->top + node->height / 2 - canvas.oriY);
            const int dx = right ? 3 : -3;
            right = !right;
            const auto steps = canvas.UndoData.size();
            // No press before it is near enough to make a double click.
            canvas.TimeDown = -1000000;
            const auto start = Clock::now();
            canvas.Event_MouseMove(x, y);
            canvas.Event_MouseDown(x, y);
            for (int i = 1; i <= 4; ++i)
                canvas.Event_MouseDrag(x + dx * i, y);
            canvas.Event_MouseUp(x + dx * 4, y);
            QApplication::processEvents();
            const double seconds = since(start);
            if (canvas.UndoData.size() != steps + 1 || canvas.UndoData.last()->Open()) {
                state.SkipWithError("the drag kept no closed step");
                return seconds;
            }
            bytes = canvas.UndoData.last()->Bytes();
            const auto undoStart = Clock::now();
            canvas.Undo();
            undos.push_back(since(undoStart));
            return seconds;
        });
    if (!undos.empty()) {
        undo = tavrobench::median(undos);
        state.counters["undo_ms"] = undo * 1000;
        state.counters["x_encode_undo"] = undo / (state.counters["encode_ms"] / 1000);
    }
    state.counters["step_bytes"] = double(bytes);
    state.counters["nodes"] = double(net->CountNodes());
    net->XChanged = false;
    window->closeWindow();
}

// A command's step on the same nets: a selected node nudged (the step of
// every node's parts, the look whether it changed, the step closed at the
// loop's next turn) and the nudge undone, against the whole text.
void BM_NetNudgeUndo(benchmark::State& state) {
    tavrobench::ensureWindows();
    auto* window = new tv::MapWindow;
    tv::MapCanvas& canvas = window->itsMapCanvas();
    const fw::Ref<tv::Map> net = canvas.itsMap;
    net->AddDefaults();
    chainOf(*net, int(state.range(0)));
    canvas.FixChangedMap();
    net->Nodes[1]->sel = 1;
    bool right = true;
    std::vector<double> undos;
    qsizetype bytes = 0;
    tavrobench::medianAgainstReference(
        state, "encode",
        [&] {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(net->Encode(false, false).size());
            return since(start);
        },
        "nudge",
        [&] {
            const auto steps = canvas.UndoData.size();
            const auto start = Clock::now();
            canvas.NodesNudge(right ? 3 : -3, 0, false);
            QApplication::processEvents();
            const double seconds = since(start);
            right = !right;
            if (canvas.UndoData.size() != steps + 1 || canvas.UndoData.last()->Open()) {
                state.SkipWithError("the nudge kept no closed step");
                return seconds;
            }
            bytes = canvas.UndoData.last()->Bytes();
            const auto undoStart = Clock::now();
            canvas.Undo();
            undos.push_back(since(undoStart));
            return seconds;
        });
    if (!undos.empty()) {
        const double undo = tavrobench::median(undos);
        state.counters["undo_ms"] = undo * 1000;
        state.counters["x_encode_undo"] = undo / (state.counters["encode_ms"] / 1000);
    }
    state.counters["step_bytes"] = double(bytes);
    net->XChanged = false;
    window->closeWindow();
}

// A menu command's undo step on the two nets in the same run: 100 nodes
// spread over the net selected and given a type of their own, then aligned,
// spread, and their type's margin changed, each with its step as the
// canvas's command takes it (of those nodes and the links that meet them, or
// kept by the type's change as its pass reaches them), and undone. Timed is
// the step alone: the command's call with its step, less the command's own
// work within it, and the step closed. The reference is the same step on
// the net of 2,000 nodes, in the same iteration.
struct CommandNet {
    tv::MapWindow* window = nullptr;
    tv::MapCanvas* canvas = nullptr;
    fw::Ref<tv::Map> net;
    fw::Ref<tv::Node> reference;
};

constexpr int kCommandNodes = 100;
constexpr std::int64_t kCommandType = 2;

CommandNet commandNet(int count) {
    CommandNet c;
    c.window = new tv::MapWindow;
    c.canvas = &c.window->itsMapCanvas();
    c.net = c.canvas->itsMap;
    c.net->AddDefaults();
    chainOf(*c.net, count);
    for (int k = 0; k < kCommandNodes; ++k) {
        tv::Node& n = *c.net->Nodes[1 + k * (count / kCommandNodes)];
        n.sel = 1;
        n.type = kCommandType;
        n.CalcRect();
        c.net->LinksToNodeUpdate(n, false);
    }
    c.canvas->FixChangedMap();
    c.reference = c.net->Nodes[count / 2];
    return c;
}

// The step's seconds of one command: the call with its step less the work
// within it, and the step closed; the nodes the step keeps in `nodes`, its
// bytes in `bytes`. The command is undone afterwards, untimed.
double commandStep(CommandNet& c, int command, qsizetype& nodes, qsizetype& bytes) {
    tv::MapCanvas& canvas = *c.canvas;
    tv::Map& net = *c.net;
    const auto steps = canvas.UndoData.size();
    double work = 0;
    Clock::time_point start;
    const auto timed = [&](const std::function<void()>& w) {
        const auto at = Clock::now();
        w();
        work += since(at);
    };
    if (command == 2) {
        start = Clock::now();
        canvas.RecordStepKeeping(QStringLiteral("Margins"), [&](tv::MapParts& step) {
            timed([&] {
                net.ChangeNodeType(kCommandType, [](tv::Style& s) { s.marginh += 5; }, nullptr, &step);
                std::int64_t dx = 0, dy = 0;
                net.ShiftToOrigin(dx, dy);
            });
        });
        nodes = kCommandNodes;
    } else {
        tv::cSelected items(net, command == 0 ? c.reference : fw::Ref<tv::Node>());
        const fw::Array<fw::Ref<tv::Node>> moved = items.Nodes();
        nodes = moved.count();
        start = Clock::now();
        canvas.RecordEdit(command == 0 ? QStringLiteral("Align Nodes") : QStringLiteral("Spread Nodes"), moved, [&] {
            timed([&] {
                if (command == 0)
                    items.Align(4 | 1, false);
                else
                    items.SpreadCentres(false, false);
                canvas.FixChangedMap();
            });
        });
    }
    const double call = since(start);
    if (canvas.UndoData.size() != steps + 1)
        return -1;
    const auto closeStart = Clock::now();
    canvas.UndoData.last()->Close(net);
    const double close = since(closeStart);
    bytes = canvas.UndoData.last()->Bytes();
    canvas.Undo();
    return call - work + close;
}

void BM_NetCommandStep(benchmark::State& state) {
    tavrobench::ensureWindows();
    CommandNet small = commandNet(2000);
    CommandNet large = commandNet(350000);
    const char* names[] = {"align", "spread", "style"};
    std::vector<double> smallSteps[3], largeSteps[3], ratios[3];
    qsizetype nodes[3] = {}, smallBytes[3] = {}, largeBytes[3] = {};
    for (auto _ : state) {
        for (int command = 0; command < 3; ++command) {
            qsizetype smallNodes = 0;
            const double s = commandStep(small, command, smallNodes, smallBytes[command]);
            const double l = commandStep(large, command, nodes[command], largeBytes[command]);
            if (s < 0 || l < 0) {
                state.SkipWithError("a command kept no step");
                return;
            }
            smallSteps[command].push_back(s);
            largeSteps[command].push_back(l);
            ratios[command].push_back(l / s);
        }
    }
    for (int command = 0; command < 3; ++command) {
        const std::string name = names[command];
        const double perNode = 1e6 / double(std::max<qsizetype>(1, nodes[command]));
        state.counters[name + "_us"] = tavrobench::median(largeSteps[command]) * 1e6;
        state.counters[name + "_small_us"] = tavrobench::median(smallSteps[command]) * 1e6;
        state.counters[name + "_node_us"] = tavrobench::median(largeSteps[command]) * perNode;
        state.counters[name + "_small_node_us"] = tavrobench::median(smallSteps[command]) * perNode;
        state.counters["x_" + name + "_small"] = tavrobench::median(ratios[command]);
        state.counters[name + "_nodes"] = double(nodes[command]);
        state.counters[name + "_node_bytes"] = double(largeBytes[command]) / double(std::max<qsizetype>(1, nodes[command]));
        state.counters[name + "_small_node_bytes"] =
            double(smallBytes[command]) / double(std::max<qsizetype>(1, nodes[command]));
    }
    for (CommandNet* c : {&small, &large}) {
        c->net->XChanged = false;
        c->window->closeWindow();
    }
}

} // namespace

BENCHMARK(BM_NetCommandStep)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NetNudgeUndo)->Arg(2000)->Arg(350000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NetDragUndo)->Arg(2000)->Arg(350000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
