// A net must read and write in time linear in its text. The benchmarks read
// and write a generated net of 2,000 nodes and 3,000 links and report:
//   ms       the time of one read or write;
//   MB/s     the text's size over that time;
//   x_split  that time over the time of cutting the same text into lines and
//            splitting every line into its fields with fw::Fields, measured in
//            the same run (what any reader of the text must do at least).
// BM_NetReadFirst gives the same for the first read in a fresh process
// (tavro_bench_once, started once per sample, fifteen samples; the medians,
// and beside ms and MB/s their _fast and _slow halves: the medians of the
// faster and the slower half), the split timed in that process after it. A user opens a net in a running program that has
// shown its start window, so Qt's font database is filled by then: the child
// resolves the application's font before the timed read ("prepared"; none of
// the program's own caches, the text measurer's tables stay empty). The same
// without that preparation is reported as MB/s_bare (the font database is
// filled inside the read). "load" is the machine's load average when the
// children ran, which their wall times move with. Beside them, from the
// same children: the first read's page faults, the same read again in that
// process (ms_warm_same_process), and from tavro_bench_once net-font-floor
// (prepared alike, no net read): Qt's first use of the net's fonts
// (ms_qt_fonts_first, the four engines and their first measures of the
// labels, of which ms_qt_engines the engines), and fresh memory for the
// nodes, links and texts (ms_fresh_memory, faults_fresh_memory). Their sum
// is ms_floor (MB/s_floor): no first read that lays the nodes out as it
// reads them is quicker.
// Targets: a read and a write together under 50 ms; reading at 25 MB/s or
// more, the first time as well as later.
//
// Where a first read's time goes (perf of the prepared child): about 45% is
// measuring text. Reading must measure: a node's size is the larger of the
// stored one and what its label and head need, and the link ends are placed
// on the node boxes as the links are read, so sizes cannot wait for the
// net to be shown without every user of a node's box waiting with them.
// The fonts are measured with one Qt font engine each, made once: the
// benchmark's net makes four (its types' fonts at two sizes, bold, and
// bold italic heads), and making them is about 20% of the read, most of it
// in fontconfig's substitution and matching that Qt does for every new
// engine. The first shaping in each font (the measurer learns which
// character pairs keep their own advances, HarfBuzz building its plan for
// the face) is about 12% more. Neither is repeated in a later read.
//
// Counted by callgrind (the prepared child's read, 45 million
// instructions): measuring the labels 19 million, of which learning the
// additive character pairs 13 million (48 layouts of the fonts' alphabets,
// most of it HarfBuzz's first shaping in each font and FreeType loading the
// glyphs, which any measure of those fonts pays); the types 9.4 million,
// nearly all of it the four font engines their fonts need (9 and 14 pixels,
// bold, and the heads' bold italic: one engine each, none made that the
// read does not use), each Qt's fontconfig substitution and match for its
// rendering settings; the links 7.3 million (their fields, objects and end
// points). Making the engines on a second thread while the text is parsed
// would gain nothing: Qt keeps its font engines per thread, and fontconfig
// keeps no matches, so the reading thread would make them again. The first
// read also takes some 775 page faults (fresh heap for 5,000 objects and
// their texts, the font files, the glyph caches) that a later read does not.
//
// The warm read (BM_NetRead, 31.6 million instructions): measuring 10.6
// million, of which learning 4.3 million (the text measurer forgets its
// pairs before every read); the links 7.3 million; the fields, texts and
// lines of the records most of the rest.
//
// What the read once lost and what it gained since (instructions of the
// prepared first read / of the warm read): a font learns its pairs only
// after shaping its first sixteen texts (a window's few captions need no
// learning), which made the net's read shape 45 more labels (+3.1 million
// first); the read now says that it measures many texts
// (fw::MeasuringManyTexts) and its fonts learn from the first one. The
// sans serif font joins "ff" into one glyph, and a learning piece holding a
// ligature was shaped again in halves down to the pair, about three times
// its characters; now the pairs before and after the ligature are read from
// the same layout and only the few around it are shaped again (learning
// 10.9 to 4.3 million warm). A line of known pairs is added up in the pass
// that checks its characters, a label's spaces are found once, and lines are
// cut at a one-character line end by looking for the character. Together
// 51.4 to 44.8 million first and 38.3 to 31.6 million warm. The record of
// what a node's last layout was made from (kept so that a change of types
// lays out only the nodes it can change) costs 0.15 million of it.
//
// Since then (callgrind, the same file; first / warm, millions of
// instructions; page faults of the whole prepared child): the reader is
// handed the text its source settled instead of sharing it, so a text with
// LF line ends is copied once (by the settling) rather than again by the
// first line cut from it (44.76 to 44.23 / 31.57 to 31.04 with the next,
// 50 faults fewer; with the live-object registry's lock a flag instead of
// its mutex the read would lose another 280,000 instructions of the 5,000
// objects' adds, but objects are also made off the main thread, so the
// mutex stays); a node keeps the characters and widths of its
// first four lines in place, where two lists a node were allocated and
// grown (to 42.89 / 29.67). Sharing one record of a type's fields among the
// layout records of its nodes saved 96 bytes and 0.006 faults a node, but
// an Apply that re-types 10,000 nodes looked for a shared record at each,
// and its time over its layout's went from 1.17 to 1.35 in instructions:
// each node keeps its own copy.
//
// Measured again (callgrind of the prepared child's read, 43.18 million
// instructions; the warm read 29.94): measuring the labels 18.9 million, of
// which the learning layouts 13.0; but of those, 4.4 million are three of the
// font engines (made by the first shaping in each font; the types' ascents
// make the others), 3.3 FreeType loading the 80 glyphs the labels use and
// some 3.8 HarfBuzz's first shaping in each face, which any first measure of
// those fonts pays; the warm read's learning is 4.3. The engines are 8.3
// million, 1.7 each, nearly all fontconfig's substitution and match (the
// read makes four; under callgrind Qt makes a fifth); the links 7.3. Perf of the prepared child (cpu-clock, 15 runs): the engines
// take 20% of the read's time, page faults 19%, links 25% and the nodes'
// records and layouts 26%. The faults are the fresh heap: 2.6 MB for the
// nodes (536 bytes each with its count), the links (176), the settled text
// and the labels, some 630 pages at about 2 µs each on the machine measured;
// populating the pages in one call costs as much.
// A font that measures many texts now learns the pairs of each line as it
// comes (every pair of digits with the first digit, a character beside a
// digit with all ten), not every pair of every character met: 30 layouts of
// short lines instead of 27 of 256-character pieces (learning 12.96 to
// 10.73 million first, 4.34 to 2.24 warm). Prose keeps bringing new pairs,
// so a font that has shaped 1,024 characters of lines learns whole alphabets
// again; a document's first open lost 14 of its 707 million instructions by
// it. What a font knows of pairs is kept in a row per first character, made
// when needed, where each learning font cleared a table of 64 KB: 60 faults
// fewer. Together 43.18 to 40.33 million first and 29.94 to 27.19 warm; the
// read's faults 693 to 632. What the first read costs beyond the warm one is
// now Qt's: the engines (one per size and weight, kept per thread),
// HarfBuzz's first shaping in each face and the glyphs' loading, some 15
// million instructions run for the first time in the process, and the
// fresh heap's faults.
//
// Since then (callgrind, the same file; warm read / prepared first read,
// millions of instructions; page faults of the first read alone, counted by
// getrusage around it): 27.21 / 40.33 to 21.59 / 34.71, 632 faults to 594.
// Laying out a label measured every word, every line tried and then every
// line kept once more, 21,250 measures for the net's labels; a kept line's
// width is now that of the try that fitted (or of its first word), and the
// measurer and the font are found once a label: 16,670 measures, each some
// 170 instructions (finding the font's entry, adding the advances). The
// measurer's kept font and the font list's kept answer compared the font
// names character by character, as they are literals that share no data:
// now by address first. A read link found the type of each node it joins
// through the node's weak reference to its net (a lock, a reference count
// and a cache line of the node for each); it looks them up in the net it is
// read into. Plain node records and links are read where they stand in the
// text instead of each line being copied out of it. Together the warm read's
// measuring 10.5 to 8.1 million (2.2 of it learning the pairs again after
// the benchmark's forgetting), the links 7.3 to 5.4, the lines and fields of
// the records most of the rest.
// Perf of the warm read (cpu-clock): what the links now spend is mostly the
// cache misses on the two nodes each joins (their reference counts and
// boxes, in nodes spread over a megabyte), so a node keeps the fields that
// layout, links and painting read beside its box, and is 440 bytes instead
// of 520: its two line lists share their room with the pointer to more (48
// bytes each, not 56), and what its layout was made from keeps its numbers
// in 32 bits (a layout from a value beyond them is not kept, and the node is
// then laid out again when asked). The first read's faults: the nodes 227
// pages (456 bytes each with its count), the links 151 (176; every field is
// one callers read), the settled text 50, the labels 43 and the learning
// layouts' glyph caches 39. Of the first read's 34.7 million instructions,
// 10.8 are the learning layouts (HarfBuzz's first shaping in each face,
// FreeType loading the glyphs, three engines made by the first shaping) and
// 8.6 the types' four engines, fontconfig's match for each: the 13 million
// beyond the warm read are Qt's first use of the fonts.
//
// The floor (this note's figures are medians of the children at load 6 to 7
// unless said). tavro_bench_once net-font-floor, prepared as the read is,
// measures the same labels whole with QFontMetricsF in the types' four
// fonts, once in fresh Qt fonts and once more in new QFont objects of them:
// the first pass takes 2.8 to 3.5 ms longer, 2.0 to 2.5 of it making the
// four engines (fontconfig's substitution and match for each; the four
// fonts are four engines, no two requests resolve to one). Fresh memory
// for 2,000 nodes and 3,000 links at their sizes with their counts, the
// labels and the text, written once, took 418 faults and 1.7 to 1.9 ms
// (some 4 µs a fault on the machine measured), each node and link from the
// heap as the read then made them. With the warm read (BM_NetRead 3.9 ms;
// the same read again in the child 4.2 to 4.9) the floor was 8.6 to 10.3 ms,
// and the first read (9.3 to 10.4 ms) stood 0 to 0.9 ms above it.
// 25 MB/s (5.3 ms) lay below that floor: Qt's first use of the fonts and
// the fresh memory alone took 4.7 to 5.4 ms (what the fresh memory costs
// since is below).
// Perf of the prepared child (cpu-clock at 25 kHz with call stacks, 20 runs,
// the first read against the same read again in each): beyond the second,
// fontconfig 2.5 ms, FreeType 0.56, Qt's engine making otherwise 0.3 and
// HarfBuzz 0.14 (Qt's first use of the fonts, 3.5 ms under perf), page
// faults 1.5 ms, the dynamic linker binding first calls 0.12 and the kernel
// otherwise 0.14; the program's own code takes no longer in the first read
// than in the second. Callgrind: the 12.75 million instructions of the
// first read beyond the second are all Qt's, fontconfig's, FreeType's,
// HarfBuzz's and malloc's; its cache simulation has the first read fetch
// 1,671 lines of code and 1,982 of data from memory that the second finds
// cached (some 0.3 ms), and write 35,049 fresh lines (in the faults' pages).
// Cut since: the node and link lists are made at their checked counts
// instead of grown; a node's two line lists keep their counts in 32 bits
// (16 bytes less a node: 448 bytes with its count, not 464); the body's
// layout measures in the font the node's layout has just set rather than
// asking the font list for it again. The read as the benchmark calls it
// (the caller's text settled into a copy) 35.10 to 34.53 million
// instructions first and 22.35 to 21.78 again in the child, faults 597 to
// 586; the wall time moves within its noise (9.35 to 9.28 ms, old and new
// children alternated). Not taken: labels kept as views of the text they
// stand in (a Qt string must end in a null where it stands), the heap in
// huge pages (glibc's tunable gained nothing measurable: the first read as
// slow, its faults 260 to 565 from run to run), and the settled copy of a
// caller's LF text
// (every net reader would have to cut lines at LF as well).
//
// Memory since (old and new builds run alternately in one session, three
// runs each, at load 6 to 7 from other work on the machine unless said; the
// first read was 6.3 to 7 ms at load 1 to 3 before). Most of the fresh
// memory was the nodes' and links' own: each a heap allocation, 360 pages
// written for the first time at some 2.5 µs a fault on this machine (a
// virtual one), where the kernel clears a 2 MB large page in some 0.2 ms.
// The read now makes its plain nodes and then its links side by side in
// room taken for them all (fw::ObjectRoom: blocks of whole large pages,
// advised as such): this net's 0.93 MB of nodes and 0.58 MB of links are one
// large page and one fault. The first read's faults 586 to 231; its
// instructions (callgrind, as above) 34.52 to 33.71 million, the same read
// again in the child 21.77 to 20.87 (no heap search for each object); the
// first read 6.29 to 6.40 ms to 5.28 to 5.52 (20.8 to 21.1 MB/s to 24.1 to
// 25.2; at load 10, 6.2 to 6.5 to 5.5 to 5.8), the same read again in the
// child 2.69 to 2.82 to 2.45 to 2.53, BM_NetRead unchanged within its noise
// (2.25 to 2.37). The floor's fresh memory is now taken as the read takes it
// (the nodes' and the links' bytes made in an ObjectRoom, the labels and the
// text on the heap): 418 faults and 1.41 to 1.46 ms to 73 and 0.79 to 0.80,
// the floor 5.86 to 5.89 ms to 4.92 to 5.07, and the first read stands 0.35
// to 0.45 ms above it. Written by a small program in fresh processes here
// (medians of 60): 1.45 MB a page at a time 0.9 ms, the same populated by
// one mmap call 0.5 ms, one 2 MB large page 0.18 ms. The price of large
// pages is memory and, on this machine, now and then time: a block's last
// large page is in use whole from its first write (this net's 1.5 MB hold
// 2 MB), which is why room for less than 512 KB gets no block, and a block
// lives until the last object made in it goes. Perf of the prepared child
// (40 kHz, 15 runs) finds the large page's clearing 0.35 to 0.5 ms in most
// runs but 3 to 6 ms in a few, most likely the virtual machine's host
// giving the memory behind it page by page (the kernel's 4 KB pages come
// from lists of recently freed, already backed ones). Against the same
// room populated in 4 KB pages by one madvise call (no large page, no
// memory beyond the objects'), 50 children of each, interleaved, at load 3:
// the first read's median 6.87 ms old, 5.51 in large pages, 5.86 populated;
// means 7.48, 6.06 and 6.25; slow runs (above 7.5 ms, the machine's load
// as much as the pages) 15, 9 and 5. The large page is the larger gain.
// What the first read spends beyond the same read again, now (perf of the
// prepared child at load 10, 20 kHz with call stacks, 10 runs; shares of
// the first read): fontconfig's substitution and match for the four
// engines 15%, FreeType loading the glyphs 8%, the large page's clearing
// 17% under perf, the other page faults 11% (some 150: the labels' and
// notes' texts 45, the settled copy of the text 36 of its 65 pages, Qt's
// layouts and glyph caches in the first shaping some 60, the node and link
// lists 20), HarfBuzz and Qt's shaping otherwise 6%, the dynamic linker 1%.
// The program's own code takes no longer than in the second read: 21
// million instructions of reading, measuring (the labels 6.8 of them) and
// linking (5.4), instruction-bound, each line's end found three times (by
// the settling, the count's check and the cut) at some 90 instructions a
// find, which a loop of its own would not beat on lines this short.
//
// Looked at again (perf of the prepared child with call stacks, 6 runs at
// load 4; a small program writing fresh memory in fresh processes, 40 of
// each kind interleaved). The large page's clearing is two costs, not one:
// 0.16 to 0.31 ms in 72% of the processes and 2.1 to 3.0 ms in the rest
// (median 0.21, mean 0.81), most likely when the kernel takes a block the
// virtual machine's host has taken back (this kernel hands free blocks of
// 8 MB to it) and the host must give the memory again. The first reads
// follow it: 5.1 to 5.5 ms, and 5.7 to 7.7 in 12 of 30 children, so the
// median of seven stands near the slow ones, and perf of a slow child finds
// 2.5 ms in the page's clearing. The same 1.45 MB populated in 4 KB pages
// by one madvise call took 0.76 ms (mean 0.79, never above 1.05), 1.0 MB
// 0.52 and 0.7 MB 0.37, some 0.5 µs a KB: small pages beat the large
// page's median only below some 0.4 MB, and until then fewer bytes a node
// or link fall in the large page's rest, cleared all the same, and gain
// nothing. fontconfig: the first read makes exactly four matches (one for
// each engine, no engine the read does not use), all in Qt's setting up
// of a new engine's rendering (its substitution 53% of fontconfig's time,
// the match 45%), which nothing the program sets on its fonts takes away.
// Cut since (callgrind of the prepared child, the first read / the same
// read again in it, millions of instructions, counted apart; children of
// the old and new programs alternated, copied to one folder). A measured
// width was rounded by a call to the math library's round and then the
// range check, some 35 instructions for each of the 16,670 measures; below
// 2^52 both are now done inline (the whole part and the fraction are exact
// there): 33.70 / 20.86 to 33.33 / 20.50. The lines a label's layout tries
// (some 8,000, each a stretch of the label from a line's first word) cost
// 3.24 million of each read (counted by taking them out), some 400 a try,
// the measurer adding up every character of a stretch whose start it had
// just added up for the try before; now the measurer makes sums of the
// label's advances once (fw::StretchWidths), and each word and line tried
// that it would add up is the difference of two sums (exact, as advances
// are whole 64ths of a pixel), the others measured as before: to 32.11 /
// 19.28. Wall times, 50 children of each alternated, twice, at load 1 to
// 2: the first read's median 5.33 to 5.14 ms and 5.52 to 5.31 (25.0 to
// 25.9 MB/s and 24.1 to 25.1), the same read again 2.42 to 2.28 and 2.45
// to 2.34; BM_NetRead 2.31 to 2.34 before, 2.22 to 2.34 after. The faults
// are the same (230). The programs must lie in one folder for such a
// comparison: a program just linked in the build folder took 7 more faults
// in the read (its code's pages) than the same file copied to /tmp, and
// its first read was slower (medians of 30 alternated: 5.42 ms against
// 5.20). Not kept: the font entry's search moved out of the path of the
// last font asked (0.17 million of both reads). 27 MB/s (4.9 ms) is not
// reached: it lies at the floor, whose parts beyond the program's own
// reading and measuring (some 2.3 ms) are Qt's and the kernel's.
//
// The warm read's own work, cut since (callgrind of tavro_bench_once
// net-read FILE prepared, each read collected apart: the first / the same
// read again in the child, millions of instructions; the counts move by some
// 0.05 million from run to run). Of the 19.28 million of the read again,
// the line ends took 1.64: each line's end is found by the settling of the
// line ends, by its section's count check and by the cut, 18,500 calls of
// Qt's search at some 88 instructions, 40 of them the call and its checks
// around the search; an inline search of eight characters a step
// (fw::findChar) finds them: 32.11 / 19.28 to 31.35 / 18.50. Splitting a
// record on a one-character delimiter stored a start for every character
// (some 2.5 instructions each, 9 a character in all for a node's record);
// now a step of eight characters is compared at once and a start stored
// only for each delimiter in it (the splits 1.43 to 1.00 million): to 30.89
// / 18.05. A label's look for a line break goes through the same search: to
// 30.81 / 17.98. A link's label was copied out of its record, searched for
// line-end marks by a call into Qt and copied on; it is copied once from
// where it stands and searched inline: to 30.70 / 17.86 (-7.4% of the read
// again; 17.86 and 17.87 in two runs, the old program 19.28 and 19.29).
// Wall times, old and new children alternated from one folder, 50 each,
// twice, at load 2.0 to 2.2: the first read's median 5.20 to 5.13 ms and
// 5.30 to 5.18, the same read again 2.32 to 2.27 and 2.34 to 2.24; the
// faults the same (230). Before the last cut, 50 each at load 2.6: 6.03 to
// 5.79 and 2.58 to 2.44. After them, BM_NetRead 2.09 ms (x_split 8.28) and
// BM_NetReadFirst 5.36 ms (the same read again 2.27, the floor 4.87) at
// load 2.0. Not kept: StretchWidths::of inline in the header (17.98 to
// 18.03, nothing gained). What remains of the read again: the labels'
// layouts 6.3 million (learning the pairs again after the benchmark's
// forgetting 2.2, the sums of the labels' advances 1.9, the stretches'
// answers 0.6), the links 4.4 (their objects and ends 1.9, of which placing the ends 0.9),
// the labels' and notes' copies 1.5 (one allocation each, 0.8), the
// settled copy of the text 0.76, each node's font set for its type 0.47
// (the font list's kept answer 0.37 of it) and the 5,000 objects' adds to
// the live-object registry 0.45.
//
// The first read looked at again, function by function (callgrind of
// tavro_bench_once net-read FILE prepared, the first read and the same read
// again in the child dumped apart; millions of instructions, first / again):
// 30.64 / 17.62. Of the 13.0 the first spends beyond the second none is the
// program's own work: every function of ours costs the same in both, but
// for what they ask of Qt, the types' ascents (4.26, the engines they make)
// and the learning layouts (8.5 more, Qt's first shaping in each font). The
// allocator's extra 1.9 (its first splitting of fresh heap, consolidation,
// clearing) is for fontconfig's patterns and Qt's engines and glyph caches;
// of ours only the measurer's four new font entries (28,000 instructions)
// and the font list's first listing of the installed fonts (56,000) cost
// more the first time. No lazily built table of ours is left in the read.
// So the cuts are of the work both reads do. The sums of a label's advances
// stored five numbers a character, each read back from the list the step
// before had written; the counts are now kept two to a 64-bit word in
// locals, and a pair's two unknown counts come from a table of its bits:
// 30.23 / 17.22. A label or note field's characters are passed eight at a
// step (fw::findNotPlain) up to the first control or line-end mark, which
// alone needs a look: to 30.09 / 17.09. A node read from its record is laid
// out in the type listed in the net the reader holds, not one found through
// the node's weak reference to its net (a lock and two reference counts a
// node): to 29.95 / 16.94 (-3.8% of the read again). Faults of the first
// read 265 to 257 (medians). Wall times, old and new children alternated
// from one folder, 50 each, twice, at load 3 to 5: the first read's median
// 5.57 to 5.32 ms and 5.53 to 5.17 (23.9 to 25.0 MB/s and 24.1 to 25.7),
// the same read again 2.36 to 2.23 and 2.29 to 2.17. Left: the font list's
// kept answer compares each type's font name by its characters (2,012
// compares, 0.09 million), as each type holds its own copy of the name and
// the net's types alternate; the live-object registry's lock (0.45).
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "bench/BenchClock.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>

