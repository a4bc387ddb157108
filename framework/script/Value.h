#pragma once
// Run-time values of the script engine. Every slot of a frame is a Value; its
// static type is known to the compiler, so typed nodes read the one field that
// type uses (`i` for the integer kinds, Currency and Color, `d` for Single and
// Double, `b` for Boolean, str() for String, obj() for arrays and objects,
// var() for Variant). A Variant slot holds an fw::Variant, the platform's
// tagged value, so Variants keep their kind and convert by the core layer's
// rules wherever they go (commands, dictionaries); other kinds become one
// only at the host's edge.
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include <QString>

#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/Variant.h"

namespace fw::script {

enum class TK : std::uint8_t {
    Void, Nil,
    Integer, Int8, Int16, Int32, UInt8, UInt16, UInt32, UInt64,
    Single, Double, Currency, Boolean, String, Color, Variant,
    Array, Object,
};

// A static type: a scalar kind, or an array of `dims` dimensions of `elem`, or
// an object of class `cls` ("" = any object).
struct Type {
    TK k = TK::Void;
    TK elem = TK::Void;
    std::uint8_t dims = 0;
    QString cls;

    Type() = default;
    Type(TK kind) : k(kind) {}  // NOLINT: scalar types convert implicitly
    static Type array(const Type& element, int dims) {
        Type t(TK::Array);
        t.elem = element.k;
        t.cls = element.cls;
        t.dims = std::uint8_t(dims);
        return t;
    }
    static Type object(const QString& cls) {
        Type t(TK::Object);
        t.cls = cls;
        return t;
    }
    Type element() const {
        Type t(elem);
        if (elem == TK::Object)
            t.cls = cls;
        return t;
    }
    bool isInt() const { return k >= TK::Integer && k <= TK::UInt64; }
    bool isReal() const { return k == TK::Single || k == TK::Double; }
    bool isNumeric() const { return isInt() || isReal() || k == TK::Currency; }
    bool usesInt() const { return isInt() || k == TK::Currency || k == TK::Color; }
    bool operator==(const Type& o) const {
        return k == o.k && elem == o.elem && dims == o.dims && (k != TK::Object && elem != TK::Object ? true : cls.compare(o.cls, Qt::CaseInsensitive) == 0);
    }
    bool operator!=(const Type& o) const { return !(*this == o); }
};

QString typeName(const Type& t);

// A value: its kind and, in 16 bytes, the payload that kind uses. A String
// holds its text's shared storage (the text is never copied with the value),
// an array or object one shared reference, a Variant one fw::Variant of its
// own. An empty payload is all zero bytes for every kind.
struct Value {
    TK t = TK::Nil;
    // A String that carries bytes which are no valid UTF-8 text, one
    // character per byte (a PNG from a command, say). It reaches the host as
    // bytes (fw::Variant::Type::Bytes, QByteArray) unchanged. Text operations
    // on it give ordinary text.
    bool raw = false;

    // The surrogate pairs of a String's text are kept with it, so that its
    // count of characters is known without reading it; kManyPairs: this many
    // or more, counted when asked.
    static constexpr std::uint16_t kManyPairs = 0xFFFF;

private:
    std::uint16_t pairs_ = 0;
    std::uint32_t len_ = 0;  // a String's length
    using StrData = QTypedArrayData<char16_t>;
    struct Str {
        StrData* head;
        char16_t* chars;
    };

public:
    union {
        std::int64_t i = 0;
        double d;
        bool b;
        Str str_;
        std::shared_ptr<fw::Object> o_;
        fw::Variant* var_;
    };

