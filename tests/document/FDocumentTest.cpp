// The pane's document: its indexed style tables, new paragraphs without
// space after, and the pane told its margins after a load.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"

namespace {

using tv::FDocument;
using tv::FTCharacterStyle;
using tv::FTParagraphStyle;
using tvtest::characterStyle;
using tvtest::hostedDocument;
using tvtest::paragraphStyle;

// Builds a minimal document file as XML. The first argument lands inside the FTDocument tag, after
// the fixed 8.5 by 11 page size, and the second goes between that tag and the paragraphs. Both are
// put in by a single arg call, which substitutes in one pass, so a percent sign followed by a
// digit in the attributes is not taken for a place marker. There is one paragraph with the text x,
// so a load has real content even when both arguments are empty.
QString documentXml(const QString& attributes, const QString& inner = QString()) {
    return QStringLiteral("<?xml version=\"1.0\"?><root><FTDocument pw=\"8.5\" ph=\"11\" %1/>%2"
                          "<Paragraphs><FTParagraph><FTStyleRun t=\"x\"/></FTParagraph></Paragraphs></root>")
        .arg(attributes, inner);
}

// Lookups answer a missing key in two ways: an id gives the default paragraph style, a name gives
// the number 0. Callers who must tell a missing style from the default have to ask the is...
// methods.
TEST(FDocument, AbsentKeysAnswerNothingOrTheDefaultStyle) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("Gone"), 40));
    doc.deleteParagraphStyle(QStringLiteral("Gone"));
    // 40 was valid until the deletion above and 99 was never added, so a stale id and an unknown
    // one get the same answer as 0 and a negative id.
    for (const std::int64_t id : {0, -1, 40, 99})
        EXPECT_EQ(doc.getParagraphStyle(id), doc.defaultParagraphStyle) << id;
    for (const QString& name : {QString(), QStringLiteral("Gone"), QStringLiteral("Never")}) {
        EXPECT_EQ(doc.getParagraphStyleNum(name), 0) << name.toStdString();
        EXPECT_EQ(doc.getCharacterStyleNum(name), 0) << name.toStdString();
        EXPECT_FALSE(doc.isCharacterStyleName(name));
        EXPECT_FALSE(doc.isParagraphStyleName(name));
    }
    EXPECT_FALSE(doc.isParagraphStyleIndex(40));
}

// Each character style is reachable by name and by id, and deletion has to clear both ways
// together. Names are matched without regard to case: heading finds Heading.
TEST(FDocument, ACharacterStyleIsFoundByNameAndIdUntilDeleted) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Heading"), 12));
    EXPECT_TRUE(doc.isCharacterStyleName(QStringLiteral("heading")));
    EXPECT_TRUE(doc.hasCharacterStyle(QStringLiteral("Heading")));
    EXPECT_TRUE(doc.isCharacterStyleIndex(12));
    EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Heading")), 12);

    // The second style shows that deleting Heading, even twice, takes no neighbour with it; it
    // also leaves something for the clearing below to remove.
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Other"), 14));

    doc.deleteCharacterStyle(QStringLiteral("Heading"));
    EXPECT_FALSE(doc.isCharacterStyleName(QStringLiteral("Heading")));
    EXPECT_FALSE(doc.isCharacterStyleIndex(12));
    EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Heading")), 0);
    doc.deleteCharacterStyle(QStringLiteral("Heading"));   // absent: nothing
    EXPECT_TRUE(doc.isCharacterStyleIndex(14));

    doc.clearCharacterStyles();
    EXPECT_FALSE(doc.isCharacterStyleIndex(14));
    EXPECT_FALSE(doc.isCharacterStyleName(QStringLiteral("Other")));
}

// A paragraph holds the number of its style, not the style itself. After the deletion it still
// says 21, and it is the lookup of 21 that falls back to the default style.
TEST(FDocument, DeletingAParagraphStyleLeavesItsParagraphsOnTheDefault) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("Title"), 21));
    const auto p = doc.getParagraph(0);
    p->setParagraphStyle(21, true);
    EXPECT_EQ(doc.getParagraphStyle(21)->getStyleName(), QStringLiteral("Title"));
    EXPECT_EQ(doc.getParagraphStyleNum(QStringLiteral("TITLE")), 21);
    EXPECT_TRUE(doc.isParagraphStyleIndex(21));

    // A null name must not be read as the unnamed default style or as a wildcard: with either name
    // the table stays as it was and Title is still found.
    for (const QString& name : {QString(), QStringLiteral("Absent")}) {
        doc.deleteParagraphStyle(name);
        EXPECT_TRUE(doc.isParagraphStyleName(QStringLiteral("Title"))) << name.toStdString();
    }
    // Kept from before the deletion, so that the later comparisons show the default was neither
    // replaced nor rebuilt by deleting or clearing.
    const auto original = doc.defaultParagraphStyle;
    doc.deleteParagraphStyle(QStringLiteral("Title"));
    EXPECT_EQ(p->getParagraphStyle(), 21);
    EXPECT_EQ(doc.getParagraphStyle(21), original);
    EXPECT_FALSE(doc.isParagraphStyleIndex(21));
    EXPECT_FALSE(doc.isParagraphStyleName(QStringLiteral("Title")));

    doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("Other"), 22));
    // Clearing empties the table of added styles, here 22, but the default style survives it, so
    // lookups by id still have something to answer with.
    doc.clearParagraphStyles();
    EXPECT_FALSE(doc.isParagraphStyleIndex(22));
    EXPECT_EQ(doc.defaultParagraphStyle, original);
    EXPECT_EQ(doc.getDefaultParagraphStyle(), original);
}

