/*
 * Converts script values to and from fw::Variant, and implements their text storage, the script
 * arrays and the wrapping of caught exceptions. toVariant and fromVariant are the two halves of a
 * conversion: convertValue chains them when the kind does not already match, and ArrayObj::fitted
 * uses it to bring a new element to the array's element type. An ArrayObj keeps its elements in
 * cells_ or in values_, as plain_ tells, so code that touches storage has to branch on it. Growth
 * is charged to charge_ before the storage is enlarged, and the bounds are brought up to date
 * after the element count has changed.
 */
#include "framework/script/Value.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <QHash>

#include "framework/core/Dictionary.h"
#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

namespace fw::script {

QString typeName(const Type& t) {
    // Indexed by the numeric value of TK, so the order here must follow that enum.
    static const char* const names[] = {
        "Void", "Nil", "Integer", "Int8", "Int16", "Int32", "UInt8", "UInt16", "UInt32", "UInt64",
        "Single", "Double", "Currency", "Boolean", "String", "Color", "Variant", "Array", "Object"};
    // The element's name comes first, then one comma fewer than there are dimensions: a
    // two-dimensional Integer array gives "Integer(,)".
    if (t.k == TK::Array) {
        QString s = typeName(t.element()) + QLatin1Char('(');
        for (int i = 1; i < t.dims; ++i)
            s += QLatin1Char(',');
        return s + QLatin1Char(')');
    }
    if (t.k == TK::Object && !t.cls.isEmpty())
        return t.cls;
    return QString::fromLatin1(names[int(t.k)]);
}

Value Value::ofBytes(const QByteArray& b) {
    if (fw::isValidUtf8(b))
        return ofStr(QString::fromUtf8(b));
    // Bytes that are not valid UTF-8 become one Latin-1 character each, so none is lost: byte 0xFF
    // is kept as U+00FF. The raw flag tells toVariant to turn the text back into the same bytes.
    Value v = ofStr(QString::fromLatin1(b));
    v.raw = true;
    return v;
}

namespace {
// A function-local static is built at first use, so a class can be registered even from another
// file's static initialiser. Keys are lower case; registering and looking up both fold the name.
QHash<QString, HostClassCheck>& hostClasses() {
    static QHash<QString, HostClassCheck> h{
        {QStringLiteral("dictionary"), [](const fw::Object* o) { return dynamic_cast<const fw::Dictionary*>(o) != nullptr; }}};
    return h;
}
} // namespace

void registerHostClass(const QString& name, HostClassCheck check) { hostClasses().insert(name.toLower(), check); }

// An unknown name gives an empty check, which fromVariant takes as "nothing to test" and lets the
// object pass.
HostClassCheck hostClassCheck(const QString& name) { return hostClasses().value(name.toLower()); }

Value Value::initial(const Type& t) {
    if (t.k == TK::Void)
        return {};
    if (holdsObject(t.k))
        return ofObject(nullptr, t.k);
    Value v;  // every other kind starts as zero bytes: 0, 0.0, False, "", a Nil Variant
    v.t = t.k;
    return v;
}

void Value::putStr(QString s) {
    const qsizetype pairs = fw::surrogatePairs(s);
    putStr(std::move(s), pairs);
}

void Value::putStr(QString s, qsizetype pairs) {
    // len_ has 32 bits, so a longer text is refused before the present value is touched.
    if (s.size() > qsizetype(UINT32_MAX))
        throw fw::OutOfMemoryException(QStringLiteral("Out of memory"));
    Value x;
    x.t = TK::String;
    // The count saturates at kManyPairs, which then means "that many or more"; strPairs counts the
    // text again in that case.
    x.pairs_ = std::uint16_t(std::min<qsizetype>(pairs, kManyPairs));
    QString::DataPointer& p = s.data_ptr();
    x.len_ = std::uint32_t(p.size);
    x.str_ = {p.d_ptr(), p.data()};
    // Overwrites the pointer without running its destructor. The reference s held is now x's, and
    // s must not release it when it goes out of scope.
    new (&p) QString::DataPointer();  // the storage now belongs to x
    *this = std::move(x);
}

qsizetype Value::strPairs() const {
    if (t != TK::String)
        return 0;
    return pairs_ < kManyPairs ? qsizetype(pairs_) : fw::surrogatePairs(strView());
}

const std::shared_ptr<fw::Object>& Value::noObject() {
    // One static empty pointer, so the returned reference stays valid after the call.
    static const std::shared_ptr<fw::Object> none;
    return none;
}

const fw::Variant& Value::noVariant() {
    static const fw::Variant none;
    return none;
}

void Value::drop() {
    if (holdsObject(t))
        fw::dropReference(std::move(o_));
    else if (t == TK::Variant && var_)
        fw::dropReference(*var_);
}

void dropValues(std::vector<Value>& values) {
    for (Value& v : values)
        v.drop();
}

void ArrayObj::reserve(size_t n) {
    const size_t had = capacity();
    if (n <= had)
        return;
    // Charged before allocating: if the charge throws, the array still has its old storage and
    // elements.
    charge_.change(roomBytes(std::int64_t(n) - std::int64_t(had)));
    if (plain_)
        cells_.reserve(n);
    else
        values_.reserve(n);
}

void ArrayObj::redim(const std::int64_t* bounds) {
    const std::int64_t most = plain_ ? fw::maxElements<Cell>() : fw::maxElements<Value>();
    // The count is checked against the limit for the element size in use before anything changes,
    // so bounds that are refused leave the array as it was.
    const auto n = size_t(fw::checkedCount(bounds, dims, most));
    const auto before = std::int64_t(capacity());
    // A one-dimensional array keeps its values and grows where it is;
    // another is made anew.
    auto resize = [&](auto& store, const auto& initial) {
        if (dims == 1) {
            reserve(n);
            store.resize(n, initial);
            // With room for 100 and n = 20, 20 < 25 holds and the room is given back.
            // shrink_to_fit is only a request, so the charge follows the capacity actually left;
            // at exactly 20 it changes by -80 elements. A shrinking array made reserve do nothing,
            // so before is still the charged figure.
            if (n < store.capacity() / 4) {  // most of the room is no longer needed
                store.shrink_to_fit();
                charge_.change(roomBytes(std::int64_t(store.capacity()) - before));
            }
        } else {
            charge_.change(roomBytes(std::int64_t(n) - before));
            std::remove_cvref_t<decltype(store)>(n, initial).swap(store);
        }
    };
    if (plain_)
        resize(cells_, Cell{0});
    else
        resize(values_, Value::initial(elem));
    // Stored last, so a failed charge or allocation above leaves the old bounds in place.
    for (int k = 0; k < dims; ++k)
        ub[k] = bounds[k];
}

// Can throw when the value does not convert. append and insert therefore call it before they make
// room, and a refused value leaves the array unchanged.
Value ArrayObj::fitted(Value v) const {
    if (v.t != elem.k && elem.k != TK::Variant)
        return convertValue(v, elem);
    return v;
}

// Expects a value that has been through fitted, and a slot that exists. A Boolean is written as a
// whole 1 or 0; other plain kinds copy their bits through i, real numbers included, which sort
// later reads as d.
void ArrayObj::place(std::int64_t k, Value&& v) noexcept {
    if (!plain_)
        values_[size_t(k)] = std::move(v);
    else if (elem.k == TK::Boolean)
        cells_[size_t(k)].i = v.b ? 1 : 0;
    else
        cells_[size_t(k)].i = v.i;
}

void ArrayObj::append(Value v) {
    v = fitted(std::move(v));
    const size_t n = size_t(count());
    // Growing by hand to 1, 2, 4, 8 and so on sends each enlargement through reserve, so it is
    // charged; the emplace_back below then finds room and does not reallocate.
    if (n == capacity())
        reserve(std::max<size_t>(1, n * 2));
    if (plain_)
        cells_.emplace_back();
    else
        values_.emplace_back();
    place(std::int64_t(n), std::move(v));
    fitBounds();
}

void ArrayObj::insert(std::int64_t at, Value v) {
    // at may equal count(), which inserts at the end; remove has no such case, as it needs an
    // existing element.
    if (at < 0 || at > count())
        throw fw::OutOfBoundsException(QStringLiteral("Index %1 is outside the array").arg(at));
    v = fitted(std::move(v));
    const size_t n = size_t(count());
    if (n == capacity())
        reserve(std::max<size_t>(1, n * 2));
    if (plain_) {
        cells_.insert(cells_.begin() + at, Cell{0});
    } else {
        // Values move as bytes: the elements from `at` on shift up by one
        // over an empty one added at the end, and the new one goes into the
        // gap.
        values_.emplace_back();
        Value* p = values_.data();
        std::memmove(static_cast<void*>(p + at + 1), static_cast<const void*>(p + at), (n - size_t(at)) * sizeof(Value));
        // After the move the gap still holds the bytes of the element that now lives one place up.
        // Constructing over them, rather than assigning, avoids releasing what that element owns.
        // With four elements and at = 1, three move up and slot 1 is made new.
        new (p + at) Value();
    }
    place(at, std::move(v));
    fitBounds();
}

void ArrayObj::remove(std::int64_t at) {
    if (at < 0 || at >= count())
        throw fw::OutOfBoundsException(QStringLiteral("Index %1 is outside the array").arg(at));
    if (plain_)
        cells_.erase(cells_.begin() + at);
    else
        values_.erase(values_.begin() + at);
    fitBounds();
}

Value ArrayObj::pop() {
    if (count() == 0)
        throw fw::OutOfBoundsException(QStringLiteral("The array is empty"));
    Value r;
    if (plain_) {
        // A cell does not carry its kind, so get builds the full Value before the cell goes.
        r = get(count() - 1);
        cells_.pop_back();
    } else {
        r = std::move(values_.back());
        values_.pop_back();
    }
    fitBounds();
    return r;
}

// Compares as Variants and returns the first match, or -1 when there is none or the array is
// empty.
std::int64_t ArrayObj::indexOf(const fw::Variant& want) const {
    for (std::int64_t k = 0; k < count(); ++k)
        if (toVariant(get(k)).equals(want))
            return k;
    return -1;
}

void ArrayObj::sort() {
    if (!plain_)
        std::stable_sort(values_.begin(), values_.end(), [](const Value& x, const Value& y) { return fw::compareText(x.str(), y.str()) < 0; });
    else if (elem.isReal())
        std::stable_sort(cells_.begin(), cells_.end(), [](Cell x, Cell y) { return x.d < y.d; });
    else
        std::stable_sort(cells_.begin(), cells_.end(), [](Cell x, Cell y) { return x.i < y.i; });
}

void ArrayObj::outOfBounds(std::int64_t index, std::int64_t bound) {
    throw fw::OutOfBoundsException(QStringLiteral("Index %1 is outside the array's bounds 0 to %2").arg(index).arg(bound));
}

// p must not be null, so current() belongs inside a catch handler. ex points into the exception
// that ptr keeps alive, so the two are always set together.
std::shared_ptr<ExceptionObj> ExceptionObj::from(std::exception_ptr p) {
    auto e = fw::makeShared<ExceptionObj>();
    try {
        std::rethrow_exception(p);
    } catch (fw::RuntimeException& r) {
        e->ptr = p;
        e->ex = &r;
        // A RuntimeException keeps its identity and its own type; the other kinds are wrapped in a
        // new one below. bad_alloc is caught ahead of std::exception, its base, to become an
        // OutOfMemoryException.
        return e;
    } catch (const std::bad_alloc&) {
        e->ptr = std::make_exception_ptr(fw::OutOfMemoryException(QStringLiteral("Out of memory")));
    } catch (const std::exception& x) {
        e->ptr = std::make_exception_ptr(fw::RuntimeException(QString::fromUtf8(x.what())));
    } catch (...) {
        e->ptr = std::make_exception_ptr(fw::RuntimeException(QStringLiteral("Unknown error")));
    }
    // Throwing the wrapper once more is the way to get the address of the object inside ptr.
    try {
        std::rethrow_exception(e->ptr);
    } catch (fw::RuntimeException& r) {
        e->ex = &r;
    }
    return e;
}

std::shared_ptr<ExceptionObj> ExceptionObj::current() { return from(std::current_exception()); }

fw::Variant toVariant(const Value& v) {
    switch (v.t) {
    case TK::Variant: return v.var();
    case TK::Nil:
    case TK::Void: return {};
    case TK::Int8:
    case TK::Int16:
    case TK::Int32:
    case TK::UInt8:
    case TK::UInt16: return fw::Variant::fromInt32(std::int32_t(v.i));
    case TK::Single: return fw::Variant(float(v.d));
    case TK::Double: return fw::Variant(v.d);
    // Currency is held as an integer count of ten-thousandths: 12345 stands for 1.2345.
    case TK::Currency: return fw::Variant(double(v.i) / 10000.0);
    case TK::Boolean: return fw::Variant(v.b);
    case TK::String: return v.raw ? fw::Variant(v.str().toLatin1()) : fw::Variant(v.str());
    case TK::Color: return fw::Variant::fromColor(std::uint32_t(v.i));
    case TK::UInt64:  // beyond Int64 only a Double comes near
        // A UInt64 shares the signed field, so values from 2^63 up read as negative there: -1 is
        // 18446744073709551615 and becomes a Double of about 1.8e19.
        return v.i < 0 ? fw::Variant(double(std::uint64_t(v.i))) : fw::Variant::fromInt64(v.i);
    case TK::Array:
    case TK::Object: return fw::Variant(v.obj());
    default: return fw::Variant::fromInt64(v.i);
    }
}

namespace {
[[noreturn]] void mismatch(const Type& t, const QString& what) {
    throw fw::TypeMismatchException(QStringLiteral("Type mismatch: %1 is not %2").arg(what, typeName(t)));
}
} // namespace

Value fromVariant(const fw::Variant& v, const Type& t) {
    switch (t.k) {
    case TK::Variant:
        return Value::ofVariant(v);
    case TK::Integer: case TK::Int8: case TK::Int16: case TK::Int32:
    case TK::UInt8: case TK::UInt16: case TK::UInt32: case TK::UInt64:
        return Value::ofInt(wrapInt(v.toInt64(), t.k), t.k);
    case TK::Color:
        return Value::ofInt(v.colorValue(), TK::Color);
    case TK::Currency:
        // Whole numbers are scaled as integers, which keeps digits a Double would lose beyond
        // 2^53; unsigned arithmetic makes an overflow wrap instead of being undefined. Others are
        // rounded to four decimals: 1.23456 becomes 12346, that is 1.2346.
        if (v.type() == fw::Variant::Type::Int32 || v.type() == fw::Variant::Type::Int64)
            return Value::ofInt(std::int64_t(std::uint64_t(v.toInt64()) * 10000U), TK::Currency);
        return Value::ofInt(fw::toInt64(std::round(v.toDouble() * 10000.0)), TK::Currency);
    case TK::Single:
        return Value::ofDouble(double(v.toSingle()), TK::Single);
    case TK::Double:
        return Value::ofDouble(v.toDouble());
    case TK::Boolean:
        return Value::ofBool(v.toBool());
    case TK::String:
        if (v.type() == fw::Variant::Type::Bytes)
            return Value::ofBytes(v.toBytes());
        return Value::ofStr(v.toString());
    case TK::Array:
    case TK::Object: {
        fw::Ref<fw::Object> r = v.toObject();
        // A null reference fits any array or object type, so no dimension or class is checked.
        if (!r)
            return Value::ofObject(nullptr, t.k);
        auto* a = dynamic_cast<ArrayObj*>(r.get());
        if (t.k == TK::Array) {
            if (!a)
                mismatch(t, r->className());
            // Dimensions must be equal. A wanted element of Variant accepts any element kind, and
            // the class of Object elements counts only when the wanted type names one.
            if (a->dims != t.dims || (t.elem != TK::Variant && a->elem.k != t.elem)
                || (t.elem == TK::Object && !t.cls.isEmpty() && a->elem.cls.compare(t.cls, Qt::CaseInsensitive) != 0))
                mismatch(t, typeName(Type::array(a->elem, a->dims)));
        } else if (a) {
            mismatch(t, typeName(Type::array(a->elem, a->dims)));
        } else if (auto* e = dynamic_cast<ExceptionObj*>(r.get()); e && !t.cls.isEmpty()) {
            if (!e->ex || !e->ex->isKind(t.cls))
                mismatch(t, r->className());
        } else if (!t.cls.isEmpty()) {
            // A host class: the object must be one (a script class is checked
            // by the caller, which knows the script's classes).
            if (HostClassCheck check = hostClassCheck(t.cls); check && !check(r.get()))
                mismatch(t, r->className());
        }
        return Value::ofObject(r.ptr(), t.k);
    }
    default:
        return {};
    }
}

Value convertValue(const Value& v, const Type& t) {
    // Arrays and objects of the same kind may still differ in dimensions, element or class, so
    // they go through fromVariant to be checked.
    if (v.t == t.k && t.k != TK::Array && t.k != TK::Object)
        return v;
    return fromVariant(toVariant(v), t);
}

std::shared_ptr<fw::Object> objectOf(const Value& v) {
    if (v.t == TK::Variant)
        return v.var().isObject() ? v.var().toObject().ptr() : nullptr;
    return v.obj();
}

} // namespace fw::script
