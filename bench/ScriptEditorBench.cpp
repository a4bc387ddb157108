// The script window with a long script: opening it, typing into it, the
// indent timer's walk and a long run through the pane's Execute.
//
//   open_ms (cold, the first window) / open_warm_ms   a 5,000-line script put
//       into a new window up to its first page composed and painted
//       offscreen; qt_open_ms: QPlainTextEdit::setPlainText with a
//       QSyntaxHighlighter of the same expression, painted; x_qt_open:
//       open_warm_ms / qt_open_ms (target: 2 or less)
//   key_ms   one character typed on line 2,500 up to the next update, median
//       of 200 (target: under 2)
//   walk_ms   the indent timer's walk over the 5,000 unchanged lines
//       (target: under 2)
//   run_ms / bare_ms   10^7 additions through the pane's Execute (the stop
//       box's poll hook on) and through a bare engine; x_bare: their ratio
//       (target: 1.05 or less)
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>

#include "bench/BenchApplication.h"
#include "bench/BenchFolders.h"
#include "bench/BenchRatio.h"
#include "framework/script/TavroScript.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "script/FSWindow.h"
#include "script/ScriptRunning.h"
#include "util/Settings.h"

namespace {

constexpr int kLines = 5000;

QString longScript() {
    QString text;
    for (int i = 0; i < kLines / 5; ++i)
        text += QStringLiteral("For i = 1 To %1\n  If i > 2 Then\n    x = \"text\" + Str(i * 1.5) ' note\n  End If\n"
                               "Next\n")
                    .arg(i);
    return text;
}

double secondsOf(const std::function<void()>& f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return double(clock.nsecsElapsed()) / 1e9;
}

class Colours : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        static const QRegularExpression re(
            QStringLiteral("rem(\\s.*|$)|('|//)(.*$)|\".*?(\"|$)|((\\.\\d+)|(\\d+(\\.\\d*)?))|[#|\\w]+|.+?"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        QTextCharFormat f;
        auto it = re.globalMatch(text);
        int n = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            f.setForeground(QColor::fromRgb(QRgb(0x100000 * (n++ % 7))));
            setFormat(int(m.capturedStart()), int(m.capturedLength()), f);
        }
    }
};

struct Folders {
    QTemporaryDir tmp;
    Folders() {
        tavrobench::ensureApplication();
        tavrobench::useFoldersIn(tv::AppSettings(), tmp.path());
    }
};

double openOnce(const QString& text, tv::FSWindow*& out) {
    return secondsOf([&] {
        out = new tv::FSWindow;
        out->ftc()->setText(text);
        out->ftc()->repaint();
    });
}

void BM_ScriptEditorOpen(benchmark::State& state) {
    const Folders folders;
    const QString text = longScript();
    double cold = 0, warm = 0, qt = 0;
    bool first = true;
    for (auto _ : state) {
        tv::FSWindow* w = nullptr;
        const double s = openOnce(text, w);
        (first ? cold : warm) = s;
        if (first) {
            delete w;
            openOnce(text, w);
            warm = secondsOf([&] {
                w->ftc()->setText(text);
                w->ftc()->repaint();
            });
        }
        first = false;
        w->ftc()->HoldText();
        delete w;
        qt = secondsOf([&] {
            QPlainTextEdit edit;
            edit.resize(630, 810);
            Colours colours(edit.document());
            edit.setPlainText(text);
            edit.show();
            edit.repaint();
        });
    }
    state.counters["open_ms"] = cold * 1000;
    state.counters["open_warm_ms"] = warm * 1000;
    state.counters["qt_open_ms"] = qt * 1000;
    state.counters["x_qt_open"] = warm / qt;
}
BENCHMARK(BM_ScriptEditorOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ScriptEditorTypingAndWalk(benchmark::State& state) {
    const Folders folders;
    const QString text = longScript();
    std::vector<double> keys;
    double walk = 0;
    for (auto _ : state) {
        auto* w = new tv::FSWindow;
        tv::FSPane* pane = w->ftc();
        pane->setText(text);
        pane->updateFull();
        pane->setInsertionPoint(std::int64_t(2500), 0, true);
        for (int i = 0; i < 200; ++i) {
            keys.push_back(secondsOf([&] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QApplication::sendEvent(pane, &press);
                pane->updateDraw();
            }));
        }
        walk = secondsOf([&] { pane->indentAllLines(); });
        pane->HoldText();
        delete w;
    }
    std::sort(keys.begin(), keys.end());
    state.counters["key_ms"] = keys[keys.size() / 2] * 1000;
    state.counters["walk_ms"] = walk * 1000;
}
BENCHMARK(BM_ScriptEditorTypingAndWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ScriptEditorExecute(benchmark::State& state) {
    const Folders folders;
    const QString source = QStringLiteral("Dim s As Integer\nDim i As Integer\nFor i = 1 To 10000000\n  s = s + i\nNext");
    tavrobench::againstReference(
        state, "bare",
        [&] {
            auto engine = std::make_shared<fw::script::TavroScript>();
            engine->setSource(source);
            return secondsOf([&] { engine->run(); });
        },
        "run", [&] { return secondsOf([&] { tv::RunScriptStoppably(QStringLiteral("bench"), source); }); });
}
BENCHMARK(BM_ScriptEditorExecute)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
