// Views, zoom and redraw: when the update entry points compose and draw,
// the timer's tick folding deferred updates, the inhibit guard, the four
// view modes with their margins and bars, the zoom's limits, and what the
// control paints around the document.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "tests/richtext/ui/ControlKit.h"
#include "tests/richtext/ui/TypingKit.h"

namespace {

using tvtest::ControlKit;
using Mode = tv::FormattedText::Display_Mode;

// Counts the control's draws (PreDisplayDraw) and the paragraphs composed.
class Updates : public ::testing::Test {
protected:
    void SetUp() override {
        kit.control->PreDisplayDraw.bind([this](fw::Graphics&) { ++draws; });
        kit.control->TextChanged.bind([this] { ++textChanged; });
    }
    void openWith(const QString& text) {
        kit.open();
        kit.setText(text);
        draws = 0;
        composed = kit.doc()->composedParagraphCount();
    }
    std::int64_t composedSince() const { return kit.doc()->composedParagraphCount() - composed; }

    ControlKit kit{300, 200};
    int draws = 0;
    int textChanged = 0;
    std::int64_t composed = 0;
};

TEST_F(Updates, BeforeOpenAnUpdateDoesNothingAndKeepsThePendingMark) {
    kit.control->updateDisplay();
    EXPECT_TRUE(kit.control->updateFlag);
    kit.control->updateDisplay(true, true);
    EXPECT_TRUE(kit.control->updateFlag);
    EXPECT_EQ(draws, 0);
}

TEST_F(Updates, DeferredUpdatesFoldIntoOneComposeAndDrawPerTick) {
    openWith(QStringLiteral("one\ntwo"));
    kit.doc()->getParagraph(0)->makeDirty();
    kit.control->updateDisplay();
    kit.control->updateDisplay();
    EXPECT_EQ(draws, 0);
    kit.control->updateDraw();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(composedSince(), 1);
    EXPECT_FALSE(kit.control->updateFlag);
    // Nothing pending: the tick does nothing; pending without a dirty
    // paragraph: it draws without composing.
    kit.control->updateDraw();
    EXPECT_EQ(draws, 1);
    kit.control->updateDisplay();
    kit.control->updateDraw();
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(composedSince(), 1);
}

TEST_F(Updates, EveryUpdateCarriedOutCountsInTheDiagnostics) {
    openWith(QStringLiteral("one"));
    const auto calls = kit.control->updateCallsTotal;
    const auto time = kit.control->updateTimeTotal;
    kit.control->updateDisplay(true, true);
    kit.control->updateDisplay(false, false);
    kit.control->setInhibitUpdates(true);
    kit.control->updateDisplay(true, true);
    EXPECT_EQ(kit.control->updateCallsTotal, calls + 2);
    EXPECT_GT(kit.control->updateTimeTotal, time);
}

TEST_F(Updates, AChangedParagraphCountMarksAllPagesDirtyEvenWithoutComposing) {
    openWith(QStringLiteral("one"));
    kit.doc()->compose();
    ASSERT_FALSE(kit.doc()->allPagesDirty());
    kit.doc()->setText(QStringLiteral("one\ntwo\nthree"));
    kit.control->updateDisplay(false, false);
    EXPECT_TRUE(kit.doc()->allPagesDirty());
    // A drawing composes what changed first, whatever it was asked.
    kit.control->updateDisplay(false, true);
    EXPECT_FALSE(kit.doc()->hasDirtyParagraphs());
}

TEST_F(Updates, WhileInhibitedNothingIsDrawnNorMarked) {
    openWith(QStringLiteral("one\ntwo"));
    EXPECT_FALSE(kit.control->setInhibitUpdates(true));
    kit.doc()->clearDirtyParagraphs();
    kit.control->updateFull();
    EXPECT_FALSE(kit.doc()->hasDirtyParagraphs());
    kit.control->updateDisplay(true, true);
    kit.control->updateDisplay();
    EXPECT_FALSE(kit.control->updateFlag);
    kit.control->draw();
    EXPECT_EQ(draws, 0);
    // The guard nests: the inner level gives back what it found.
    EXPECT_TRUE(kit.control->setInhibitUpdates(true));
    EXPECT_TRUE(kit.control->setInhibitUpdates(false));
    kit.control->updateFull();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(composedSince(), 2);
}

TEST_F(Updates, UpdatePagesAndPartialLeaveTheirMarksWhileInhibited) {
    openWith(QStringLiteral("one\ntwo"));
    kit.doc()->compose();
    kit.doc()->clearDirtyParagraphs();
    kit.control->setInhibitUpdates(true);
    kit.control->updatePartial(1, 1);
    EXPECT_TRUE(kit.doc()->hasDirtyParagraphs());
    kit.control->updatePages(true, true);
    EXPECT_TRUE(kit.doc()->allPagesDirty());
    EXPECT_EQ(draws, 0);
}

TEST_F(Updates, ViewAndZoomChangesRaiseNoTextChanged) {
    openWith(QStringLiteral("one"));
    textChanged = 0;
    kit.control->setNormalViewMode();
    kit.control->setPageViewMode();
    kit.control->setScale(2, true);
    kit.control->setEditViewMode(0.25);
    kit.control->setSingleViewMode(0.5);
    kit.control->setDisplayAlignment(tv::FormattedText::Display_Alignment::AlignCentre);
    EXPECT_EQ(textChanged, 0);
}

TEST(FormattedTextZoom, ScaleAndDisplayScale) {
    ControlKit kit(300, 200);
    kit.open();
    auto& c = *kit.control;
    struct Case {
        double set, scale, displayScale;
    };
    for (const Case& t : {Case{0.5, 0.5, 1}, Case{2, 2, 2}, Case{-1, 2, 2}, Case{0, 2, 2},
                          Case{1e9, tv::FormattedText::kMaxScale, tv::FormattedText::kMaxScale},
                          Case{1e-9, tv::FormattedText::kMinScale, 1}}) {
        c.setScale(t.set, true);
        EXPECT_DOUBLE_EQ(c.getScale(), t.scale) << t.set;
        EXPECT_DOUBLE_EQ(c.getDisplayScale(), t.displayScale) << t.set;
    }
    EXPECT_DOUBLE_EQ(c.getScaledValue(3), 3 * tv::FormattedText::kMinScale);
    // The clipping page stays within its cap at the largest zoom.
    c.setScale(1e9, true);
    const QImage* clip = kit.doc()->getClippingPage();
    ASSERT_NE(clip, nullptr);
    EXPECT_LE(std::int64_t(clip->width()) * clip->height(), tv::FTDocument::kMaxClippingPixels);
    // Edit and single view keep zoom 1 whatever is asked.
    c.setEditViewMode(0.1);
    c.setScale(3, true);
    EXPECT_DOUBLE_EQ(c.getScale(), 1);
    c.setSingleViewMode(0.1);
    c.setScale(3, true);
    EXPECT_DOUBLE_EQ(c.getScale(), 1);
}

TEST(FormattedTextViews, EditViewTakesOneMarginZoomOneAndTheDisplaysWidth) {
    ControlKit kit(300, 200);
    kit.withBars(true, true);
    kit.open();
    auto& c = *kit.control;
    c.setScale(2, true);
    c.setEditViewMode(0.25);
    EXPECT_TRUE(c.isEditViewMode());
    EXPECT_DOUBLE_EQ(c.getScale(), 1);
    const auto m = kit.doc()->getDisplayMargins();
    EXPECT_DOUBLE_EQ(m.left, 0.25);
    EXPECT_DOUBLE_EQ(m.right, 0.25);
    EXPECT_DOUBLE_EQ(m.top, 0.25);
    EXPECT_DOUBLE_EQ(m.bottom, 0.25);
    EXPECT_FALSE(kit.hBar->isVisibleTo(&c));
    EXPECT_TRUE(kit.vBar->isVisibleTo(&c));
    EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), double(c.getDisplayWidth()) / 72.0);
    // A wider control widens the page.
    c.setBounds(0, 0, 400, 200);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), double(c.getDisplayWidth()) / 72.0);
    // Single view shows both bars again.
    c.setSingleViewMode(0.5);
    EXPECT_TRUE(c.isSingleViewMode());
    EXPECT_TRUE(kit.hBar->isVisibleTo(&c));
}

