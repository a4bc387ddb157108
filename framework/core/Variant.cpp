#include "framework/core/Variant.h"

#include <vector>

#include <charconv>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <typeinfo>
#include <cmath>

#include "framework/core/Demangle.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

namespace fw {

namespace {

// A doubly linked list threaded through the objects' own prev_ and next_, so listing and unlisting
// allocate nothing and take constant time. The lock guards those links as well as the fields here.
// count falls when an object leaves, but nextId only grows, so an ID is not given out twice.
struct Registry {
    std::mutex lock;
    Object* first = nullptr;
    Object* last = nullptr;
    std::int64_t count = 0;
    std::int64_t nextId = 0;
};

Registry& registry() {
    // Never destroyed: objects held by statics outlive every local static.
    static Registry* r = new Registry;
    return *r;
}

} // namespace

void dropReference(std::shared_ptr<Object>&& object) {
    // Per thread, so no lock is needed: the destructors that add to the queue run on the same
    // thread as the loop that empties it.
    thread_local std::vector<std::shared_ptr<Object>> pending;
    thread_local bool dropping = false;
    if (!object)
        return;
    pending.push_back(std::move(object));
    // A nested call, made from a destructor run by the loop below, only queues. For a chain A, B,
    // C the outer call frees A, whose destructor queues B and returns; B is freed once A's
    // destructor has finished, so the stack depth does not grow with the chain.
    if (dropping)
        return;
    dropping = true;
    while (!pending.empty()) {
        // Moved out and popped before the reset, because the destructor may push to the vector and
        // so reallocate it. If others still hold the object, the reset only lowers its count.
        std::shared_ptr<Object> next = std::move(pending.back());
        pending.pop_back();
        next.reset();  // its destructor may hand over more
    }
    dropping = false;
}

void dropReference(Variant& value) {
    if (!value.isObject())
        return;
    // This second reference keeps the object alive while the Variant is cleared, so the assignment
    // below cannot start a nested destruction, and code run by the drop already finds the Variant
    // nil.
    std::shared_ptr<Object> held = value.toObject().ptr();
    value = Variant();
    dropReference(std::move(held));
}

QString Object::className() const { return QStringLiteral("Object"); }

// Through the weak reference as it is stored: the const overload converts it
// to a weak_ptr<const Object>, which takes a strong reference for a moment,
// and a listing that held the last one would destroy the object itself
// (and wait forever on the registry's lock to take it out).
std::int64_t Object::referenceCount() const { return const_cast<Object*>(this)->weak_from_this().use_count(); }

void detail::listObject(Object* o) noexcept {
    Registry& r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    // Incremented before use, so the first object gets 1 and 0 remains the mark of one never
    // listed. Adding at the tail keeps the list in order of ID, oldest first.
    o->id_ = ++r.nextId;
    o->prev_ = r.last;
    o->next_ = nullptr;
    if (r.last)
        r.last->next_ = o;
    else
        r.first = o;
    r.last = o;
    ++r.count;
}

void detail::unlistObject(Object* o) noexcept {
    Registry& r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    // A listed object without a predecessor must be the first; one that has neither was not in the
    // list, and touching the ends or the count for it would corrupt them.
    if (!o->prev_ && r.first != o)
        return;   // never listed
    (o->prev_ ? o->prev_->next_ : r.first) = o->next_;
    (o->next_ ? o->next_->prev_ : r.last) = o->prev_;
    // Cleared links make a second call for the same object return at the check above.
    o->prev_ = o->next_ = nullptr;
    --r.count;
}

std::int64_t LiveObjects::count() {
    Registry& r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    return r.count;
}

QList<LiveObjects::Entry> LiveObjects::list() {
    Registry& r = registry();
    // Held for the whole walk. The lock is not recursive, so a className override must not cause
    // an object to be listed or unlisted.
    const std::lock_guard<std::mutex> guard(r.lock);
    QList<Entry> entries;
    entries.reserve(r.count);
    // Each object here is whole and stays so while the lock is held: its
    // last owner takes it out (under this lock) before destroying it.
    for (const Object* o = r.first; o; o = o->next_)
        entries.append({o->className(), o->id_, o->referenceCount(), detail::demangle(typeid(*o).name())});
    return entries;
}

std::int64_t LiveObjects::memoryInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks the allocator maps on their own (hblkhd) are not part of uordblks, so the two are
    // added.
    return std::int64_t(info.uordblks + info.hblkhd);
}

