// The style update the style panel runs after a character style was
// deleted: every run and tab of the style drops it and takes its
// paragraph's fallback look (FDocument::updateStyleRunStyles with the new
// id 0), over documents of 2,000 and 4,000 paragraphs of six styled runs
// and a tab each, in two paragraph styles. The runs are given the style
// again between samples, outside the timing.
//
// BM_StyleRunUpdate  ms_2000, ms_4000: milliseconds per pass; x_4000: the
//                    larger's time over the smaller's. Targets: both under
//                    50 ms, x_4000 at most 2.2 (linear in the paragraphs).
// Nothing here reads a file, so there is no first-open figure.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "document/FDocument.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTStyled.h"
#include "richtext/items/FTTab.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kStyle = 7;

struct StyledDocument {
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FDocument> doc = fw::Ref<tv::FDocument>::make();

    explicit StyledDocument(int paragraphs) {
        control->document = doc;
        doc->Constructor(control);
        doc->init();
        auto heading = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
        heading->setBold(true);
        heading->setFontSize(14);
        heading->setId(20);
        doc->addParagraphStyle(heading);
        auto note = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Note"));
        note->setItalic(true);
        note->setId(kStyle);
        doc->addCharacterStyle(note);
        for (int i = 0; i < paragraphs; ++i) {
            const auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
            p->clearItems(-1);
            for (int k = 0; k < 6; ++k) {
                p->addObjectFast(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("words of run %1 ").arg(k), true));
                if (k == 1)
                    p->addObjectFast(fw::Ref<tv::FTTab>::make(control, true));
            }
            p->updatePositions(true);
            if (i % 5 == 0)
                p->setParagraphStyle(20, true);
        }
        restyle();
    }

    void restyle() {
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            for (const auto& item : doc->getParagraph(i)->items())
                if (auto* s = dynamic_cast<tv::FTStyled*>(item.get()))
                    s->setCharacterStyle(kStyle);
    }

    double pass() {
        restyle();
        const auto t0 = Clock::now();
        doc->updateStyleRunStyles(kStyle, 0);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
};

void BM_StyleRunUpdate(benchmark::State& state) {
    tavrobench::ensureApplication();
    StyledDocument small(2000), large(4000);
    double a = 0, b = 0;
    for (auto _ : state) {
        a += small.pass();
        b += large.pass();
    }
    const double n = double(state.iterations());
    state.counters["ms_2000"] = a / n;
    state.counters["ms_4000"] = b / n;
    state.counters["x_4000"] = a > 0 ? b / a : 0;
}

} // namespace

BENCHMARK(BM_StyleRunUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);
