// Reading RTF, on a document of about 5 MB that the benchmark writes:
// 10,000 paragraphs of mixed runs (plain, bold, italic, a font and a
// colour), Unicode escapes and escaped bytes, a tab, a link every 10
// paragraphs and a small PNG picture every 1,000.
//
// BM_RtfLexer      the lexer alone over the text; MB_s.
// BM_RtfRead       the text read into a new document at its caret, as
//                  opening an RTF file does; MB_s, and x_xml: its time over
//                  reading the same document's XML (insertXml into a new
//                  document) in the same run. Targets: at least 10 MB/s and
//                  x_xml at most 2.
// BM_RtfDeepGroups one million "{", an "x" and one million "}" read into a
//                  document; ms, and x_flat: its time over reading a text of
//                  the same size without groups; x_quarter: its time over
//                  four times that of a quarter of the depth (at most 1.5:
//                  the cost grows with the depth, not its square). Target:
//                  under 1,000 ms.
//                  first_MB_s and x_first_xml: the same for the first read
//                  of each kind in the process (the benchmark runs first),
//                  as the first open of a file after start finds it.
// BM_RtfManyStyles a stylesheet of 20,000 paragraph and 20,000 character
//                  styles, and a paragraph for each pair that uses them
//                  (2.3 MB), read as a whole document, that document's
//                  XML read into another, and its RTF written; ms, xml_ms
//                  and write_ms, and x_half, x_half_xml, x_half_write: their
//                  times over half as many styles. Each style is looked up
//                  by name and id as it joins the tables, and by name for
//                  each styled run written, so the times grow with the
//                  number of styles, not with its square (the read took
//                  30 s when each lookup searched the table; the RTF fuzz
//                  target's three reads and one write of 10,000 styled
//                  paragraphs took 9 s, most of it the write's lookups).
//                  Target: each x_half at most 2.5.
// The text is made in memory before anything is timed.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/BenchApplication.h"
#include "framework/core/Picture.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "richtext/rtf/RTFLexer.h"
#include "richtext/rtf/RTFUtilities.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double secondsOf(const F& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

const char* const kWords[] = {"people", "construe", "a",      "topic",  "through", "the",  "constructs",
                              "they",   "use",      "and",    "grid",   "shows",   "how",  "those",
                              "relate", "to",       "elements", "caf\\'e9", "na\\'efve", "\\u8364?"};

struct RtfText {
    QByteArray rtf;
    QString xml;