TEST(FormattedTextViews, OpeningEntersTheModeWithItsMargins) {
    struct Case {
        Mode mode;
        double left;   // the document's left margin after opening
    };
    // The document's own margin is 1 inch; single view keeps it.
    for (const Case& t : {Case{Mode::Page, 0.75}, Case{Mode::Normal, 0.75}, Case{Mode::Edit, 0.06},
                          Case{Mode::Single, 1.0}}) {
        ControlKit kit(300, 200);
        kit.control->Mode = t.mode;
        kit.control->LeftMargin = 0.75;
        kit.control->PageWidth = 7;
        kit.open();
        EXPECT_EQ(kit.control->Mode, t.mode);
        EXPECT_DOUBLE_EQ(kit.doc()->getLeftMargin(), t.left) << int(t.mode);
        if (t.mode != Mode::Edit) {
            EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), 7) << int(t.mode);
        }
    }
}

TEST(FormattedTextViews, SwitchingToPageOrNormalViewScrollsToTheTop) {
    ControlKit kit(300, 200);
    kit.control->Mode = Mode::Normal;
    kit.withBars(false, true);
    kit.open();
    kit.setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20"));
    kit.control->vScrollTo(50);
    ASSERT_LT(kit.control->getYDisplayPosition(), 0);
    kit.control->setPageViewMode();
    EXPECT_EQ(kit.control->getYDisplayPosition(), 0);
    EXPECT_TRUE(kit.control->isPageViewMode());
}

