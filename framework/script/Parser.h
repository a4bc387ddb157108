#pragma once
// Recursive-descent parser from tokens to the syntax tree. Throws CompileError
// with the number and 1-based line of the first mistake. The parser class is
// internal to the engine; its work is spread over the Parse*.cpp files by topic:
//   Parser.cpp             the top level, tokens, names and types
//   ParseDeclarations.cpp  methods, parameters, classes, interfaces, events,
//                          properties, enumerations
//   ParseStatements.cpp    simple statements: assignments, calls, Dim, Const,
//                          ReDim, Return, Raise, Exit and Continue
//   ParseBlocks.cpp        statements that hold blocks: If, Select, the
//                          loops, Try
//   ParseExpressions.cpp   expressions by precedence
#include <QHash>

#include "framework/script/Ast.h"
#include "framework/script/CompileError.h"
#include "framework/script/Lexer.h"

namespace fw::script {

std::unique_ptr<ast::Program> parse(const QString& source);

} // namespace fw::script

namespace fw::script::parser {

using Err = CompileErrorCode;
using ast::Access;
using ast::Block;
using ast::CaseClause;
using ast::CaseItem;
using ast::CatchClause;
using ast::ClassDecl;
using ast::DimName;
using ast::Enum;
using ast::EnumMember;
using ast::Expr;
using ast::ExprP;
using ast::Method;
using ast::NameRef;
using ast::Param;
using ast::Program;
using ast::Property;
using ast::Stmt;
using ast::StmtP;
using ast::TypeRef;

class Parser {
public:
    explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

    std::unique_ptr<Program> program();
    ExprP expr();

private:
    std::vector<Token> t_;
    size_t p_ = 0;
    Program* prog_ = nullptr;
    // Open loops and methods, innermost last: "for", "while", "do", "sub", "function".
    std::vector<QString> nest_;
    // Nesting of blocks, parentheses and prefix operators: deep enough for any
    // script a person writes, shallow enough that the parser's own stack holds.
    int depth_ = 0;
    struct Deeper {
        Parser* p;
        explicit Deeper(Parser* parser) : p(parser) {
            if (++p->depth_ > 200)
                p->fail(Err::TooDeep);
        }
        ~Deeper() { --p->depth_; }
    };

    // --- tokens (Parser.cpp) ---------------------------------------------------
    const Token& peek(size_t k = 0) const {
        const size_t i = std::min(p_ + k, t_.size() - 1);
        return t_[i];
    }
    const Token& take() {
        const Token& t = t_[std::min(p_, t_.size() - 1)];
        if (p_ < t_.size() - 1)
            ++p_;
        return t;
    }
    bool accept(const char* k) {
        if (peek().is(k)) {
            take();
            return true;
        }
        return false;
    }
    int line() const { return peek().line; }
    bool atEnd() const { return peek().kind == Tok::Eol || peek().kind == Tok::Eof; }
    void skipEols() {
        while (peek().kind == Tok::Eol)
            take();
    }
    [[noreturn]] void fail(Err code, QString info = {}) { compileError(code, line(), std::move(info)); }
    void expect(const char* k);
    void endOfStatement();
    QString ident();
    static bool isReserved(const QString& k);
    void skipModifiers();
    TypeRef typeRef();

    // --- ParseDeclarations.cpp -------------------------------------------------
    void paramList(Method& m);
    std::unique_ptr<Method> method(bool bodyless = false);
    Param param(const Method& m);
    std::unique_ptr<ClassDecl> classDecl();
    void nameList(std::vector<NameRef>& out);
    std::unique_ptr<ClassDecl> interfaceDecl();
    bool closes(const char* what, int openLine);
    static void markField(Stmt& s, bool shared, Access access);
    std::unique_ptr<Method> eventDecl();
    std::unique_ptr<Property> propertyDecl(bool shared);
    std::unique_ptr<Enum> enumDecl();

    // --- ParseStatements.cpp ---------------------------------------------------
    StmtP make(Stmt::Kind k, int ln) {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        s->line = ln;
        return s;
    }

    // The words that start a statement of their own, and the words that
    // have no place at the start of one.
    using StmtFn = StmtP (Parser::*)();
    enum class Misplaced { Unsupported, Closer };
    static const QHash<QString, StmtFn>& statementWords();
    static const QHash<QString, Misplaced>& misplacedWords();
    StmtP statement();
    StmtP jumpStmt() { return exitStmt(); }
    StmtP returnStmt();
    StmtP raiseStmt();
    StmtP declareStmt() { fail(Err::DeclareNotAllowed); }
    StmtP eventOutside() { fail(Err::EventOutsideClass); }
    StmtP simpleStatement();
    StmtP dim();
    StmtP dimNames(int ln);
    StmtP constStmt();
    StmtP redim();
    StmtP exitStmt(bool toEnd = true);

    // --- ParseBlocks.cpp -------------------------------------------------------
    static Err missingEnd(const QString& what);
    bool atTerminator(std::initializer_list<const char*> ends) const;
    Block block(int openLine, Err missing, std::initializer_list<const char*> ends);
    void endOf(const char* what, int openLine);
    StmtP ifStmt();
    StmtP inlineStatement();
    StmtP selectStmt();
    StmtP forStmt();
    StmtP whileStmt();
    StmtP doStmt();
    StmtP tryStmt();

    // --- ParseExpressions.cpp --------------------------------------------------
    ExprP node(Expr::Kind k, int ln) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->line = ln;
        return e;
    }
    ExprP binary(QString op, ExprP a, ExprP b, int ln);
    ExprP andExpr();
    ExprP notExpr();
    ExprP compare();
    ExprP additive();
    ExprP multiplicative();
    ExprP unary();
    ExprP power();
    QString memberName();
    ExprP callSuffix(ExprP target);
    ExprP postfix();
    ExprP primary();
};

} // namespace fw::script::parser
