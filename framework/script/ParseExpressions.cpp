// Expressions, by precedence from Or down to the primaries.
#include "framework/script/Parser.h"

namespace fw::script::parser {

// Takes over both operands. `ln` is the operator's line, which callers save before taking the
// operator, because reading the right operand may move on.
ExprP Parser::binary(QString op, ExprP a, ExprP b, int ln) {
    auto e = node(Expr::Binary, ln);
    e->text = std::move(op);
    e->lhs = std::move(a);
    e->rhs = std::move(b);
    return e;
}

// Or and Xor bind loosest and share one level, grouped from the left: "a Or b Xor c" is "(a Or b)
// Xor c". Nested input comes back through expr(), notExpr() or unary(), and each of them holds a
// Deeper guard while it runs.
ExprP Parser::expr() {
    Deeper guard(this);
    ExprP e = andExpr();
    while (peek().is("or") || peek().is("xor")) {
        const int ln = line();
        QString op = take().key;
        e = binary(op, std::move(e), andExpr(), ln);
    }
    return e;
}

// Binds tighter than Or, so "a Or b And c" is "a Or (b And c)".
ExprP Parser::andExpr() {
    ExprP e = notExpr();
    while (peek().is("and")) {
        const int ln = line();
        take();
        e = binary(QStringLiteral("and"), std::move(e), notExpr(), ln);
    }
    return e;
}

// Not stands below And but above the comparisons: "Not a = b" is "Not (a = b)", while "Not a And
// b" is "(Not a) And b". It calls itself for the operand, so "Not Not a" works.
ExprP Parser::notExpr() {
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

// Comparisons chain from the left: "a < b < c" compares the result of "a < b" with `c`. "=" always
// means equality here, since simpleStatement() takes the "=" of an assignment before it calls
// expr().
ExprP Parser::compare() {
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
            // The right side of IsA is a type, not an expression, so it is read by typeRef() and
            // stored as a Name node holding the type's name.
            auto r = node(Expr::Name, line());
            r->text = typeRef().name;
            e = binary(QStringLiteral("isa"), std::move(e), std::move(r), ln);
        } else {
            return e;
        }
    }
}

ExprP Parser::additive() {
    ExprP e = multiplicative();
    while (peek().is("+") || peek().is("-") || peek().is("&")) {
        const int ln = line();
        QString op = take().key;
        // From here on "&" and "+" are the same operator: "a & b" gives the same tree as "a + b".
        if (op == QLatin1String("&"))
            op = QStringLiteral("+");
        e = binary(op, std::move(e), multiplicative(), ln);
    }
    return e;
}

// All four operators share one level, grouped from the left: "a * b Mod c" is "(a * b) Mod c".
ExprP Parser::multiplicative() {
    ExprP e = unary();
    while (peek().is("*") || peek().is("/") || peek().is("\\") || peek().is("mod")) {
        const int ln = line();
        QString op = take().key;
        e = binary(op, std::move(e), unary(), ln);
    }
    return e;
}

// A sign binds tighter than "*" but looser than "^", so "-a ^ 2" is "-(a ^ 2)". A plus sign leaves
// no node behind; its operand is returned as it is.
ExprP Parser::unary() {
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

// Powers group from the left: "2 ^ 3 ^ 2" is "(2 ^ 3) ^ 2", which is 64.
ExprP Parser::power() {
    ExprP e = postfix();
    while (peek().is("^")) {
        const int ln = line();
        take();
        ExprP r;
        if (peek().is("-") || peek().is("+")) {
            // A signed exponent goes through unary(), which calls power() again and so takes the
            // rest of the chain: "2 ^ -3 ^ 2" is "2 ^ (-(3 ^ 2))".
            r = unary();
        } else {
            r = postfix();
        }
        e = binary(QStringLiteral("^"), std::move(e), std::move(r), ln);
    }
    return e;
}

QString Parser::memberName() {
    if (peek().kind != Tok::Ident)
        fail(Err::Syntax, QStringLiteral("member name expected"));
    return take().text;  // keywords are allowed after a point
}

// The current token must be "(", as it is taken unchecked. An argument left out becomes a null
// entry: "f(a,,b)" has three arguments with the second null, "f(a,)" has two, and "f()" has none.
// Code that walks the arguments must expect nulls.
ExprP Parser::callSuffix(ExprP target) {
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

// Each suffix wraps what was read so far, so the last one ends up outermost: "a.b(1).c" is a
// Member `c` over a Call over a Member `b` over `a`. Calls and array elements look alike here and
// both become Call nodes.
ExprP Parser::postfix() {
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

ExprP Parser::primary() {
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
            // Parentheses only steer the grouping; the inner expression is returned without a node
            // of its own.
            ExprP e = expr();
            expect(")");
            return e;
        }
        if (t.is(")"))
            fail(Err::TooManyParentheses);
        if (t.is(":"))
            fail(Err::PairNotAllowed);
        fail(Err::Syntax, QStringLiteral("unexpected '%1'").arg(t.text));
    case Tok::Eol:
    case Tok::Eof:
        fail(Err::Syntax, QStringLiteral("expression expected"));
    case Tok::Ident:
        // Words with a meaning of their own are tested first, then isReserved() refuses the
        // remaining keywords, and what is left is a plain name.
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
            // callSuffix() needs a target, so an empty Name node is handed in and dropped again;
            // only the argument list is kept. The same is done for If and New below.
            ExprP c = callSuffix(node(Expr::Name, ln));
            e->args = std::move(c->args);
            e->hasParens = true;
        }
        return e;
    }
    if (t.is("if")) {
        take();
        if (!peek().is("("))
            fail(Err::Syntax, QStringLiteral("If( expected"));
        ExprP c = callSuffix(node(Expr::Name, ln));
        auto e = node(Expr::IfExpr, ln);
        // "If(a, b)" fails on the count. "If(a,,b)" does have three entries, one of them null, and
        // is caught by the loop below.
        if (c->args.size() != 3)
            fail(c->args.size() < 3 ? Err::NotEnoughParameters : Err::TooManyParameters);
        e->args = std::move(c->args);
        for (auto& a : e->args)
            if (!a)
                fail(Err::Syntax);
        return e;
    }
    if (t.is("new")) {
        take();
        auto e = node(Expr::New, ln);
        e->text = ident();
        // The dotted class name is joined into one string here, before postfix() sees it. In "New
        // A.B(1).c" the text is "A.B", the argument is 1, and postfix() then applies ".c" to the
        // new object.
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
        fail(t.is("gettypeinfo") ? Err::GetTypeInfoNotAllowed : Err::Syntax);
    if (isReserved(t.key))
        fail(Err::Syntax, QStringLiteral("unexpected '%1'").arg(t.text));
    auto e = node(Expr::Name, ln);
    e->text = take().text;
    return e;
}

} // namespace fw::script::parser
