// Drawing the document into the control's display: which pages page view
// draws and where, the copy of the clipping page at each zoom, the page
// shadow, the margin guides (read from the clipping page's pixels) and the
// visible window of the other views. The display is a recording surface;
// the pages are an 8.5 × 11 inch Letter page at 72 pixels per inch with a
// gap of 10 (page height length 792, page unit 802 at zoom 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/PaintKit.h"
#include "LayoutKit.h"
#include "framework/core/Variant.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"

namespace {

using Mode = tv::FormattedTextInterface::ViewMode;

class DocumentDraw : public ::testing::Test, public tvtest::LayoutKit {
protected:
    // As large as a page at zoom 2: the pixels of the clipping page that
    // the tests read are all within what this display shows.
    tvtest::RecordingGraphics display{QSize(1600, 1700)};
    QStringList events;   // "pre 1 0 1" : event, page, printing, scale

    DocumentDraw() {
        control->mode = Mode::Page;
        control->display = &display;
        doc->margins = {};
        doc->docMargins = {};
        doc->adjustClippingPage();   // as the control does when it changes the view
        control->prePageDrawHandler = [this](fw::Graphics&, tv::FTPage& page, bool printing, double scale) {
            events << QStringLiteral("pre %1 %2 %3").arg(page.getAbsolutePage()).arg(printing).arg(scale);
        };
    }
    // The normal view in a display of 400 × 600, its clipping page made to it.
    void showNormalView() {
        control->mode = Mode::Normal;
        control->displayWidth = 400;
        control->displayHeight = 600;
        doc->adjustClippingPage();
    }
    // Empty pages as the layout would leave them.
    void pages(int n) {
        doc->clearPages();
        for (int i = 0; i < n; ++i)
            doc->addPage();
    }
    // Paragraphs of one line each, 10 pixels high, composed in the view.
    void paragraphs(int n) {
        p->clearItems(-1);
        run(QStringLiteral("a"));
        for (int i = 1; i < n; ++i)
            doc->addNewParagraph({})->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("b"), true));
        doc->markAllParagraphsDirty();
        doc->compose();
    }
    QRgb pixel(int x, int y) { return doc->getClippingPage()->pixel(x, y); }
};

TEST_F(DocumentDraw, PageViewDrawsThePagesInTheVisibleBand) {
    struct Row {
        const char* name;
        int pages;
        std::int64_t y, height;
        QStringList pre;
        QStringList copies;
    };
    const Row rows[] = {
        {"scrolled into page 1: only it, its top 48 above the display", 3, -850, 600, {"pre 1 0 1"},
         {"picture 5 -48 612 792 #000000"}},
        {"the top: pages 0 and 1", 3, 0, 1000, {"pre 0 0 1", "pre 1 0 1"},
         {"picture 5 0 612 792 #000000", "picture 5 802 612 792 #000000"}},
        {"one page and a tall display: the band is cut at the last page", 1, 0, 2000, {"pre 0 0 1"},
         {"picture 5 0 612 792 #000000"}},
        {"below the last page: nothing", 2, -5000, 600, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pages(row.pages);
        events.clear();
        display.calls.clear();
        doc->draw(5, row.y, row.height);
        EXPECT_EQ(events, row.pre);
        EXPECT_EQ(display.only(QStringLiteral("picture")), row.copies);
    }
}

TEST_F(DocumentDraw, TheClippingPageAtEachZoomAndTheShadow) {
    struct Row {
        const char* name;
        double zoom;
        int clipWidth, clipHeight;
        QStringList drawn;   // shadow outlines and the copy, on the display
    };
    const Row rows[] = {
        {"zoom 0.5: painted at zoom 1, shrunk in the copy", 0.5, 612, 792,
         {"rect 7 11 306 396 p1 #181a1e", "rect 6 10 308 398 p1 #31353d", "rect 5 9 310 400 p1 #4a4f5b",
          "rect 4 8 312 402 p1 #636a7a", "rect 3 7 314 404 p1 #7c8498", "rect 2 6 316 406 p1 #959fb7",
          "rect 1 5 318 408 p1 #aeb9d5", "picture 7 11 306 396 #aeb9d5"}},
        {"zoom 1.5: painted at the zoom, copied unscaled", 1.5, 918, 1188,
         {"rect 7 11 918 1188 p1 #181a1e", "rect 6 10 920 1190 p1 #31353d", "rect 5 9 922 1192 p1 #4a4f5b",
          "rect 4 8 924 1194 p1 #636a7a", "rect 3 7 926 1196 p1 #7c8498", "rect 2 6 928 1198 p1 #959fb7",
          "rect 1 5 930 1200 p1 #aeb9d5", "picture 7 11 918 1188 #aeb9d5"}},
    };
    pages(1);
    control->usePageShadow = true;
    control->moved = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->setScale(row.zoom, true);
        display.calls.clear();
        doc->getPage(0)->drawPageViewMode(display, *doc, 7, 11, nullptr, false, 1.0);
        EXPECT_EQ(doc->getClippingPage()->width(), row.clipWidth);
        EXPECT_EQ(doc->getClippingPage()->height(), row.clipHeight);
        EXPECT_EQ(display.calls, row.drawn);
    }
    // The pitch at each zoom.
    for (const auto& [zoom, y, shown] : {std::tuple{0.5, -406, "picture 0 0 306 396 #aeb9d5"},
                                         std::tuple{1.5, -1198, "picture 0 0 918 1188 #aeb9d5"}}) {
        SCOPED_TRACE(zoom);
        pages(2);
        control->setScale(zoom, true);
        control->moved = false;   // no shadow: only the copy
        display.calls.clear();
        doc->draw(0, y, 10);
        EXPECT_EQ(display.calls, QStringList({QString::fromLatin1(shown)}));
    }
}

