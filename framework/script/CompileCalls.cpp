// Calls: overload resolution, built-ins that need the compiler, and the
// methods of arrays.
#include <algorithm>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "framework/script/Compiler.h"

namespace fw::script::compiler {

using namespace nodes;

// --- calls -----------------------------------------------------------------------------
ENodeP Compiler::call(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement) {
    // A target with a dot is settled by the object or class on its left; the name search below is
    // for bare names.
    if (target.kind == Expr::Member)
        return methodOnValue(target, args, line, statement);
    if (target.kind == Expr::RaiseEvent)
        return raiseEvent(target, statement);
    if (target.kind != Expr::Name) {
        compileError(Err::NotAFunction, line);
    }
    const QString& name = target.text;
    // A variable hides every method and command of its name. `a()` on an array means the whole
    // array as a value; any other call on a variable is an error.
    if (const Var* v = lookupVar(name)) {
        if (v->type.k == TK::Array && args.empty() && !statement)
            return varNode(*v);
        compileError(Err::NotAFunction, line, name);
    }
    static const struct {
        const char* n;
        Special s;
    } specials[] = {{"print", Special::Print}, {"input", Special::Input}, {"ubound", Special::UBound},
                    {"array", Special::Array}, {"microseconds", Special::Microseconds},
                    {"ticks", Special::Ticks}, {"rnd", Special::Rnd}, {"endofline", Special::EndOfLine}};
    if (inClass()) {
        // Inside a class its own methods come first, instance before shared. The first group with
        // a candidate wins outright: overloads of different groups are never weighed against each
        // other.
        std::vector<Candidate> own = instanceCands(*curClass_, name);
        if (!own.empty())
            return methodCall(name, own, nullptr, true, args, line, statement);
        own = sharedCands(curClass_, name);
        if (!own.empty())
            return methodCall(name, own, nullptr, false, args, line, statement);
    }
    // The remaining groups are asked in turn: script methods, context commands, specials,
    // built-ins. A later one counts just when the earlier ones gave nothing, so a script method
    // named Left hides both the context's and the built-in Left, even if its parameters do not fit
    // the call.
    std::vector<Candidate> cands;
    auto it = methods_.find(key(name));
    if (it != methods_.end())
        for (const MethodInfo& mi : it.value())
            cands.push_back({&mi.def->params, &mi.def->defaults, mi.def->result, mi.def, nullptr, false});
    if (cands.empty() && cmds_) {
        if (const auto* list = cmds_->find(name))
            for (const Command* c : *list)
                cands.push_back({&c->params, nullptr, c->result, nullptr, c, false});
    }
    if (cands.empty()) {
        for (const auto& sp : specials)
            if (name.compare(QLatin1String(sp.n), Qt::CaseInsensitive) == 0)
                return special(sp.s, args, line, statement);
        if (const auto* list = builtinTable().find(name))
            for (const Command* c : *list)
                cands.push_back({&c->params, nullptr, c->result, nullptr, c, true});
    }
    if (cands.empty())
        compileError(Err::UndefinedIdentifier, line, name);
    return resolve(name, cands, args, line, statement);
}

// Picks one overload in two passes: the first only measures each candidate against the argument
// types, the second converts the arguments for the winner and builds the call node. Nothing is
// converted before the choice is final, since a conversion takes its argument node over.
ENodeP Compiler::resolve(const QString& name, std::vector<Candidate>& cands, const std::vector<const Expr*>& args,
                         int line, bool statement) {
    // Bind the arguments once.
    std::vector<ENodeP> bound;
    // An argument left out in the call stays null here and is filled from a default once the
    // overload is known.
    for (const Expr* a : args)
        bound.push_back(a ? expr(*a) : nullptr);
    const int n = int(args.size());
    int best = -1, bestCost = 1 << 30, ties = 0;
    bool arityFits = false;
    int minArgs = 1 << 30, maxArgs = 0;
    for (size_t ci = 0; ci < cands.size(); ++ci) {
        const auto& ps = *cands[ci].params;
        const int np = int(ps.size());
        const bool pa = np > 0 && ps.back().paramArray;
        // The count needed runs up to the last parameter without a default: for (a, b = 2, c) it
        // is 3, as c has none. A ParamArray needs no argument, and commands carry no defaults, so
        // their other parameters are all required.
        int required = 0;
        for (int k = 0; k < np; ++k)
            if (!(pa && k == np - 1) && !(cands[ci].defaults && (*cands[ci].defaults)[size_t(k)]))
                required = k + 1;
        minArgs = std::min(minArgs, required);
        // For a ParamArray 1 << 20 stands in for "no limit"; the value just picks the error
        // message below.
        maxArgs = std::max(maxArgs, pa ? 1 << 20 : np);
        if (n < required || (!pa && n > np))
            continue;
        arityFits = true;
        int total = 0;
        bool ok = true;
        for (int k = 0; k < n && ok; ++k) {
            // Arguments past the last parameter are measured against the ParamArray's element
            // type. With no parameters np - 1 would be -1, but then n is 0 and the loop does not
            // run.
            const ParamInfo& p = ps[size_t(std::min(k, np - 1))];
            // A gap is allowed just where this candidate has a default, never in the ParamArray's
            // place. The second pass relies on this when it reads the default without checking.
            if (!bound[size_t(k)]) {
                ok = k < np && !(pa && k == np - 1) && cands[ci].defaults && (*cands[ci].defaults)[size_t(k)];
                continue;
            }
            const Type& at = bound[size_t(k)]->type;
            if (p.byRef) {
                // The callee writes back into the caller's variable, so the types must be equal;
                // no conversion is tried, and an exact match adds no cost.
                ok = at == p.type;
                continue;
            }
            // An array passed whole to a ParamArray of the same element type
            if (pa && k == np - 1 && n == np && at.k == TK::Array && at.dims == 1 && at.elem == p.type.k)
                continue;
            // A negative cost means that there is no conversion, which rules the candidate out;
            // the others add up over the arguments.
            const int c = cost(at, p.type);
            if (c < 0)
                ok = false;
            else
                total += c;
        }
        if (!ok)
            continue;
        // A cheaper candidate clears the ties counted at the old cost: totals 3, 3, 1 leave ties
        // at 0 and the third chosen, while 1, 3, 1 end with one tie and an ambiguous call.
        if (total < bestCost) {
            best = int(ci);
            bestCost = total;
            ties = 0;
        } else if (total == bestCost) {
            ++ties;
        }
    }
    if (best < 0) {
        // When no candidate takes this many arguments the count is reported, and with a single
        // candidate also whether there were too many or too few. Otherwise the types are to blame.
        if (!arityFits) {
            if (cands.size() == 1)
                compileError(n > maxArgs ? Err::TooManyParameters : Err::NotEnoughParameters, line, name);
            compileError(Err::WrongParameterCount, line, name);
        }
        compileError(Err::IncompatibleParameters, line, name);
    }
    if (ties)
        compileError(Err::AmbiguousCall, line, name);
    const Candidate& c = cands[size_t(best)];
    // Only built-ins refuse to have their result dropped; a script method or a context command may
    // be called as a statement for its effect.
    if (statement && c.builtin && c.result.k != TK::Void)
        compileError(Err::ResultIgnored, line, name);
    if (!statement && c.result.k == TK::Void)
        compileError(Err::NoResult, line, name);
    // Str and CStr of a whole number write its digits without the Variant
    // the call would make. A Variant holds no unsigned number, so a UInt64
    // above the Int64 range would go through a Double; its digits are made
    // here too.
    if (c.builtin && n == 1 && bound[0] && bound[0]->type.isInt()
        && (fw::sameText(name, QStringLiteral("Str")) || fw::sameText(name, QStringLiteral("CStr")))) {
        // The test on c.builtin keeps this to the engine's own Str and CStr; a script method or
        // command of that name is called like any other.
        if (bound[0]->type.k == TK::UInt64)
            return std::make_unique<UnsignedText>(std::move(bound[0]));
        return std::make_unique<IntText>(std::move(bound[0]));
    }
    const auto& ps = *c.params;
    const int np = int(ps.size());
    const bool pa = np > 0 && ps.back().paramArray;
    // `out` and `refs` grow in step, one entry each per argument; an entry in `refs` is null
    // unless the parameter is ByRef.
    std::vector<ENodeP> out;
    std::vector<std::unique_ptr<LNode>> refs;
    bool wholeArray = false;
    // Runs past the given arguments to fill in defaults: 1 argument for 3 parameters takes the 2nd
    // and 3rd from them. If the 3rd is a ParamArray the loop stops after the 2nd, leaving the list
    // empty.
    for (int k = 0; k < std::max(n, pa ? np - 1 : np); ++k) {
        const ParamInfo& p = ps[size_t(std::min(k, np - 1))];
        if (k >= n || !bound[size_t(k)]) {
            if (pa && k == np - 1)
                break;
            // default value (script methods): a copy of the default's constant
            const ENode* d = (*c.defaults)[size_t(k)].get();
            // A default that is not a constant node gives the initial value of the parameter's
            // type.
            auto* cd = dynamic_cast<const Const*>(d);
            out.push_back(std::make_unique<Const>(cd ? cd->v : Value::initial(p.type), p.type));
            refs.push_back(nullptr);
            continue;
        }
        ENodeP a = std::move(bound[size_t(k)]);
        if (p.byRef) {
            // An argument of the right type may still be no place to write to, such as a sum or a
            // read-only variable. This is checked after the choice, so it is an error and does not
            // lead to another overload.
            if (!a->isLValue() || static_cast<LNode*>(a.get())->readOnly)
                compileError(Err::ByRefExpression, line, name);
            // The argument is bound a second time from its syntax tree, now as a place; `out` gets
            // the value node bound earlier.
            refs.push_back(lvalue(*args[size_t(k)], line));
            out.push_back(std::move(a));
            continue;
        }
        // The array goes through as it is; converting it to the element type, as the items of a
        // loose list are, would be wrong here.
        if (pa && k == np - 1 && n == np && a->type.k == TK::Array && a->type.elem == p.type.k) {
            wholeArray = true;
            out.push_back(std::move(a));
            refs.push_back(nullptr);
            continue;
        }
        out.push_back(convert(std::move(a), p.type, line, Err::IncompatibleParameters));
        refs.push_back(nullptr);
    }
    if (c.method) {
        auto node = std::make_unique<CallMethod>();
        node->m = c.method;
        node->type = c.result;
        node->refs = std::move(refs);
        // Tells a list of loose items apart from one array that already is the list.
        node->paramArrayArgs = pa && !wholeArray;
        node->args = std::move(out);
        return node;
    }
    // A command's text result is counted against the memory budget, unless
    // it is a built-in that counts its own.
    const bool countText = !c.builtin || !countsItsOwnText(*c.command);
    if (wholeArray) {
        // Spread the array's items into the call at run time.
        struct Spread : ENode {
            const Command* c;
            std::vector<ENodeP> args;
            bool builtin;
            bool countText;
            Value eval(Frame& f) override {
                std::vector<Value> a;
                // The fixed arguments are evaluated first and in order, the array last.
                for (size_t k = 0; k + 1 < args.size(); ++k)
                    a.push_back(args[k]->eval(f));
                Value arr = args.back()->eval(f);
                // A Nil array adds no items, so the command sees an empty list. `arr` holds the
                // array while its items are read through the plain pointer.
                if (const auto* o = static_cast<const ArrayObj*>(arr.objPtr()))
                    for (std::int64_t k = 0; k < o->count(); ++k)
                        a.push_back(o->get(k));
                Value out;
                // Built-ins are free functions whose wrapper ignores the context, so they get
                // null. The argument count is known just now, from the array's length.
                c->invoke(builtin ? nullptr : f.ex->ctx, a.data(), int(a.size()), out);
                if (countText)
                    noteResultText(out);
                return out;
            }
        };
        auto node = std::make_unique<Spread>();
        node->c = c.command;
        node->builtin = c.builtin;
        node->countText = countText;
        node->type = c.result;
        node->args = std::move(out);
        return node;
    }
    auto node = std::make_unique<CallCommand>();
    node->c = c.command;
    node->builtin = c.builtin;
    node->countText = countText;
    node->type = c.result;
    node->refs = std::move(refs);
    node->args = std::move(out);
    return node;
}

// Builds the built-ins that have no fixed signature or need the running program. Each case checks
// its own arguments, as none of them goes through resolve.
ENodeP Compiler::special(Special sp, const std::vector<const Expr*>& args, int line, bool statement) {
    // Checks the count and refuses gaps, since there are no defaults here. It must come before a
    // case reads args[0].
    auto need = [&](size_t lo, size_t hi) {
        if (args.size() < lo) compileError(Err::NotEnoughParameters, line);
        if (args.size() > hi) compileError(Err::TooManyParameters, line);
        for (const Expr* a : args) if (!a) compileError(Err::Syntax, line);
    };
    struct Fn : ENode {
        // std::function needs a closure that can be copied, so the cases hold their argument nodes
        // in shared_ptr and not in the unique ENodeP.
        std::function<Value(Frame&)> fn;
        Value eval(Frame& f) override { return fn(f); }
    };
    auto fn = std::make_unique<Fn>();
    switch (sp) {
    case Special::Print: {
        need(0, 1);
        std::shared_ptr<ENode> a;
        if (!args.empty()) {
            ENodeP x = expr(*args[0]);
            // Print does not turn numbers into text by itself: `Print 5` fails to compile and
            // `Print Str(5)` works. A Variant is accepted and converted at run time.
            if (x->type.k != TK::String && x->type.k != TK::Variant) compileError(Err::IncompatibleParameters, line, QStringLiteral("Print takes text"));
            a = convert(std::move(x), TK::String, line);
        }
        fn->type = TK::Void;
        fn->fn = [a](Frame& f) { f.ex->print(a ? a->s(f) : QString()); return Value(); };
        if (!statement) compileError(Err::NoResult, line);
        return fn;
    }
    case Special::Input: {
        need(0, 1);
        std::shared_ptr<ENode> a;
        if (!args.empty()) a = convert(expr(*args[0]), TK::String, line, Err::IncompatibleParameters);
        fn->type = TK::String;
        fn->fn = [a](Frame& f) { return Value::ofStr(f.ex->input(a ? a->s(f) : QString())); };
        return fn;
    }
    case Special::UBound: {
        need(1, 2);
        std::shared_ptr<ENode> a = expr(*args[0]);
        if (a->type.k != TK::Array) compileError(Err::IncompatibleParameters, line, QStringLiteral("UBound needs an array"));
        std::shared_ptr<ENode> d;
        if (args.size() > 1) d = intExpr(*args[1], Err::IncompatibleParameters);
        fn->type = TK::Integer;
        fn->fn = [a, d](Frame& f) {
            // `v` must outlive `o`: it holds the array while the dimension expression runs, which
            // may itself assign to the array variable.
            Value v = a->eval(f);
            ArrayObj* o = arrayOf(v);
            const std::int64_t k = d ? d->i(f) : 1;
            // Dimensions count from 1 and `ub` from 0, so UBound(a, 2) reads ub[1]. The number is
            // known only at run time, hence an exception the script can catch.
            if (k < 1 || k > o->dims) throw fw::OutOfBoundsException(QStringLiteral("No dimension %1").arg(k));
            return Value::ofInt(o->ub[k - 1]);
        };
        if (statement) compileError(Err::ResultIgnored, line);
        return fn;
    }
    case Special::Array: {
        if (args.empty()) compileError(Err::NotEnoughParameters, line);
        std::vector<std::shared_ptr<ENode>> items;
        std::vector<ENodeP> bound;
        Type t;
        for (const Expr* a : args) {
            if (!a) compileError(Err::Syntax, line);
            bound.push_back(expr(*a));
            const Type& bt = bound.back()->type;
            // Void stands for "no item seen yet"; the first item then sets the type.
            if (t.k == TK::Void) t = bt;
            else if (t != bt) {
                // Differing number types widen to Double if either is real, else to Integer: 1,
                // 2.5, 3 goes from Integer to Double and stays there. Other mixtures are an error.
                if (t.isNumeric() && bt.isNumeric()) t = (t.isReal() || bt.isReal()) ? Type(TK::Double) : Type(TK::Integer);
                else compileError(Err::TypeMismatch, line);
            }
        }
        if (t.k == TK::Array) compileError(Err::BadArrayElement, line);
        // Converted in a second pass because the last item may still widen the type of all before
        // it.
        for (auto& b : bound) items.push_back(convert(std::move(b), t, line, Err::TypeMismatch));
        fn->type = Type::array(t, 1);
        fn->fn = [items, t](Frame& f) {
            // A new array is made on each evaluation, so a script that changes the result does not
            // alter what the next one gives.
            auto arr = newArray(t, 1);
            for (const auto& it : items) arr->append(it->eval(f));
            Value v = Value::ofObject(std::move(arr), TK::Array);
            return v;
        };
        return fn;
    }
    case Special::Microseconds:
    case Special::Ticks: {
        need(0, 0);
        const bool micro = sp == Special::Microseconds;
        fn->type = micro ? Type(TK::Double) : Type(TK::Integer);
        fn->fn = [micro](Frame&) {
            // Both functions run this same closure body and so share one clock, which starts at
            // the first call of either; only differences between readings carry meaning.
            static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
            const qint64 ns = timer.nsecsElapsed();
            // A tick is a sixtieth of a second, 16666666 ns in whole numbers: 50000000 ns give 3
            // ticks.
            return micro ? Value::ofDouble(double(ns) / 1000.0) : Value::ofInt(ns / (1000000000 / 60));
        };
        return fn;
    }
    case Special::Rnd:
        need(0, 0);
        fn->type = TK::Double;
        // The result is at least 0 and below 1.
        fn->fn = [](Frame&) { return Value::ofDouble(QRandomGenerator::global()->generateDouble()); };
        return fn;
    case Special::EndOfLine:
        need(0, 0);
        return std::make_unique<Const>(Value::ofStr(QStringLiteral("\n")), TK::String);
    case Special::None: break;
    }
    compileError(Err::UndefinedIdentifier, line);
}

// arr.Append x, arr.Insert i, x, arr.Remove i, arr.IndexOf(x), arr.Pop, arr.Sort, arr.Ubound
ENodeP Compiler::methodOnValue(const Expr& target, const std::vector<const Expr*>& args, int line, bool statement) {
    bool viaSuper = false;
    // The left side is tried as a class first, because a class name has no value that expr could
    // bind; no object is passed on then.
    if (const ClassInfo* owner = staticOwner(*target.lhs, viaSuper))
        return classMember(*owner, nullptr, viaSuper, target.text, &args, line, statement);
    ENodeP obj = expr(*target.lhs);
    if (const ClassInfo* ci = classOf(obj->type))
        return classMember(*ci, std::move(obj), false, target.text, &args, line, statement);
    const QString m = target.text.toLower();
    if (obj->type.k != TK::Array) {
        // `e.Name()` with empty parentheses reads the same member as `e.Name`.
        if (isException(obj->type) && args.empty()) return member(target);
        compileError(Err::UndefinedIdentifier, line, target.text);
    }
    // Taken before `obj` is moved into `a` below, after which it is null.
    const Type et = obj->type.element();
    const bool oneDim = obj->type.dims == 1;
    std::shared_ptr<ENode> a(std::move(obj));
    std::vector<std::shared_ptr<ENode>> xs;
    for (const Expr* x : args) { if (!x) compileError(Err::Syntax, line); xs.push_back(expr(*x)); }
    struct Fn : ENode {
        std::function<Value(Frame&)> fn;
        Value eval(Frame& f) override { return fn(f); }
    };
    auto fn = std::make_unique<Fn>();
    // Must run before `conv`, which indexes `xs` without checking its size.
    auto arity = [&](size_t k) { if (xs.size() < k) compileError(Err::NotEnoughParameters, line); if (xs.size() > k) compileError(Err::TooManyParameters, line); };
    auto conv = [&](size_t k, const Type& t) {
        ENode* raw = xs[k].get();
        (void)raw;
        // rebind: shared_ptr → unique for convert
        struct Hold : ENode { std::shared_ptr<ENode> p; Value eval(Frame& f) override { return p->eval(f); }
            std::int64_t i(Frame& f) override { return p->i(f); } double d(Frame& f) override { return p->d(f); }
            bool b(Frame& f) override { return p->b(f); } QString s(Frame& f) override { return p->s(f); } };
        // convert wants sole ownership of its node, while `xs` shares it; Hold is a node of its
        // own that forwards every typed read. xs[k] is replaced by the converted node, so the
        // branches copy it only after `conv`.
        auto h = std::make_unique<Hold>(); h->type = xs[k]->type; h->p = xs[k];
        xs[k] = convert(std::move(h), t, line, Err::IncompatibleParameters);
    };
    if (m == QLatin1String("append") || m == QLatin1String("add")) {
        arity(1); conv(0, et); if (!oneDim) compileError(Err::IncompatibleParameters, line);
        auto x = xs[0];
        fn->type = TK::Void;
        // The array is evaluated before the item, and `v` keeps it alive should the item's
        // expression replace the variable.
        fn->fn = [a, x](Frame& f) { Value v = a->eval(f); Value item = x->eval(f); ArrayObj* o = arrayOf(v); o->append(std::move(item)); return Value(); };
    } else if (m == QLatin1String("insert") || m == QLatin1String("addat")) {
        arity(2); conv(0, TK::Integer); conv(1, et); if (!oneDim) compileError(Err::IncompatibleParameters, line);
        auto i = xs[0], x = xs[1];
        fn->type = TK::Void;
        fn->fn = [a, i, x](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v); const std::int64_t k = i->i(f);
            o->insert(k, x->eval(f)); return Value(); };
    } else if (m == QLatin1String("remove") || m == QLatin1String("removeat")) {
        arity(1); conv(0, TK::Integer); if (!oneDim) compileError(Err::IncompatibleParameters, line);
        auto i = xs[0];
        fn->type = TK::Void;
        fn->fn = [a, i](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v); const std::int64_t k = i->i(f);
            o->remove(k); return Value(); };
    } else if (m == QLatin1String("pop")) {
        arity(0); if (!oneDim) compileError(Err::IncompatibleParameters, line);
        fn->type = et;
        // Also allowed as a statement that drops the value, since only the opposite misuse is
        // checked at the end.
        fn->fn = [a, et](Frame& f) { Value v = a->eval(f); return asStatic(arrayOf(v)->pop(), et); };
    } else if (m == QLatin1String("indexof")) {
        arity(1); conv(0, et); if (!oneDim) compileError(Err::IncompatibleParameters, line);
        auto x = xs[0];
        fn->type = TK::Integer;
        fn->fn = [a, x](Frame& f) { Value v = a->eval(f); ArrayObj* o = arrayOf(v);
            // The item was converted to the element type at compile time; it is wrapped in a
            // Variant because indexOf compares those.
            return Value::ofInt(o->indexOf(toVariant(x->eval(f)))); };
    } else if (m == QLatin1String("sort")) {
        arity(0);
        // Only numbers and text can be sorted; an array of Variant, Boolean or objects is refused
        // while compiling.
        if (!oneDim || !(et.isNumeric() || et.k == TK::String)) compileError(Err::ArrayNotSortable, line);
        fn->type = TK::Void;
        fn->fn = [a](Frame& f) { Value v = a->eval(f); arrayOf(v)->sort(); return Value(); };
    } else if (m == QLatin1String("ubound") || m == QLatin1String("lastindex") || m == QLatin1String("lastrowindex")) {
        arity(0);
        fn->type = TK::Integer;
        // The first dimension's bound, whatever the number of dimensions; the UBound function
        // reads the others. An array of 3 items gives 2.
        fn->fn = [a](Frame& f) { Value v = a->eval(f); return Value::ofInt(arrayOf(v)->ub[0]); };
    } else if (m == QLatin1String("count")) {
        arity(0);
        fn->type = TK::Integer;
        fn->fn = [a](Frame& f) { Value v = a->eval(f); return Value::ofInt(arrayOf(v)->count()); };
    } else {
        compileError(Err::UndefinedIdentifier, line, target.text);
    }
    // One check for all branches: a method without a result cannot stand in an expression.
    if (!statement && fn->type.k == TK::Void) compileError(Err::NoResult, line);
    return fn;
}

} // namespace fw::script::compiler
