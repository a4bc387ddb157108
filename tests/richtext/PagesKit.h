#pragma once
// A document for the page layout's tests: the layout kit's document with a
// wide text area, and paragraphs made of lines of given heights (each line
// one character in a font of that size, the lines parted by soft returns),
// without spaces before or after, so that on the fixed metrics a paragraph
// is exactly as high as its lines' sizes add up to.
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutKit.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/items/FTSoftReturn.h"

namespace tvtest {

class PagesKit : public LayoutKit {
protected:
    PagesKit() {
        setWrap(600);
        doc->docMargins.pageHeight = 11;   // 648 points of text height between 1-inch margins
    }
    void pageView() { control->mode = tv::FormattedTextInterface::ViewMode::Page; }
    // Fills the kit's first paragraph, or a new one at the end.
    fw::Ref<tv::FTParagraph> paragraph(std::initializer_list<std::int64_t> lineSizes, bool first = false) {
        auto q = first ? p : doc->addNewParagraph({});
        q->clearItems(-1);
        bool any = false;
        for (const auto size : lineSizes) {
            if (any)
                q->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
            auto r = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("a"), true);
            r->setFontSize(size);
            q->appendItem(r);
            any = true;
        }
        q->updatePositions(true);
        q->makeDirty();
        return q;
    }
    // n paragraphs of one line of that size (the first fills the kit's paragraph).
    void paragraphs(int n, std::int64_t size) {
        for (int i = 0; i < n; ++i)
            paragraph({size}, i == 0 && doc->getParagraphCount() == 1 && p->getLength() == 0);
    }
    // Page k holds exactly the slices numbered k, in document order, and a
    // paragraph's slices follow its lines page after page.
    void expectConsistentPages() const {
        std::vector<const tv::FTParagraphProxy*> expected, held;
        std::int64_t page = 0;
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
            const auto q = doc->getParagraph(i);
            ASSERT_GT(q->getProxyItemCount(), 0) << i;
            std::int64_t nextLine = 0;
            for (const auto& s : q->proxies()) {
                EXPECT_GE(s->getPage(), page) << i;
                EXPECT_EQ(s->getLineStart(), nextLine) << i;
                nextLine = s->getLineEnd() + 1;
                page = s->getPage();
                expected.push_back(s.get());
            }
            EXPECT_EQ(nextLine, q->getLineCount()) << i;
        }
        EXPECT_EQ(doc->getNumberOfPages(), page + 1);
        for (std::int64_t k = 0; k < doc->getNumberOfPages(); ++k)
            for (std::int64_t j = 0; j < doc->getPage(k)->getParagraphCount(); ++j) {
                const auto s = doc->getPage(k)->getParagraph(j);
                EXPECT_EQ(s->getPage(), k);
                held.push_back(s.get());
            }
        EXPECT_EQ(held, expected);
    }
    // Each slice of the paragraph as "page:first-last@position".
    static QString slices(const tv::FTParagraph& q) {
        QStringList out;
        for (const auto& s : q.proxies())
            out << QStringLiteral("%1:%2-%3@%4")
                       .arg(s->getPage())
                       .arg(s->getLineStart())
                       .arg(s->getLineEnd())
                       .arg(s->getComposePosition());
        return out.join(QLatin1Char(' '));
    }
};

} // namespace tvtest