TEST_F(DocumentDraw, PageViewMarginGuidesLieTwoPixelsOutsideTheTextArea) {
    control->showMarginGuides = true;
    control->marginGuideColor = fw::rgb(255, 0, 0);
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    pages(1);
    struct Row {
        const char* name;
        double zoom;
        int left, top, width, height;   // the outline's rectangle
    };
    const Row rows[] = {
        {"display scale 1: (70, 70, 472, 652)", 1, 70, 70, 472, 652},
        {"display scale 2: (142, 142, 940, 1300)", 2, 142, 142, 940, 1300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->setScale(row.zoom, true);
        doc->getPage(0)->drawPageViewMode(display, *doc, 0, 0, nullptr, false, 1.0);
        const int right = row.left + row.width - 1, bottom = row.top + row.height - 1;
        EXPECT_EQ(pixel(row.left, 300), red);
        EXPECT_EQ(pixel(row.left - 1, 300), white);
        EXPECT_EQ(pixel(row.left + 1, 300), white);
        EXPECT_EQ(pixel(right, 300), red);
        EXPECT_EQ(pixel(right + 1, 300), white);
        EXPECT_EQ(pixel(300, row.top), red);
        EXPECT_EQ(pixel(300, bottom), red);
        EXPECT_EQ(pixel(300, bottom + 1), white);
    }
}

TEST_F(DocumentDraw, OnADenseScreenTheClippingPageHasTheScreensPixelRatio) {
    control->pixelRatio = 2;
    control->showMarginGuides = true;
    control->marginGuideColor = fw::rgb(255, 0, 0);
    doc->adjustClippingPage();
    const QImage& clip = *doc->getClippingPage();
    EXPECT_EQ(clip.size(), QSize(1224, 1584));
    EXPECT_EQ(clip.devicePixelRatio(), 2);
    pages(1);
    doc->draw(0, 0, 800);
    // Laid out and copied in logical pixels; painted at device resolution.
    EXPECT_EQ(display.only(QStringLiteral("picture")), QStringList({QStringLiteral("picture 0 0 612 792 #000000")}));
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(pixel(139, 600), white);
    EXPECT_EQ(pixel(140, 600), red);
    EXPECT_EQ(pixel(141, 600), red);
    EXPECT_EQ(pixel(142, 600), white);
}

TEST_F(DocumentDraw, ANormalViewGuideTallerThanThePictureHasItsEndsOutsideIt) {
    control->mode = Mode::Normal;
    control->showMarginGuides = true;
    control->marginGuideColor = fw::rgb(255, 0, 0);
    control->displayWidth = 600;
    control->displayHeight = 600;
    doc->normalViewPageHeight = 5000.0 / 72;   // a height length of 5000
    doc->adjustClippingPage();
    pages(1);
    doc->draw(0, -500, 600);
    // T = 72 − 500 = −428 becomes −1, H 602: the outline (68, −3, 472, 606).
    const QRgb red = qRgb(255, 0, 0);
    for (int y : {0, 300, 599})
        EXPECT_EQ(pixel(70, y), red) << y;
    EXPECT_NE(pixel(300, 0), red);
    EXPECT_NE(pixel(300, 599), red);
    // The display filled with the page background, the copy at the top.
    EXPECT_EQ(display.calls, QStringList({QStringLiteral("fillRect 0 0 1600 1700 #ffffff"),
                                          QStringLiteral("picture 0 0 600 600 #ffffff")}));
}

TEST_F(DocumentDraw, NormalViewDrawsTheSlicesOfTheVisibleWindow) {
    showNormalView();
    paragraphs(200);
    std::vector<double> tops;
    control->drawLineHandler = [&](auto&, auto&, auto&, bool, auto, auto, double, double y, auto, auto, auto, bool,
                                   double) { tops.push_back(y); };
    const auto page = doc->getPage(0);
    struct Row {
        const char* name;
        std::int64_t y;
        std::int64_t start, end;
        double firstTop;
    };
    const Row rows[] = {
        {"the top: the first slice 72 down", 0, 0, 54, 72},
        // o = 72 − 500 = −428: the slices holding 428 and 1028 (+ 2).
        {"scrolled by 500", -500, 42, 104, 420 - 428},
        {"near the end: cut at the last slice", -1600, 152, 199, 1520 - 1528},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tops.clear();
        doc->draw(0, row.y, 600);
        EXPECT_EQ(page->startParagraphNormalMode, row.start);
        EXPECT_EQ(page->endParagraphNormalMode, row.end);
        ASSERT_FALSE(tops.empty());
        EXPECT_EQ(tops.front(), row.firstTop);
        EXPECT_EQ(std::int64_t(tops.size()), row.end - row.start + 1);
    }
}

// The objects of the class alive.
std::int64_t liveObjects(QLatin1String className) {
    const auto all = fw::LiveObjects::list();
    return std::count_if(all.begin(), all.end(),
                         [&](const fw::LiveObjects::Entry& e) { return e.className == className; });
}

// The line objects alive.
std::int64_t lineObjects() { return liveObjects(QLatin1String("FTLine")); }

// A long text of one-line paragraphs is composed and laid out, on the long
// page and on pages, without a line object; drawing makes the lines of the
// slices it draws, and keeps them for the next drawing.
TEST_F(DocumentDraw, ALongTextHoldsOnlyTheLinesItDrew) {
    const auto before = lineObjects();
    std::set<const tv::FTLine*> drawn;
    control->drawLineHandler = [&](auto&, tv::FTLine& line, auto&, bool, auto, auto, double, double, auto, auto, auto,
                                   bool, double) { drawn.insert(&line); };
    showNormalView();
    paragraphs(2000);
    EXPECT_EQ(doc->getLineCount(), 2000);
    EXPECT_LE(lineObjects(), before);
    doc->draw(0, -500, 600);
    const auto shown = std::int64_t(drawn.size());
    EXPECT_EQ(shown, 104 - 42 + 1);
    EXPECT_LE(lineObjects(), before + shown);
    doc->draw(0, -500, 600);
    EXPECT_EQ(std::int64_t(drawn.size()), shown);
    doc->draw(0, -19000, 600);
    EXPECT_LE(lineObjects(), before + std::int64_t(drawn.size()));
    EXPECT_LT(std::int64_t(drawn.size()), 3 * shown);

    // Cut into pages, and again after a change in the middle.
    control->mode = Mode::Page;
    doc->adjustClippingPage();
    drawn.clear();
    doc->markAllParagraphsDirty();
    doc->compose();
    ASSERT_GT(doc->getNumberOfPages(), 20);
    EXPECT_LE(lineObjects(), before);
    doc->getParagraph(1000)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("bb"));
    doc->getParagraph(1000)->makeDirty();
    doc->compose();
    EXPECT_LE(lineObjects(), before);
    doc->draw(0, 0, 600);
    EXPECT_GT(drawn.size(), 0u);
    EXPECT_LE(lineObjects(), before + std::int64_t(drawn.size()));
    EXPECT_LE(std::int64_t(drawn.size()), doc->getPage(0)->getParagraphCount());
}

