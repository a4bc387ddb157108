// Start-up as a user meets it, each in a fresh process per sample, beside its
// reference started the same way in the same run (medians of the samples):
//   BM_ScriptStart  a whole process that starts the script engine, compiles
//                   and runs an empty program, and ends (tavro_script_once),
//                   against Lua 5.4 running an empty chunk; over_lua_ms is the
//                   difference. Target: 10 ms or less.
//   BM_WindowStart  from starting the program to its first painted window
//                   (tavro_bench_once window tavro, offscreen) against a bare
//                   Qt window in the same kind of process; x_bare is the ratio.
//                   Target: 1.1 or less. Beside it the bare window showing one
//                   line of text (x_text): the part of the gap any window with
//                   text pays for setting up fonts, which the bare one skips.
// The ratios are the medians of each sample's ratio: the three starts of a
// sample run one after the other, and on a shared machine that switches
// between a fast and a slow speed every few tenths of a second they mostly
// meet the same speed, where each side's own median can fall in either
// (x_text_medians, the ratio of the medians, is given beside it). Fifteen
// samples; beside x_bare and x_text (and over_lua_ms, the difference of
// like halves) the medians of their faster and slower halves, _fast and
// _slow, which show whether a run's median met its line or fell on the
// machine's slow side.
//
// Where the program's start goes beyond the window with one line of text
// (callgrind, whole process, QT_HASH_SEED=0 so that runs repeat to 0.1%, a
// settings folder made by an earlier start): about 20 million instructions
// over that window's 77 (97.0 against 77.2; 98.7 before the menus' items,
// the colour names and the resources' search moved, below; the bare window
// 34.3, of which 30 are the dynamic loader's, alike in all three). The
// program's own code runs well under a million of them; the rest is Qt and
// the font libraries working for what the window shows:
//   - three fonts more than the label window's one, each drawn at the first
//     paint: DejaVu Sans Bold at 12 pixels (the group captions, the tabs, the
//     launch buttons, the version line), at 10 (the credit panel) and at 18
//     (the name above the version). The label window's font, DejaVu Sans 12,
//     is the menu bar's. Each font's engine is made once, for the first text
//     measured in it, and drawn with after: four engine set-ups in all, one
//     for each face and size drawn, none for a measure alone. About 3 million
//     each on first use: 2.1 of it Qt's setupFontEngine (fontconfig's
//     substitution rules, 1.0, and its match of the engine's rendering
//     settings against each of the machine's 140 faces, 1.0), the rest the
//     face's auto-hinter set-up, a shaping plan for each size and each glyph
//     hinted twice. That last is Qt's FreeType engine: it loads a glyph's
//     outline, hinted, for its advance (85 loads, the distinct glyphs of the
//     four fonts, each once), and loads it again to render it at each
//     quarter-pixel place the text puts it (149). A glyph rendered first
//     would lend its advance, but every caption is measured before the
//     first paint, and the places are what the pixels are made of;
//   - painting 53 widgets: 7.1 million at the first paint (3.1 the labels,
//     3.1 the launch buttons and tabs, 0.9 the menu bar, 0.5 the groups'
//     rounded panels), most of it rasterising the glyphs of the four fonts;
//   - shaping: every text measured or drawn is shaped anew, 105 times (81 by
//     HarfBuzz), and each HarfBuzz shape spends some 15 thousand
//     instructions finding its plan (it searches the fonts' feature
//     variations each time). Texts shaped more than once: the menu bar's
//     titles (laid out three times: for the size hint that gives the
//     window its height, which loads the bar's font, and twice by Qt as the
//     bar shows, for the resize it had pending and for the show), the labels
//     (measured to fit, drawn by Qt's label; the credit panel's line breaks
//     are shaped as items of their own) and the launch buttons' captions
//     (measured once for each caption to centre them, drawn). A repeat is
//     cheap once the font is loaded: 25 to 30 thousand instructions for a
//     short caption, 85 thousand for the bar's four titles, under half a
//     million for all the repeats left. Drawing the captions from shapes
//     kept for all the buttons (fw::ShapedTexts) saved nothing measurable:
//     a kept shape's layout costs what the shapes it spares do;
//   - the rest spread thin: widgets made (1.2) and shown (0.9), the menus
//     (0.5: their model, the handlers and the bar's four titles), captions
//     measured for fitting (about 1 beside the font loads they make first),
//     the folders (0.3), palettes handed down.
// What the fonts cost whatever draws them: a bare Qt window showing four
// labels, one in each of the four fonts, with the window's texts (the
// menu's titles in DejaVu Sans 12; the captions, tabs and version line in
// Bold 12; the credit lines in Bold 10; the name in Bold 18), comes to 91.4
// million, all of the fonts' work above included (fontconfig, FreeType and
// HarfBuzz cost the two processes alike). The program is 5.7 million over
// it, by library: Qt's GUI one, 2.2 (the 27 rounded panels, buttons and
// tabs drawn, 1.05 of it, each an antialiased path filled), its core one,
// 1.0 (objects and events), its widgets, 0.9 (64 made, each resolving its
// font for the screen, 53 shown; the menu bar's own pop-up menus), the C
// library, 0.7 (allocations), the dynamic loader, 0.4 (binding the
// functions first called), and the program's code, 0.2. A goal of 5
// million fewer is about all of it: every part left makes or draws what the
// first window shows.
// Builds of the same code differ by up to 0.2% in all (the event loop's
// work depends on how long each step takes), so a smaller cut is read in
// the functions it touches (QTextEngine::shapeText's total for a shape).
// Made later, as nothing on the first window needs them: a window's menu
// items and their shortcuts (0.8 million at start) on a call its first
// paint queues, or at once by a key, a menu opening or a caller of the
// bar, since a menu shows items made afresh as it opens anyway; the colour
// names (0.4) at the first name asked for. The installed resources are
// looked up by their exact names: from a build folder, with no "share"
// beside it, the folder above the executable was listed at every start
// (0.3). An image well no longer makes its picture again for the size it
// had hidden when first shown.
// The heading picture is its artwork's pixels built into the program (its
// picture drawn in DejaVu Serif Bold Italic 36 cost 3.6 million at each
// start, 102.6 before; read through Qt's picture reader it would cost more,
// 4.7 million of it the reader's plugin search).
// The server page, hidden at start (about 60 of the window's 120 widgets,
// their captions fitted and styled, the server and its script context), is
// made after the first paint, on a call the window's first paint event
// queues, or at once by whatever needs it first (its tab, the page panel,
// the server's address, saved settings that start the server); made with the
// window it cost 4.0 million (107.0 before). Its address and count labels
// are in the label window's font, so no font load moved with it.
// A label's caption is fitted with one measure of its text (Qt's size hint
// takes three) and a control finds its origin by the mark's name alone;
// together 0.7 million. The version line is made with its text: set again
// by the window's start-up, it was measured once more before the opening's
// fit (0.03 million in shaping, under 0.1 in all: 97.12 to 97.03).
// The drawn buttons' labels that would reach their focus ring keep their
// size and are drawn a little closer (Constructs, TavroServe, Copy Styles):
// drawn a size smaller they needed a fifth font, whose engine and glyphs
// cost 2.9 million (103.4 against 100.5, the window with one label 79.7 on
// the same machine). Made after the first paint, as nothing on the first
// window needs them: the look into the script folders that shows a group's
// mark (the marks stand hidden until then; 0.1 million and some 50 system
// calls, each about a microsecond here, so that the wall time gained is
// larger than the instructions say; a folder's names are read from the
// folder itself, where QDir's listing cost several times as much, and the
// activation that follows the opening does not look again); the paint
// pool's eight threads, on a call the first paint queues (or
// before a file named at the start opens), 0.2 million here, but their
// starts took processors from the start's own thread (the wall ratio to the
// label window, medians of six runs beside the build before, went from 1.29
// to 1.20, the processors' from 1.25 to 1.19); and the folders the keep
// every few minutes writes into, found at its first round (0.2 million;
// 104.2 before both). So is the program's icon, given to the windows then:
// set by main before any window, it cost a start on an X display about 35
// million instructions that the offscreen start here never showed (29 the
// icon theme's search, Qt reading the theme's index; 2.7 the picture read
// through its plugin; 3.4 the first window's frame drawing it at each size).
// Each also gives the children's processor times (_cpu): on a loaded machine
// the wall times also count the waits for a processor; "load" is the
// machine's load average when they ran.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QStandardPaths>

