#pragma once
// Node kinds of the compiled tree. Internal to the engine.
#include <cmath>
#include <algorithm>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/script/Program.h"

namespace fw::script::nodes {

struct Const : ENode {
    Value v;
    Const(Value x, Type t) : v(std::move(x)) { type = std::move(t); }
    Value eval(Frame&) override { return v; }
    std::int64_t i(Frame&) override { return v.i; }
    double d(Frame&) override { return v.d; }
    bool b(Frame&) override { return v.b; }
    QString s(Frame&) override { return v.str(); }
    bool isConst() const override { return true; }
};

struct Local : LNode {
    int k;
    Local(int slot, Type t) : k(slot) { type = std::move(t); }
    Value& ref(Frame& f) override { return f.regs[k]; }
    void storeI(Frame& f, std::int64_t v) override { f.regs[k].i = v; }
    void storeD(Frame& f, double v) override { f.regs[k].d = v; }
    std::int64_t i(Frame& f) override { return f.regs[k].i; }
    double d(Frame& f) override { return f.regs[k].d; }
    bool b(Frame& f) override { return f.regs[k].b; }
    bool sameAs(const LNode* o) const override {
        auto* l = dynamic_cast<const Local*>(o);
        return l && l->k == k;
    }
};

struct Global : LNode {
    int k;
    Global(int slot, Type t) : k(slot) { type = std::move(t); }
    Value& ref(Frame& f) override { return f.ex->globals[size_t(k)]; }
    void storeI(Frame& f, std::int64_t v) override { f.ex->globals[size_t(k)].i = v; }
    void storeD(Frame& f, double v) override { f.ex->globals[size_t(k)].d = v; }
    std::int64_t i(Frame& f) override { return f.ex->globals[size_t(k)].i; }
    double d(Frame& f) override { return f.ex->globals[size_t(k)].d; }
    bool sameAs(const LNode* o) const override {
        auto* l = dynamic_cast<const Global*>(o);
        return l && l->k == k;
    }
};

inline ArrayObj* arrayOf(const Value& v) {
    fw::Object* o = v.objPtr();
    if (!o)
        throw fw::NilObjectException(QStringLiteral("The array is Nil"));
    return static_cast<ArrayObj*>(o);
}

// v as a value of the static type t: an element read through a
// Variant-element view of an array of another element type becomes a Variant.
inline Value asStatic(Value v, const Type& t) {
    if (t.k == TK::Variant && v.t != TK::Variant)
        return Value::ofVariant(toVariant(v));
    return v;
}

// What a store of a number or Boolean writes: the field of a plain array's
// cell (a Boolean as 0 or 1), or a whole value of the element kind.
inline void putCell(ArrayObj::Cell& c, std::int64_t v) { c.i = v; }
inline void putCell(ArrayObj::Cell& c, double v) { c.d = v; }
inline void putCell(ArrayObj::Cell& c, bool v) { c.i = v ? 1 : 0; }
inline Value scalarValue(std::int64_t v, TK kind) { return Value::ofInt(v, kind); }
inline Value scalarValue(double v, TK kind) { return Value::ofDouble(v, kind); }
inline Value scalarValue(bool v, TK) { return Value::ofBool(v); }

struct Elem : LNode {
    ENodeP arr;
    std::vector<ENodeP> idx;
    // An array in a variable is used where it is, never copied: its indexes
    // are worked out first, so nothing runs between finding the array and
    // using its element.
    const bool inPlace;
    Elem(ENodeP array, std::vector<ENodeP> indexes)
        : arr(std::move(array)), idx(std::move(indexes)),
          inPlace(dynamic_cast<const Local*>(arr.get()) || dynamic_cast<const Global*>(arr.get())) {
        type = arr->type.element();
        if (auto* l = dynamic_cast<const Local*>(arr.get()))
            arrSlot_ = l->k;
        if (auto* g = dynamic_cast<const Global*>(arr.get()))
            arrSlot_ = g->k, arrGlobal_ = true;
        for (size_t k = 0; k < idx.size() && k < 3; ++k)
            if (auto* l = dynamic_cast<const Local*>(idx[k].get()))
                idxSlot_[k] = l->k;
    }
    // The node for an element of `array`: an array of a plain element type
    // in a variable, with one to three subscripts, gets one that goes
    // straight to the cell.
    static std::unique_ptr<Elem> make(ENodeP array, std::vector<ENodeP> indexes);

protected:
    std::int64_t index(Frame& f, size_t k) { return idxSlot_[k] >= 0 ? f.regs[idxSlot_[k]].i : idx[k]->i(f); }
    // The array in a variable (inPlace only).
    ArrayObj* inVariable(Frame& f) const { return arrayOf(arrGlobal_ ? f.ex->globals[size_t(arrSlot_)] : f.regs[arrSlot_]); }
    [[noreturn]] static void wrongSubscripts() { throw fw::OutOfBoundsException(QStringLiteral("Wrong number of subscripts")); }

