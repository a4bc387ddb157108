/*
 * Judges words and whole texts with fw::SpellChecker against small Hunspell dictionaries written
 * to a temporary folder, and once against the installed American one. A checker is built from a
 * language and a list of folders, and dictionaryLanguage() tells which dictionary it settled on.
 * Texts are cut into words by a divider function that the caller passes in. Without a usable
 * dictionary nothing is marked, and the notice callback is told once.
 */
#include "framework/core/SpellChecker.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "support/TestSupport.h"

namespace {

// A three-word dictionary in Latin-1, so a word reaches Hunspell right only
// when it is converted to the dictionary's encoding ("café" is E9 there).
void writeLatinDictionary(const QString& folder, const QString& language) {
    // The SET line tells Hunspell how to read the word list beside it, whose first line is the
    // number of entries. With no affix rules, only the listed forms are known.
    tvtest::writeFile(folder, language + QStringLiteral(".aff"), "SET ISO8859-1\n");
    tvtest::writeFile(folder, language + QStringLiteral(".dic"), "3\ncaf\xE9\ncat\nsat\n");
}

// Characters from 128 up never divide, so "café" stays one word. The apostrophe is left out too,
// which is why "cat's" is judged whole.
bool asciiDivider(QChar c) {
    return c.unicode() < 128 && !c.isLetterOrNumber() && c != QLatin1Char('\'');
}

TEST(SpellChecker, JudgesWordsInTheDictionarysOwnEncoding) {
    QTemporaryDir dir;
    writeLatinDictionary(dir.path(), QStringLiteral("xx_TEST"));
    fw::SpellChecker speller(QStringLiteral("xx_TEST"), {dir.path()});
    ASSERT_TRUE(speller.isAvailable());
    EXPECT_EQ(speller.dictionaryLanguage(), QStringLiteral("xx_TEST"));
    const struct {
        const char* word;
        bool misspelled;
    } rows[] = {
        {"cat", false},
        {"caf\xC3\xA9", false},        // café: known once written in Latin-1
        {"cot", true},
        {"na\xC3\xAFve", true},        // Latin-1 holds it, the dictionary does not
        {"\xE6\x97\xA5\xE6\x9C\xAC", true},   // Latin-1 cannot hold it: not a word of this dictionary
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(speller.isMisspelled(QString::fromUtf8(row.word)), row.misspelled);
    }
}

TEST(SpellChecker, FindsTheMisspelledWordsOfATextAsOneBasedInclusiveRanges) {
    QTemporaryDir dir;
    writeLatinDictionary(dir.path(), QStringLiteral("xx_TEST"));
    fw::SpellChecker speller(QStringLiteral("xx_TEST"), {dir.path()});
    using R = fw::SpellChecker::Range;
    // In the first row "cot" fills characters 1 to 3 and "dog" 14 to 16; the full stop at 17 stays
    // outside the range. "cat" and "sat" are known and give none.
    const struct {
        const char* name;
        QString text;
        std::vector<R> ranges;
    } rows[] = {
        {"words between blanks and punctuation", QStringLiteral("cot cat, sat dog."), {{1, 3}, {14, 16}}},
        {"dividers at both ends", QStringLiteral("  (cot)  "), {{4, 6}}},
        {"an apostrophe stays in the word", QStringLiteral("cat's"), {{1, 5}}},
        {"nothing to judge", QStringLiteral(" ,.; "), {}},
        {"all known", QString::fromUtf8("caf\xC3\xA9 cat"), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(speller.misspelledRanges(row.text, asciiDivider), row.ranges);
    }
}

TEST(SpellChecker, TakesTheLanguageAskedThenOneOfTheSameLanguageThenAmericanEnglish) {
    QTemporaryDir dir;
    // The dictionaries hold the same words, so only the name can tell which was taken. de_DE is
    // written before de_CH, so the order of writing cannot explain the choice of de_CH.
    for (const char* language : {"de_DE", "de_CH", "en_US", "fr_FR"})
        writeLatinDictionary(dir.path(), QString::fromLatin1(language));
    const struct {
        const char* asked;
        const char* found;
    } rows[] = {
        {"fr_FR", "fr_FR"},
        {"de_AT", "de_CH"},   // the first of the language by name
        {"nl_NL", "en_US"},
        {"C", "en_US"},       // a locale without a language
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked);
        fw::SpellChecker speller(QString::fromLatin1(row.asked), {dir.path()});
        EXPECT_EQ(speller.dictionaryLanguage(), QString::fromLatin1(row.found));
    }
}

TEST(SpellChecker, WithoutADictionaryMarksNothingAndSaysSoOnce) {
    QTemporaryDir dir;
    tvtest::writeFile(dir.path(), QStringLiteral("fr_FR.dic"), "1\nchat\n");   // no .aff beside it
    fw::SpellChecker speller(QStringLiteral("fr_FR"), {dir.path()});
    QStringList said;
    // Set after construction but before the first judgement, the callback still hears the message;
    // the calls below must add no second one.
    speller.setNotice([&](const QString& message) { said << message; });
    EXPECT_FALSE(speller.isMisspelled(QStringLiteral("teh")));
    EXPECT_TRUE(speller.misspelledRanges(QStringLiteral("teh cot"), asciiDivider).empty());
    EXPECT_FALSE(speller.isAvailable());
    EXPECT_EQ(speller.dictionaryLanguage(), QString());
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("Spelling is unavailable"))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("fr_FR")));
}

// The dictionary dev/install-deps installs, as the program uses it.
TEST(SpellChecker, TheInstalledAmericanDictionaryKnowsCommonWords) {
    if (!QFileInfo::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        GTEST_SKIP() << "hunspell-en-us (installed by dev/install-deps) is missing";
    fw::SpellChecker speller(QStringLiteral("en_US"), {QStringLiteral("/usr/share/hunspell")});
    // This has to stop the test: a checker without a dictionary marks nothing, so the loop over
    // correct words would pass without having judged any.
    ASSERT_EQ(speller.dictionaryLanguage(), QStringLiteral("en_US"));
    for (const char* word : {"the", "don't", "Construe", "repertory"})
        EXPECT_FALSE(speller.isMisspelled(QString::fromLatin1(word))) << word;
    for (const char* word : {"teh", "recieve", "grdi"})
        EXPECT_TRUE(speller.isMisspelled(QString::fromLatin1(word))) << word;
}

} // namespace