    Value() noexcept {}
    Value(const Value& x) : t(x.t), raw(x.raw), pairs_(x.pairs_), len_(x.len_) { copyPayload(x); }
    Value(Value&& x) noexcept { relocate(x); }
    Value& operator=(const Value& x) {
        if (isPlain(t) && isPlain(x.t)) {  // numbers, Booleans, colours, Nil: nothing to share or free
            t = x.t;
            raw = x.raw;
            i = x.i;
        } else if (this != &x) {
            Value copy(x);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& x) noexcept {
        if (isPlain(t)) {  // held nothing to free, so x cannot live inside it
            if (this != &x)
                relocate(x);
        } else if (this != &x) {
            // What this value held goes only after x is taken: x may live
            // inside it (an element of the array this slot holds).
            Value old;
            old.relocate(*this);
            relocate(x);
        }
        return *this;
    }
    ~Value() { release(); }
    // Back to Nil, letting go of what it held.
    void clear() noexcept {
        release();
        t = TK::Nil;
        raw = false;
        pairs_ = 0;
        len_ = 0;
        i = 0;
    }

    static bool holdsText(TK k) { return k == TK::String; }
    static bool holdsObject(TK k) { return k == TK::Array || k == TK::Object; }
    static bool isPlain(TK k) { return !holdsText(k) && !holdsObject(k) && k != TK::Variant; }

    static Value ofInt(std::int64_t v, TK kind = TK::Integer) {
        Value x;
        x.t = kind;
        x.i = v;
        return x;
    }
    static Value ofDouble(double v, TK kind = TK::Double) {
        Value x;
        x.t = kind;
        x.d = v;
        return x;
    }
    static Value ofBool(bool v) {
        Value x;
        x.t = TK::Boolean;
        x.b = v;
        return x;
    }
    static Value ofStr(QString v) {
        Value x;
        x.putStr(std::move(v));
        return x;
    }
    // Bytes from the host: valid UTF-8 becomes ordinary text, anything else a
    // raw String.
    static Value ofBytes(const QByteArray& b);
    // The String as bytes for the host: a raw String's bytes as they are, text
    // as UTF-8.
    QByteArray bytes() const { return raw ? str().toLatin1() : str().toUtf8(); }
    static Value ofVariant(fw::Variant v) {
        Value x;
        x.t = TK::Variant;
        x.var_ = new fw::Variant(std::move(v));
        return x;
    }
    static Value ofObject(std::shared_ptr<fw::Object> p, TK kind = TK::Object) {
        Value x;
        x.t = kind;
        if (holdsObject(kind))
            new (&x.o_) std::shared_ptr<fw::Object>(std::move(p));
        return x;
    }
    // The initial value of a slot of type t (0, "", False, Nil).
    static Value initial(const Type& t);

    // The text of a String (shares its storage); empty for other kinds.
    QString str() const {
        if (t != TK::String || !str_.chars)
            return {};
        if (str_.head)
            str_.head->ref();
        return QString(QString::DataPointer(str_.head, str_.chars, len_));
    }
    // The text of a String read in place, valid while the value holds it;
    // empty for other kinds.
    QStringView strView() const {
        return t == TK::String && str_.chars ? QStringView(str_.chars, qsizetype(len_)) : QStringView();
    }
    // A String's length and the characters its storage has room for (0 for
    // other kinds), read without taking a share of the text.
    qsizetype strSize() const { return t == TK::String ? qsizetype(len_) : 0; }
    // A String's characters (code points, see fw::surrogatePairs) and the
    // surrogate pairs among its code units.
    qsizetype strCharacters() const { return strSize() - strPairs(); }
    qsizetype strPairs() const;
    // The pairs as kept, without counting: at least kManyPairs when there are
    // that many, so that a text grows on from what it knows.
    qsizetype strPairsKept() const { return t == TK::String ? qsizetype(pairs_) : 0; }
    qsizetype strCapacity() const { return t == TK::String && str_.head ? qsizetype(str_.head->constAllocatedCapacity()) : 0; }
    // Takes the text out, leaving an empty String (appending in place).
    QString takeStr() {
        if (t != TK::String || !str_.chars)
            return {};
        QString s(QString::DataPointer(str_.head, str_.chars, len_));
        str_ = {nullptr, nullptr};
        pairs_ = 0;
        len_ = 0;
        return s;
    }
    // Makes this value the String s (raw cleared).
    void putStr(QString s);
    // The same for a text whose surrogate pairs are known (one grown in
    // place), which is not read again.
    void putStr(QString s, qsizetype pairs);
    // The array or object; null for Nil and other kinds.
    const std::shared_ptr<fw::Object>& obj() const { return holdsObject(t) ? o_ : noObject(); }
    fw::Object* objPtr() const { return holdsObject(t) ? o_.get() : nullptr; }
    std::shared_ptr<fw::Object> takeObj() { return holdsObject(t) ? std::move(o_) : nullptr; }
    // The Variant a Variant slot holds (Nil when it holds none yet).
    const fw::Variant& var() const { return t == TK::Variant && var_ ? *var_ : noVariant(); }
    // The same representation under another kind (Single and Double, the
    // integer kinds); a value of another representation keeps its kind.
    void retag(TK kind) {
        if (isPlain(t) && isPlain(kind))
            t = kind;
    }
    // Lets go of what the value refers to one object after another (see
    // fw::dropReference); the value keeps its kind, empty.
    void drop();

private:
    static const std::shared_ptr<fw::Object>& noObject();
    static const fw::Variant& noVariant();
    void copyPayload(const Value& x) {
        if (holdsText(t)) {
            str_ = x.str_;
            if (str_.head)
                str_.head->ref();
        } else if (holdsObject(t)) {
            new (&o_) std::shared_ptr<fw::Object>(x.o_);
        } else if (t == TK::Variant) {
            var_ = x.var_ ? new fw::Variant(*x.var_) : nullptr;
        } else {
            i = x.i;
        }
    }
    // Takes x's kind and payload as they are (every payload can be moved as
    // bytes), leaving x of its kind but empty. This value holds nothing.
    void relocate(Value& x) noexcept {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&x), sizeof(Value));
        if (holdsText(x.t)) {
            x.str_ = {nullptr, nullptr};
            x.pairs_ = 0;
            x.len_ = 0;
        } else if (holdsObject(x.t)) {
            new (&x.o_) std::shared_ptr<fw::Object>();
        } else if (x.t == TK::Variant) {
            x.var_ = nullptr;
        }
    }
    void release() noexcept {
        if (holdsText(t)) {
            const QString::DataPointer text(str_.head, str_.chars, len_);  // lets go of the storage
            (void)text;
        } else if (holdsObject(t)) {
            o_.~shared_ptr();
        } else if (t == TK::Variant) {
            delete var_;
        }
    }
};
static_assert(sizeof(Value) == 24, "a value is its kind and 16 bytes");

