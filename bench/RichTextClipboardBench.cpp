// Copy and Paste of a whole generated document, sized from what the drawn
// control's Copy writes of a sample to about 5 MB of document XML (the sizes
// of the three forms copied are in xml_mb, rtf_mb and text_mb), through
// the Edit menu's actions of the drawn control, against QTextEdit copying and
// pasting the same text and formats (bench/RichTextKit.h's Qt twin); both in
// an offscreen window of 800 × 600, with the process's own clipboard.
//
//   copy_ms / qt_copy_ms / x_copy   median of three: the whole document
//       selected and copied in three forms (document XML, RTF, plain text),
//       against QTextEdit's copy (HTML and plain text); target copy_ms < 2000
//       (QTextEdit's copy keeps a copy of the selected text and formats and
//       makes its HTML only when a reader asks; the drawn control's copy
//       writes the document XML and the text at once, because the host's
//       tag event and custom objects are asked at the moment of Copy, and
//       leaves the RTF's writing and the UTF-8 of the forms to the reader)
//   read_ms / qt_read_ms / x_read   median of three: the same copy and then
//       every form read off the clipboard as a paste or another program
//       would read it (ours: document XML, RTF, text; QTextEdit's: HTML,
//       text), so both sides count the making of their forms alike
//   xml_ms / rtf_ms / text_ms   median of three: each form of that copy
//       made alone from the same selection (the document XML, the RTF with
//       the page's margins, the plain text with line feeds), to show where
//       the copy's time goes
//   paste_ms / qt_paste_ms / x_paste   median of three: that clipboard pasted
//       into an empty control (the document XML read, the undo step
//       recorded, laid out and drawn), against QTextEdit pasting its own copy
//       into an empty QTextEdit; target paste_ms < 2000
//   xml_mb, rtf_mb, text_mb   the sizes of the three forms copied
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

#include "bench/BenchChild.h"
#include "bench/RichTextBench.h"
#include "bench/RichTextOpen.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Window.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/ui/FormattedText.h"

namespace {

using tavrobench::median;
using tavrobench::millis;

constexpr double kTargetBytes = 5.0 * 1024 * 1024;

// An opened, drawn control of the window's size holding the XML (or nothing).
struct ShownControl {
    std::unique_ptr<fw::Window> window = std::make_unique<fw::Window>(
        fw::WindowKind::Document, tavrobench::kControlWidth, tavrobench::kControlHeight);
    tv::FormattedText* control = nullptr;

