// Simple statements: assignments and calls, Dim, Const, ReDim, Return,
// Raise, Exit and Continue.
#include "framework/script/Parser.h"

namespace fw::script::parser {

// Words that open a statement and the methods that read them. The table is built on the first
// call, and its lower-case entries are matched against a token's `key`, not its `text`.
const QHash<QString, Parser::StmtFn>& Parser::statementWords() {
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

// Words that cannot begin a statement, in two groups that lead to different messages: those
// scripts do not support, and those that only close or continue a block opened earlier.
const QHash<QString, Parser::Misplaced>& Parser::misplacedWords() {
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

// Looks for a statement word first, then skips an optional Call, then refuses misplaced words.
// Anything else must be an assignment or a call.
StmtP Parser::statement() {
    const Token& t = peek();
    if (t.kind == Tok::Ident) {
        // The word itself is not taken here, so every method in the table must take its own
        // keyword.
        if (const auto it = statementWords().constFind(t.key); it != statementWords().constEnd())
            return (this->*it.value())();
        // Call adds nothing to the result: "Call Foo(1)" is read just like "Foo(1)". The word
        // alone is an error.
        if (t.key == QLatin1String("call")) {
            take();
            if (atEnd())
                fail(Err::IllegalCall);
        }
        // Peeked afresh, because after Call the word to check is the one that follows it.
        const Token& w = peek();
        if (const auto it = misplacedWords().constFind(w.key); w.kind == Tok::Ident && it != misplacedWords().constEnd()) {
            if (it.value() == Misplaced::Unsupported)
                fail(Err::Syntax, QStringLiteral("'%1' is not supported in scripts").arg(w.text));
            fail(Err::Syntax, QStringLiteral("'%1' without its opening statement").arg(w.text));
        }
    }
    return simpleStatement();
}

StmtP Parser::returnStmt() {
    auto s = make(Stmt::Return, take().line);
    // A bare Return leaves the value null. Whether the enclosing method needs a value is not
    // checked here.
    if (!atEnd())
        s->value = expr();
    endOfStatement();
    return s;
}

StmtP Parser::raiseStmt() {
    auto s = make(Stmt::Raise, take().line);
    if (atEnd())
        fail(Err::ExceptionRequired);
    s->value = expr();
    endOfStatement();
    return s;
}

// Assignment or call.
StmtP Parser::simpleStatement() {
    const int ln = line();
    if (peek().kind != Tok::Ident && !peek().is("("))
        fail(Err::Syntax);
    // Parse the callee chain, remembering where its last "(" began so that
    // "Print (a + b) * 2" can be read again as a call without parentheses.
    ExprP target = primary();
    // Token position of the "(" that opens the last suffix, or 0 if the chain does not end in one.
    // 0 can never be a real position, since primary() has taken at least one token before it.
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
            // A member after the parentheses makes them part of the callee: in "a(1).b 2" the
            // "(1)" must not be read again as the argument list.
            lastParen = 0;
        } else if (peek().is("(")) {
            lastParen = p_;
            target = callSuffix(std::move(target));
        } else {
            break;
        }
    }
    const Token& n = peek();
    // Tested before anything is read as an argument, so "a(1) = 2" is an assignment and not a call
    // with a comparison. A combined operator such as "+=" is kept in `op` and not expanded here.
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
        // "Foo(1, 2)" is taken apart into its callee and arguments, with "()" in `op` to record
        // the parentheses. A plain "Foo" leaves `op` unset and has no arguments.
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
        // In "Print (a + b) * 2" the first reading takes "Print(a + b)" and stops at "*". Going
        // back to the "(" lets expr() read "(a + b) * 2" as one argument. The arguments of the
        // first reading are dropped with the old target, so nothing is passed twice.
        p_ = lastParen;
    } else if (target->kind == Expr::Name || target->kind == Expr::Member) {
        s->target = std::move(target);
    } else {
        fail(Err::Syntax);
    }
    if (peek().is(")"))
        fail(Err::TooManyParentheses);
    // At least one argument is present here, as the end of the statement was handled above. One
    // left out before a comma becomes null: "Foo , 2" passes null and then 2.
    do {
        if (peek().is(","))
            s->args.push_back(nullptr);
        else
            s->args.push_back(expr());
    } while (accept(","));
    endOfStatement();
    return s;
}

StmtP Parser::dim() {
    const int ln = line();
    take();
    return dimNames(ln);
}