TEST(FormattedTextViews, BackgroundFrameAndCorner) {
    ControlKit kit(300, 200);
    kit.control->BackgroundColor = fw::rgb(0x20, 0x40, 0x60);
    kit.control->CornerColor = fw::rgb(0xFF, 0x00, 0x00);
    kit.control->DrawControlBorder = false;
    kit.withBars(true, true, 15);
    kit.open();
    kit.refresh();
    // Page view: right of the 612-pixel page lies the background; this
    // control is narrower, so scroll to the page's right edge.
    kit.control->hScrollTo(kit.hBar->maximum());
    const QImage shown = kit.shown();
    const int x = kit.control->getDisplayWidth() - 3;
    EXPECT_EQ(shown.pixelColor(x, 20), kit.control->BackgroundColor.toQColor());
    // The square the two bars leave is the corner's; no frame at (0, 0).
    EXPECT_EQ(shown.pixelColor(299, 199), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(0, 0), kit.control->BorderColor.toQColor());
    // One bar hidden: no corner.
    kit.control->showHorizontalScrollbar(false);
    EXPECT_NE(kit.shown().pixelColor(299, 199), QColor(255, 0, 0));
}

TEST(FormattedTextViews, NormalViewDrawsTheTextOnWhite) {
    ControlKit kit(300, 100);
    kit.control->Mode = Mode::Normal;
    kit.control->LeftMargin = 0.1;
    kit.control->TopMargin = 0.1;
    kit.open();
    kit.setText(QStringLiteral("WWWWWWWWWW"));
    const QImage& picture = kit.picture();
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 150; ++x)
            dark += picture.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(picture.pixelColor(290, 90), QColor(255, 255, 255));
}

// Rows of a page moved on the display bring their pixels along; the rows
// they reach that had nothing on the display to bring come back bare.
TEST(FormattedTextViews, MovedRowsBringTheirPixelsAndNameTheBareRows) {
    struct Row {
        const char* name;
        std::int64_t top, bottom, dy;                  // page rows, on a page at the display's top
        std::vector<std::pair<double, double>> bare;
        int shownTop, shownHeight;                     // the display rows that got pixels
    };
    const Row rows[] = {
        {"down, all on the display", 100, 200, 20, {}, 120, 100},
        {"up from below the display's foot", 250, 400, -30, {{270, 300}}, 220, 50},
        {"down from above the display's top", -40, 60, 30, {{0, 30}}, 30, 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ControlKit kit(400, 300);
        kit.open();
        kit.setText(QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(60));
        kit.refresh();
        ASSERT_EQ(kit.control->getYDisplayPosition(), 0);
        const QImage before = kit.picture().copy();
        const auto moved = kit.doc()->moveDrawnRows(0, 0, kit.control->getDisplayHeight(), 0, row.top, row.bottom,
                                                    row.dy);
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(moved->bare, row.bare);
        const QImage after = kit.picture().copy();
        const auto from = std::max<std::int64_t>(row.top, 0), to = std::min<std::int64_t>(row.bottom, before.height());
        for (auto y = from; y < to; ++y)
            if (y + row.dy >= 0 && y + row.dy < after.height()) {
                ASSERT_EQ(std::memcmp(before.constScanLine(int(y)), after.constScanLine(int(y + row.dy)),
                                      size_t(before.bytesPerLine())),
                          0)
                    << y;
            }
        EXPECT_EQ(moved->shown.top(), row.shownTop);
        EXPECT_EQ(moved->shown.height(), row.shownHeight);
    }
}

} // namespace

