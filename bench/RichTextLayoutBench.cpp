// The rich-text layout against Qt's QTextDocument on the same generated
// document of about 200 Letter pages (bench/RichTextKit.h), measured with
// the Qt measurer and the installed fonts (skipped, with a message, when a
// family of the fixed list is missing). Medians of five rounds, the first
// round (cold: nothing measured yet in this process) reported apart:
//   compose_ms / qt_compose_ms / x_compose   every paragraph composed into
//       lines and cut into pages, against a full fresh layout of Qt's
//       document (documentSize() after marking all of it dirty);
//       target x_compose ≤ 1.0
//   paint_ms / qt_paint_ms / x_paint   all pages painted into one reused
//       612 × 792 ARGB32 picture, against QTextDocument's drawing page by
//       page into the same picture; target ≤ 1.0
//   key_ms / qt_key_ms   one character typed into a paragraph on page 100
//       (the document's middle): that paragraph composed again and, its
//       height kept, the pages from two before to two after it rebuilt;
//       target under 2 ms, Qt's time for the same insertion beside it
//   key_paragraphs   the paragraphs that keystroke composed into lines
//       (target 1: only the changed one)
//   page_ms / qt_page_ms / x_page   page 100 drawn into a 612 × 792 display
//       as the control draws it (FTDocument::draw in page view: the page
//       painted into the clipping page, then copied onto the display),
//       against QTextDocument drawing that page (its layout's draw clipped
//       to the page, what drawContents does) into the same picture
//   pages / qt_pages / x_pages   the page counts (within 5 %)
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RichTextBench.h"
#include "framework/core/Graphics.h"
#include "framework/core/ShapedTexts.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"

