#pragma once
// The commands a script can call on its context object, filled without glue
// code per command: one line per overload reads the parameter and result types
// from the member function pointer.
//
//     static const fw::script::CommandTable& table() {
//         static const auto t = fw::script::CommandTable()
//             .add("vPush", &MyContext::vPush)      // void vPush(const QString&, double)
//             .add("hSet", &MyContext::hSetInt)     // overloads share a name
//             .add("hSet", &MyContext::hSetDouble);
//         return t;
//     }
//
// Parameter kinds: qint64, int, quint8, quint32, quint64, double, float, bool,
// QString, QByteArray (a String carrying bytes), fw::Color, fw::Variant,
// ArrayRef<T, Dims> (1–3 dimensions, by reference, possibly Nil), fw::Ref<T>
// of any fw::Object (fw::Dictionary, the host's documents; passed through
// opaquely), a non-const reference (ByRef) and ParamArray<T> (last only).
// Commands report failures by throwing an fw::RuntimeException kind, which
// the script can catch.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "framework/script/Value.h"

namespace fw::script {

class ContextObject;

// The object a script runs against: its public commands come from the table.
class ContextObject : public fw::Object {
public:
    virtual const class CommandTable* commands() const { return nullptr; }
};

// A trailing list of any number of arguments of one type.
template <class T>
struct ParamArray : std::vector<T> {
    using std::vector<T>::vector;
};

// A script array handed to a command by reference; null when the script passed Nil.
template <class T, int Dims = 1>
class ArrayRef {
public:
    ArrayRef() = default;
    explicit ArrayRef(std::shared_ptr<ArrayObj> a) : a_(std::move(a)) {}
    bool isNil() const { return !a_; }
    std::int64_t ubound(int dim = 1) const {
        const ArrayObj* a = check();
        if (dim < 1 || dim > a->dims)
            throw fw::OutOfBoundsException(QStringLiteral("The array has no dimension %1").arg(dim));
        return a->ub[dim - 1];
    }
    T get(std::int64_t i, std::int64_t j = 0, std::int64_t k = 0) const;
    void set(const T& v, std::int64_t i, std::int64_t j = 0, std::int64_t k = 0);
    // New upper bounds; a one-dimensional array keeps its values.
    void redim(std::int64_t u1, std::int64_t u2 = 0, std::int64_t u3 = 0) {
        const std::int64_t b[3] = {u1, u2, u3};
        check()->redim(b);
    }
    void append(const T& v) {
        redim(ubound() + 1);
        set(v, ubound());
    }
    // A new empty array of this element type.
    static ArrayRef create();
    const std::shared_ptr<ArrayObj>& object() const { return a_; }

private:
    std::shared_ptr<ArrayObj> a_;
    ArrayObj* check() const {
        if (!a_)
            throw fw::NilObjectException(QStringLiteral("The array is Nil"));
        return a_.get();
    }
    std::int64_t at(std::int64_t i, std::int64_t j, std::int64_t k) const {
        const std::int64_t idx[3] = {i, j, k};
        return check()->offset(idx, Dims);
    }
};

// The class name scripts see for a host object type (set by addClass); empty
// for any object.
template <class T>
inline QString hostClassName;
template <>
inline QString hostClassName<fw::Dictionary> = QStringLiteral("Dictionary");

// --- marshalling --------------------------------------------------------------------
template <class T, class = void>
struct Marshal;

#define FW_SCRIPT_INT_MARSHAL(CT, KIND)                                            \
    template <>                                                                    \
    struct Marshal<CT> {                                                           \
        static Type type() { return TK::KIND; }                                    \
        static CT get(const Value& v) { return CT(v.i); }                          \
        static void put(Value& v, CT x) { v = Value::ofInt(std::int64_t(x), TK::KIND); } \
    };
FW_SCRIPT_INT_MARSHAL(qint64, Integer)
FW_SCRIPT_INT_MARSHAL(int, Int32)
FW_SCRIPT_INT_MARSHAL(quint8, UInt8)
FW_SCRIPT_INT_MARSHAL(quint64, UInt64)
FW_SCRIPT_INT_MARSHAL(quint32, UInt32)
#undef FW_SCRIPT_INT_MARSHAL

template <>
struct Marshal<double> {
    static Type type() { return TK::Double; }
    static double get(const Value& v) { return v.d; }
    static void put(Value& v, double x) { v = Value::ofDouble(x); }
};
template <>
struct Marshal<float> {
    static Type type() { return TK::Single; }
    static float get(const Value& v) { return float(v.d); }
    static void put(Value& v, float x) { v = Value::ofDouble(x, TK::Single); }
};
template <>
struct Marshal<bool> {
    static Type type() { return TK::Boolean; }
    static bool get(const Value& v) { return v.b; }
    static void put(Value& v, bool x) { v = Value::ofBool(x); }
};
template <>
struct Marshal<QString> {
    static Type type() { return TK::String; }
    static QString get(const Value& v) { return v.str(); }
    static QString take(Value& v) { return v.takeStr(); }
    static void put(Value& v, QString x) { v.putStr(std::move(x)); }
};
// Bytes travel in a String: valid UTF-8 as its text, anything else as a raw
// String of one character per byte; both come back as the same bytes.
template <>
struct Marshal<QByteArray> {
    static Type type() { return TK::String; }
    static QByteArray get(const Value& v) { return v.bytes(); }
    static void put(Value& v, const QByteArray& x) { v = Value::ofBytes(x); }
};
template <>
struct Marshal<fw::Variant> {
    static Type type() { return TK::Variant; }
    static const fw::Variant& get(const Value& v) { return v.var(); }
    static void put(Value& v, fw::Variant x) { v = Value::ofVariant(std::move(x)); }
};
// Colours are 32 bits AARRGGBB, the top byte the transparency.
template <>
struct Marshal<fw::Color> {
    static Type type() { return TK::Color; }
    static fw::Color get(const Value& v) { return fw::Color::fromValue(std::uint32_t(v.i)); }
    static void put(Value& v, fw::Color x) { v = Value::ofInt(std::int64_t(x.value()), TK::Color); }
};
template <class T, int D>
struct Marshal<ArrayRef<T, D>> {
    static Type type() { return Type::array(Marshal<T>::type(), D); }
    static ArrayRef<T, D> get(const Value& v) { return ArrayRef<T, D>(std::static_pointer_cast<ArrayObj>(v.obj())); }
    static void put(Value& v, const ArrayRef<T, D>& x) { v = Value::ofObject(x.object(), TK::Array); }
};
// Host objects: the script holds the same object, never a copy; Nil is a nil Ref.
template <class T>
struct Marshal<fw::Ref<T>, std::enable_if_t<std::is_base_of_v<fw::Object, T>>> {
    static Type type() { return Type::object(hostClassName<T>); }
    static fw::Ref<T> get(const Value& v) { return cast(v.obj()); }
    static fw::Ref<T> take(Value& v) { return cast(v.takeObj()); }
    static void put(Value& v, const fw::Ref<T>& x) { v = Value::ofObject(x.ptr()); }

private:
    static fw::Ref<T> cast(std::shared_ptr<fw::Object> o) {
        if (!o)
            return {};
        // An object of exactly the class asked for, the usual case, needs no
        // search of its class's parents.
        if (typeid(*o) == typeid(T))
            return fw::Ref<T>(std::static_pointer_cast<T>(std::move(o)));
        auto p = std::dynamic_pointer_cast<T>(std::move(o));
        if (!p)  // a failed cast leaves o as it was
            throw fw::TypeMismatchException(QStringLiteral("Type mismatch: this object is a %1").arg(o->className()));
        return fw::Ref<T>(std::move(p));
    }
};

// An element of another kind (an array of any element type handed to an
// ArrayRef<fw::Variant>) is converted on the way, as assignment would.
template <class T, int D>
T ArrayRef<T, D>::get(std::int64_t i, std::int64_t j, std::int64_t k) const {
    const std::int64_t at = this->at(i, j, k);
    Value v = a_->get(at);
    if (const Type want = Marshal<T>::type(); v.t != want.k)
        v = convertValue(v, want);
    return T(Marshal<T>::get(v));
}
template <class T, int D>
void ArrayRef<T, D>::set(const T& x, std::int64_t i, std::int64_t j, std::int64_t k) {
    const std::int64_t at = this->at(i, j, k);
    Value v;
    Marshal<T>::put(v, x);
    a_->set(at, std::move(v));
}
template <class T, int D>
ArrayRef<T, D> ArrayRef<T, D>::create() {
    return ArrayRef(newArray(Marshal<T>::type(), D));
}

// --- the table ------------------------------------------------------------------------
struct ParamInfo {
    Type type;
    bool byRef = false;
    bool paramArray = false;  // type is the element type
};

struct Command {
    QString name;
    std::vector<ParamInfo> params;
    Type result;  // TK::Void for a Sub
    // Calls with args[0..n) already converted to the parameter types (the
    // ParamArray's items each to its element type); ByRef arguments are
    // written back into args.
    std::function<void(ContextObject*, Value* args, int n, Value& result)> invoke;
    QString signature() const;
};

namespace detail {

template <class A>
struct ParamTraits {
    using Bare = std::remove_cvref_t<A>;
    static constexpr bool byRef = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    static ParamInfo info() { return {Marshal<Bare>::type(), byRef, false}; }
    // An argument passed by value is the call's own: a text or an object is
    // moved out of it rather than shared.
    static Bare get(Value* args, int, int i) {
        if constexpr (!byRef && requires { Marshal<Bare>::take(args[i]); })
            return Bare(Marshal<Bare>::take(args[i]));
        else
            return Bare(Marshal<Bare>::get(args[i]));
    }
    static void writeBack(Value* args, int i, const Bare& v) {
        if constexpr (byRef)
            Marshal<Bare>::put(args[i], v);
    }
};
template <class T>
struct ParamTraits<ParamArray<T>> {
    using Bare = ParamArray<T>;
    static constexpr bool byRef = false;
    static ParamInfo info() { return {Marshal<T>::type(), false, true}; }
    static Bare get(Value* args, int n, int i) {
        Bare out;
        out.reserve(size_t(std::max(0, n - i)));
        for (int k = i; k < n; ++k)
            out.push_back(T(Marshal<T>::get(args[k])));
        return out;
    }
    static void writeBack(Value*, int, const Bare&) {}
};
template <class T>
struct ParamTraits<const ParamArray<T>&> : ParamTraits<ParamArray<T>> {};

template <class R, class... A, class F, size_t... I>
void callWith(F&& f, [[maybe_unused]] Value* args, [[maybe_unused]] int n, Value& out, std::index_sequence<I...>) {
    std::tuple<typename ParamTraits<A>::Bare...> vals{ParamTraits<A>::get(args, n, int(I))...};
    if constexpr (std::is_void_v<R>) {
        f(std::get<I>(vals)...);
    } else {
        Marshal<std::remove_cvref_t<R>>::put(out, f(std::get<I>(vals)...));
    }
    (ParamTraits<A>::writeBack(args, int(I), std::get<I>(vals)), ...);
}

template <class R>
Type resultType() {
    if constexpr (std::is_void_v<R>)
        return TK::Void;
    else
        return Marshal<std::remove_cvref_t<R>>::type();
}

} // namespace detail

class CommandTable {
public:
    // A public method of a context class C (derived from ContextObject).
    template <class C, class R, class... A>
    CommandTable& add(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<ContextObject, C>, "commands live on a ContextObject");
        Command c = make<R, A...>(name);
        c.invoke = [fn](ContextObject* ctx, Value* args, int n, Value& out) {
            C* self = static_cast<C*>(ctx);
            auto call = [self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); };
            detail::callWith<R, A...>(call, args, n, out, std::index_sequence_for<A...>{});
        };
        return push(std::move(c));
    }
    template <class C, class R, class... A>
    CommandTable& add(const char* name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<ContextObject, C>, "commands live on a ContextObject");
        Command c = make<R, A...>(name);
        c.invoke = [fn](ContextObject* ctx, Value* args, int n, Value& out) {
            const C* self = static_cast<const C*>(ctx);
            auto call = [self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); };
            detail::callWith<R, A...>(call, args, n, out, std::index_sequence_for<A...>{});
        };
        return push(std::move(c));
    }
    // A free function (the engine's built-ins use these).
    template <class R, class... A>
    CommandTable& add(const char* name, R (*fn)(A...)) {
        Command c = make<R, A...>(name);
        c.invoke = [fn](ContextObject*, Value* args, int n, Value& out) {
            detail::callWith<R, A...>(fn, args, n, out, std::index_sequence_for<A...>{});
        };
        return push(std::move(c));
    }
    // Names the script class of a host object type (before commands use it).
    template <class T>
    CommandTable& addClass(const char* name) {
        hostClassName<T> = QString::fromLatin1(name);
        registerHostClass(hostClassName<T>, [](const fw::Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
        classes_.push_back(hostClassName<T>);
        return *this;
    }

    // Overloads of a name, compared ignoring case; null when there are none.
    const std::vector<const Command*>* find(const QString& name) const;
    bool hasClass(const QString& name) const;
    // One line per overload, "name(Integer, ByRef Double) → String", in the order added.
    QString dump() const;

private:
    std::vector<std::shared_ptr<const Command>> commands_;  // shared so that a filled table can be copied
    QHash<QString, std::vector<const Command*>> byName_;
    QStringList classes_;

    template <class R, class... A>
    static Command make(const char* name) {
        Command c;
        c.name = QString::fromLatin1(name);
        c.params = {detail::ParamTraits<A>::info()...};
        c.result = detail::resultType<R>();
        return c;
    }
    CommandTable& push(Command c);
};

} // namespace fw::script
