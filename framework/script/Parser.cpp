#include "framework/script/Parser.h"

#include <QHash>

#include "framework/script/CompileError.h"
#include "framework/script/Lexer.h"

namespace fw::script {

using namespace ast;

namespace {

class Parser {
public:
    explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

    std::unique_ptr<Program> program() {
        auto prog = std::make_unique<Program>();
        prog_ = prog.get();
        for (;;) {
            skipEols();
            if (peek().kind == Tok::Eof)
                break;
            skipModifiers();
            if (peek().is("sub") || peek().is("function")) {
                prog->methods.push_back(method());
                if (!prog->methods.back()->handles.isEmpty())
                    compileError(30, prog->methods.back()->line);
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
                p->fail(5);
        }
        ~Deeper() { --p->depth_; }
    };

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
    [[noreturn]] void fail(int number, QString info = {}) { compileError(number, line(), std::move(info)); }
    void expect(const char* k) {
        if (!accept(k)) {
            if (QLatin1String(k) == QLatin1String(")"))
                fail(101);
            fail(1, QStringLiteral("'%1' expected").arg(QLatin1String(k)));
        }
    }
    void endOfStatement() {
        if (peek().is(")"))
            fail(102);
        if (!atEnd())
            fail(1, QStringLiteral("end of statement expected, found '%1'").arg(peek().text));
        if (peek().kind == Tok::Eol)
            take();
    }
    QString ident() {
        if (peek().kind != Tok::Ident || isReserved(peek().key))
            fail(1, QStringLiteral("name expected"));
        return take().text;
    }

    static bool isReserved(const QString& k) {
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

    void skipModifiers() {
        while (peek().is("private") || peek().is("public") || peek().is("protected")
               || peek().is("global") || peek().is("shared") || peek().is("static"))
            take();
    }

    // --- types -----------------------------------------------------------------
    TypeRef typeRef() {
        TypeRef t;
        t.line = line();
        if (peek().kind != Tok::Ident)
            fail(1, QStringLiteral("type name expected"));
        t.name = take().text;
        while (peek().is(".")) {  // qualified host type names
            take();
            t.name += QLatin1Char('.') + ident();
        }
        if (peek().is("(")) {
            take();
            t.dims = 1;
            while (accept(","))
                ++t.dims;
            expect(")");
        }
        return t;
    }

    // --- methods ---------------------------------------------------------------
    // The optional "(a As T, ...)" after a method's or event's name.
    void paramList(Method& m) {
        if (accept("(") && !accept(")")) {
            do {
                m.params.push_back(param(m));
            } while (accept(","));
            expect(")");
        }
    }

    // A Sub or Function; in an interface only its first line (`bodyless`).
    std::unique_ptr<Method> method(bool bodyless = false) {
        auto m = std::make_unique<Method>();
        m->line = line();
        m->isFunction = take().is("function");
        m->name = ident();
        paramList(*m);
        if (accept("as")) {
            if (!m->isFunction)
                fail(1, QStringLiteral("a Sub has no result type"));
            m->result = typeRef();
        } else if (m->isFunction) {
            fail(1, QStringLiteral("a Function needs a result type"));
        }
        if (peek().is("handles")) {
            take();
            m->handlesLine = line();
            m->handles = ident();
        }
        if (peek().is("implements")) {
            take();
            m->implementsLine = line();
            m->implements = ident();
            expect(".");
            m->implements += QLatin1Char('.') + ident();
        }
        endOfStatement();
        if (bodyless)
            return m;
        nest_.push_back(m->isFunction ? QStringLiteral("function") : QStringLiteral("sub"));
        m->body = block(m->line, 1, {"end", "exception"});
        if (accept("exception")) {
            m->hasException = true;
            if (!atEnd()) {
                m->exceptionVar = ident();
                if (accept("as"))
                    m->exceptionType = typeRef();
            }
            endOfStatement();
            m->exceptionBody = block(m->line, 1, {"end"});
        }
        nest_.pop_back();
        m->endLine = line();
        expect("end");
        if (!(m->isFunction ? accept("function") : accept("sub")))
            fail(1, m->isFunction ? QStringLiteral("End Function expected") : QStringLiteral("End Sub expected"));
        endOfStatement();
        return m;
    }

    Param param(const Method& m) {
        Param p;
        p.line = line();
        for (;;) {
            auto option = [&](const char* name, bool& flag) {
                if (!peek().is(name))
                    return false;
                if (flag)
                    fail(75, QString::fromLatin1(name));
                take();
                flag = true;
                return true;
            };
            bool byVal = false;
            if (option("byref", p.byRef) || option("byval", byVal) || option("optional", p.optional)
                || option("paramarray", p.paramArray))
                continue;
            if (peek().is("assigns") || peek().is("extends"))
                fail(1, QStringLiteral("%1 parameters are not supported").arg(peek().text));
            if (byVal && p.byRef)
                fail(74);
            break;
        }
        if (p.paramArray && p.byRef)
            fail(74);
        for (const Param& q : m.params) {
            if (q.paramArray)
                fail(p.paramArray ? 84 : 82);
        }
        p.name = ident();
        int extraDims = 0;
        if (accept("(")) {
            extraDims = 1;
            while (accept(","))
                ++extraDims;
            expect(")");
        }
        expect("as");
        p.type = typeRef();
        p.type.dims += extraDims;
        if (p.paramArray && p.type.dims > 0)
            fail(85);
        if (accept("=")) {
            if (p.byRef)
                fail(76);
            if (p.paramArray)
                fail(77);
            p.defaultValue = expr();
            p.optional = true;
        }
        return p;
    }

    // --- blocks ----------------------------------------------------------------
    static int missingEnd(const QString& what) {
        if (what == QLatin1String("if")) return 95;
        if (what == QLatin1String("select")) return 96;
        if (what == QLatin1String("for")) return 97;
        if (what == QLatin1String("while")) return 98;
        if (what == QLatin1String("try")) return 99;
        if (what == QLatin1String("do")) return 100;
        return 1;
    }

    bool atTerminator(std::initializer_list<const char*> ends) const {
        for (const char* e : ends)
            if (peek().is(e))
                return true;
        return false;
    }

    // Statements up to (not including) a line that starts with one of `ends`.
    // Reaching the end of the text, or a Sub/Function, means the block was never
    // closed: `missing` is the error number, reported at the opening line.
    Block block(int openLine, int missing, std::initializer_list<const char*> ends) {
        Deeper guard(this);
        Block b;
        for (;;) {
            skipEols();
            if (peek().kind == Tok::Eof || peek().is("sub") || peek().is("function"))
                compileError(missing, openLine);
            if (atTerminator(ends))
                return b;
            skipModifiers();
            b.push_back(statement());
        }
    }

    void endOf(const char* what, int openLine) {
        // "End If" / "EndIf", "End Select", ...
        if (peek().is("endif") && QLatin1String(what) == QLatin1String("if")) {
            take();
            endOfStatement();
            return;
        }
        if (!accept("end"))
            compileError(missingEnd(QString::fromLatin1(what)), openLine);
        if (!accept(what))
            compileError(missingEnd(QString::fromLatin1(what)), openLine);
        endOfStatement();
    }

    // --- statements ------------------------------------------------------------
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
    static const QHash<QString, StmtFn>& statementWords() {
        static const QHash<QString, StmtFn> t = {
            {QStringLiteral("dim"), &Parser::dim},          {QStringLiteral("var"), &Parser::dim},
            {QStringLiteral("const"), &Parser::constStmt},  {QStringLiteral("redim"), &Parser::redim},
            {QStringLiteral("if"), &Parser::ifStmt},        {QStringLiteral("select"), &Parser::selectStmt},
            {QStringLiteral("for"), &Parser::forStmt},      {QStringLiteral("while"), &Parser::whileStmt},
            {QStringLiteral("do"), &Parser::doStmt},        {QStringLiteral("try"), &Parser::tryStmt},
            {QStringLiteral("exit"), &Parser::jumpStmt},    {QStringLiteral("continue"), &Parser::jumpStmt},
            {QStringLiteral("return"), &Parser::returnStmt}, {QStringLiteral("raise"), &Parser::raiseStmt},
            {QStringLiteral("declare"), &Parser::declareStmt}, {QStringLiteral("event"), &Parser::eventOutside},
        };
        return t;
    }
    static const QHash<QString, Misplaced>& misplacedWords() {
        static const QHash<QString, Misplaced> t = [] {
            QHash<QString, Misplaced> m;
            for (const char* w : {"interface", "delegate", "structure", "module", "goto", "class", "enum",
                                  "namespace", "property", "addressof", "inherits", "implements", "with",
                                  "handles", "lib", "soft", "break"})
                m.insert(QLatin1String(w), Misplaced::Unsupported);
            for (const char* w : {"end", "else", "elseif", "next", "wend", "loop", "case", "catch", "finally",
                                  "endif"})
                m.insert(QLatin1String(w), Misplaced::Closer);
            return m;
        }();
        return t;
    }

    StmtP statement() {
        const Token& t = peek();
        if (t.kind == Tok::Ident) {
            if (const auto it = statementWords().constFind(t.key); it != statementWords().constEnd())
                return (this->*it.value())();
            if (t.key == QLatin1String("call")) {
                take();
                if (atEnd())
                    fail(89);
            }
            const Token& w = peek();
            if (const auto it = misplacedWords().constFind(w.key); w.kind == Tok::Ident && it != misplacedWords().constEnd()) {
                if (it.value() == Misplaced::Unsupported)
                    fail(1, QStringLiteral("'%1' is not supported in scripts").arg(w.text));
                fail(1, QStringLiteral("'%1' without its opening statement").arg(w.text));
            }
        }
        return simpleStatement();
    }

    StmtP jumpStmt() { return exitStmt(); }
    StmtP returnStmt() {
        auto s = make(Stmt::Return, take().line);
        if (!atEnd())
            s->value = expr();
        endOfStatement();
        return s;
    }
    StmtP raiseStmt() {
        auto s = make(Stmt::Raise, take().line);
        if (atEnd())
            fail(35);
        s->value = expr();
        endOfStatement();
        return s;
    }
    StmtP declareStmt() { fail(132); }
    StmtP eventOutside() { fail(30); }

    // Assignment or call.
    StmtP simpleStatement() {
        const int ln = line();
        if (peek().kind != Tok::Ident && !peek().is("("))
            fail(1);
        // Parse the callee chain, remembering where its last "(" began so that
        // "Print (a + b) * 2" can be read again as a call without parentheses.
        ExprP target = primary();
        size_t lastParen = 0;
        for (;;) {
            if (peek().is(".")) {
                take();
                auto m = std::make_unique<Expr>();
                m->kind = Expr::Member;
                m->line = line();
                m->text = memberName();
                m->lhs = std::move(target);
                target = std::move(m);
                lastParen = 0;
            } else if (peek().is("(")) {
                lastParen = p_;
                target = callSuffix(std::move(target));
            } else {
                break;
            }
        }
        const Token& n = peek();
        if (n.is("=") || n.is("+=") || n.is("-=") || n.is("*=") || n.is("/=")) {
            auto s = make(Stmt::Assign, ln);
            s->op = take().key;
            s->target = std::move(target);
            s->value = expr();
            endOfStatement();
            return s;
        }
        auto s = make(Stmt::CallStmt, ln);
        if (atEnd()) {
            if (target->kind == Expr::Call) {
                s->target = std::move(target->lhs);
                s->args = std::move(target->args);
                s->op = QStringLiteral("()");
            } else {
                s->target = std::move(target);
            }
            endOfStatement();
            return s;
        }
        if (lastParen != 0 && target->kind == Expr::Call) {
            // Read again from the "(" as an argument list without parentheses.
            s->target = std::move(target->lhs);
            p_ = lastParen;
        } else if (target->kind == Expr::Name || target->kind == Expr::Member) {
            s->target = std::move(target);
        } else {
            fail(1);
        }
        if (peek().is(")"))
            fail(102);
        do {
            if (peek().is(","))
                s->args.push_back(nullptr);
            else
                s->args.push_back(expr());
        } while (accept(","));
        endOfStatement();
        return s;
    }

    StmtP dim() {
        const int ln = line();
        take();
        StmtP first;
        std::vector<StmtP> extra;
        std::vector<DimName> pending;
        auto flush = [&](StmtP s) {
            if (!first)
                first = std::move(s);
            else
                extra.push_back(std::move(s));
        };
        for (;;) {
            DimName n;
            n.line = line();
            n.name = ident();
            if (accept("(")) {
                if (accept(")")) {
                    n.dims = 1;
                } else if (peek().is(",")) {
                    n.dims = 1;
                    while (accept(","))
                        ++n.dims;
                    expect(")");
                } else {
                    do {
                        n.bounds.push_back(expr());
                    } while (accept(","));
                    n.dims = int(n.bounds.size());
                    expect(")");
                }
            }
            pending.push_back(std::move(n));
            if (accept("as")) {
                auto s = make(Stmt::Dim, ln);
                if (accept("new")) {
                    if (pending.size() > 1)
                        fail(125);
                    s->asNew = true;
                    // The class name; a "(" after it opens the constructor's arguments.
                    s->type.line = line();
                    s->type.name = ident();
                    while (accept("."))
                        s->type.name += QLatin1Char('.') + ident();
                } else {
                    s->type = typeRef();
                }
                if (s->asNew && accept("(")) {
                    if (!accept(")")) {
                        do {
                            s->newArgs.push_back(expr());
                        } while (accept(","));
                        expect(")");
                    }
                }
                if (accept("=")) {
                    if (pending.size() > 1)
                        fail(1, QStringLiteral("one initial value for several variables"));
                    s->init = expr();
                }
                s->names = std::move(pending);
                pending.clear();
                flush(std::move(s));
            } else if (peek().is("=")) {
                take();
                auto s = make(Stmt::Dim, ln);
                s->init = expr();
                s->names = std::move(pending);
                pending.clear();
                if (s->names.size() > 1)
                    fail(1, QStringLiteral("one initial value for several variables"));
                flush(std::move(s));
            }
            if (!accept(","))
                break;
        }
        if (!pending.empty()) {
            // Names with neither type nor value: only an array of Variant is allowed.
            fail(1, QStringLiteral("'As' and a type expected"));
        }
        endOfStatement();
        if (extra.empty())
            return first;
        // Several groups: an If-less block is not available, so chain them in a
        // one-branch If on True.
        auto wrap = make(Stmt::If, ln);
        auto t = std::make_unique<Expr>();
        t->kind = Expr::BoolLit;
        t->ival = 1;
        t->line = ln;
        wrap->conds.push_back(std::move(t));
        Block b;
        b.push_back(std::move(first));
        for (auto& e : extra)
            b.push_back(std::move(e));
        wrap->blocks.push_back(std::move(b));
        wrap->op = QStringLiteral("dims");  // marks a declaration group: no new scope
        return wrap;
    }

    std::unique_ptr<ClassDecl> classDecl() {
        auto c = std::make_unique<ClassDecl>();
        c->line = line();
        take();
        c->name = ident();
        endOfStatement();
        for (;;) {
            skipEols();
            // Modifiers: Shared makes a member the class's own; Global has no
            // meaning inside a class.
            bool shared = false;
            Access access = Access::Public;
            while (peek().is("private") || peek().is("public") || peek().is("protected")
                   || peek().is("global") || peek().is("shared") || peek().is("static")) {
                if (peek().is("global"))
                    fail(122);
                if (peek().is("shared"))
                    shared = true;
                if (peek().is("private"))
                    access = Access::Private;
                else if (peek().is("protected"))
                    access = Access::Protected;
                else if (peek().is("public"))
                    access = Access::Public;
                take();
            }
            if (peek().kind == Tok::Eof)
                compileError(1, c->line, QStringLiteral("End Class expected"));
            if (peek().is("end") && peek(1).is("class")) {
                if (shared)
                    fail(1);
                take();
                take();
                endOfStatement();
                return c;
            }
            if (peek().is("inherits")) {
                take();
                if (!c->parent.isEmpty())
                    fail(25);
                c->parentLine = line();
                c->parent = ident();
                endOfStatement();
            } else if (peek().is("implements")) {
                take();
                nameList(c->interfaces);
                endOfStatement();
            } else if (peek().is("sub") || peek().is("function")) {
                c->methods.push_back(method());
                c->methods.back()->shared = shared;
                c->methods.back()->access = access;
            } else if (peek().is("event")) {
                c->methods.push_back(eventDecl());
            } else if (peek().is("property")) {
                c->properties.push_back(propertyDecl(shared));
                c->properties.back()->access = access;
            } else if (peek().is("dim") || peek().is("var")) {
                c->fields.push_back(dim());
                markField(*c->fields.back(), shared, access);
            } else if (peek().kind == Tok::Ident && peek(1).is("as")) {
                // A property declared as "name As Type [= value]".
                Token dimTok = peek();
                dimTok.key = QStringLiteral("dim");
                dimTok.text = QStringLiteral("Dim");
                t_.insert(t_.begin() + std::ptrdiff_t(p_), dimTok);
                c->fields.push_back(dim());
                markField(*c->fields.back(), shared, access);
            } else {
                fail(1, QStringLiteral("a field, a method or End Class expected"));
            }
        }
    }

    // Name[, Name…] after Implements or Aggregates.
    void nameList(std::vector<NameRef>& out) {
        do {
            NameRef n;
            n.line = line();
            n.name = ident();
            out.push_back(n);
        } while (accept(","));
    }

    // Interface Name [Aggregates Other, …], then the first lines of its
    // methods (no bodies, no End Sub), then End Interface.
    std::unique_ptr<ClassDecl> interfaceDecl() {
        auto c = std::make_unique<ClassDecl>();
        c->line = line();
        c->isInterface = true;
        take();
        c->name = ident();
        if (accept("aggregates"))
            nameList(c->interfaces);
        endOfStatement();
        while (!closes("interface", c->line)) {
            skipModifiers();
            if (!peek().is("sub") && !peek().is("function"))
                fail(1, QStringLiteral("an interface holds only the first lines of methods"));
            auto m = method(true);
            if (!m->handles.isEmpty() || !m->implements.isEmpty())
                fail(1);
            c->methods.push_back(std::move(m));
        }
        return c;
    }

    // The next line of a declaration block that runs to "End <what>": true
    // (and the closing line read) when it is that end.
    bool closes(const char* what, int openLine) {
        skipEols();
        if (peek().kind == Tok::Eof)
            compileError(1, openLine, QStringLiteral("End %1 expected").arg(QLatin1String(what)));
        if (!peek().is("end") || !peek(1).is(what))
            return false;
        take();
        take();
        endOfStatement();
        return true;
    }

    static void markField(Stmt& s, bool shared, Access access) {
        s.shared = shared;
        s.access = access;
        if (s.kind == Stmt::If)  // several declarations on one line
            for (auto& d : s.blocks[0]) {
                d->shared = shared;
                d->access = access;
            }
    }

    // Event Name[(params)] [As Type]: a hook that subclasses fill with a
    // handler; raising an event nobody handles does nothing (a Function
    // event gives its type's initial value).
    std::unique_ptr<Method> eventDecl() {
        auto m = std::make_unique<Method>();
        m->line = line();
        take();
        m->name = ident();
        m->isEvent = true;
        paramList(*m);
        if (accept("as")) {
            m->isFunction = true;
            m->result = typeRef();
        }
        m->endLine = m->line;
        endOfStatement();
        return m;
    }

    // Property Name As Type, then Get … End Get and/or Set[(v As Type)] …
    // End Set, then End Property. A Set without a parameter names it "value".
    std::unique_ptr<Property> propertyDecl(bool shared) {
        auto pr = std::make_unique<Property>();
        pr->line = line();
        pr->shared = shared;
        take();
        pr->name = ident();
        expect("as");
        pr->type = typeRef();
        endOfStatement();
        while (!closes("property", pr->line)) {
            if (peek().kind != Tok::Ident || !(peek().is("get") || peek().is("set")))
                fail(91, peek().text);
            const bool isGet = peek().is("get");
            if ((isGet && pr->get) || (!isGet && pr->set))
                fail(128, pr->name);
            auto m = std::make_unique<Method>();
            m->line = line();
            const QString kind = take().text;
            m->name = pr->name;
            m->shared = shared;
            m->isFunction = isGet;
            if (isGet) {
                m->result = pr->type;
                if (accept("(") && !accept(")"))
                    fail(6);
            } else {
                if (accept("(")) {
                    m->params.push_back(param(*m));
                    expect(")");
                } else {
                    Param v;
                    v.name = QStringLiteral("value");
                    v.line = m->line;
                    v.type = pr->type;
                    m->params.push_back(std::move(v));
                }
            }
            endOfStatement();
            nest_.push_back(isGet ? QStringLiteral("function") : QStringLiteral("sub"));
            m->body = block(m->line, 1, {"end"});
            nest_.pop_back();
            m->endLine = line();
            take();  // end
            if (!peek().is(isGet ? "get" : "set"))
                fail(92, QStringLiteral("%1 / %2").arg(kind, peek().text));
            take();
            endOfStatement();
            (isGet ? pr->get : pr->set) = std::move(m);
        }
        return pr;
    }

    std::unique_ptr<Enum> enumDecl() {
        auto e = std::make_unique<Enum>();
        e->line = line();
        take();
        e->name = ident();
        if (accept("as"))
            e->type = typeRef();
        endOfStatement();
        for (;;) {
            skipEols();
            if (peek().kind == Tok::Eof)
                compileError(1, e->line, QStringLiteral("End Enum expected"));
            if (peek().is("end")) {
                take();
                if (!accept("enum"))
                    fail(1, QStringLiteral("End Enum expected"));
                endOfStatement();
                return e;
            }
            EnumMember m;
            m.line = line();
            m.name = ident();
            if (accept("="))
                m.value = expr();
            endOfStatement();
            e->members.push_back(std::move(m));
        }
    }

    StmtP constStmt() {
        auto s = make(Stmt::Const, line());
        take();
        DimName n;
        n.line = line();
        n.name = ident();
        s->names.push_back(std::move(n));
        if (accept("as"))
            s->type = typeRef();
        if (!accept("="))
            fail(88);
        s->init = expr();
        endOfStatement();
        return s;
    }

    StmtP redim() {
        auto s = make(Stmt::ReDim, line());
        take();
        ExprP e = postfix();
        if (e->kind != Expr::Call)
            fail(1, QStringLiteral("ReDim needs the new bounds"));
        s->target = std::move(e->lhs);
        s->args = std::move(e->args);
        endOfStatement();
        return s;
    }

    StmtP ifStmt() {
        const int ln = line();
        take();
        auto s = make(Stmt::If, ln);
        if (peek().is("then") || atEnd())
            fail(72);
        s->conds.push_back(expr());
        if (!accept("then"))
            fail(86);
        if (!atEnd()) {
            // Single-line If: If c Then stmt [Else stmt]
            Block b;
            b.push_back(inlineStatement());
            s->blocks.push_back(std::move(b));
            if (accept("else")) {
                Block e;
                e.push_back(inlineStatement());
                s->blocks.push_back(std::move(e));
            }
            endOfStatement();
            return s;
        }
        endOfStatement();
        s->blocks.push_back(block(ln, 95, {"elseif", "else", "end", "endif"}));
        for (;;) {
            if (peek().is("elseif")) {
                take();
                if (peek().is("then") || atEnd())
                    fail(147);
                s->conds.push_back(expr());
                if (!accept("then"))
                    fail(86);
                endOfStatement();
                s->blocks.push_back(block(ln, 95, {"elseif", "else", "end", "endif"}));
            } else if (peek().is("else")) {
                take();
                if (peek().is("if")) {  // "Else If" on one line is ElseIf
                    take();
                    s->conds.push_back(expr());
                    if (!accept("then"))
                        fail(86);
                    endOfStatement();
                    s->blocks.push_back(block(ln, 95, {"elseif", "else", "end", "endif"}));
                    continue;
                }
                endOfStatement();
                s->blocks.push_back(block(ln, 95, {"end", "endif"}));
                if (peek().is("else") || peek().is("elseif"))
                    fail(1, QStringLiteral("nothing may follow the Else block"));
                break;
            } else {
                break;
            }
        }
        endOf("if", ln);
        return s;
    }

    // A statement inside a single-line If: stops before "Else" and the line end.
    StmtP inlineStatement() {
        const Token& t = peek();
        const int ln = t.line;
        if (t.is("return")) {
            take();
            auto s = make(Stmt::Return, ln);
            if (!atEnd() && !peek().is("else"))
                s->value = expr();
            return s;
        }
        if (t.is("exit") || t.is("continue"))
            return exitStmt(false);
        if (t.is("raise")) {
            take();
            auto s = make(Stmt::Raise, ln);
            s->value = expr();
            return s;
        }
        // assignment or call, ending at Else or the line end
        ExprP target = postfix();
        if (peek().is("=") || peek().is("+=") || peek().is("-=") || peek().is("*=") || peek().is("/=")) {
            auto s = make(Stmt::Assign, ln);
            s->op = take().key;
            s->target = std::move(target);
            s->value = expr();
            return s;
        }
        auto s = make(Stmt::CallStmt, ln);
        if (atEnd() || peek().is("else")) {
            if (target->kind == Expr::Call) {
                s->target = std::move(target->lhs);
                s->args = std::move(target->args);
                s->op = QStringLiteral("()");
            } else {
                s->target = std::move(target);
            }
            return s;
        }
        s->target = std::move(target);
        do {
            s->args.push_back(expr());
        } while (accept(","));
        return s;
    }

    StmtP selectStmt() {
        const int ln = line();
        take();
        if (!accept("case"))
            fail(1, QStringLiteral("Select Case expected"));
        auto s = make(Stmt::Select, ln);
        s->value = expr();
        endOfStatement();
        skipEols();
        bool seenElse = false;
        while (peek().is("case")) {
            CaseClause c;
            c.line = line();
            take();
            if (seenElse)
                fail(90);
            if (accept("else")) {
                seenElse = true;
            } else {
                do {
                    CaseItem it;
                    if (accept("is")) {
                        it.kind = CaseItem::Is;
                        if (!(peek().is("=") || peek().is("<>") || peek().is("<") || peek().is(">")
                              || peek().is("<=") || peek().is(">=")))
                            fail(1, QStringLiteral("comparison expected after Is"));
                        it.op = take().key;
                        it.a = expr();
                    } else {
                        it.a = expr();
                        if (accept("to")) {
                            it.kind = CaseItem::Range;
                            it.b = expr();
                        }
                    }
                    c.items.push_back(std::move(it));
                } while (accept(","));
            }
            endOfStatement();
            c.body = block(ln, 96, {"case", "end"});
            s->cases.push_back(std::move(c));
        }
        endOf("select", ln);
        return s;
    }

    StmtP forStmt() {
        const int ln = line();
        take();
        if (accept("each")) {
            auto s = make(Stmt::ForEach, ln);
            s->varLine = line();
            s->var = ident();
            if (accept("as"))
                s->varType = typeRef();
            if (!accept("in"))
                fail(157);
            s->value = expr();
            endOfStatement();
            nest_.push_back(QStringLiteral("for"));
            s->body = block(ln, 97, {"next"});
            nest_.pop_back();
            take();
            if (!atEnd()) {
                const Token& v = take();
                if (v.key != s->var.toLower())
                    compileError(47, v.line);
            }
            endOfStatement();
            return s;
        }
        auto s = make(Stmt::For, ln);
        s->varLine = line();
        s->var = ident();
        if (accept("as"))
            s->varType = typeRef();
        if (!accept("="))
            fail(157);
        s->value = expr();
        if (accept("downto"))
            s->downTo = true;
        else if (!accept("to"))
            fail(157);
        s->limit = expr();
        if (accept("step"))
            s->step = expr();
        endOfStatement();
        nest_.push_back(QStringLiteral("for"));
        s->body = block(ln, 97, {"next"});
        nest_.pop_back();
        take();
        if (!atEnd()) {
            const Token& v = take();
            if (v.key != s->var.toLower())
                compileError(47, v.line, v.text);
        }
        endOfStatement();
        return s;
    }

    StmtP whileStmt() {
        const int ln = line();
        take();
        auto s = make(Stmt::While, ln);
        if (atEnd())
            fail(1, QStringLiteral("While needs a condition"));
        s->cond = expr();
        endOfStatement();
        nest_.push_back(QStringLiteral("while"));
        s->body = block(ln, 98, {"wend"});
        nest_.pop_back();
        take();
        endOfStatement();
        return s;
    }

    StmtP doStmt() {
        const int ln = line();
        take();
        auto s = make(Stmt::Do, ln);
        if (peek().is("while") || peek().is("until")) {
            s->untilCond = take().is("until");
            s->cond = expr();
        }
        endOfStatement();
        nest_.push_back(QStringLiteral("do"));
        s->body = block(ln, 100, {"loop"});
        nest_.pop_back();
        take();
        if (peek().is("while") || peek().is("until")) {
            if (s->cond)
                fail(1, QStringLiteral("a Do loop has one condition"));
            s->untilCond = take().is("until");
            s->cond = expr();
            s->condAtTop = false;
        }
        endOfStatement();
        return s;
    }

    StmtP tryStmt() {
        const int ln = line();
        take();
        auto s = make(Stmt::Try, ln);
        endOfStatement();
        s->body = block(ln, 99, {"catch", "finally", "end"});
        while (peek().is("catch")) {
            CatchClause c;
            c.line = line();
            take();
            if (!atEnd()) {
                c.var = ident();
                if (accept("as"))
                    c.type = typeRef();
            }
            endOfStatement();
            c.body = block(ln, 99, {"catch", "finally", "end"});
            s->catches.push_back(std::move(c));
        }
        if (accept("finally")) {
            s->hasFinally = true;
            endOfStatement();
            s->finallyBody = block(ln, 99, {"end"});
        }
        endOf("try", ln);
        return s;
    }

    StmtP exitStmt(bool toEnd = true) {
        const int ln = line();
        const bool isExit = take().is("exit");
        auto s = make(isExit ? Stmt::Exit : Stmt::Continue, ln);
        if (peek().is("for") || peek().is("while") || peek().is("do") || peek().is("sub")
            || peek().is("function")) {
            s->what = take().key;
            if (s->what == QLatin1String("for") && peek().kind == Tok::Ident && !peek().is("else"))
                take();  // Exit For i
        }
        const QString what = s->what;
        bool found = false;
        for (auto it = nest_.rbegin(); it != nest_.rend(); ++it) {
            if (*it == QLatin1String("sub") || *it == QLatin1String("function")) {
                found = isExit && (what.isEmpty() || what == *it);  // a bare Exit leaves the method
                break;
            }
            if (what.isEmpty() || what == *it) {
                found = true;
                break;
            }
        }
        if (nest_.empty() && isExit && (what.isEmpty() || what == QLatin1String("sub")))
            found = true;  // Exit in the main body ends the script
        if (!found) {
            if (!isExit && what.isEmpty())
                compileError(103, ln);
            compileError(104, ln, QStringLiteral("%1 %2").arg(what.isEmpty() ? QStringLiteral("loop") : what,
                                                            isExit ? QStringLiteral("exit") : QStringLiteral("continue")));
        }
        if (toEnd)
            endOfStatement();
        return s;
    }

    // --- expressions -----------------------------------------------------------
    ExprP node(Expr::Kind k, int ln) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->line = ln;
        return e;
    }
    ExprP binary(QString op, ExprP a, ExprP b, int ln) {
        auto e = node(Expr::Binary, ln);
        e->text = std::move(op);
        e->lhs = std::move(a);
        e->rhs = std::move(b);
        return e;
    }

public:
    ExprP expr() {
        Deeper guard(this);
        ExprP e = andExpr();
        while (peek().is("or") || peek().is("xor")) {
            const int ln = line();
            QString op = take().key;
            e = binary(op, std::move(e), andExpr(), ln);
        }
        return e;
    }

private:
    ExprP andExpr() {
        ExprP e = notExpr();
        while (peek().is("and")) {
            const int ln = line();
            take();
            e = binary(QStringLiteral("and"), std::move(e), notExpr(), ln);
        }
        return e;
    }
    ExprP notExpr() {
        Deeper guard(this);
        if (peek().is("not")) {
            const int ln = line();
            take();
            auto e = node(Expr::Unary, ln);
            e->text = QStringLiteral("not");
            e->lhs = notExpr();
            return e;
        }
        return compare();
    }
    ExprP compare() {
        ExprP e = additive();
        for (;;) {
            const Token& t = peek();
            if (t.is("=") || t.is("<>") || t.is("<") || t.is(">") || t.is("<=") || t.is(">=")
                || t.is("is")) {
                const int ln = line();
                QString op = take().key;
                e = binary(op, std::move(e), additive(), ln);
            } else if (t.is("isa")) {
                const int ln = line();
                take();
                auto r = node(Expr::Name, line());
                r->text = typeRef().name;
                e = binary(QStringLiteral("isa"), std::move(e), std::move(r), ln);
            } else {
                return e;
            }
        }
    }
    ExprP additive() {
        ExprP e = multiplicative();
        while (peek().is("+") || peek().is("-") || peek().is("&")) {
            const int ln = line();
            QString op = take().key;
            if (op == QLatin1String("&"))
                op = QStringLiteral("+");
            e = binary(op, std::move(e), multiplicative(), ln);
        }
        return e;
    }
    ExprP multiplicative() {
        ExprP e = unary();
        while (peek().is("*") || peek().is("/") || peek().is("\\") || peek().is("mod")) {
            const int ln = line();
            QString op = take().key;
            e = binary(op, std::move(e), unary(), ln);
        }
        return e;
    }
    ExprP unary() {
        Deeper guard(this);
        if (peek().is("-") || peek().is("+")) {
            const int ln = line();
            const bool neg = take().is("-");
            ExprP operand = unary();
            if (!neg)
                return operand;
            auto e = node(Expr::Unary, ln);
            e->text = QStringLiteral("-");
            e->lhs = std::move(operand);
            return e;
        }
        return power();
    }
    ExprP power() {
        ExprP e = postfix();
        while (peek().is("^")) {
            const int ln = line();
            take();
            ExprP r;
            if (peek().is("-") || peek().is("+")) {
                r = unary();
            } else {
                r = postfix();
            }
            e = binary(QStringLiteral("^"), std::move(e), std::move(r), ln);
        }
        return e;
    }
    QString memberName() {
        if (peek().kind != Tok::Ident)
            fail(1, QStringLiteral("member name expected"));
        return take().text;  // keywords are allowed after a point
    }
    ExprP callSuffix(ExprP target) {
        auto c = node(Expr::Call, line());
        take();  // (
        c->hasParens = true;
        c->lhs = std::move(target);
        if (!accept(")")) {
            do {
                if (peek().is(",") || peek().is(")"))
                    c->args.push_back(nullptr);
                else
                    c->args.push_back(expr());
            } while (accept(","));
            expect(")");
        }
        return c;
    }
    ExprP postfix() {
        ExprP e = primary();
        for (;;) {
            if (peek().is(".")) {
                take();
                auto m = node(Expr::Member, line());
                m->text = memberName();
                m->lhs = std::move(e);
                e = std::move(m);
            } else if (peek().is("(")) {
                e = callSuffix(std::move(e));
            } else {
                return e;
            }
        }
    }
    ExprP primary() {
        const Token& t = peek();
        const int ln = t.line;
        switch (t.kind) {
        case Tok::Int: {
            auto e = node(Expr::IntLit, ln);
            e->ival = take().ival;
            return e;
        }
        case Tok::Real: {
            auto e = node(Expr::RealLit, ln);
            e->dval = take().dval;
            return e;
        }
        case Tok::Str: {
            auto e = node(Expr::StrLit, ln);
            e->text = take().text;
            return e;
        }
        case Tok::Color: {
            auto e = node(Expr::ColorLit, ln);
            e->ival = take().ival;
            return e;
        }
        case Tok::Op:
            if (t.is("(")) {
                take();
                ExprP e = expr();
                expect(")");
                return e;
            }
            if (t.is(")"))
                fail(102);
            if (t.is(":"))
                fail(155);
            fail(1, QStringLiteral("unexpected '%1'").arg(t.text));
        case Tok::Eol:
        case Tok::Eof:
            fail(1, QStringLiteral("expression expected"));
        case Tok::Ident:
            break;
        }
        if (t.is("true") || t.is("false")) {
            auto e = node(Expr::BoolLit, ln);
            e->ival = take().is("true") ? 1 : 0;
            return e;
        }
        if (t.is("nil")) {
            take();
            return node(Expr::NilLit, ln);
        }
        if (t.is("me") || t.is("self")) {
            auto e = node(Expr::Self, ln);
            e->text = take().key;  // the compiler refuses it outside a class
            return e;
        }
        if (t.is("super")) {
            auto e = node(Expr::Self, ln);
            e->text = take().key;  // only Super.Member means something
            return e;
        }
        if (t.is("raiseevent")) {
            take();
            auto e = node(Expr::RaiseEvent, ln);
            e->text = ident();
            if (peek().is("(")) {
                ExprP c = callSuffix(node(Expr::Name, ln));
                e->args = std::move(c->args);
                e->hasParens = true;
            }
            return e;
        }
        if (t.is("if")) {
            take();
            if (!peek().is("("))
                fail(1, QStringLiteral("If( expected"));
            ExprP c = callSuffix(node(Expr::Name, ln));
            auto e = node(Expr::IfExpr, ln);
            if (c->args.size() != 3)
                fail(c->args.size() < 3 ? 7 : 6);
            e->args = std::move(c->args);
            for (auto& a : e->args)
                if (!a)
                    fail(1);
            return e;
        }
        if (t.is("new")) {
            take();
            auto e = node(Expr::New, ln);
            e->text = ident();
            while (accept("."))
                e->text += QLatin1Char('.') + ident();
            if (peek().is("(")) {
                ExprP c = callSuffix(node(Expr::Name, ln));
                e->args = std::move(c->args);
                e->hasParens = true;
            }
            return e;
        }
        if (t.is("addressof") || t.is("gettypeinfo"))
            fail(t.is("gettypeinfo") ? 156 : 1);
        if (isReserved(t.key))
            fail(1, QStringLiteral("unexpected '%1'").arg(t.text));
        auto e = node(Expr::Name, ln);
        e->text = take().text;
        return e;
    }
};

} // namespace

std::unique_ptr<Program> parse(const QString& source) {
    Parser p(tokenize(source));
    return p.program();
}

} // namespace fw::script