namespace {

using tavrobench::median;
using tavrobench::millis;

void BM_RichTextLayout(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    fw::QtTextMetrics::forget();
    auto control = tavrobench::generatedDocument(145);   // about 200 pages
    auto doc = control->getDoc();
    auto q = tavrobench::qtTwin(*doc);
    std::vector<double> compose, qtCompose, paint, qtPaint, paintCpu, qtPaintCpu, unshapedPaint, unshapedPaintCpu, onePage, qtOnePage, key, qtKey, keyParagraphs;
    double firstCompose = 0, firstQtCompose = 0, firstPaint = 0, firstQtPaint = 0;
    QImage image(612, 792, QImage::Format_ARGB32);
    // The control's display picture is premultiplied, as the clipping page is.
    QImage display(612, 792, QImage::Format_ARGB32_Premultiplied);
    constexpr int kRounds = 5;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
                doc->getParagraph(i)->makeDirty();
            compose.push_back(millis([&] { doc->compose(); }));
            qtCompose.push_back(millis([&] {
                q->markContentsDirty(0, q->characterCount());
                benchmark::DoNotOptimize(q->documentLayout()->documentSize());
            }));
            if (round == 0)
                firstCompose = compose.back(), firstQtCompose = qtCompose.back();
            const auto paintAll = [&] {
                for (std::int64_t k = 0; k < doc->getNumberOfPages(); ++k) {
                    image.fill(Qt::white);
                    fw::Graphics g(&image);
                    doc->drawPage(g, k, false, 1);
                }
            };
            const auto ours = tavrobench::timed(paintAll);
            const auto theirs = tavrobench::timed([&] {
                for (int k = 0; k < q->pageCount(); ++k) {
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    tavrobench::drawQtPage(*q, painter, k, 72, 72);
                }
            });
            // The same pages with every text shaped as it is drawn, as
            // before runs kept their glyphs.
            fw::ShapedTexts::setEnabled(false);
            const auto unshaped = tavrobench::timed(paintAll);
            fw::ShapedTexts::setEnabled(true);
            unshapedPaint.push_back(unshaped.wall);
            unshapedPaintCpu.push_back(unshaped.cpu);
            paint.push_back(ours.wall);
            paintCpu.push_back(ours.cpu);
            qtPaint.push_back(theirs.wall);
            qtPaintCpu.push_back(theirs.cpu);
            if (round == 0)
                firstPaint = paint.back(), firstQtPaint = qtPaint.back();
            // Page 100 on the display, as the control draws it.
            doc->adjustClippingPage();
            onePage.push_back(millis([&] {
                display.fill(Qt::white);
                fw::Graphics g(&display);
                control->display = &g;
                doc->draw(0, -doc->getPageTop(100, 1.0), 600);
                control->display = nullptr;
            }));
            qtOnePage.push_back(millis([&] {
                display.fill(Qt::white);
                QPainter painter(&display);
                tavrobench::drawQtPage(*q, painter, 100, 72, 72);
            }));
            // A character typed in the middle of a paragraph on page 100.
            const auto p = tavrobench::paragraphStartingOnPage(*doc, 100);
            if (!p) {
                state.SkipWithError("no paragraph starts on page 100");
                return;
            }
            const auto offset = p->getLength() / 2;
            const auto composedBefore = doc->composedParagraphCount();
            key.push_back(millis([&] {
                p->updatePositions(false);
                p->insertString(offset, QStringLiteral("x"));
                doc->compose();
            }));
            keyParagraphs.push_back(double(doc->composedParagraphCount() - composedBefore));
            const QTextBlock block = q->findBlockByNumber(int(p->getAbsoluteIndex()));
            qtKey.push_back(millis([&] {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + int(offset));
                cursor.insertText(QStringLiteral("x"));
                benchmark::DoNotOptimize(q->documentLayout()->documentSize());
            }));
        }
    }
    const double c = median(compose), qc = median(qtCompose), pt = median(paint), qp = median(qtPaint);
    state.counters["compose_ms"] = c;
    state.counters["qt_compose_ms"] = qc;
    state.counters["x_compose"] = qc > 0 ? c / qc : 0;
    state.counters["first_compose_ms"] = firstCompose;
    state.counters["x_first_compose"] = firstQtCompose > 0 ? firstCompose / firstQtCompose : 0;
    state.counters["paint_ms"] = pt;
    state.counters["qt_paint_ms"] = qp;
    state.counters["x_paint"] = qp > 0 ? pt / qp : 0;
    const double ptc = median(paintCpu), qpc = median(qtPaintCpu);
    state.counters["paint_cpu_ms"] = ptc;
    state.counters["qt_paint_cpu_ms"] = qpc;
    state.counters["x_paint_cpu"] = qpc > 0 ? ptc / qpc : 0;
    const double up = median(unshapedPaint), upc = median(unshapedPaintCpu);
    state.counters["unshaped_paint_ms"] = up;
    state.counters["x_unshaped_paint"] = qp > 0 ? up / qp : 0;
    state.counters["x_unshaped_paint_cpu"] = qpc > 0 ? upc / qpc : 0;
    state.counters["first_paint_ms"] = firstPaint;
    state.counters["x_first_paint"] = firstQtPaint > 0 ? firstPaint / firstQtPaint : 0;
    const double op = median(onePage), qop = median(qtOnePage);
    state.counters["page_ms"] = op;
    state.counters["qt_page_ms"] = qop;
    state.counters["x_page"] = qop > 0 ? op / qop : 0;
    state.counters["key_ms"] = median(key);
    state.counters["qt_key_ms"] = median(qtKey);
    state.counters["key_paragraphs"] = median(keyParagraphs);
    state.counters["shapes_mb"] = double(fw::ShapedTexts::totalBytes()) / (1 << 20);
    state.counters["pages"] = double(doc->getNumberOfPages());
    state.counters["qt_pages"] = double(q->pageCount());
    state.counters["x_pages"] = q->pageCount() > 0 ? double(doc->getNumberOfPages()) / q->pageCount() : 0;
}

} // namespace

BENCHMARK(BM_RichTextLayout)->Unit(benchmark::kMillisecond)->Iterations(1);
