// Statements that hold blocks: If, Select Case, For, While, Do and Try.
#include "framework/script/Parser.h"

namespace fw::script::parser {

// --- blocks ----------------------------------------------------------------
Err Parser::missingEnd(const QString& what) {
    // The words are matched exactly, in lower case, as endOf() receives them from its callers. A
    // word with no entry here gives the general Err::Syntax.
    if (what == QLatin1String("if")) return Err::MissingEndIf;
    if (what == QLatin1String("select")) return Err::MissingEndSelect;
    if (what == QLatin1String("for")) return Err::MissingNext;
    if (what == QLatin1String("while")) return Err::MissingWend;
    if (what == QLatin1String("try")) return Err::MissingEndTry;
    if (what == QLatin1String("do")) return Err::MissingLoop;
    return Err::Syntax;
}

// Only looks at the next token and leaves it unread, so the caller of block() can still see which
// word ended the block and branch on it.
bool Parser::atTerminator(std::initializer_list<const char*> ends) const {
    for (const char* e : ends)
        if (peek().is(e))
            return true;
    return false;
}

// Statements up to (not including) a line that starts with one of `ends`.
// Reaching the end of the text, or a Sub/Function, means the block was never
// closed: `missing` is the error number, reported at the opening line.
Block Parser::block(int openLine, Err missing, std::initializer_list<const char*> ends) {
    Deeper guard(this);
    Block b;
    for (;;) {
        // Line ends are skipped before the tests below, so blank lines are allowed anywhere and a
        // block with nothing in it returns empty.
        skipEols();
        if (peek().kind == Tok::Eof || peek().is("sub") || peek().is("function"))
            compileError(missing, openLine);
        // "end" in the list matches any End line, whichever word follows it. An End Select met
        // inside an open If therefore ends the If's block here, and endOf() then reports
        // MissingEndIf at the line of the If.
        if (atTerminator(ends))
            return b;
        skipModifiers();
        b.push_back(statement());
    }
}

// Reads the closing words and the end of their line. Only If has a joined spelling here; the other
// blocks need "End" and their word as two tokens. Both failures are reported at the opening line,
// not where the parser stopped.
void Parser::endOf(const char* what, int openLine) {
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

StmtP Parser::ifStmt() {
    // Taken before the keyword is read, since every unclosed branch of this If is reported at this
    // line.
    const int ln = line();
    take();
    auto s = make(Stmt::If, ln);
    if (peek().is("then") || atEnd())
        fail(Err::IfWithoutCondition);
    s->conds.push_back(expr());
    if (!accept("then"))
        fail(Err::ThenExpected);
    // Anything after Then on the same line makes this the single-line form: one statement per
    // branch, and no End If is read.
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
    // conds[n] belongs to blocks[n], and an Else adds a block without a condition. If a, ElseIf b,
    // Else thus gives two conditions and three blocks.
    s->blocks.push_back(block(ln, Err::MissingEndIf, {"elseif", "else", "end", "endif"}));
    for (;;) {
        if (peek().is("elseif")) {
            take();
            if (peek().is("then") || atEnd())
                fail(Err::ElseIfWithoutCondition);
            s->conds.push_back(expr());
            if (!accept("then"))
                fail(Err::ThenExpected);
            endOfStatement();
            s->blocks.push_back(block(ln, Err::MissingEndIf, {"elseif", "else", "end", "endif"}));
        } else if (peek().is("else")) {
            take();
            // The branch joins the same chain, so one End If closes it all. An If on the line
            // after Else is instead a nested statement with an End If of its own.
            if (peek().is("if")) {  // "Else If" on one line is ElseIf
                take();
                s->conds.push_back(expr());
                if (!accept("then"))
                    fail(Err::ThenExpected);
                endOfStatement();
                s->blocks.push_back(block(ln, Err::MissingEndIf, {"elseif", "else", "end", "endif"}));
                continue;
            }
            endOfStatement();
            s->blocks.push_back(block(ln, Err::MissingEndIf, {"end", "endif"}));
            if (peek().is("else") || peek().is("elseif"))
                fail(Err::Syntax, QStringLiteral("nothing may follow the Else block"));
            break;
        } else {
            break;
        }
    }
    endOf("if", ln);
    return s;
}

// A statement inside a single-line If: stops before "Else" and the line end.
StmtP Parser::inlineStatement() {
    const Token& t = peek();
    const int ln = t.line;
    if (t.is("return")) {
        take();
        auto s = make(Stmt::Return, ln);
        // The value is optional, and Else has to be ruled out as well as the line end: in "If c
        // Then Return Else ..." it starts the other branch, not an expression.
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
    // The target was read with postfix(), not expr(), so that an "=" after it is still unread and
    // can be taken as the assignment.
    if (peek().is("=") || peek().is("+=") || peek().is("-=") || peek().is("*=") || peek().is("/=")) {
        auto s = make(Stmt::Assign, ln);
        s->op = take().key;
        s->target = std::move(target);
        s->value = expr();
        return s;
    }
    auto s = make(Stmt::CallStmt, ln);
    if (atEnd() || peek().is("else")) {
        // For "Foo(1, 2)" the call node is taken apart: Foo becomes the target, 1 and 2 the
        // arguments, and "()" in op records that parentheses were written. A bare "Foo" is the
        // target as it stands.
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
    // Arguments without parentheses, as in "Foo 1, 2"; at least one is present, as the line end
    // and Else were handled above.
    do {
        s->args.push_back(expr());
    } while (accept(","));
    return s;
}

StmtP Parser::selectStmt() {
    const int ln = line();
    take();
    if (!accept("case"))
        fail(Err::Syntax, QStringLiteral("Select Case expected"));
    auto s = make(Stmt::Select, ln);
    s->value = expr();
    endOfStatement();
    skipEols();
    bool seenElse = false;
    // A Select with no Case is accepted. Any other statement before the first Case skips the loop
    // and makes endOf() report MissingEndSelect.
    while (peek().is("case")) {
        CaseClause c;
        c.line = line();
        take();
        if (seenElse)
            fail(Err::CaseAfterElse);
        // Case Else leaves items empty, while every other clause has at least one item.
        if (accept("else")) {
            seenElse = true;
        } else {
            // "Case 1, 5 To 9, Is > 20" gives three items: the value 1, a Range with a = 5 and b =
            // 9, and an Is with op ">" and a = 20.
            do {
                CaseItem it;
                if (accept("is")) {
                    it.kind = CaseItem::Is;
                    if (!(peek().is("=") || peek().is("<>") || peek().is("<") || peek().is(">")
                          || peek().is("<=") || peek().is(">=")))
                        fail(Err::Syntax, QStringLiteral("comparison expected after Is"));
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
        c.body = block(ln, Err::MissingEndSelect, {"case", "end"});
        s->cases.push_back(std::move(c));
    }
    endOf("select", ln);
    return s;
}

// For v [As T] = a To|DownTo b [Step c] and For Each v [As T] In list: the
// same body up to Next, and the same check of a variable named after Next.
StmtP Parser::forStmt() {
    const int ln = line();
    take();
    const bool each = accept("each");
    auto s = make(each ? Stmt::ForEach : Stmt::For, ln);
    s->varLine = line();
    s->var = ident();
    if (accept("as"))
        s->varType = typeRef();
    if (!accept(each ? "in" : "="))
        fail(Err::ForWithoutCondition);
    s->value = expr();
    // "For i = 10 DownTo 1 Step 2" sets value to 10, limit to 1, step to 2 and downTo to true. For
    // Each has its list in value and none of the others.
    if (!each) {
        if (accept("downto"))
            s->downTo = true;
        else if (!accept("to"))
            fail(Err::ForWithoutCondition);
        s->limit = expr();
        if (accept("step"))
            s->step = expr();
    }
    endOfStatement();
    // nest_ holds the open loops, innermost last, while their bodies are parsed. The entry goes on
    // after the loop's header has been read and comes off before its closing line.
    nest_.push_back(QStringLiteral("for"));
    s->body = block(ln, Err::MissingNext, {"next"});
    nest_.pop_back();
    // block() returns only at "next", so the word is taken without a test.
    take();
    if (!atEnd()) {
        // The detail names the variable written after Next.
        const Token& v = take();
        // The name after Next is optional and its letter case doesn't matter: "For I" may be
        // closed by "Next i".
        if (v.key != s->var.toLower())
            compileError(Err::NextVariableMismatch, v.line, v.text);
    }
    endOfStatement();
    return s;
}

StmtP Parser::whileStmt() {
    const int ln = line();
    take();
    auto s = make(Stmt::While, ln);
    if (atEnd())
        fail(Err::Syntax, QStringLiteral("While needs a condition"));
    s->cond = expr();
    endOfStatement();
    nest_.push_back(QStringLiteral("while"));
    s->body = block(ln, Err::MissingWend, {"wend"});
    nest_.pop_back();
    take();
    endOfStatement();
    return s;
}

StmtP Parser::doStmt() {
    const int ln = line();
    take();
    auto s = make(Stmt::Do, ln);
    // untilCond tells Until from While, for a condition at either end of the loop.
    if (peek().is("while") || peek().is("until")) {
        s->untilCond = take().is("until");
        s->cond = expr();
    }
    endOfStatement();
    nest_.push_back(QStringLiteral("do"));
    s->body = block(ln, Err::MissingLoop, {"loop"});
    nest_.pop_back();
    take();
    if (peek().is("while") || peek().is("until")) {
        // A condition after Do has already filled cond, so a second one after Loop is refused
        // rather than replacing it. With neither, the loop is kept without a condition.
        if (s->cond)
            fail(Err::Syntax, QStringLiteral("a Do loop has one condition"));
        s->untilCond = take().is("until");
        s->cond = expr();
        s->condAtTop = false;
    }
    endOfStatement();
    return s;
}

StmtP Parser::tryStmt() {
    const int ln = line();
    take();
    auto s = make(Stmt::Try, ln);
    endOfStatement();
    s->body = block(ln, Err::MissingEndTry, {"catch", "finally", "end"});
    // Clauses are kept in the order written. None is required, nor is a Finally.
    while (peek().is("catch")) {
        CatchClause c;
        c.line = line();
        take();
        // Catch may stand alone, name a variable, or name one with a type; a type can't be given
        // without a variable.
        if (!atEnd()) {
            c.var = ident();
            if (accept("as"))
                c.type = typeRef();
        }
        endOfStatement();
        c.body = block(ln, Err::MissingEndTry, {"catch", "finally", "end"});
        s->catches.push_back(std::move(c));
    }
    if (accept("finally")) {
        // Set apart from the body, so that an empty Finally block still differs from having none.
        s->hasFinally = true;
        endOfStatement();
        s->finallyBody = block(ln, Err::MissingEndTry, {"end"});
    }
    endOf("try", ln);
    return s;
}

} // namespace fw::script::parser