// A typed key repaints only its paragraph's band when nothing else can have
// changed; whatever way a key is drawn, the control shows what a whole
// redraw shows: each key is typed as a real key event, the update tick run,
// the control's image taken, then everything composed and drawn again and
// the image taken again.
class TypedRedraw : public ::testing::Test {
protected:
    tvtest::TypingKit kit{QStringLiteral("A short first paragraph.\n"
                                         "The quick brown fox jumps over the lazy dog and the cat and the cow.\n"
                                         "A third one, below the one typed into.\n"
                                         "The fourth."),
                          400, 300};
    // The tick after the keys; false when the image differs from a whole
    // redraw, or a line or item of the pages in view records another drawn
    // place than a whole redraw does (hit tests read those places).
    ::testing::AssertionResult tickShowsTheWholeRedraw() {
        kit.control->updateDraw();
        banded = kit.control->lastDrawnBand().has_value();
        movedLines = kit.control->lastMovedLines();
        const QImage typed = kit.shown();
        const auto typedPlaces = drawnPlaces();
        kit.control->updateFull();
        const QImage whole = kit.shown();
        if (typed != whole)
            return ::testing::AssertionFailure() << "the image differs from a whole redraw";
        if (typedPlaces != drawnPlaces())
            return ::testing::AssertionFailure() << "the drawn places differ from a whole redraw's";
        return ::testing::AssertionSuccess();
    }
    // Each line on the pages in view: its top, bottom, left, baseline and
    // before-space flag, and each of its items' (but text runs') last drawn
    // page, left and baseline.
    std::vector<std::int64_t> drawnPlaces() const {
        std::vector<std::int64_t> out;
        const auto doc = kit.doc();
        const double top = std::abs(double(kit.control->getYDisplayPosition()));
        const auto first = doc->findVisiblePage(std::int64_t(top));
        const auto last = std::min(doc->findVisiblePage(std::int64_t(top) + kit.control->getDisplayHeight()),
                                   doc->getNumberOfPages() - 1);
        for (auto k = first; k <= last; ++k)
            for (std::int64_t i = 0; i < doc->getPage(k)->getParagraphCount(); ++i)
                if (const auto slice = doc->getPage(k)->getParagraph(i))
                for (auto j = slice->getLineStart(); j <= slice->getLineEnd(); ++j) {
                    const auto line = slice->getParent()->getLine(j);
                    out.insert(out.end(), {k, line->top, line->bottom, line->xPos, line->yPos,
                                           std::int64_t(line->drawBeforeSpace)});
                    for (const auto& piece : line->pieces()) {
                        // A run over several lines records only the piece
                        // drawn last, which a band redraw leaves elsewhere.
                        if (tv::kindCast<tv::FTStyleRun>(piece.item.get()))
                            continue;
                        std::int64_t page = 0, x = 0, y = 0;
                        piece.item->getLastDrawnCoordinates(page, x, y);
                        out.insert(out.end(), {page, x, y});
                    }
                }
        return out;
    }
    // The tick drew only a band.
    bool band() const { return banded; }
    // The text on Letter pages, or on pages 1.6 inches tall with three in view.
    void open(const QString& text, bool shortPages) {
        if (shortPages) {
            kit.control->setPageSize(5, 1.6);
            kit.control->setMargins(0.1, 0.1, 0.1, 0.1);
        } else {
            kit.control->setPageSize(8.5, 11);
        }
        kit.setText(text);
    }
    // The same, the paragraph at pageBreakAt starting a page (-1: none does).
    void open(const QString& text, bool shortPages, std::int64_t pageBreakAt) {
        open(text, shortPages);
        if (pageBreakAt >= 0) {
            kit.doc()->getParagraph(pageBreakAt)->setPageBreak(true);
            kit.refresh();
        }
    }
    bool banded = false;
    // The lines the tick moved instead of drawing.
    std::size_t movedLines = 0;
};

