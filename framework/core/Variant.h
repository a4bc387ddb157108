#pragma once
// A tagged value of one of the platform's kinds. The kind codes are the ones
// scripts and listings show (Variant::typeCode()): 0 nil, 2 32-bit integer,
// 3 64-bit integer, 4 single, 5 double, 8 text, 9 object, 11 boolean,
// 16 colour, and 100 for raw bytes (a kind of our own). Int32 and Int64 are
// distinct kinds, as are Single and Double.
//
// Conversions:
//   toString  numbers through fw::str, booleans "True"/"False", nil "",
//             colours "&hAARRGGBB", bytes read as UTF-8;
//   toDouble, toInt64, toInt32, toSingle
//             texts (and bytes) through fw::val, booleans 1/0, nil 0, colours
//             their 32-bit value; reals to integers truncate toward zero and
//             saturate (NaN gives 0); Int64 to Int32 keeps the low 32 bits;
//   toBool    booleans; numbers when not zero; texts when "true" in any case;
//             nil false.
// An object converts to nothing but an object: the other conversions raise
// TypeMismatchException.
//
// Equality (== and equals): nil equals nil; numbers compare by value across the
// four numeric kinds (Int32 10 == Int64 10 == Double 10.0); texts ignore
// letter case; objects compare by identity; other kinds equal only their own
// kind with the same value. A number never equals a text ("10" != 10).
// qHash/std::hash agree with equality, so a Variant serves as a hash key.
//
// Ordering: fw::compareVariant, below.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include "framework/core/Ref.h"

namespace fw {

// The base of every object a Variant, a Dictionary or a script can hold.
// An object made by Ref::make or fw::makeShared is in the live-object
// registry (LiveObjects, below) from the end of its construction to the start
// of its destruction, under an ID of its own: a copy is a new object with a
// new ID. Objects on the stack or inside others are parts, not listed.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    // A copy is not in the registry until it is listed in its own right.
    Object(const Object& other) : std::enable_shared_from_this<Object>(other) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;
    // The class's name as scripts and listings show it.
    virtual QString className() const;
    // The object's ID in the live-object registry: 1, 2, … in the order the
    // objects were listed; 0 for one never listed.
    std::int64_t objectID() const { return id_; }
    // The references (Ref) that hold the object now; 0 for one that no Ref owns.
    std::int64_t referenceCount() const;
    // This object as a shared pointer of its own class T (a class derived from
    // Object); it must already be held by one. Derived classes use this rather
    // than a second enable_shared_from_this base, which would leave both unset.
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    friend class LiveObjects;
    friend void detail::listObject(Object*) noexcept;
    friend void detail::unlistObject(Object*) noexcept;
    // Written only under the registry's lock.
    std::int64_t id_ = 0;
    Object* prev_ = nullptr;
    Object* next_ = nullptr;
};

// The registry of live objects, for developer diagnostics. Safe from any
// thread: it holds only whole objects (made by Ref::make or fw::makeShared),
// so a listing on one thread reads no object that another is still building
// or already destroying.
class LiveObjects {
public:
    struct Entry {
        QString className;
        std::int64_t id = 0;
        std::int64_t references = 0;
        QString typeName;   // the C++ type with its namespace ("tv::OStyle")
    };
    static std::int64_t count();
    // Every live object, oldest first.
    static QList<Entry> list();
    // Bytes of memory in use by the program's allocations.
    static std::int64_t memoryInUse();

};

class Variant {
public:
    enum class Type : int {
        Nil = 0,
        Int32 = 2,
        Int64 = 3,
        Single = 4,
        Double = 5,
        String = 8,
        Object = 9,
        Boolean = 11,
        Color = 16,
        Bytes = 100,
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : v_(b) {}
    // Signed integers of up to 32 bits are Int32; wider or unsigned ones Int64.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    Variant(I n) {
        if constexpr (std::is_signed_v<I> && sizeof(I) <= 4)
            v_ = std::int32_t(n);
        else
            v_ = std::int64_t(n);
    }
    Variant(float f) : v_(f) {}
    Variant(double d) : v_(d) {}
    Variant(const QString& s) : v_(s) {}
    Variant(QString&& s) : v_(std::move(s)) {}
    Variant(const char* utf8) : v_(QString::fromUtf8(utf8)) {}
    Variant(QLatin1StringView s) : v_(QString(s)) {}
    Variant(const QByteArray& bytes) : v_(bytes) {}
    // A nil object reference makes a nil Variant.
    template <class T>
        requires std::is_convertible_v<T*, fw::Object*>
    Variant(const Ref<T>& r) {
        if (r)
            v_ = std::shared_ptr<fw::Object>(r.ptr());
    }
    template <class T>
        requires std::is_convertible_v<T*, fw::Object*>
    Variant(const std::shared_ptr<T>& p) {
        if (p)
            v_ = std::shared_ptr<fw::Object>(p);
    }