#include "framework/core/Fields.h"
#include "framework/core/TextMetrics.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

void ensureApplication() {
    tavrobench::ensureApplication();
    static const bool texts = [] {
        tv::GeneralU::Init();
        return true;
    }();
    (void)texts;
}

// The net: nodes of the default types in a grid of 50 columns, each labelled
// and every third with a note; links between neighbours and across rows.
fw::Ref<tv::Map> makeNet() {
    ensureApplication();
    auto net = tv::Map::New();
    net->AddDefaults();
    for (int i = 0; i < 2000; ++i)
        net->AddNode(i % 12, (i % 50) * 120, (i / 50) * 60, 0, 0, QStringLiteral("Node %1 of the net").arg(i),
                     i % 3 == 0 ? QStringLiteral("A note\rof two lines") : QString(), 0, false);
    for (int i = 0; i < 3000; ++i) {
        const int a = i % 2000;
        const int b = (a * 7 + 1 + i / 2000) % 2000;
        net->AddLink(net->Nodes[a], net->Nodes[b == a ? (a + 1) % 2000 : b], 0, -1, 0,
                     i % 5 == 0 ? QStringLiteral("0.50") : QString());
    }
    return net;
}

struct Sample {
    fw::Ref<tv::Map> net = makeNet();
    QString text = net->Encode(false, false);
    double megabytes = double(text.toUtf8().size()) / 1e6;
};