TEST_F(TypedRedraw, KeysThatRewrapOrGrowTheParagraphShowWhatAWholeRedrawShows) {
    const auto p = kit.doc()->getParagraph(1);
    kit.caretAt(1, 20);
    kit.control->updateFull();
    int bands = 0, grown = 0;
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE(k);
        const auto lines = p->getLineCount();
        const double height = p->getHeight(true);
        kit.key(k % 7 == 6 ? Qt::Key_Space : Qt::Key_W);
        ASSERT_TRUE(tickShowsTheWholeRedraw());
        const bool moved = p->getLineCount() != lines || p->getHeight(true) != height;
        if (moved) {
            ++grown;
            // Nothing above the paragraph moved: the band runs from it to
            // the foot of what is shown.
            EXPECT_TRUE(band()) << "a paragraph that grew moved only what follows it";
            if (band()) {
                EXPECT_GE(kit.control->lastDrawnBand()->bottom() + 1, kit.control->getDisplayHeight());
            }
        }
        bands += band() ? 1 : 0;
    }
    EXPECT_GT(grown, 0);
    EXPECT_GT(bands, 30);
}

// A key draws again only the typed paragraph's lines whose characters or
// place it changed, and the lines the caret stood and stands on: a key that
// keeps every other line as it was draws a band about one line tall. Rows:
// a key inside a line, keys that push words on to the next lines, keys at
// the paragraph's end that grow it (the lines below move), at a page's foot
// with the next page in view, above a page break, with the caret shown and
// hidden, after a selection. Each key shows what a whole redraw shows.
TEST_F(TypedRedraw, AKeyDrawsOnlyTheLinesItChanged) {
    const QString many = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(8);
    struct Row {
        const char* name;
        QString text;
        bool shortPages;          // pages 1.6 inches tall, three in view
        std::int64_t typed;       // the paragraph typed into
        std::int64_t pageBreakAt; // the paragraph that starts a page, or -1
        double at;                // where in it, as a share of its length
        int keys;                 // letters typed, a space every fifth
        bool caretShown;          // the caret drawn in its on state
        bool selectFirst;         // four letters before the caret selected
    };
    const Row rows[] = {
        {"inside a line", "Above.\n" + many + "\nBelow.", false, 1, -1, 0.4, 3, false, false},
        {"words pushed on to the next lines", "Above.\n" + many + "\nBelow.", false, 1, -1, 0.3, 40, false, false},
        {"at the end, growing it", "Above.\n" + many + "\nBelow.\n" + many, false, 1, -1, 1.0, 60, false, false},
        {"at a page's foot", QStringLiteral("1\n2\n3\n4\n5\n6\n7 eight nine ten\n8\n9"), true, 6, -1, 0.5, 40,
         false, false},
        {"above a page break", QStringLiteral("1\nAbove the break, typed into\nAfter the break.\nMore."), true, 1, 2,
         0.5, 40, false, false},
        {"with the caret shown", "Above.\n" + many + "\nBelow.", false, 1, -1, 0.6, 30, true, false},
        {"after a selection", "Above.\n" + many + "\nBelow.", false, 1, -1, 0.5, 10, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.text, row.shortPages, row.pageBreakAt);
        const auto p = kit.doc()->getParagraph(row.typed);
        const auto offset = std::int64_t(double(p->getLength()) * row.at);
        kit.caretAt(row.typed, offset);
        // The first key then replaces the selection.
        if (row.selectFirst)
            kit.select(row.typed, offset - 4, row.typed, offset);
        kit.control->updateFull();
        const auto texts = [&] {
            QStringList out;
            for (std::int64_t j = 0; j < p->getLineCount(); ++j)
                out << p->getLine(j)->getText();
            return out;
        };
        int narrow = 0;
        for (int k = 0; k < row.keys; ++k) {
            SCOPED_TRACE(k);
            const auto before = texts();
            std::int64_t line = 0, lineOffset = 0;
            const auto at = kit.doc()->getInsertionPoint()->getOffset();
            p->findLine(0, at->offset, at->bias, line, lineOffset);
            kit.doc()->getInsertionPoint()->setCaretState(row.caretShown);
            kit.key(k % 5 == 4 ? Qt::Key_Space : Qt::Key_W);
            kit.doc()->getInsertionPoint()->setCaretState(row.caretShown);
            ASSERT_TRUE(tickShowsTheWholeRedraw());
            // Only the caret's line took the key: the band is that line and
            // the few pixels past it that glyphs reach.
            auto after = texts();
            if (after.size() == before.size() && line < after.size()) {
                after[int(line)] = before[int(line)];
                const auto height = std::int64_t(p->getLine(line)->getLineHeight(line > 0, 1.0));
                if (after == before && band()) {
                    EXPECT_LE(kit.control->lastDrawnBand()->height(), height + 8);
                    ++narrow;
                }
            }
        }
        EXPECT_GT(narrow, 0);
    }
}

