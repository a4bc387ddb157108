// Composing a paragraph into lines, placing its tabs, and cutting the lines
// into page slices, measured on the fixed metrics.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QImage>

#include "LayoutKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTSpellCheckWord.h"
#include "richtext/FTTabStop.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "util/WorkProgress.h"

namespace {

class Composition : public ::testing::Test, public tvtest::LayoutKit {};

TEST_F(Composition, LinesBreakAfterTheGapOrTheLastBreakCharacterOrWhereTheWidthEnds) {
    struct Row {
        const char* name;
        const char* text;
        QStringList lines;
    };
    const Row rows[] = {
        {"the gap's space stays on the first line", "aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}},
        {"a word longer than the line is cut", "abcdefghijkl", {"abcdefghij", "kl"}},
        {"a hyphen ends its line", "aaaa-bbbbbbb", {"aaaa-", "bbbbbbb"}},
        {"an en dash too", "aaaa\u2013bbbbbbb", {"aaaa\u2013", "bbbbbbb"}},
        {"a text that fits is one line", "aaaa", {"aaaa"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        p->clearItems(-1);
        run(QString::fromUtf8(row.text));
        compose();
        EXPECT_EQ(lineTexts(), row.lines);
        EXPECT_FALSE(p->isDirty());
    }
}

// A paragraph of many lines (a long text of one line) says it is still at
// work as its lines are made, without a share: whoever shows an open's
// progress answers events meanwhile, and its bar stays where it was.
TEST_F(Composition, AParagraphOfManyLinesSaysItIsAtWorkAsItsLinesAreMade) {
    run(QStringLiteral("aaaa ").repeated(1000));
    int working = 0, other = 0;
    {
        const tv::WorkProgress::Listening listen([&](tv::WorkProgress::Stage stage, double share) {
            EXPECT_EQ(stage, tv::WorkProgress::Stage::Composing);
            (share == tv::WorkProgress::kShareUnknown ? working : other) += 1;
        });
        compose();
    }
    const auto lines = p->getLineCount();
    ASSERT_GE(lines, 4 * tv::WorkProgress::kEvery);
    EXPECT_EQ(working, lines / tv::WorkProgress::kEvery);
    EXPECT_EQ(other, 0);
}

TEST_F(Composition, RightAlignedLinesEndBeforeTheGap) {
    p->pa.edit().alignment = std::int64_t(tv::FTParagraph::Alignment_Type::Right);
    run(QStringLiteral("aaaa bbbb cccc"));
    compose();
    EXPECT_EQ(lineTexts(), QStringList({QStringLiteral("aaaa bbbb"), QStringLiteral(" cccc")}));
}

TEST_F(Composition, InSingleViewEachParagraphIsOneLine) {
    control->mode = tv::FormattedTextInterface::ViewMode::Single;
    run(QStringLiteral("aaaa bbbb cccc dddd"));
    compose();
    EXPECT_EQ(lineTexts(), QStringList({QStringLiteral("aaaa bbbb cccc dddd")}));
    EXPECT_EQ(p->getLine(0)->getLineType(), tv::FTLine::Line_Type::Only);
}

// Edit view's width is the window's, so margins the window has no room for
// are kept for the page, and the paragraph has no lines there.
TEST_F(Composition, NoRoomBetweenTheMarginsInEditViewGivesNoLines) {
    control->mode = tv::FormattedTextInterface::ViewMode::Edit;
    run(QStringLiteral("abc"));
    p->pa.edit().leftMargin = 0.5;
    p->pa.edit().rightMargin = 0.5;
    compose();
    EXPECT_EQ(p->getLineCount(), 0);
    EXPECT_EQ(p->getLeftMargin(), 0.5);
}

TEST_F(Composition, LinesReferToTheParagraphsOwnRuns) {
    const auto r = run(QStringLiteral("aaaa bbbb cccc"));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_EQ(p->getLine(1)->getItem(0), r);
    EXPECT_EQ(p->getLine(1)->pieces()[0].from, 11);
    // A spelling mark set later shows on the line without composing again.
    r->changeMisspelledWord(true);
    EXPECT_TRUE(p->getLine(0)->getItem(0).as<tv::FTStyleRun>()->misspelled);
}

TEST_F(Composition, TypesSpacesAndHeight) {
    p->pa.edit().beforeSpace = 0.5;
    p->pa.edit().afterSpace = 0.25;
    run(QStringLiteral("aaaa bbbb cccc dddd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_EQ(p->getLine(0)->getLineType(), tv::FTLine::Line_Type::First);
    EXPECT_EQ(p->getLine(1)->getLineType(), tv::FTLine::Line_Type::Last);
    // Two lines of 10 points, 36 before and 18 after.
    EXPECT_EQ(p->height, 10 + 10 + 36 + 18);
    EXPECT_EQ(p->getHeight(false), 10 + 10 + 18);
    EXPECT_EQ(p->getHeight(true, 0, 0, 2), (36 + 10) * 2);
    EXPECT_EQ(p->getHeight(true, 1, 0, 1), 0);
    EXPECT_EQ(p->characterInsertionPoint, -1);
}

// Everything a line shows of itself: its type and spaces, place, measures
// and pieces, and where its items stand.
QStringList lookOf(const tv::FTLine& line) {
    const auto num = [](double v) { return QString::number(v, 'g', 17); };
    QStringList out;
    out << QStringLiteral("type %1, spaces %2 %3, alignment %4")
               .arg(int(line.getLineType()))
               .arg(num(line.beforeSpace()), num(line.afterSpace()))
               .arg(line.getAlignment());
    out << QStringLiteral("offset %1, length %2, spacing %3")
               .arg(line.getParagraphOffset())
               .arg(line.getLength())
               .arg(num(line.lineSpacing));
    out << QStringLiteral("y %1, ascent %2, height %3, width %4, with spaces %5")
               .arg(num(line.y), num(line.ascent), num(line.height), num(line.getWidth(1)),
                    num(line.getLineHeight(true, 1)));
    for (const auto& piece : line.pieces())
        out << QStringLiteral("%1 %2-%3%4 at %5")
                   .arg(piece.item->className())
                   .arg(piece.from)
                   .arg(piece.to)
                   .arg(piece.plain ? QStringLiteral(" plain") : QString())
                   .arg(piece.item->getStartPosition());
    return out;
}

// A paragraph's lines stand for the text width, page height and view they
// were composed for: for those again, also after other widths were met
// meanwhile, and for no others; the document marks it by that.
TEST_F(Composition, LinesStandForTheWidthPageHeightAndViewTheyWereComposedFor) {
    run(QStringLiteral("aaaa bbbb cccc"));
    compose();
    const QStringList wide = lineTexts();
    const double w = doc->getMarginWidth(), h = doc->docMargins.pageHeight;
    const auto view = std::int64_t(control->viewMode());
    struct Row {
        double width, height;
        std::int64_t view;
        bool composed;
    };
    const Row rows[] = {
        {w, h, view, true},           {w + 1, h, view, false},      {w, h + 1, view, false},
        {w, h, view + 1, false},      {w + 2, h * 2, view, false},  {w + 3, h * 2, view, false},
        {w, h, view, true},           {std::nan(""), h, view, false}, {w, std::nan(""), view, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(p->isComposedFor(r.width, r.height, r.view), r.composed) << r.width << " " << r.height;
    doc->markUncomposedParagraphsDirty();
    EXPECT_FALSE(p->isDirty());
    // The margins change: composed again, for the new width alone, then back.
    setWrap(40);
    doc->markUncomposedParagraphsDirty();
    EXPECT_TRUE(p->isDirty());
    compose();
    EXPECT_NE(lineTexts(), wide);
    EXPECT_TRUE(p->isComposedFor(doc->getMarginWidth(), h, view));
    EXPECT_FALSE(p->isComposedFor(w, h, view));
    setWrap(63);
    doc->markUncomposedParagraphsDirty();
    EXPECT_TRUE(p->isDirty());
    compose();
    EXPECT_EQ(lineTexts(), wide);
    EXPECT_TRUE(p->isComposedFor(w, h, view));
    p->makeDirty();
    EXPECT_FALSE(p->isComposedFor(w, h, view));
}

// A paragraph composed to one line holds no line until one is asked for,
// and answers the layout from what it kept; the line made then is the one
// composition made, kept from then on, and the next composition replaces it.
TEST_F(Composition, AnOnlyLineMadeWhenAskedForIsTheOneCompositionMade) {
    struct Row {
        const char* name;
        std::function<void()> build;
    };
    const Row rows[] = {
        {"one run", [this] { run(QStringLiteral("aaaa bbbb")); }},
        {"an underlined run split at its spaces, centred, spaced, with spaces around",
         [this] {
             run(QStringLiteral("  aa bb  "))->underline = true;
             p->pa.edit().alignment = std::int64_t(tv::FTParagraph::Alignment_Type::Center);
             p->setLineSpacing(1.5);
             p->setBeforeSpace(0.5);
             p->setAfterSpace(0.25);
         }},
        {"runs of two sizes about a tab at a right stop",
         [this] {
             run(QStringLiteral("ab"));
             tab();
             run(QStringLiteral("cd"));
             p->addTabStop(std::int64_t(tv::FTTabStop::TabType::Right), 0.5, QString(), 0);
             p->updatePositions(true);
             p->changeSize(3, 4, 20);
         }},
        {"an empty run", [this] { run(QString()); }},
        {"single view, wider than the text area",
         [this] {
             control->mode = tv::FormattedTextInterface::ViewMode::Single;
             run(QStringLiteral("aaaa bbbb cccc dddd"));
         }},
    };
    const auto view = control->mode;
    struct Folding {
        ~Folding() { tv::FTParagraph::foldsOnlyLines = true; }
    } const restore;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->mode = view;
        p->clearItems(-1);
        p->clearTabStops();
        p->pa.edit().alignment = std::int64_t(tv::FTParagraph::Alignment_Type::Left);
        p->setLineSpacing(1);
        p->setBeforeSpace(0);
        p->setAfterSpace(0);
        row.build();
        tv::FTParagraph::foldsOnlyLines = false;
        compose();
        ASSERT_EQ(p->getLineCount(), 1);
        ASSERT_FALSE(p->hasFoldedLine());
        const auto composed = p->getLine(0);
        const QStringList made = lookOf(*composed);
        const double height = p->getHeight(true), spaced = composed->getLineHeight(true, 1);
        const auto summary = composed->summary();

        tv::FTParagraph::foldsOnlyLines = true;
        compose();
        ASSERT_TRUE(p->hasFoldedLine());
        EXPECT_EQ(p->getLineCount(), 1);
        EXPECT_EQ(p->getHeight(true), height);
        EXPECT_EQ(p->getHeight(true, 0, 0, 1), height);
        EXPECT_EQ(p->getSpacedLineHeight(0, true), spaced);
        const auto kept = p->getLineSummary(0);
        EXPECT_EQ(kept.offset, summary.offset);
        EXPECT_EQ(kept.length, summary.length);
        EXPECT_EQ(kept.ascent, summary.ascent);
        EXPECT_EQ(kept.height, summary.height);
        EXPECT_TRUE(p->hasFoldedLine());

        const auto line = p->getLine(0);
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(p->hasFoldedLine());
        EXPECT_NE(line, composed);
        EXPECT_EQ(lookOf(*line), made);
        EXPECT_EQ(line->paragraph(), p);
        EXPECT_EQ(p->getLine(0), line);
        p->makeDirty();
        p->composeLines();
        EXPECT_TRUE(p->hasFoldedLine());
        EXPECT_NE(p->getLine(0), line);
    }
    // A paragraph of several lines keeps them all.
    control->mode = view;
    p->clearItems(-1);
    run(QStringLiteral("aaaa bbbb cccc"));
    compose();
    EXPECT_FALSE(p->hasFoldedLine());
    EXPECT_EQ(p->getLineCount(), 2);
}

TEST_F(Composition, AnEmptyParagraphIsOneLineHoldingItsEmptyRun) {
    run(QString());
    compose();
    ASSERT_EQ(p->getLineCount(), 1);
    EXPECT_EQ(p->getLine(0)->getLineType(), tv::FTLine::Line_Type::Only);
    EXPECT_EQ(p->getLine(0)->getItemCount(), 1);
    EXPECT_EQ(p->height, 10);
}

TEST_F(Composition, ATrailingSoftReturnGetsAnEmptyLineAndTheCaretAtTheEndGoesOntoIt) {
    run(QStringLiteral("ab"));
    p->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
    p->updatePositions(true);
    doc->getInsertionPoint()->setInsertionPoint(std::int64_t(0), std::int64_t(3), false, false);
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_TRUE(p->getLine(0)->hasSoftReturn());
    EXPECT_EQ(p->getLine(1)->getLength(), 0);
    // The place after the soft return, where the empty line begins.
    EXPECT_EQ(p->getLine(1)->getParagraphOffset(), 4);
    EXPECT_EQ(doc->getInsertionPoint()->getOffset()->offset, 4);
}

TEST_F(Composition, ASoftReturnInTheMiddleEndsItsLine) {
    run(QStringLiteral("ab"));
    p->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
    run(QStringLiteral("cd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_TRUE(p->getLine(0)->hasSoftReturn());
    EXPECT_EQ(p->getLine(1)->getText(), QStringLiteral("cd"));
}

// Faults: an object wider than the line as a line's first item gave an end
// before the start (composition never moved on); a word of 100,000
// characters in a one-inch column must break without hanging.
TEST_F(Composition, AnObjectWiderThanTheLineGetsALineOfItsOwn) {
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    run(QStringLiteral("ab"));
    p->appendItem(fw::Ref<tv::FTPicture>::make(control, image, true, true));
    run(QStringLiteral("cd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 3);
    EXPECT_EQ(p->getLine(0)->getText(), QStringLiteral("ab"));
    EXPECT_TRUE(p->getLine(1)->getItem(0).as<tv::FTPicture>());
    EXPECT_EQ(p->getLine(2)->getText(), QStringLiteral("cd"));
}

TEST_F(Composition, AVeryLongWordInANarrowColumnBreaksIntoLines) {
    setWrap(72);
    run(QString(100000, QLatin1Char('w')));
    compose();
    // 12 characters of 6 points fill 72 points.
    EXPECT_EQ(p->getLineCount(), (100000 + 11) / 12);
    EXPECT_EQ(p->getLine(0)->getLength(), 12);
}

// "W" 20 points wide, every other character 1: a run's average width is no
// guide to its narrow end.
class UnevenMetrics final : public fw::TextMetrics {
public:
    double width(const fw::TextFont&, const QString& text) const override {
        double w = 0;
        for (const QChar c : text)
            w += c == QLatin1Char('W') ? 20 : 1;
        return w;
    }
    double ascent(const fw::TextFont&) const override { return 8; }
    double descent(const fw::TextFont&) const override { return 2; }
    double height(const fw::TextFont&) const override { return 10; }
    double lineHeight(const fw::TextFont&) const override { return 12; }
};

TEST_F(Composition, ARunsNarrowRestThatFitsIsNotBrokenOnItsAverageWidth) {
    const UnevenMetrics uneven;
    const fw::ScopedTextMetrics use(uneven);
    // A first line of 810 points (a hanging first indent), the others 100.
    setWrap(810);
    p->pa.edit().rightMargin = 710.0 / 72;
    p->pa.edit().firstIndent = -710.0 / 72;
    run(QString(40, QLatin1Char('W')) + QString(100, QLatin1Char('i')));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_EQ(p->getLine(0)->getLength(), 50);
    EXPECT_EQ(p->getLine(1)->getLength(), 90);
}

// Fault: the spelling check inside composition marked the paragraph dirty
// again, so the next layout composed it twice.
TEST_F(Composition, TheSpellingCheckInsideCompositionLeavesTheParagraphClean) {
    control->spellCheckWhileTyping = true;
    control->spellChecker = [](const QString&) { return std::vector<tv::FTSpellCheckWord>{{1, 4}}; };
    run(QStringLiteral("abcd efgh"));
    p->setSpellingDirty(true);
    compose();
    doc->compose();
    EXPECT_FALSE(p->isDirty());
    EXPECT_FALSE(doc->hasDirtyParagraphs());
    EXPECT_EQ(lineTexts(), QStringList({QStringLiteral("abcd efgh")}));
    EXPECT_TRUE(p->getLine(0)->getItem(0).as<tv::FTStyleRun>()->misspelled);
}

class Tabs : public ::testing::Test, public tvtest::LayoutKit {
protected:
    Tabs() { setWrap(468); }
    // A tab followed by "abcde" 45 points wide (6 + 3 spacing a character:
    // a spacing of 25 is a quarter of 12 points).
    fw::Ref<tv::FTTab> tabThenFortyFive(std::int64_t kind) {
        p->addTabStop(kind, 3, QString(), 0);
        auto t = tab();
        run(QStringLiteral("abcde"), 25);
        compose();
        return t;
    }
};

TEST_F(Tabs, RightAndCentreStopsPlaceTheTextAfterTheTab) {
    auto t = tabThenFortyFive(3);
    EXPECT_DOUBLE_EQ(t->getTabPosition() * 72, 171);
    EXPECT_DOUBLE_EQ(p->getLine(0)->getWidth(1), 216);
    p->clearItems(-1);
    p->clearTabStops();
    t = tabThenFortyFive(2);
    EXPECT_DOUBLE_EQ(t->getTabPosition() * 72, 193.5);
}

TEST_F(Tabs, ADecimalStopAlignsOnThePoint) {
    p->addTabStop(4, 3, QString(), 0);
    const auto t = tab();
    run(QStringLiteral("12.50"));
    compose();
    // "12" is 12 points wide: it ends at the stop.
    EXPECT_DOUBLE_EQ(t->getTabPosition() * 72, 204);
}

TEST_F(Tabs, AStopAtTheCurrentPlaceIsPassedOverAndPastTheStopsTheDefaultIntervalCounts) {
    p->addTabStop(1, 100.0 / 72, QString(), 0);
    p->addTabStop(1, 2, QString(), 0);
    const auto first = tab();
    const auto second = tab();
    compose();
    EXPECT_DOUBLE_EQ(first->getTabPosition() * 72, 100);
    EXPECT_DOUBLE_EQ(second->getTabPosition() * 72, 144);
    p->clearItems(-1);
    p->clearTabStops();
    p->addTabStop(1, 100.0 / 72, QString(), 0);
    tab();
    const auto third = tab();
    compose();
    // No stop beyond 100: the next half inch at least 0.1 point on.
    EXPECT_DOUBLE_EQ(third->getTabPosition() * 72, 108);
}

TEST_F(Tabs, TabsPastTheLastStopGoToTheDefaultIntervalWithNoLeaderOfTheirOwn) {
    // A tab to the set stop, the text, then two tabs past every stop: each
    // of those goes to the next multiple of the default interval, whatever
    // kind or leader the set stop had before it.
    struct Row {
        double interval;
        std::int64_t kind;
        const char* leader;
        const char* text;
        std::int64_t spacing;
        double first, second, third;
    };
    const Row rows[] = {
        {0.5, 3, ".", "abcde", 25, 171, 252, 288},    // right stop; 216 + 0.1 rounds up to 252
        {1.0, 2, "-", "abcde", 25, 193.5, 288, 360},  // centre stop, a changed interval
        {0.25, 1, "_", "abcde", 25, 216, 270, 288},   // left stop, a short interval
        {0.5, 4, ".", "12.50", 0, 204, 252, 288},     // decimal stop
        {0.5, 1, "", "abcde", 25, 216, 288, 324},     // left stop at the text's start
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.interval);
        SCOPED_TRACE(row.kind);
        p->clearItems(-1);
        p->clearTabStops();
        control->setDefaultTabStop(row.interval);
        p->addTabStop(row.kind, 3, QString::fromLatin1(row.leader), 0);
        const auto first = tab();
        run(QString::fromLatin1(row.text), row.spacing);
        const auto second = tab();
        const auto third = tab();
        compose();
        ASSERT_EQ(p->getLineCount(), 1);
        EXPECT_DOUBLE_EQ(first->getTabPosition() * 72, row.first);
        EXPECT_DOUBLE_EQ(second->getTabPosition() * 72, row.second);
        EXPECT_DOUBLE_EQ(third->getTabPosition() * 72, row.third);
        EXPECT_EQ(first->getLeader(), QString::fromLatin1(row.leader));
        EXPECT_TRUE(second->getLeader().isEmpty());
        EXPECT_TRUE(third->getLeader().isEmpty());
    }
}

TEST_F(Tabs, ATabWhoseStopLiesPastTheWidthEndsTheLine) {
    setWrap(100);
    p->addTabStop(1, 3, QString(), 0);
    run(QStringLiteral("ab"));
    tab();
    run(QStringLiteral("cd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_EQ(p->getLine(0)->getText(), QStringLiteral("ab\t"));
    EXPECT_EQ(p->getLine(1)->getText(), QStringLiteral("cd"));
}

class Slices : public ::testing::Test, public tvtest::LayoutKit {
protected:
    Slices() {
        run(QStringLiteral("aaaa bbbb cccc dddd eeee"));
        compose();
    }
};

TEST_F(Slices, TheLinesThatFitTheHeightLeft) {
    ASSERT_EQ(p->getLineCount(), 3);
    std::int64_t start = -1, end = -1;
    EXPECT_FALSE(p->getProxyLines(10, start, end, true));
    EXPECT_TRUE(p->getProxyLines(11, start, end, true));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    p->addPartialProxy(0, start, end, 0);
    EXPECT_TRUE(p->getProxyLines(100, start, end, false));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    p->addPartialProxy(1, start, end, 0);
    EXPECT_FALSE(p->getProxyLines(100, start, end, false));
}

// Fault: a line taller than the page never fitted, and the pagination
// asked again and again.
TEST_F(Slices, OnAnEmptyPageTheFirstLineIsTakenEvenWhenTooTall) {
    std::int64_t start = -1, end = -1;
    EXPECT_TRUE(p->getProxyLines(5, start, end, true, true));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    control->mode = tv::FormattedTextInterface::ViewMode::Page;
    doc->docMargins.pageHeight = 2.1;   // 7 points of text area
    doc->compose();
    EXPECT_EQ(doc->getNumberOfPages(), 3);
    EXPECT_EQ(p->getProxyItemCount(), 3);
}

TEST_F(Slices, AFullSliceReplacesTheOthers) {
    for (std::int64_t page = 0; page < 3; ++page)
        p->addPartialProxy(page, page, page, 0);
    p->addFullProxy(0, 0);
    ASSERT_EQ(p->getProxyItemCount(), 1);
    EXPECT_EQ(p->getProxyItem(0)->getLineStart(), 0);
    EXPECT_EQ(p->getProxyItem(0)->getLineEnd(), 2);
}

TEST_F(Slices, AMeasuredSliceIsNotRegistered) {
    EXPECT_FALSE(p->getProxy(0, 0, false, 0));
    const auto slice = p->getProxy(0, 1000, false, 0);
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->getLineEnd(), 2);
    EXPECT_EQ(p->getProxyItemCount(), 0);
}

// Fault: the height cache kept the first value whatever the before-space
// flag, so the first slice of a page measured like one lower down.
TEST_F(Slices, TheHeightCacheKeepsOneValueForEachBeforeSpaceFlag) {
    p->pa.edit().beforeSpace = 0.5;
    compose();
    p->addFullProxy(0, 0);
    const auto slice = p->getProxyItem(0);
    EXPECT_EQ(slice->getHeight(true, 1), 30 + 36);
    EXPECT_EQ(slice->getHeight(false, 1), 30);
    EXPECT_EQ(slice->getHeight(true, 1), 30 + 36);
    EXPECT_EQ(slice->getHeight(false, 2), 60);
}

TEST_F(Slices, TheDocumentPaginatesAndPositionsItsSlices) {
    auto second = tv::FTParagraph::make(control, 1, 0);
    doc->insertParagraph(1, second);
    control->mode = tv::FormattedTextInterface::ViewMode::Page;
    doc->docMargins.pageHeight = 2 + 35.0 / 72;   // 35 points: three lines and a half
    doc->compose();
    ASSERT_EQ(doc->getNumberOfPages(), 2);
    EXPECT_EQ(doc->getPage(0)->getParagraphCount(), 1);
    EXPECT_EQ(doc->getPage(1)->getParagraph(0)->getParent(), second);
    EXPECT_EQ(doc->getPage(0)->getParagraph(0)->getYPosition(), 72);
}

} // namespace
