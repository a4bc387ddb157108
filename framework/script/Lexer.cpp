/*
 * Scripts are cut into tokens in two passes: Lexer walks the characters once and yields a flat
 * list ending in Eof, then Preprocessor goes through that list line by line and copies out the
 * lines whose #If branch is active. Lines and columns are stamped on tokens in the first pass, so
 * dropping a branch later does not shift the positions used in error messages. The first pass
 * finishes before any condition is evaluated, which means a malformed literal inside an inactive
 * branch still stops the script. Errors in either pass leave through compileError, so no partial
 * list is returned.
 */
#include "framework/script/Lexer.h"

#include "framework/core/Color.h"
#include "framework/script/CompileError.h"

namespace fw::script {

using Err = CompileErrorCode;

// Leaves *value untouched and returns false for an unknown name, which lets the caller tell
// "false" from "not a constant".
bool preprocessorConstant(const QString& name, bool* value) {
    struct C {
        const char* name;
        bool value;
    };
#ifdef NDEBUG
    // Follows how the engine itself was built, not anything in the script.
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    // True and False sit in the same table, so the condition parser needs no separate case for
    // them.
    static const C constants[] = {
        {"targetlinux", true},    {"targetwindows", false}, {"targetmacos", false},
        {"targetwin32", false},   {"targetmachO", false},   {"targetdesktop", true},
        {"targetweb", false},     {"targetconsole", false}, {"target64bit", true},
        {"target32bit", false},   {"targetx86", false},     {"targetarm", false},
        {"debugbuild", debugBuild}, {"true", true},         {"false", false},
    };
    for (const C& c : constants) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            *value = c.value;
            return true;
        }
    }
    return false;
}

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Keeps a reference to the source, so the string must outlive the Lexer.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    std::vector<Token> run() {
        std::vector<Token> raw;
        while (true) {
            Token t = next();
            const bool end = t.kind == Tok::Eof;
            // Eof is pushed too, and Preprocessor relies on it: its search for the end of a line
            // has no other bound.
            raw.push_back(std::move(t));
            if (end)
                break;
        }
        return raw;
    }

