// Renders the pages of a formatted-text document file to PNG pictures with
// the rich-text engine, and beside each the same text laid out and drawn by
// Qt's QTextDocument, for comparing the two by eye:
//
//   tavro_richtext_render report.tavrodoc out/
//       out/page-1.png, out/page-1-qt.png, …  (612 × 792 for a Letter page)
//
// The paragraphs are read with the paragraph's own reader, composed and cut
// into pages by the document's layout and painted offscreen at 72 per inch.
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/RichTextKit.h"
#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"

namespace {

// The page setup of the document's "FTDocument" element and its paragraphs.
void readDocumentFile(const QString& path, tv::FTDocument& doc, const fw::Ref<tv::HeadlessTextControl>& control) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw fw::IOException(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    const fw::XmlDocument xml(f.readAll());
    bool first = true;
    for (auto node = xml.documentElement().firstChild(); node; node = node.nextSibling()) {
        const auto number = [&](const char* name, double fallback) {
            const QString t = node.getAttribute(QString::fromLatin1(name));
            return t.isEmpty() ? fallback : fw::val(t);
        };
        if (node.name() == QLatin1String("FTDocument")) {
            doc.docMargins.pageWidth = number("pw", 8.5);
            doc.docMargins.pageHeight = number("ph", 11);
            doc.margins.left = number("lm", 1);
            doc.margins.right = number("rm", 1);
            doc.margins.top = number("tm", 1);
            doc.margins.bottom = number("bm", 1);
        } else if (node.name() == QLatin1String("Paragraphs")) {
            for (auto e = node.firstChild(); e; e = e.nextSibling()) {
                if (e.type() != fw::XmlElementNode)
                    continue;
                auto p = first ? doc.getParagraph(0) : tv::FTParagraph::make(control);
                if (!first)
                    doc.insertParagraph(doc.getParagraphCount(), p);
                first = false;
                p->addXmlNode(e);
                p->makeDirty();
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavro_richtext_render document.tavrodoc output-folder\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    try {
        auto control = tv::HeadlessTextControl::make();
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        auto doc = control->getDoc();
        readDocumentFile(QString::fromLocal8Bit(argv[1]), *doc, control);
        doc->compose();
        const int w = int(doc->docMargins.pageWidth * 72), h = int(doc->docMargins.pageHeight * 72);
        QImage image(w, h, QImage::Format_ARGB32);
        for (std::int64_t k = 0; k < doc->getNumberOfPages(); ++k) {
            image.fill(Qt::white);
            {
                fw::Graphics g(&image);
                doc->drawPage(g, k, false, 1);
            }
            image.save(QStringLiteral("%1/page-%2.png").arg(out).arg(k + 1));
        }
        auto q = tavrobench::qtTwin(*doc);
        for (int k = 0; k < q->pageCount(); ++k) {
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                tavrobench::drawQtPage(*q, painter, k, doc->margins.left * 72, doc->margins.top * 72);
            }
            image.save(QStringLiteral("%1/page-%2-qt.png").arg(out).arg(k + 1));
        }
        std::printf("%lld pages, Qt %d pages, in %s\n", static_cast<long long>(doc->getNumberOfPages()),
                    q->pageCount(), argv[2]);
        if (!doc->readProblems.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(doc->readProblems.join(QLatin1Char('\n'))));
    } catch (const fw::RuntimeException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