    // A number or Boolean into a plain array's cell, or as a whole value of
    // the element kind into any other.
    template <class T>
    void storeScalar(Frame& f, T v) {
        find(f, [this, v](ArrayObj* o, std::int64_t k, Value*) {
            if (o->plain())
                putCell(o->cells()[k], v);
            else
                o->set(k, scalarValue(v, type.k));
        });
    }

private:
    // The slots of an array in a variable and of indexes that are local
    // variables, read where they are (-1 for an index that is worked out).
    int arrSlot_ = -1;
    bool arrGlobal_ = false;
    int idxSlot_[3] = {-1, -1, -1};
    std::int64_t offset(const ArrayObj* o, const std::int64_t* ix) const {
        if (int(idx.size()) != o->dims)
            wrongSubscripts();
        return o->offset(ix, int(idx.size()));
    }
    // Finds the element and hands it to use(array, index, held), `held` a
    // temporary value that holds the array (null when it is in a variable).
    template <class Use>
    decltype(auto) find(Frame& f, Use&& use) {
        std::int64_t ix[3] = {0, 0, 0};
        if (inPlace) {
            for (size_t k = 0; k < idx.size(); ++k)
                ix[k] = index(f, k);
            ArrayObj* o = inVariable(f);
            return use(o, offset(o, ix), static_cast<Value*>(nullptr));
        }
        Value a = arr->eval(f);
        ArrayObj* o = arrayOf(a);
        for (size_t k = 0; k < idx.size(); ++k)
            ix[k] = index(f, k);
        return use(o, offset(o, ix), &a);
    }

public:
    // Only an array of whole Values has a slot per element; every store
    // goes through store(), so nothing asks a plain array for one.
    Value& ref(Frame& f) override {
        return find(f, [&f](ArrayObj* o, std::int64_t k, Value* a) -> Value& {
            if (o->plain())
                throw fw::RuntimeException(QStringLiteral("An element of a %1 array cannot be referred to").arg(typeName(o->elem)));
            // The array may be a temporary (Split(s, ",")(0) = ...): the run
            // keeps it alive until the next element reference.
            if (a)
                f.ex->held = a->takeObj();
            return o->values()[size_t(k)];
        });
    }
    void store(Frame& f, Value v) override {
        find(f, [&v](ArrayObj* o, std::int64_t k, Value*) { o->set(k, std::move(v)); });
    }
    void storeI(Frame& f, std::int64_t v) override { storeScalar(f, v); }
    void storeD(Frame& f, double v) override { storeScalar(f, v); }
    void storeB(Frame& f, bool v) override { storeScalar(f, v); }
    // Reads copy the element while the array is held here; a plain one is
    // read straight from its cell.
    Value eval(Frame& f) override {
        return asStatic(find(f, [](ArrayObj* o, std::int64_t k, Value*) { return o->get(k); }), type);
    }
    std::int64_t i(Frame& f) override {
        return find(f, [](ArrayObj* o, std::int64_t k, Value*) { return o->plain() ? o->cells()[k].i : o->get(k).i; });
    }
    double d(Frame& f) override {
        return find(f, [](ArrayObj* o, std::int64_t k, Value*) { return o->plain() ? o->cells()[k].d : o->get(k).d; });
    }
    bool b(Frame& f) override {
        return find(f, [](ArrayObj* o, std::int64_t k, Value*) { return o->plain() ? o->cells()[k].i != 0 : o->get(k).b; });
    }
    QString s(Frame& f) override {
        return find(f, [](ArrayObj* o, std::int64_t k, Value*) { return o->plain() ? o->get(k).str() : o->values()[size_t(k)].str(); });
    }
};

// An element of an array of a plain element type held in a variable, with N
// subscripts: its cell is found and read or written in place, the loops
// over the subscripts unrolled.
template <int N>
struct CellElem final : Elem {
    using Elem::Elem;
    std::int64_t i(Frame& f) override { return cell(f).i; }
    double d(Frame& f) override { return cell(f).d; }
    bool b(Frame& f) override { return cell(f).i != 0; }
    void storeI(Frame& f, std::int64_t v) override { putCell(cell(f), v); }
    void storeD(Frame& f, double v) override { putCell(cell(f), v); }
    void storeB(Frame& f, bool v) override { putCell(cell(f), v); }

private:
    ArrayObj::Cell& cell(Frame& f) {
        std::int64_t ix[N];
        for (int k = 0; k < N; ++k)
            ix[k] = index(f, size_t(k));
        ArrayObj* o = inVariable(f);
        if (o->dims != N)
            wrongSubscripts();
        if (!o->plain())  // a static type of a plain element holds only such arrays
            throw fw::TypeMismatchException(QStringLiteral("Type mismatch: the array holds %1").arg(typeName(o->elem)));
        return o->cells()[o->offset(ix, N)];
    }
};

inline std::unique_ptr<Elem> Elem::make(ENodeP array, std::vector<ENodeP> indexes) {
    const bool cells = ArrayObj::plainKind(array->type.elem)
        && (dynamic_cast<const Local*>(array.get()) || dynamic_cast<const Global*>(array.get()));
    switch (cells ? indexes.size() : 0) {
    case 1: return std::make_unique<CellElem<1>>(std::move(array), std::move(indexes));
    case 2: return std::make_unique<CellElem<2>>(std::move(array), std::move(indexes));
    case 3: return std::make_unique<CellElem<3>>(std::move(array), std::move(indexes));
    default: return std::make_unique<Elem>(std::move(array), std::move(indexes));
    }
}

// --- conversions ------------------------------------------------------------------
struct IntToReal : ENode {
    ENodeP a;
    bool unsignedSrc = false;
    IntToReal(ENodeP x, TK to) : a(std::move(x)) { type = to; unsignedSrc = a->type.k == TK::UInt64; }
    double d(Frame& f) override {
        const std::int64_t v = a->i(f);
        const double r = unsignedSrc ? double(std::uint64_t(v)) : double(v);
        return type.k == TK::Single ? double(float(r)) : r;
    }
    Value eval(Frame& f) override { return Value::ofDouble(d(f), type.k); }
};
struct RealToInt : ENode {
    ENodeP a;
    RealToInt(ENodeP x, TK to) : a(std::move(x)) { type = to; }
    std::int64_t i(Frame& f) override { return wrapInt(fw::toInt64(a->d(f)), type.k); }
    Value eval(Frame& f) override { return Value::ofInt(i(f), type.k); }
};
struct IntWrap : ENode {
    ENodeP a;
    IntWrap(ENodeP x, TK to) : a(std::move(x)) { type = to; }
    std::int64_t i(Frame& f) override { return wrapInt(a->i(f), type.k); }
    Value eval(Frame& f) override { return Value::ofInt(i(f), type.k); }
};
struct RealToSingle : ENode {
    ENodeP a;
    explicit RealToSingle(ENodeP x) : a(std::move(x)) { type = TK::Single; }
    double d(Frame& f) override { return double(float(a->d(f))); }
    Value eval(Frame& f) override { return Value::ofDouble(d(f), TK::Single); }
};
struct Retag : ENode {  // same representation, other static type (Single → Double)
    ENodeP a;
    Retag(ENodeP x, Type t) : a(std::move(x)) { type = std::move(t); }
    Value eval(Frame& f) override {
        Value v = a->eval(f);
        v.retag(type.k);
        return v;
    }
    std::int64_t i(Frame& f) override { return a->i(f); }
    double d(Frame& f) override { return a->d(f); }
    bool b(Frame& f) override { return a->b(f); }
    QString s(Frame& f) override { return a->s(f); }
};
struct ToVariant : ENode {  // any static type into a Variant slot
    ENodeP a;
    explicit ToVariant(ENodeP x) : a(std::move(x)) { type = TK::Variant; }
    Value eval(Frame& f) override { return Value::ofVariant(toVariant(a->eval(f))); }
};
struct Dynamic : ENode {  // Variant (or a value of unknown form) to a static type
    ENodeP a;
    Dynamic(ENodeP x, Type t) : a(std::move(x)) { type = std::move(t); }
    Value eval(Frame& f) override { return convertValue(a->eval(f), type); }
};

// --- arithmetic -------------------------------------------------------------------
enum class Op : std::uint8_t { Add, Sub, Mul, Div, IDiv, Mod, Pow, Eq, Ne, Lt, Gt, Le, Ge, And, Or, Xor };

inline bool cmpResult(Op op, int c) {
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    default: return c >= 0;
    }
}