namespace {

// Exactly 2^63, the first value above the 64-bit range. The largest int64 has no exact double, so
// range checks use d < kTwo63, while -kTwo63 itself is allowed.
constexpr double kTwo63 = 9223372036854775808.0;

// Written as str() writes a double, but shortest for single precision, so that
// 0.1f reads "0.1" rather than the digits of its double widening.
QString singleText(float f) {
    if (std::isnan(f) || std::isinf(f))
        return str(double(f));
    // Whole values go through an integer to avoid an exponent: 1000000 would come out of to_chars
    // as "1e+06". The limit also keeps the cast within range.
    if (f == std::trunc(f) && std::fabs(f) < 1e15f)
        return QString::number(qint64(f));
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating NUL, so the length comes from res.ptr.
    return QString::fromLatin1(buf, res.ptr - buf);
}

[[noreturn]] void objectMismatch(const char* target) {
    throw TypeMismatchException(
        QStringLiteral("An object cannot be converted to %1").arg(QLatin1String(target)));
}

bool isIntegerKind(Variant::Type t) { return t == Variant::Type::Int32 || t == Variant::Type::Int64; }

// A real equals an integer only when it is that whole number exactly.
bool realEqualsInteger(double d, std::int64_t n) {
    // The range is tested before the cast, which is undefined for a double outside int64. NaN
    // fails the first comparison, and infinities fail the range.
    return d == std::trunc(d) && d >= -kTwo63 && d < kTwo63 && std::int64_t(d) == n;
}

} // namespace

// The wrapper type is what marks a colour: a bare quint32 given to a constructor would become an
// Int64.
Variant Variant::fromColor(quint32 argb) {
    Variant v;
    v.v_ = ColorValue{argb};
    return v;
}

QString Variant::toString() const {
    switch (type()) {
    case Type::Nil: return {};
    case Type::Int32: return str(int(std::get<std::int32_t>(v_)));
    case Type::Int64: return str(std::get<std::int64_t>(v_));
    case Type::Single: return singleText(std::get<float>(v_));
    case Type::Double: return str(std::get<double>(v_));
    case Type::String: return std::get<QString>(v_);
    // objectMismatch does not return, so there is no fall into the Boolean case; the other
    // conversions rely on this too.
    case Type::Object: objectMismatch("text");
    case Type::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Color:
        return QStringLiteral("&h") + QString::number(std::get<ColorValue>(v_).argb, 16).toUpper().rightJustified(8, u'0');
    case Type::Bytes: return QString::fromUtf8(std::get<QByteArray>(v_));
    }
    return {};
}

double Variant::toDouble() const {
    switch (type()) {
    case Type::Nil: return 0;
    case Type::Int32: return std::get<std::int32_t>(v_);
    // Rounds beyond 53 bits: 9007199254740993 becomes 9007199254740992. Code that needs exact
    // integers must use toInt64.
    case Type::Int64: return double(std::get<std::int64_t>(v_));
    case Type::Single: return std::get<float>(v_);
    case Type::Double: return std::get<double>(v_);
    case Type::String: return val(std::get<QString>(v_));
    case Type::Object: objectMismatch("a number");
    case Type::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Type::Color: return std::get<ColorValue>(v_).argb;
    case Type::Bytes: return val(QString::fromUtf8(std::get<QByteArray>(v_)));
    }
    return 0;
}

float Variant::toSingle() const {
    if (type() == Type::Single)
        return std::get<float>(v_);
    return float(toDouble());
}

std::int64_t Variant::toInt64() const {
    switch (type()) {
    case Type::Int32: return std::get<std::int32_t>(v_);
    case Type::Int64: return std::get<std::int64_t>(v_);
    // Widened unsigned, so 0xFFFFFFFF gives 4294967295 here, but -1 from toInt32.
    case Type::Color: return std::get<ColorValue>(v_).argb;
    default: return fw::toInt64(toDouble());
    }
}

std::int32_t Variant::toInt32() const {
    switch (type()) {
    case Type::Int32: return std::get<std::int32_t>(v_);
    // 4294967297 gives 1; there is no saturation here, unlike for reals.
    case Type::Int64: return std::int32_t(std::get<std::int64_t>(v_)); // the low 32 bits
    case Type::Color: return std::int32_t(std::get<ColorValue>(v_).argb);
    default: return fw::toInt32(toDouble());
    }
}

bool Variant::toBool() const {
    switch (type()) {
    case Type::Nil: return false;
    case Type::Boolean: return std::get<bool>(v_);
    case Type::String: return sameText(std::get<QString>(v_), QStringLiteral("true"));
    case Type::Bytes: return sameText(QString::fromUtf8(std::get<QByteArray>(v_)), QStringLiteral("true"));
    case Type::Object: objectMismatch("a boolean");
    case Type::Int32: return std::get<std::int32_t>(v_) != 0;
    case Type::Int64: return std::get<std::int64_t>(v_) != 0;
    case Type::Color: return std::get<ColorValue>(v_).argb != 0;
    // Only Single and Double get here. They are tested as reals, so 0.5 is true.
    default: return toDouble() != 0;
    }
}

quint32 Variant::colorValue() const {
    if (type() == Type::Color)
        return std::get<ColorValue>(v_).argb;
    // Keeps the low 32 bits, so Int32 -1 gives 0xFFFFFFFF.
    return quint32(toInt64());
}

