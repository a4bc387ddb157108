#!/usr/bin/env python3
"""Prints one table of the figures a user meets, each beside its reference
measured in the same run, its goal, and whether it is met. Figures are
processor times (user and system), which a machine's other work does not
stretch; the wall-clock figure stands beside each where it differs. Reads the JSON
results of tavro_bench and times numpy (OpenBLAS, one thread) itself on the
matrix product, the inverse and the symmetric eigen problem that
MatrixBench.cpp and AnalysisBench.cpp time in C++.

    build/bench/tavro_bench --benchmark_out=results.json --benchmark_out_format=json
    bench/table.py results.json

The numeric rows are measured again here, in turns: tavro_bench filtered to
the row (the one beside the results file, or $TAVRO_BENCH) and numpy take
turns pinned to one processor, so that both sides meet the same processor at
nearly the same moment. $TAVRO_TABLE_CPU chooses the processor; otherwise
the idlest one this process may run on is taken. Without numpy the numpy rows
say so.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

# One thread, as the C++ loops use: set before numpy loads its BLAS.
for name in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ[name] = "1"

try:
    import numpy as np
except ImportError:
    # Debian's numpy belongs to the system's Python; try it before giving up.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") \
            and not os.environ.get("TAVRO_TABLE_RETRIED"):
        os.environ["TAVRO_TABLE_RETRIED"] = "1"
        sys.exit(subprocess.call(["/usr/bin/python3"] + sys.argv))
    np = None

def to_ms(run):
    """A benchmark run's processor and wall milliseconds an iteration."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run["cpu_time"] * scale, run["real_time"] * scale


runs = {}
run_load = None   # the load average when the run began
run_steal = None  # the share of the processors' time the host took for others


def cpu_steal(folder):
    """The share of the machine's processor time that the host of a virtual
    machine gave to others between the two samples of /proc/stat that make
    bench takes around tavro_bench (its "cpu" lines), or None."""
    try:
        with open(os.path.join(folder, "cpu-before")) as f:
            before = [int(v) for v in f.read().split()[1:9]]
        with open(os.path.join(folder, "cpu-after")) as f:
            after = [int(v) for v in f.read().split()[1:9]]
    except (OSError, ValueError):
        return None
    if len(before) < 8 or len(after) < 8:
        return None
    total = sum(after) - sum(before)
    return (after[7] - before[7]) / total if total > 0 else None


if len(sys.argv) > 1:
    with open(sys.argv[1]) as f:
        results = json.load(f)
        run_load = (results.get("context", {}).get("load_avg") or [None])[0]
        for run in results.get("benchmarks", []):
            if run.get("run_type", "iteration") == "iteration" and not run.get("error_occurred"):
                run["cpu_ms_per_iteration"], run["ms_per_iteration"] = to_ms(run)
                runs[run["name"]] = run
    run_steal = cpu_steal(os.path.dirname(os.path.abspath(sys.argv[1])))


def find(prefix):
    for name, run in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return run
    return None


TURNS = 5            # turns of each side on a numeric row, alternating
TURN_SECONDS = 0.5   # a numpy turn lasts as long as tavro_bench's least run


def idlest_cpu():
    """The processor of those this process may use that was idlest over a
    quarter of a second, or the one $TAVRO_TABLE_CPU names."""
    allowed = sorted(os.sched_getaffinity(0))
    chosen = os.environ.get("TAVRO_TABLE_CPU")
    if chosen is not None:
        if not chosen.strip().isdigit():
            raise ValueError("TAVRO_TABLE_CPU is not a processor number: %r" % chosen)
        return int(chosen)

    def idle_times():
        times = {}
        with open("/proc/stat") as f:
            for line in f:
                name, *fields = line.split()
                if name.startswith("cpu") and name[3:].isdigit():
                    times[int(name[3:])] = int(fields[3]) + int(fields[4])   # idle and waiting on I/O
        return times

    try:
        before = idle_times()
        time.sleep(0.25)
        after = idle_times()
        return max(allowed, key=lambda cpu: after.get(cpu, 0) - before.get(cpu, 0))
    except (OSError, ValueError, IndexError):
        return allowed[-1]


def numpy_turn(call):
    """One turn of numpy: the mean processor time of one call over calls
    lasting TURN_SECONDS, as tavro_bench's CPU column is the mean of its run."""
    call()   # the first call pays for loading and touching memory
    count, start = 0, time.process_time()
    while True:
        call()
        count += 1
        spent = time.process_time() - start
        if spent >= TURN_SECONDS:
            return spent / count * 1000


