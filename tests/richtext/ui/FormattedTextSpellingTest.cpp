// Live spelling: the word the caret leaves is judged by the host's
// SpellCheckWord and marked on its runs; whole paragraphs go to
// SpellCheckParagraph; and the Hunspell checker bound with useSpellChecker.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include "framework/core/SpellChecker.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tvtest::ControlKit;

// The paragraph's text with each misspelled character in upper case.
QString marksOf(const tv::FTParagraph& p) {
    // The result shows marks by letter case, so blanks, digits and letters that are capitals
    // already look the same marked or not; checks for no marks compare with the plain text.
    QString out;
    for (std::int64_t i = 0; i < p.getItemCount(); ++i) {
        const auto item = p.getItem(i);
        const QString text = item->getText(false);
        const auto run = item.as<tv::FTStyleRun>();
        // An item that is not a style run makes the cast give null and keeps its text as it is, so
        // the null test has to come before misspelled is read.
        out += run && run->misspelled ? text.toUpper() : text;
    }
    return out;
}

// Typing as the keys do: each character at the caret, which moves past it.
void typeText(tv::FTDocument& doc, const QString& text) {
    // One insertString for each character moves the caret step by step, so a word is left, and
    // judged, when the blank after it is typed.
    for (const QChar ch : text)
        doc.insertString(QString(ch), {});
}

void moveCaret(tv::FTDocument& doc, std::int64_t paragraph, std::int64_t offset) {
    doc.setInsertionPoint(paragraph, offset, true);
}

class LiveSpelling : public ::testing::Test {
protected:
    ControlKit kit{400, 300};
    QStringList asked;
    void SetUp() override {
        kit.control->SpellCheckWhileTyping = true;
        // Returning true means misspelled. The log keeps the words in the order asked, so a test
        // also sees those that were asked for without being marked.
        kit.control->SpellCheckWord.bind([this](const QString& word) {
            asked << word;
            return word == QStringLiteral("teh");
        });
        kit.open();
    }
    tv::FTDocument& doc() { return *kit.doc(); }
    QString marks() { return marksOf(*doc().getParagraph(0)); }
};

TEST_F(LiveSpelling, AWordTypedIsMarkedAndLosesItsMarkOnceCorrected) {
    typeText(doc(), QStringLiteral("teh "));
    EXPECT_EQ(marks(), QStringLiteral("TEH "));
    // Back into the word: "teh" becomes "the", then the caret leaves it.
    moveCaret(doc(), 0, 2);
    // Offsets 1 to 3 hold "eh"; typing "he" over them makes "the" and leaves the caret at 3, the
    // word's end. The move to 4, past the blank, then takes the caret out of the word.
    doc().setSelectionRange(0, 1, 0, 3);
    doc().insertString(QStringLiteral("he"), {});
    moveCaret(doc(), 0, 4);
    EXPECT_EQ(doc().getParagraph(0)->getText(false), QStringLiteral("the "));
    EXPECT_EQ(marks(), QStringLiteral("the "));
    EXPECT_EQ(asked.last(), QStringLiteral("the"));
}

// In "one word here", "word" spans offsets 4 to 8. A move from 5 to 7 stays inside it and asks
// nothing; one from 6 to 12 leaves it and asks twice, as the places 5 and 7 both lie in it; from
// either edge, 4 or 8, it is asked once. The word arrived at is not asked in any row.
TEST_F(LiveSpelling, OnlyTheWordTheCaretLeavesIsAsked) {
    typeText(doc(), QStringLiteral("one word here"));
    const struct {
        const char* name;
        std::int64_t from, to;
        QStringList asked;
    } rows[] = {
        {"within one word", 5, 7, {}},
        {"to the same place", 6, 6, {}},
        // From inside: the word around old − 1 and around old + 1.
        {"out of a word from inside", 6, 12, {QStringLiteral("word"), QStringLiteral("word")}},
        {"out of a word from its end", 8, 0, {QStringLiteral("word")}},
        {"out of a word from its start", 4, 0, {QStringLiteral("word")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        moveCaret(doc(), 0, row.from);
        // The move to the starting place can itself leave a word, as when the caret goes from 12
        // in "here" to 8; such questions are dropped so that the row sees its own move alone.
        asked.clear();
        moveCaret(doc(), 0, row.to);
        EXPECT_EQ(asked, row.asked);
    }
}

TEST_F(LiveSpelling, NothingIsAskedForAOneLetterWordASelectionOrWithLiveSpellingOff) {
    typeText(doc(), QStringLiteral("a b "));
    EXPECT_TRUE(asked.isEmpty());
    typeText(doc(), QStringLiteral("teh"));
    asked.clear();
    doc().setSelectionRange(0, 4, 0, 7);   // extending a selection moves the caret too
    moveCaret(doc(), 0, 0);
    EXPECT_TRUE(asked.isEmpty());
    doc().setSelectionRange();
    moveCaret(doc(), 0, 6);
    // The caret is now inside "teh" at 6; with live spelling still on, the next move would ask for
    // it.
    kit.control->SpellCheckWhileTyping = false;
    moveCaret(doc(), 0, 0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST(LiveSpellingStart, TheFirstPlacementOfTheCaretChecksNothing) {
    ControlKit kit(300, 200);
    int asked = 0;
    kit.control->SpellCheckWhileTyping = true;
    // The comma expression counts the call and answers true, so a single question would show both
    // in the count and as a mark.
    kit.control->SpellCheckWord.bind([&](const QString&) { return ++asked, true; });
    kit.open();
    kit.setText(QStringLiteral("teh"));
    moveCaret(*kit.doc(), 0, 3);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(0)), QStringLiteral("teh"));
}

TEST(WholeDocumentSpelling, EveryParagraphWithTextIsAskedOnceInOrder) {
    ControlKit kit(300, 200);
    QStringList asked;
    kit.control->SpellCheckParagraph.bind([&](const QString& text) {
        asked << text;
        return std::vector<tv::FTSpellCheckWord>{};   // nothing misspelled
    });
    kit.open();
    kit.setText(QStringLiteral("one teh\r\r   \rtwo"));
    // With false the check is finished on return, so the log can be read at once. The empty
    // paragraph and the one of three blanks are passed over, leaving two questions for four
    // paragraphs.
    kit.control->checkSpelling(false);
    EXPECT_EQ(asked, QStringList({QStringLiteral("one teh"), QStringLiteral("two")}));
    for (std::int64_t i = 0; i < kit.doc()->getParagraphCount(); ++i)
        EXPECT_EQ(marksOf(*kit.doc()->getParagraph(i)), kit.doc()->getParagraph(i)->getText(false));
}

TEST(WholeDocumentSpelling, InTheBackgroundTheEventLoopChecksOneParagraphATick) {
    ControlKit kit(300, 200);
    QStringList asked;
    kit.control->SpellCheckParagraph.bind([&](const QString& text) {
        asked << text;
        return std::vector<tv::FTSpellCheckWord>{{1, 3}};
    });
    kit.open();
    kit.setText(QStringLiteral("one\rtwo\rsix"));
    kit.control->checkSpelling(true);
    EXPECT_TRUE(asked.isEmpty());   // nothing before the loop runs
    // The limit keeps the test from hanging if the background check stalls; the comparison of the
    // list then fails instead.
    QDeadlineTimer deadline(5000);
    while (asked.size() < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(asked, QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("six")}));
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(2)), QStringLiteral("SIX"));
}

