// The document window's style panel over long selections.
//
// BM_StylePanelRefresh  the refresh after Select All (UpdateControls, which
//                       gathers the selection's common format from the
//                       selected span's paragraphs) over 2,000 and 4,000
//                       paragraphs of three runs (mixed bold and sizes),
//                       beside FTDocument::getSegment of the same span.
//                       refresh_2000_ms, segment_2000_ms, x_segment_2000,
//                       refresh_4000_ms, x_4000 (4,000 over 2,000).
//                       Targets: x_segment_2000 at most 2, refresh_2000_ms
//                       under 50, x_4000 at most 2.2.
// BM_StylePanelUpdate   Update of a paragraph style used by every second of
//                       2,000 paragraphs (DoUpdate), then its Undo and Redo,
//                       beside two getXML of the span and one
//                       updateParagraphStyles. update_ms, undo_redo_ms,
//                       reference_ms, x_reference (Update over the
//                       reference), x_undo_redo (Undo and Redo over the
//                       reference). Targets: x_reference and x_undo_redo at
//                       most 1.5.
// BM_StylePanelDelete   Delete of a paragraph style used by every second of
//                       2,000 and of 4,000 paragraphs (DoDelete), then its
//                       Undo and Redo, beside two getXML of the span and
//                       one updateParagraphStyles to the default style. For each size N:
//                       delete_N_ms, undo_redo_N_ms, reference_N_ms,
//                       x_reference_N (Delete over the reference),
//                       x_undo_redo_N (Undo and Redo over the reference);
//                       x_4000 and x_4000_undo_redo (4,000 over 2,000).
//                       Targets: x_reference_N and x_undo_redo_N at most
//                       1.5, x_4000 at most 2.2.
// Update and Delete give each figure as the median of its rounds, the same
// statistic on both sides, so that one round disturbed by the machine moves
// neither side.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextField.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTSegment.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct PanelDocument {
    std::unique_ptr<tv::FWindow> window = std::make_unique<tv::FWindow>();
    tv::FPane* pane = window->ftc();
    fw::Ref<tv::FDocument> doc = pane->getDoc();

    explicit PanelDocument(int paragraphs) {
        const auto control = pane->link();
        for (int i = 0; i < paragraphs; ++i) {
            const auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
            p->clearItems(-1);
            for (int k = 0; k < 3; ++k) {
                auto run = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("words of run %1 ").arg(k), true);
                run->bold = k == 0;
                run->setFontSize(k == 2 ? 14 : 12);
                p->addObjectFast(run);
            }
            p->updatePositions(true);
        }
        pane->updateFull();
    }
    double refresh() {
        pane->editSelectAllAction();
        const auto t0 = Clock::now();
        window->ccStyl()->UpdateControls();
        return since(t0);
    }
    double segment() {
        pane->editSelectAllAction();
        fw::Ref<tv::FTInsertionOffset> start, end;
        doc->getSelectionRange(start, end);
        const auto t0 = Clock::now();
        const auto s = doc->getSegment(start.get(), end.get());
        benchmark::DoNotOptimize(s.get());
        return since(t0);
    }
};