const Sample& sample() {
    static const Sample s;
    return s;
}

// The median time of splitting the text into lines and fields.
double splitSeconds(const QString& text) {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const auto start = Clock::now();
        fw::Fields fields;
        qsizetype count = 0;
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            fields.assign(line.toString(), QStringLiteral("\t"));
            count += fields.count();
        }
        benchmark::DoNotOptimize(count);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 4, times.end());
    return times[4];
}

void report(benchmark::State& state, double totalSeconds, double totalCpu = -1) {
    const double seconds = totalSeconds / double(state.iterations());
    const Sample& s = sample();
    state.counters["ms"] = seconds * 1e3;
    state.counters["MB/s"] = s.megabytes / seconds;
    state.counters["x_split"] = seconds / splitSeconds(s.text);
    if (totalCpu >= 0) {
        const double cpu = totalCpu / double(state.iterations());
        state.counters["ms_cpu"] = cpu * 1e3;
        state.counters["MB/s_cpu"] = s.megabytes / cpu;
    }
}

// Every read is timed as a first one: the text measurer forgets the widths
// of the labels' words that the reads before it measured.
void BM_NetRead(benchmark::State& state) {
    const Sample& s = sample();
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fw::QtTextMetrics::forget();
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpuStart = tavrobench::threadCpuSeconds();
        auto net = tv::Map::New();
        const bool read = net->Decode(s.text);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += tavrobench::threadCpuSeconds() - cpuStart;
        if (!read || net->Nodes.count() != 2000 || net->Links.count() != 3000) {
            state.SkipWithError("the net did not read back");
            return;
        }
        benchmark::DoNotOptimize(net);
    }
    report(state, seconds, cpu);
}