    explicit ShownControl(const QString& xml) {
        control = window->add<tv::FormattedText>(QStringLiteral("Text"), 0, 0, tavrobench::kControlWidth,
                                                 tavrobench::kControlHeight);
        window->showWindow();
        control->open();
        if (!xml.isEmpty())
            control->getDoc()->setXML(xml);
        control->updateDisplay(true, true);
    }
    ~ShownControl() { control->closeControl(); }
};

double megabytes(qsizetype bytes) { return double(bytes) / (1024 * 1024); }

void BM_RichTextClipboard(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    // The generated document sized from a sample to about 5 MB of the XML
    // that Copy writes of it.
    const int samplePages = 20;
    double sampleSize = 0;
    {
        ShownControl sample(tavrobench::generatedDocument(samplePages)->getDoc()->getXML());
        sample.control->editSelectAllAction();
        sample.control->editCopyAction();
        if (const QMimeData* m = QGuiApplication::clipboard()->mimeData())
            sampleSize = double(m->data(QStringLiteral("application/x-tavro-FTCx")).size());
    }
    if (sampleSize <= 0) {
        state.SkipWithError("the sample's copy put no document XML on the clipboard");
        return;
    }
    const int pages = std::max(1, int(samplePages * kTargetBytes / sampleSize));
    const auto generated = tavrobench::generatedDocument(pages);
    const QString xml = generated->getDoc()->getXML();
    const auto twin = tavrobench::qtTwin(*generated->getDoc());

    std::vector<double> copy, paste, qtCopy, qtPaste, xmlForm, rtfForm, textForm, read, qtRead;
    // Every form the clipboard holds of those named, read as a reader reads it.
    const auto readForms = [](const QStringList& types) {
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        qsizetype bytes = 0;
        for (const QString& type : types)
            bytes += m ? m->data(type).size() : 0;
        if (m)
            bytes += m->text().size();
        benchmark::DoNotOptimize(bytes);
    };
    const QStringList ourForms{QStringLiteral("application/x-tavro-FTCx"), QStringLiteral("text/rtf")};
    const QStringList qtForms{QStringLiteral("text/html")};
    double xmlMb = 0, rtfMb = 0, textMb = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            ShownControl from(xml);
            from.control->editSelectAllAction();
            copy.push_back(millis([&] { from.control->editCopyAction(); }));
            {
                const auto d = from.control->getDoc();
                fw::Ref<tv::FTInsertionOffset> start, end;
                d->getSelectionRange(start, end);
                const auto page = from.control->pageMargins();
                xmlForm.push_back(millis([&] { benchmark::DoNotOptimize(d->getXML(*start, *end).toUtf8()); }));
                rtfForm.push_back(millis([&] { benchmark::DoNotOptimize(d->getRTF(*start, *end, page).toUtf8()); }));
                textForm.push_back(millis([&] {
                    benchmark::DoNotOptimize(tv::FormattedText::clipboardText(d->getText(*start, *end)));
                }));
            }
            {
                from.control->editSelectAllAction();
                read.push_back(millis([&] {
                    from.control->editCopyAction();
                    readForms(ourForms);
                }));
            }
            const QMimeData* m = QGuiApplication::clipboard()->mimeData();
            if (!m || !m->hasFormat(QStringLiteral("application/x-tavro-FTCx"))) {
                state.SkipWithError("the copy put no document XML on the clipboard");
                return;
            }
            xmlMb = megabytes(m->data(QStringLiteral("application/x-tavro-FTCx")).size());
            rtfMb = megabytes(m->data(QStringLiteral("text/rtf")).size());
            textMb = megabytes(m->text().toUtf8().size());
            ShownControl to({});
            paste.push_back(millis([&] { to.control->editPasteAction(); }));
            if (to.control->getDoc()->getParagraphCount() < generated->getDoc()->getParagraphCount()) {
                state.SkipWithError("the paste did not bring every paragraph");
                return;
            }

            QTextEdit qtFrom;
            qtFrom.resize(tavrobench::kControlWidth, tavrobench::kControlHeight);
            qtFrom.setDocument(twin->clone(&qtFrom));
            qtFrom.show();
            qtFrom.selectAll();
            qtCopy.push_back(millis([&] { qtFrom.copy(); }));
            qtRead.push_back(millis([&] {
                qtFrom.copy();
                readForms(qtForms);
            }));
            QTextEdit qtTo;
            qtTo.resize(tavrobench::kControlWidth, tavrobench::kControlHeight);
            qtTo.document()->setUndoRedoEnabled(true);
            qtTo.show();
            qtPaste.push_back(millis([&] {
                qtTo.paste();
                qtTo.viewport()->repaint();
            }));
        }
    }
    const double c = median(copy), qc = median(qtCopy), p = median(paste), qp = median(qtPaste);
    state.counters["copy_ms"] = c;
    state.counters["qt_copy_ms"] = qc;
    state.counters["x_copy"] = qc > 0 ? c / qc : 0;
    const double r = median(read), qr = median(qtRead);
    state.counters["read_ms"] = r;
    state.counters["qt_read_ms"] = qr;
    state.counters["x_read"] = qr > 0 ? r / qr : 0;
    state.counters["xml_ms"] = median(xmlForm);
    state.counters["rtf_ms"] = median(rtfForm);
    state.counters["text_ms"] = median(textForm);
    state.counters["paste_ms"] = p;
    state.counters["qt_paste_ms"] = qp;
    state.counters["x_paste"] = qp > 0 ? p / qp : 0;
    state.counters["xml_mb"] = xmlMb;
    state.counters["rtf_mb"] = rtfMb;
    state.counters["text_mb"] = textMb;
}

} // namespace

BENCHMARK(BM_RichTextClipboard)->Unit(benchmark::kMillisecond)->Iterations(1);
