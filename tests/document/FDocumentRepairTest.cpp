// The passes that apply a changed style again or drop a deleted one, the
// span of paragraphs that use a style, and the fallback style of a run.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FDocument;
using tv::FTStyled;
using tvtest::characterStyle;
using tvtest::hostedDocument;
using tvtest::paragraphStyle;

// The cast's result is not checked here and the callers dereference it at once, so the indexes
// must name an item that is an FTStyled. Both indexes count from zero: item 1 of the first
// paragraph in the next test is the tab between two runs.
fw::Ref<FTStyled> styledAt(const FDocument& doc, std::int64_t paragraph, std::int64_t item) {
    return doc.getParagraph(paragraph)->getItem(item).as<FTStyled>();
}

// The three sources of look are kept apart by their values: Em brings italic and size 30, Strong
// brings bold, and the default style brings the font name and size 11. After the deletion, a
// leftover 30 or italic would show that an item kept part of the dropped style.
TEST(FDocumentRepair, ADeletedCharacterStyleLeavesItsRunsWithTheirParagraphsLook) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.defaultParagraphStyle->setFontName(QStringLiteral("Base Font"));
    doc.defaultParagraphStyle->setFontSize(11);
    auto bold = paragraphStyle(c, QStringLiteral("Strong"), 20);
    bold->setBold(true);
    doc.addParagraphStyle(bold);
    auto em = characterStyle(c, QStringLiteral("Em"), 7);
    em->setItalic(true);
    em->setFontSize(30);
    doc.addCharacterStyle(em);
    doc.setText(QStringLiteral("one\ttwo\rthree"));
    // The text has to be set first, since the split at \r is what makes paragraph 1 exist.
    doc.getParagraph(1)->setParagraphStyle(20, true);
    for (std::int64_t p = 0; p < 2; ++p)
        for (const auto& item : doc.getParagraph(p)->items())
            if (auto s = item.as<FTStyled>())
                s->changeCharacterStyle(7);
    ASSERT_TRUE(styledAt(doc, 0, 1)->italic);   // the tab too

    // The style is removed by name, its users are then found by id. Passing 0 as the second
    // argument moves the items from 7 to no character style, which is the id checked below.
    doc.deleteCharacterStyle(QStringLiteral("Em"));
    doc.updateStyleRunStyles(7, 0);

    for (std::int64_t p = 0; p < 2; ++p)
        for (const auto& item : doc.getParagraph(p)->items()) {
            // No null check is needed with this text: its items are runs and one tab, and both
            // kinds are styled.
            const auto s = item.as<FTStyled>();
            EXPECT_EQ(s->getCharacterStyle(), 0);
            EXPECT_EQ(s->getFontSize(), 11);
            EXPECT_EQ(s->font(), QStringLiteral("Base Font"));
            // Italic was the style's only; bold comes from the paragraph's style.
            EXPECT_EQ(s->bold, p == 1);
        }
}

// Here the second argument is -1, and the items keep the ids 7 and 20 while taking the new
// attributes. The test above passes 0 instead, which changes the id itself.
TEST(FDocumentRepair, AnUpdatedStyleIsAppliedAgainUnderItsId) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Em"), 7));
    doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("Head"), 20));
    doc.setText(QStringLiteral("a\rb"));
    doc.getParagraph(1)->setParagraphStyle(20, true);
    styledAt(doc, 0, 0)->changeCharacterStyle(7);

    // The edits go to the style objects that the document hands out, so nothing is added again
    // before the two update passes.
    doc.getCharacterStyle(7)->setUnderline(true);
    doc.getParagraphStyle(20)->setAlignment(3);
    doc.getParagraphStyle(20)->setItalic(true);
    doc.updateStyleRunStyles(7, -1);
    doc.updateParagraphStyles(20, -1);
    EXPECT_EQ(styledAt(doc, 0, 0)->getCharacterStyle(), 7);
    EXPECT_TRUE(styledAt(doc, 0, 0)->underline);
    EXPECT_EQ(doc.getParagraph(1)->getParagraphStyle(), 20);
    EXPECT_EQ(doc.getParagraph(1)->getAlignment(), tv::FTParagraph::Alignment_Type::Right);
    // The italic set on paragraph style 20 reaches the run of the second paragraph, while the run
    // in the first, which has character style 7, stays upright.
    EXPECT_TRUE(styledAt(doc, 1, 0)->italic);
    EXPECT_FALSE(styledAt(doc, 0, 0)->italic);

    // An id nothing uses changes nothing.
    doc.updateStyleRunStyles(99, 0);
    EXPECT_EQ(styledAt(doc, 0, 0)->getCharacterStyle(), 7);
}