void BM_StylePanelRefresh(benchmark::State& state) {
    tavrobench::ensureApplication();
    PanelDocument small(2000), large(4000);
    double refresh2 = 0, segment2 = 0, refresh4 = 0;
    for (auto _ : state) {
        segment2 = small.segment();
        refresh2 = small.refresh();
        refresh4 = large.refresh();
    }
    state.counters["refresh_2000_ms"] = refresh2;
    state.counters["segment_2000_ms"] = segment2;
    state.counters["x_segment_2000"] = refresh2 / segment2;
    state.counters["refresh_4000_ms"] = refresh4;
    state.counters["x_4000"] = refresh4 / refresh2;
}
BENCHMARK(BM_StylePanelRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StylePanelUpdate(benchmark::State& state) {
    tavrobench::ensureApplication();
    constexpr std::int64_t kQuote = 30;
    PanelDocument doc(2000);
    auto quote = fw::Ref<tv::FTParagraphStyle>::make(doc.pane->link(), QStringLiteral("Quote"));
    quote->setId(kQuote);
    quote->setLeftMargin(0.5);
    doc.doc->addParagraphStyle(quote);
    for (std::int64_t i = 0; i < doc.doc->getParagraphCount(); i += 2)
        doc.doc->getParagraph(i)->setParagraphStyle(kQuote, true);
    tv::ccStyles* panel = doc.window->ccStyl();
    doc.window->SplitSet(2);
    std::vector<double> update, undoRedo, reference;
    int round = 0;
    for (auto _ : state) {
        fw::Ref<tv::FTInsertionOffset> start, end;
        doc.doc->checkParagraphStyles(kQuote, start, end);
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(doc.doc->getXML(*start, *end));
        doc.doc->updateParagraphStyles(kQuote, -1);
        benchmark::DoNotOptimize(doc.doc->getXML(*start, *end));
        reference.push_back(since(t0));

        panel->SetupParaStyleMenu(QStringLiteral("Quote"));
        panel->setupStyleEditor();
        // A change of the left margin, so that the update has work to do.
        panel->leftTxt->setText(QString::number(36 + (++round % 2) * 9));
        t0 = Clock::now();
        panel->DoUpdate();
        update.push_back(since(t0));
        t0 = Clock::now();
        doc.pane->getUndoManager()->undo();
        doc.pane->getUndoManager()->redo();
        undoRedo.push_back(since(t0));
    }
    const double u = tavrobench::median(update), ur = tavrobench::median(undoRedo),
                 r = tavrobench::median(reference);
    state.counters["update_ms"] = u;
    state.counters["undo_redo_ms"] = ur;
    state.counters["reference_ms"] = r;
    state.counters["x_reference"] = u / r;
    state.counters["x_undo_redo"] = ur / r;
}
BENCHMARK(BM_StylePanelUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);

// A document whose every second paragraph has the paragraph style "Quote",
// with the panel's style editor open.
struct QuotedDocument : PanelDocument {
    static constexpr std::int64_t kQuote = 30;
    tv::ccStyles* panel = window->ccStyl();

    explicit QuotedDocument(int paragraphs) : PanelDocument(paragraphs) {
        auto quote = fw::Ref<tv::FTParagraphStyle>::make(pane->link(), QStringLiteral("Quote"));
        quote->setId(kQuote);
        quote->setLeftMargin(0.5);
        doc->addParagraphStyle(quote);
        quoteEverySecond();
        window->SplitSet(2);
    }
    void quoteEverySecond() {
        for (std::int64_t i = 0; i < doc->getParagraphCount(); i += 2)
            doc->getParagraph(i)->setParagraphStyle(kQuote, true);
    }
    // The work the deletion cannot do without: the span's XML before and
    // after the paragraphs moved to the default style (and back, untimed).
    double reference() {
        fw::Ref<tv::FTInsertionOffset> start, end;
        doc->checkParagraphStyles(kQuote, start, end);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(doc->getXML(*start, *end));
        doc->updateParagraphStyles(kQuote, 0);
        benchmark::DoNotOptimize(doc->getXML(*start, *end));
        const double spent = since(t0);
        quoteEverySecond();
        return spent;
    }
    // Delete, then Undo and Redo; the style is back afterwards, and the
    // round's steps are dropped untimed. Kept, the undone delete would wait
    // on the redo stack with its copies of every restyled paragraph, and
    // the next round's delete would free them inside its timing: work of
    // the round before, which neither the first round nor the reference
    // does.
    std::pair<double, double> deleteUndoRedo() {
        panel->SetupParaStyleMenu(QStringLiteral("Quote"));
        panel->setupStyleEditor();
        auto t0 = Clock::now();
        panel->DoDelete();
        const double deleted = since(t0);
        t0 = Clock::now();
        pane->getUndoManager()->undo();
        pane->getUndoManager()->redo();
        const double undoRedo = since(t0);
        pane->getUndoManager()->undo();
        pane->getUndoManager()->clear();
        return {deleted, undoRedo};
    }
};

void BM_StylePanelDelete(benchmark::State& state) {
    tavrobench::ensureApplication();
    QuotedDocument small(2000), large(4000);
    std::vector<double> references[2], deletes[2], undoRedos[2];
    for (auto _ : state) {
        int k = 0;
        for (QuotedDocument* d : {&small, &large}) {
            references[k].push_back(d->reference());
            const auto [del, ur] = d->deleteUndoRedo();
            deletes[k].push_back(del);
            undoRedos[k].push_back(ur);
            ++k;
        }
    }
    double reference[2], deleted[2], undoRedo[2];
    for (int k = 0; k < 2; ++k) {
        reference[k] = tavrobench::median(references[k]);
        deleted[k] = tavrobench::median(deletes[k]);
        undoRedo[k] = tavrobench::median(undoRedos[k]);
    }
    for (int k = 0; k < 2; ++k) {
        const std::string n = k == 0 ? "2000" : "4000";
        state.counters["delete_" + n + "_ms"] = deleted[k];
        state.counters["undo_redo_" + n + "_ms"] = undoRedo[k];
        state.counters["reference_" + n + "_ms"] = reference[k];
        state.counters["x_reference_" + n] = deleted[k] / reference[k];
        state.counters["x_undo_redo_" + n] = undoRedo[k] / reference[k];
    }
    state.counters["x_4000"] = deleted[1] / deleted[0];
    state.counters["x_4000_undo_redo"] = undoRedo[1] / undoRedo[0];
}
BENCHMARK(BM_StylePanelDelete)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
