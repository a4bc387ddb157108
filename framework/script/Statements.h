#pragma once
// Statement and call nodes of the compiled tree. Internal to the engine.
#include <atomic>
#include <mutex>

#include <QVarLengthArray>

#include "framework/core/Text.h"
#include "framework/script/Characters.h"
#include "framework/script/Nodes.h"

namespace fw::script::nodes {

struct ExprStmt : SNode {
    ENodeP e;
    Flow exec(Frame& f) override {
        e->eval(f);
        return Flow::Normal;
    }
};

// target = value. A whole-number, real or Boolean target keeps its type, so
// only that part of its slot is stored.
enum class Store { Whole, Int, Real, Bool };
template <Store K>
struct AssignAs : SNode {
    std::unique_ptr<LNode> target;
    ENodeP value;
    Flow exec(Frame& f) override {
        if constexpr (K == Store::Int) {
            target->storeI(f, value->i(f));
        } else if constexpr (K == Store::Real) {
            target->storeD(f, value->d(f));
        } else if constexpr (K == Store::Bool) {
            target->storeB(f, value->b(f));
        } else {
            target->store(f, value->eval(f));
        }
        return Flow::Normal;
    }
};
using Assign = AssignAs<Store::Whole>;
// The same for a local variable of a whole-number (Int) or real (Real)
// type: the number goes straight into its slot.
template <Store K>
struct AssignSlot : SNode {
    int k;
    ENodeP value;
    AssignSlot(int slot, ENodeP v) : k(slot), value(std::move(v)) {}
    Flow exec(Frame& f) override {
        if constexpr (K == Store::Int)
            f.regs[k].i = value->i(f);
        else
            f.regs[k].d = value->d(f);
        return Flow::Normal;
    }
};
// x = x + e and x = x - e on a local Integer variable, in one node. x is
// read before e is worked out, as the sum reads it.
template <Op O, Arg B>
struct UpdateSlot : SNode {
    int k;
    ENodeP value;
    UpdateSlot(int slot, ENodeP v) : k(slot), value(std::move(v)), rv_(*value) {}
    Flow exec(Frame& f) override {
        const auto x = std::uint64_t(f.regs[k].i);
        const auto y = std::uint64_t(rv_(f));
        f.regs[k].i = std::int64_t(O == Op::Add ? x + y : x - y);
        return Flow::Normal;
    }

private:
    const IntOperand<B> rv_;
};
template <Op O>
SNodeP updateSlotBy(int slot, ENodeP by) {
    switch (argKind(*by)) {
    case Arg::Slot: return std::make_unique<UpdateSlot<O, Arg::Slot>>(slot, std::move(by));
    case Arg::Imm: return std::make_unique<UpdateSlot<O, Arg::Imm>>(slot, std::move(by));
    default: return std::make_unique<UpdateSlot<O, Arg::Node>>(slot, std::move(by));
    }
}
// The node for `target = value` when it is such an update (taking what it
// adds or subtracts out of `value`); null when it is not.
inline SNodeP updateSlot(const Local& target, ENodeP& value) {
    auto* bin = dynamic_cast<IntBinary*>(value.get());
    if (target.type.k != TK::Integer || !bin || (bin->op != Op::Add && bin->op != Op::Sub))
        return nullptr;
    auto* x = dynamic_cast<const Local*>(bin->a.get());
    if (!x || x->k != target.k)
        return nullptr;
    return bin->op == Op::Add ? updateSlotBy<Op::Add>(target.k, std::move(bin->b2)) : updateSlotBy<Op::Sub>(target.k, std::move(bin->b2));
}

// s = s + x on a String variable appends in place.
// target = target + a + b + ...: the texts a, b, ... are worked out first,
// in order, while the variable still holds the text it was read as (the
// left operand of the chain, which is read first); then, unless one of them
// gave the variable another text, they are appended to it in place, and
// otherwise joined to the text first read, as the concatenation would.
struct AppendStr : SNode {
    std::unique_ptr<LNode> target;
    std::vector<ENodeP> parts;  // the chain's operands after the target, left to right
    Flow exec(Frame& f) override {
        const Value& before = target->ref(f);
        QString read = before.str();  // a share: an append inside a part copies, so a change shows
        const bool readRaw = before.raw;
        QVarLengthArray<QString, 4> texts;
        qsizetype added = 0;
        for (const ENodeP& p : parts) {
            texts.push_back(p->s(f));
            added += texts.back().size();
        }
        Value& t = target->ref(f);
        const QStringView now = t.strView();
        const bool unchanged = t.t == TK::String && t.raw == readRaw && now.utf16() == read.data_ptr().data() &&
                               now.size() == read.size();
        if (read.size() + added > qsizetype(UINT32_MAX))
            throw fw::OutOfMemoryException(QStringLiteral("Out of memory"));
        if (!unchanged) {
            noteText(read.size() + added);
            QString joined;
            joined.reserve(read.size() + added);
            joined.append(read);
            for (const QString& x : texts)
                joined.append(x);
            t.putStr(std::move(joined));
            return Flow::Normal;
        }
        // Counted while the variable still holds its text: a count that does
        // not fit leaves the variable as it was, and the recount sees the
        // storage the text grows from.
        if (t.strSize() + added > t.strCapacity())  // the text moves to new, larger storage
            noteText(t.strSize() + added);
        // The pairs of what is added alone are counted, with one that an
        // append completes: the text grows without being read again.
        qsizetype pairs = t.strPairsKept();
        forgetWalk(now.utf16());
        QString s = t.takeStr();
        read = QString();  // the variable's share alone is left, so s grows in place
        for (const QString& x : texts) {
            if (!s.isEmpty() && !x.isEmpty() && s.back().isHighSurrogate() && x.front().isLowSurrogate())
                ++pairs;
            pairs += fw::surrogatePairs(x);
            s.append(x);
        }
        t.putStr(std::move(s), pairs);  // text built from bytes is text
        return Flow::Normal;
    }
};

struct If : SNode {
    std::vector<ENodeP> conds;
    std::vector<std::unique_ptr<BlockNode>> blocks;  // one more than conds when there is an Else
    Flow exec(Frame& f) override {
        for (size_t k = 0; k < conds.size(); ++k)
            if (conds[k]->b(f))
                return blocks[k]->exec(f);
        if (blocks.size() > conds.size())
            return blocks.back()->exec(f);
        return Flow::Normal;
    }
};

// If with one condition and no Else.
struct IfThen : SNode {
    ENodeP cond;
    std::unique_ptr<BlockNode> then;
    Flow exec(Frame& f) override { return cond->b(f) ? then->exec(f) : Flow::Normal; }
};

// Loop exits: does this flow end (or continue) a loop of this kind?
inline bool exits(Flow r, Flow exitMine) { return r == exitMine || r == Flow::ExitLoop; }
inline bool continues(Flow r, Flow contMine) { return r == contMine || r == Flow::ContLoop; }
// Runs one pass of a loop's body: true to go on with the loop; false when
// the loop ends here, returning `leave` (Normal when the body exits this
// loop, else the flow that leaves it: Return, an outer loop's Exit).
inline bool onePass(BlockNode& body, Frame& f, Flow exitMine, Flow contMine, Flow& leave) {
    const Flow r = body.exec(f);
    if (r == Flow::Normal || continues(r, contMine))
        return true;
    leave = exits(r, exitMine) ? Flow::Normal : r;
    return false;
}

struct ForInt : SNode {
    std::unique_ptr<LNode> var;
    ENodeP from, to, step;
    bool down = false;
    std::unique_ptr<BlockNode> body;
    TK kind = TK::Integer;
    int localSlot = -1;  // the counter's slot when it is a local variable
    Flow exec(Frame& f) override {
        std::int64_t v = from->i(f);
        const std::int64_t lim = to->i(f);
        std::int64_t st = step ? step->i(f) : 1;
        if (down)
            st = -st;
        // A local counter's slot stays where it is while the loop runs.
        auto counter = [&]() -> Value& { return localSlot >= 0 ? f.regs[localSlot] : var->ref(f); };
        Value& slot = counter();
        slot.i = wrapInt(v, kind);
        for (;;) {
            v = slot.i;
            if (st >= 0 ? v > lim : v < lim)
                break;
            if (Flow leave = Flow::Normal; !onePass(*body, f, Flow::ExitFor, Flow::ContFor, leave))
                return leave;
            Value& s2 = counter();
            s2.i = wrapInt(s2.i + st, kind);
            if (st == 0 || (st > 0 ? s2.i < v : s2.i > v))
                break;  // wrapped around
            f.ex->backEdge();
        }
        return Flow::Normal;
    }
};

struct ForReal : SNode {
    std::unique_ptr<LNode> var;
    ENodeP from, to, step;
    bool down = false;
    std::unique_ptr<BlockNode> body;
    int localSlot = -1;  // the counter's slot when it is a local variable
    Flow exec(Frame& f) override {
        const double lim = to->d(f);
        double st = step ? step->d(f) : 1;
        if (down)
            st = -st;
        auto counter = [&]() -> Value& { return localSlot >= 0 ? f.regs[localSlot] : var->ref(f); };
        counter().d = from->d(f);
        for (;;) {
            const double v = counter().d;
            if (st >= 0 ? v > lim : v < lim)
                break;
            if (Flow leave = Flow::Normal; !onePass(*body, f, Flow::ExitFor, Flow::ContFor, leave))
                return leave;
            counter().d += st;
            f.ex->backEdge();
        }
        return Flow::Normal;
    }
};

// The value itself when it is Nil or an object of the script class `c` (or
// one derived from it, or one implementing the interface `c`); else
// TypeMismatchException.
inline Value checkClass(Value v, const ClassRt* c) {
    if (fw::Object* o = v.objPtr()) {
        auto* so = dynamic_cast<ScriptObject*>(o);
        if (!so || !so->cls->is(c))
            throw fw::TypeMismatchException(QStringLiteral("Type mismatch: %1 is not %2").arg(o->className(), c->name));
    }
    return v;
}

struct ForEach : SNode {
    std::unique_ptr<LNode> var;
    ENodeP coll;
    std::unique_ptr<BlockNode> body;
    bool convert = false;  // the variable's type differs from the element type
    const ClassRt* cls = nullptr;  // the variable's script class, checked when converting
    Flow exec(Frame& f) override {
        Value a = coll->eval(f);  // holds the array during the loop
        ArrayObj* o = arrayOf(a);
        for (std::int64_t k = 0; k < o->count(); ++k) {
            if (convert)
                var->store(f, cls ? checkClass(convertValue(o->get(k), var->type), cls) : convertValue(o->get(k), var->type));
            else
                var->store(f, asStatic(o->get(k), var->type));
            if (Flow leave = Flow::Normal; !onePass(*body, f, Flow::ExitFor, Flow::ContFor, leave))
                return leave;
            f.ex->backEdge();
        }
        return Flow::Normal;
    }
};

struct Loop : SNode {  // While/Wend and Do/Loop
    ENodeP cond;  // null: forever
    bool atTop = true, until = false, isDo = false;
    std::unique_ptr<BlockNode> body;
    Flow exec(Frame& f) override {
        const Flow exitMine = isDo ? Flow::ExitDo : Flow::ExitWhile;
        const Flow contMine = isDo ? Flow::ContDo : Flow::ContWhile;
        for (;;) {
            if (cond && atTop && cond->b(f) == until)
                break;
            if (Flow leave = Flow::Normal; !onePass(*body, f, exitMine, contMine, leave))
                return leave;
            if (cond && !atTop && cond->b(f) == until)
                break;
            f.ex->backEdge();
        }
        return Flow::Normal;
    }
};

struct Jump : SNode {
    Flow flow;
    explicit Jump(Flow x) : flow(x) {}
    Flow exec(Frame&) override { return flow; }
};

// Stores what `e` gives in `slot` (a parameter, a method's result). When the
// slot already has e's kind a number only needs its bits (and so does a
// Boolean, when `bools`); anything else is stored whole.
template <bool Bools>
[[gnu::always_inline]] inline void storeInSlot(Value& slot, ENode& e, Frame& f) {
    if (e.type.k != slot.t)
        slot = e.eval(f);
    else if (e.type.usesInt())
        slot.i = e.i(f);
    else if (e.type.isReal())
        slot.d = e.d(f);
    else if (Bools && e.type.k == TK::Boolean)
        slot.b = e.b(f);
    else
        slot = e.eval(f);
}

struct Return : SNode {
    ENodeP value;
    int slot = -1;
    Flow exec(Frame& f) override {
        if (value)
            storeInSlot<false>(f.regs[slot], *value, f);
        return Flow::Return;
    }
};

// Return of a whole number into a result slot of its kind: the number is
// stored, read in place when it is a local variable or a constant.
struct ReturnWholeBase : SNode {
    ENodeP value;
    const int slot;
    const Arg kind;  // how the value is read
    ReturnWholeBase(ENodeP v, int s) : value(std::move(v)), slot(s), kind(argKind(*value)) {}
};
template <Arg R>
struct ReturnWhole final : ReturnWholeBase {
    ReturnWhole(ENodeP v, int s) : ReturnWholeBase(std::move(v), s), rv_(*value), k_(value->type.k) {}
    Flow exec(Frame& f) override {
        put(f);
        return Flow::Return;
    }
    // What Return stores (as storeInSlot does it for a whole number).
    [[gnu::always_inline]] void put(Frame& f) {
        Value& r = f.regs[slot];
        if (r.t == k_) [[likely]]
            r.i = rv_(f);
        else
            r = value->eval(f);
    }

private:
    const IntOperand<R> rv_;
    const TK k_;
};
// The node for Return `value` into `slot`: one of the above when the value
// is a whole number, else the general Return.
inline SNodeP returnNode(ENodeP value, int slot) {
    if (value && value->type.usesInt()) {
        switch (argKind(*value)) {
        case Arg::Slot: return std::make_unique<ReturnWhole<Arg::Slot>>(std::move(value), slot);
        case Arg::Imm: return std::make_unique<ReturnWhole<Arg::Imm>>(std::move(value), slot);
        default: return std::make_unique<ReturnWhole<Arg::Node>>(std::move(value), slot);
        }
    }
    auto n = std::make_unique<Return>();
    n->value = std::move(value);
    n->slot = slot;
    return n;
}

// If with one condition, no Else and one statement: the statement runs
// without a block around it, and an error in it leaves its own line, as
// the block would have kept it.
struct IfThenOne final : SNode {
    ENodeP cond;
    SNodeP then;
    Flow exec(Frame& f) override {
        if (!cond->b(f))
            return Flow::Normal;
        try {
            return then->exec(f);
        } catch (...) {
            f.ex->keepLine(then->line);
            throw;
        }
    }
};

// If x O y Then Return v, x a local whole-number variable and y a local or
// a constant (neither a UInt64): the test and the Return in one node, their
// operands read in place.
template <Op O, Arg B, Arg R>
struct IfCmpReturn final : SNode {
    IfCmpReturn(ENodeP c, SNodeP r)
        : cond_(std::move(c)), ret_(std::move(r)),
          x_(static_cast<const Local&>(*static_cast<IntCompare&>(*cond_).a).k),
          y_(*static_cast<IntCompare&>(*cond_).b2) {}
    Flow exec(Frame& f) override {
        if (!signedCmp<O>(f.regs[x_].i, y_(f)))
            return Flow::Normal;
        auto& r = static_cast<ReturnWhole<R>&>(*ret_);
        if constexpr (R == Arg::Node) {
            try {
                r.put(f);
            } catch (...) {
                f.ex->keepLine(r.line);
                throw;
            }
        } else {
            r.put(f);
        }
        return Flow::Return;
    }

private:
    ENodeP cond_;  // owns the operands read here
    SNodeP ret_;
    const int x_;
    const IntOperand<B> y_;
};

// The node for If `cond` Then `then` (one condition, no Else): folded into
// one of the above where its shape allows.
inline SNodeP ifThenNode(ENodeP cond, std::unique_ptr<BlockNode> then) {
    if (then->stmts.size() != 1) {
        auto n = std::make_unique<IfThen>();
        n->cond = std::move(cond);
        n->then = std::move(then);
        return n;
    }
    SNodeP one = std::move(then->stmts.front());
    auto* cmp = dynamic_cast<IntCompare*>(cond.get());
    auto* ret = dynamic_cast<ReturnWholeBase*>(one.get());
    if (cmp && ret && cmp->ka == Arg::Slot && cmp->kb != Arg::Node && !cmp->ua && !cmp->ub) {
        auto pick = [&]<Op O>() -> SNodeP {
            auto withReturn = [&]<Arg B>() -> SNodeP {
                switch (ret->kind) {
                case Arg::Slot: return std::make_unique<IfCmpReturn<O, B, Arg::Slot>>(std::move(cond), std::move(one));
                case Arg::Imm: return std::make_unique<IfCmpReturn<O, B, Arg::Imm>>(std::move(cond), std::move(one));
                default: return std::make_unique<IfCmpReturn<O, B, Arg::Node>>(std::move(cond), std::move(one));
                }
            };
            return cmp->kb == Arg::Slot ? withReturn.template operator()<Arg::Slot>() : withReturn.template operator()<Arg::Imm>();
        };
        switch (cmp->op) {
        case Op::Eq: return pick.template operator()<Op::Eq>();
        case Op::Ne: return pick.template operator()<Op::Ne>();
        case Op::Lt: return pick.template operator()<Op::Lt>();
        case Op::Gt: return pick.template operator()<Op::Gt>();
        case Op::Le: return pick.template operator()<Op::Le>();
        default: return pick.template operator()<Op::Ge>();
        }
    }
    auto n = std::make_unique<IfThenOne>();
    n->cond = std::move(cond);
    n->then = std::move(one);
    return n;
}

struct Raise : SNode {
    ENodeP value;
    Flow exec(Frame& f) override {
        const std::shared_ptr<fw::Object> obj = objectOf(value->eval(f));
        auto* e = dynamic_cast<ExceptionObj*>(obj.get());
        if (!e)
            throw fw::NilObjectException(QStringLiteral("Raise needs an exception object"));
        std::rethrow_exception(e->ptr);
    }
};

struct CatchNode {
    QString kind;  // "" for every kind
    std::unique_ptr<LNode> var;
    std::unique_ptr<BlockNode> body;
};

struct Try : SNode {
    std::unique_ptr<BlockNode> body;
    std::vector<CatchNode> catches;
    std::unique_ptr<BlockNode> finally;
    Flow exec(Frame& f) override;
};

struct DimArray : SNode {  // Dim a(n, m) and ReDim
    std::unique_ptr<LNode> var;
    std::vector<ENodeP> bounds;
    Type elem;
    bool redim = false;
    Flow exec(Frame& f) override {
        std::int64_t b[3] = {0, 0, 0};
        for (size_t k = 0; k < bounds.size(); ++k)
            b[k] = bounds[k]->i(f);
        Value& v = var->ref(f);
        if (redim && v.objPtr()) {
            static_cast<ArrayObj*>(v.objPtr())->redim(b);
            return Flow::Normal;
        }
        auto a = newArray(elem, int(bounds.size()));
        a->redim(b);
        v = Value::ofObject(std::move(a), TK::Array);
        return Flow::Normal;
    }
};

// A field of a script object.
inline ScriptObject* scriptObject(const Value& v) {
    auto* o = static_cast<ScriptObject*>(v.objPtr());
    if (!o)
        throw fw::NilObjectException(QStringLiteral("The object is Nil"));
    return o;
}
struct Field : LNode {
    ENodeP obj;
    int k = 0;
    Value& ref(Frame& f) override {
        Value o = obj->eval(f);
        Value& r = scriptObject(o)->fields[size_t(k)];
        f.ex->held = o.takeObj();
        return r;
    }
    Value eval(Frame& f) override {
        const Value o = obj->eval(f);
        return scriptObject(o)->fields[size_t(k)];
    }
    std::int64_t i(Frame& f) override {
        const Value o = obj->eval(f);
        return scriptObject(o)->fields[size_t(k)].i;
    }
    double d(Frame& f) override {
        const Value o = obj->eval(f);
        return scriptObject(o)->fields[size_t(k)].d;
    }
    bool b(Frame& f) override {
        const Value o = obj->eval(f);
        return scriptObject(o)->fields[size_t(k)].b;
    }
    QString s(Frame& f) override {
        const Value o = obj->eval(f);
        return scriptObject(o)->fields[size_t(k)].str();
    }
};

// Any object (or a Variant) to a script class: the object must be of that
// class or one derived from it, in this program.
struct ToScriptClass : ENode {
    ENodeP a;
    const ClassRt* cls;
    ToScriptClass(ENodeP x, Type t, const ClassRt* c) : a(std::move(x)), cls(c) { type = std::move(t); }
    Value eval(Frame& f) override { return checkClass(convertValue(a->eval(f), type), cls); }
};

// A shared (class-level) field: one per class and run.
struct SharedField : LNode {
    int k;
    SharedField(int slot, Type t) : k(slot) { type = std::move(t); }
    Value& ref(Frame& f) override { return f.ex->shared[size_t(k)]; }
    bool sameAs(const LNode* o) const override {
        auto* l = dynamic_cast<const SharedField*>(o);
        return l && l->k == k;
    }
};

// --- calls ------------------------------------------------------------------------------
struct CallMethod : ENode {
    const MethodDef* m = nullptr;
    ENodeP self;           // the object of a method of a script class
    bool virt = false;     // call the object's own version (an override)
    std::vector<ENodeP> args;                  // converted to the parameter types
    std::vector<std::unique_ptr<LNode>> refs;  // per argument: the ByRef target, or null
    bool paramArrayArgs = false;               // the last parameter gathers args[np-1..]
    Value eval(Frame& f) override;
    std::int64_t i(Frame& f) override;
    double d(Frame& f) override;

private:
    // The call's shape, found at its first run (the method may be compiled
    // after the call): Plain when there is no object, ByRef, ParamArray or
    // Exception block, the frame is plain and every argument is a number or
    // Boolean of its slot's kind (PlainWhole when every one is held as a
    // whole number); General otherwise. Atomic: runs on other threads may
    // share the program.
    enum class Shape : std::uint8_t { Unknown, Plain, PlainWhole, General };
    std::atomic<Shape> shape{Shape::Unknown};
    Shape findShape() const;
    // How a call of the PlainWhole shape reads each argument: through its
    // node, or in place as a local variable plus a constant (n - 1, n, 5),
    // the slot -1 for a constant alone. Made once, before the shape is set.
    struct WholeArg {
        ENode* node = nullptr;
        int slot = -1;
        std::int64_t add = 0;
    };
    std::vector<WholeArg> wholeArgs_;
    std::once_flag planned_;
    Shape plan();
    // Calls the method; take(slots, result slot) reads the result before the
    // method's slots are given back.
    template <class Take>
    auto run(Frame& f, Take take);
    template <bool AllWhole, class Take>
    auto runPlain(Frame& f, Take take);
    // Calls md, of the object `me` (null for no object).
    template <class Take>
    auto runOn(Frame& f, const MethodDef& md, Value* me, Take take);
};

// Counts the text a command returned against the run's memory budget.
inline void noteResultText(const Value& out) {
    if (out.t == TK::String)
        noteText(out.strCapacity());
}

struct CallCommand : ENode {
    const Command* c = nullptr;
    std::vector<ENodeP> args;
    std::vector<std::unique_ptr<LNode>> refs;
    bool builtin = false;
    bool countText = true;  // false when the command counted its text itself
    // Room for the arguments of a call, built only for the arguments it has
    // (a Value is large, and most commands take two or three).
    struct ArgBuffer {
        alignas(Value) unsigned char small[6 * sizeof(Value)];
        std::vector<Value> big;
        Value* p = nullptr;
        int built = 0;
        explicit ArgBuffer(int n) {
            if (n > 6) {
                big.resize(size_t(n));
                p = big.data();
            } else {
                p = reinterpret_cast<Value*>(small);
            }
        }
        void add(Value v) {
            if (big.empty())
                new (p + built) Value(std::move(v));
            else
                p[built] = std::move(v);
            ++built;
        }
        ~ArgBuffer() {
            if (big.empty())
                for (int k = 0; k < built; ++k)
                    p[k].~Value();
        }
    };
    Value eval(Frame& f) override {
        const int n = int(args.size());
        ArgBuffer buf(n);
        for (int k = 0; k < n; ++k)
            buf.add(args[k]->eval(f));
        Value* a = buf.p;
        Value out;
        c->invoke(builtin ? nullptr : f.ex->ctx, a, n, out);
        if (countText)
            noteResultText(out);
        for (int k = 0; k < n; ++k)
            if (refs[k])
                refs[k]->store(f, std::move(a[k]));
        // A command of the context may take long (a window made, a file
        // read): the run is polled after each one, not only every thousand
        // back-edges, so that a loop of such commands answers the events,
        // the network and Stop between them. The poll itself looks at the
        // clock and lets the host in at most every tenth of a second.
        if (!builtin)
            f.ex->poll();
        return out;
    }
};

// New C(args): a new object, its array fields, then its constructor.
struct NewObject : ENode {
    const ClassRt* cls = nullptr;
    int slot = -1;                     // where the new object waits for its constructor
    std::unique_ptr<CallMethod> ctor;  // null when the class has none
    Value eval(Frame& f) override {
        auto o = fw::makeShared<ScriptObject>(cls);
        if (tTracker)
            tTracker->track(o);
        o->charge.change(std::int64_t(sizeof(ScriptObject) + cls->fieldInit.size() * sizeof(Value)));
        o->program = f.ex->progHold;
        o->fields = cls->fieldInit;
        for (const ClassRt::ArrayField& a : cls->arrays)
            o->fields[size_t(a.slot)] = a.make();
        Value v = Value::ofObject(std::move(o));
        if (!ctor)
            return v;
        f.regs[slot] = v;
        ctor->eval(f);
        return std::move(f.regs[slot]);
    }
};

} // namespace fw::script::nodes
