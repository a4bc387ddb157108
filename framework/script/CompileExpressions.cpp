// Expressions and operators.
#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

// --- expressions ----------------------------------------------------------------
ENodeP Compiler::expr(const Expr& e, bool asTarget) {
    // A long chain of operators nests as deep as it is long; the tree
    // must stay shallow enough for the compiler's and the run's stack, also
    // in sanitizer builds, whose frames are several times larger (there a
    // chain of 2000 overflowed the usual 8 MB stack).
    if (++exprDepth_ > 1000)
        compileError(Err::TooDeep, e.line);
    // Set before descending, because meNode reports its errors at line_. Subexpressions overwrite
    // it, so code that needs Me after compiling arguments sets it again.
    line_ = e.line;
    ENodeP n = exprInner(e, asTarget);
    --exprDepth_;
    n->line = e.line;
    return n;
}

// Compiles one expression to a typed node; it returns a node or throws. `asTarget` matters for
// names alone, where it turns the use of a constant into an error.
ENodeP Compiler::exprInner(const Expr& e, bool asTarget) {
    switch (e.kind) {
    case Expr::IntLit: return std::make_unique<Const>(Value::ofInt(e.ival), TK::Integer);
    case Expr::RealLit: return std::make_unique<Const>(Value::ofDouble(e.dval), TK::Double);
    case Expr::StrLit: return std::make_unique<Const>(Value::ofStr(e.text), TK::String);
    case Expr::ColorLit: return std::make_unique<Const>(Value::ofInt(e.ival, TK::Color), TK::Color);
    case Expr::BoolLit: return std::make_unique<Const>(Value::ofBool(e.ival != 0), TK::Boolean);
    case Expr::NilLit: return std::make_unique<Const>(Value(), TK::Nil);
    case Expr::Self:
        if (isSuper(e)) {
            superClass(e.line);
            compileError(Err::Syntax, e.line, QStringLiteral("Super needs a member: Super.Name"));
        }
        // Self and Me give the same node and differ in the error reported. In a shared method
        // meNode raises that error.
        if (curClass_ && current_)
            return meNode(e.text == QLatin1String("self") ? Err::SelfOutsideClass : Err::MeOutsideClass);
        compileError(e.text == QLatin1String("self") ? Err::SelfOutsideClass : Err::MeOutsideClass, e.line);
    case Expr::RaiseEvent: return raiseEvent(e, false);
    case Expr::Name: {
        // The order decides what hides what: a variable, then a field, a shared field, a property,
        // and last a call without arguments. A local variable thus hides a field of the same name.
        if (const Var* v = lookupVar(e.text)) {
            // A constant is replaced by its value here, so it can stand where a constant is
            // demanded, such as an enumeration member or a parameter's default.
            if (v->constant && !asTarget)
                return std::make_unique<Const>(v->constValue, v->type);
            if (v->constant)
                compileError(Err::AssignToConstant, e.line);
            return varNode(*v);
        }
        // The field is found in a shared method as well, so that meNode can report the precise
        // error instead of an unknown name.
        if (const Var* fv = usable(findField(e.text), e.line))
            return fieldNode(meNode(Err::SharedMethodUsesField), *fv);
        if (inClass()) {
            if (const Var* sf = usable(findSharedIn(curClass_, e.text), e.line))
                return std::make_unique<SharedField>(sf->slot, sf->type);
            if (const ClassInfo::Prop* p = usable(findPropIn(curClass_, e.text), e.line))
                return propGet(*p, nullptr, e.line);
        }
        return call(e, {}, e.line, false);
    }
    case Expr::Member: return member(e);
    case Expr::Call: {
        // An array element, or a call.
        if (e.lhs->kind == Expr::Name) {
            // Same order of lookup as for a bare name. Parentheses after a variable, field or
            // property mean an index, so its value must be an array; otherwise the name is taken
            // as a method to call.
            if (const Var* v = lookupVar(e.lhs->text)) {
                if (v->type.k != TK::Array)
                    compileError(v->type.k == TK::Variant || v->type.k == TK::Object ? Err::NotAnArray : Err::NotAFunction, e.line);
                return element(varNode(*v), e);
            }
            if (const Var* fv = usable(findField(e.lhs->text), e.line)) {
                if (fv->type.k != TK::Array)
                    compileError(Err::NotAFunction, e.line);
                return element(fieldNode(meNode(Err::SharedMethodUsesField), *fv), e);
            }
            if (inClass()) {
                if (const Var* sf = usable(findSharedIn(curClass_, e.lhs->text), e.line))
                    return element(std::make_unique<SharedField>(sf->slot, sf->type), e);
                if (const ClassInfo::Prop* p = usable(findPropIn(curClass_, e.lhs->text), e.line))
                    return element(propGet(*p, nullptr, e.line), e);
            }
        } else if (e.lhs->kind != Expr::Member) {
            // The left side is itself a computed value, for example the result of another call or
            // index, so the one thing left to do with it is to index it.
            ENodeP a = expr(*e.lhs);
            if (a->type.k != TK::Array)
                compileError(Err::NotAnArray, e.line);
            return element(std::move(a), e);
        } else {
            // obj.member(args): an array method, or an element of an array-valued member
            std::vector<const Expr*> args;
            // The pointers borrow from the syntax tree, which keeps ownership of the arguments.
            for (const auto& a : e.args)
                args.push_back(a.get());
            return methodOnValue(*e.lhs, args, e.line, false);
        }
        std::vector<const Expr*> args;
        for (const auto& a : e.args)
            args.push_back(a.get());
        return call(*e.lhs, args, e.line, false);
    }
    case Expr::Unary: {
        ENodeP a = expr(*e.lhs);
        // Not works on truth values for Boolean and on whole numbers for integer types. A Variant
        // is converted to Boolean whatever it holds at run time.
        if (e.text == QLatin1String("not")) {
            if (a->type.k == TK::Boolean)
                return std::make_unique<NotBool>(std::move(a));
            if (a->type.isInt())
                return std::make_unique<NotInt>(std::move(a));
            if (a->type.k == TK::Variant)
                return std::make_unique<NotBool>(convert(std::move(a), TK::Boolean, e.line));
            compileError(Err::LogicNeedsBoolean, e.line);
        }
        // Negated constants are folded, so -1 is still a constant and can be the value of an
        // enumeration member. Currency keeps its type; the other types handled here give Integer
        // when folded.
        if (a->type.usesInt() && a->type.k != TK::Color) {
            if (a->isConst())
                return std::make_unique<Const>(Value::ofInt(-static_cast<Const*>(a.get())->v.i, a->type.k == TK::Currency ? TK::Currency : TK::Integer), a->type.k == TK::Currency ? TK::Currency : TK::Integer);
            return std::make_unique<NegInt>(std::move(a));
        }
        if (a->type.isReal()) {
            if (a->isConst())
                return std::make_unique<Const>(Value::ofDouble(-static_cast<Const*>(a.get())->v.d), TK::Double);
            return std::make_unique<NegReal>(std::move(a));
        }
        // The type is not known until run time, so -x is compiled as 0 - x and left to the Variant
        // arithmetic.
        if (a->type.k == TK::Variant)
            return std::make_unique<VarBin>(Op::Sub, std::make_unique<Const>(Value::ofInt(0), TK::Integer), std::move(a), TK::Variant);
        compileError(Err::UndefinedOperator, e.line);
    }
    case Expr::Binary: {
        if (e.text == QLatin1String("isa")) {
            ENodeP a = expr(*e.lhs);
            // The right side of IsA is a type name, so it is looked up as a type and not compiled
            // as an expression.
            Type t = scalarType(e.rhs->text, e.line);
            if (a->type.k != TK::Object && a->type.k != TK::Variant)
                compileError(Err::TypeMismatch, e.line);
            return isaNode(std::move(a), t.cls);
        }
        return binary(e.text, expr(*e.lhs), expr(*e.rhs), e.line);
    }
    case Expr::IfExpr: {
        auto n = std::make_unique<IfExpr>();
        n->c = condition(*e.args[0]);
        ENodeP a = expr(*e.args[1]);
        ENodeP b = expr(*e.args[2]);
        // Both branches must end up with one type, because either may supply the result. If(c, 1,
        // 2.5) becomes a Double and the 1 is converted; If(c, obj, Nil) takes the type of obj.
        Type t = a->type;
        if (a->type != b->type) {
            if (a->type.isNumeric() && b->type.isNumeric())
                t = (a->type.isReal() || b->type.isReal()) ? Type(TK::Double) : Type(TK::Integer);
            else if (b->type.k == TK::Nil)
                t = a->type;
            else if (a->type.k == TK::Nil)
                t = b->type;
            else
                compileError(Err::TypeMismatch, e.line);
        }
        n->a = convert(std::move(a), t, e.line, Err::TypeMismatch);
        n->b2 = convert(std::move(b), t, e.line, Err::TypeMismatch);
        n->type = t;
        return n;
    }
    case Expr::New: return newObject(e.text, e.args, e.line);
    }
    compileError(Err::Syntax, e.line);
}