QByteArray Variant::toBytes() const {
    if (type() == Type::Bytes)
        return std::get<QByteArray>(v_);
    return toString().toUtf8();
}

Ref<fw::Object> Variant::toObject() const {
    switch (type()) {
    case Type::Nil: return {};
    case Type::Object: return Ref<fw::Object>(std::get<std::shared_ptr<fw::Object>>(v_));
    default:
        throw TypeMismatchException(QStringLiteral("A value of kind %1 is not an object").arg(typeCode()));
    }
}

bool Variant::equals(const Variant& other) const {
    const Type a = type();
    const Type b = other.type();
    if (isNumeric() && other.isNumeric()) {
        if (isIntegerKind(a) && isIntegerKind(b))
            return toInt64() == other.toInt64();
        // Compared as integers, not as doubles: 9223372036854775807 would round to 2^63 and
        // wrongly equal the Double 9223372036854775808.0.
        if (isIntegerKind(a))
            return realEqualsInteger(other.toDouble(), toInt64());
        if (isIntegerKind(b))
            return realEqualsInteger(toDouble(), other.toInt64());
        // A Single is widened exactly, so 0.1f does not equal the Double 0.1.
        return toDouble() == other.toDouble();
    }
    if (a != b)
        return false;
    switch (a) {
    case Type::Nil: return true;
    case Type::String: return sameText(std::get<QString>(v_), std::get<QString>(other.v_));
    case Type::Object:
        return std::get<std::shared_ptr<fw::Object>>(v_) == std::get<std::shared_ptr<fw::Object>>(other.v_);
    case Type::Boolean: return std::get<bool>(v_) == std::get<bool>(other.v_);
    case Type::Color: return std::get<ColorValue>(v_).argb == std::get<ColorValue>(other.v_).argb;
    case Type::Bytes: return std::get<QByteArray>(v_) == std::get<QByteArray>(other.v_);
    default: return false;
    }
}

std::size_t Variant::hash(std::size_t seed) const {
    // Numbers hash as a whole number when they are one, so that Int32 10,
    // Int64 10 and Double 10.0 (which are equal) share a hash.
    if (isNumeric()) {
        if (isIntegerKind(type()))
            return ::qHash(qint64(toInt64()), seed);
        const double d = toDouble();
        // Must accept the same reals as realEqualsInteger. -0.0 becomes integer 0 and so hashes
        // like 0.0; reals from 2^63 up equal no integer and can hash as doubles.
        if (d == std::trunc(d) && d >= -kTwo63 && d < kTwo63)
            return ::qHash(qint64(d), seed);
        return ::qHash(d, seed);
    }
    const std::size_t kind = std::size_t(typeCode());
    switch (type()) {
    case Type::Nil: return ::qHash(kind, seed);
    // hashText has to ignore case just as sameText does, or equal texts would hash apart.
    case Type::String: return hashText(std::get<QString>(v_), ::qHash(kind, seed));
    case Type::Object:
        return qHashMulti(seed, kind, static_cast<const void*>(std::get<std::shared_ptr<fw::Object>>(v_).get()));
    case Type::Boolean: return qHashMulti(seed, kind, std::get<bool>(v_));
    case Type::Color: return qHashMulti(seed, kind, std::get<ColorValue>(v_).argb);
    case Type::Bytes: return qHashMulti(seed, kind, std::get<QByteArray>(v_));
    default: return seed;
    }
}

namespace {

// Turns the usual comparison sign round: a negative result, a before b, becomes +1.
int sign(int c) { return c < 0 ? 1 : c > 0 ? -1 : 0; }

bool numberOrText(const Variant& v) { return v.isNumeric() || v.isString(); }

} // namespace

int compareVariant(const Variant& a, const Variant& b, std::int64_t sortType) {
    const auto ka = a.type();
    const auto kb = b.type();
    if (ka == kb) {
        switch (ka) {
        case Variant::Type::Nil:
        case Variant::Type::Object: return 0;
        case Variant::Type::String: return sign(compareText(a.toString(), b.toString()));
        case Variant::Type::Int32:
        case Variant::Type::Int64: {
            // Exact, so that 64-bit values beyond a double's 53 bits keep their order.
            const auto x = a.toInt64();
            const auto y = b.toInt64();
            return x < y ? 1 : x > y ? -1 : 0;
        }
        default: {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return x > y ? -1 : x < y ? 1 : 0;
        }
        }
    }
    // Two numbers of different kinds also come here and are compared as text, since only equal
    // kinds were handled above.
    if (numberOrText(a) && numberOrText(b))
        return sign(compareText(a.toString(), b.toString()));
    // With a nil (0) and b Int32 (2), higher is false: sortType 0 gives -1 and puts nil after the
    // number, sortType -1 gives +1 and puts it before.
    const bool higher = int(ka) > int(kb);
    if (sortType >= 0)
        return higher ? 1 : -1;
    return higher ? -1 : 1;
}

} // namespace fw