// Lets go of the objects the values refer to one after another, never one
// nested destructor call per link of a chain (fw::dropReference).
void dropValues(std::vector<Value>& values);

// Arrays: 1 to 3 dimensions, each from 0 to its upper bound (-1 when empty).
// The elements of the plain kinds (the whole numbers, Single, Double,
// Currency, Boolean and Color) lie side by side as 8-byte cells, each the
// payload a Value of that kind carries; those of the other kinds (String,
// Variant, arrays, objects) are whole Values. The room the elements take is
// charged to the run's memory budget before it is allocated
// (fw::MemoryBudget): growing beyond the budget raises OutOfMemoryException
// and leaves the array as it was.
class ArrayObj : public fw::Object {
public:
    // One element of a plain array: a Value's payload without its kind
    // (a Boolean is 0 or 1).
    union Cell {
        std::int64_t i;
        double d;
    };

    Type elem;
    int dims = 1;
    std::int64_t ub[3] = {-1, -1, -1};

    ArrayObj(Type element, int dimensions)
        : elem(std::move(element)), dims(dimensions), plain_(plainKind(elem.k)) {}
    ~ArrayObj() override { dropValues(values_); }
    QString className() const override { return QStringLiteral("Array"); }
    // Whether the elements are cells (see above), of an array of elements of kind k.
    bool plain() const { return plain_; }
    static bool plainKind(TK k) { return Value::isPlain(k) && k != TK::Void && k != TK::Nil; }
    std::int64_t count() const { return plain_ ? std::int64_t(cells_.size()) : std::int64_t(values_.size()); }
    // The element at index k (0 to count - 1, not checked), as a Value of
    // the element kind.
    Value get(std::int64_t k) const {
        if (!plain_)
            return values_[size_t(k)];
        Value v;
        v.t = elem.k;
        v.i = cells_[size_t(k)].i;
        return v;
    }
    // Stores v at index k (not checked). A value of another kind (a
    // Variant stored through a Variant-element view of a typed array) is
    // converted to the element type first.
    void set(std::int64_t k, Value v) { place(k, fitted(std::move(v))); }
    // The cells of a plain array, the Values of any other (the other is empty).
    Cell* cells() { return cells_.data(); }
    const Cell* cells() const { return cells_.data(); }
    std::vector<Value>& values() { return values_; }
    const std::vector<Value>& values() const { return values_; }
    // Sets new upper bounds, keeping the values of a one-dimensional array.
    // The element count is checked: bounds whose product no index can count
    // raise OutOfMemoryException.
    void redim(const std::int64_t* bounds);
    // Adds an element at the end, or before index `at` (0..count), of a
    // one-dimensional array.
    void append(Value v);
    void insert(std::int64_t at, Value v);
    // Takes out the element at `at` (OutOfBoundsException outside 0..count-1),
    // or the last one (OutOfBoundsException when there is none).
    void remove(std::int64_t at);
    Value pop();
    // Where the first element equal to `want` is (as Variants compare), -1
    // when none is.
    std::int64_t indexOf(const fw::Variant& want) const;
    // Ascending and stable: texts ignoring case, reals and whole numbers by value.
    void sort();
    // Index into the elements of n subscripts (n is the array's dims);
    // raises OutOfBoundsException.
    std::int64_t offset(const std::int64_t* idx, int n) const {
        std::int64_t off = 0;
        for (int k = 0; k < n; ++k) {
            if (idx[k] < 0 || idx[k] > ub[k])
                outOfBounds(idx[k], ub[k]);
            off = off * (ub[k] + 1) + idx[k];
        }
        // Everything that changes the elements sets the bounds with them
        // (ReDim, Append, Insert, Remove, Pop, and emptying an array of a
        // cycle), so an index within the bounds is within the elements.
        Q_ASSERT(off < count());
        return off;
    }

private:
    [[noreturn]] static void outOfBounds(std::int64_t index, std::int64_t bound);
    // Room for at least n elements in all (charged first).
    void reserve(size_t n);
    size_t capacity() const { return plain_ ? cells_.capacity() : values_.capacity(); }
    // What room for `elements` more (or fewer) elements takes.
    std::int64_t roomBytes(std::int64_t elements) const {
        return elements * std::int64_t(plain_ ? sizeof(Cell) : sizeof(Value));
    }
    void fitBounds() { ub[0] = count() - 1; }
    // v as the element type; storing it then cannot fail.
    Value fitted(Value v) const;
    void place(std::int64_t k, Value&& v) noexcept;
    const bool plain_;
    std::vector<Cell> cells_;
    std::vector<Value> values_;
    fw::MemoryCharge charge_;
};

