// What composition keeps of an item's measures: the ascent and height of
// its font on the Qt measurer, which a style, a size or a zoom changes, and
// the widths of a run whose text is edited.
#include <gtest/gtest.h>

#include "LayoutKit.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyleRun.h"

namespace {

// What Qt's measurer says of the font at scale 1, asked directly.
struct QtMeasures {
    double ascent, height;
};

QtMeasures qtMeasures(const QString& name, double size, bool bold, bool italic) {
    fw::TextFont font;
    font.name = name;
    font.size = size;
    font.bold = bold;
    font.italic = italic;
    return {fw::qtTextMetrics().ascent(font), fw::qtTextMetrics().height(font)};
}

class TextMeasures : public ::testing::Test {
protected:
    const fw::ScopedTextMetrics useQt_{fw::qtTextMetrics()};
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();

    fw::Ref<tv::FTStyleRun> run(std::int64_t size) {
        auto r = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("Mg"), true);
        r->setFont(QStringLiteral("DejaVu Sans"));
        r->setFontSize(size);
        return r;
    }
    static void expectMeasures(tv::FTStyleRun& r, double scale, const char* what) {
        SCOPED_TRACE(what);
        const auto q = qtMeasures(r.font(), double(r.fontSize()), r.bold, r.italic);
        // Asked in both orders: either measure may come first.
        EXPECT_EQ(r.getHeight(scale), q.height * scale);
        EXPECT_EQ(r.getAscent(scale), q.ascent * scale);
        r.reset();
        EXPECT_EQ(r.getAscent(scale), q.ascent * scale);
        EXPECT_EQ(r.getHeight(scale), q.height * scale);
        EXPECT_EQ(tv::FTUtilities::getStringAscent(r, scale), q.ascent * scale);
        EXPECT_EQ(tv::FTUtilities::getStringHeight(r, scale), q.height * scale);
    }
};

TEST_F(TextMeasures, AStyleASizeAndAZoomChangeAreMeasuredAgain) {
    auto r = run(10);
    expectMeasures(*r, 1, "10 points");
    r->setFontSize(24);
    expectMeasures(*r, 1, "a font size change");
    auto style = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Loud"));
    style->setBold(true);
    style->setItalic(true);
    style->setFontSize(18);
    r->updateWithStyle(style.get());
    ASSERT_TRUE(r->bold);
    ASSERT_EQ(r->fontSize(), 18);
    expectMeasures(*r, 1, "a character style");
    r->setFont(QStringLiteral("DejaVu Serif"));
    r->reset();
    expectMeasures(*r, 1, "another face");
    expectMeasures(*r, 2, "zoomed in");
    expectMeasures(*r, 0.75, "zoomed out");
    // A second run of a font measured before answers the same.
    auto same = run(24);
    expectMeasures(*same, 1, "a fresh run of a font measured before");
}

TEST_F(TextMeasures, ManyFontsInTurnAndAnotherMeasurerAreEachAnsweredForThemselves) {
    for (std::int64_t size = 6; size <= 40; ++size) {
        auto r = run(size);
        expectMeasures(*r, 1, "one of many sizes");
    }
    auto back = run(10);
    expectMeasures(*back, 1, "the first size again");
    // Another measurer installed over Qt's: its own answers, not Qt's kept ones.
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics useFixed(fixed);
    auto r = run(10);
    EXPECT_EQ(r->getAscent(1), 8);
    EXPECT_EQ(r->getHeight(1), 10);
}

class EditedRuns : public ::testing::Test, public tvtest::LayoutKit {};

// Text typed into a run and taken out of it: the line measures the text
// it holds now, not the widths kept for the text before.
TEST_F(EditedRuns, TextEditedInsideARunIsMeasuredAgain) {
    setWrap(600);
    run(QStringLiteral("abcd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 1);
    EXPECT_EQ(p->getLine(0)->getWidth(1), 24);
    EXPECT_EQ(p->getLine(0)->getOffsetWidth(2, 1), 12);
    p->insertString(2, QStringLiteral("XYZ"));
    compose();
    EXPECT_EQ(lineTexts(), QStringList{QStringLiteral("abXYZcd")});
    EXPECT_EQ(p->getLine(0)->getWidth(1), 42);
    EXPECT_EQ(p->getLine(0)->getOffsetWidth(5, 1), 30);
    p->getItem(0)->deleteMid(1, 5);
    compose();
    EXPECT_EQ(lineTexts(), QStringList{QStringLiteral("cd")});
    EXPECT_EQ(p->getLine(0)->getWidth(1), 12);
}

// The line's measures follow a size change and a zoom of its run.
TEST_F(EditedRuns, ALinesHeightFollowsItsRunsSizeAndTheZoom) {
    auto r = run(QStringLiteral("ab"));
    compose();
    EXPECT_EQ(p->getLine(0)->height, 10);
    EXPECT_EQ(p->getLine(0)->ascent, 8);
    EXPECT_EQ(p->getLine(0)->getAscent(2), 16);
    r->setFontSize(20);
    compose();
    EXPECT_EQ(p->getLine(0)->height, 20);
    EXPECT_EQ(p->getLine(0)->ascent, 16);
    EXPECT_EQ(p->getLine(0)->getHeight(1.5), 30);
}

} // namespace
