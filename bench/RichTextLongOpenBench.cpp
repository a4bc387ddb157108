// The first open of a long document of short paragraphs in a new process:
// 192,500 one-line paragraphs with a space after each, about 8,000 Letter
// pages in page view (the shape of a long list or log kept as a document),
// saved as a ".tavrodoc" file and, for Qt, as the HTML of the same text,
// spacing and font; measured with the Qt measurer and the installed fonts
// (skipped, with a message, when a family of the fixed list is missing).
// Each open is the first in a fresh process of its own (tavro_bench_once
// richtext-open and qtedit-open, as the 200-page row of the control
// benchmark): the file read, the document read into an opened control in
// an offscreen window of 800 × 600, composed into its pages and the first
// paint copied onto the window, against QTextEdit reading the HTML and
// painting its first screen. Every paragraph is composed at the open (the
// pages, their count and every place in them depend on it), where QTextEdit
// lays out what shows first.
//
// Where the open's time goes (perf): reading the XML into paragraphs and
// runs about two thirds, with the first touch of the memory they take;
// composing the pages most of the rest. Measuring takes a few percent: the
// font kerns a pair in most lines ("ke" of "kept"), and such a line is
// measured from its words, a kerned word shaped once for the font, as long
// as no pair with a space is kerned.
//
//   first_open_ms / first_qt_open_ms / x_first_open   median of five first
//       opens of each, the two kinds taking turns; target x_first_open ≤ 1.2
//   pages   the pages the document has in page view
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "bench/RichTextBench.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"

namespace {

constexpr int kLongParagraphs = 192500;

bool writeLongText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// The document XML and the HTML of the same short paragraphs.
void longDocumentTexts(QString& xml, QString& html) {
    xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><version c=\"Tavrola\" ft=\"\" fv=\"\" "
                         "dt=\"\"/><FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs>");
    html = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans'; font-size:12px\">");
    for (int i = 0; i < kLongParagraphs; ++i) {
        const QString line = QStringLiteral("Entry %1 of the long list, kept as a document of short paragraphs.").arg(i);
        xml += QStringLiteral("<FTParagraph as=\"0.18\" ls=\"1\" a=\"1\"><FTStyleRun f=\"DejaVu Sans\" s=\"12\" t=\"");
        xml += line;
        xml += QStringLiteral("\"/></FTParagraph>");
        html += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:13px\">");
        html += line;
        html += QStringLiteral("</p>");
    }
    xml += QStringLiteral("</Paragraphs></root>");
    html += QStringLiteral("</body></html>");
}

void BM_RichTextLongOpen(benchmark::State& state) {
    if (!tavrobench::readyToMeasureText(state))
        return;
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    QTemporaryDir dir;
    const QString docPath = dir.filePath(QStringLiteral("long list.tavrodoc"));
    const QString htmlPath = dir.filePath(QStringLiteral("long list.html"));
    QString xml, html;
    longDocumentTexts(xml, html);
    if (!writeLongText(docPath, xml) || !writeLongText(htmlPath, html)) {
        state.SkipWithError("the document files cannot be written");
        return;
    }
    // Its pages, from the same text in a headless control in page view.
    std::int64_t pages = 0;
    {
        auto control = tv::HeadlessTextControl::make();
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        control->getDoc()->setXML(xml);
        control->getDoc()->compose();
        pages = control->getDoc()->getNumberOfPages();
    }
    xml.clear();
    html.clear();
    std::vector<double> first, firstQt;
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const auto ours = tavrobench::runChild({once, "richtext-open", docPath.toStdString()});
            const auto theirs = tavrobench::runChild({once, "qtedit-open", htmlPath.toStdString()});
            if (!ours.ok || ours.numbers.empty() || !theirs.ok || theirs.numbers.empty()) {
                state.SkipWithError("tavro_bench_once failed to open the long document");
                return;
            }
            first.push_back(1000 * ours.numbers[0]);
            firstQt.push_back(1000 * theirs.numbers[0]);
        }
    }
    const double c = tavrobench::median(first), cq = tavrobench::median(firstQt);
    state.counters["first_open_ms"] = c;
    state.counters["first_qt_open_ms"] = cq;
    state.counters["x_first_open"] = cq > 0 ? c / cq : 0;
    state.counters["pages"] = double(pages);
}

} // namespace

BENCHMARK(BM_RichTextLongOpen)->Unit(benchmark::kMillisecond)->Iterations(1);
