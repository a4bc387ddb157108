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
// the menu). Its step was taken of every node's parts: measured 0.41 ms at
// 2,000 nodes, 115-151 ms at 350,000 against an encode of 90-96 ms
// (x_encode 1.2-1.5), of it the parts taken some 45 ms, the look at what
// differs when the step was closed 28 ms, the parts let go 20 ms. A
// command's step is now taken of the nodes it changes and the links that
// meet them, as a gesture's is, the net's moves as a whole told by the
// net's own count of them: 0.30-0.44 ms at 2,000 nodes, 21.7-22.0 ms at
// 350,000 against an encode of 97-103 ms (x_encode 0.22-0.23), some 900
// bytes kept, undo 0.09-0.10 ms; what is left is the command's own passes
// (the selection found, the net's extent).
// BM_NetCommandStep times the step alone for three commands on 100 nodes
// spread over the net (Align, Spread, their type's margin changed), on the
// two nets in the same iteration: 95-143 us at 350,000 nodes against 67-106
// us at 2,000 (1.1-1.5 times; a node of the larger net is seldom in a cache
// when the step reaches it), some 550 bytes a node at both sizes; the type's
// change 53-91 us, its nodes kept by the change's own pass as it resizes
// them. Laying the same 100 nodes and their links out costs 70-190 us.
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
// work within it, and the step closed. Its references, in the same
// iteration: laying the same nodes and their links out again (what the
// step's nodes cost to reach, on either net), and the same step on the net
// of 2,000 nodes.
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

// The nodes a command changes: the selection (for Align, less the node
// aligned to), or the nodes of the changed type.
fw::Array<fw::Ref<tv::Node>> commandNodes(CommandNet& c, int command) {
    if (command == 2) {
        fw::Array<fw::Ref<tv::Node>> nodes;
        for (const fw::Ref<tv::Node>& n : c.net->Nodes)
            if (n->type == kCommandType)
                nodes.append(n);
        return nodes;
    }
    return tv::cSelected(*c.net, command == 0 ? c.reference : fw::Ref<tv::Node>()).Nodes();
}

// The seconds of laying the nodes and their links out again, which changes
// nothing: they are laid out already.
double layoutOf(CommandNet& c, const fw::Array<fw::Ref<tv::Node>>& nodes) {
    const auto start = Clock::now();
    for (const fw::Ref<tv::Node>& n : nodes) {
        n->CalcRect();
        c.net->LinksToNodeUpdate(*n, false);
    }
    return since(start);
}

// The step's seconds of one command: the call with its step less the work
// within it, and the step closed; its bytes in `bytes`. The command is
// undone afterwards, untimed; -1 when it kept no step.
double commandStep(CommandNet& c, int command, qsizetype& bytes) {
    tv::MapCanvas& canvas = *c.canvas;
    tv::Map& net = *c.net;
    const auto steps = canvas.UndoData.size();
    double work = 0;
    const auto timed = [&](const std::function<void()>& w) {
        const auto at = Clock::now();
        w();
        work += since(at);
    };
    Clock::time_point start;
    if (command == 2) {
        start = Clock::now();
        canvas.RecordStepKeeping(QStringLiteral("Margins"), [&](tv::MapParts& step) {
            timed([&] {
                net.ChangeNodeType(kCommandType, [](tv::Style& s) { s.marginh += 5; }, nullptr, &step);
                std::int64_t dx = 0, dy = 0;
                net.ShiftToOrigin(dx, dy);
            });
        });
    } else {
        tv::cSelected items(net, command == 0 ? c.reference : fw::Ref<tv::Node>());
        const fw::Array<fw::Ref<tv::Node>> moved = items.Nodes();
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
    struct Figures {
        std::vector<double> step, smallStep, layout, xLayout, xSmall;
        qsizetype nodes = 0, bytes = 0, smallBytes = 0;
    } figures[3];
    for (auto _ : state) {
        for (int command = 0; command < 3; ++command) {
            Figures& f = figures[command];
            const fw::Array<fw::Ref<tv::Node>> nodes = commandNodes(large, command);
            f.nodes = nodes.count();
            const double s = commandStep(small, command, f.smallBytes);
            const double l = commandStep(large, command, f.bytes);
            if (s < 0 || l < 0) {
                state.SkipWithError("a command kept no step");
                return;
            }
            // After the step: the undo has just reached the same nodes, as
            // the command had before its step was closed.
            const double layout = layoutOf(large, nodes);
            f.step.push_back(l);
            f.smallStep.push_back(s);
            f.layout.push_back(layout);
            f.xLayout.push_back(l / layout);
            f.xSmall.push_back(l / s);
        }
    }
    for (int command = 0; command < 3; ++command) {
        const Figures& f = figures[command];
        const std::string name = names[command];
        const double nodes = double(std::max<qsizetype>(1, f.nodes));
        state.counters[name + "_us"] = tavrobench::median(f.step) * 1e6;
        state.counters[name + "_node_us"] = tavrobench::median(f.step) * 1e6 / nodes;
        state.counters[name + "_small_us"] = tavrobench::median(f.smallStep) * 1e6;
        state.counters[name + "_layout_us"] = tavrobench::median(f.layout) * 1e6;
        state.counters["x_" + name + "_layout"] = tavrobench::median(f.xLayout);
        state.counters["x_" + name + "_small"] = tavrobench::median(f.xSmall);
        state.counters[name + "_nodes"] = double(f.nodes);
        state.counters[name + "_node_bytes"] = double(f.bytes) / nodes;
        state.counters[name + "_small_node_bytes"] = double(f.smallBytes) / nodes;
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