def ours_turn(bench, name, cpu):
    """One turn of ours: tavro_bench run on that benchmark alone, pinned to the
    processor; its processor and wall milliseconds an iteration."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        try:
            done = subprocess.run([bench, "--benchmark_filter=^%s$" % re.escape(name), "--benchmark_out=" + out.name,
                                   "--benchmark_out_format=json"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  preexec_fn=lambda: os.sched_setaffinity(0, {cpu}), timeout=300)
        except OSError as e:
            raise RuntimeError("cannot run %s: %s" % (bench, e.strerror or e))
        if done.returncode != 0:
            last = done.stderr.decode(errors="replace").strip().splitlines()[-1:]
            raise RuntimeError("exit status %d" % done.returncode + "".join(": " + line for line in last))
        try:
            results = json.load(out)
        except ValueError:
            raise RuntimeError("%s wrote no readable results" % bench)
        for run in results.get("benchmarks", []):
            if run.get("name") == name and run.get("run_type", "iteration") == "iteration":
                if run.get("error_occurred"):
                    raise RuntimeError(run.get("error_message", "the benchmark reported an error"))
                return to_ms(run)
        raise RuntimeError("no result for " + name)


def in_turns(name, call, bench, cpu):
    """Ours and numpy alternating TURNS times each on one processor. Each
    side's figure is its best turn; a side that fails gives its reason in
    words instead of a figure."""
    ours, theirs, ours_failed, theirs_failed = [], [], None, None
    mask = os.sched_getaffinity(0)
    try:
        os.sched_setaffinity(0, {cpu})
    except (OSError, ValueError) as e:
        why = "cannot pin to processor %d: %s" % (cpu, getattr(e, "strerror", None) or e)
        return None, None, why, why
    try:
        for _ in range(TURNS):
            if ours_failed is None:
                try:
                    ours.append(ours_turn(bench, name, cpu))
                except (OSError, ValueError, KeyError, RuntimeError, subprocess.SubprocessError) as e:
                    ours_failed = str(e) or type(e).__name__
            if theirs_failed is None:
                try:
                    theirs.append(numpy_turn(call))
                except Exception as e:   # numpy's own errors have many kinds
                    theirs_failed = str(e) or type(e).__name__
    finally:
        os.sched_setaffinity(0, mask)
    return (min(ours) if ours_failed is None else None, min(theirs) if theirs_failed is None else None,
            ours_failed, theirs_failed)


numpy_calls = {}
if np is not None:
    rng = np.random.default_rng(1)
    a = rng.uniform(-1, 1, (500, 500)) + 500 * np.eye(500)
    b = rng.uniform(-1, 1, (500, 500)) + 500 * np.eye(500)
    numpy_calls["product"] = lambda: a @ b
    m = rng.uniform(-1, 1, (300, 300)) + 300 * np.eye(300)
    numpy_calls["inverse"] = lambda: np.linalg.inv(m)
    rng = np.random.default_rng(24)
    s = rng.uniform(-1, 1, (200, 200))
    s = (s + s.T) / 2
    numpy_calls["eigh"] = lambda: np.linalg.eigh(s)

rows = []   # work, ours, reference, figure, goal text, met (None: not measured)


def row(work, ours, reference, figure, goal, met):
    rows.append((work, ours, reference, figure, goal, met))


def at_load(r, text):
    """A figure of fresh processes or of clients beside a server, which moves
    with the machine's load, with the load average it was measured at."""
    return text + (" at load %.1f" % r["load"] if r and r.get("load", -1) >= 0 else "")


def halves(r, key, form):
    """A first-in-a-process row's fast and slow halves (the medians of the
    faster and the slower half of its fresh children) beside its median, so
    that a run shows whether it met its line or fell on the machine's slow
    side; the goal stays on the median."""
    if not r or key + "_fast" not in r or key + "_slow" not in r:
        return ""
    return "; fast half " + form % r[key + "_fast"] + ", slow half " + form % r[key + "_slow"]


def missing(work, goal, why="not measured"):
    row(work, why, "", "", goal, None)