private:
    const QString& s_;
    qsizetype i_ = 0;
    int line_ = 1;
    qsizetype lineStart_ = 0;

    // Past the end this gives a null character, which is no digit, letter or operator, so
    // lookahead needs no bounds test of its own.
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

    // Uses the current line and its start, so a token must be made before newline() moves them.
    // With lineStart_ 10 and start 14 the column is 5.
    Token make(Tok k, qsizetype start) const {
        Token t;
        t.kind = k;
        t.line = line_;
        t.col = int(start - lineStart_) + 1;
        return t;
    }

    // Call only once i_ is past the line end, since i_ becomes the start from which columns of the
    // next line are counted.
    void newline() {
        ++line_;
        lineStart_ = i_;
    }

    void skipToLineEnd() {
        while (i_ < s_.size() && s_[i_] != u'\n' && s_[i_] != u'\r')
            ++i_;
    }

    // After "_": true (and the line end consumed) when only blanks or a
    // comment follow it on this line.
    bool continuation() {
        // Scans with a local k so that a false result leaves i_ where it was, and the caller then
        // returns "_" as an ordinary identifier.
        qsizetype k = i_;
        while (k < s_.size() && (s_[k] == u' ' || s_[k] == u'\t'))
            ++k;
        if (k < s_.size() && (s_[k] == u'\'' || (s_[k] == u'/' && at(k + 1) == u'/'))) {
            i_ = k;
            skipToLineEnd();
            k = i_;
        }
        if (k >= s_.size() || s_[k] == u'\n' || s_[k] == u'\r') {
            i_ = k;
            if (i_ < s_.size()) {
                // CR LF counts as one line end; taken as two it would raise the line number twice.
                // No Eol token is produced here, which is what joins the lines.
                if (s_[i_] == u'\r' && at(i_ + 1) == u'\n')
                    ++i_;
                ++i_;
                newline();
            }
            return true;
        }
        return false;
    }

    Token next() {
        for (;;) {
            while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == QChar(0xA0)))
                ++i_;
            if (i_ >= s_.size())
                return make(Tok::Eof, i_);
            const QChar c = s_[i_];
            const qsizetype start = i_;
            if (c == u'\n' || c == u'\r') {
                Token t = make(Tok::Eol, start);
                if (c == u'\r' && at(i_ + 1) == u'\n')
                    ++i_;
                ++i_;
                newline();
                return t;
            }
            if (c == u'\'' || (c == u'/' && at(i_ + 1) == u'/')) {
                skipToLineEnd();
                continue;
            }
            if (c == u'"')
                return stringLit(start);
            if (c.isDigit() || (c == u'.' && at(i_ + 1).isDigit()))
                return number(start);
            // Tested before the operators, so & directly followed by h, b, o or c always begins a
            // literal; with a space between, it is the operator &.
            if (c == u'&' && (at(i_ + 1).toLower() == u'h' || at(i_ + 1).toLower() == u'b'
                              || at(i_ + 1).toLower() == u'o' || at(i_ + 1).toLower() == u'c'))
                return radix(start);
            // A directive word keeps its # and becomes an Ident such as "#if", which Preprocessor
            // recognises by that first character.
            if (isIdentStart(c) || (c == u'#' && isIdentStart(at(i_ + 1)))) {
                ++i_;
                while (i_ < s_.size() && isIdentChar(s_[i_]))
                    ++i_;
                Token t = make(Tok::Ident, start);
                t.text = s_.mid(start, i_ - start);
                t.key = t.text.toLower();
                if (t.key == QLatin1String("_")) {
                    if (continuation())
                        continue;
                }
                // The whole word was read first, so "Remark" stays an identifier, and "rem"
                // followed by something like "(" does too.
                if (t.key == QLatin1String("rem")
                    && (i_ >= s_.size() || s_[i_].isSpace())) {
                    skipToLineEnd();
                    continue;
                }
                return t;
            }
            static const char* const twoChar[] = {"<=", ">=", "<>", "+=", "-=", "*=", "/="};
            // Pairs are tried before single characters, otherwise "<=" would come out as "<" and
            // "=".
            for (const char* op : twoChar) {
                if (c == QLatin1Char(op[0]) && at(i_ + 1) == QLatin1Char(op[1])) {
                    i_ += 2;
                    Token t = make(Tok::Op, start);
                    t.text = t.key = QString::fromLatin1(op);
                    return t;
                }
            }
            if (QStringLiteral("+-*/\\^=<>(),.:&").contains(c)) {
                ++i_;
                Token t = make(Tok::Op, start);
                t.text = t.key = QString(c);
                return t;
            }
            // Nothing here advances i_, so the loop depends on compileError throwing.
            compileError(Err::Syntax, line_, QStringLiteral("unexpected character '%1'").arg(c));
        }
    }

    Token stringLit(qsizetype start) {
        Token t = make(Tok::Str, start);
        ++i_;
        QString v;
        for (;;) {
            if (i_ >= s_.size() || s_[i_] == u'\n' || s_[i_] == u'\r')
                compileError(Err::EndQuoteMissing, line_);
            if (s_[i_] == u'"') {
                // A doubled quote stands for one quote in the value: "a""b" yields a"b. A single
                // quote ends the literal.
                if (at(i_ + 1) == u'"') {
                    v += u'"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            v += s_[i_++];
        }
        t.text = v;
        return t;
    }

    // "1.5", ".5", "1." and "2e3" are reals. In "1.abc" the point is left for the next token,
    // giving Int 1, ".", "abc", so a member can follow a number.
    Token number(qsizetype start) {
        bool real = false;
        while (i_ < s_.size() && s_[i_].isDigit())
            ++i_;
        if (at(i_) == u'.' && at(i_ + 1).isDigit()) {
            real = true;
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit())
                ++i_;
        } else if (at(i_) == u'.' && !isIdentStart(at(i_ + 1))) {
            real = true;  // "1." is a real
            ++i_;
        }
        // The exponent is taken only if a digit really follows, with or without a sign; "2e" gives
        // Int 2 and then the identifier "e".
        if (at(i_).toLower() == u'e'
            && (at(i_ + 1).isDigit()
                || ((at(i_ + 1) == u'+' || at(i_ + 1) == u'-') && at(i_ + 2).isDigit()))) {
            real = true;
            // Skips the "e" and the sign or first digit after it, both already checked.
            i_ += 2;
            while (i_ < s_.size() && s_[i_].isDigit())
                ++i_;
        }
        const QString text = s_.mid(start, i_ - start);
        Token t = make(real ? Tok::Real : Tok::Int, start);
        t.text = text;
        if (real) {
            t.dval = text.toDouble();
        } else {
            bool ok = false;
            t.ival = text.toLongLong(&ok);
            // 9223372036854775807 still fits; one more makes toLongLong fail, and the token
            // becomes a Real.
            if (!ok) {  // too large for 64 bits: a real
                t.kind = Tok::Real;
                t.dval = text.toDouble();
            }
        }
        return t;
    }

    Token radix(qsizetype start) {
        const QChar r = s_[i_ + 1].toLower();
        i_ += 2;
        const qsizetype digits = i_;
        int base = r == u'h' || r == u'c' ? 16 : r == u'b' ? 2 : 8;
        // Takes every letter and digit, not just those valid in the base, so "&hFG" is reported as
        // malformed instead of splitting into &hF and G.
        while (i_ < s_.size() && s_[i_].isLetterOrNumber())
            ++i_;
        const QString d = s_.mid(digits, i_ - digits);
        Token t = make(Tok::Int, start);
        t.text = s_.mid(start, i_ - start);
        if (r == u'c') {
            // The parser gets the full text including "&c", not the bare digits.
            const std::optional<fw::Color> c = fw::Color::tryParse(t.text);
            if (!c)
                compileError(Err::Syntax, line_, QStringLiteral("a colour has 6 or 8 hexadecimal digits"));
            t.kind = Tok::Color;
            t.ival = qint64(c->value());
            return t;
        }
        bool ok = !d.isEmpty();
        const quint64 v = ok ? d.toULongLong(&ok, base) : 0;
        if (!ok)
            compileError(Err::Syntax, line_, QStringLiteral("malformed number"));
        // Values are read unsigned and keep their bits: &hFF is 255, while &h with sixteen F
        // digits becomes -1.
        t.ival = qint64(v);
        return t;
    }
};