inline std::int64_t intDiv(std::int64_t a, std::int64_t b) {
    if (b == 0)
        throw fw::RuntimeException(QStringLiteral("Division by zero"));
    if (b == -1)
        return std::int64_t(0ULL - std::uint64_t(a));
    return a / b;
}
inline std::int64_t intMod(std::int64_t a, std::int64_t b) {
    if (b == 0)
        throw fw::RuntimeException(QStringLiteral("Division by zero"));
    if (b == -1)
        return 0;
    return a % b;
}

// How a node reads a whole-number operand: through the operand's own node,
// or, saving a call for each use in a loop, straight from a local
// variable's slot or as the constant it is.
enum class Arg : std::uint8_t { Node, Slot, Imm };
inline Arg argKind(const ENode& e) {
    if (dynamic_cast<const Local*>(&e))
        return Arg::Slot;
    if (dynamic_cast<const Const*>(&e))
        return Arg::Imm;
    return Arg::Node;
}
template <Arg A>
class IntOperand {
public:
    explicit IntOperand(ENode& e) {
        if constexpr (A == Arg::Slot)
            slot_ = static_cast<const Local&>(e).k;
        else if constexpr (A == Arg::Imm)
            imm_ = static_cast<const Const&>(e).v.i;
        else
            node_ = &e;
    }
    std::int64_t operator()(Frame& f) const {
        if constexpr (A == Arg::Slot)
            return f.regs[slot_].i;
        else if constexpr (A == Arg::Imm)
            return imm_;
        else
            return node_->i(f);
    }

private:
    ENode* node_ = nullptr;
    int slot_ = 0;
    std::int64_t imm_ = 0;
};