def file_rows(label, first, warm, ref_key, ref_name, goal_mbs):
    for suffix, r in ((", first in a new process", find(first)), (", warm", find(warm))):
        if not r or "MB/s" not in r:
            missing(label + suffix, ">= %g MB/s" % goal_mbs)
            continue
        ms = r.get("ms", r["ms_per_iteration"])
        ref = "%s: %.1fx faster" % (ref_name, r.get(ref_key + "_cpu", r[ref_key]))
        if "ms_floor" in r:
            # A bare program's first use of the same four font engines and
            # fresh memory for the same objects, with the warm read added.
            ref += "; floor (Qt's fonts and fresh memory in a bare program, + the warm read): wall %.1f ms, %.1f MB/s" % (
                r["ms_floor"], r["MB/s_floor"])
        if "MB/s_cpu" in r and "ms_cpu" in r:
            row(label + suffix, "%.0f ms (wall %.0f ms)" % (r["ms_cpu"], ms), ref,
                at_load(r, "%.1f MB/s (wall %.1f)" % (r["MB/s_cpu"], r["MB/s"]) + halves(r, "MB/s_cpu", "%.1f")),
                ">= %g MB/s" % goal_mbs, r["MB/s_cpu"] >= goal_mbs)
        else:
            row(label + suffix, "wall %.0f ms" % ms, ref, "wall %.1f MB/s" % r["MB/s"], ">= %g MB/s" % goal_mbs,
                r["MB/s"] >= goal_mbs)


file_rows("open 1000x1000 ratings grid", "BM_GridOpenFirst<Ratings>/1000", "BM_GridOpen<Values::Ratings>/1000",
          "x_read", "reading its bytes", 50)
file_rows("open 1000x1000 reals grid", "BM_GridOpenFirst<Reals>/1000", "BM_GridOpen<Values::Reals>/1000",
          "x_read", "reading its bytes", 50)
file_rows("save 1000x1000 ratings grid", "BM_GridSaveFirst<Ratings>/1000", "BM_GridSave<Values::Ratings>/1000",
          "x_read", "reading its bytes", 50)
file_rows("save 1000x1000 reals grid", "BM_GridSaveFirst<Reals>/1000", "BM_GridSave<Values::Reals>/1000",
          "x_read", "reading its bytes", 50)
file_rows("net read 2000 nodes/3000 links", "BM_NetReadFirst", "BM_NetRead", "x_split",
          "splitting into lines and fields", 25)
r = find("BM_GridOpenFirst<Ratings>/1000")
if r and "B/cell" in r:
    row("memory of an opened 1000x1000 ratings grid", "%.1f bytes a cell" % r["B/cell"], "", "%.1f B/cell" % r["B/cell"],
        "<= 24 B/cell", r["B/cell"] <= 24)
else:
    missing("memory of an opened 1000x1000 ratings grid", "<= 24 B/cell")
# The peak memory of a grid's first open over its file's size (less the
# first use of the reader's code, measured on a 2x2 grid), and of a second
# open in the same process, beside the peak of reading the file's bytes alone.
for label, name in (("peak memory opening a 1000x1000 ratings grid", "BM_GridOpenPeak/1000/1000"),
                    ("peak memory opening a 10,000x1000 ratings grid", "BM_GridOpenPeak/10000/1000")):
    r = find(name)
    if r and "x_file" in r:
        row(label, "first %.2fx its file (%.0f MB; %.2fx with the first use of the code), warm %.2fx" % (
                r["x_file"], r["MB"], r["x_file_gross"], r["x_file_warm"]),
            "reading its bytes alone: %.2fx" % r["x_file_bytes"], "%.2fx" % r["x_file"], "<= 4x",
            r["x_file"] <= 4 and r["x_file_warm"] <= 4)
    else:
        missing(label, "<= 4x")
# The net window's paint against QPainter alone drawing the very shapes it
# hands over (x_same); x_plain's reference draws only rectangles and lines.
r = find("BM_NetPaintWindow")
if r and "x_same" in r:
    row("net painted in a 500x500 window", "%.1f ms" % r["ms"],
        "QPainter, the same shapes (rectangles and lines only: %.2fx)" % r["x_plain"], "%.2fx" % r["x_same"],
        "<= 1.2x", r["x_same"] <= 1.2)
else:
    missing("net painted in a 500x500 window", "<= 1.2x")

def ratio_row(label, name, key, ref_key, ref_label, ratio, goal):
    """Work against its reference in the same run: both times and their ratio."""
    r = find(name)
    if r and ratio in r:
        row(label, "%.1f ms" % r[key], "%s: %.1f ms" % (ref_label, r[ref_key]), "%.2fx" % r[ratio],
            "<= %gx" % goal, r[ratio] <= goal)
    else:
        missing(label, "<= %gx" % goal)


