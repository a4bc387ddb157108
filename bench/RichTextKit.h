#pragma once
// What the rich-text layout benchmark and the page renderer share: a
// generated document of many pages, and Qt's QTextDocument holding the same
// text, formats, tab positions and pictures, with fonts set by pixel size so
// that both measure at 72 per inch (one point one pixel).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include "bench/BenchChild.h"
#include "framework/core/Fonts.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tavrobench {

// The three families the benchmark uses; it is skipped when one is missing.
inline QStringList benchFonts() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("Nimbus Mono PS")};
}

inline QString missingBenchFont() {
    for (const auto& f : benchFonts())
        if (!QFontDatabase::hasFamily(f))
            return f;
    return {};
}

// About `pages` Letter pages (6.5 × 9 in text area) of paragraphs: three
// families, sizes 9–18, bold, italic and coloured runs, left, centre and
// right alignment, every fifth paragraph a line of tab stops of every kind
// with leaders, and a 200 × 120 picture every four pages.
inline fw::Ref<tv::HeadlessTextControl> generatedDocument(int pages) {
    auto control = tv::HeadlessTextControl::make();
    control->mode = tv::FormattedTextInterface::ViewMode::Page;
    auto doc = control->getDoc();
    const QString words = QStringLiteral(
        "people construe a topic through the constructs they use and the grid shows how those constructs "
        "relate to the elements they were asked about while the map lays them out in rows and bows ");
    const QStringList fonts = benchFonts();
    QImage picture(200, 120, QImage::Format_ARGB32);
    picture.fill(QColor(90, 140, 200));
    // About 7 paragraphs of 6 lines a page.
    const int paragraphs = pages * 7;
    for (int i = 0; i < paragraphs; ++i) {
        auto p = i == 0 ? doc->getParagraph(0) : tv::FTParagraph::make(control);
        p->pa.edit().alignment = 1 + i % 3;
        p->pa.edit().lineSpacing = 1;
        p->pa.edit().afterSpace = 0.05;
        const auto run = [&](const QString& text, int k) {
            auto r = fw::Ref<tv::FTStyleRun>::make(control, text, true);
            r->setFont(fonts[k % 3]);
            r->setFontSize(9 + (k * 7) % 10);
            r->bold = k % 4 == 1;
            r->italic = k % 5 == 2;
            if (k % 6 == 3)
                r->textColor = fw::rgb(160, 30, 30);
            p->appendItem(r);
        };
        if (i % 5 == 4) {
            p->pa.edit().alignment = 1;
            p->addTabStop(1, 1.0, QStringLiteral("."), 0);
            p->addTabStop(2, 3.0, QStringLiteral("-"), 0);
            p->addTabStop(3, 4.5, QStringLiteral("."), 0);
            p->addTabStop(4, 6.0, QString(), 0);
            const QStringList cells{QStringLiteral("Element"), QStringLiteral("centred pole"),
                                    QStringLiteral("right"), QStringLiteral("12.50")};
            for (int c = 0; c < cells.size(); ++c) {
                p->appendItem(fw::Ref<tv::FTTab>::make(control, true));
                run(cells[c], i + c);
            }
        } else {
            for (int k = 0; k < 4; ++k)
                run(words.mid((i * 31 + k * 53) % 120, 100 + (i + k) % 60), i + k);
            if (i % 28 == 10)
                p->appendItem(fw::Ref<tv::FTPicture>::make(control, picture, true, true));
        }
        p->updatePositions(true);
        if (i > 0)
            doc->insertParagraph(doc->getParagraphCount(), p);
    }
    return control;
}

// Milliseconds the call takes.
template <class F>
double millis(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return 1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The wall-clock and processor milliseconds the call takes; the processor
// time counts every thread of the process (Qt's painting may hand rows to
// its pool) and is what a machine's other work does not stretch.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

inline double processCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

template <class F>
Timing timed(F&& f) {
    const double cpu0 = processCpuMillis();
    const double wall = millis(std::forward<F>(f));
    return {wall, processCpuMillis() - cpu0};
}

// The value below which the share p of the samples lies (0 without samples).
inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}