// The missing name makes a style the default, not its number: this one has id 30 and still takes
// the default's place when it is added.
TEST(FDocument, TheDefaultParagraphStyleIsTheOneWithoutAName) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    const auto unnamed = paragraphStyle(c, QString(), 30);
    doc.addParagraphStyle(unnamed);
    EXPECT_EQ(doc.getDefaultParagraphStyle(), unnamed);
}

// The paragraph handed to addNewParagraph has 0.2 after it, yet the new one starts at 0, just as
// it does when no paragraph is given. The given paragraph keeps its own 0.2.
TEST(FDocument, ANewParagraphHasNoSpaceAfter) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    const auto first = doc.getParagraph(0);
    first->setAfterSpace(0.2);
    EXPECT_DOUBLE_EQ(doc.addNewParagraph(first)->getAfterParagraphSpace(), 0);
    EXPECT_DOUBLE_EQ(doc.addNewParagraph({})->getAfterParagraphSpace(), 0);
    EXPECT_DOUBLE_EQ(first->getAfterParagraphSpace(), 0.2);
}

// The host control records each call it gets about margins and page size, so the list lengths
// count the notifications: one for the good load and none for the failed one.
TEST(FDocument, ALoadTellsThePaneItsMarginsAndPageAndAFailedOneDoesNot) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.setXML(documentXml(QStringLiteral("lm=\"1\" rm=\"1.25\" tm=\"0.75\" bm=\"0.5\"")));
    ASSERT_EQ(c->margins.size(), 1u);
    // The order is left, right, top, bottom, matching lm, rm, tm and bm in the XML. A swapped pair
    // would show, since the four values differ.
    EXPECT_EQ(c->margins[0], (std::array<double, 4>{1, 1.25, 0.75, 0.5}));
    ASSERT_EQ(c->pageSizes.size(), 1u);
    EXPECT_EQ(c->pageSizes[0], (std::array<double, 2>{8.5, 11}));

    // The text breaks off inside the FTDocument tag, after a left margin of 2 has been written.
    // The load throws, and that 2 must reach neither the pane nor the document, whose left margin
    // is still 1 below.
    EXPECT_THROW(doc.setXML(QStringLiteral("<?xml version=\"1.0\"?><root><FTDocument lm=\"2\"")),
                 fw::UnsupportedFormatException);
    EXPECT_EQ(c->margins.size(), 1u);
    EXPECT_EQ(c->pageSizes.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.getLeftMargin(), 1);
}

// A load has to fill the name and id indexes as well as the style lists, and has to drop what they
// held before. Style 5 is added first for that reason: afterwards neither its name nor its id may
// be found.
TEST(FDocument, StylesReadFromAFileAreFoundThroughTheIndexes) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Before"), 5));
    // The sid attribute becomes the id used for lookups and n the name, so Title is found as 77
    // and Em as 78. The first paragraph style has an empty name and id 0, the form of a default
    // style.
    doc.setXML(documentXml(QString(), QStringLiteral("<ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\"/>"
                                                     "<FTParagraphStyle n=\"Title\" sid=\"77\" s=\"20\"/>"
                                                     "</ParagraphStyles><CharacterStyles>"
                                                     "<FTCharacterStyle n=\"Em\" sid=\"78\" i=\"true\"/>"
                                                     "</CharacterStyles>")));
    EXPECT_EQ(doc.getParagraphStyleNum(QStringLiteral("Title")), 77);
    EXPECT_EQ(doc.getParagraphStyle(77)->getStyleName(), QStringLiteral("Title"));
    EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Em")), 78);
    EXPECT_FALSE(doc.isCharacterStyleName(QStringLiteral("Before")));
    EXPECT_FALSE(doc.isCharacterStyleIndex(5));
}

TEST(FDocument, ReadingBuildsTheSameKindOfDocument) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    // The first paragraph gets space after it before the text is replaced, so a value carried over
    // into the second paragraph would show up as 0.3 instead of 0.
    doc.getParagraph(0)->setAfterSpace(0.3);
    doc.setText(QStringLiteral("a\rb"));
    ASSERT_EQ(doc.getParagraphCount(), 2);
    // Paragraphs made by the read came from an FDocument: no space after.
    EXPECT_DOUBLE_EQ(doc.getParagraph(1)->getAfterParagraphSpace(), 0);
}

// The document has no style editor of its own. It passes the kind it was given to its host, which
// notes it down here, so one call leaves exactly one entry of 0.
TEST(FDocument, TheStyleEditorIsAskedThroughThePane) {
    auto c = hostedDocument();
    c->fdoc().UpdateStylesEditor(0);
    EXPECT_EQ(c->editorKinds, std::vector<std::int64_t>{0});
}

} // namespace