TEST(WholeDocumentSpelling, ClearingTakesEveryMarkAwayAndRedraws) {
    ControlKit kit(300, 200);
    kit.control->SpellCheckParagraph.bind([](const QString&) {
        // Character places count from 1 and include both ends: {5, 7} covers offsets 4 to 6, "teh"
        // in the first paragraph and "tow" in the second.
        return std::vector<tv::FTSpellCheckWord>{{5, 7}};
    });
    kit.open();
    kit.setText(QStringLiteral("one teh\rsix tow"));
    kit.control->checkSpelling(false);
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(0)), QStringLiteral("one TEH"));
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(1)), QStringLiteral("six TOW"));
    kit.control->clearMisspelledIndicators();
    for (std::int64_t i = 0; i < 2; ++i) {
        const auto p = kit.doc()->getParagraph(i);
        EXPECT_EQ(marksOf(*p), p->getText(false));
        EXPECT_EQ(p->getItemCount(), 1);   // the runs merged again
        EXPECT_FALSE(p->isDirty());        // composed again
    }
}

// The dictionary dev/install-deps installs, bound as a host binds it.
class HunspellSpelling : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
            GTEST_SKIP() << "hunspell-en-us (installed by dev/install-deps) is missing";
        kit.control->useSpellChecker(speller);
    }
    // Declared before kit, so it is destroyed after it and still exists while the control bound to
    // it goes away.
    fw::SpellChecker speller{QStringLiteral("en_US"), {QStringLiteral("/usr/share/hunspell")}};
    ControlKit kit{400, 300};
};

TEST_F(HunspellSpelling, TypingAMisspelledWordAndABlankMarksIt) {
    kit.control->SpellCheckWhileTyping = true;
    kit.open();
    // The light red of the line drawn under a misspelled word.
    const auto redPixels = [&] {
        kit.control->updateDisplay(true, true);
        // In RGB32 every pixel reads back fully opaque, as qRgb gives its colours, so the two can
        // be compared whole.
        const QImage shown = kit.picture().convertToFormat(QImage::Format_RGB32);
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixel(x, y) == qRgb(0xFF, 0x7F, 0x7F);
        return red;
    };
    typeText(*kit.doc(), QStringLiteral("I saw the cat "));
    // The zero shows that correct text draws nothing in this colour, so the later count can be put
    // down to the mark on "teh".
    EXPECT_EQ(redPixels(), 0);
    typeText(*kit.doc(), QStringLiteral("teh "));
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(0)), QStringLiteral("I saw the cat TEH "));
    EXPECT_GT(redPixels(), 0);
}

// Live checking is not switched on here, so the marks come from checkSpelling alone. The
// apostrophe must not get "don't" marked.
TEST_F(HunspellSpelling, AWholeCheckMarksTheDictionarysUnknownWords) {
    kit.open();
    kit.setText(QStringLiteral("Their recieve, don't teh.\rAll good here"));
    kit.control->checkSpelling(false);
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(0)), QStringLiteral("Their RECIEVE, don't TEH."));
    EXPECT_EQ(marksOf(*kit.doc()->getParagraph(1)), QStringLiteral("All good here"));
}

} // namespace