// The first paragraph whose first slice lies on the page; nil when none starts there.
inline fw::Ref<tv::FTParagraph> paragraphStartingOnPage(const tv::FTDocument& doc, std::int64_t page) {
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
        if (doc.getParagraph(i)->getFirstProxyPage() == page)
            return doc.getParagraph(i);
    return {};
}

// Qt's document of the same paragraphs: blocks with the alignment, spaces,
// margins, indent and tab positions (in points), runs with their family,
// pixel size, weight, slant and colour, tabs as tab characters, soft returns
// as line separators and pictures as images. Qt draws no leaders.
inline std::unique_ptr<QTextDocument> qtTwin(const tv::FTDocument& doc) {
    auto q = std::make_unique<QTextDocument>();
    q->setDocumentMargin(0);
    q->setPageSize(QSizeF(doc.getMarginWidth() * 72, doc.getMarginHeight() * 72));
    q->setUndoRedoEnabled(false);
    QTextCursor cursor(q.get());
    int pictures = 0;
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        QTextBlockFormat block;
        const auto a = p->getAlignment();
        block.setAlignment(a == tv::FTParagraph::Alignment_Type::Center  ? Qt::AlignHCenter
                           : a == tv::FTParagraph::Alignment_Type::Right ? Qt::AlignRight
                                                                        : Qt::AlignLeft);
        block.setTopMargin(p->pa->beforeSpace * 72);
        block.setBottomMargin(p->pa->afterSpace * 72);
        block.setLeftMargin(p->pa->leftMargin * 72);
        block.setRightMargin(p->pa->rightMargin * 72);
        block.setTextIndent(p->pa->firstIndent * 72);
        if (p->pa->lineSpacing != 1)
            block.setLineHeight(p->pa->lineSpacing * 100, QTextBlockFormat::ProportionalHeight);
        if (p->hasBackground())
            block.setBackground(p->pa->backgroundColor.toQColor());
        if (p->pa->pageBreak)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QList<QTextOption::Tab> tabs;
        if (const auto stops = p->getTabStops())
            for (std::int64_t s = 0; s <= stops->LastIndex(); ++s) {
                const auto stop = (*stops)[s];
                const auto kind = stop->getTabType();
                const auto type = kind == tv::FTTabStop::TabType::Right    ? QTextOption::RightTab
                                  : kind == tv::FTTabStop::TabType::Center  ? QTextOption::CenterTab
                                  : kind == tv::FTTabStop::TabType::Decimal ? QTextOption::DelimiterTab
                                                                           : QTextOption::LeftTab;
                tabs << QTextOption::Tab(stop->getPosition() * 72, type, QLatin1Char('.'));
            }
        block.setTabPositions(tabs);
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        for (const auto& item : p->items()) {
            if (const auto r = item.as<tv::FTStyleRun>()) {
                QTextCharFormat f;
                QFont font(fw::fontFamily(r->font()));
                font.setPixelSize(int(r->fontSize()));
                font.setBold(r->bold);
                font.setItalic(r->italic);
                f.setFont(font);
                f.setForeground(r->getTextColor().toQColor());
                cursor.insertText(r->getText(), f);
            } else if (item.as<tv::FTTab>()) {
                cursor.insertText(QStringLiteral("\t"));
            } else if (item.as<tv::FTSoftReturn>()) {
                cursor.insertText(QString(QChar::LineSeparator));
            } else if (const auto picture = item.as<tv::FTPicture>()) {
                const QString name = QStringLiteral("picture%1").arg(++pictures);
                q->addResource(QTextDocument::ImageResource, QUrl(name), picture->getOriginalPicture());
                QTextImageFormat image;
                image.setName(name);
                image.setWidth(picture->getWidth(1, 0));
                image.setHeight(picture->getHeight(1));
                cursor.insertImage(image);
            }
        }
    }
    return q;
}

// Qt's page k into the painter, the text area placed at the document's margins.
inline void drawQtPage(QTextDocument& q, QPainter& painter, int k, double left, double top) {
    const QSizeF page = q.pageSize();
    painter.save();
    painter.translate(left, top - k * page.height());
    const QRectF clip(0, k * page.height(), page.width(), page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    painter.setClipRect(clip);
    q.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace tavrobench
