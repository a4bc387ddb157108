#pragma once
// What the script editor knows of TavroScript's text without a control: the
// keyword table with each keyword's indent code, the tokens a line is cut
// into for colouring and their classes, a line's indent type, the block
// levels of a list of lines, and the trimming of line starts. The script
// code field (script/FTTavroScriptField.h) calls these; tests and fuzz
// targets use them without windows.
//
//   ScriptCode::findIndentType("If a Then");        // 1: opens a block
//   ScriptCode::levels({1, 0, 3});                   // {0, 1, 0}
//   ScriptCode::colorRuns("x = 1");                  // «x = » Source, «1» Integer
//
// Letter case is ignored throughout, as the language ignores it.
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

namespace tv {

class ScriptCode {
public:
    // The indent type of a line, from its first word: 0 none, 1 opens a
    // block, 2 middle of a block, 3 closes a block. -1 stands for "not yet
    // worked out" in a line's tag.
    enum IndentType : int { None = 0, Opens = 1, Middle = 2, Closes = 3, Unknown = -1 };

    // The colour class of a token.
    enum class TokenClass { Source, Keyword, String, Comment, Integer, Floating };
    struct Run {
        QString text;
        TokenClass cls = TokenClass::Source;
        bool operator==(const Run&) const = default;
    };

    // The keyword table (made once by buildKeywordDictionary): true when the
    // word is a keyword (any letter case), with its indent code in `code`
    // (0 for a keyword that only colours).
    static bool keyword(const QString& word, int* code = nullptr);
    // The table's 119 keywords in lower case, in their order.
    static const QStringList& keywordList();

    // The tokens of one line, left to right, joining to the line: at each
    // place the first of "rem" and the rest of the line, a ' or // comment
    // to the line's end, a quoted text (to the line's end when unclosed), a
    // number, a run of word characters with "#" and "|", or one character.
    static QStringList tokens(const QString& line);
    // The class of one token: keyword first, then string, comment, number.
    static TokenClass classOf(const QString& token);
    // The line as the coloured runs the field draws: one run per coloured
    // token and one per stretch of plain text between them.
    static std::vector<Run> colorRuns(const QString& line);

    // A comment token: "'" first, "//" first, or "rem" (any case) followed
    // by a blank or nothing.
    static bool isComment(const QString& token);
    // Digits with at most one point, not a lone point; isFloat tells
    // whether a point was there.
    static bool isNumeric(const QString& token, bool& isFloat);

    // The indent code of the line's first word; 0 for an "if" whose
    // statement follows "then" on the same line.
    static int findIndentType(const QString& line);
    // Whether an "if" line carries a statement after its last "then"
    // (quoted pieces removed first); a line without "then" counts as one.
    static bool IsSingleLineIfThen(const QString& line);

    // The level a line stands at, given its tag's level and type, and the
    // level of the line after it.
    static std::int64_t currentLineLevel(std::int64_t level, std::int64_t type);
    static std::int64_t nextLineLevel(std::int64_t level, std::int64_t type);
    // Places one line of the given type at the running level: answers the
    // line's level and moves the running level on. Never below 0.
    static std::int64_t placeLine(std::int64_t type, std::int64_t& running);
    // The levels of lines of the given types, walked from level 0.
    static std::vector<std::int64_t> levels(const std::vector<std::int64_t>& types);

    // Every line ending made a CR and every line's leading white space
    // removed; the lines joined with CR.
    // A text held nowhere else is changed where it stands.
    static QString trimAllLines(QString text);
};

} // namespace tv