# Commands on many nodes of a big net against laying every link out once.
ratio_row("nudge of all 20,000 nodes of a net with 30,000 links", "BM_NudgeSelection", "nudge_ms", "links_ms",
          "every link laid out once", "x_links", 3)
ratio_row("deleting 10,000 of those nodes", "BM_DeleteSelection", "delete_ms", "links_ms", "every link laid out once",
          "x_links", 3)
# The net styles dialog against the net work it starts.
ratio_row("copying every style from a 20,000-node net file", "BM_CopyStyles", "copy_ms", "decode_ms",
          "decoding that file", "x_decode", 1.5)
ratio_row("Apply on the node type of 10,000 nodes", "BM_ApplyNodeType", "apply_ms", "layout_ms",
          "laying those nodes out", "x_layout", 1.2)
# A menu command's undo step, of the 100 nodes it changes, on a net of
# 350,000 nodes against the same step on a net of 2,000 in the same run: the
# step goes with the nodes it changed, not with the net (a step of every
# node cost some thousand times more). Beside it, laying those 100 nodes out.
r = find("BM_NetCommandStep")
for key, work in (("align", "Align"), ("spread", "Spread"), ("style", "a type's margin changed")):
    label = "undo step of %s on 100 nodes of a 350,000-node net" % work
    if r and "x_%s_small" % key in r:
        row(label, "%.0f us, %.2f us a node (their layout %.0f us)" % (r[key + "_us"], r[key + "_node_us"],
                                                                    r[key + "_layout_us"]),
            "the same on 2,000 nodes: %.0f us" % r[key + "_small_us"], "%.2fx" % r["x_%s_small" % key], "<= 2x",
            r["x_%s_small" % key] <= 2)
    else:
        missing(label, "<= 2x")


def versus(label, name, key, goal):
    r = find(name)
    ref = {"lua_ratio": "Lua 5.4", "py_ratio": "CPython", "lua_mem_ratio": "Lua 5.4 (memory)"}[key]
    if r and key in r:
        # A ratio far below 1 keeps its digits (0.004x, not 0.00x).
        figure = "%.2fx" % r[key] if r[key] >= 0.01 else "%.2gx" % r[key]
        row(label, "%.3f s" % r["script_s"] if "mem" not in key else "", ref, figure, "<= %gx" % goal, r[key] <= goal)
    else:
        missing(label + " vs " + ref, "<= %gx" % goal)


versus("script fib(30)", "BM_Versus/fib", "lua_ratio", 1.2)
r = find("BM_Versus/fib")
if r and "process_lua_ratio" in r:
    row("script fib(30), whole process", "%.3f s (wall)" % r["process_s"], "Lua 5.4: %.3f s (wall)" % r["process_lua_s"],
        at_load(r, "%.2fx, median of pairs (CPU %.2fx%s)" % (
            r["process_lua_ratio"], r["process_lua_ratio_cpu"],
            "; medians %.2fx" % r["process_medians_ratio"] if "process_medians_ratio" in r else "")), "<= 1.2x",
        r["process_lua_ratio"] <= 1.2)
else:
    missing("script fib(30), whole process vs Lua 5.4", "<= 1.2x")
versus("script 100k-key dictionary", "BM_Versus/dict", "lua_ratio", 1.0)
versus("script 100k-key dictionary", "BM_Versus/dict", "py_ratio", 1.0)
versus("script 1M strings + Join, memory", "BM_Versus/strings", "lua_mem_ratio", 1.1)
versus("script 40,000 appends s = s + Str(i) + \",\"", "BM_Versus/concat", "py_ratio", 1.5)
ratio_row("script appends s = s + Str(i) + \",\", 4x the appends", "BM_AppendChainGrowth", "large_ms", "small_ms",
          "10,000 appends", "x_growth", 5)
def start_row(label, name, ours, ref_key, ref_name, figure_key, figure, goal_text, goal):
    """A start-up row: processor times with the wall times beside them, or
    the wall times alone from results that have no processor times."""
    r = find(name)
    if not r or figure_key not in r:
        missing(label, goal_text)
        return
    cpu = figure_key + "_cpu" in r
    value = lambda key: r[key + "_cpu"] if cpu else r[key]
    shown = lambda key, form: (form % value(key)) + (" (wall " + form % r[key] + ")" if cpu else " (wall)")
    row(label, shown(ours, "%.1f ms"), ref_name + ": " + shown(ref_key, "%.1f ms"),
        at_load(r, shown(figure_key, figure) + halves(r, figure_key + ("_cpu" if cpu else ""), figure)),
        goal_text, None if goal is None else value(figure_key) <= goal)


