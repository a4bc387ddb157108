// The document's background passes, one paragraph per tick, and the
// whole-document passes that run at once. Ticks are stepped by hand
// (Event_Action) where the order matters, and once on the real event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "RichTextFixture.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLayoutTimers.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using tv::FTSpellCheckTimer;

class LayoutTimers : public ::testing::Test {
protected:
    // Five paragraphs of 1 … 5 letters: the spelling check sees their lengths.
    fw::Ref<tv::HeadlessTextControl> control = tvtest::controlWithParagraphs({1, 2, 3, 4, 5});
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    QList<int> checked;   // the lengths of the texts checked, in order

    LayoutTimers() {
        control->spellChecker = [this](const QString& text) {
            checked << int(text.size());
            return std::vector<tv::FTSpellCheckWord>();
        };
    }
    FTSpellCheckTimer& spelling() { return *doc->spellCheckTimer; }
    // Ticks until the timer goes off (at most n ticks).
    int runPass(tv::FTBaseTimer& t, int n = 100) {
        int ticks = 0;
        while (t.running() && ticks < n) {
            t.Event_Action();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(LayoutTimers, MadeOffAndAPassVisitsEveryParagraphOnceInOrder) {
    ASSERT_TRUE(doc->updateDataTimer);
    EXPECT_FALSE(doc->updateDataTimer->running());
    EXPECT_EQ(doc->updateDataTimer->period(), 25);
    EXPECT_FALSE(spelling().running());
    spelling().restart();
    EXPECT_TRUE(spelling().running());
    // Five paragraphs, then the tick that finds none and ends the pass.
    EXPECT_EQ(runPass(spelling()), 6);
    EXPECT_EQ(checked, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_FALSE(spelling().running());
    EXPECT_EQ(spelling().index(), 0);
}

TEST_F(LayoutTimers, RestartsDuringAPassGiveOneMorePass) {
    spelling().restart();
    spelling().Event_Action();
    spelling().Event_Action();
    for (int i = 0; i < 3; ++i)
        spelling().restart();
    EXPECT_EQ(spelling().index(), 2);   // the pass goes on where it was
    runPass(spelling());
    EXPECT_EQ(checked, QList<int>({1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(spelling().running());
}

TEST_F(LayoutTimers, ADocumentWithoutParagraphsEndsThePassAtOnce) {
    doc->clearParagraphs();
    spelling().restart();
    EXPECT_EQ(runPass(spelling()), 1);
    EXPECT_EQ(spelling().index(), 0);
    EXPECT_FALSE(spelling().running());
    EXPECT_TRUE(checked.isEmpty());
}

TEST_F(LayoutTimers, AFailingParagraphIsTriedThreeTimesThenGivenUpAndLogged) {
    int tries = 0;
    control->spellChecker = [&](const QString& text) {
        checked << int(text.size());
        if (text.size() == 3) {
            ++tries;
            throw fw::InvalidArgumentException(QStringLiteral("no dictionary"));
        }
        return std::vector<tv::FTSpellCheckWord>();
    };
    const auto logBefore = tv::GeneralU::Log().Text().size();
    spelling().restart();
    for (int i = 0; i < 3; ++i)
        spelling().Event_Action();
    EXPECT_EQ(spelling().index(), 2);   // paragraph 2 failed: tried again at the next tick
    EXPECT_NO_THROW(spelling().Event_Action());
    EXPECT_EQ(spelling().index(), 2);
    EXPECT_TRUE(spelling().running());
    EXPECT_NO_THROW(spelling().Event_Action());
    EXPECT_EQ(spelling().index(), 3);   // the third failure gives it up
    runPass(spelling());
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(checked, QList<int>({1, 2, 3, 3, 3, 4, 5}));
    const QString logged = tv::GeneralU::Log().Text().mid(logBefore);
    EXPECT_TRUE(logged.contains(QStringLiteral("spelling pass gave up paragraph 2 after 3 tries")));
    EXPECT_TRUE(logged.contains(QStringLiteral("no dictionary")));
}

TEST_F(LayoutTimers, TheDocumentHeldWeaklyAndReleasedTimers) {
    spelling().restart();
    doc->releaseThreads();
    EXPECT_FALSE(doc->spellCheckTimer);
    EXPECT_FALSE(doc->updateDataTimer);
    EXPECT_NO_THROW(doc->restartUpdateData());
    EXPECT_THROW(doc->releaseThreads(), fw::NilObjectException);
    EXPECT_THROW(doc->checkSpelling(true), fw::NilObjectException);

    // A timer whose document went ends its pass without work.
    FTSpellCheckTimer orphan(doc);
    orphan.restart();
    doc->dispose();
    control->document = {};
    doc = {};
    orphan.Event_Action();
    EXPECT_FALSE(orphan.running());
    EXPECT_TRUE(checked.isEmpty());
}

TEST_F(LayoutTimers, ATickWhoseWorkReleasesTheTimersEndsThere) {
    control->spellChecker = [this](const QString& text) {
        checked << int(text.size());
        doc->releaseThreads();   // the control closing while it updates
        return std::vector<tv::FTSpellCheckWord>();
    };
    doc->checkSpelling(true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents();
    EXPECT_EQ(checked, QList<int>({1}));
    EXPECT_FALSE(doc->spellCheckTimer);
}

TEST_F(LayoutTimers, CheckingSpellingAtOnceOrInTheBackground) {
    doc->checkSpelling(true);
    EXPECT_TRUE(checked.isEmpty());   // returns at once: the pass runs on the event loop
    EXPECT_TRUE(spelling().running());
    spelling().setMode(fw::Timer::Mode::Off);
    doc->checkSpelling(false);
    EXPECT_EQ(checked, QList<int>({1, 2, 3, 4, 5}));
}

TEST_F(LayoutTimers, ThePassRunsOnTheEventLoop) {
    doc->checkSpelling(true);
    QElapsedTimer clock;
    clock.start();
    while (spelling().running() && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(checked, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_FALSE(spelling().running());
}

TEST_F(LayoutTimers, LiveSpellingMarksTheParagraphsRegisteredForComposition) {
    control->spellCheckWhileTyping = true;
    doc->compose();
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        doc->getParagraph(i)->setSpellingDirty(false);
    doc->markDirty(1);
    doc->markDirty(7);   // a paragraph deleted since: passed over
    struct Row {
        const char* name;
        bool live;
        QList<bool> dirty;
    };
    const Row rows[] = {
        {"live spelling off: nothing", false, {false, false, false, false, false}},
        {"on: only the registered paragraph that exists", true, {false, true, false, false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->spellCheckWhileTyping = row.live;
        doc->markDirtyParagraphsForSpellCheck();
        QList<bool> dirty;
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            dirty << doc->getParagraph(i)->isSpellingDirty();
        EXPECT_EQ(dirty, row.dirty);
    }
}

TEST_F(LayoutTimers, TheCaretsBlinkPhaseReachesTheCaret) {
    doc->blinkCaret(true);
    EXPECT_TRUE(doc->getInsertionPoint()->getCaretState());
    doc->blinkCaret(false);
    EXPECT_FALSE(doc->getInsertionPoint()->getCaretState());
}

} // namespace
