// The script editor's knowledge of TavroScript text: keywords, tokens,
// indent types and levels.
#include "text/ScriptCode.h"

#include <algorithm>

#include <QHash>

#include "framework/core/RegEx.h"

namespace tv {

namespace {

// One line per keyword, lower case; a number after the blank is the
// keyword's indent code.
constexpr const char* kKeywords[] = {
    "#bad", "#else 2", "#elseif 2", "#endif 3", "#if 1", "#pragma", "#tag", "addressof", "aggregates", "and",
    "array", "as", "assigns", "attributes", "boolean", "break", "byref", "byte", "byval", "call", "case 2",
    "catch 2", "cfstringref", "class 1", "color", "const", "continue", "cstring", "currency", "declare",
    "delegate", "dim", "do 1", "double", "downto", "each", "else 2", "elseif 2", "end 3", "enum", "event",
    "exception 1", "exit", "extends", "false", "finally 2", "for 1", "function 1", "global", "goto", "handles",
    "if 1", "implements", "in", "inherits", "inline68k", "int8", "int16", "int32", "int64", "integer",
    "interface 1", "is", "isa", "lib", "loop 3", "me", "mod", "module 1", "namespace", "new", "next 3", "nil",
    "not", "object", "of", "optional", "or", "ostype", "paramarray", "private", "property", "protected",
    "pstring", "ptr", "public", "raise", "raiseevent", "redim", "return", "select 1", "self", "shared", "short",
    "single", "soft", "static", "step", "string", "structure", "sub 1", "super", "then", "to", "true", "try 1",
    "ubyte", "uint8", "uint16", "uint32", "uint64", "until", "ushort", "variant", "wend 3", "while 1",
    "windowptr", "with", "wstring",
};

struct Table {
    QStringList words;
    QHash<QString, int> codes;   // by the lower-case word
};

// The keyword table from the constant: each line's first word is a keyword,
// the number after its blank (when there is one) the keyword's indent code.
Table buildKeywordDictionary() {
    Table t;
    for (const char* line : kKeywords) {
        const QString text = QString::fromLatin1(line);
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QString word = (blank < 0 ? text : text.left(blank)).trimmed();
        const int code = blank < 0 ? 0 : text.mid(blank + 1).toInt();
        t.words << word;
        t.codes.insert(word, code);
    }
    return t;
}

// Built once, at the first lookup, and the same for every field.
const Table& codeTable() {
    static const Table t = buildKeywordDictionary();
    return t;
}

// The expressions, compiled once; each use works on its own copy, which
// shares the compiled form.
fw::RegEx compiled(const QString& pattern) {
    fw::RegEx r(pattern);
    r.expression();
    return r;
}

const fw::RegEx& colorExpression() {
    // The first alternative that fits wins, so their order counts: comments and quoted texts come
    // before the words and signs they hold, and a number before a run of word characters, which
    // would take digits too. "x1=.5" is cut into "x1", "=" and ".5".
    static const fw::RegEx re =
        compiled(QStringLiteral("rem(\\s.*|$)|('|//)(.*$)|\".*?(\"|$)|((\\.\\d+)|(\\d+(\\.\\d*)?))|[#|\\w]+|.+?"));
    return re;
}

const fw::RegEx& indentExpression() {
    static const fw::RegEx re = compiled(QStringLiteral("^\\s*([#|\\w]+)"));
    return re;
}

fw::RegEx lazyReplacing(const QString& pattern, const QString& replacement) {
    fw::RegEx r(pattern, replacement);
    r.options().greedy = false;
    r.options().replaceAllMatches = true;
    r.expression();
    return r;
}

} // namespace

// `code` is written only when the word is found, so a caller that reads it after a miss must have
// set it before.
bool ScriptCode::keyword(const QString& word, int* code) {
    const auto& codes = codeTable().codes;
    const auto it = codes.constFind(word.toLower());
    if (it == codes.cend())
        return false;
    if (code)
        *code = it.value();
    return true;
}

const QStringList& ScriptCode::keywordList() { return codeTable().words; }

QStringList ScriptCode::tokens(const QString& line) {
    QStringList out;
    // searchNext is given no line: the expression itself remembers the line and the place, so the
    // shared constant is copied before the search.
    fw::RegEx re = colorExpression();
    qsizetype at = 0;
    for (auto m = re.search(line); m; m = re.searchNext()) {
        const qsizetype start = m->subExpressionStart(0);
        const qsizetype length = m->subExpressionLength(0);
        // Only line ends are skipped by the expression; they stand as
        // tokens of their own, so that the tokens always join to the line.
        if (start > at)
            out << line.mid(at, start - at);
        // An empty match would leave `at` where it is, so the loop stops and the rest goes out as
        // one token below.
        if (length == 0)
            break;
        out << line.mid(start, length);
        at = start + length;
    }
    if (at < line.size())
        out << line.mid(at);
    return out;
}

bool ScriptCode::isComment(const QString& token) {
    if (token.startsWith(QLatin1Char('\'')) || token.startsWith(QLatin1String("//")))
        return true;
    // The length test lets a lone "rem" pass and keeps token[3] within the token; "remove" is
    // refused at its "o".
    return token.size() >= 3 && token.left(3).compare(QLatin1String("rem"), Qt::CaseInsensitive) == 0
        && (token.size() == 3 || token[3] == u' ');
}

// "3." and ".5" are floating, "1.2.3" fails at its second point. An empty token would pass as an
// integer, but tokens() never puts one out. isFloat counts only when the answer is true: "1.x"
// fails with it already set.
bool ScriptCode::isNumeric(const QString& token, bool& isFloat) {
    isFloat = false;
    for (const QChar c : token) {
        if (c == u'.') {
            if (isFloat)
                return false;
            isFloat = true;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return token != QLatin1String(".");
}

ScriptCode::TokenClass ScriptCode::classOf(const QString& token) {
    // "rem" is not in the keyword table, so a lone "rem" gets past this test and is classed as a
    // comment.
    if (keyword(token))
        return TokenClass::Keyword;
    if (token.startsWith(QLatin1Char('"')))
        return TokenClass::String;
    if (isComment(token))
        return TokenClass::Comment;
    bool isFloat = false;
    if (isNumeric(token, isFloat))
        return isFloat ? TokenClass::Floating : TokenClass::Integer;
    return TokenClass::Source;
}

// Plain tokens gather in `pending`, which is written out before each coloured token and at the
// end, so the runs join to the line, none is empty and no two Source runs are neighbours. "if x =
// 1" gives "if" Keyword, " x = " Source and "1" Integer.
std::vector<ScriptCode::Run> ScriptCode::colorRuns(const QString& line) {
    std::vector<Run> runs;
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            runs.push_back({pending, TokenClass::Source});
            pending.clear();
        }
    };
    for (const QString& token : tokens(line)) {
        const TokenClass cls = classOf(token);
        if (cls == TokenClass::Source) {
            pending += token;
            continue;
        }
        flush();
        runs.push_back({token, cls});
    }
    flush();
    return runs;
}

int ScriptCode::findIndentType(const QString& line) {
    fw::RegEx re = indentExpression();
    const auto m = re.search(line);
    // A blank line has no first word, nor has one that starts with an apostrophe, so a
    // commented-out "if" opens nothing.
    if (!m)
        return None;
    const QString word = m->subExpressionString(1);
    int code = 0;
    if (!keyword(word, &code))
        return None;
    // Only a plain "if" is tested for a statement on its own line; "elseif a then b" stays Middle
    // and "#if" stays Opens.
    if (word.compare(QLatin1String("if"), Qt::CaseInsensitive) == 0 && IsSingleLineIfThen(line))
        return None;
    return code;
}

bool ScriptCode::IsSingleLineIfThen(const QString& line) {
    static const fw::RegEx quoted = lazyReplacing(QStringLiteral("\"[^\"]*\""), QString());
    static const fw::RegEx afterThen = lazyReplacing(QStringLiteral(".*then\\s*(.*)"), QStringLiteral("\\1"));
    fw::RegEx q = quoted;
    fw::RegEx t = afterThen;
    // Quoted pieces go first, so that a "then" inside a text is not taken for the word. "if a then
    // b" leaves "b", a statement; "if a then" leaves nothing and "if a then ' note" only a
    // comment, so both still open a block.
    const QString rest = t.replace(q.replace(line)).trimmed();
    return !rest.isEmpty() && !rest.startsWith(QLatin1Char('\'')) && !rest.startsWith(QLatin1String("//"));
}

// Neither this nor nextLineLevel stops at 0, as placeLine does. An "else" whose tag level is 2
// stands at 1, and nextLineLevel(1, Middle) gives 2 again for the line below.
std::int64_t ScriptCode::currentLineLevel(std::int64_t level, std::int64_t type) {
    return type == Middle || type == Closes ? level - 1 : level;
}

std::int64_t ScriptCode::nextLineLevel(std::int64_t level, std::int64_t type) {
    return type == Opens || type == Middle ? level + 1 : level;
}

// A middle line stands one level out and leaves `running` alone, while a closing line lowers both.
// Types 1, 2, 0, 3 walked from 0 give the levels 0, 0, 1, 0. A closing line too many stays at 0,
// and Unknown is placed like None.
std::int64_t ScriptCode::placeLine(std::int64_t type, std::int64_t& running) {
    running = std::max<std::int64_t>(running, 0);
    switch (type) {
    case Opens:
        return running++;
    case Middle:
        return std::max<std::int64_t>(running - 1, 0);
    case Closes:
        running = std::max<std::int64_t>(running - 1, 0);
        return running;
    default:
        return running;
    }
}

std::vector<std::int64_t> ScriptCode::levels(const std::vector<std::int64_t>& types) {
    std::vector<std::int64_t> out;
    out.reserve(types.size());
    std::int64_t running = 0;
    for (const std::int64_t type : types)
        out.push_back(placeLine(type, running));
    return out;
}

QString ScriptCode::trimAllLines(QString text) {
    // One pass, written down over itself: a long script's lines are not
    // made one string each, nor the whole copied when it is held nowhere
    // else.
    QString t = std::move(text);
    const qsizetype n = t.size();
    if (n == 0)
        return t;
    char16_t* const d = reinterpret_cast<char16_t*>(t.data());
    qsizetype w = 0;
    bool lineStart = true;
    // `w` never passes `r`, since a step writes at most one character for those it has read, so no
    // unread character is overwritten. Blanks are dropped only while `lineStart` holds: "  a", CR
    // LF, " b " becomes "a", CR, "b " with its last blank kept.
    for (qsizetype r = 0; r < n; ++r) {
        const char16_t c = d[r];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && r + 1 < n && d[r + 1] == u'\n')
                ++r;
            d[w++] = u'\r';
            lineStart = true;
        } else if (!lineStart || !QChar::isSpace(char32_t(c))) {
            d[w++] = c;
            lineStart = false;
        }
    }
    t.truncate(w);
    return t;
}

} // namespace tv