// The page slice objects alive.
std::int64_t sliceObjects() { return liveObjects(QLatin1String("FTParagraphProxy")); }

// On the long page of the other views a long text is composed, placed and
// scrolled without a slice object; drawing, the caret and a hit make the
// slices they need, and the walks past the window make none.
TEST_F(DocumentDraw, ALongTextHoldsOnlyTheSlicesItDrewOrHit) {
    showNormalView();
    paragraphs(2000);
    const auto page = doc->getPage(0);
    // The caret's paragraph holds its slice; no other does.
    const auto before = sliceObjects();
    EXPECT_LE(before, 1);
    EXPECT_EQ(page->getParagraphCount(), 2000);
    EXPECT_EQ(page->findParagraphIndex(500), 49);
    EXPECT_EQ(page->findParagraphPosition(1500), 15000);
    EXPECT_EQ(page->getPageLineCount(), 2000);
    EXPECT_EQ(page->getEndOffset()->paragraph, 1999);
    EXPECT_EQ(doc->findParagraphPage(doc->getParagraph(1500).get(), 0, false, -1), 0);
    EXPECT_EQ(sliceObjects(), before);

    doc->draw(0, -500, 600);
    const auto shown = 104 - 42 + 1;
    EXPECT_LE(sliceObjects(), before + shown);
    const auto drawn = sliceObjects();
    doc->draw(0, -500, 600);
    EXPECT_EQ(sliceObjects(), drawn);
    // Beside the text and far above the window: the walk up to the first
    // slice hits none and makes none.
    EXPECT_FALSE(page->findParagraph(-50, 100, 1, false));
    EXPECT_FALSE(page->findParagraph(-50, 30000, 1, false));
    EXPECT_EQ(sliceObjects(), drawn);
    // A point in the window hits a slice drawn there.
    const auto hit = page->findParagraph(100, 72 + 505, 1, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->getParent()->getAbsoluteIndex(), 50);
    EXPECT_EQ(sliceObjects(), drawn);

    // A key in the window lays out its paragraph again: its slice is made
    // anew when drawn, the others drawn stay the very slices they were.
    const auto kept = page->getParagraph(60);
    const auto typed = page->getParagraph(50);
    doc->getParagraph(50)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("bb"));
    doc->getParagraph(50)->makeDirty();
    doc->compose();
    doc->markAllVisibleParagraphsDirty(0, 0);
    EXPECT_EQ(page->getParagraph(60), kept);
    doc->compose();
    doc->draw(0, -500, 600);
    EXPECT_NE(page->getParagraph(50), typed);
    EXPECT_EQ(doc->getPage(0)->getParagraph(60)->getParent()->getAbsoluteIndex(), 60);
    EXPECT_LE(sliceObjects(), drawn + 1);

    doc->draw(0, -19000, 600);
    EXPECT_LE(sliceObjects(), drawn + shown + 1);
}