// Paragraph style and character style share the id 5 and are put on the same paragraphs, so one
// row of expectations serves both searches. With {0, 0, 5, 0, 0, 5} the span goes from paragraph 2
// to paragraph 5 and takes in 3 and 4, which do not use the style.
TEST(FDocumentRepair, TheSpanOfAStyleRunsFromItsFirstToItsLastParagraph) {
    const struct {
        const char* what;
        std::vector<std::int64_t> styles;   // per paragraph
        std::int64_t first, last;           // -1: none
    } cases[] = {
        {"one paragraph", {0, 0, 0, 5}, 3, 3},
        {"two apart", {0, 0, 5, 0, 0, 5}, 2, 5},
        {"none", {0, 0}, -1, -1},
    };
    for (const auto& t : cases) {
        auto c = hostedDocument();
        FDocument& doc = c->fdoc();
        doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("S"), 5));
        doc.addCharacterStyle(characterStyle(c, QStringLiteral("C"), 5));
        QStringList lines;
        for (std::size_t i = 0; i < t.styles.size(); ++i)
            lines << QStringLiteral("line %1").arg(i);
        // The separator stands between lines and not after the last, so the paragraph count equals
        // the number of entries in the row.
        doc.setText(lines.join(QLatin1Char('\r')));
        for (std::size_t i = 0; i < t.styles.size(); ++i)
            if (t.styles[i]) {
                doc.getParagraph(std::int64_t(i))->setParagraphStyle(5, true);
                styledAt(doc, std::int64_t(i), 0)->changeCharacterStyle(5);
            }
        // A known position given to both outputs beforehand; a search that finds nothing must
        // leave them equal to it.
        const auto keep = tv::FTInsertionOffset::make(c->document, 0, 1, true);
        for (const bool runs : {false, true}) {
            // Set afresh for each pass, so that a span found by the paragraph search cannot stand
            // in for a result of the run search.
            auto start = keep, end = keep;
            const bool found =
                runs ? doc.checkStyleRunStyles(5, start, end) : doc.checkParagraphStyles(5, start, end);
            EXPECT_EQ(found, t.first >= 0) << t.what;
            if (!found) {
                EXPECT_EQ(start, keep) << t.what;
                EXPECT_EQ(end, keep) << t.what;
                // Without a match t.last is -1, which must not reach getParagraph below.
                continue;
            }
            EXPECT_EQ(start->paragraph, t.first) << t.what;
            EXPECT_EQ(start->offset, 0) << t.what;
            EXPECT_EQ(end->paragraph, t.last) << t.what;
            // The span covers whole paragraphs: it starts at offset 0 of the first and ends at the
            // full length of the last.
            EXPECT_EQ(end->offset, doc.getParagraph(t.last)->getLength()) << t.what;
        }
    }
}

// Strong defines bold and size 18 but no font name, so the fallback for its run joins those two
// with Serif from the default style. Italic and text colour are defined by neither and stay
// undefined in the result.
TEST(FDocumentRepair, TheFallbackTakesEachAttributeFromTheParagraphStyleElseTheDefault) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    auto base = paragraphStyle(c, QString(), 0);
    base->setFontName(QStringLiteral("Serif"));
    base->setFontSize(14);
    doc.defaultParagraphStyle = base;
    auto strong = paragraphStyle(c, QStringLiteral("Strong"), 20);
    strong->setBold(true);
    strong->setFontSize(18);
    doc.addParagraphStyle(strong);
    doc.setText(QStringLiteral("a\rb"));
    doc.getParagraph(0)->setParagraphStyle(20, true);
    // The id is written straight into the paragraph's attributes, without going through
    // setParagraphStyle. As 77 is in no table, the second fallback has just the default style to
    // draw on and gets size 14.
    doc.getParagraph(1)->pa.edit().paragraphStyle = 77;   // no such style
    // One sum over both tables, compared again at the end: the fallback styles have ids of their
    // own, yet building them must not add to either table.
    const auto tablesBefore = doc.characterStyles().size() + doc.paragraphStyles().size();

    const auto fromStrong = doc.createUndoCharacterStyle(*styledAt(doc, 0, 0));
    EXPECT_TRUE(fromStrong->getStyleName().isEmpty());
    EXPECT_GT(fromStrong->getId(), 0);
    EXPECT_TRUE(fromStrong->isBoldDefined());
    EXPECT_EQ(fromStrong->getFontSize(), 18);
    EXPECT_EQ(fromStrong->getFontName(), QStringLiteral("Serif"));
    EXPECT_FALSE(fromStrong->isItalicDefined());
    EXPECT_FALSE(fromStrong->isTextColorDefined());

    const auto fromDefault = doc.createUndoCharacterStyle(*styledAt(doc, 1, 0));
    EXPECT_FALSE(fromDefault->isBoldDefined());
    EXPECT_EQ(fromDefault->getFontSize(), 14);
    EXPECT_NE(fromDefault->getId(), fromStrong->getId());

    // An item no paragraph of the document holds gets the default style itself.
    tv::FTStyleRun loose(c, QStringLiteral("x"));
    // This compares references, so the very object must come back and not a copy with a fresh id.
    EXPECT_EQ(doc.createUndoCharacterStyle(loose), doc.getDefaultParagraphStyle());
    EXPECT_EQ(doc.characterStyles().size() + doc.paragraphStyles().size(), tablesBefore);
}

} // namespace