start_row("script start, empty program, whole process", "BM_ScriptStart", "ms", "lua_ms", "Lua 5.4", "over_lua_ms",
          "Lua + %.1f ms", "<= Lua + 10 ms", 10)
# Against a bare window that draws nothing the figure shows what the
# program's own window costs at all (its text, fonts and menus); the start is
# judged against a bare window that shows a line of text, the next row.
start_row("program start to first painted window", "BM_WindowStart", "ms", "bare_ms", "bare Qt window", "x_bare",
          "%.2fx", "- (judged on the next row)", None)
r = find("BM_WindowStart")
if r and "x_text_cpu" in r:
    row("program start, against a bare window showing one line of text", "%.1f ms" % r["ms_cpu"],
        "bare Qt window with a label: %.1f ms" % r.get("text_ms_cpu", r["ms_cpu"] / r["x_text_cpu"]),
        at_load(r, "%.2fx (wall %.2fx), median of the samples' ratios" % (r["x_text_cpu"], r["x_text"])
                + halves(r, "x_text_cpu", "%.2fx")), "<= 1.2x",
        r["x_text_cpu"] <= 1.2)
else:
    missing("program start, against a bare window showing one line of text", "<= 1.2x")
r, bare = find("BM_Server10000Sequential"), find("BM_BareServer10000")
if r and bare and "x_bare" in r:
    row("web server, 10,000 sequential GETs", "%.0f requests/s (wall)" % r["requests_per_s"],
        "bare QTcpServer: %.0f requests/s" % r.get("bare_requests_per_s", bare["requests_per_s"]), at_load(r, "%.2fx" % r["x_bare"]), ">= 0.8x",
        r["x_bare"] >= 0.8)
else:
    missing("web server, 10,000 sequential GETs", ">= 0.8x")
r = find("BM_ServerLogPaneMemory200000")
if r and "growth_MB" in r:
    row("web server with the start window's log pane, resident after 200,000 requests",
        "%.1f MB" % r["rss_200k_MB"], "after 20,000: %.1f MB" % r["rss_20k_MB"],
        "%+.1f MB" % r["growth_MB"], "<= +8 MB", r["growth_MB"] <= 8)
else:
    missing("web server with the start window's log pane, resident after 200,000 requests", "<= +8 MB")
r = find("BM_Server20Reconnecting")
if r and "x_bare" in r:
    row("web server, 20 reconnecting keep-alive clients", "%.0f requests/s (wall), %.2f %% refused" % (
            r["requests_per_s"], r["refused_pct"]),
        "bare QTcpServer: %.0f requests/s" % r["bare_requests_per_s"], at_load(r, "%.2fx" % r["x_bare"]),
        ">= 0.8x, < 1 % refused", r["x_bare"] >= 0.8 and r["refused_pct"] < 1)
else:
    missing("web server, 20 reconnecting keep-alive clients", ">= 0.8x, < 1 % refused")
# A grid's web page made while the server answers: the longest a client
# waits, against the grid's text, no larger a share at ten times the grid.
small, large = find("BM_GridPageTransferPause/18000"), find("BM_GridPageTransferPause/180000")
if small and large and "x_encode" in small and "x_encode" in large:
    row("web server's longest pause while a 180,000-construct grid's page is made", "%.1f ms (wall)" % large["pause_ms"],
        "the grid's text: %.1f ms (18,000 constructs: %.2fx)" % (large["encode_ms"], small["x_encode"]),
        "%.2fx" % large["x_encode"], "<= the 18,000 ratio", large["x_encode"] <= small["x_encode"])
else:
    missing("web server's longest pause while a 180,000-construct grid's page is made", "<= the 18,000 ratio")
