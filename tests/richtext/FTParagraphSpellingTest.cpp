// Spelling marks from the host's handler.
#include <gtest/gtest.h>

#include "ParagraphKit.h"
#include "richtext/FTSpellCheckWord.h"

namespace {

using Kit = tvtest::ParagraphKit;

// Gives the items in order as one line: a run is its text in brackets, led by ~ when misspelled,
// and another kind of item is "o". Blanks inside brackets belong to the run, so the result shows
// exactly where runs were split.
QString marks(const Kit& f) {
    QStringList out;
    for (const auto& item : f.p->items())
        if (const auto r = item.as<tv::FTStyleRun>())
            out << (r->misspelled ? QStringLiteral("~") : QString()) + QLatin1Char('[') + r->getText() + QLatin1Char(']');
        else
            out << QStringLiteral("o");
    return out.join(QLatin1Char(' '));
}

TEST(FTParagraphSpelling, TwoWordsInOneRunAreMarkedApart) {
    Kit f;
    f.run("ab cd ef");
    QString asked;
    f.control->spellChecker = [&](const QString& text) {
        asked = text;
        // Positions count from 1 and include both ends: 1–2 is "ab" and 7–8 is "ef", leaving " cd
        // " as a run of its own.
        return std::vector<tv::FTSpellCheckWord>{{1, 2}, {7, 8}};
    };
    f.p->setSpellingDirty(true);
    f.p->spellCheckParagraph(true);
    EXPECT_EQ(asked, QStringLiteral("ab cd ef"));
    EXPECT_EQ(marks(f), QStringLiteral("~[ab] [ cd ] ~[ef]"));
    EXPECT_FALSE(f.p->isSpellingDirty());
    EXPECT_TRUE(f.p->isDirty());
    // One update for the whole check, though two words were marked.
    EXPECT_EQ(f.control->updateCount, 1);
}

TEST(FTParagraphSpelling, MarkersAreCountedOutOfTheTextsPositions) {
    Kit f;
    f.run("ab").marker().run("cd xy");
    // The text is "ab cd xy": the marker stands as a space of its own.
    f.control->spellChecker = [](const QString&) { return std::vector<tv::FTSpellCheckWord>{{7, 8}}; };
    f.p->spellCheckParagraph(false);
    // "ab" takes 1–2, the marker 3 and "cd xy" 4–8, so 7–8 is "xy".
    EXPECT_EQ(marks(f), QStringLiteral("[ab] o [cd ] ~[xy]"));
}

TEST(FTParagraphSpelling, ACheckFindingNoWordsStillClearsTheOldMarks) {
    Kit f;
    f.run("ab cd");
    // The handler holds this list by reference, so emptying it changes the next answer.
    std::vector<tv::FTSpellCheckWord> words{{1, 2}};
    f.control->spellChecker = [&](const QString&) { return words; };
    f.p->spellCheckParagraph(false);
    EXPECT_EQ(marks(f), QStringLiteral("~[ab] [ cd]"));
    words.clear();
    f.p->updatePositions(true);
    // The value 4 is no real count here: -1 later shows a reset, 4 an untouched cache.
    f.p->wordCountCache = 4;
    f.p->spellCheckParagraph(false);
    EXPECT_EQ(marks(f), QStringLiteral("[ab cd]"));
    EXPECT_EQ(f.p->wordCountCache, -1);   // marked for redrawing

    // Without marks before, an empty answer changes nothing.
    Kit g;
    g.run("ok");
    g.p->wordCountCache = 4;
    g.p->spellCheckParagraph(true);
    EXPECT_EQ(g.p->wordCountCache, 4);
    EXPECT_EQ(g.control->updateCount, 0);
}

TEST(FTParagraphSpelling, BlankParagraphsAreNotHandedOver) {
    Kit f;
    f.run("   ").picture();
    bool asked = false;
    f.control->spellChecker = [&](const QString&) {
        asked = true;
        return std::vector<tv::FTSpellCheckWord>();
    };
    f.p->setSpellingDirty(true);
    f.p->spellCheckParagraph(false);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(f.p->isSpellingDirty());
    Kit empty;
    empty.run("");
    empty.p->setSpellingDirty(true);
    empty.p->spellCheckParagraph(false);
    // Without any text the flag stays set, unlike the blank paragraph above.
    EXPECT_TRUE(empty.p->isSpellingDirty());
    f.p->getItem(0).as<tv::FTStyleRun>()->changeMisspelledWord(true);
    f.p->clearMisspelledIndicators();
    EXPECT_FALSE(f.p->getItem(0).as<tv::FTStyleRun>()->misspelled);
}

} // namespace