// The names and types after Dim (or Var), on a declaration that began on line `ln`.
StmtP Parser::dimNames(int ln) {
    // Names collect in `pending` until an As or "=" closes their group. "a, b As Integer, c = 1"
    // gives two Dim statements: one for `a` and `b` with the type, one for `c` with only a value.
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
        // Three forms: "a()" is one dimension without bounds, "a(,)" is two without bounds, and
        // "a(3, 4)" is two with the bounds 3 and 4. In the last form `dims` is always the number
        // of bounds.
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
                // The name just read is already in `pending`, so a size above 1 means that other
                // names share this As New.
                if (pending.size() > 1)
                    fail(Err::SeveralNewObjects);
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
                    fail(Err::Syntax, QStringLiteral("one initial value for several variables"));
                s->init = expr();
            }
            s->names = std::move(pending);
            pending.clear();
            flush(std::move(s));
        } else if (peek().is("=")) {
            // Without As, the type keeps its default state and only the initial value is recorded.
            take();
            auto s = make(Stmt::Dim, ln);
            s->init = expr();
            s->names = std::move(pending);
            pending.clear();
            if (s->names.size() > 1)
                fail(Err::Syntax, QStringLiteral("one initial value for several variables"));
            flush(std::move(s));
        }
        if (!accept(","))
            break;
    }
    if (!pending.empty()) {
        // Names with neither type nor value: only an array of Variant is allowed.
        fail(Err::Syntax, QStringLiteral("'As' and a type expected"));
    }
    endOfStatement();
    // The common case of a single group is returned as a plain Dim; only two or more groups need
    // the wrapper.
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
    // The groups keep their written order. markField() depends on all of them being in this first
    // block, and sets the modifiers of class fields on each one there.
    b.push_back(std::move(first));
    for (auto& e : extra)
        b.push_back(std::move(e));
    wrap->blocks.push_back(std::move(b));
    wrap->op = QStringLiteral("dims");  // marks a declaration group: no new scope
    return wrap;
}

// Declares one name per statement and does not go through dimNames(): the type may be left out,
// but the value may not.
StmtP Parser::constStmt() {
    auto s = make(Stmt::Const, line());
    take();
    DimName n;
    n.line = line();
    n.name = ident();
    s->names.push_back(std::move(n));
    if (accept("as"))
        s->type = typeRef();
    if (!accept("="))
        fail(Err::ConstantValueExpected);
    s->init = expr();
    endOfStatement();
    return s;
}

StmtP Parser::redim() {
    auto s = make(Stmt::ReDim, line());
    take();
    // "ReDim a(10)" looks like a call, so postfix() reads it and the Call node is then split: its
    // left side is the array and its arguments are the new bounds. The array may be a member, as
    // in "ReDim x.items(5)".
    ExprP e = postfix();
    if (e->kind != Expr::Call)
        fail(Err::Syntax, QStringLiteral("ReDim needs the new bounds"));
    s->target = std::move(e->lhs);
    s->args = std::move(e->args);
    endOfStatement();
    return s;
}

// Reads Exit or Continue and checks against nest_ that there is something to leave or repeat. With
// `toEnd` false the end of the statement is left unread for the caller.
StmtP Parser::exitStmt(bool toEnd) {
    const int ln = line();
    const bool isExit = take().is("exit");
    auto s = make(isExit ? Stmt::Exit : Stmt::Continue, ln);
    if (peek().is("for") || peek().is("while") || peek().is("do") || peek().is("sub")
        || peek().is("function")) {
        s->what = take().key;
        // The loop variable may be repeated after For. It is taken but not compared with the
        // loop's own variable. An Else at this point is left alone, since it does not belong to
        // this statement.
        if (s->what == QLatin1String("for") && peek().kind == Tok::Ident && !peek().is("else"))
            take();  // Exit For i
    }
    const QString what = s->what;
    bool found = false;
    // Searches from the innermost block outwards and never past the enclosing method. With
    // "function", "for", "while" on the list, "Exit For" skips the while and finds the for;
    // without a word, the innermost entry is taken.
    for (auto it = nest_.rbegin(); it != nest_.rend(); ++it) {
        if (*it == QLatin1String("sub") || *it == QLatin1String("function")) {
            // Only Exit can act on a method, and a named one must match its kind: "Exit Sub"
            // inside a Function is refused, and so is any Continue that gets this far.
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
        // A bare Continue has its own error. The other cases name the block that was sought, with
        // "loop" standing in when no word was given.
        if (!isExit && what.isEmpty())
            compileError(Err::ContinueOutsideLoop, ln);
        compileError(Err::NoBlockToLeave, ln, QStringLiteral("%1 %2").arg(what.isEmpty() ? QStringLiteral("loop") : what,
                                                        isExit ? QStringLiteral("exit") : QStringLiteral("continue")));
    }
    if (toEnd)
        endOfStatement();
    return s;
}

} // namespace fw::script::parser