// The node N<O, A, B> for the operands a and b, A and B as they can be
// read (a constant on the left is read through its node: it is rare there).
template <template <Op, Arg, Arg> class N, Op O>
ENodeP withOperands(ENodeP a, ENodeP b) {
    const Arg ka = argKind(*a), kb = argKind(*b);
    auto make = [&]<Arg A, Arg B>() -> ENodeP { return std::make_unique<N<O, A, B>>(std::move(a), std::move(b)); };
    if (ka == Arg::Slot) {
        if (kb == Arg::Slot)
            return make.template operator()<Arg::Slot, Arg::Slot>();
        if (kb == Arg::Imm)
            return make.template operator()<Arg::Slot, Arg::Imm>();
        return make.template operator()<Arg::Slot, Arg::Node>();
    }
    if (kb == Arg::Slot)
        return make.template operator()<Arg::Node, Arg::Slot>();
    if (kb == Arg::Imm)
        return make.template operator()<Arg::Node, Arg::Imm>();
    return make.template operator()<Arg::Node, Arg::Node>();
}

// A whole-number operation on two operands, whichever way they are read.
struct IntBinary : ENode {
    const Op op;
    ENodeP a, b2;
    IntBinary(Op o, ENodeP x, ENodeP y) : op(o), a(std::move(x)), b2(std::move(y)) { type = TK::Integer; }
};