// --- #If -------------------------------------------------------------------------

struct Cond {
    bool active;      // this branch's lines are kept
    bool taken;       // some branch of this #If has been active
    // Fixed when the #If opens; it keeps every branch of a nested #If off inside a dropped one.
    bool parentActive;
    // Once set, a further #ElseIf or #Else at this level is an error.
    bool seenElse;
};

// stack_ holds one Cond for each open #If, innermost last, and openLine_ holds their lines in step
// with it.
class Preprocessor {
public:
    explicit Preprocessor(std::vector<Token>& in) : in_(in) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        out.reserve(in_.size());
        size_t i = 0;
        while (i < in_.size()) {
            size_t end = i;  // line is [i, end) plus its Eol/Eof
            while (in_[end].kind != Tok::Eol && in_[end].kind != Tok::Eof)
                ++end;
            const Token& first = in_[i];
            // Only the first token of a line can make it a directive. Indentation does not matter
            // because blanks produce no tokens.
            if (first.kind == Tok::Ident && first.key.startsWith(u'#')) {
                directive(i, end);
                if (in_[end].kind == Tok::Eol && active())
                    out.push_back(in_[end]);
                else if (in_[end].kind == Tok::Eol) {
                    Token eol = in_[end];
                    out.push_back(eol);
                }
            } else if (active()) {
                for (size_t k = i; k <= end; ++k)
                    out.push_back(in_[k]);
            } else {
                out.push_back(in_[end]);  // keep line structure
            }
            if (in_[end].kind == Tok::Eof)
                break;
            i = end + 1;
        }
        // Reports the innermost #If still open.
        if (!stack_.empty())
            compileError(Err::UnclosedIf, openLine_.back());
        // A directive on a last line without a line end pushes nothing, so the closing Eof is
        // added here.
        if (out.empty() || out.back().kind != Tok::Eof)
            out.push_back(in_.back());
        return out;
    }

