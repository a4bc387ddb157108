#pragma once
// The document the RTF benchmarks write and read: 10,000 paragraphs of
// mixed runs (plain, bold, italic, coloured, raised), text with accented
// letters, the euro, Greek and an emoji, a tab with its stop in every
// fourth paragraph, a link in every third and a 64 × 48 picture every
// 2,000 paragraphs; about 5 MB of RTF.
#include <QImage>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tavrobench {

inline fw::Ref<tv::HeadlessTextControl> rtfBenchDocument(int paragraphs = 10000) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    const QString words = QStringLiteral(
        "people construe a topic through the constructs they use and the grid shows how those constructs "
        "relate to the elements they were asked about while the map lays them out in rows and bows ");
    const QString unicode = QStringLiteral(" caf\u00E9 \u20AC12 \u03B1\u03B2\u03B3 na\u00EFve \U0001F600 ");
    QImage picture(64, 48, QImage::Format_ARGB32);
    picture.fill(QColor(90, 140, 200));
    for (int i = 0; i < paragraphs; ++i) {
        auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
        p->clearItems(-1);
        p->pa.edit().alignment = 1 + i % 3;
        p->pa.edit().afterSpace = 0.05;
        const auto run = [&](const QString& text, int k) {
            auto r = fw::Ref<tv::FTStyleRun>::make(control, text, true);
            r->setFont(k % 2 ? QStringLiteral("Helvetica") : QStringLiteral("Times"));
            r->setFontSize(10 + k % 6);
            r->bold = k % 4 == 1;
            r->italic = k % 5 == 2;
            if (k % 6 == 3)
                r->textColor = fw::rgb(160, 30, 30);
            if (k % 9 == 4) {
                r->setScriptLevel(1);
                r->setOriginalFontSize(10);
            }
            p->addObject(r);
            return r;
        };
        for (int k = 0; k < 5; ++k) {
            QString text = words.mid((i * 31 + k * 53) % 120, 40 + (i + k) % 40);
            if (k == 2)
                text += unicode;
            const auto r = run(text, i + k);
            if (k == 3 && i % 3 == 0)
                r->setHyperLink(QStringLiteral("https://example.org/grids/%1").arg(i));
            if (k == 1 && i % 4 == 0) {
                p->addTabStop(1, 2.5, QStringLiteral("."), 0);
                p->addObject(fw::Ref<tv::FTTab>::make(control, true));
            }
        }
        if (i % 2000 == 1000)
            p->addObject(fw::Ref<tv::FTPicture>::make(control, picture, true, false));
        p->updatePositions(true);
    }
    return control;
}

} // namespace tavrobench
