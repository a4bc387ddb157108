// A document file's paragraphs read, composed, cut into pages and painted
// offscreen with the installed fonts, then written back to the same XML.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "../support/TestSupport.h"
#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/HeadlessTextControl.h"

namespace {

// Fills the document the control already holds from a file: first the page size and margins, then
// the paragraphs, in the order the nodes come. The source text of each paragraph element is kept,
// so that the test can compare it with what is written back.
struct ReadDocument {
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    QStringList elements;   // each paragraph's element as the file has it

    explicit ReadDocument(const QString& path) {
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        fw::XmlDocument xml(f.readAll());
        const auto root = xml.documentElement();
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        for (auto node = root.firstChild(); node; node = node.nextSibling()) {
            if (node.name() == QLatin1String("FTDocument")) {
                // Page size and margins are in inches; the test multiplies them by 72 to compare
                // them with positions on the page.
                doc->docMargins.pageWidth = fw::val(node.getAttribute(QStringLiteral("pw")));
                doc->docMargins.pageHeight = fw::val(node.getAttribute(QStringLiteral("ph")));
                doc->margins.left = fw::val(node.getAttribute(QStringLiteral("lm")));
                doc->margins.right = fw::val(node.getAttribute(QStringLiteral("rm")));
                doc->margins.top = fw::val(node.getAttribute(QStringLiteral("tm")));
                doc->margins.bottom = fw::val(node.getAttribute(QStringLiteral("bm")));
            } else if (node.name() == QLatin1String("Paragraphs")) {
                for (auto e = node.firstChild(); e; e = e.nextSibling()) {
                    // The document starts with one paragraph, so the first element is read into
                    // that one and later ones are appended. Making a new paragraph for each would
                    // leave an extra empty one in front, and the paragraph count would no longer
                    // match the elements.
                    auto p = elements.isEmpty() ? doc->getParagraph(0) : tv::FTParagraph::make(control);
                    if (!elements.isEmpty())
                        doc->insertParagraph(doc->getParagraphCount(), p);
                    p->addXmlNode(e);
                    elements << e.toString();
                }
            }
        }
        // Marked once everything is read, so that compose lays out each paragraph with the final
        // page size and margins.
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            doc->getParagraph(i)->makeDirty();
    }
};

// Counts the pixels darker than middle grey. The bounds of a QRect are inclusive, hence the <= in
// both loops: a height of 60 from 0 covers rows 0 to 59.
int inkPixels(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

TEST(DocumentPages, AFilesParagraphsComposePaginatePaintAndWriteBackTheSame) {
    ReadDocument read(tvtest::dataPath(QStringLiteral("report.tavrodoc")));
    auto& doc = *read.doc;
    ASSERT_EQ(doc.getParagraphCount(), read.elements.size());
    doc.compose();
    // Every line of every paragraph on exactly one page, in order.
    ASSERT_GE(doc.getNumberOfPages(), 3);
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        ASSERT_GT(p->getLineCount(), 0);
        ASSERT_GT(p->getProxyItemCount(), 0);
        // Slices hold inclusive line ranges and must follow on without gap or overlap. With slices
        // 0 to 4 and 5 to 9, next goes 0, 5, 10, and the last value has to equal the line count.
        std::int64_t next = 0;
        for (std::int64_t k = 0; k < p->getProxyItemCount(); ++k) {
            EXPECT_EQ(p->getProxyItem(k)->getLineStart(), next);
            next = p->getProxyItem(k)->getLineEnd() + 1;
        }
        EXPECT_EQ(next, p->getLineCount());
    }
    // The page break starts the last page.
    EXPECT_EQ(doc.getParagraph(doc.getParagraphCount() - 1)->getFirstProxyPage(), doc.getNumberOfPages() - 1);
    // No page's slices reach below its text area.
    for (std::int64_t k = 0; k < doc.getNumberOfPages(); ++k) {
        const auto page = doc.getPage(k);
        const auto last = page->getParagraph(page->getParagraphCount() - 1);
        // The last slice on a page reaches lowest, so it alone is checked. On an 11 inch page with
        // a 1 inch bottom margin the limit is 720 points, with one more allowed for rounding.
        EXPECT_LE(last->getYPosition() + last->getHeight(true, 1), (doc.docMargins.pageHeight - doc.margins.bottom) * 72 + 1);
    }
    // One pixel for each point: 8.5 by 11 inches at 72, with the text area inside margins of one
    // inch.
    QImage image(612, 792, QImage::Format_ARGB32);
    const QRect textArea(72, 72, 468, 648);
    for (std::int64_t k = 0; k < doc.getNumberOfPages(); ++k) {
        SCOPED_TRACE(k);
        image.fill(Qt::white);
        {
            // The graphics object goes out of scope before the pixels are counted, so painting on
            // the image has ended by then.
            fw::Graphics g(&image);
            EXPECT_GT(doc.drawPage(g, k, false, 1), 0);
        }
        EXPECT_GT(inkPixels(image, textArea), 200);
        EXPECT_EQ(inkPixels(image, QRect(0, 0, 612, 60)), 0);   // nothing in the top margin
    }
    // Written back: each paragraph gives the element it was read from.
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        fw::XmlDocument out;
        auto e = out.createElement(QStringLiteral("FTParagraph"));
        out.appendChild(e);
        doc.getParagraph(i)->getXML(out, e);
        // The comparison is of text, so the order of the attributes and the way numbers are
        // written have to match too, not just the values.
        EXPECT_EQ(e.toString(), read.elements[qsizetype(i)]);
    }
}

} // namespace
