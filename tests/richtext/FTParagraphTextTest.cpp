// The paragraph's plain text, the text of a range and its word count.
#include <gtest/gtest.h>

#include "DocumentKit.h"
#include "ParagraphKit.h"

#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;

using Text = tvtest::ParagraphKit;

TEST(FTParagraphText, ObjectsGiveASpaceOrTheCharacterZero) {
    Text f;
    f.run("ab").tab().picture().run("cd");
    EXPECT_EQ(f.p->getText(false), QStringLiteral("ab\t cd"));
    // Only the picture differs between the two forms; the tab stays a tab in both.
    EXPECT_EQ(f.p->getText(true), QString(QStringLiteral("ab\t")) + QChar(0) + QStringLiteral("cd"));
    Text m;
    m.run("ab").marker().run("cd");
    EXPECT_EQ(m.p->getText(false), QStringLiteral("ab cd"));
    // The marker shows as a blank in the text but adds nothing to the length: five characters of
    // text, length 4.
    EXPECT_EQ(m.p->getLength(), 4);
}

TEST(FTParagraphText, TheTextOfARange) {
    struct Case {
        std::int64_t start, end;
        const char* expected;
    };
    Text f;
    f.run("ab").run("cd");
    // Positions count from 1 with the end included, so 2–3 takes "b" from the first run and "c"
    // from the second. An end past the text is cut to it; a start past the text, or after the end,
    // gives an empty string.
    const Case cases[] = {{2, 3, "bc"}, {2, 5, "bcd"}, {3, 99, "cd"}, {9, 12, ""}, {3, 2, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(f.p->getText(c.start, c.end), QString::fromUtf8(c.expected)) << c.start << "-" << c.end;
    Text one;
    one.run("abcd");
    EXPECT_EQ(one.p->getText(2, 3), QStringLiteral("bc"));
    Text t;
    t.tab().run("xy");
    // The tab holds position 1, so "y" is at 3.
    EXPECT_EQ(t.p->getText(3, 3), QStringLiteral("y"));
    // Here the tab reads as a blank, while the whole paragraph's text keeps it as a tab.
    EXPECT_EQ(t.p->getText(1, 3), QStringLiteral(" xy"));   // a range starting at a tab
}

TEST(FTParagraphText, WordsAreRunsOfNonDividers) {
    struct Case {
        const char* text;
        std::int64_t words;
    };
    // An apostrophe stays inside its word and a hyphen divides, a number counts as a word, and the
    // accented letter does not split "naïve".
    const Case cases[] = {{"it's 2 cats", 3}, {"a-b", 2}, {"naïve", 1}, {"", 0}, {"  x\t", 1}};
    for (const auto& c : cases) {
        Text f;
        f.run(c.text);
        EXPECT_EQ(f.p->getWordCount(), c.words) << c.text;
    }
}

TEST(FTParagraphText, CachesHoldUntilReset) {
    Text f;
    f.run("one two");
    EXPECT_EQ(f.p->getWordCount(), 2);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("one two"));
    // The run is changed directly, without telling the paragraph, so both caches still answer for
    // "one two" until the reset.
    f.p->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("three"));
    EXPECT_EQ(f.p->getWordCount(), 2);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("one two"));
    f.p->reset();
    EXPECT_EQ(f.p->getWordCount(), 1);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("three"));
    EXPECT_TRUE(FTParagraph::isSpace(QString()));
    EXPECT_TRUE(FTParagraph::isSpace(QStringLiteral("\t")));
    EXPECT_FALSE(FTParagraph::isSpace(QStringLiteral("a")));
    // Character 160, the no-break space, does not count as a space, though an empty string does.
    EXPECT_FALSE(FTParagraph::isSpace(QString(QChar(160))));
}

// The document's text is its paragraphs' texts between carriage returns,
// each item's text or blank in place, whether the paragraphs have their
// texts cached or not; a cached text stands for its paragraph until reset.
TEST(FTParagraphText, TheDocumentsTextJoinsTheParagraphsCachedOrNot) {
    // The empty middle paragraph leaves two carriage returns side by side in the expected text.
    const auto control = tvtest::documentWith({QStringLiteral("ab\tcd"), QString(), QStringLiteral("x\vy")});
    const auto doc = control->getDoc();
    const auto first = doc->getParagraph(0);
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The picture and the marker give one blank each, hence the two between "cd" and "e".
    first->addObject(fw::Ref<tv::FTPicture>::make(control, image, true, true));
    first->addObject(fw::Ref<tv::FTMarker>::make(control, 0));
    first->addText(QStringLiteral("e"), -1);
    first->updatePositions(true);
    const QString cr(QChar(13));
    const QString expected = QStringLiteral("ab\tcd  e") + cr + cr + QStringLiteral("x\vy");
    // The reset makes the first call below work from the items; the call after tvtest::texts then
    // works from filled caches.
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        doc->getParagraph(i)->reset();
    EXPECT_EQ(doc->getText(), expected);
    EXPECT_TRUE(tvtest::texts(*doc).join(cr) == expected);   // the paragraphs' caches filled
    EXPECT_EQ(doc->getText(), expected);
    // Item 0 holds just the "x": the line break and "y" after it remain, as the last line shows.
    doc->getParagraph(2)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("z"));
    EXPECT_EQ(doc->getText(), expected);
    doc->getParagraph(2)->reset();
    EXPECT_EQ(doc->getText(), QStringLiteral("ab\tcd  e") + cr + cr + QStringLiteral("z\vy"));
}

} // namespace
