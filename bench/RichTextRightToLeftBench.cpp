// A right-to-left document against the same document in Latin letters, in
// one run: paragraphs of Hebrew sentences with years, Latin names and one
// bold word in each, cut from a text at places and lengths of their own (so
// that every line is reordered and cut into parts of two directions and
// several runs, and the lines differ as a real document's do), and their
// twin with every Hebrew letter replaced by a Latin one (the same runs,
// about the same lines, laid out in their own order). Measured with the Qt
// measurer and the installed fonts, at two lengths: 500 and 2,000
// paragraphs.
//
//   latin_layout_ms / rtl_layout_ms / x_layout   every paragraph composed
//       into lines and cut into pages, then each line placed as it is shown
//       (what drawing and the caret ask of a line first: its parts of one
//       direction measured), median of eleven rounds; target x_layout ≤ 1.5
//   latin_cold_layout_ms / rtl_cold_layout_ms / x_cold_layout   the first
//       layout of the process: beside the levels resolved the first time,
//       the font engine loads each letter's glyph the first time it is
//       measured (once a process, as a user's first document of a script)
//   latin_first_layout_ms / rtl_first_layout_ms / x_first_layout   the
//       first layout of a second document of the same text, where the
//       bidirectional algorithm resolves every paragraph (later rounds find
//       the levels of unchanged text)
//   latin_compose_ms / rtl_compose_ms   the composition alone, median
//   latin_paint_ms / rtl_paint_ms / x_paint   every page painted into one
//       612 × 792 picture, median of three rounds (beside the targets)
//   latin_key_ms / rtl_key_ms, latin_key_p99_ms / rtl_key_p99_ms /
//       x_key_p99   a key of the document's script typed into the control
//       (an 800 × 600 window) in the middle of the middle paragraph, with
//       the redraw the update tick then makes: 300 keys each, the two
//       controls taking turns 50 keys at a time so that both meet the
//       machine at one speed; target x_key_p99 ≤ 1.5
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RichTextBench.h"
#include "bench/RichTextOpen.h"
#include "framework/core/Graphics.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Window.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/ui/FormattedText.h"

namespace {

using tavrobench::median;
using tavrobench::millis;
using tavrobench::percentile;

// Every Hebrew letter as a Latin one (the same letter always the same).
QString latinTwin(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA)
            c = QChar(u'a' + (c.unicode() - 0x05D0) % 26);
    return out;
}

// The document's paragraphs: each a few sentences, cut from a text in two
// languages at a place and a length of its own (so that the lines differ as
// a real document's do), in three runs, the middle one a bold word.
void fill(const fw::Ref<tv::FTDocument>& doc, int paragraphs, bool hebrew) {
    const auto control = doc->parentControl();
    const QString text = QStringLiteral(
        "המשתתפים מתארים את הנושא דרך המושגים שלהם בשנת 2027 והרשת של Tavro מראה איך המושגים קשורים לאלמנטים "
        "שנשאלו עליהם בזמן שהמפה מסדרת אותם בשורות ובקשתות לפי 12 הרמות של הקבוצה ולפי מה שהם אמרו בראיון השני "
        "כל מושג נבדק מול 38 אלמנטים והניתוח של grid מציג את הקשרים ואת ההבדלים בין המשתתפים בכל אחד מהשלבים ");
    const QStringList bold{QStringLiteral("שנשאלו"), QStringLiteral("הקבוצה"), QStringLiteral("הניתוח"),
                           QStringLiteral("המפה")};
    doc->deleteAll();
    for (int i = 0; i < paragraphs; ++i) {
        auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
        p->clearItems(-1);
        const auto run = [&](const QString& t, bool isBold) {
            auto r = fw::Ref<tv::FTStyleRun>::make(control, hebrew ? t : latinTwin(t), true);
            r->setFont(QStringLiteral("DejaVu Sans"));
            r->setFontSize(11);
            r->bold = isBold;
            p->appendItem(r);
        };
        run(text.mid((i * 37) % 150, 60 + (i * 13) % 90) + QLatin1Char(' '), false);
        run(bold[i % bold.size()], true);
        run(QLatin1Char(' ') + text.mid((i * 53) % 170, 90 + (i * 7) % 80) + QString::number(i), false);
        p->updatePositions(true);
    }
    doc->markAllParagraphsDirty();
    doc->compose();
}

// Composed afresh.
double composeOnly(tv::FTDocument& doc) {
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
        doc.getParagraph(i)->makeDirty();
    return millis([&] { doc.compose(); });
}

// Composed afresh, then every line placed as shown.
double layOut(tv::FTDocument& doc) {
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
        doc.getParagraph(i)->makeDirty();
    return millis([&] {
        doc.compose();
        double sum = 0;
        for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
            const auto p = doc.getParagraph(i);
            for (std::int64_t j = 0; j < p->getLineCount(); ++j)
                sum += p->getLine(j)->getWidth(1.0);
        }
        benchmark::DoNotOptimize(sum);
    });
}

double paintAll(tv::FTDocument& doc, QImage& image) {
    return millis([&] {
        for (std::int64_t k = 0; k < doc.getNumberOfPages(); ++k) {
            image.fill(Qt::white);
            fw::Graphics g(&image);
            doc.drawPage(g, k, false, 1);
        }
    });
}

