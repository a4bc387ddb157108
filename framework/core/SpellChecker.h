#pragma once
// Judging words against a Hunspell dictionary. The dictionary is the one for
// the language asked (the user's when none is: the system locale's name,
// "de_DE"), else one of the same language ("de_AT" for "de_DE"), else
// "en_US", looked for in the folders given or, without any, in $DICPATH and
// the system's dictionary folders. It is opened on the first question, so a
// checker that is never asked costs nothing. Words are handed to Hunspell in
// the dictionary's own encoding (its "SET" line); a character that encoding
// cannot hold makes the word unknown, so misspelled.
//
// Without a dictionary nothing is misspelled, and the checker says once,
// through its notice, that spelling is unavailable and why.
//
//   fw::SpellChecker& speller = fw::SpellChecker::shared();
//   speller.isMisspelled(QStringLiteral("teh"));   // true with en_US
//   speller.misspelledRanges(QStringLiteral("a teh cat"), isDivider);   // {{3, 5}}
//
// Not thread-safe: one checker answers on one thread (the main loop).
#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

namespace fw {

class SpellChecker {
public:
    // One misspelled word of a text: its first and last character, counted
    // from 1 in UTF-16 units, both included.
    struct Range {
        qsizetype first = 0, last = 0;
        bool operator==(const Range&) const = default;
    };
    using Notice = std::function<void(const QString& message)>;

    explicit SpellChecker(QString language = {}, QStringList folders = {});
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // The process's checker for the user's language.
    static SpellChecker& shared();

    // True when a dictionary was found and opened.
    bool isAvailable();
    // The dictionary's language ("en_US"); "" when none.
    QString dictionaryLanguage();

    // True when the dictionary does not know the word; false for an empty
    // word and whenever there is no dictionary.
    bool isMisspelled(const QString& word);
    // The misspelled words of a text, in text order; a word is a longest run
    // of characters that are no dividers.
    std::vector<Range> misspelledRanges(const QString& text, const std::function<bool(QChar)>& isDivider);

    // Where the one message goes when no dictionary can be had (the log,
    // say); without one it is a warning on the error output.
    void setNotice(Notice notice);

private:
    struct Dictionary;
    void open();

    QString language_;
    QStringList folders_;
    Notice notice_;
    bool opened_ = false;
    std::unique_ptr<Dictionary> dictionary_;
};

} // namespace fw