#include "bench/BenchChild.h"

namespace {

constexpr int kSamples = tavrobench::kFreshChildren;

void BM_ScriptStart(benchmark::State& state) {
    const std::string ours = tavrobench::benchFolder() + "/tavro_script_once";
    const std::string lua = QStandardPaths::findExecutable(QStringLiteral("lua5.4")).toStdString();
    std::vector<double> oursTimes, luaTimes, oursCpu, luaCpu;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const auto a = tavrobench::runChild({ours});
            if (!a.ok) {
                state.SkipWithError("tavro_script_once failed");
                return;
            }
            oursTimes.push_back(a.wallSeconds);
            oursCpu.push_back(a.cpuSeconds);
            if (!lua.empty()) {
                const auto b = tavrobench::runChild({lua, "-e", ""});
                if (b.ok) {
                    luaTimes.push_back(b.wallSeconds);
                    luaCpu.push_back(b.cpuSeconds);
                }
            }
        }
    }
    const double t = tavrobench::median(oursTimes);
    state.counters["ms"] = t * 1e3;
    if (!luaTimes.empty()) {
        const double l = tavrobench::median(luaTimes);
        state.counters["lua_ms"] = l * 1e3;
        state.counters["over_lua_ms"] = (t - l) * 1e3;
        const double tc = tavrobench::median(oursCpu), lc = tavrobench::median(luaCpu);
        state.counters["ms_cpu"] = tc * 1e3;
        state.counters["lua_ms_cpu"] = lc * 1e3;
        state.counters["over_lua_ms_cpu"] = (tc - lc) * 1e3;
        // The halves of each side, the difference of like halves.
        const auto h = tavrobench::halves(oursTimes), hl = tavrobench::halves(luaTimes);
        const auto hc = tavrobench::halves(oursCpu), hlc = tavrobench::halves(luaCpu);
        state.counters["over_lua_ms_fast"] = (h.low - hl.low) * 1e3;
        state.counters["over_lua_ms_slow"] = (h.high - hl.high) * 1e3;
        state.counters["over_lua_ms_cpu_fast"] = (hc.low - hlc.low) * 1e3;
        state.counters["over_lua_ms_cpu_slow"] = (hc.high - hlc.high) * 1e3;
    }
    state.counters["load"] = tavrobench::loadAverage();
}
BENCHMARK(BM_ScriptStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowStart(benchmark::State& state) {
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    const char* const kinds[] = {"tavro", "bare", "text"};
    std::vector<double> wall[3], cpu[3], overBare, overText, overBareCpu, overTextCpu;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            // Each kind goes first in turn, so none always meets the
            // machine just after another start.
            for (int j = 0; j < 3; ++j) {
                const int k = (i + j) % 3;
                const auto run = tavrobench::runChild({once, "window", kinds[k]});
                if (!run.ok || run.numbers.empty()) {
                    state.SkipWithError("tavro_bench_once window failed");
                    return;
                }
                wall[k].push_back(run.numbers[0] - run.started);
                cpu[k].push_back(run.cpuSeconds);
            }
            overBare.push_back(wall[0].back() / wall[1].back());
            overText.push_back(wall[0].back() / wall[2].back());
            overBareCpu.push_back(cpu[0].back() / cpu[1].back());
            overTextCpu.push_back(cpu[0].back() / cpu[2].back());
        }
    }
    const double t = tavrobench::median(wall[0]), b = tavrobench::median(wall[1]),
                 x = tavrobench::median(wall[2]);
    state.counters["ms"] = t * 1e3;
    state.counters["bare_ms"] = b * 1e3;
    tavrobench::setMedianAndHalves(state, "x_bare", overBare);
    state.counters["text_ms"] = x * 1e3;
    tavrobench::setMedianAndHalves(state, "x_text", overText);
    state.counters["x_text_medians"] = t / x;
    state.counters["ms_cpu"] = tavrobench::median(cpu[0]) * 1e3;
    state.counters["bare_ms_cpu"] = tavrobench::median(cpu[1]) * 1e3;
    state.counters["text_ms_cpu"] = tavrobench::median(cpu[2]) * 1e3;
    tavrobench::setMedianAndHalves(state, "x_bare_cpu", overBareCpu);
    tavrobench::setMedianAndHalves(state, "x_text_cpu", overTextCpu);
    state.counters["load"] = tavrobench::loadAverage();
}
BENCHMARK(BM_WindowStart)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