// A control in a window of its own holding the document, the caret in the
// middle of its middle paragraph, the display drawn.
struct TypingInTheMiddle {
    fw::Window window{fw::WindowKind::Document, tavrobench::kControlWidth, tavrobench::kControlHeight};
    tv::FormattedText* control = nullptr;
    fw::Ref<tv::FTParagraph> middle;
    std::int64_t lengthBefore = 0;
    bool hebrew = false;

    TypingInTheMiddle(int paragraphs, bool inHebrew) : hebrew(inHebrew) {
        control = window.add<tv::FormattedText>(QStringLiteral("Text"), 0, 0, tavrobench::kControlWidth,
                                                tavrobench::kControlHeight);
        window.showWindow();
        control->open();
        const auto doc = control->getDoc();
        fill(doc, paragraphs, hebrew);
        middle = doc->getParagraph(doc->getParagraphCount() / 2);
        lengthBefore = middle->getLength();
        doc->setInsertionPoint(middle, lengthBefore / 2, true);
        control->scrollToCaret();
        control->updateDisplay(true, true);
    }
    ~TypingInTheMiddle() { control->closeControl(); }
    TypingInTheMiddle(const TypingInTheMiddle&) = delete;
    TypingInTheMiddle& operator=(const TypingInTheMiddle&) = delete;

    // Keys from to to, each with its redraw, timed: a letter of the
    // document's own script.
    void type(int from, int to, std::vector<double>& times) {
        control->setFocus();
        for (int k = from; k < to; ++k) {
            const QString text(hebrew ? QChar(char16_t(0x05D0 + k % 27)) : QChar(u'a' + k % 26));
            times.push_back(millis([&] {
                tavrobench::pressKey(control, Qt::Key_unknown, text);
                control->updateDraw();
                control->repaint();
            }));
        }
    }
};

// "latin_<what>_ms", "rtl_<what>_ms" and their ratio "x_<what>".
void beside(benchmark::State& state, const std::string& what, double latin, double rtl) {
    state.counters["latin_" + what + "_ms"] = latin;
    state.counters["rtl_" + what + "_ms"] = rtl;
    state.counters["x_" + what] = latin > 0 ? rtl / latin : 0;
}

void BM_RichTextRightToLeft(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    const int paragraphs = int(state.range(0));
    double latinCold = 0, rtlCold = 0, latinFirst = 0, rtlFirst = 0;
    std::vector<double> latinCompose, rtlCompose, latinLayout, rtlLayout, latinPaint, rtlPaint, latinKeys, rtlKeys;
    QImage image(612, 792, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        {
            auto latinCold0 = tv::HeadlessTextControl::make(), rtlCold0 = tv::HeadlessTextControl::make();
            latinCold0->mode = rtlCold0->mode = tv::FormattedTextInterface::ViewMode::Page;
            fill(latinCold0->getDoc(), paragraphs, false);
            fill(rtlCold0->getDoc(), paragraphs, true);
            latinCold = layOut(*latinCold0->getDoc());
            rtlCold = layOut(*rtlCold0->getDoc());
        }
        auto latinControl = tv::HeadlessTextControl::make(), rtlControl = tv::HeadlessTextControl::make();
        latinControl->mode = rtlControl->mode = tv::FormattedTextInterface::ViewMode::Page;
        fill(latinControl->getDoc(), paragraphs, false);
        fill(rtlControl->getDoc(), paragraphs, true);
        auto& latin = *latinControl->getDoc();
        auto& rtl = *rtlControl->getDoc();
        for (int round = 0; round < 11; ++round) {
            latinLayout.push_back(layOut(latin));
            rtlLayout.push_back(layOut(rtl));
            latinCompose.push_back(composeOnly(latin));
            rtlCompose.push_back(composeOnly(rtl));
            if (round == 0)
                latinFirst = latinLayout.back(), rtlFirst = rtlLayout.back();
        }
        for (int round = 0; round < 3; ++round) {
            latinPaint.push_back(paintAll(latin, image));
            rtlPaint.push_back(paintAll(rtl, image));
        }
        constexpr int kTurn = 50, kTurns = 6;
        TypingInTheMiddle latinTyping(paragraphs, false), rtlTyping(paragraphs, true);
        for (int turn = 0; turn < kTurns; ++turn) {
            latinTyping.type(turn * kTurn, (turn + 1) * kTurn, latinKeys);
            rtlTyping.type(turn * kTurn, (turn + 1) * kTurn, rtlKeys);
        }
        if (latinTyping.middle->getLength() != latinTyping.lengthBefore + kTurn * kTurns
            || rtlTyping.middle->getLength() != rtlTyping.lengthBefore + kTurn * kTurns) {
            state.SkipWithError("a control did not take every key");
            return;
        }
        state.counters["latin_pages"] = double(latin.getNumberOfPages());
        state.counters["rtl_pages"] = double(rtl.getNumberOfPages());
    }
    beside(state, "layout", median(latinLayout), median(rtlLayout));
    beside(state, "cold_layout", latinCold, rtlCold);
    beside(state, "first_layout", latinFirst, rtlFirst);
    state.counters["latin_compose_ms"] = median(latinCompose);
    state.counters["rtl_compose_ms"] = median(rtlCompose);
    beside(state, "paint", median(latinPaint), median(rtlPaint));
    beside(state, "key_p99", percentile(latinKeys, 0.99), percentile(rtlKeys, 0.99));
    state.counters["latin_key_ms"] = median(latinKeys);
    state.counters["rtl_key_ms"] = median(rtlKeys);
}

} // namespace

BENCHMARK(BM_RichTextRightToLeft)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
