// The drawn formatted-text control against Qt's QTextEdit on the generated
// document of about 200 Letter pages (bench/RichTextKit.h), saved as a
// ".tavrodoc" file and, for Qt, as the HTML of the same text and formats;
// measured with the Qt measurer and the installed fonts (skipped, with a
// message, when a family of the fixed list is missing). Both stand in an
// offscreen window of 800 × 600.
//
//   open_ms / qt_open_ms / x_open   median of five opens: the file read, the
//       document read into an opened control (setXML), composed and drawn
//       into its display picture and the first paint copied onto the
//       window, against QTextEdit reading the HTML (setHtml) and painting
//       its first screen; target x_open ≤ 2
//   first_open_ms / first_qt_open_ms / x_first_open   cold: median of
//       fifteen first opens, each in a fresh process of its own
//       (tavro_bench_once richtext-open and qtedit-open), the same steps as
//       the warm opens; _fast and _slow the medians of the faster and the
//       slower half (of x_first_open: of the ratios of the two opens of a
//       turn, which mostly meet the machine at one speed)
//   key_ms / key_p99_ms / qt_key_ms / qt_key_p99_ms   200 keystrokes typed
//       in a paragraph on page 100 in each of the five opens, shown on the
//       display by both: a real
//       key event sent to the control,
//       the update tick run at once and the repaint finished, against
//       QTextEdit taking the same key and repainting; median and 99th
//       percentile; target key_ms under 5; x_key_p99 the 99th percentile
//       over QTextEdit's in the same run. The slowest keys are the same
//       ones in every run: the few (about 1 in 20) that change the
//       paragraph's height and move the lines below it, and among them the
//       three whose height change cuts every later page again to the
//       document's end (the cut never falls back into step), so the 99th
//       percentile is one of those three: about 0.8 of its 3 million
//       instructions are the cutting and filling of the pages, about 2 the
//       painting of the rewrapped lines, where a common key takes 1 million
//   key_paragraphs   the paragraphs composed into lines per keystroke
//       (median; target 1: only the changed one)
//   key_band   the share of keystrokes whose redraw repainted only the
//       typed paragraph's band of its page (the rest rewrapped or grew it)
//   key_moved   the share of keystrokes that grew the paragraph and moved
//       the drawn lines below it on the display instead of drawing them
//   tick_wait_ms   what the deferred update adds before the redraw at worst,
//       the update timer's period (the keystroke figures leave it out)
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "bench/RichTextBench.h"
#include "bench/RichTextOpen.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Window.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/ui/FormattedText.h"

