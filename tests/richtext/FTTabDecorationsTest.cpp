/*
 * Checks what a tab stop list paints for its stops of type 5: vertical bars, horizontal rules and
 * boxes with sides, edges and fills. Stops come in through add or decodeXML, their colours come
 * from character styles registered in the document by id, and the draw calls go to a graphics
 * object that writes them down as text. The tests then compare the whole list of calls, so order,
 * rounding and colour are all checked at once.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QImage>

#include "RichTextFixture.h"
#include "framework/core/Graphics.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTLine.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "support/TestSupport.h"

namespace {

// The scratch image, made before the graphics that paints on it.
struct ScratchImage {
    QImage scratch{4, 4, QImage::Format_ARGB32};
};

// Graphics on a scratch image that records the lines and fills it is asked for.
class RecordingGraphics : private ScratchImage, public fw::Graphics {
public:
    // Bases are built in the order they are listed, so the image exists when its address is passed
    // on. As a member of this class it would be built after Graphics.
    RecordingGraphics() : fw::Graphics(&scratch) {}
    QStringList drawn;
    void drawLine(double x1, double y1, double x2, double y2) override {
        // The colour is read at the moment of the call, so a record shows what was set for that
        // line and not what is set later. Nothing is painted.
        drawn << QStringLiteral("line %1,%2-%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(drawingColor().name());
    }
    void fillRect(double x, double y, double w, double h) override {
        drawn << QStringLiteral("fill %1,%2 %3x%4 %5").arg(x).arg(y).arg(w).arg(h).arg(drawingColor().name());
    }
};

class DecorationsTest : public ::testing::Test {
protected:
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    // Declared after control and doc because members are built in that order and this one takes
    // both.
    tv::FTTabStops stops{control, doc};
    RecordingGraphics g;

    // Registers the style in the document, where a stop finds it by the id that ends its text:
    // "5:3:rr:2" uses style 2. The background stays undefined unless one is given.
    void style(std::int64_t id, fw::Color text, std::optional<fw::Color> back = {}) {
        auto s = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("s%1").arg(id));
        s->setId(id);
        s->setTextColor(text);
        if (back)
            s->setBackgroundColor(*back);
        doc->addCharacterStyle(s);
    }
};

TEST_F(DecorationsTest, BarsAreDrawnAtTheScaledDistanceFromTheLeftMargin) {
    stops.add(5, 1.5, QString(), 0);
    ASSERT_TRUE(stops.hasDecorations());
    // The bar sits at 100 + (1.5 − 0.5) × 72 × 2 = 244, and at scale 1 at 100 + 72 = 172. The
    // margin of 0.5 is taken off before scaling.
    stops.drawBars(g, 100, 0.5, 10, 20, 2);
    stops.drawBars(g, 100, 0.5, 10, 20, 1);
    EXPECT_EQ(g.drawn, QStringList({QStringLiteral("line 244,10-244,20 #000000"),
                                    QStringLiteral("line 172,10-172,20 #000000")}));
}

TEST_F(DecorationsTest, ABarAtTheMarginRoundsWhileARuleStartsCutDown) {
    stops.add(5, 0.5, QString(), 0);
    // No "rl" comes before this "rr", so its rule starts at the left margin.
    stops.add(5, 2, QStringLiteral("rr"), 0);
    ASSERT_TRUE(stops.hasDecorations());
    // The bar lies on the margin, at 10.6 + 0, and is rounded to 11.
    stops.drawBars(g, 10.6, 0.5, 0, 5, 1);
    tv::FTLine line;
    line.y = 20;
    line.ascent = 8;
    line.height = 12;
    stops.drawRules(g, line, 10.6, 0.5, 1);
    // Mid-line 20 − 8 + 12 / 2 = 18; the rule runs from 10 (cut) to 10.6 + 108 rounded.
    EXPECT_EQ(g.drawn, QStringList({QStringLiteral("line 11,0-11,5 #000000"),
                                    QStringLiteral("line 10,18-119,18 #000000")}));
}

TEST_F(DecorationsTest, RulesPairBeginsWithEnds) {
    style(2, fw::rgb(255, 0, 0));
    // The first rule runs from 1 × 72 to 3 × 72 in the colour of the stop that ends it. The second
    // "rr" has no begin of its own and carries on from 216, in black as it names no style.
    stops.decodeXML(QStringLiteral("5:1:rl 5:3:rr:2 5:5:rr"));
    ASSERT_TRUE(stops.hasDecorations());
    stops.drawRules(g, tv::FTLine(), 0, 0, 1);
    EXPECT_EQ(g.drawn, QStringList({QStringLiteral("line 72,0-216,0 #ff0000"),
                                    QStringLiteral("line 216,0-360,0 #000000")}));
    g.drawn.clear();
    stops.decodeXML(QStringLiteral("5:1:rl"));
    stops.clearCached();
    // A begin without an end counts as a decoration, although it draws nothing.
    EXPECT_TRUE(stops.hasDecorations());
    stops.drawRules(g, tv::FTLine(), 0, 0, 1);
    EXPECT_TRUE(g.drawn.isEmpty());
}

TEST_F(DecorationsTest, BoxesDrawSidesEdgesAndFillOnlyWhereAColourIsSet) {
    style(3, fw::rgb(0, 0, 255), fw::rgb(0, 255, 0));
    // Sub-types ignore case, so "BL" begins a box. The next "br" ends that box and also begins the
    // one after it.
    stops.decodeXML(QStringLiteral("5:1:BL 5:3:br:3 5:5:br"));
    ASSERT_TRUE(stops.hasBackground());
    // Here the last two lengths are top and height, 10 and 30, while the bars below take top and
    // bottom, 10 and 40.
    stops.drawBoxBackgrounds(g, 0, 0, 10, 30, 1);
    stops.drawBoxBars(g, 0, 0, 10, 40, 1);
    stops.drawBoxRule(g, 0, 0, 10, 1);
    EXPECT_EQ(g.drawn, QStringList({
                           QStringLiteral("fill 72,10 144x30 #00ff00"),
                           QStringLiteral("line 72,10-72,40 #0000ff"),
                           QStringLiteral("line 216,10-216,40 #0000ff"),
                           QStringLiteral("line 216,10-216,40 #000000"),
                           QStringLiteral("line 360,10-360,40 #000000"),
                           QStringLiteral("line 72,10-216,10 #0000ff"),
                           QStringLiteral("line 216,10-360,10 #000000"),
                       }));
    g.drawn.clear();
    // The first box has no colour and doesn't move the start of the fill, so the coloured end at 5
    // fills from 1: (5 − 1) × 72 = 288.
    stops.decodeXML(QStringLiteral("5:1:bl 5:3:br 5:5:br:3"));
    stops.clearCached();
    ASSERT_TRUE(stops.hasBackground());
    stops.drawBoxBackgrounds(g, 0, 0, 10, 30, 1);
    EXPECT_EQ(g.drawn, QStringList({QStringLiteral("fill 72,10 288x30 #00ff00")}));
}

TEST_F(DecorationsTest, ListsWithoutDecorationsDrawNothing) {
    stops.add(1, 1, QString(), 0);
    stops.decodeXML(QStringLiteral("1:1 5:2:xx"));
    // Called after new text was read into a list in use. The add and clear below need no such call
    // for the next answer to be right.
    stops.clearCached();
    EXPECT_FALSE(stops.hasDecorations());
    EXPECT_FALSE(stops.hasBackground());
    stops.add(5, 1, QString(), 0);
    EXPECT_TRUE(stops.hasDecorations());
    stops.clear();
    EXPECT_FALSE(stops.hasDecorations());
}

} // namespace
