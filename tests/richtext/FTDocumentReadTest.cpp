// Reading whole documents: the document XML, RTF and plain text, and what
// a text that cannot be read leaves (nothing changed).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "../support/TestSupport.h"
#include "DocumentKit.h"
#include "framework/core/Graphics.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTTabLeaders.h"

namespace {

using tv::FTDocument;
using tvtest::documentWith;
using tvtest::texts;

// Puts the given elements inside a plain root element. Tests that need attributes on the root,
// another root or broken XML write their whole text themselves.
QString docXml(const QString& inner) {
    return QStringLiteral("<?xml version=\"1.0\"?><root>") + inner + QStringLiteral("</root>");
}

// Each string becomes one paragraph with a single style run. The text goes into the attribute
// unescaped, so a caller can pass an entity reference such as "&big;" through, but a quote or "<"
// in it would break the XML.
QString paragraphsXml(const QStringList& runs) {
    QString out = QStringLiteral("<Paragraphs>");
    for (const auto& r : runs)
        out += QStringLiteral("<FTParagraph><FTStyleRun t=\"%1\"/></FTParagraph>").arg(r);
    return out + QStringLiteral("</Paragraphs>");
}

// A document that counts the reader's events.
class ReadCountingDocument : public FTDocument {
public:
    // Records the element's name and nothing else, so a test can tell which elements reached the
    // hook and in which order.
    void LoadXMLItem(const fw::XmlNode& element) override { others << element.name(); }
    // Counted rather than flagged, so a test sees that one read ends exactly once and that a blank
    // text does not raise the event.
    void EndXMLLoad() override { ++ends; }
    QStringList others;
    int ends = 0;
};

// Constructor must come before init, as the document needs its control first. The new document is
// not assigned to the control here, so tests have to work through the returned reference.
fw::Ref<ReadCountingDocument> countingDocument(const fw::Ref<tv::HeadlessTextControl>& control) {
    auto doc = fw::Ref<ReadCountingDocument>::make();
    doc->Constructor(control);
    doc->init();
    return doc;
}

// Each row replaces an existing two-paragraph text. CR LF counts as one break while a lone CR or
// LF counts as one each, so "x\ny\rz" gives three paragraphs, and a break at the very end leaves
// an empty last paragraph.
TEST(Readers, PlainTextGivesOneParagraphPerLine) {
    struct Row {
        const char* name;
        QString text;
        QStringList paragraphs;
        // Items expected in the first paragraph. A tab is an item of its own, so "ab\tcd" gives
        // run, tab, run: 3. An empty text still leaves one item.
        std::int64_t firstItems;
    };
    // The control characters' literal is split before "b" and "c" because a hex escape takes every
    // hex digit that follows: "\x02b" in one piece would be read as a single escape.
    const std::vector<Row> rows = {
        {"CR LF", QStringLiteral("a\r\nb"), {"a", "b"}, 1},
        {"a trailing CR", QStringLiteral("word\r"), {"word", ""}, 1},
        {"LF and CR", QStringLiteral("x\ny\rz"), {"x", "y", "z"}, 1},
        {"empty", QString(), {""}, 1},
        {"a tab", QStringLiteral("ab\tcd"), {"ab\tcd"}, 3},
        {"every run of controls goes", QStringLiteral("a\x01\x02" "b\x1F\x1E" "c\x0C"), {"abc"}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QStringLiteral("old"), QStringLiteral("text")});
        auto doc = control->getDoc();
        // The caret starts in the second paragraph, which most rows remove or shorten, so the
        // later check for (0, 0, True) shows that setText moved it to the start.
        doc->setInsertionPoint(std::int64_t(1), 2, false);
        doc->setText(row.text);
        EXPECT_EQ(texts(*doc), row.paragraphs);
        EXPECT_EQ(doc->getParagraph(0)->getItemCount(), row.firstItems);
        EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
        // The whole text is told from any other without being made.
        const QString whole = doc->getText();
        EXPECT_TRUE(doc->hasText(whole));
        EXPECT_FALSE(doc->hasText(whole + QLatin1Char('x')));
        // A CR too many at either end would mean one more empty paragraph, so it has to count as a
        // difference and not be skipped as trailing space.
        EXPECT_FALSE(doc->hasText(whole + QChar(13)));
        EXPECT_FALSE(doc->hasText(QChar(13) + whole));
        // With an empty text, chopping a character would give the same empty text, for which
        // hasText is rightly true, and there would be no character to replace below.
        if (!whole.isEmpty()) {
            EXPECT_FALSE(doc->hasText(whole.chopped(1)));
            QString other = whole;
            // Changing one character in the middle keeps the length, so a comparison of lengths
            // alone cannot pass. In a text of five characters it is the one at index 2.
            other[other.size() / 2] = QLatin1Char('#');
            EXPECT_FALSE(doc->hasText(other));
        }
        // The new paragraphs must be numbered without gaps from 0 and point back to this document,
        // since other code finds a paragraph's place through its index.
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
            EXPECT_EQ(doc->getParagraph(i)->getAbsoluteIndex(), i);
            EXPECT_EQ(doc->getParagraph(i)->doc(), doc);
        }
    }
}

