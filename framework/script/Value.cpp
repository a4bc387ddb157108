#include "framework/script/Value.h"

#include <cmath>

#include "framework/core/Numbers.h"

namespace fw::script {

Object::~Object() = default;

QString typeName(const Type& t) {
    static const char* const names[] = {
        "Void", "Nil", "Integer", "Int8", "Int16", "Int32", "UInt8", "UInt16", "UInt32", "UInt64",
        "Single", "Double", "Currency", "Boolean", "String", "Color", "Variant", "Array", "Object"};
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

Value Value::initial(const Type& t) {
    Value v;
    v.t = t.k;
    switch (t.k) {
    case TK::Single:
    case TK::Double:
        v.d = 0;
        break;
    case TK::Boolean:
        v.b = false;
        break;
    case TK::Variant:
    case TK::Void:
        v.t = TK::Nil;
        break;
    default:
        v.i = 0;
        break;
    }
    return v;
}

std::int64_t wrapInt(std::int64_t v, TK kind) {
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

void ArrayObj::redim(const std::int64_t* bounds) {
    std::int64_t n = 1;
    for (int k = 0; k < dims; ++k) {
        if (bounds[k] < -1)
            throw fw::OutOfBoundsException(QStringLiteral("An array bound can't be below -1"));
        n *= bounds[k] + 1;
    }
    if (dims == 1) {
        data.resize(size_t(n), Value::initial(elem));
    } else {
        data.assign(size_t(n), Value::initial(elem));
    }
    for (int k = 0; k < dims; ++k)
        ub[k] = bounds[k];
}

std::int64_t ArrayObj::offset(const std::int64_t* idx, int n) const {
    std::int64_t off = 0;
    for (int k = 0; k < n; ++k) {
        if (idx[k] < 0 || idx[k] > ub[k])
            throw fw::OutOfBoundsException(
                QStringLiteral("Index %1 is outside the array's bounds 0 to %2").arg(idx[k]).arg(ub[k]));
        off = off * (ub[k] + 1) + idx[k];
    }
    return off;
}

std::shared_ptr<ExceptionObj> ExceptionObj::from(std::exception_ptr p) {
    auto e = std::make_shared<ExceptionObj>();
    try {
        std::rethrow_exception(p);
    } catch (fw::RuntimeException& r) {
        e->ptr = p;
        e->ex = &r;
        return e;
    } catch (const std::bad_alloc&) {
        e->ptr = std::make_exception_ptr(fw::RuntimeException(QStringLiteral("Out of memory")));
    } catch (const std::exception& x) {
        e->ptr = std::make_exception_ptr(fw::RuntimeException(QString::fromUtf8(x.what())));
    } catch (...) {
        e->ptr = std::make_exception_ptr(fw::RuntimeException(QStringLiteral("Unknown error")));
    }
    try {
        std::rethrow_exception(e->ptr);
    } catch (fw::RuntimeException& r) {
        e->ex = &r;
    }
    return e;
}

std::shared_ptr<ExceptionObj> ExceptionObj::current() { return from(std::current_exception()); }

std::int64_t toInt(const Value& v) {
    switch (v.t) {
    case TK::Nil: return 0;
    case TK::Single:
    case TK::Double: return fw::toInt64(v.d);
    case TK::Currency: return v.i / 10000;
    case TK::Boolean: return v.b ? 1 : 0;
    case TK::String: return fw::toInt64(fw::val(v.s));
    case TK::Array:
    case TK::Object:
        throw fw::TypeMismatchException(QStringLiteral("An object can't become a number"));
    default: return v.i;
    }
}

double toDouble(const Value& v) {
    switch (v.t) {
    case TK::Nil: return 0;
    case TK::Single:
    case TK::Double: return v.d;
    case TK::Currency: return double(v.i) / 10000.0;
    case TK::UInt64: return double(std::uint64_t(v.i));
    case TK::Boolean: return v.b ? 1 : 0;
    case TK::String: return fw::val(v.s);
    case TK::Array:
    case TK::Object:
        throw fw::TypeMismatchException(QStringLiteral("An object can't become a number"));
    default: return double(v.i);
    }
}

bool toBool(const Value& v) {
    switch (v.t) {
    case TK::Nil: return false;
    case TK::Boolean: return v.b;
    case TK::Single:
    case TK::Double: return v.d != 0;
    case TK::String: return v.s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || fw::val(v.s) != 0;
    case TK::Array:
    case TK::Object: return bool(v.o);
    default: return v.i != 0;
    }
}

QString toText(const Value& v) {
    switch (v.t) {
    case TK::Nil: return {};
    case TK::String: return v.s;
    case TK::Boolean: return v.b ? QStringLiteral("True") : QStringLiteral("False");
    case TK::Single: return fw::str(double(float(v.d)));
    case TK::Double: return fw::str(v.d);
    case TK::Currency: return fw::str(double(v.i) / 10000.0);
    case TK::UInt64: return QString::number(std::uint64_t(v.i));
    case TK::Color: return QStringLiteral("&h") + QString::number(std::uint32_t(v.i), 16).toUpper().rightJustified(8, u'0');
    case TK::Array:
    case TK::Object:
        throw fw::TypeMismatchException(QStringLiteral("An object can't become text"));
    default: return fw::str(std::int64_t(v.i));
    }
}

Value convertValue(const Value& v, const Type& t) {
    switch (t.k) {
    case TK::Variant:
        return v;
    case TK::Integer: case TK::Int8: case TK::Int16: case TK::Int32:
    case TK::UInt8: case TK::UInt16: case TK::UInt32: case TK::UInt64:
        return Value::ofInt(wrapInt(toInt(v), t.k), t.k);
    case TK::Color:
        if (v.t == TK::String || v.t == TK::Boolean)
            throw fw::TypeMismatchException(QStringLiteral("Type mismatch: %1 is not a colour").arg(typeName(v.t)));
        return Value::ofInt(std::uint32_t(toInt(v)), TK::Color);
    case TK::Currency:
        if (v.t == TK::Currency)
            return v;
        return Value::ofInt(fw::toInt64(std::round(toDouble(v) * 10000.0)), TK::Currency);
    case TK::Single:
        return Value::ofDouble(double(float(toDouble(v))), TK::Single);
    case TK::Double:
        return Value::ofDouble(toDouble(v));
    case TK::Boolean:
        return Value::ofBool(toBool(v));
    case TK::String:
        return Value::ofStr(toText(v));
    case TK::Array:
    case TK::Object: {
        if (v.t == TK::Nil) {
            Value r;
            r.t = t.k;
            return r;
        }
        if (v.t != t.k)
            throw fw::TypeMismatchException(QStringLiteral("Type mismatch: expected %1").arg(typeName(t)));
        if (t.k == TK::Array && v.o) {
            auto* a = static_cast<ArrayObj*>(v.o.get());
            if (a->dims != t.dims || (t.elem != TK::Variant && a->elem.k != t.elem))
                throw fw::TypeMismatchException(QStringLiteral("Type mismatch: expected %1").arg(typeName(t)));
        }
        return v;
    }
    default:
        return v;
    }
}

} // namespace fw::script
