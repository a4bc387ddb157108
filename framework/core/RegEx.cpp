/*
 * Searches and replaces text through one QRegularExpression, compiled at first use and kept until
 * the pattern or a matching option changes. search() stores the target and resets the position,
 * and searchNext() steps on from there, carrying the next start and whether the last match was
 * empty from call to call. replace() works on its own argument and does not move that position.
 */
#include "framework/core/RegEx.h"

#include "framework/core/Exceptions.h"

namespace fw {

namespace {

// Put before every pattern so that CR, LF and CRLF all end a line: the
// system's texts mostly use CR.
const QString kLineEnds = QStringLiteral("(*ANYCRLF)");

// Takes two digits only when they name an existing group: with 12 groups "\12" is group 12, but
// with 3 groups it is group 1 followed by a plain "2". A lone backslash at the end is copied as it
// is.
QString expandReplacement(const QString& pattern, const QRegularExpressionMatch& m) {
    const int groups = int(m.regularExpression().captureCount());
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != u'\\' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar next = pattern[i + 1];
        if (next == u'\\') {
            out += u'\\';
            ++i;
        } else if (next.isDigit() && next.unicode() < 128) {
            int n = next.unicode() - '0';
            qsizetype used = 1;
            if (i + 2 < pattern.size() && pattern[i + 2].isDigit() && pattern[i + 2].unicode() < 128) {
                const int two = n * 10 + (pattern[i + 2].unicode() - '0');
                if (two <= groups) {
                    n = two;
                    used = 2;
                }
            }
            // A digit above the group count adds nothing: with 3 groups "\7" vanishes from the
            // result.
            if (n <= groups)
                out += m.captured(n);
            i += used;
        } else {
            // Only the backslash is copied here; the next turn copies the character after it, so
            // "\x" stays "\x".
            out += c;
        }
    }
    return out;
}

} // namespace

// --- RegExMatch ---------------------------------------------------------------------

int RegExMatch::subExpressionCount() const { return int(m_.regularExpression().captureCount()) + 1; }

void RegExMatch::check(int i) const {
    if (i < 0 || i >= subExpressionCount())
        throw OutOfBoundsException(QStringLiteral("sub-expression %1 is out of range (%2 sub-expressions)")
                                       .arg(i)
                                       .arg(subExpressionCount()));
}

QString RegExMatch::subExpressionString(int i) const {
    check(i);
    return m_.captured(i);
}

qsizetype RegExMatch::subExpressionStart(int i) const {
    check(i);
    return m_.capturedStart(i);
}

qsizetype RegExMatch::subExpressionLength(int i) const {
    check(i);
    return m_.capturedStart(i) < 0 ? 0 : m_.capturedLength(i);
}

// --- RegEx ----------------------------------------------------------------------------

const QRegularExpression& RegEx::expression() const {
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options_.caseSensitive)
        flags |= QRegularExpression::CaseInsensitiveOption;
    if (!options_.greedy)
        flags |= QRegularExpression::InvertedGreedinessOption;
    if (options_.multiline)
        flags |= QRegularExpression::MultilineOption;
    if (options_.dotMatchAll)
        flags |= QRegularExpression::DotMatchesEverythingOption;
    // options() hands out a reference through which flags change unseen, so they are gathered and
    // compared at each call. The initial -1 matches no set of flags, so even an empty pattern is
    // compiled once.
    if (compiledFlags_ == int(flags) && compiledPattern_ == searchPattern_)
        return compiled_;
    QRegularExpression re(kLineEnds + searchPattern_, flags);
    if (!re.isValid()) {
        // The offset counts the 10 characters of kLineEnds: a fault at 13 is reported at 3 of the
        // caller's pattern.
        const qsizetype at = std::max<qsizetype>(0, re.patternErrorOffset() - kLineEnds.size());
        throw RegExException(QStringLiteral("The regular expression \"%1\" is not valid: %2 at position %3")
                                 .arg(searchPattern_, re.errorString())
                                 .arg(at));
    }
    // Reached only by a valid expression, so a failed pattern leaves the cache as it was and
    // raises again at its next use.
    compiled_ = re;
    checkedFrom_ = -1;
    compiledPattern_ = searchPattern_;
    compiledFlags_ = int(flags);
    return compiled_;
}

std::optional<RegExMatch> RegEx::search(const QString& target, qsizetype startPosition) {
    target_ = target;
    checkedFrom_ = -1;
    searchStartPosition_ = std::max<qsizetype>(0, startPosition);
    lastWasEmpty_ = false;
    return searchNext();
}

std::optional<RegExMatch> RegEx::searchNext() {
    const QRegularExpression& re = expression();
    qsizetype from = std::max<qsizetype>(0, searchStartPosition_);
    if (lastWasEmpty_)
        ++from;
    // Starting exactly at the end is allowed, since an empty match may stand there: "x*" in "ab"
    // matches at 0, 1 and 2, then stops at 3.
    if (from > target_.size())
        return std::nullopt;
    // A match means the text was found valid UTF-16 from where that search
    // began to its end; a later search from there on need not check it
    // again, which took stepping through many matches of a long text time
    // by the square of their number.
    const bool checked = checkedFrom_ >= 0 && from >= checkedFrom_;
    QRegularExpressionMatch m =
        re.match(target_, from, QRegularExpression::NormalMatch,
                 checked ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption);
    if (!m.hasMatch())
        return std::nullopt;
    if (!checked)
        checkedFrom_ = from;
    searchStartPosition_ = m.capturedEnd(0);
    lastWasEmpty_ = m.capturedLength(0) == 0;
    return RegExMatch(m);
}

QString RegEx::replace(const QString& target, qsizetype startPosition) {
    const QRegularExpression& re = expression();
    const qsizetype from = std::clamp<qsizetype>(startPosition, 0, target.size());
    QString out = target.left(from);
    // The target is copied up to here; each match adds the gap before it, then its replacement.
    // With no match the last step adds the whole rest, giving the target unchanged.
    qsizetype copied = from;
    auto it = re.globalMatch(target, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(target).mid(copied, m.capturedStart(0) - copied);
        out += expandReplacement(replacementPattern_, m);
        copied = m.capturedEnd(0);
        if (!options_.replaceAllMatches)
            break;
    }
    out += QStringView(target).mid(copied);
    return out;
}

} // namespace fw