namespace {

using tavrobench::median;
using tavrobench::OpenControl;
using tavrobench::OpenEdit;
using tavrobench::millis;
using tavrobench::percentile;

void sendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BM_RichTextControl(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    QTemporaryDir dir;
    const QString docPath = dir.filePath(QStringLiteral("long.tavrodoc"));
    const QString htmlPath = dir.filePath(QStringLiteral("long.html"));
    if (!tavrobench::writeGeneratedDocument(state, docPath, htmlPath))
        return;
    std::vector<double> open, qtOpen, key, qtKey, keyParagraphs;
    int keyBands = 0, keyMoved = 0;
    // Cold: each first open in a process of its own, the two kinds taking turns.
    std::vector<double> firstOpen, firstQtOpen, firstOpenPairs;
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    for (int i = 0; i < tavrobench::kFreshChildren; ++i) {
        const auto control = tavrobench::runChild({once, "richtext-open", docPath.toStdString()});
        const auto edit = tavrobench::runChild({once, "qtedit-open", htmlPath.toStdString()});
        if (!control.ok || control.numbers.empty() || !edit.ok || edit.numbers.empty()) {
            state.SkipWithError("tavro_bench_once failed to open the document");
            return;
        }
        firstOpen.push_back(1000 * control.numbers[0]);
        firstQtOpen.push_back(1000 * edit.numbers[0]);
        firstOpenPairs.push_back(firstOpen.back() / firstQtOpen.back());
    }
    constexpr int kRounds = 5, kKeys = 200;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            std::unique_ptr<OpenControl> c;
            open.push_back(millis([&] { c = std::make_unique<OpenControl>(docPath); }));
            std::unique_ptr<OpenEdit> q;
            qtOpen.push_back(millis([&] { q = std::make_unique<OpenEdit>(htmlPath); }));
            // Keystrokes in the middle of a paragraph on page 100, in every
            // open: the 99th percentile of five times as many keys falls among
            // the few slow keys of every round, not on one key that a busy
            // machine happened to delay.
            auto doc = c->control->getDoc();
            const auto p = tavrobench::paragraphStartingOnPage(*doc, 100);
            if (!p) {
                state.SkipWithError("no paragraph starts on page 100");
                return;
            }
            const auto offset = p->getLength() / 2;
            const auto lengthBefore = p->getLength();
            c->control->setFocus();
            doc->setInsertionPoint(p, offset, true);
            // The control stands without bars, so scrolling to the caret
            // cannot move it: its display is scrolled by hand, the page
            // first (which places the slice on it), then the paragraph's
            // start 150 pixels below the display's top, as QTextEdit shows
            // its cursor.
            const auto page = p->getFirstProxyPage();
            c->control->vScroll(doc->getStartOfPageDistance(page));
            const auto slice = p->getProxyItem(0);
            c->control->vScroll(std::max<std::int64_t>(
                doc->getStartOfPageDistance(page) + std::int64_t(slice ? slice->getYPosition() : 0) - 150, 0));
            c->control->scrollToCaret();
            c->control->updateDisplay(true, true);
            for (int k = 0; k < kKeys; ++k) {
                const auto composedBefore = doc->composedParagraphCount();
                key.push_back(millis([&] {
                    sendKey(c->control, Qt::Key_X, QStringLiteral("x"));
                    c->control->updateDraw();
                    c->control->repaint();
                }));
                keyParagraphs.push_back(double(doc->composedParagraphCount() - composedBefore));
                keyBands += c->control->lastDrawnBand() ? 1 : 0;
                keyMoved += c->control->lastMovedLines() > 0 ? 1 : 0;
            }
            if (p->getLength() != lengthBefore + kKeys) {
                state.SkipWithError("the control did not take every key");
                return;
            }
            QTextCursor cursor(q->edit->document()->findBlockByNumber(int(p->getAbsoluteIndex())));
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(offset));
            q->edit->setTextCursor(cursor);
            q->edit->ensureCursorVisible();
            q->edit->setFocus();
            q->edit->viewport()->repaint();
            const int qtLengthBefore = q->edit->document()->characterCount();
            for (int k = 0; k < kKeys; ++k)
                qtKey.push_back(millis([&] {
                    sendKey(q->edit.get(), Qt::Key_X, QStringLiteral("x"));
                    q->edit->viewport()->repaint();
                }));
            if (q->edit->document()->characterCount() != qtLengthBefore + kKeys) {
                state.SkipWithError("QTextEdit did not take every key");
                return;
            }
        }
    }
    const double o = median(open), qo = median(qtOpen);
    state.counters["open_ms"] = o;
    state.counters["qt_open_ms"] = qo;
    state.counters["x_open"] = qo > 0 ? o / qo : 0;
    const double fo = median(firstOpen), fqo = median(firstQtOpen);
    state.counters["first_open_ms"] = fo;
    state.counters["first_qt_open_ms"] = fqo;
    state.counters["x_first_open"] = fqo > 0 ? fo / fqo : 0;
    // The halves: of the times, and of the ratios of the two opens taken
    // one after the other, which mostly meet the machine at the same speed.
    const auto hf = tavrobench::halves(firstOpen), hp = tavrobench::halves(firstOpenPairs);
    state.counters["first_open_ms_fast"] = hf.low;
    state.counters["first_open_ms_slow"] = hf.high;
    state.counters["x_first_open_fast"] = hp.low;
    state.counters["x_first_open_slow"] = hp.high;
    state.counters["key_ms"] = median(key);
    state.counters["key_p99_ms"] = percentile(key, 0.99);
    state.counters["qt_key_ms"] = median(qtKey);
    state.counters["qt_key_p99_ms"] = percentile(qtKey, 0.99);
    state.counters["x_key_p99"] = percentile(qtKey, 0.99) > 0 ? percentile(key, 0.99) / percentile(qtKey, 0.99) : 0;
    state.counters["x_key"] = median(qtKey) > 0 ? median(key) / median(qtKey) : 0;
    state.counters["key_paragraphs"] = median(keyParagraphs);
    state.counters["key_band"] = key.empty() ? 0 : double(keyBands) / double(key.size());
    state.counters["key_moved"] = key.empty() ? 0 : double(keyMoved) / double(key.size());
    state.counters["tick_wait_ms"] = tv::FTUpdateTimer::kPeriodMs;
}

} // namespace

BENCHMARK(BM_RichTextControl)->Unit(benchmark::kMillisecond)->Iterations(1);