// A slice made when asked for is the one a layout that made every slice
// placed: the same page, lines, compose position, y and height, on the long
// page and on pages, in any block of the table and asked for in any order;
// asked for again it is the same slice, the one its paragraph holds.
TEST_F(DocumentDraw, ASliceMadeWhenAskedForIsTheOneAFullLayoutMakes) {
    struct Made {
        std::int64_t page, first, last;
        double compose, y, height;
        bool operator==(const Made&) const = default;
    };
    for (const auto mode : {Mode::Normal, Mode::Page}) {
        SCOPED_TRACE(int(mode));
        control->mode = mode;
        doc->margins.top = 0.3;   // 21.6 pixels: the y is not whole
        doc->docMargins.pageHeight = 3;
        paragraphs(120);
        for (std::int64_t i = 0; i < 120; ++i) {
            auto& a = doc->getParagraph(i)->pa.edit();
            a.beforeSpace = double(i % 3) / 8;
            a.afterSpace = double(i % 5) / 16;
        }
        // Long enough to be cut across pages.
        doc->getParagraph(7)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("w ").repeated(600));
        doc->markAllParagraphsDirty();
        doc->compose();
        if (mode == Mode::Page) {
            ASSERT_GT(doc->getNumberOfPages(), 3);
        }
        const auto made = [&](const tv::FTPage& page, std::int64_t i) {
            const auto s = page.getParagraph(i);
            return Made{s->getPage(), s->getLineStart(), s->getLineEnd(), s->getComposePosition(), s->getYPosition(),
                        s->getHeight(i > 0, 1)};
        };
        std::vector<std::vector<Made>> onDemand;
        for (std::int64_t k = doc->getNumberOfPages() - 1; k >= 0; --k) {
            const auto page = doc->getPage(k);
            std::vector<Made> slices(size_t(page->getParagraphCount()));
            for (auto i = page->getParagraphCount() - 1; i >= 0; --i)
                slices[size_t(i)] = made(*page, i);
            onDemand.insert(onDemand.begin(), slices);
        }
        // Every slice made now: the layout's placing of them all.
        for (std::int64_t k = 0; k < doc->getNumberOfPages(); ++k) {
            const auto page = doc->getPage(k);
            page->computePositions();
            ASSERT_EQ(std::int64_t(onDemand[size_t(k)].size()), page->getParagraphCount());
            for (std::int64_t i = 0; i < page->getParagraphCount(); ++i) {
                SCOPED_TRACE(k * 1000 + i);
                EXPECT_EQ(made(*page, i), onDemand[size_t(k)][size_t(i)]);
                const auto p = page->getParagraph(i)->getParent();
                EXPECT_EQ(page->getParagraph(i), p->getProxyOnPage(k));
            }
        }
        const auto split = doc->getParagraph(7);
        if (mode == Mode::Page)
            EXPECT_GT(split->getProxyItemCount(), 1);
        else
            EXPECT_EQ(split->getProxyItemCount(), 1);
        EXPECT_GT(split->getLineCount(), 1);
        EXPECT_DOUBLE_EQ(onDemand[0][0].y, 0.3 * 72);
    }
}