// A new array. Arrays that can hold objects are tracked by the running
// script, so that cycles through them are freed when the run ends.
std::shared_ptr<ArrayObj> newArray(Type element, int dims);

// A caught or created exception: keeps the thrown object alive so that it can
// be raised again unchanged (with its kind).
class ExceptionObj : public fw::Object {
public:
    std::exception_ptr ptr;
    fw::RuntimeException* ex = nullptr;
    QString className() const override { return ex ? ex->kind() : QStringLiteral("RuntimeException"); }
    // Wraps the exception being handled (call inside a catch block). A
    // std::bad_alloc or another standard exception becomes a RuntimeException.
    static std::shared_ptr<ExceptionObj> current();
    static std::shared_ptr<ExceptionObj> from(std::exception_ptr p);
};

// The value as the platform's Variant: the integer kinds up to 32 bits become
// Int32, the wider ones Int64; Currency becomes a Double; arrays, exceptions
// and host objects become objects.
fw::Variant toVariant(const Value& v);
// A Variant converted to the static type t by the Variant's conversions
// (raises TypeMismatchException where none exists, e.g. an object to a number).
Value fromVariant(const fw::Variant& v, const Type& t);
// Converts a value of any static type to the static type t at run time.
Value convertValue(const Value& v, const Type& t);
// The object a value refers to (an array, object or Variant slot); null for
// Nil and for a Variant that holds no object.
std::shared_ptr<fw::Object> objectOf(const Value& v);
// Host classes by the names scripts use for them (CommandTable::addClass):
// whether an object is one. A host object crossing into a parameter or
// variable of such a class is checked with it.
using HostClassCheck = bool (*)(const fw::Object*);
void registerHostClass(const QString& name, HostClassCheck check);
HostClassCheck hostClassCheck(const QString& name);
// Stores an integer into an integer kind, wrapping to its width.
inline std::int64_t wrapInt(std::int64_t v, TK kind) {
    switch (kind) {
    case TK::Int8: return std::int8_t(v);
    case TK::Int16: return std::int16_t(v);
    case TK::Int32: return std::int32_t(v);
    case TK::UInt8: return std::uint8_t(v);
    case TK::UInt16: return std::uint16_t(v);
    case TK::UInt32: return std::uint32_t(v);
    default: return v;
    }
}

// The error a script raises when calls nest too deeply.
FW_DECLARE_EXCEPTION(StackOverflowException, RuntimeException)

} // namespace fw::script
