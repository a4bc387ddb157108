// Typing at the end of a long document, as a user with an input method
// does: each key a real key event to the control, followed by the questions
// Qt's input method asks after every change (the cursor's rectangle, the
// text around it, the cursor and anchor positions, the font, the
// selection), against QPlainTextEdit taking the same keys and answering the
// same questions. Both stand in an offscreen window of 800 × 600 holding
// 10,000 paragraphs.
//
//   key_ms / key_p99_ms   1,000 keys at the end of the last paragraph: the
//       key and the input method's questions, median and 99th percentile;
//       the redraw that the update timer carries out later is apart
//   redraw_ms   that redraw (the timer's tick) after a key, median
//   qt_key_ms / qt_key_p99_ms   QPlainTextEdit: the same key and questions
//   x_key   key_ms / qt_key_ms; targets: key_ms under 1, x_key under 3
//
// And the same typing at two lengths, to show that a key costs what it
// changes and not what the document holds: two controls, one of 5,000
// paragraphs and one of 200,000, each key at the end of its last paragraph
// followed by the redraw (the update tick and the repaint), the two taking
// turns a hundred keys at a time so that both meet the machine at one speed.
//
//   long_key_p99_ms / short_key_p99_ms   the 99th percentile of a key and
//       its redraw at 200,000 and at 5,000 paragraphs; long_key_ms and
//       short_key_ms their medians
//   x_long_key_p99   long_key_p99_ms / short_key_p99_ms; target ≤ 1.3
//
// And the same two lengths while a screen reader listens (each change and
// caret move told to it as it comes), BM_RichTextTypingHeard:
//
//   heard_short_key_ms / heard_long_key_ms   a key and its redraw, median,
//       at 5,000 and 200,000 paragraphs, with the reader listening
//   x_heard_long   heard_long_key_ms / heard_short_key_ms; target ≤ 1.3
//   x_heard        heard_long_key_ms over the same key with no reader
//       (long_key_ms of this row, measured beside it); target ≤ 1.5
// Before, each key read the whole text again to find what changed: 80.6
// ms a key at 200,000 paragraphs, 1.3 at 5,000 (x_heard_long 61, x_heard
// 328); now 0.25 and 0.25 (x_heard_long 1.02, x_heard 1.00).
#include <vector>

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "bench/RichTextBench.h"
#include "framework/gui/Accessibility.h"
#include "bench/RichTextOpen.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Window.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/ui/FormattedText.h"

namespace {

using tavrobench::median;
using tavrobench::millis;
using tavrobench::percentile;

constexpr int kParagraphs = 10000, kKeys = 1000;

// What an input method asks after a key.
const Qt::InputMethodQuery kQueries[] = {Qt::ImEnabled,        Qt::ImHints,          Qt::ImCursorRectangle,
                                         Qt::ImFont,           Qt::ImSurroundingText, Qt::ImCursorPosition,
                                         Qt::ImAnchorPosition, Qt::ImCurrentSelection};

// The key, then the questions: what a key costs before anything is drawn.
void typeAndAsk(QWidget* target, int n) {
    tavrobench::pressKey(target, Qt::Key(Qt::Key_A + n % 26), QString(QChar(u'a' + n % 26)));
    for (const Qt::InputMethodQuery q : kQueries)
        benchmark::DoNotOptimize(target->inputMethodQuery(q));
}

QString longText(int paragraphs = kParagraphs) {
    QString text;
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += QStringLiteral("Paragraph %1 of the long document, with a few words to make a line.").arg(i);
    }
    return text;
}

void BM_RichTextTyping(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    const QString text = longText();
    std::vector<double> key, redraw, qtKey;
    for (auto _ : state) {
        fw::Window window(fw::WindowKind::Document, tavrobench::kControlWidth, tavrobench::kControlHeight);
        auto* control = window.add<tv::FormattedText>(QStringLiteral("Text"), 0, 0, tavrobench::kControlWidth,
                                                      tavrobench::kControlHeight);
        window.showWindow();
        control->open();
        control->getDoc()->setText(text);
        const auto doc = control->getDoc();
        const auto last = doc->getParagraph(doc->getParagraphCount() - 1);
        const auto lengthBefore = last->getLength();
        control->setFocus();
        doc->setInsertionPoint(last, lengthBefore, true);
        control->scrollToCaret();
        control->updateDisplay(true, true);
        for (int k = 0; k < kKeys; ++k) {
            key.push_back(millis([&] { typeAndAsk(control, k); }));
            redraw.push_back(millis([&] {
                control->updateDraw();
                control->repaint();
            }));
        }
        if (last->getLength() != lengthBefore + kKeys) {
            state.SkipWithError("the control did not take every key");
            return;
        }
        control->closeControl();

        QPlainTextEdit edit;
        edit.resize(tavrobench::kControlWidth, tavrobench::kControlHeight);
        edit.document()->setUndoRedoEnabled(true);
        edit.show();
        edit.setPlainText(text);
        edit.moveCursor(QTextCursor::End);
        edit.setFocus();
        edit.viewport()->repaint();
        const int qtBefore = edit.document()->characterCount();
        for (int k = 0; k < kKeys; ++k)
            qtKey.push_back(millis([&] { typeAndAsk(&edit, k); }));
        if (edit.document()->characterCount() != qtBefore + kKeys) {
            state.SkipWithError("QPlainTextEdit did not take every key");
            return;
        }
    }
    state.counters["key_ms"] = median(key);
    state.counters["key_p99_ms"] = percentile(key, 0.99);
    state.counters["redraw_ms"] = median(redraw);
    state.counters["qt_key_ms"] = median(qtKey);
    state.counters["qt_key_p99_ms"] = percentile(qtKey, 0.99);
    state.counters["x_key"] = median(qtKey) > 0 ? median(key) / median(qtKey) : 0;
}

