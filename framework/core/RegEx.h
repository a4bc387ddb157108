#pragma once
// Regular expressions over QRegularExpression (Perl syntax), with the defaults
// the system's code was written for: letter case is ignored, matching is
// greedy, and "^" and "$" match at every line start and end. CR, LF and CRLF
// all end a line ("." does not match them unless dotMatchAll is set). \w, \d
// and \s know Unicode letters, digits and spaces.
//
// Positions are 0-based and count UTF-16 code units, as QString indexes do
// (not bytes): search(target, 3) starts at target[3], and subExpressionStart
// answers indexes into the target.
//
// A pattern that does not compile raises RegExException with the reason and
// the position of the fault, when it is first used.
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace fw {

struct RegExOptions {
    bool caseSensitive = false;
    // Off: every quantifier takes as little as it can (".*" behaves as ".*?").
    bool greedy = true;
    // "^" and "$" match at line starts and ends; off: only at the text's ends.
    bool multiline = true;
    // "." matches line ends too.
    bool dotMatchAll = false;
    // replace() replaces every match instead of the first.
    bool replaceAllMatches = false;
};

class RegExMatch {
public:
    explicit RegExMatch(QRegularExpressionMatch m) : m_(std::move(m)) {}

    // The whole match is sub-expression 0 and capture group i is i, so the
    // count is the number of groups plus one.
    int subExpressionCount() const;
    // The text of sub-expression i; "" for a group that took no part in the
    // match. An index outside 0..subExpressionCount-1 raises OutOfBounds.
    QString subExpressionString(int i) const;
    // Its start in the target (0-based) and its length; -1 and 0 for a group
    // that took no part.
    qsizetype subExpressionStart(int i) const;
    qsizetype subExpressionLength(int i) const;

    const QRegularExpressionMatch& qt() const { return m_; }

private:
    void check(int i) const;
    QRegularExpressionMatch m_;
};

class RegEx {
public:
    RegEx() = default;
    explicit RegEx(const QString& searchPattern, const QString& replacementPattern = {})
        : searchPattern_(searchPattern), replacementPattern_(replacementPattern) {}

    QString searchPattern() const { return searchPattern_; }
    void setSearchPattern(const QString& p) { searchPattern_ = p; }
    // The text that replaces a match: "\1" to "\99" stand for the groups' texts
    // (the longest number that names a group), "\0" for the whole match and
    // "\\" for one backslash; any other character stands for itself.
    QString replacementPattern() const { return replacementPattern_; }
    void setReplacementPattern(const QString& p) { replacementPattern_ = p; }
    RegExOptions& options() { return options_; }
    const RegExOptions& options() const { return options_; }

    // The first match at or after `startPosition` (0-based), none when there is
    // none. Remembers the target and the position after the match.
    std::optional<RegExMatch> search(const QString& target, qsizetype startPosition = 0);
    // Goes on in the last target from where the last match ended (one further
    // after an empty match, so the search always moves on).
    std::optional<RegExMatch> searchNext();
    qsizetype searchStartPosition() const { return searchStartPosition_; }
    void setSearchStartPosition(qsizetype p) { searchStartPosition_ = p; }

    // The target with the first match at or after `startPosition` (every match
    // with replaceAllMatches) replaced by the replacement pattern. The text
    // before startPosition stays as it is.
    QString replace(const QString& target, qsizetype startPosition = 0);

    // The compiled expression for the current pattern and options.
    const QRegularExpression& expression() const;

private:
    QString searchPattern_;
    QString replacementPattern_;
    RegExOptions options_;
    QString target_;
    qsizetype searchStartPosition_ = 0;
    bool lastWasEmpty_ = false;
    // Where a search of target_ with the compiled expression began and
    // matched: the text is valid from there on. -1 for none yet.
    mutable qsizetype checkedFrom_ = -1;
    mutable QRegularExpression compiled_;
    mutable QString compiledPattern_;
    mutable int compiledFlags_ = -1;
};

} // namespace fw