void BM_NetWrite(benchmark::State& state) {
    const Sample& s = sample();
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.net->Encode(false, false));
    report(state, std::chrono::duration<double>(Clock::now() - start).count());
}

void BM_NetReadFirst(benchmark::State& state) {
    const Sample& s = sample();
    const QString path = QDir::tempPath() + QStringLiteral("/tavro-net-bench-%1.tnet").arg(QCoreApplication::applicationPid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(s.text.toUtf8()) < 0) {
            state.SkipWithError("the net's text could not be written");
            return;
        }
    }
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    std::vector<double> reads, splits, cpuReads, cpuSplits, bareReads, bareSplits, faults, warm;
    std::vector<double> qtFirstUse, qtEngines, fresh, freshFaults;
    for (auto _ : state) {
        for (int i = 0; i < tavrobench::kFreshChildren; ++i) {
            const auto run = tavrobench::runChild({once, "net-read", path.toStdString(), "prepared"});
            const auto bare = tavrobench::runChild({once, "net-read", path.toStdString()});
            const auto floor = tavrobench::runChild({once, "net-font-floor", path.toStdString()});
            if (!run.ok || run.numbers.size() < 7 || !bare.ok || bare.numbers.size() < 2 || !floor.ok ||
                floor.numbers.size() < 7) {
                state.SkipWithError("tavro_bench_once failed");
                break;
            }
            reads.push_back(run.numbers[0]);
            splits.push_back(run.numbers[1]);
            cpuReads.push_back(run.numbers[3]);
            cpuSplits.push_back(run.numbers[4]);
            faults.push_back(run.numbers[5]);
            warm.push_back(run.numbers[6]);
            bareReads.push_back(bare.numbers[0]);
            bareSplits.push_back(bare.numbers[1]);
            qtFirstUse.push_back(floor.numbers[0] - floor.numbers[1]);
            qtEngines.push_back(floor.numbers[5] - floor.numbers[6]);
            fresh.push_back(floor.numbers[2]);
            freshFaults.push_back(floor.numbers[3]);
        }
    }
    QFile::remove(path);
    const double seconds = tavrobench::median(reads), cpu = tavrobench::median(cpuReads);
    tavrobench::setMedianAndHalves(state, "ms", reads, 1e3);
    tavrobench::setMedianAndHalves(state, "ms_cpu", cpuReads, 1e3);
    tavrobench::setRateAndHalves(state, "MB/s", s.megabytes, reads);
    tavrobench::setRateAndHalves(state, "MB/s_cpu", s.megabytes, cpuReads);
    state.counters["MB/s_bare"] = s.megabytes / tavrobench::median(bareReads);
    state.counters["x_split_bare"] = tavrobench::median(bareReads) / tavrobench::median(bareSplits);
    state.counters["x_split"] = seconds / tavrobench::median(splits);
    state.counters["x_split_cpu"] = cpu / tavrobench::median(cpuSplits);
    // The floor: what a first read that measures the labels at all cannot
    // be quicker than, the warm read in the same process plus Qt's first
    // use of the fonts and fresh memory for what the net holds.
    const double floorSeconds = tavrobench::median(warm) + tavrobench::median(qtFirstUse) + tavrobench::median(fresh);
    state.counters["faults"] = tavrobench::median(faults);
    state.counters["ms_warm_same_process"] = tavrobench::median(warm) * 1e3;
    state.counters["ms_qt_fonts_first"] = tavrobench::median(qtFirstUse) * 1e3;
    state.counters["ms_qt_engines"] = tavrobench::median(qtEngines) * 1e3;
    state.counters["ms_fresh_memory"] = tavrobench::median(fresh) * 1e3;
    state.counters["faults_fresh_memory"] = tavrobench::median(freshFaults);
    state.counters["ms_floor"] = floorSeconds * 1e3;
    state.counters["MB/s_floor"] = s.megabytes / floorSeconds;
    state.counters["load"] = tavrobench::loadAverage();
}

} // namespace

BENCHMARK(BM_NetReadFirst)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetWrite)->Unit(benchmark::kMillisecond);