ENodeP Compiler::element(ENodeP arr, const Expr& e) {
    std::vector<const Expr*> args;
    args.reserve(e.args.size());
    for (const auto& a : e.args)
        args.push_back(a.get());
    return elementOf(std::move(arr), args, e.line, Err::NotAnArray);
}

// --- binary operators -------------------------------------------------------------------
ENodeP Compiler::binary(const QString& o, ENodeP a, ENodeP b, int line) {
    // The chain below sets `op`, returns, or ends in compileError, which does not return, so `op`
    // has a value in everything that follows. After that the operand types are tried from Variant
    // down to plain numbers, and the order of these tests matters.
    Op op;
    if (o == QLatin1String("+")) op = Op::Add;
    else if (o == QLatin1String("-")) op = Op::Sub;
    else if (o == QLatin1String("*")) op = Op::Mul;
    else if (o == QLatin1String("/")) op = Op::Div;
    else if (o == QLatin1String("\\")) op = Op::IDiv;
    else if (o == QLatin1String("mod")) op = Op::Mod;
    else if (o == QLatin1String("^")) op = Op::Pow;
    else if (o == QLatin1String("=")) op = Op::Eq;
    else if (o == QLatin1String("<>")) op = Op::Ne;
    else if (o == QLatin1String("<")) op = Op::Lt;
    else if (o == QLatin1String(">")) op = Op::Gt;
    else if (o == QLatin1String("<=")) op = Op::Le;
    else if (o == QLatin1String(">=")) op = Op::Ge;
    else if (o == QLatin1String("and")) op = Op::And;
    else if (o == QLatin1String("or")) op = Op::Or;
    else if (o == QLatin1String("xor")) op = Op::Xor;
    else if (o == QLatin1String("is")) {
        // `Is` returns from inside the chain and so never gets an Op. It accepts objects, arrays,
        // Nil and Variants, whose content is looked at when the node runs.
        if ((a->type.k != TK::Object && a->type.k != TK::Array && a->type.k != TK::Nil && a->type.k != TK::Variant)
            || (b->type.k != TK::Object && b->type.k != TK::Array && b->type.k != TK::Nil && b->type.k != TK::Variant))
            compileError(Err::UndefinedOperator, line);
        struct IsNode : ENode {
            ENodeP a, b2;
            Value eval(Frame& f) override { return Value::ofBool(b(f)); }
            bool b(Frame& f) override {
                // The shared pointer keeps the left object alive while the right side runs.
                // Without it the object could be freed and its address taken by another, which
                // would then compare as the same.
                const std::shared_ptr<fw::Object> x = objectOf(a->eval(f));
                return fw::detail::identity(x.get()) == fw::detail::identity(objectOf(b2->eval(f)).get());
            }
        };
        auto n = std::make_unique<IsNode>();
        n->type = TK::Boolean;
        n->a = std::move(a);
        n->b2 = std::move(b);
        return n;
    } else compileError(Err::UndefinedOperator, line);

    // Copies, because `a` and `b` are moved from or replaced by converted nodes below while the
    // original types are still needed.
    const Type ta = a->type, tb = b->type;
    // Needs the six comparisons to stand together in Op, with Eq first and Ge last.
    const bool cmp = op >= Op::Eq && op <= Op::Ge;
    const bool logic = op == Op::And || op == Op::Or || op == Op::Xor;
    // Must come before the typed cases, since one Variant operand leaves the choice of operation
    // to run time. If And, Or or Xor has one Boolean side, the other is converted to Boolean.
    // Arrays and objects are refused at compile time.
    if (ta.k == TK::Variant || tb.k == TK::Variant) {
        if (logic && (ta.k == TK::Boolean || tb.k == TK::Boolean))
            return std::make_unique<Logic>(op, convert(std::move(a), TK::Boolean, line), convert(std::move(b), TK::Boolean, line));
        if (ta.k == TK::Array || tb.k == TK::Array || ta.k == TK::Object || tb.k == TK::Object)
            compileError(Err::UndefinedOperator, line);
        return std::make_unique<VarBin>(op, std::move(a), std::move(b), cmp ? Type(TK::Boolean) : Type(TK::Variant));
    }
    // Two Booleans give a logical operation and two integers one on whole numbers; a mix is an
    // error.
    if (logic) {
        if (ta.k == TK::Boolean && tb.k == TK::Boolean)
            return std::make_unique<Logic>(op, std::move(a), std::move(b));
        if (ta.isInt() && tb.isInt()) {
            if (op == Op::And) return intBin<Op::And>(std::move(a), std::move(b));
            if (op == Op::Or) return intBin<Op::Or>(std::move(a), std::move(b));
            return intBin<Op::Xor>(std::move(a), std::move(b));
        }
        compileError(Err::LogicNeedsBoolean, line);
    }
    if (ta.k == TK::String || tb.k == TK::String) {
        if (ta.k != TK::String || tb.k != TK::String)
            compileError(Err::TypeMismatch, line, QStringLiteral("text and numbers don't mix without a conversion"));
        if (op == Op::Add) {
            // Joining two constants gives a constant again: "a" + "b" is compiled as "ab".
            if (a->isConst() && b->isConst())
                return std::make_unique<Const>(Value::ofStr(static_cast<Const*>(a.get())->v.str() + static_cast<Const*>(b.get())->v.str()), TK::String);
            return std::make_unique<Concat>(std::move(a), std::move(b));
        }
        if (cmp)
            return std::make_unique<StrCmp>(op, std::move(a), std::move(b));
        compileError(Err::UndefinedOperator, line);
    }
    // Booleans can be tested for equality and nothing else. True < False is an undefined operator,
    // as both types agree, while True = 1 is a type mismatch. Colors follow the same scheme below.
    if (ta.k == TK::Boolean || tb.k == TK::Boolean) {
        if (ta.k == TK::Boolean && tb.k == TK::Boolean && (op == Op::Eq || op == Op::Ne))
            return std::make_unique<BoolCmp>(op, std::move(a), std::move(b));
        compileError(ta.k == tb.k ? Err::UndefinedOperator : Err::TypeMismatch, line);
    }
    if (ta.k == TK::Color || tb.k == TK::Color) {
        if (ta.k == TK::Color && tb.k == TK::Color && (op == Op::Eq || op == Op::Ne))
            return op == Op::Eq ? intCmp<Op::Eq>(std::move(a), std::move(b)) : intCmp<Op::Ne>(std::move(a), std::move(b));
        compileError(ta.k == tb.k ? Err::UndefinedOperator : Err::TypeMismatch, line);
    }
    if (ta.k == TK::Object || tb.k == TK::Object || ta.k == TK::Array || tb.k == TK::Array
        || ta.k == TK::Nil || tb.k == TK::Nil) {
        if ((ta.k == TK::Array || tb.k == TK::Array) && !(op == Op::Eq || op == Op::Ne))
            compileError(Err::WholeArrayInExpression, line);
        if (op == Op::Eq || op == Op::Ne) {
            struct SameObj : ENode {
                ENodeP a, b2;
                bool ne = false;
                Value eval(Frame& f) override { return Value::ofBool(b(f)); }
                bool b(Frame& f) override {
                    const std::shared_ptr<fw::Object> x = objectOf(a->eval(f));
                    // `ne` flips the outcome: for the same object the inner test is true, so =
                    // gives true and <> gives false.
                    return (fw::detail::identity(x.get()) == fw::detail::identity(objectOf(b2->eval(f)).get())) != ne;
                }
            };
            auto n = std::make_unique<SameObj>();
            n->type = TK::Boolean;
            n->ne = op == Op::Ne;
            n->a = std::move(a);
            n->b2 = std::move(b);
            return n;
        }
        compileError(Err::UndefinedOperator, line);
    }
    if (!ta.isNumeric() || !tb.isNumeric())
        compileError(Err::UndefinedOperator, line);
    // Dividing or raising a Currency gives a Double and a comparison a Boolean; the other results
    // stay Currency. An amount * 2 is a Currency, an amount / 2 a Double.
    if (ta.k == TK::Currency || tb.k == TK::Currency) {
        // Currency arithmetic goes through doubles and is stored back scaled.
        return std::make_unique<VarBin>(op, std::move(a), std::move(b), cmp ? Type(TK::Boolean) : (op == Op::Div || op == Op::Pow ? Type(TK::Double) : Type(TK::Currency)));
    }
    const bool ints = ta.isInt() && tb.isInt() && op != Op::Div && op != Op::Pow;
    if (ints) {
        // Other integer types are brought to Integer first. UInt64 is left as it is, since its
        // upper half has no equal in a signed 64-bit number.
        if (ta.k != TK::Integer && ta.k != TK::UInt64)
            a = convert(std::move(a), TK::Integer, line);
        if (tb.k != TK::Integer && tb.k != TK::UInt64)
            b = convert(std::move(b), TK::Integer, line);
        if ((ta.k == TK::UInt64 || tb.k == TK::UInt64) && (op == Op::IDiv || op == Op::Mod)) {
            if (op == Op::IDiv)
                return std::make_unique<WideDiv<Op::IDiv>>(std::move(a), std::move(b));
            return std::make_unique<WideDiv<Op::Mod>>(std::move(a), std::move(b));
        }
        // Turns the operator into a template argument, so the node is chosen once, at compile
        // time. The default can only be Ge: / and ^ are kept out by `ints`, and the logical
        // operators have returned above.
        switch (op) {
        case Op::Add: return intBin<Op::Add>(std::move(a), std::move(b));
        case Op::Sub: return intBin<Op::Sub>(std::move(a), std::move(b));
        case Op::Mul: return intBin<Op::Mul>(std::move(a), std::move(b));
        case Op::IDiv: return intBin<Op::IDiv>(std::move(a), std::move(b));
        case Op::Mod: return intBin<Op::Mod>(std::move(a), std::move(b));
        case Op::Eq: return intCmp<Op::Eq>(std::move(a), std::move(b));
        case Op::Ne: return intCmp<Op::Ne>(std::move(a), std::move(b));
        case Op::Lt: return intCmp<Op::Lt>(std::move(a), std::move(b));
        case Op::Gt: return intCmp<Op::Gt>(std::move(a), std::move(b));
        case Op::Le: return intCmp<Op::Le>(std::move(a), std::move(b));
        default: return intCmp<Op::Ge>(std::move(a), std::move(b));
        }
    }
    if (op == Op::IDiv) {  // \ on reals: both sides truncated to integers
        return intBin<Op::IDiv>(convert(std::move(a), TK::Integer, line), convert(std::move(b), TK::Integer, line));
    }
    a = convert(std::move(a), TK::Double, line);
    b = convert(std::move(b), TK::Double, line);
    switch (op) {
    case Op::Add: return std::make_unique<RealBin<Op::Add>>(std::move(a), std::move(b));
    case Op::Sub: return std::make_unique<RealBin<Op::Sub>>(std::move(a), std::move(b));
    case Op::Mul: return std::make_unique<RealBin<Op::Mul>>(std::move(a), std::move(b));
    case Op::Div: return std::make_unique<RealBin<Op::Div>>(std::move(a), std::move(b));
    case Op::Mod: return std::make_unique<RealBin<Op::Mod>>(std::move(a), std::move(b));
    case Op::Pow: return std::make_unique<RealBin<Op::Pow>>(std::move(a), std::move(b));
    default: return std::make_unique<RealCmp>(op, std::move(a), std::move(b));
    }
}

// Tests the class at run time, in three ways: exceptions by their kind, script objects through
// their class, and other objects by comparing their own class name alone. Nil is an instance of
// nothing and gives false, as does an exception object that holds no exception.
ENodeP Compiler::isaNode(ENodeP a, const QString& cls) {
    struct IsA : ENode {
        ENodeP a;
        QString cls;
        Value eval(Frame& f) override { return Value::ofBool(b(f)); }
        bool b(Frame& f) override {
            const std::shared_ptr<fw::Object> o = objectOf(a->eval(f));
            if (!o)
                return false;
            if (auto* e = dynamic_cast<ExceptionObj*>(o.get()))
                return e->ex && e->ex->isKind(cls);
            if (auto* so = dynamic_cast<ScriptObject*>(o.get()))
                return so->cls->isA(cls);
            return fw::sameText(o->className(), cls);
        }
    };
    auto n = std::make_unique<IsA>();
    n->type = TK::Boolean;
    n->a = std::move(a);
    n->cls = cls;
    return n;
}

} // namespace fw::script::compiler