// The replaced text's paragraphs are freed after the new text is shown: at
// once they leave the pages, which are laid out again; one still held
// elsewhere is found cleared once the main loop has turned.
TEST(Readers, ATextReplacedByPlainTextLeavesThePagesAtOnceAndIsClearedLater) {
    auto control = documentWith({QStringLiteral("old"), QStringLiteral("text")});
    auto doc = control->getDoc();
    doc->compose();
    // This reference keeps the replaced paragraph alive after the document has let it go, so its
    // state can still be looked at below.
    const auto old = doc->getParagraph(1);
    // The paragraph has to be on page 0 first, or the -1 expected after the replacement would
    // prove nothing.
    ASSERT_EQ(old->getFirstProxyPage(), 0);
    doc->setText(QStringLiteral("new"));
    EXPECT_EQ(texts(*doc), QStringList{QStringLiteral("new")});
    EXPECT_EQ(old->getFirstProxyPage(), -1);
    doc->compose();
    EXPECT_EQ(doc->getParagraph(0)->getFirstProxyPage(), 0);
    QElapsedTimer waited;
    waited.start();
    // The clearing is done from the event loop, so events must be processed for it to happen at
    // all. The limit of two seconds turns a clearing that never comes into a failed check instead
    // of a hanging test.
    while (old->getItemCount() > 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(old->getItemCount(), 0);
    EXPECT_EQ(old->getLineCount(), 0);
}

TEST(Readers, TheDocumentXmlReadsBackToTheSameText) {
    auto control = documentWith({QStringLiteral("x"), QStringLiteral("second"), QString()});
    tvtest::decorate(control);   // styles, a tab stop, a tab, a soft return, a picture, tags
    auto doc = control->getDoc();
    // The style's id is kept for later: after the read the style is looked up by that id, which
    // shows that ids survive the trip through the XML.
    auto bold = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Strong"));
    bold->setBold(true);
    doc->addCharacterStyle(bold);
    doc->setDocumentMargins({7, 9});
    doc->setMargins({0.5, 0.75, 1.25, 1.5});
    doc->xmlCreator = QStringLiteral("tavro");
    doc->tabLeaders().setupLeaders(QStringLiteral(";.;*"));
    const QString xml = doc->getXML();

    // Reading into a second control's document ensures that whatever matches below came through
    // the XML text and not from state left in the first document.
    auto other = tv::HeadlessTextControl::make();
    auto read = other->getDoc();
    read->setXML(xml);
    // Comparing the written text again covers everything the writer puts out at once, including
    // the order of elements and the form of numbers.
    EXPECT_EQ(read->getXML(), xml);
    EXPECT_EQ(read->tag.toString(), QStringLiteral("the document"));   // from the root's "tg"
    EXPECT_EQ(read->getParagraphCount(), 3);
    EXPECT_EQ(read->getDocumentMargins(), (tv::FTUtilities::DocumentMargins{7, 9}));
    EXPECT_TRUE(read->getCharacterStyle(bold->getId()));
    // Read twice, the same documents, and the same as the first (its lone
    // surrogate written as it is).
    auto again = tv::HeadlessTextControl::make();
    again->getDoc()->setXML(xml);
    // A result of 0 means equal. Both sides were read from the same text into separate controls.
    EXPECT_EQ(read->operator_compare(again->getDoc().get()), 0);
    EXPECT_EQ(texts(*read), texts(*doc));
    EXPECT_EQ(read->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
    EXPECT_TRUE(read->readProblems.isEmpty());
    // A picture that cannot be read is left out and named; the rest reads.
    read->setXML(docXml(QStringLiteral("<Paragraphs><FTParagraph><FTStyleRun t=\"a\"/>"
                                       "<FTPicture w=\"0\" h=\"0\" d=\"\"/></FTParagraph></Paragraphs>")));
    EXPECT_EQ(texts(*read), QStringList{"a"});
    // The list was empty after the first read, so the single entry belongs to the picture that was
    // left out.
    EXPECT_EQ(read->readProblems.size(), 1);
}

// Runs a stored file through the whole chain: read, compose in page view, paint to an image, write
// and read again.
TEST(Readers, ADocumentFileComposesPaintsAndReadsBackTheSame) {
    QFile file(tvtest::dataPath(QStringLiteral("report.tavrodoc")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    auto control = tv::HeadlessTextControl::make();
    // Set before composing, because the view mode decides whether the text is broken into pages or
    // laid out as one long page.
    control->mode = tv::FormattedTextInterface::ViewMode::Page;
    auto doc = control->getDoc();
    doc->setXML(text);
    // The space after the name keeps "<FTParagraphStyle" out of the count. It also means that a
    // paragraph without attributes would not be counted, so a replacement data file needs at least
    // one on each.
    EXPECT_EQ(doc->getParagraphCount(), text.count(QStringLiteral("<FTParagraph ")));
    EXPECT_EQ(doc->xmlCreator, QStringLiteral("Tavrola"));
    doc->compose();
    ASSERT_GT(doc->getNumberOfPages(), 0);
    // Letter paper at 72 dots per inch: 8.5 × 72 = 612 and 11 × 72 = 792, which fits the drawing
    // scale of 1 below.
    QImage page(612, 792, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without the fill the count of dark pixels would mean
    // nothing.
    page.fill(Qt::white);
    {
        // The inner block ends the graphics object before the image's pixels are read.
        fw::Graphics g(&page);
        EXPECT_GT(doc->drawPage(g, 0, false, 1), 0);
    }
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 128;
    // A low bar, 200 of 484,704 pixels, that only tells a page with text from a blank one. It does
    // not depend on the exact fonts of the machine.
    EXPECT_GT(ink, 200);
    auto again = tv::HeadlessTextControl::make();
    again->getDoc()->setXML(doc->getXML());
    EXPECT_EQ(again->getDoc()->operator_compare(doc.get()), 0);
}

// Margins too large for the page shrink in proportion until 0.5 inch of text area is left. With a
// width of 2 and margins of 3 and 1, 1.5 inches remain for both, split 3 to 1: 1.125 and 0.375.
// With a height of 1 and a top margin of 1, the top margin becomes 0.5.
TEST(Readers, TheDocumentElementSetsPageColoursTabsAndLeaders) {
    struct Row {
        const char* name;
        QString attributes;
        tv::FTUtilities::DocumentMargins page;
        // In the order top, bottom, left, right: the row "everything" has tm 2, bm 1, lm 0.5 and
        // rm 0.75 and expects {2, 1, 0.5, 0.75}.
        tv::FTUtilities::DisplayMargins margins;
        // A missing or negative "ts" gives the default of 0.5, since a tab stop has to move the
        // text forward.
        double tabStop;
        // The first character of "tl" is the separator, and writing uses a semicolon: ",+,=" comes
        // back as ";+;=".
        QString leaders;
    };
    // No attributes: every number 0, so the page is held to its smallest
    // (1 inch) with no margins; the default tab of 0.5 and the default leaders.
    const std::vector<Row> rows = {
        {"no attributes", QString(), {1, 1}, {0, 0, 0, 0}, 0.5, tv::FTTabLeaders::defaultLeaders()},
        {"a negative tab", QStringLiteral(" ts=\"-1\" pw=\"8.5\" ph=\"11\""), {8.5, 11}, {0, 0, 0, 0}, 0.5,
         tv::FTTabLeaders::defaultLeaders()},
        {"everything", QStringLiteral(" bm=\"1\" lm=\"0.5\" ph=\"11\" pw=\"8.5\" rm=\"0.75\" tm=\"2\" ts=\"0.25\" tl=\",+,=\""),
         {8.5, 11}, {2, 1, 0.5, 0.75}, 0.25, QStringLiteral(";+;=")},
        {"a page a million inches wide", QStringLiteral(" pw=\"1e6\" ph=\"11\""), {50, 11}, {0, 0, 0, 0}, 0.5,
         tv::FTTabLeaders::defaultLeaders()},
        {"a top margin as high as the page", QStringLiteral(" ph=\"1\" pw=\"8.5\" tm=\"1\""), {8.5, 1}, {0.5, 0, 0, 0},
         0.5, tv::FTTabLeaders::defaultLeaders()},
        {"margins wider than the page", QStringLiteral(" pw=\"2\" ph=\"11\" lm=\"3\" rm=\"1\""), {2, 11},
         {0, 0, 1.125, 0.375}, 0.5, tv::FTTabLeaders::defaultLeaders()},
        {"not numbers", QStringLiteral(" pw=\"nan\" ph=\"abc\" lm=\"-4\""), {1, 1}, {0, 0, 0, 0}, 0.5,
         tv::FTTabLeaders::defaultLeaders()},
        // Numbers beyond the doubles read as infinite, which counts 0 like a
        // text that is no number: the smallest page, no margin.
        {"infinite numbers", QStringLiteral(" pw=\"1e999\" ph=\"11\" tm=\"1e999\" lm=\"-1e999\""), {1, 11},
         {0, 0, 0, 0}, 0.5, tv::FTTabLeaders::defaultLeaders()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QStringLiteral("a")});
        // An unusual colour, so that a read which wrongly reset it to a common default such as
        // black would show.
        control->defaultTextColor = fw::rgb(1, 2, 3);
        auto doc = control->getDoc();
        doc->setXML(docXml(QStringLiteral("<FTDocument") + row.attributes + QStringLiteral("/>") +
                           paragraphsXml({QStringLiteral("b")})));
        EXPECT_EQ(doc->getDocumentMargins(), row.page);
        EXPECT_EQ(doc->getDisplayMargins(), row.margins);
        // Holds for every row, however odd its numbers: composing needs some width and height to
        // place text in.
        EXPECT_GE(doc->getMarginWidth(), FTDocument::kMinTextAreaInches);
        EXPECT_GE(doc->getMarginHeight(), FTDocument::kMinTextAreaInches);
        EXPECT_DOUBLE_EQ(control->DefaultTabStop(), row.tabStop);
        EXPECT_EQ(doc->tabLeaders().encodeLeaders(), row.leaders);
        EXPECT_EQ(doc->getPageBackgroundColor(), fw::rgb(255, 255, 255));
        EXPECT_EQ(control->DefaultTextColor(), fw::rgb(1, 2, 3));   // no "tc": unchanged
        EXPECT_EQ(texts(*doc), QStringList{"b"});
    }
    // The setters hold the page the same way.
    auto control = documentWith({QStringLiteral("a")});
    auto doc = control->getDoc();
    // Both sides are out of range in opposite directions: the width comes down to 50 and the
    // height goes up to 1. The margins must then give way too, so that half of that one inch stays
    // for the text.
    doc->setDocumentMargins({1e9, 0.25});
    EXPECT_EQ(doc->getDocumentMargins(), (tv::FTUtilities::DocumentMargins{50, 1}));
    EXPECT_DOUBLE_EQ(doc->getMarginHeight(), 0.5);
    // Left and right margins of 30 inches each exceed the 50-inch page set above, so together they
    // are cut to 49.5.
    doc->setMargins({1, 1, 30, 30});
    EXPECT_DOUBLE_EQ(doc->getMarginWidth(), 0.5);
}

// Three reads in a row on one document: each later check relies on what the earlier reads left, so
// their order matters.
TEST(Readers, OnlyTheElementsThereReplaceWhatTheDocumentHad) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = countingDocument(control);
    auto style = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Kept"));
    doc->addParagraphStyle(style);
    doc->setMargins({2, 2, 2, 2});
    // Comments and processing instructions are no part of the document,
    // an unknown element goes to the hook, "version" and "Paragraphs" replace.
    doc->setXML(docXml(QStringLiteral("<!-- a comment --><?pi data?><version c=\"me\" ft=\"t\" fv=\"2\" dt=\"w\"/>"
                                      "<Window x=\"1\"/>") +
                       paragraphsXml({QStringLiteral("one"), QStringLiteral("two")})));
    EXPECT_EQ(texts(*doc), (QStringList{"one", "two"}));
    // The four values joined in the order c, ft, fv, dt: "me", "t", "2" and "w".
    EXPECT_EQ(doc->xmlCreator + doc->xmlFileType + doc->xmlFileVersion + doc->xmlDocumentTag, QStringLiteral("met2w"));
    EXPECT_TRUE(doc->hasParagraphStyle(QStringLiteral("Kept")));
    EXPECT_EQ(doc->getDisplayMargins(), (tv::FTUtilities::DisplayMargins{2, 2, 2, 2}));
    // Exactly one name: the elements the document handles itself do not reach the hook, nor do the
    // comment and the processing instruction.
    EXPECT_EQ(doc->others, QStringList{"Window"});
    EXPECT_EQ(doc->ends, 1);

    // A root without "Paragraphs" still leaves one paragraph to compose.
    doc->setXML(docXml(QStringLiteral("<version c=\"x\"/>")));
    EXPECT_EQ(doc->getParagraphCount(), 1);
    EXPECT_EQ(doc->ends, 2);
    // Composing has to work on the paragraph made as a stand-by, not merely find it counted.
    doc->compose();

    // A blank text: one empty paragraph, no event, everything else stays.
    doc->setXML(QStringLiteral(" \r\n\t "));
    EXPECT_EQ(texts(*doc), QStringList{""});
    EXPECT_EQ(doc->ends, 2);
    EXPECT_EQ(doc->xmlCreator, QStringLiteral("x"));
}

TEST(Readers, StyleTablesAreReplacedWhole) {
    auto control = documentWith({QStringLiteral("a")});
    auto doc = control->getDoc();
    // Present before the read so that the empty "CharacterStyles" element has something to remove.
    doc->addCharacterStyle(fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Old")));
    doc->setXML(docXml(QStringLiteral("<ParagraphStyles>"
                                      "<FTParagraphStyle n=\"Base\" sid=\"0\" s=\"9\"/>"
                                      "<FTParagraphStyle n=\"Twice\" sid=\"901\" s=\"10\"/>"
                                      "<FTParagraphStyle n=\"Twice\" sid=\"902\" s=\"20\" tg=\"dGFn\"/>"
                                      "</ParagraphStyles><CharacterStyles/>") +
                       paragraphsXml({QStringLiteral("b")})));
    // Three styles are read but one is listed. The one with id 0 becomes the default style, which
    // is kept apart from the table, and of two with the same name the later one wins, with its id
    // 902 and its tag.
    ASSERT_EQ(doc->paragraphStyles().size(), 1u);
    EXPECT_EQ(doc->paragraphStyles().front()->getId(), 902);
    EXPECT_EQ(doc->paragraphStyles().front()->tag.toString(), QStringLiteral("tag"));
    EXPECT_EQ(doc->getDefaultParagraphStyle()->getStyleName(), QStringLiteral("Base"));
    EXPECT_FALSE(doc->hasParagraphStyle(QStringLiteral("Base")));
    // An empty table is allowed for character styles. For paragraph styles it is an error, as one
    // of them must serve as the default.
    EXPECT_TRUE(doc->characterStyles().empty());
}

TEST(Readers, TheTagIsReadFromTheRootOrTheDocumentElement) {
    // The texts are complete documents and go to setXML as they are, since docXml could not put
    // the attribute on the root.
    for (const auto& [name, inner] : std::vector<std::pair<const char*, QString>>{
             {"root", QStringLiteral("<root tg=\"ZG9jIHRhZw==\"><FTDocument pw=\"8.5\" ph=\"11\"/></root>")},
             {"FTDocument", QStringLiteral("<root><FTDocument pw=\"8.5\" ph=\"11\" tg=\"ZG9jIHRhZw==\"/></root>")}}) {
        SCOPED_TRACE(name);
        auto control = documentWith({QStringLiteral("a")});
        auto doc = control->getDoc();
        doc->setXML(inner);
        EXPECT_EQ(doc->tag.toString(), QStringLiteral("doc tag"));
    }
}

// The second document is never read into. If the leaders were shared between documents, it would
// show those of the first.
TEST(Readers, LeadersBelongToTheDocumentThatReadThem) {
    auto first = documentWith({QStringLiteral("a")});
    auto second = documentWith({QStringLiteral("b")});
    first->getDoc()->setXML(docXml(QStringLiteral("<FTDocument pw=\"8.5\" ph=\"11\" tl=\";*;+\"/>")));
    EXPECT_EQ(first->getDoc()->tabLeaders().encodeLeaders(), QStringLiteral(";*;+"));
    EXPECT_EQ(second->getDoc()->tabLeaders().encodeLeaders(), tv::FTTabLeaders::defaultLeaders());
}

// The first inserted paragraph joins the text before the caret and the last one the text after it:
// "abcdef" split at 3 gives "abc1", "2", "3def", with the caret behind the "3". The first
// paragraph takes the fragment's alignment when the caret is at its start, or when a single
// paragraph is inserted and either flag is set; otherwise it keeps its own.
TEST(Readers, AFragmentsParagraphsGoInAtTheCaret) {
    const QString three = QStringLiteral("<Paragraphs><FTParagraph a=\"2\"><FTStyleRun t=\"1\"/></FTParagraph>"
                                         "<FTParagraph a=\"3\"><FTStyleRun t=\"2\"/></FTParagraph>"
                                         "<FTParagraph><FTStyleRun t=\"3\"/></FTParagraph></Paragraphs>");
    const QString one = QStringLiteral("<Paragraphs><FTParagraph a=\"2\"><FTStyleRun t=\"1\"/></FTParagraph></Paragraphs>");
    using A = tv::FTParagraph::Alignment_Type;
    struct Row {
        const char* name;
        QString fragment;
        std::int64_t caret;
        bool ifSingle, always;
        QStringList paragraphs;
        A first;
        QString caretAfter;
    };
    const std::vector<Row> rows = {
        {"three in the middle", three, 3, false, false, {"abc1", "2", "3def"}, A::Left, "(2, 1, False)"},
        {"three at the start", three, 0, false, false, {"1", "2", "3abcdef"}, A::Center, "(2, 1, False)"},
        {"one, not asked", one, 3, false, false, {"abc1def"}, A::Left, "(0, 4, False)"},
        {"one, asked if single", one, 3, true, false, {"abc1def"}, A::Center, "(0, 4, False)"},
        {"one, always", one, 3, false, true, {"abc1def"}, A::Center, "(0, 4, False)"},
        {"none", QStringLiteral("<Paragraphs><!-- nothing --></Paragraphs>"), 3, true, true, {"abcdef"}, A::Left,
         "(0, 3, False)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QStringLiteral("abcdef")});
        auto doc = control->getDoc();
        doc->setInsertionPoint(std::int64_t(0), row.caret, false);
        // The fragment's root is the "Paragraphs" element itself, which is what the method
        // expects, so there is no wrapping root here.
        fw::XmlDocument xml(row.fragment);
        doc->xmlHandleInsertParagraphs(xml.documentElement(), row.ifSingle, row.always);
        EXPECT_EQ(texts(*doc), row.paragraphs);
        EXPECT_EQ(doc->getParagraph(0)->getAlignment(), row.first);
        EXPECT_EQ(doc->getInsertionOffset()->dump(), row.caretAfter);
    }
}

TEST(Readers, RtfGoesIntoTheEmptiedDocumentWithItsPage) {
    auto control = documentWith({QStringLiteral("old")});
    auto doc = control->getDoc();
    // setRTF puts its text in at the caret and does not remove what is there, so the document is
    // emptied before each read.
    doc->deleteAll();
    // RTF lengths are in twips, 1440 to the inch: 12240 is 8.5 inches, 15840 is 11 and the margins
    // of 720 are 0.5.
    doc->setRTF(QStringLiteral("{\\rtf1\\paperw12240\\paperh15840\\margl720\\margr720 one\\par {\\b two}}"));
    EXPECT_EQ(texts(*doc), (QStringList{"one", "two"}));
    EXPECT_EQ(doc->getDocumentMargins(), (tv::FTUtilities::DocumentMargins{8.5, 11}));
    EXPECT_DOUBLE_EQ(doc->getDisplayMargins().left, 0.5);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
    // A page side the RTF reader cannot take (a million inches) gives its
    // default page; one it takes but the document cannot (100 inches) is
    // held to the largest page.
    doc->deleteAll();
    doc->setRTF(QStringLiteral("{\\rtf1\\paperw1440000000\\paperh15840 x}"));
    EXPECT_DOUBLE_EQ(doc->getDocumentMargins().pageWidth, 8.5);
    doc->deleteAll();
    doc->setRTF(QStringLiteral("{\\rtf1\\paperw144000\\paperh15840 x}"));
    EXPECT_DOUBLE_EQ(doc->getDocumentMargins().pageWidth, FTDocument::kMaxPageInches);
}

// What every bad text must leave: the paragraphs, styles, page, leaders,
// tag and the control's defaults as they were.
struct DocumentState {
    QStringList paragraphs;
    // Carries the styles, page, margins, leaders and tag, so a change in any of them shows as a
    // different text.
    QString xml;
    // The tab stop and the text colour are defaults of the control, not of the document, so they
    // are compared on their own.
    double tabStop;
    fw::Color textColor;
    // Compares member by member, so a field added here takes part without further code; stateOf
    // has to fill it in the same order.
    bool operator==(const DocumentState&) const = default;
};

DocumentState stateOf(const fw::Ref<tv::HeadlessTextControl>& control) {
    auto doc = control->getDoc();
    return {texts(*doc), doc->getXML(), control->DefaultTabStop(), control->DefaultTextColor()};
}

TEST(BadInput, TheOpenDocumentStaysAsItWas) {
    struct Row {
        const char* name;
        QString text;
        // Matched without regard to case. The message counts paragraphs from 1, so "paragraph 2"
        // is the second one.
        QString words;   // what the message must hold
    };
    const std::vector<Row> rows = {
        {"an unclosed element", QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"x\"/></Paragraphs>"),
         QStringLiteral("line 1")},
        {"a DOCTYPE with an entity",
         QStringLiteral("<!DOCTYPE root [<!ENTITY big \"boom\">]><root>") + paragraphsXml({"&big;"}) +
             QStringLiteral("</root>"),
         QStringLiteral("cannot be read")},
        {"no root element", QStringLiteral("<?xml version=\"1.0\"?><!-- only a comment -->"),
         QStringLiteral("document XML")},
        // The page, tab and leaders of the first element are read before
        // the styles fail: none of it may stay.
        {"paragraph styles without a style",
         docXml(QStringLiteral("<FTDocument pw=\"3\" ph=\"3\" ts=\"2\" tc=\"FF0000\" tl=\";*\" tg=\"new\"/>"
                               "<ParagraphStyles><!-- none --></ParagraphStyles>") +
                paragraphsXml({"new text"})),
         QStringLiteral("no default style")},
        // Paragraphs nested 100,000 deep read as an empty document without a word.
        {"paragraphs nested deep as the whole text",
         QStringLiteral("<FTParagraph>").repeated(100000) + QStringLiteral("</FTParagraph>").repeated(100000),
         QStringLiteral("root element is \"FTParagraph\"")},
        {"a paragraph inside a paragraph",
         docXml(QStringLiteral("<Paragraphs><FTParagraph><FTStyleRun t=\"a\"/></FTParagraph>"
                               "<FTParagraph><FTParagraph><FTStyleRun t=\"b\"/></FTParagraph></FTParagraph>"
                               "</Paragraphs>")),
         QStringLiteral("paragraph 2 holds another paragraph")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QStringLiteral("abc"), QStringLiteral("def")});
        auto doc = control->getDoc();
        // The values set from here on differ from the defaults and from those in the failing
        // texts, for example a page of 6 × 7 against 3 × 3 and a tab stop of 1 against 2. Both a
        // reset and a half-finished read would therefore show.
        doc->addParagraphStyle(fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Mine")));
        doc->tabLeaders().setupLeaders(QStringLiteral(";.;~"));
        doc->setDocumentMargins({6, 7});
        doc->tag = fw::Variant(QStringLiteral("old tag"));
        control->setDefaultTabStop(1);
        const auto before = stateOf(control);
        try {
            doc->setXML(row.text);
            // Reached only if the read did not throw. It records the failure without leaving the
            // test, so the state is still compared below.
            ADD_FAILURE() << "no error";
        } catch (const fw::RuntimeException& e) {
            EXPECT_TRUE(e.message().contains(row.words, Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_TRUE(stateOf(control) == before);
        EXPECT_EQ(doc->tag.toString(), QStringLiteral("old tag"));
    }
}

// Either outcome is accepted for the cut-off group, but the first text must be refused: it does
// not hold the word "bold", so reading it as text would fail the check after setRTF.
TEST(BadInput, RtfThatCannotBeReadChangesNothing) {
    for (const auto& text : {QStringLiteral("not rtf at all"), QStringLiteral("{\\rtf1 {\\b bold")}) {
        SCOPED_TRACE(text.toStdString());
        auto control = documentWith({QStringLiteral("abc"), QStringLiteral("def")});
        auto doc = control->getDoc();
        doc->setDocumentMargins({6, 7});
        const auto before = stateOf(control);
        try {
            doc->setRTF(text);
            // A reader that takes a cut-off group reads the text it holds,
            // into the document at the caret.
            EXPECT_TRUE(doc->getText().contains(QStringLiteral("bold")));
        } catch (const fw::UnsupportedFormatException& e) {
            EXPECT_FALSE(e.message().isEmpty());
            // A refusal must come before anything is inserted or the page is changed, so the
            // document equals its state from before the call.
            EXPECT_TRUE(stateOf(control) == before);
        }
    }
}

} // namespace
