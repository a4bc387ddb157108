// The pane's own styles: the default paragraph style its documents get, the
// default text colour, and report styles from pairs written through the
// pane's stream.
#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FPane.h"
#include "document/ui/FPaneStream.h"
#include "document/ui/FWindow.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTStyleRun.h"
#include "document/ui/DocumentWindowTest.h"
#include "support/TestSupport.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using P = OStream::Pair;

// The helpers go to the pane's document at each call, so the checks see the styles as they are
// stored and not as they were passed in.
class FPaneStylesTest : public tvtest::DocumentWindowTest {
protected:
    void SetUp() override {
        GeneralU::Init();
        DocumentWindowTest::SetUp();
    }

    FDocument& doc() const { return *pane->getDoc(); }
    fw::Ref<FTParagraphStyle> paragraphStyle(const char* name) const {
        return doc().getParagraphStyleByName(QLatin1String(name));
    }
    // The tests use the result unchecked, so the paragraph must begin with a run of text; as<>
    // gives an empty reference for an item of another kind.
    fw::Ref<FTStyleRun> firstRun(std::int64_t paragraph) const {
        return doc().getParagraph(paragraph)->getItem(0).as<FTStyleRun>();
    }

};

TEST_F(FPaneStylesTest, APanesDocumentStartsInThePanesDefaultStyle) {
    const auto d = doc().getDefaultParagraphStyle();
    EXPECT_EQ(d->getId(), 0);
    EXPECT_EQ(d->getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(d->getFontSize(), 12);
    // In inches: the default style's 2 points are 2 / 72 = 0.028, held rounded to hundredths.
    EXPECT_DOUBLE_EQ(d->getBeforeSpace(), 0.03);
    EXPECT_DOUBLE_EQ(d->getAfterSpace(), 0);
    EXPECT_EQ(d->getTextColor(), fw::Color::fromValue(0xFFFFFFFF));
    // Text written in no style takes it, and draws in the default text colour.
    pane->AppendText(QStringLiteral("plain"), QString(), QString());
    const auto run = firstRun(0);
    EXPECT_EQ(run->font(), QStringLiteral("Arial"));
    EXPECT_EQ(run->fontSize(), 12);
    EXPECT_EQ(run->getTextColor(), pane->DefaultTextColor);
}

TEST_F(FPaneStylesTest, TheDefaultTextColourColoursUncolouredText) {
    pane->addBasicStyles();
    pane->newParagraph(QStringLiteral("Plain"), QStringLiteral("plain"));
    // Cleared so that the flag found set below can come only from setDefaultTextColor.
    pane->XChanged = false;
    const fw::Color blue = fw::rgb(0, 0, 255);
    pane->setDefaultTextColor(blue);
    EXPECT_EQ(pane->DefaultTextColor, blue);
    // Id 0 is the default paragraph style. Setting the colour rewrites that style, and text
    // already in the document follows without being written again.
    EXPECT_EQ(doc().getParagraphStyle(0)->getTextColor(), blue);
    EXPECT_TRUE(pane->XChanged);
    // The Plain styles have no colour of their own.
    EXPECT_EQ(firstRun(0)->getTextColor(), blue);
}

// Reports give their pairs to the stream as they stand; the pane turns the
// points into inches.
TEST_F(FPaneStylesTest, PairsThroughTheStream) {
    FPaneStream out(pane, QStringLiteral("-0"), 100);
    const fw::Color green = fw::rgb(0, 128, 0);
    // Points over 72, rounded to hundredths: -20 / 72 = -0.278 gives the -0.28 checked below, and
    // 20 gives 0.28.
    out.ensureParagraphStyle(QStringLiteral("Hanging"), {P(QStringLiteral("Indent"), -20), P(QStringLiteral("Left"), 20)});
    // Before is a distance and is converted, 4 / 72 = 0.056 to 0.06, while the font size stays 15
    // points.
    out.ensureParagraphStyle(QStringLiteral("Gap"), {P(QStringLiteral("Before"), 4), P(QStringLiteral("size"), 15)});
    out.ensureCharacterStyle(QStringLiteral("X"), {P(QStringLiteral("Color"), fw::Variant::fromColor(green.value()))});
    // Y gives a colour of its own and then includes X; the check below expects X's green, so the
    // included colour replaces the one listed before it.
    out.ensureCharacterStyle(QStringLiteral("Y"), {P(QStringLiteral("Color"), fw::Variant::fromColor(0xFF0000)),
                                                   P(QStringLiteral("Include"), QStringLiteral("X"))});
    // Defining styles marks nothing changed.
    EXPECT_FALSE(pane->XChanged);
    const auto hanging = paragraphStyle("Hanging");
    EXPECT_DOUBLE_EQ(hanging->getFirstIndent(), -0.28);
    EXPECT_DOUBLE_EQ(hanging->getLeftMargin(), 0.28);
    EXPECT_EQ(hanging->getAlignment(), std::int64_t(FTParagraph::Alignment_Type::Left));
    EXPECT_DOUBLE_EQ(paragraphStyle("Gap")->getBeforeSpace(), 0.06);
    EXPECT_EQ(paragraphStyle("Gap")->getFontSize(), 15);
    EXPECT_EQ(doc().getCharacterStyle(QStringLiteral("Y"))->getTextColor(), green);

    out.WriteParagraph(QStringLiteral("Hanging"), QStringLiteral("hung"));
    out.Finalize();
    EXPECT_DOUBLE_EQ(doc().getParagraph(0)->getFirstIndent(), -0.28);
    // Looked up in another case than it was defined in, since style names ignore case. Index 0
    // also shows that the text went into the document's first, empty paragraph.
    EXPECT_EQ(doc().getParagraph(0)->getParagraphStyle(), doc().getParagraphStyleNum(QStringLiteral("hanging")));
}

} // namespace