// A control of `paragraphs` lines in a window of its own, the caret at the
// end of the last, the display drawn.
struct TypingAtTheEnd {
    fw::Window window{fw::WindowKind::Document, tavrobench::kControlWidth, tavrobench::kControlHeight};
    tv::FormattedText* control = nullptr;
    fw::Ref<tv::FTParagraph> last;
    std::int64_t lengthBefore = 0;

    explicit TypingAtTheEnd(int paragraphs) {
        control = window.add<tv::FormattedText>(QStringLiteral("Text"), 0, 0, tavrobench::kControlWidth,
                                                tavrobench::kControlHeight);
        window.showWindow();
        control->open();
        control->getDoc()->setText(longText(paragraphs));
        const auto doc = control->getDoc();
        last = doc->getParagraph(doc->getParagraphCount() - 1);
        lengthBefore = last->getLength();
        doc->setInsertionPoint(last, lengthBefore, true);
        control->scrollToCaret();
        control->updateDisplay(true, true);
    }
    ~TypingAtTheEnd() { control->closeControl(); }
    TypingAtTheEnd(const TypingAtTheEnd&) = delete;
    TypingAtTheEnd& operator=(const TypingAtTheEnd&) = delete;

    // Keys `from` to `to`, each with its redraw, timed.
    void type(int from, int to, std::vector<double>& times) {
        control->setFocus();
        for (int k = from; k < to; ++k)
            times.push_back(millis([&] {
                typeAndAsk(control, k);
                control->updateDraw();
                control->repaint();
            }));
    }
};

void BM_RichTextTypingLength(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    constexpr int kShort = 5000, kLong = 200000, kTurn = 100, kTurns = 10;
    std::vector<double> shortKeys, longKeys;
    for (auto _ : state) {
        TypingAtTheEnd small(kShort), large(kLong);
        for (int turn = 0; turn < kTurns; ++turn) {
            small.type(turn * kTurn, (turn + 1) * kTurn, shortKeys);
            large.type(turn * kTurn, (turn + 1) * kTurn, longKeys);
        }
        if (small.last->getLength() != small.lengthBefore + kTurn * kTurns
            || large.last->getLength() != large.lengthBefore + kTurn * kTurns) {
            state.SkipWithError("a control did not take every key");
            return;
        }
    }
    const double s = percentile(shortKeys, 0.99), l = percentile(longKeys, 0.99);
    state.counters["short_key_ms"] = median(shortKeys);
    state.counters["long_key_ms"] = median(longKeys);
    state.counters["short_key_p99_ms"] = s;
    state.counters["long_key_p99_ms"] = l;
    state.counters["x_long_key_p99"] = s > 0 ? l / s : 0;
}

void BM_RichTextTypingHeard(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    constexpr int kShort = 5000, kLong = 200000, kTurn = 100, kTurns = 5;
    std::vector<double> shortKeys, longKeys, longUnheard;
    std::size_t told = 0;
    for (auto _ : state) {
        TypingAtTheEnd small(kShort), large(kLong);
        for (int turn = 0; turn < kTurns; ++turn) {
            large.type(turn * kTurn, (turn + 1) * kTurn, longUnheard);
            fw::setAccessibleListener([&told](QAccessibleEvent&) { ++told; });
            small.type(turn * kTurn, (turn + 1) * kTurn, shortKeys);
            large.type(turn * kTurn, (turn + 1) * kTurn, longKeys);
            fw::setAccessibleListener({});
        }
        if (small.last->getLength() != small.lengthBefore + kTurn * kTurns
            || large.last->getLength() != large.lengthBefore + 2 * kTurn * kTurns) {
            state.SkipWithError("a control did not take every key");
            return;
        }
    }
    if (told < std::size_t(2 * kTurn * kTurns)) {
        state.SkipWithError("the reader was not told of the keys");
        return;
    }
    const double s = median(shortKeys), l = median(longKeys), u = median(longUnheard);
    state.counters["heard_short_key_ms"] = s;
    state.counters["heard_long_key_ms"] = l;
    state.counters["long_key_ms"] = u;
    state.counters["x_heard_long"] = s > 0 ? l / s : 0;
    state.counters["x_heard"] = u > 0 ? l / u : 0;
}

} // namespace

BENCHMARK(BM_RichTextTypingHeard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RichTextTyping)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RichTextTypingLength)->Unit(benchmark::kMillisecond)->Iterations(1);
