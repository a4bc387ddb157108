// The rich-text document's text forms and typing, on a generated report of
// about 200 Letter pages at 12 points: 2,000 paragraphs of 3 to 8 lines
// (240 to 640 characters), runs in three styles (plain, bold, italic), a tab
// in every paragraph and a picture every 100 paragraphs (about every ten
// pages). The same text and styles go into a QTextDocument in the same run.
//
// BM_DocumentXml   the whole document's XML (getXML), beside Qt's toHtml();
//                  x_qt: its time over toHtml's. Target: at most 1.
// BM_DocumentText  the plain text (getText), beside toPlainText(); x_qt.
//                  Target: at most 1.5. The paragraphs' text caches are
//                  reset before each call (not timed), so every call walks
//                  the runs. The figure moves with the machine's load:
//                  read it beside qt_ms of the same run.
//
// Where the plain text's time went (callgrind, a 32 KB first and a 1 MB
// second cache; per call of 883,019 characters, about 13,700 runs, 2,000
// tabs): toPlainText spends 9.87 million instructions (11.2 a character,
// most of them its pass over the result that maps separators) and reads
// 63,200 lines that are not in the first cache, but it reads them in order
// from one buffer, so it hardly waits on them. The walk spent 3.35 million
// (3.8 a character) and read 82,700 such lines, each item costing two lines
// of its own record far apart (the kind at one end of the item's fields, the
// run's text record at the other) before the characters, all in no order
// the machine could guess; an append's own steps were a third of its
// instructions. The result's growth (about 17 reallocations a call: the
// lengths are unknown after the reset) was not the cost: sizing it at once
// changed nothing measurable, and neither side faults fresh pages after the
// first call (the heap gives back what the last call freed). Now the kind
// bits, a run's text record and its length share one cache line of every
// item, a run's characters are copied straight into the result's room, and
// every line of a run's characters is asked for ahead, not the first alone:
// 2.52 million instructions (2.9 a character) and 64,900 lines, one line of
// each item's own besides its characters; x_qt went from 1.73 to 2.31 to
// 1.05 to 1.20 (three runs each at load 3.6). The reset that precedes each call
// touches the run's length and so leaves that line in a cache; with every
// cache flushed between the reset and the call the ratio was 1.24 to 1.47
// (before: 2.1 to 2.3) at load 7. The line's alignment cost each item up
// to 176 bytes (its padding, and the over-aligned allocation's); the fields
// now lie together unaligned, the walk asking for both lines they may
// straddle, and the base every object shares is 48 bytes smaller: x_qt
// 0.83 to 1.03 at load 7.7 (before that, without the alignment and with
// the fields at the item's end, 1.31 to 1.55).
// BM_TypeOneCharacter  insertString of one character in the middle
//                  paragraph, the document's work only (no composition);
//                  us: microseconds per character. Target: under 20.
// Nothing here reads a file, so there is no first-open figure.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include "bench/BenchApplication.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using Clock = std::chrono::steady_clock;

const QString kWords = QStringLiteral(
    "people construe a topic through the constructs they use and the grid shows how those constructs "
    "relate to the elements they were asked about while the map lays them out in rows and bows ");

struct Report {
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    QTextDocument qt;

    Report() {
        auto doc = control->getDoc();
        QTextCursor cursor(&qt);
        QImage picture(200, 120, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        qt.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), picture);
        for (int i = 0; i < 2000; ++i) {
            auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
            p->clearItems(-1);
            if (i > 0)
                cursor.insertBlock();
            const int length = 240 + (i * 53) % 400;
            int written = 0, k = 0;
            while (written < length) {
                const int n = std::min(40 + (k * 17 + i) % 60, length - written);
                const QString text = kWords.mid((i + k * 7) % 80, n);
                auto run = fw::Ref<tv::FTStyleRun>::make(control, text, true);
                run->bold = k % 3 == 1;
                run->italic = k % 3 == 2;
                p->addObject(run);
                QTextCharFormat f;
                f.setFontWeight(run->bold ? QFont::Bold : QFont::Normal);
                f.setFontItalic(run->italic);
                f.setFontPointSize(12);
                cursor.insertText(text, f);
                if (k == 1) {
                    p->addObject(fw::Ref<tv::FTTab>::make(control, true));
                    cursor.insertText(QStringLiteral("\t"));
                }
                written += n, ++k;
            }
            if (i % 100 == 50) {
                p->addObject(fw::Ref<tv::FTPicture>::make(control, picture, true, false));
                cursor.insertImage(QStringLiteral("pic"));
            }
            p->updatePositions(true);
        }
    }
};

Report& report() {
    static Report r;
    return r;
}

template <class F>
double seconds(const F& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_DocumentXml(benchmark::State& state) {
    tavrobench::ensureApplication();
    auto& r = report();
    const auto doc = r.control->getDoc();
    double ours = 0, theirs = 0;
    qsizetype size = 0;
    for (auto _ : state) {
        ours += seconds([&] { size = doc->getXML().size(); });
        theirs += seconds([&] { benchmark::DoNotOptimize(r.qt.toHtml().size()); });
    }
    state.counters["chars"] = double(size);
    state.counters["ms"] = 1000 * ours / double(state.iterations());
    state.counters["qt_ms"] = 1000 * theirs / double(state.iterations());
    state.counters["x_qt"] = theirs > 0 ? ours / theirs : 0;
}

void BM_DocumentText(benchmark::State& state) {
    tavrobench::ensureApplication();
    auto& r = report();
    const auto doc = r.control->getDoc();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        // The paragraphs cache their text; a reset makes each call build it again.
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            doc->getParagraph(i)->reset();
        ours += seconds([&] { benchmark::DoNotOptimize(doc->getText().size()); });
        theirs += seconds([&] { benchmark::DoNotOptimize(r.qt.toPlainText().size()); });
    }
    state.counters["ms"] = 1000 * ours / double(state.iterations());
    state.counters["qt_ms"] = 1000 * theirs / double(state.iterations());
    state.counters["x_qt"] = theirs > 0 ? ours / theirs : 0;
}

void BM_TypeOneCharacter(benchmark::State& state) {
    tavrobench::ensureApplication();
    auto& r = report();
    const auto doc = r.control->getDoc();
    const auto middle = doc->getParagraphCount() / 2;
    const auto at = doc->getParagraph(middle)->getLength() / 2;
    const QString x = QStringLiteral("x");
    double total = 0;
    for (auto _ : state) {
        doc->setInsertionPoint(middle, at, false);
        const double s = seconds([&] { doc->insertString(x, {}); });
        total += s;
        state.SetIterationTime(s);
        fw::Ref<tv::FTParagraph> removed;
        doc->deleteCharacter(false, removed);
    }
    state.counters["us"] = 1e6 * total / double(state.iterations());
}

} // namespace

BENCHMARK(BM_DocumentXml)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DocumentText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TypeOneCharacter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
