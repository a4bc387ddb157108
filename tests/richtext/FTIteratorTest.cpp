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
    void StyleRun(const fw::Ref<tv::FTObject>& item) override { events << QStringLiteral("item %1").arg(item->getLength()); }
    void ParagraphEnd(const fw::Ref<tv::FTParagraph>&) override { events << QStringLiteral("end"); }
    void PostParse() override { events << QStringLiteral("post"); }
};

TEST(FTIterator, RunfullReportsWholeParagraphsInOrder) {
    auto control = tvtest::controlWithParagraphs({2, 0, 3});
    Trace trace;
    tv::FTIterator(control, &trace).runfull(nullptr, nullptr);
    EXPECT_EQ(trace.events.join(QLatin1Char(',')),
              QStringLiteral("pre,yield,start 0,item 2,end,yield,start 1,end,yield,start 2,item 3,end,post"));
    EXPECT_EQ(trace.doc, control->getDoc());
    trace.events.clear();
    tv::FTInsertionOffset a(control->getDoc(), 2, 1, false);
    tv::FTInsertionOffset b(control->getDoc(), 2, 2, false);
    tv::FTIterator(control, &trace).runfull(&a, &b);
    EXPECT_EQ(trace.events.join(QLatin1Char(',')), QStringLiteral("pre,yield,start 2,item 3,end,post"));
    trace.events.clear();
    tv::FTIterator(control, &trace).runfull(&b, &(*control->getDoc()->newInsertionOffset(0, 0)));
    EXPECT_EQ(trace.events.join(QLatin1Char(',')), QStringLiteral("pre,post"));
}

TEST(FTIterator, WithoutObserverOrControlNothingHappens) {
    auto control = tvtest::controlWithParagraphs({2});
    Trace trace;
    tv::FTIterator(control, nullptr).runfull(nullptr, nullptr);
    tv::FTIterator(nullptr, &trace).runfull(nullptr, nullptr);
    EXPECT_TRUE(trace.events.isEmpty());
    tv::FTIteratorBase silent;
    tv::FTIterator(control, &silent).runfull(nullptr, nullptr);
}

} // namespace
