// The parser's top level and its token helpers: names, types, the end of
// a statement.
#include "framework/script/Parser.h"

namespace fw::script::parser {

// Turns the token list into a syntax tree by looking at the next token and handing over to the
// method for that construct; whatever starts no declaration is parsed as a statement of the main
// body. The loop ends at the Eof token. The helpers share one position in the token list, and a
// mistake leaves them as a thrown CompileError, so callers check no return values. parse()
// tokenizes the source, builds a parser for that one text and returns the finished tree.
std::unique_ptr<Program> Parser::program() {
    auto prog = std::make_unique<Program>();
    prog_ = prog.get();
    for (;;) {
        skipEols();
        if (peek().kind == Tok::Eof)
            break;
        skipModifiers();
        if (peek().is("sub") || peek().is("function")) {
            prog->methods.push_back(method());
            // This check follows the parse because handles is filled in by method(). The error
            // names the method's own line, not the line the parser has reached.
            if (!prog->methods.back()->handles.isEmpty())
                compileError(Err::EventOutsideClass, prog->methods.back()->line);
            continue;
        }
        if (peek().is("enum")) {
            prog->enums.push_back(enumDecl());
            continue;
        }
        if (peek().is("class")) {
            prog->classes.push_back(classDecl());
            continue;
        }
        if (peek().is("interface")) {
            prog->classes.push_back(interfaceDecl());
            continue;
        }
        prog->main.push_back(statement());
    }
    prog->lastLine = peek().line;
    return prog;
}

void Parser::expect(const char* k) {
    if (!accept(k)) {
        if (QLatin1String(k) == QLatin1String(")"))
            fail(Err::TooFewParentheses);
        fail(Err::Syntax, QStringLiteral("'%1' expected").arg(QLatin1String(k)));
    }
}

// A stray ")" is tested first so that it gets its own error number. Eof also ends a statement but
// is not taken, so program() still finds it.
void Parser::endOfStatement() {
    if (peek().is(")"))
        fail(Err::TooManyParentheses);
    if (!atEnd())
        fail(Err::Syntax, QStringLiteral("end of statement expected, found '%1'").arg(peek().text));
    if (peek().kind == Tok::Eol)
        take();
}

QString Parser::ident() {
    if (peek().kind != Tok::Ident || isReserved(peek().key))
        fail(Err::Syntax, QStringLiteral("name expected"));
    return take().text;
}

// The comparison is exact and the list is in lower case, so callers pass a token's key, as ident()
// does, rather than its text.
bool Parser::isReserved(const QString& k) {
    static const char* const words[] = {
        "and", "as", "byref", "byval", "case", "catch", "const", "dim", "do", "downto",
        "each", "else", "elseif", "end", "exit", "false", "finally", "for", "function",
        "if", "in", "is", "isa", "loop", "mod", "new", "next", "nil", "not", "or",
        "optional", "paramarray", "raise", "redim", "return", "select", "step", "sub",
        "then", "to", "true", "try", "until", "var", "wend", "while", "xor", "continue",
        "exception", "me", "self"};
    for (const char* w : words)
        if (k == QLatin1String(w))
            return true;
    return false;
}

void Parser::skipModifiers() {
    while (peek().is("private") || peek().is("public") || peek().is("protected")
           || peek().is("global") || peek().is("shared") || peek().is("static"))
        take();
}

// --- types -----------------------------------------------------------------
TypeRef Parser::typeRef() {
    TypeRef t;
    t.line = line();
    if (peek().kind != Tok::Ident)
        fail(Err::Syntax, QStringLiteral("type name expected"));
    t.name = take().text;
    while (peek().is(".")) {  // qualified host type names
        take();
        t.name += QLatin1Char('.') + ident();
    }
    if (peek().is("(")) {
        take();
        // The dimensions are one more than the commas: "()" gives 1 and "(,)" gives 2.
        t.dims = 1;
        while (accept(","))
            ++t.dims;
        expect(")");
    }
    return t;
}

} // namespace fw::script::parser

namespace fw::script {

std::unique_ptr<ast::Program> parse(const QString& source) {
    parser::Parser p(tokenize(source));
    return p.program();
}

} // namespace fw::script
