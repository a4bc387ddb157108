/*
 * Drives the two walks over a document's paragraphs, runfull and run, with observers that turn
 * callbacks into strings, so that a whole walk compares as one comma-joined line. runfull reports
 * each paragraph the range touches whole, under its document index. run reports copies cut to the
 * range and counted from 0. Both bracket the walk with the pre and post callbacks, even when the
 * range yields no paragraph. The observers append to their lists and never clear them, so a test
 * that walks twice with one observer empties the list in between.
 */
#include "richtext/FTIterator.h"

#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "richtext/FTInsertionOffset.h"
#include "support/TestSupport.h"

namespace {

class Trace : public tv::FTIteratorBase {
public:
    QStringList events;

protected:
    void PreParse() override { events << QStringLiteral("pre"); }
    void Yield() override { events << QStringLiteral("yield"); }
    void ParagraphStart(const fw::Ref<tv::FTParagraph>&, std::int64_t i) override { events << QStringLiteral("start %1").arg(i); }
    // An item is noted by its length alone: "item 2" stands for a run of two characters, whatever
    // they are.
    void StyleRun(const fw::Ref<tv::FTObject>& item) override { events << QStringLiteral("item %1").arg(item->getLength()); }
    void ParagraphEnd(const fw::Ref<tv::FTParagraph>&) override { events << QStringLiteral("end"); }
    void PostParse() override { events << QStringLiteral("post"); }
};

TEST(FTIterator, RunfullReportsWholeParagraphsInOrder) {
    auto control = tvtest::controlWithParagraphs({2, 0, 3});
    Trace trace;
    tv::FTIterator(control, &trace).runfull(nullptr, nullptr);
    // Yield comes once before each paragraph and not after the last. The paragraph of length 0
    // still gets its start and end, with no item between them.
    EXPECT_EQ(trace.events.join(QLatin1Char(',')),
              QStringLiteral("pre,yield,start 0,item 2,end,yield,start 1,end,yield,start 2,item 3,end,post"));
    // The walk leaves the document it went over in the observer's doc, still readable afterwards.
    EXPECT_EQ(trace.doc, control->getDoc());
    trace.events.clear();
    // Paragraph 2 from offset 1 to offset 2 is one character, yet runfull reports the full item of
    // 3.
    tv::FTInsertionOffset a(control->getDoc(), 2, 1, false);
    tv::FTInsertionOffset b(control->getDoc(), 2, 2, false);
    tv::FTIterator(control, &trace).runfull(&a, &b);
    EXPECT_EQ(trace.events.join(QLatin1Char(',')), QStringLiteral("pre,yield,start 2,item 3,end,post"));
    trace.events.clear();
    // The start lies in paragraph 2 and the end in paragraph 0, so no paragraph is reported. The
    // temporary that newInsertionOffset returns lives until the end of the statement, which covers
    // the call that uses its address.
    tv::FTIterator(control, &trace).runfull(&b, &(*control->getDoc()->newInsertionOffset(0, 0)));
    EXPECT_EQ(trace.events.join(QLatin1Char(',')), QStringLiteral("pre,post"));
}

// Records the text of each paragraph reported and keeps the paragraphs.
class Texts : public tv::FTIteratorBase {
public:
    QStringList events;
    std::vector<fw::Ref<tv::FTParagraph>> paragraphs;

protected:
    void PreParse() override { events << QStringLiteral("pre"); }
    void ParagraphStart(const fw::Ref<tv::FTParagraph>& p, std::int64_t i) override {
        events << QStringLiteral("%1:%2").arg(i).arg(p->getText(false));
        // Holding the references keeps the reported paragraphs alive after run returns, for the
        // identity checks below.
        paragraphs.push_back(p);
    }
    void PostParse() override { events << QStringLiteral("post"); }
};

TEST(FTIterator, RunWalksCopiesOfExactlyTheRange) {
    auto control = tvtest::controlWithParagraphs({3, 2, 4});
    auto doc = control->getDoc();
    // The new texts have the lengths the fixture was asked for (3, 2 and 4), but distinct letters
    // show where a cut fell.
    doc->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("abc"));
    doc->getParagraph(1)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("de"));
    doc->getParagraph(2)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("fghi"));
    struct Case {
        std::int64_t p0, o0, p1, o1;
        const char* events;
    };
    // Each row gives start paragraph and offset, then end paragraph and offset, the end exclusive:
    // 0/1 to 2/2 drops the "a" of "abc" and stops "fghi" after "fg".
    const Case cases[] = {
        {-1, 0, -1, 0, "pre,0:abc,1:de,2:fghi,post"},   // both ends absent: the whole document
        {0, 1, 2, 2, "pre,0:bc,1:de,2:fg,post"},         // first and last cut, the middle whole
        {2, 1, 2, 3, "pre,0:gh,post"},                   // inside one paragraph: index 0
        {2, 1, 0, 1, "pre,post"},                        // start after end
        {0, 0, 7, 0, "pre,post"},                        // an end naming no paragraph
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        Texts texts;
        const tv::FTInsertionOffset a(doc, c.p0, c.o0, false);
        const tv::FTInsertionOffset b(doc, c.p1, c.o1, false);
        // A paragraph of -1 becomes a null pointer here; the offset object built from it is not
        // passed on.
        tv::FTIterator(control, &texts).run(c.p0 < 0 ? nullptr : &a, c.p1 < 0 ? nullptr : &b);
        EXPECT_EQ(texts.events.join(QLatin1Char(',')), QString::fromUtf8(c.events));
    }
    // The copies keep the ids of their paragraphs; changing one leaves the document alone.
    Texts texts;
    tv::FTIterator(control, &texts).run(nullptr, nullptr);
    ASSERT_EQ(texts.paragraphs.size(), 3u);
    EXPECT_EQ(texts.paragraphs[1]->getId(), doc->getParagraph(1)->getId());
    EXPECT_NE(texts.paragraphs[1].get(), doc->getParagraph(1).get());
    texts.paragraphs[1]->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("changed"));
    EXPECT_EQ(doc->getParagraph(1)->getText(false), QStringLiteral("de"));
    // runfull over the range inside one paragraph reports it whole, with its document index.
    Texts whole;
    const tv::FTInsertionOffset a(doc, 2, 1, false);
    const tv::FTInsertionOffset b(doc, 2, 3, false);
    tv::FTIterator(control, &whole).runfull(&a, &b);
    EXPECT_EQ(whole.events.join(QLatin1Char(',')), QStringLiteral("pre,2:fghi,post"));
}

TEST(FTIterator, WithoutObserverOrControlNothingHappens) {
    auto control = tvtest::controlWithParagraphs({2});
    Trace trace;
    tv::FTIterator(control, nullptr).runfull(nullptr, nullptr);
    tv::FTIterator(nullptr, &trace).runfull(nullptr, nullptr);
    tv::FTIterator(control, nullptr).run(nullptr, nullptr);
    tv::FTIterator(nullptr, &trace).run(nullptr, nullptr);
    // Not even "pre" is recorded, unlike a walk over an empty range, which gives "pre,post".
    EXPECT_TRUE(trace.events.isEmpty());
    // The plain base class has a body for every callback, so an observer overrides just those it
    // needs. These two walks merely have to finish.
    tv::FTIteratorBase silent;
    tv::FTIterator(control, &silent).runfull(nullptr, nullptr);
    tv::FTIterator(control, &silent).run(nullptr, nullptr);
}

} // namespace