template <Op O, Arg A = Arg::Node, Arg B = Arg::Node>
struct IntBin final : IntBinary {
    IntBin(ENodeP x, ENodeP y) : IntBinary(O, std::move(x), std::move(y)), ra_(*a), rb_(*b2) {}
    std::int64_t i(Frame& f) override {
        const std::int64_t x = ra_(f), y = rb_(f);
        if constexpr (O == Op::Add) return std::int64_t(std::uint64_t(x) + std::uint64_t(y));
        else if constexpr (O == Op::Sub) return std::int64_t(std::uint64_t(x) - std::uint64_t(y));
        else if constexpr (O == Op::Mul) return std::int64_t(std::uint64_t(x) * std::uint64_t(y));
        else if constexpr (O == Op::IDiv) return intDiv(x, y);
        else if constexpr (O == Op::Mod) return intMod(x, y);
        else if constexpr (O == Op::And) return x & y;
        else if constexpr (O == Op::Or) return x | y;
        else return x ^ y;
    }
    Value eval(Frame& f) override { return Value::ofInt(i(f), type.k); }

private:
    const IntOperand<A> ra_;
    const IntOperand<B> rb_;
};
template <Op O>
ENodeP intBin(ENodeP a, ENodeP b) {
    return withOperands<IntBin, O>(std::move(a), std::move(b));
}

// Whole division and Mod with a UInt64 on either side work on the true values
// of both (a UInt64 above the Int64 range is not a negative number); the
// quotient or remainder wraps on store like every other whole number.
template <Op O>
struct WideDiv : ENode {
    __extension__ typedef __int128 Wide;
    ENodeP a, b2;
    bool ua, ub;
    WideDiv(ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)) {
        ua = a->type.k == TK::UInt64;
        ub = b2->type.k == TK::UInt64;
        type = ua ? TK::UInt64 : TK::Integer;
    }
    std::int64_t i(Frame& f) override {
        const std::int64_t x = a->i(f), y = b2->i(f);
        if (y == 0)
            throw fw::RuntimeException(QStringLiteral("Division by zero"));
        const Wide wx = ua ? Wide(std::uint64_t(x)) : Wide(x), wy = ub ? Wide(std::uint64_t(y)) : Wide(y);
        return std::int64_t(std::uint64_t(O == Op::IDiv ? wx / wy : wx % wy));
    }
    Value eval(Frame& f) override { return Value::ofInt(i(f), type.k); }
};

// Str and CStr of a UInt64: its decimal digits, exact above the Int64 range.
struct UnsignedText : ENode {
    ENodeP a;
    explicit UnsignedText(ENodeP x) : a(std::move(x)) { type = TK::String; }
    QString s(Frame& f) override { return QString::number(std::uint64_t(a->i(f))); }
    Value eval(Frame& f) override { return Value::ofStr(s(f)); }
};

// Str and CStr of a whole number of the other kinds: the digits fw::str
// writes, as the Variant the call would make of it gives them, made without
// that Variant.
struct IntText : ENode {
    ENodeP a;
    explicit IntText(ENodeP x) : a(std::move(x)) { type = TK::String; }
    QString s(Frame& f) override {
        QString r = fw::str(a->i(f));
        noteText(r.capacity());  // as a command's text result is counted
        return r;
    }
    Value eval(Frame& f) override { return Value::ofStr(s(f)); }
};

template <Op O>
struct RealBin : ENode {
    ENodeP a, b2;
    RealBin(ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)) { type = TK::Double; }
    double d(Frame& f) override {
        const double x = a->d(f), y = b2->d(f);
        if constexpr (O == Op::Add) return x + y;
        else if constexpr (O == Op::Sub) return x - y;
        else if constexpr (O == Op::Mul) return x * y;
        else if constexpr (O == Op::Div) return x / y;
        else if constexpr (O == Op::Mod) return std::fmod(x, y);
        else return std::pow(x, y);
    }
    Value eval(Frame& f) override { return Value::ofDouble(d(f)); }
};

