// The leaders of tab stops read from RTF are drawn between the texts the tab
// parts, the underline leader too: a line that follows paints its own
// background over whatever lies below the descent of the line before.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/core/Graphics.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"

namespace {

// The pixels that are not white within columns left to right of the page.
int inkBetween(const QImage& page, int left, int right) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = left; x < right; ++x)
            n += page.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST(TabLeaderPaint, EveryLeaderOfAnRtfTabIsDrawnAlsoWithALineAfterIt) {
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use{qt};
    for (const char* word : {"tldot", "tlhyph", "tlul"}) {
        SCOPED_TRACE(word);
        auto control = tv::HeadlessTextControl::make();
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        auto doc = control->getDoc();
        // The closing \par leaves a paragraph after the tab's line.
        doc->setRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\%1\\tx4320 a\\tab b\\par}")
                        .arg(QLatin1String(word)));
        ASSERT_EQ(doc->getParagraphCount(), 2);
        doc->markAllParagraphsDirty();
        doc->compose();
        QImage page(612, 792, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        fw::Graphics g(&page);
        doc->drawPage(g, 0, false, 1);
        // Between "a" at the left margin (one inch) and "b" at three inches.
        EXPECT_GT(inkBetween(page, 100, 260), 40);
    }
}

} // namespace