    RtfText() {
        QImage image(16, 12, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        const QByteArray picture = tv::RTFUtilities::convertPNG(image).toLatin1();
        rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
              "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green20\\blue20;}\n";
        rtf.reserve(6 * 1024 * 1024);
        for (int i = 0; i < 10000; ++i) {
            rtf += "\\pard\\ql\\sa120\\tx1440 ";
            int k = 0;
            while (rtf.size() < (i + 1) * 500) {
                const int style = (i + k) % 4;
                rtf += style == 0 ? "{" : style == 1 ? "{\\b " : style == 2 ? "{\\i\\f1 " : "{\\cf2\\fs28 ";
                for (int w = 0; w < 8; ++w) {
                    rtf += kWords[(i * 7 + k * 3 + w) % 20];
                    rtf += ' ';
                }
                rtf += "}";
                if (k == 1)
                    rtf += "\\tab ";
                ++k;
            }
            if (i % 10 == 5)
                rtf += "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/p\"}{\\fldrslt \\ul a link}}";
            if (i % 1000 == 500)
                rtf += "{" + picture + "}";
            rtf += "\\par\n";
        }
        rtf += "}";
        auto control = tv::HeadlessTextControl::make();
        tv::FtcRtfReader builder(control->getDoc(), true, true);
        builder.parse(rtf);
        xml = control->getDoc()->getXML();
    }
};

const RtfText& text() {
    static const RtfText t;
    return t;
}

void BM_RtfLexer(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto& t = text();
    double total = 0;
    for (auto _ : state) {
        total += secondsOf([&] {
            tv::RTFLexer lexer(t.rtf);
            tv::RTFLexer::Token token;
            std::int64_t n = 0;
            while (lexer.NextToken(token))
                ++n;
            benchmark::DoNotOptimize(n);
        });
    }
    state.counters["MB"] = double(t.rtf.size()) / 1e6;
    state.counters["MB_s"] = double(t.rtf.size()) / 1e6 * double(state.iterations()) / total;
}

void BM_RtfRead(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto& t = text();
    double rtf = 0, xml = 0, firstRtf = 0, firstXml = 0;
    for (auto _ : state) {
        auto a = tv::HeadlessTextControl::make();
        const double r = secondsOf([&] {
            tv::FtcRtfReader builder(a->getDoc(), true, true);
            builder.parse(t.rtf);
        });
        auto b = tv::HeadlessTextControl::make();
        const double x = secondsOf([&] { b->getDoc()->insertXml(t.xml, true, true); });
        if (rtf == 0)
            firstRtf = r, firstXml = x;
        rtf += r, xml += x;
    }
    state.counters["first_MB_s"] = firstRtf > 0 ? double(t.rtf.size()) / 1e6 / firstRtf : 0;
    state.counters["x_first_xml"] = firstXml > 0 ? firstRtf / firstXml : 0;
    state.counters["MB_s"] = double(t.rtf.size()) / 1e6 * double(state.iterations()) / rtf;
    state.counters["xml_MB_s"] = double(t.xml.size()) / 1e6 * double(state.iterations()) / xml;
    state.counters["x_xml"] = xml > 0 ? rtf / xml : 0;
}

void BM_RtfDeepGroups(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto nesting = [](int depth) {
        return "{\\rtf1" + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "}";
    };
    const QByteArray deep = nesting(1'000'000);
    const QByteArray quarter = nesting(250'000);
    const QByteArray flat = "{\\rtf1 " + QByteArray(deep.size() - 8, 'x') + "}";
    const auto readInto = [](const QByteArray& rtf) {
        auto control = tv::HeadlessTextControl::make();
        return secondsOf([&] {
            tv::FtcRtfReader builder(control->getDoc(), true, true);
            builder.parse(rtf);
        });
    };
    double nested = 0, plain = 0, small = 0;
    for (auto _ : state) {
        nested += readInto(deep);
        plain += readInto(flat);
        small += readInto(quarter);
    }
    state.counters["ms"] = 1000 * nested / double(state.iterations());
    state.counters["x_flat"] = plain > 0 ? nested / plain : 0;
    // Four times the depth over four times the time at a quarter of it:
    // about 1 where the cost grows with the text, 4 where with its square.
    state.counters["x_quarter"] = small > 0 ? nested / (4 * small) : 0;
}

// A stylesheet of `count` paragraph and as many character styles, and a
// paragraph for each pair, in that paragraph style with a run in that
// character style.
QByteArray manyStyles(int count) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet ";
    for (int i = 1; i <= count; ++i)
        rtf += "{\\s" + QByteArray::number(i) + "\\fs" + QByteArray::number(20 + i % 10) + " Para " +
               QByteArray::number(i) + ";}";
    for (int i = 1; i <= count; ++i)
        rtf += "{\\*\\cs" + QByteArray::number(i) + "\\b Char " + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 1; i <= count; ++i)
        rtf += "\\pard\\s" + QByteArray::number(i) + " text in a style {\\cs" + QByteArray::number(i) +
               " and a run in another}\\par\n";
    return rtf + "}";
}

void BM_RtfManyStyles(benchmark::State& state) {
    tavrobench::ensureApplication();
    constexpr int kStyles = 20000;
    const QByteArray texts[] = {manyStyles(kStyles / 2), manyStyles(kStyles)};
    QString xmls[2];
    double rtf[2] = {}, xml[2] = {}, write[2] = {};
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            auto a = tv::HeadlessTextControl::make();
            rtf[k] += secondsOf([&] {
                tv::FtcRtfReader builder(a->getDoc(), true, true);
                builder.parse(texts[k]);
            });
            if (xmls[k].isEmpty())
                xmls[k] = a->getDoc()->getXML();
            auto b = tv::HeadlessTextControl::make();
            xml[k] += secondsOf([&] { b->getDoc()->setXML(xmls[k]); });
            QString written;
            write[k] += secondsOf([&] { written = b->getDoc()->getRTF(); });
            if (b->getDoc()->characterStyles().size() != std::size_t(kStyles / 2 * (k + 1)) ||
                !written.contains(QStringLiteral("Char %1;").arg(kStyles / 2 * (k + 1)))) {
                state.SkipWithError("the styles did not all arrive");
                return;
            }
        }
    }
    const double n = double(state.iterations());
    state.counters["styles"] = 2 * kStyles;
    state.counters["MB"] = double(texts[1].size()) / 1e6;
    state.counters["ms"] = 1000 * rtf[1] / n;
    state.counters["xml_ms"] = 1000 * xml[1] / n;
    state.counters["write_ms"] = 1000 * write[1] / n;
    state.counters["x_half"] = rtf[0] > 0 ? rtf[1] / rtf[0] : 0;
    state.counters["x_half_xml"] = xml[0] > 0 ? xml[1] / xml[0] : 0;
    state.counters["x_half_write"] = write[0] > 0 ? write[1] / write[0] : 0;
}

} // namespace

BENCHMARK(BM_RtfManyStyles)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfDeepGroups)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfLexer)->Unit(benchmark::kMillisecond)->Iterations(5);