# An Undo and a Redo of a note in the window of a grid of a million
# constructs: the longest the program answers nothing, against the
# construct list drawn again, and what it holds more after them.
small, large = find("BM_GridWindowUndoOfANote/1000"), find("BM_GridWindowUndoOfANote/1000000")
label = "longest pause of an Undo or Redo of a note in a 1,000,000-construct grid's window"
if small and large and "x_paint" in small and "x_paint" in large:
    row(label, "%.1f ms (wall), %.1f MB more held" % (large["pause_ms"], large["grown_MB"]),
        "the construct list drawn again: %.2f ms (1,000 constructs: %.2fx)" % (large["paint_ms"], small["x_paint"]),
        "%.2fx" % large["x_paint"], "<= 10x, < 4 MB more held", large["x_paint"] <= 10 and large["grown_MB"] < 4)
else:
    missing(label, "<= 10x, < 4 MB more held")
# The Jacobi eigen keeps its order of rotations, under which both sets of
# rows it rotates already run at the processor's multiply limit (the notes in
# bench/AnalysisBench.cpp): its row says so beside its ratio.
numeric = (("500x500 matrix product", "BM_MatrixProduct500", "product", 3, ""),
           ("300x300 matrix inverse", "BM_MatrixInverse300", "inverse", 3, ""),
           ("200x200 symmetric Jacobi eigen", "BM_CalcEigen/200", "eigh", 5,
            "; at the multiply limit under its order of rotations"))
bench = os.environ.get("TAVRO_BENCH") or os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])) if len(sys.argv) > 1
                                                      else ".", "tavro_bench")
turns_cpu = None
for label, name, key, goal, note in numeric:
    goal_text = "<= %gx" % goal
    if not find(name):   # not in this run (filtered out, or it failed there)
        missing(label, goal_text)
        continue
    if np is None:
        missing(label, goal_text, "numpy missing")
        continue
    if turns_cpu is None:
        try:
            turns_cpu = idlest_cpu()
        except ValueError as e:
            missing(label, goal_text, "failed: %s" % e)
            continue
    load = os.getloadavg()[0]   # the ratio moves with it: the rotations suffer more from a busy host than numpy
    ours, theirs, ours_failed, theirs_failed = in_turns(name, numpy_calls[key], bench, turns_cpu)
    reference = "numpy %s (1 thread): " % np.__version__ + ("failed: " + theirs_failed if theirs_failed
                                                            else "%.2f ms" % theirs)
    if ours_failed or theirs_failed:
        row(label, "failed: " + ours_failed if ours_failed else "%.2f ms (wall %.2f ms)" % ours, reference,
            "", goal_text, None)
        continue
    ratio = ours[0] / theirs
    row(label, "%.2f ms (wall %.2f ms)" % ours, reference,
        "%.2fx at load %.1f (CPU %d, best of %d turns each)" % (ratio, load, turns_cpu, TURNS) + note, goal_text,
        ratio <= goal)
r = find("BM_GridPCAAndFocus200x100")
if r:
    row("grid PCA and both FOCUS chains, 200x100", "%.1f ms (wall %.1f ms)" % (r["cpu_ms_per_iteration"], r["ms_per_iteration"]),
        "", "%.1f ms" % r["cpu_ms_per_iteration"], "< 200 ms", r["cpu_ms_per_iteration"] < 200)

ratio_row("class dependency sort, 16,000 classes (4x)", "BM_ClassDependencyGrowth", "large_ms", "small_ms",
          "4,000 classes", "x_growth", 5)
ratio_row("class net export, 6,400 classes (4x)", "BM_ClassNetGrowth", "large_ms", "small_ms", "1,600 classes",
          "x_growth", 5)