// Whole numbers compare by value: a UInt64 above the Int64 range is greater
// than any signed number, and a negative one is less than any UInt64.
inline int compareInts(std::int64_t x, std::int64_t y, bool xUnsigned, bool yUnsigned) {
    if (xUnsigned && yUnsigned)
        return std::uint64_t(x) < std::uint64_t(y) ? -1 : x == y ? 0 : 1;
    if (xUnsigned && x < 0)
        return 1;
    if (yUnsigned && y < 0)
        return -1;
    return x < y ? -1 : x == y ? 0 : 1;
}

// x O y for two signed whole numbers.
template <Op O>
inline bool signedCmp(std::int64_t x, std::int64_t y) {
    if constexpr (O == Op::Eq) return x == y;
    else if constexpr (O == Op::Ne) return x != y;
    else if constexpr (O == Op::Lt) return x < y;
    else if constexpr (O == Op::Gt) return x > y;
    else if constexpr (O == Op::Le) return x <= y;
    else return x >= y;
}

// A comparison of two whole numbers, whichever way they are read: what
// lets the compiler fold one into the statement that tests it.
struct IntCompare : ENode {
    const Op op;
    const Arg ka, kb;
    ENodeP a, b2;
    bool ua, ub;
    IntCompare(Op o, Arg x, Arg y, ENodeP l, ENodeP r) : op(o), ka(x), kb(y), a(std::move(l)), b2(std::move(r)) {
        type = TK::Boolean;
        ua = a->type.k == TK::UInt64;
        ub = b2->type.k == TK::UInt64;
    }
};

template <Op O, Arg A = Arg::Node, Arg B = Arg::Node>
struct IntCmp final : IntCompare {
    IntCmp(ENodeP x, ENodeP y) : IntCompare(O, A, B, std::move(x), std::move(y)), ra_(*a), rb_(*b2) {}
    bool b(Frame& f) override {
        const std::int64_t x = ra_(f), y = rb_(f);
        if (ua || ub)
            return cmpResult(O, compareInts(x, y, ua, ub));
        return signedCmp<O>(x, y);
    }
    Value eval(Frame& f) override { return Value::ofBool(b(f)); }

private:
    const IntOperand<A> ra_;
    const IntOperand<B> rb_;
};
template <Op O>
ENodeP intCmp(ENodeP a, ENodeP b) {
    return withOperands<IntCmp, O>(std::move(a), std::move(b));
}

struct RealCmp : ENode {
    ENodeP a, b2;
    Op op;
    RealCmp(Op o, ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)), op(o) { type = TK::Boolean; }
    bool b(Frame& f) override {
        const double x = a->d(f), y = b2->d(f);
        switch (op) {
        case Op::Eq: return x == y;
        case Op::Ne: return x != y;
        case Op::Lt: return x < y;
        case Op::Gt: return x > y;
        case Op::Le: return x <= y;
        default: return x >= y;
        }
    }
    Value eval(Frame& f) override { return Value::ofBool(b(f)); }
};

struct StrCmp : ENode {  // ignores letter case
    ENodeP a, b2;
    Op op;
    StrCmp(Op o, ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)), op(o) { type = TK::Boolean; }
    bool b(Frame& f) override {
        const QString x = a->s(f);
        return cmpResult(op, fw::compareText(x, b2->s(f)));
    }
    Value eval(Frame& f) override { return Value::ofBool(b(f)); }
};

struct BoolCmp : ENode {
    ENodeP a, b2;
    Op op;
    BoolCmp(Op o, ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)), op(o) { type = TK::Boolean; }
    bool b(Frame& f) override {
        const int x = a->b(f), y = b2->b(f);
        return cmpResult(op, x - y);
    }
    Value eval(Frame& f) override { return Value::ofBool(b(f)); }
};