    static Variant fromInt32(std::int32_t n) { return Variant(n); }
    // Inline and made in place: a file's reader makes one per stored value.
    static Variant fromInt64(std::int64_t n) { return Variant(std::in_place_type<std::int64_t>, n); }
    // A colour as its 32-bit AARRGGBB value (top byte transparency).
    static Variant fromColor(quint32 argb);

    // Inline: loops over stored values (a grid's ratings) ask every cell.
    Type type() const {
        constexpr Type byIndex[] = {Type::Nil,    Type::Int32,  Type::Int64,   Type::Single, Type::Double,
                                    Type::String, Type::Object, Type::Boolean, Type::Color,  Type::Bytes};
        return byIndex[v_.index()];
    }
    int typeCode() const { return int(type()); }
    bool isNil() const { return v_.index() == 0; }
    // Int32, Int64, Single or Double.
    bool isNumeric() const {
        const auto i = v_.index();
        return i >= 1 && i <= 4;
    }
    bool isString() const { return type() == Type::String; }
    bool isObject() const { return type() == Type::Object; }

    QString toString() const;
    // The text a String holds, read in place; null for every other kind.
    const QString* textIf() const { return std::get_if<QString>(&v_); }
    double toDouble() const;
    float toSingle() const;
    std::int64_t toInt64() const;
    std::int32_t toInt32() const;
    bool toBool() const;
    quint32 colorValue() const;
    // Bytes as they are; anything else as the UTF-8 of its text.
    QByteArray toBytes() const;
    // The object held; nil for a nil Variant. Any other kind raises
    // TypeMismatchException.
    Ref<fw::Object> toObject() const;
    // The address of the object held, read in place (no count of references
    // taken); null for every other kind. For telling objects apart by identity
    // over long lists.
    const fw::Object* objectAddress() const {
        const auto* p = std::get_if<std::shared_ptr<fw::Object>>(&v_);
        return p ? p->get() : nullptr;
    }
    // The object held seen as a T; nil when nil; IllegalCastException when the
    // object is not a T.
    template <class T>
    Ref<T> toRef() const {
        return toObject().template cast<T>();
    }

    bool equals(const Variant& other) const;
    bool operator==(const Variant& other) const { return equals(other); }

    std::size_t hash(std::size_t seed = 0) const;

private:
    template <class T>
    Variant(std::in_place_type_t<T> kind, T value) : v_(kind, value) {}

    // Alternatives in the order of their Type (index 8 is the colour).
    struct ColorValue {
        quint32 argb;
    };
    std::variant<std::monostate, std::int32_t, std::int64_t, float, double, QString,
                 std::shared_ptr<fw::Object>, bool, ColorValue, QByteArray>
        v_;
};

// The order of two values, with the system's sign convention: +1 when a orders
// before b in ascending order (a is the smaller), -1 when a orders after b, 0
// when they are equal.
//  - Same kind: nil and nil 0; texts ignoring case (so "10" orders before "9");
//    two objects 0 (callers that order objects ask the objects themselves
//    first); every other kind (numbers, booleans, colours, bytes) by its value
//    as a double (a NaN equals every value of its own kind).
//  - Different kinds that are each a number or a text: by their text forms,
//    ignoring case; Int32 10 orders before Double 9.5 because "10" < "9.5",
//    and Int32 10 before Int64 9 likewise.
//  - Any other mix by kind code: the higher code first (+1 when a's code is the
//    higher) when sortType >= 0, the lower code first when sortType < 0; so an
//    ascending sort with sortType 0 puts nil last.
int compareVariant(const Variant& a, const Variant& b, std::int64_t sortType = 0);

// Lets go of a reference without one nested destructor call per link of the
// chain it may head (a list whose every node holds the next, a dictionary
// holding a dictionary holding …), which a long chain would take beyond the
// stack: while a drop is under way, the destructors it runs hand their own
// references here, and the outermost call frees them one after another.
// Containers of objects call it from their destructors. The Variant form
// leaves the Variant nil.
void dropReference(std::shared_ptr<Object>&& object);
void dropReference(Variant& value);

inline std::size_t qHash(const Variant& v, std::size_t seed = 0) { return v.hash(seed); }

} // namespace fw

template <>
struct std::hash<fw::Variant> {
    std::size_t operator()(const fw::Variant& v) const noexcept { return v.hash(); }
};
