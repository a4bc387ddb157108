// A report of 5,000 lines written through FPaneStream into an unshown
// document window, up to the stream's Finalize: blocks under a styled heading with space
// before them, rows of tab-separated cells in three character styles and
// plain text, and every tenth line a tagged console line. Beside it, in
// the same run, the same text appended with a QTextCursor into an unshown
// QTextEdit (character formats for the three styles, a block per line),
// laid out in full and scrolled to its end.
//
// BM_DocumentReport  ms: the report into the window; qt_ms: the same into
//                    the QTextEdit; x_qt: ms over qt_ms. Target: x_qt at
//                    most 1.0. The windows are made outside the timing.
//                    An unshown window leaves most of its layout to its
//                    showing: shown_ms adds what the showing composes,
//                    draws and scrolls (x_qt_shown over qt_ms), which the
//                    QTextEdit's full layout and scroll stand against.
// Nothing here reads a file, so there is no first-open figure.
#include <chrono>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextEdit>

#include "bench/RichTextBench.h"
#include "document/ui/FPane.h"
#include "document/ui/FPaneStream.h"
#include "document/ui/FWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using P = tv::OStream::Pair;

constexpr int kLines = 5000;
constexpr int kBlock = 50;

const char* const kStyles[] = {"Element", "Construct", "Value"};

struct Line {
    QString label;   // the first cell, plain
    QString cells;   // the styled cells, TAB-led
    int style;       // which of kStyles
    bool tagged;
};

// The report's lines, made once outside the timing.
const std::vector<Line>& reportLines() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i)
            out.push_back({QStringLiteral("Row %1").arg(i),
                           QStringLiteral("\t%1\t%2\t%3").arg(i * 7 % 1000).arg(i % 13 * 0.25).arg(QStringLiteral("note")),
                           i % 3, i % 10 == 9});
        return out;
    }();
    return lines;
}

struct WindowTimes {
    double finalized;   // up to Finalize
    double laidOut;     // and what Finalize left for the showing
};

WindowTimes reportIntoWindow() {
    auto window = std::make_unique<tv::FWindow>();
    tv::FPane* pane = window->ftc();
    const auto t0 = Clock::now();
    tv::FPaneStream out(pane, QStringLiteral("-0"), 2000);
    out.ensureParagraphStyle(QStringLiteral("Heading"), {P(QStringLiteral("Size"), 14), P(QStringLiteral("Bold"), true),
                                                         P(QStringLiteral("Before"), 8)});
    for (int s = 0; s < 3; ++s)
        out.ensureCharacterStyle(QLatin1String(kStyles[s]),
                                 {P(QStringLiteral("Color"), fw::Variant::fromColor(0x204080u * (s + 1) & 0xFFFFFF))});
    for (int i = 0; i < kLines; ++i) {
        if (i % kBlock == 0) {
            out.WriteParagraph(QStringLiteral("Heading"), QStringLiteral("Block %1").arg(i / kBlock));
            out.Newln(3);
        }
        const Line& line = reportLines()[std::size_t(i)];
        if (line.tagged) {
            // As the console writes its prompts.
            out.Flush();
            pane->AppendText(QStringLiteral("k%1\\").arg(i) + line.label + line.cells + QLatin1Char('\r'),
                             QStringLiteral("Courier"), 10, QString(), fw::rgb(0, 0, 0), QStringLiteral("\\"));
            continue;
        }
        out.Write(line.label);
        out.write(line.cells, QLatin1String(kStyles[line.style]), QString());
        out.Writeln(QString());
    }
    out.Finalize();
    const auto t1 = Clock::now();
    // What showing the window would compose, draw and scroll first.
    pane->layOutPending();
    const auto t2 = Clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            std::chrono::duration<double, std::milli>(t2 - t0).count()};
}

double reportIntoTextEdit() {
    QTextEdit edit;
    const auto t0 = Clock::now();
    QTextCursor cursor(edit.document());
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    plain.setFontPointSize(10);
    QTextCharFormat heading = plain;
    heading.setFontPointSize(14);
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat styles[3];
    for (int s = 0; s < 3; ++s) {
        styles[s] = plain;
        styles[s].setForeground(QColor::fromRgb(0x204080u * (s + 1) & 0xFFFFFF));
    }
    QTextBlockFormat spaced;
    spaced.setTopMargin(8);
    const QTextBlockFormat normal;
    for (int i = 0; i < kLines; ++i) {
        if (i % kBlock == 0) {
            cursor.setBlockFormat(spaced);
            cursor.insertText(QStringLiteral("Block %1").arg(i / kBlock), heading);
            cursor.insertBlock(normal);
        }
        const Line& line = reportLines()[std::size_t(i)];
        cursor.insertText(line.label, plain);
        cursor.insertText(line.cells, line.tagged ? plain : styles[line.style]);
        cursor.insertBlock(normal);
    }
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    edit.document()->documentLayout()->documentSize();
    edit.ensureCursorVisible();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_DocumentReport(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    reportLines();
    double ours = 0, laidOut = 0, qt = 0;
    for (auto _ : state) {
        const WindowTimes t = reportIntoWindow();
        ours += t.finalized;
        laidOut += t.laidOut;
        qt += reportIntoTextEdit();
    }
    const double n = double(state.iterations());
    state.counters["ms"] = ours / n;
    state.counters["shown_ms"] = laidOut / n;
    state.counters["qt_ms"] = qt / n;
    state.counters["x_qt"] = qt > 0 ? ours / qt : 0;
    state.counters["x_qt_shown"] = qt > 0 ? laidOut / qt : 0;
}

} // namespace

BENCHMARK(BM_DocumentReport)->Unit(benchmark::kMillisecond)->Iterations(3);