struct Concat : ENode {
    ENodeP a, b2;
    // A constant text on the left, read in place rather than shared; the
    // number whose digits b2 writes (b2 is an IntText), which are then
    // written straight into the result.
    const Const* fixed = nullptr;
    ENode* digits = nullptr;
    Concat(ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)) {
        type = TK::String;
        fixed = dynamic_cast<const Const*>(a.get());
        if (auto* t = dynamic_cast<IntText*>(b2.get()))
            digits = t->a.get();
    }
    QString s(Frame& f) override {
        QString held;
        const QStringView x = fixed ? fixed->v.strView() : QStringView(held = a->s(f));
        if (digits) {
            char16_t d[fw::kMaxDecimal];
            const int n = fw::writeDecimal(digits->i(f), d);
            return joined(x, QStringView(d, n));
        }
        return joined(x, b2->s(f));
    }
    // Exactly the room the result needs, allocated once: x + y would copy x
    // and then grow it with spare room, which a text kept in an array holds
    // on to.
    static QString joined(QStringView x, QStringView y) {
        noteText(x.size() + y.size());
        QString r(x.size() + y.size(), Qt::Uninitialized);
        QChar* out = r.data();
        // An empty view may have no characters at all (a null pointer),
        // which memcpy must not be given even for no bytes.
        std::copy_n(x.data(), x.size(), out);
        std::copy_n(y.data(), y.size(), out + x.size());
        return r;
    }
    Value eval(Frame& f) override { return Value::ofStr(s(f)); }
};

struct Logic : ENode {  // And / Or / Xor on Booleans (And and Or short-circuit)
    ENodeP a, b2;
    Op op;
    Logic(Op o, ENodeP x, ENodeP y) : a(std::move(x)), b2(std::move(y)), op(o) { type = TK::Boolean; }
    bool b(Frame& f) override {
        if (op == Op::And)
            return a->b(f) && b2->b(f);
        if (op == Op::Or)
            return a->b(f) || b2->b(f);
        return a->b(f) != b2->b(f);
    }
    Value eval(Frame& f) override { return Value::ofBool(b(f)); }
};

struct NotBool : ENode {
    ENodeP a;
    explicit NotBool(ENodeP x) : a(std::move(x)) { type = TK::Boolean; }
    bool b(Frame& f) override { return !a->b(f); }
    Value eval(Frame& f) override { return Value::ofBool(b(f)); }
};
struct NotInt : ENode {
    ENodeP a;
    explicit NotInt(ENodeP x) : a(std::move(x)) { type = a->type; }
    std::int64_t i(Frame& f) override { return wrapInt(~a->i(f), type.k); }
    Value eval(Frame& f) override { return Value::ofInt(i(f), type.k); }
};
struct NegInt : ENode {
    ENodeP a;
    explicit NegInt(ENodeP x) : a(std::move(x)) { type = a->type.k == TK::Currency ? TK::Currency : TK::Integer; }
    std::int64_t i(Frame& f) override { return std::int64_t(0ULL - std::uint64_t(a->i(f))); }
    Value eval(Frame& f) override { return Value::ofInt(i(f), type.k); }
};
struct NegReal : ENode {
    ENodeP a;
    explicit NegReal(ENodeP x) : a(std::move(x)) { type = TK::Double; }
    double d(Frame& f) override { return -a->d(f); }
    Value eval(Frame& f) override { return Value::ofDouble(d(f)); }
};

// Arithmetic and comparison on Variants, decided by the values' kinds.
fw::Variant variantBinary(Op op, const fw::Variant& x, const fw::Variant& y);
struct VarBin : ENode {
    ENodeP a, b2;
    Op op;
    VarBin(Op o, ENodeP x, ENodeP y, Type t) : a(std::move(x)), b2(std::move(y)), op(o) { type = std::move(t); }
    Value eval(Frame& f) override {
        const fw::Variant x = toVariant(a->eval(f));
        return fromVariant(variantBinary(op, x, toVariant(b2->eval(f))), type);
    }
};

struct IfExpr : ENode {
    ENodeP c, a, b2;
    Value eval(Frame& f) override { return c->b(f) ? a->eval(f) : b2->eval(f); }
    std::int64_t i(Frame& f) override { return c->b(f) ? a->i(f) : b2->i(f); }
    double d(Frame& f) override { return c->b(f) ? a->d(f) : b2->d(f); }
};

} // namespace fw::script::nodes