private:
    std::vector<Token>& in_;
    std::vector<Cond> stack_;
    std::vector<int> openLine_;

    // Looking at the top entry is enough, because each entry's active flag already takes its
    // parent into account.
    bool active() const { return stack_.empty() || stack_.back().active; }

    // A #If condition: constants, True/False, Not, And, Or, parentheses.
    bool condition(size_t& k, size_t end, int line) {
        // Or and Xor share one level, run left to right and bind looser than And. "true or true
        // xor true" is first true, then true xor true, so false. k moves past each token used.
        bool v = andTerm(k, end, line);
        while (k < end && (in_[k].is("or") || in_[k].is("xor"))) {
            const bool isXor = in_[k].is("xor");
            ++k;
            const bool r = andTerm(k, end, line);
            v = isXor ? v != r : (v || r);
        }
        return v;
    }
    bool andTerm(size_t& k, size_t end, int line) {
        bool v = notTerm(k, end, line);
        while (k < end && in_[k].is("and")) {
            ++k;
            // The operand is parsed on the left of && so that k advances even when v is already
            // false. The other way round, "false and true" would leave "true" unread and fail as
            // leftover text.
            v = notTerm(k, end, line) && v;
        }
        return v;
    }
    bool notTerm(size_t& k, size_t end, int line) {
        if (k < end && in_[k].is("not")) {
            ++k;
            // Recursion allows "not not true" and makes Not bind tighter than And: "not a and b"
            // is (not a) and b.
            return !notTerm(k, end, line);
        }
        if (k < end && in_[k].is("(")) {
            ++k;
            const bool v = condition(k, end, line);
            if (k >= end || !in_[k].is(")"))
                compileError(Err::IfNotBoolean, line);
            ++k;
            return v;
        }
        bool v = false;
        // Numbers, strings and names outside the constants table are errors, not false.
        if (k >= end || in_[k].kind != Tok::Ident || !preprocessorConstant(in_[k].key, &v))
            compileError(Err::IfNotBoolean, line);
        ++k;
        return v;
    }

    bool evalCondition(size_t i, size_t end, int line) {
        size_t k = i + 1;
        size_t stop = end;
        // A closing Then is optional and is cut off before parsing.
        if (stop > k && in_[stop - 1].is("then"))
            --stop;
        if (k >= stop)
            compileError(Err::IfNotBoolean, line);
        const bool v = condition(k, stop, line);
        // Leftover tokens, as in "#If true false", are rejected instead of ignored.
        if (k != stop)
            compileError(Err::IfNotBoolean, line);
        return v;
    }

    void directive(size_t i, size_t end) {
        const Token& d = in_[i];
        const int line = d.line;
        if (d.key == QLatin1String("#if")) {
            const bool parent = active();
            // The condition is not evaluated inside a dropped branch, so an unknown name there
            // raises no error.
            const bool v = parent && evalCondition(i, end, line);
            stack_.push_back({v, v, parent, false});
            openLine_.push_back(line);
        } else if (d.key == QLatin1String("#elseif")) {
            if (stack_.empty() || stack_.back().seenElse)
                compileError(Err::ElseWithoutIf, line);
            Cond& c = stack_.back();
            // At most one branch is kept. For #If false, #ElseIf true, #Else: taken goes from
            // false to true at the #ElseIf, so the #Else stays off. Once a branch is taken, later
            // conditions are not evaluated either.
            const bool v = c.parentActive && !c.taken && evalCondition(i, end, line);
            c.active = v;
            c.taken = c.taken || v;
        } else if (d.key == QLatin1String("#else")) {
            if (stack_.empty() || stack_.back().seenElse)
                compileError(Err::ElseWithoutIf, line);
            Cond& c = stack_.back();
            c.active = c.parentActive && !c.taken;
            c.taken = true;
            c.seenElse = true;
        } else if (d.key == QLatin1String("#endif")) {
            if (stack_.empty())
                compileError(Err::EndIfWithoutIf, line);
            // Both lists must shrink together, or an unclosed #If would be reported at the wrong
            // line.
            stack_.pop_back();
            openLine_.pop_back();
        } else if (d.key == QLatin1String("#pragma") || d.key == QLatin1String("#tag")
                   || d.key == QLatin1String("#bad")) {
            // ignored
        } else if (active()) {
            // An unknown directive is an error only in active code; in a dropped branch it is
            // passed over.
            compileError(Err::Syntax, line, d.text);
        }
    }
};

} // namespace

std::vector<Token> tokenize(const QString& source) {
    // Kept in a named variable because Preprocessor holds a reference to the list while it runs.
    std::vector<Token> raw = Lexer(source).run();
    return Preprocessor(raw).run();
}

} // namespace fw::script