TEST_F(TypedRedraw, AKeyAfterAnUndrawnChangeRedrawsEverything) {
    struct Row {
        const char* name;
        std::function<void(tvtest::TypingKit&)> before;   // between the last drawing and the key
    };
    const Row rows[] = {
        {"the caret moved into another paragraph", [](auto& k) { k.key(Qt::Key_Down); }},
        {"a selection the key replaces", [](auto& k) { k.select(1, 4, 1, 9); }},
        {"a selection across paragraphs", [](auto& k) { k.select(0, 4, 2, 3); }},
        {"another paragraph changed", [](auto& k) { k.doc()->getParagraph(k.doc()->getParagraphCount() - 1)->makeDirty(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        kit.caretAt(0, 5);
        kit.control->updateFull();
        row.before(kit);
        kit.key(Qt::Key_M);
        ASSERT_TRUE(tickShowsTheWholeRedraw());
        EXPECT_FALSE(band());
        // The next key, with nothing else changed, takes the band.
        kit.key(Qt::Key_M);
        ASSERT_TRUE(tickShowsTheWholeRedraw());
        EXPECT_TRUE(band());
    }
}

// Keys typed where the band's edges matter: between paragraphs of many
// lines (the band redraws only the lines near it), in a paragraph that grows
// a line and shrinks again, at the foot of a page with the next page in
// view, above a page break. Each key, band or not, shows what a whole
// redraw shows.
TEST_F(TypedRedraw, KeysWhereTheBandEndsShowWhatAWholeRedrawShows) {
    const QString many = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(8);
    struct Row {
        const char* name;
        QString text;
        bool shortPages;             // pages 1.6 inches tall, three in view
        std::int64_t pageBreakAt;    // the paragraph that starts a page, or -1
        std::int64_t paragraph;      // typed into at its end; -1: the first page's last
        int grow;                    // letters typed, then as many erased
    };
    const Row rows[] = {
        {"between paragraphs of many lines", many + "\nIn between.\n" + many, false, -1, 1, 12},
        {"a paragraph that grows and shrinks", "Above.\n" + many + "\nBelow.\n" + many, false, -1, 1, 50},
        {"at the foot of a page", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"), true, -1, -1, 70},
        {"above a page break", QStringLiteral("1\nAbove the break\nAfter the break.\nMore."), true, 2, 1, 70},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.text, row.shortPages, row.pageBreakAt);
        auto typed = row.paragraph;
        while (typed < 0 || (typed + 1 < kit.doc()->getParagraphCount()
                             && row.paragraph < 0 && kit.doc()->getParagraph(typed + 1)->getFirstProxyPage() == 0))
            ++typed;
        const auto p = kit.doc()->getParagraph(typed);
        const QString before = p->getText(false);
        kit.caretAt(typed, p->getLength());
        kit.control->updateFull();
        int bands = 0;
        for (int k = 0; k < 2 * row.grow; ++k) {
            SCOPED_TRACE(k);
            kit.key(k < row.grow ? (k % 5 == 4 ? Qt::Key_Space : Qt::Key_W) : Qt::Key_Backspace);
            ASSERT_TRUE(tickShowsTheWholeRedraw());
            bands += band() ? 1 : 0;
        }
        EXPECT_EQ(kit.doc()->getParagraph(typed)->getText(false), before);
        EXPECT_GT(bands, 0);
    }
}

// Keys that grow or shrink a paragraph with lines below it on its page: those
// lines' pixels move by the height change and only the paragraph and what
// follows the moved lines are drawn. Rows: lines below running off the
// display's foot (a shrink leaves the display's last rows to draw), pages
// below that the height change cuts again to the document's end (the last
// page starts at another line), a paragraph with a background below (its
// lines are drawn, not moved), a page's foot with the next page in view, a
// page break below, the typed paragraph reaching above the display's top, a
// caret blinking on. Each key, moved or not, shows what a whole redraw
// shows, and the lines the drawing moved are hit where they now stand.
TEST_F(TypedRedraw, KeysThatMoveTheLinesBelowShowWhatAWholeRedrawShows) {
    const QString many = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(8);
    struct Row {
        const char* name;
        QString text;
        bool shortPages;             // pages 1.6 inches tall, three in view
        std::int64_t background;     // the paragraph given a background, or -1
        std::int64_t pageBreakAt;    // the paragraph that starts a page, or -1
        std::int64_t scrolled;       // pixels the display is scrolled down
        bool moves;                  // some key moves lines
        bool recutsToTheEnd;         // some key starts the last of three pages or more at another line
    };
    const Row rows[] = {
        {"lines below running off the display", "Above.\n" + many + "\nBelow.\n" + many + "\n" + many, false, -1, -1, 0,
         true, false},
        {"pages below cut again to the document's end", "Above.\n" + many + "\n" + (many + "\n").repeated(24) + "End.",
         false, -1, -1, 0, true, true},
        {"a paragraph with a background below", "Above.\n" + many + "\nBelow.\n" + many, false, 3, -1, 0, true, false},
        {"the next page in view", QStringLiteral("Typed here, at the top\n2\n3\n4\n5\n6\n7\n8\n9"), true, -1, -1, 0,
         true, false},
        {"a page break below", QStringLiteral("Typed here\n2\n3\nAfter the break.\n5"), true, -1, 3, 0, true, false},
        {"the paragraph reaching above the display", "Above.\n" + many + "\nBelow.\n" + many, false, -1, -1, 90,
         true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.text, row.shortPages);
        if (row.background >= 0)
            kit.doc()->getParagraph(row.background)->setBackgroundColor(fw::rgb(0xE0, 0xF0, 0xFF));
        if (row.pageBreakAt >= 0)
            kit.doc()->getParagraph(row.pageBreakAt)->setPageBreak(true);
        kit.refresh();
        const std::int64_t typed = row.shortPages ? 0 : 1;
        const auto p = kit.doc()->getParagraph(typed);
        const QString before = p->getText(false);
        kit.caretAt(typed, row.shortPages ? p->getLength() : p->getLength() / 2);
        kit.control->vScrollTo(row.scrolled);
        kit.control->updateFull();
        std::size_t moved = 0;
        bool recut = false;
        constexpr int kGrow = 150;
        for (int k = 0; k < 2 * kGrow; ++k) {
            SCOPED_TRACE(k);
            const auto lastPage = kit.doc()->getPage(kit.doc()->getNumberOfPages() - 1);
            const auto lastStart = lastPage->getFirstLineId();
            kit.key(k < kGrow ? (k % 5 == 4 ? Qt::Key_Space : Qt::Key_W) : Qt::Key_Backspace);
            ASSERT_TRUE(tickShowsTheWholeRedraw());
            moved += movedLines > 0 ? 1 : 0;
            recut = recut || (movedLines > 0 && kit.doc()->getNumberOfPages() > 2
                              && kit.doc()->getPage(kit.doc()->getNumberOfPages() - 1) == lastPage
                              && lastPage->getFirstLineId() != lastStart);
        }
        EXPECT_EQ(kit.doc()->getParagraph(typed)->getText(false), before);
        EXPECT_EQ(moved > 0, row.moves);
        if (row.recutsToTheEnd) {
            EXPECT_TRUE(recut);
        }
    }
}

// A display that shows only part of a page gets the pixels a taller display
// shows of those rows: the page's text below the display is left out, not
// what the display shows. At the top, and scrolled into the page (where the
// lines drawn first now show and the top ones are gone).
TEST(FormattedTextViews, AShortDisplayShowsWhatATallOneShowsOfTheSameRows) {
    const QString text = QStringLiteral("Line %1 of a page whose text runs well below a short display\t%1");
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << text.arg(i);
    ControlKit shortKit(320, 140), tallKit(320, 900);
    for (ControlKit* kit : {&shortKit, &tallKit}) {
        kit->withBars(false, true);
        kit->open();
        kit->setText(lines.join(QLatin1Char('\r')));
    }
    for (const int scrolled : {0, 330}) {
        SCOPED_TRACE(scrolled);
        for (ControlKit* kit : {&shortKit, &tallKit}) {
            // Neither shows a caret (the window shown last has the focus).
            kit->control->clearFocus();
            kit->vBar->setValue(scrolled);
            kit->refresh();
            ASSERT_EQ(kit->control->getYDisplayPosition(), -scrolled);
        }
        const QImage shown = shortKit.picture().copy();
        const QImage tall = tallKit.picture().copy(0, 0, shown.width(), shown.height());
        ASSERT_EQ(shown.size(), tall.size());
        int differing = 0, dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != tall.pixel(x, y) && differing++ < 5)
                    ADD_FAILURE() << x << "," << y << " " << std::hex << shown.pixel(x, y) << " " << tall.pixel(x, y);
                dark += qGray(shown.pixel(x, y)) < 128;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(dark, 200) << "the rows shown hold text";
    }
}

namespace {

// The pixels where two pictures of one size differ, as one rectangle.
QRect differingPixels(const QImage& a, const QImage& b) {
    QRect out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                out |= QRect(x, y, 1, 1);
    return out;
}

// A blink alone redraws the caret's place under a clip, the rest of the
// display left as it was: an idle window cost as much as a whole redraw
// three times a second. What it leaves must be what a whole redraw shows.
TEST_F(TypedRedraw, ABlinkChangesOnlyTheCaretsPlaceAndShowsWhatAWholeRedrawShows) {
    const struct Row {
        const char* name;
        bool shortPages;
        std::int64_t paragraph, offset;
    } rows[] = {
        {"the first line", false, 0, 3},
        {"inside a wrapped paragraph", false, 1, 40},
        {"the end of the text", false, 3, 11},
        {"a paragraph on a later page", true, 2, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(QStringLiteral("A short first paragraph.\n"
                            "The quick brown fox jumps over the lazy dog and the cat and the cow.\n"
                            "A third one, below the one typed into.\n"
                            "The fourth."),
             row.shortPages);
        kit.caretAt(row.paragraph, row.offset);
        kit.doc()->getInsertionPoint()->setCaretState(true);
        kit.control->updateFull();
        for (const bool show : {false, true, false}) {
            SCOPED_TRACE(show);
            const QImage before = kit.shown();
            kit.control->blinkCaret(show);
            kit.control->updateDraw();
            const QImage blinked = kit.shown();
            // The caret's line and the smoothing beside it, nothing more.
            const QRect changed = differingPixels(before, blinked);
            EXPECT_FALSE(changed.isEmpty());
            EXPECT_LE(changed.width(), 4);
            // A drawing of the whole display would have left this mark in
            // its corner; the blink's clip keeps it out.
            bool marked = false;
            kit.control->PostDisplayDraw.bind([&marked](fw::Graphics& g) {
                if (!marked)
                    return;
                g.setDrawingColor(Qt::red);
                g.fillRect(0, 0, 4, 4);
            });
            marked = true;
            kit.control->blinkCaret(!show);
            kit.control->updateDraw();
            EXPECT_EQ(QColor(kit.shown().pixel(1, 1)), QColor(before.pixel(1, 1)));
            marked = false;
            // The mark's flag ends with this turn; the control draws on.
            kit.control->PostDisplayDraw.unbind();
            kit.control->blinkCaret(show);
            kit.control->updateDraw();
            kit.control->updateFull();
            EXPECT_EQ(blinked, kit.shown()) << "the blink shows another picture than a whole redraw";
        }
    }
}

} // namespace