for size in (500, 1000):
    ratio_row("FOCUS chains of a %d x %d grid" % (size, size // 4), "BM_FocusChains/%d" % size, "chains_ms", "sort_ms",
              "std::stable_sort of its pairs as (value, i, j)", "x_sort", 3)

r, plain = find("BM_RunPaint/1/iterations:5/manual_time"), find("BM_RunPaint/0/iterations:5/manual_time")
if r and plain and "x_plain" in r:
    row("repeated paint of 10,000 shadowed text runs", "%.0f ms" % r["ms"], "plain runs: %.0f ms" % plain["ms"],
        "%.2fx" % r["x_plain"], "<= 2x", r["x_plain"] <= 2)
else:
    missing("repeated paint of 10,000 shadowed text runs", "<= 2x")
r = find("BM_DocumentReport/iterations:3")
if r and "x_qt" in r:
    row("report of 5,000 lines into an unshown document window", "%.0f ms" % r["ms"],
        "QTextCursor into a QTextEdit: %.0f ms" % r["qt_ms"], "%.2fx" % r["x_qt"], "<= 1.0x", r["x_qt"] <= 1.0)
else:
    missing("report of 5,000 lines into an unshown document window", "<= 1.0x")
r = find("BM_RunLineBreaking/iterations:3")
if r and "x_once" in r:
    row("line breaking of 2,000 paragraphs at 468 pt", "%.0f ms, %.1f widths a line" % (r["ms"], r["calls_per_line"]),
        "each line measured once", "%.2fx" % r["x_once"], "-", None)

def rich_row(label, name, ours, theirs, ref_name, goal, ratio=None, unit="ms", extra=None):
    """A rich-text row: wall times, each beside the reference measured in the
    same process and moment, so that the ratio holds under a loaded machine
    better than either time does."""
    r = find(name)
    if not r or ours not in r or theirs not in r:
        missing(label, "<= %gx" % goal)
        return
    x = r[ratio] if ratio else (r[ours] / r[theirs] if r[theirs] > 0 else 0)
    shown = ("wall %.2f " + unit) % r[ours] + (extra(r) if extra else "")
    row(label, shown, ("%s: %.2f " + unit) % (ref_name, r[theirs]), "%.2fx" % x, "<= %gx" % goal, x <= goal)


def p99_row(label, name, ref_name, goal_ms=1.5, goal_x=None):
    """The 99th percentile of a keystroke's wall time, the reference's beside
    it; with goal_x, met only when it is also within goal_x of the
    reference's in the same run."""
    r = find(name)
    goal = "<= %g ms" % goal_ms if goal_x is None else "<= %gx and <= %g ms" % (goal_x, goal_ms)
    if not r or "key_p99_ms" not in r or (goal_x is not None and "x_key_p99" not in r):
        missing(label, goal)
        return
    reference = "%s: %.2f ms" % (ref_name, r.get("qt_key_p99_ms", 0))
    if goal_x is None:
        row(label, "wall %.2f ms" % r["key_p99_ms"], reference, "%.2f ms" % r["key_p99_ms"], goal,
            r["key_p99_ms"] <= goal_ms)
        return
    row(label, "wall %.2f ms" % r["key_p99_ms"], reference, "%.2fx, %.2f ms" % (r["x_key_p99"], r["key_p99_ms"]),
        goal, r["x_key_p99"] <= goal_x and r["key_p99_ms"] <= goal_ms)


rich_row("copy of a 200-page selection (XML, RTF, text)", "BM_RichTextClipboard", "copy_ms", "qt_copy_ms",
         "QTextEdit copy", 2, "x_copy",
         extra=lambda r: " (XML %.0f, RTF %.0f, text %.0f)" % (r["xml_ms"], r["rtf_ms"], r["text_ms"])
         if "xml_ms" in r else "")
rich_row("copy of that selection, then every form read (both make their forms)", "BM_RichTextClipboard", "read_ms",
         "qt_read_ms", "QTextEdit copy, HTML and text read", 2, "x_read")
rich_row("a document's plain text, 2,000 paragraphs", "BM_DocumentText", "ms", "qt_ms",
         "QTextDocument::toPlainText", 1.5, "x_qt")
rich_row("keystroke to the repainted line, page 100", "BM_RichTextControl", "key_ms", "qt_key_ms", "QTextEdit", 1.5,
         "x_key")
p99_row("keystroke to the repainted line, 99th percentile", "BM_RichTextControl", "QTextEdit", goal_x=1.5)
rich_row("typing at the end of 10,000 paragraphs", "BM_RichTextTyping", "key_ms", "qt_key_ms", "QPlainTextEdit",
         1.5, "x_key")
p99_row("typing at the end of 10,000 paragraphs, 99th percentile", "BM_RichTextTyping", "QPlainTextEdit")
rich_row("keystroke and redraw at the end of 200,000 paragraphs, 99th percentile", "BM_RichTextTypingLength",
         "long_key_p99_ms", "short_key_p99_ms", "the same at 5,000 paragraphs", 1.3, "x_long_key_p99")
rich_row("first open of a 200-page document in a new process", "BM_RichTextControl", "first_open_ms",
         "first_qt_open_ms", "QTextEdit", 1.2, "x_first_open",
         extra=lambda r: " (the turns' ratios: fast half %.2fx, slow half %.2fx)" % (
             r["x_first_open_fast"], r["x_first_open_slow"]) if "x_first_open_slow" in r else "")
rich_row("open of a 200-page document, warm", "BM_RichTextControl", "open_ms", "qt_open_ms", "QTextEdit", 2,
         "x_open")
# A plain text file opened in a text window (where a file refused as its own
# kind falls back) against QPlainTextEdit taking the same text.
for mb in (4, 16):
    rich_row("%d MB plain text opened in a text window, first in a new process" % mb, "BM_TextWindowOpen/%d" % mb,
             "first_open_ms", "first_qt_open_ms", "QPlainTextEdit::setPlainText", 1.2, "x_first_open")
    rich_row("%d MB plain text opened in a text window, warm" % mb, "BM_TextWindowOpen/%d" % mb, "open_ms",
             "qt_open_ms", "QPlainTextEdit::setPlainText", 1.2, "x_open")
# Select All, Copy and Ctrl+End pressed in a tab-separated text in a text
# window, each to its repaint, against the same keys in QPlainTextEdit.
for mb in (4, 16):
    rich_row("Select All, Copy and Ctrl+End in a %d MB tab-separated text" % mb, "BM_TextWindowKeys/%d" % mb,
             "keys_ms", "qt_keys_ms", "QPlainTextEdit, the same keys", 1.5, "x_keys",
             extra=lambda r: " (Select All %.1f, Copy %.1f, Ctrl+End %.1f; QPlainTextEdit %.1f, %.1f, %.1f)" % (
                 r["select_ms"], r["copy_ms"], r["end_ms"], r["qt_select_ms"], r["qt_copy_ms"], r["qt_end_ms"])
             if "qt_end_ms" in r else "")
rich_row("first open of an 8,000-page document of short paragraphs in a new process", "BM_RichTextLongOpen",
         "first_open_ms", "first_qt_open_ms", "QTextEdit", 1.2, "x_first_open",
         extra=lambda r: " (%.0f pages)" % r["pages"] if "pages" in r else "")

# A pressed analysis's longest hold of the event loop, its window's first
# paint included, against the same analysis in one piece on the main thread
# (at 200 x 200 the whole of it takes a few slices).
r = find("BM_AnalysisPress/analysis:7/size:1000")
label = "Focus Cluster pressed on a 1000 x 1000 grid, the longest wait of the event loop"
if r and "x_wait" in r:
    row(label, "%.0f ms" % r["wait_ms"], "the analysis in one piece: %.0f ms" % r["reference_ms"],
        "%.3fx" % r["x_wait"], "<= 0.05x", r["x_wait"] <= 0.05)
else:
    missing(label, "<= 0.05x")
# A Focus Cluster window's resident memory against what it draws.
for size in (300, 1000):
    label = "a Focus Cluster window of a %d x %d grid, resident" % (size, size)
    r = find("BM_FocusWindowMemory/size:%d" % size)
    if r and "x_records" in r:
        row(label, "%.1f MB (%.1f MB stay after its close)" % (r["window_mb"], r["left_mb"]),
            "its chart's records: %.1f MB; the net without a window: %.1f MB" % (r["records_mb"], r["net_mb"]),
            "%.2fx" % r["x_records"], "<= 4x, all back at the close", r["x_records"] <= 4 and r["x_left"] <= 0.1)
    else:
        missing(label, "<= 4x, all back at the close")

header = ("work", "ours", "reference (same run)", "figure", "goal", "met")
table = [header] + [(w, o, ref, fig, g, "-" if m is None else ("met" if m else "NOT MET")) for w, o, ref, fig, g, m in rows]
widths = [max(len(str(line[i])) for line in table) for i in range(len(header))]
print()
if run_load is not None:
    print("load average when the run began: %.1f" % run_load)
if run_steal is not None:
    print("processor time the host took for others (steal) during the run: %.1f%%" % (100 * run_steal))
for i, line in enumerate(table):
    print(" | ".join(str(c).ljust(widths[k]) for k, c in enumerate(line)))
    if i == 0:
        print("-+-".join("-" * w for w in widths))
if turns_cpu is not None:
    print()
    print("The matrix and eigen rows: tavro_bench and numpy took %d turns each, alternating, both pinned to"
          % TURNS)
    print("processor %d; each side's figure is its best turn (least processor time a call). Other programs' work on"
          % turns_cpu)
    print("a shared machine only ever adds to a turn, so the best is the nearest to what the work itself costs;")
    print("the same statistic on both sides keeps the ratio fair.")