// Cut into pages, a long text of one-line paragraphs holds no slice object
// either but the caret's: pages hold the ranges of their paragraphs, and
// drawing or a hit makes the slices of what it drew or hit.
TEST_F(DocumentDraw, ALongTextOnPagesHoldsOnlyTheSlicesItDrewOrHit) {
    control->mode = Mode::Page;
    control->displayWidth = 700;
    control->displayHeight = 600;
    doc->adjustClippingPage();
    paragraphs(2000);
    ASSERT_GT(doc->getNumberOfPages(), 20);
    const auto before = sliceObjects();
    EXPECT_LE(before, 1);
    const auto page = doc->getPage(10);
    const auto first = page->sliceAt(0).paragraph->getAbsoluteIndex();
    EXPECT_EQ(doc->findParagraphPage(doc->getParagraph(first + 3).get(), 0, false, -1), 10);
    EXPECT_EQ(doc->findStartParagraph(10), first - 1);
    EXPECT_EQ(page->getPageLineCount(), page->getParagraphCount());
    // A key in the middle cuts again from there without making a slice.
    doc->getParagraph(1000)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("bb"));
    doc->getParagraph(1000)->makeDirty();
    doc->compose();
    EXPECT_EQ(sliceObjects(), before);
    doc->draw(0, 0, 600);
    const auto drawn = sliceObjects();
    EXPECT_GT(drawn, before);
    EXPECT_LE(drawn, before + doc->getPage(0)->getParagraphCount());
    // A slice on a page not drawn, hit: that slice alone is made.
    const auto hit = page->findParagraph(100, std::int64_t(page->sliceTop(5)) + 2, 1, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->getParent()->getAbsoluteIndex(), first + 5);
    EXPECT_EQ(hit->getPage(), 10);
    EXPECT_EQ(sliceObjects(), drawn + 1);
    EXPECT_EQ(page->getParagraph(5), hit);
    // Every slice made, the pages are what the layout says.
    doc->audit();
}

TEST_F(DocumentDraw, TheHorizontalScrollCountsOnceInNormalView) {
    showNormalView();
    paragraphs(3);
    control->xDisplayPosition = -30;
    std::vector<double> lefts;
    control->drawLineHandler = [&](auto&, auto&, auto&, bool, auto, auto, double x, double, auto, auto, auto, bool,
                                   double) { lefts.push_back(x); };
    // The control passes the scroll position plus its alignment offset 5.
    doc->draw(-30 + 5, 0, 600);
    ASSERT_FALSE(lefts.empty());
    EXPECT_EQ(lefts.front(), 72 - 30);   // moved inside the clipping page …
    EXPECT_EQ(display.only(QStringLiteral("picture")),
              QStringList({QStringLiteral("picture 5 0 400 600 #ffffff")}));   // … and copied at the alignment offset
}

TEST_F(DocumentDraw, WhatDrawingNeeds) {
    control->mode = Mode::Normal;
    doc->clearPages();
    EXPECT_THROW(doc->draw(0, 0, 100), fw::OutOfBoundsException);
    pages(1);
    control->display = nullptr;
    EXPECT_THROW(doc->draw(0, 0, 100), fw::NilObjectException);
}

} // namespace
