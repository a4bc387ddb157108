// Dictionary extensions: copying entries by key prefix, and the nested
// dictionary or vector a script asks to be filled under a key.
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "util/VariantVector.h"
#include "util/ExtendsU.h"

namespace tv::ExtendsU {

namespace {

fw::Dictionary& deref(const fw::Ref<fw::Dictionary>& d) {
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The dictionary is nil"));
    return *d;
}

// The value seen as a T: nil stays nil; any other value or class raises
// IllegalCastException.
template <class T>
fw::Ref<T> objectAs(const fw::Variant& v, const char* what) {
    if (v.isNil())
        return {};
    if (!v.isObject())
        throw fw::IllegalCastException(
            QStringLiteral("The value stored under the key is not a %1").arg(QLatin1String(what)));
    return v.toRef<T>();
}

} // namespace

void CopyPrefixed(const fw::Ref<fw::Dictionary>& target, const fw::Ref<fw::Dictionary>& source,
                  const QString& prefix) {
    fw::Dictionary& to = deref(target);
    const fw::Dictionary& from = deref(source);
    const qsizetype length = fw::len(prefix);
    const QList<fw::Variant> keys = from.keys();
    const QList<fw::Variant> values = from.values();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString k = keys[i].toString();
        if (fw::sameText(fw::left(k, length), prefix))
            to.setValue(fw::mid(k, length + 1), values[i]);
    }
}

void CopyAll(const fw::Ref<fw::Dictionary>& target, const fw::Ref<fw::Dictionary>& source, const QString& prefix) {
    fw::Dictionary& to = deref(target);
    const fw::Dictionary& from = deref(source);
    const QList<fw::Variant> keys = from.keys();
    const QList<fw::Variant> values = from.values();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (prefix.isEmpty())
            to.setValue(keys[i], values[i]);
        else
            to.setValue(prefix + keys[i].toString(), values[i]);
    }
}

fw::Ref<fw::Dictionary> hAdd(const fw::Ref<fw::Dictionary>& dict, const fw::Variant& key, bool clear) {
    fw::Dictionary& d = deref(dict);
    if (d.hasKey(key)) {
        fw::Ref<fw::Dictionary> inner = objectAs<fw::Dictionary>(d.value(key), "dictionary");
        if (clear) {
            if (!inner)
                throw fw::NilObjectException(QStringLiteral("The value stored under the key is nil"));
            inner->clear();
        }
        return inner;
    }
    auto inner = fw::Dictionary::create();
    d.setValue(key, inner);
    return inner;
}

fw::Ref<VariantVector> vAdd(const fw::Ref<fw::Dictionary>& dict, const fw::Variant& key, std::int64_t n) {
    fw::Dictionary& d = deref(dict);
    if (d.hasKey(key)) {
        fw::Ref<VariantVector> v = objectAs<VariantVector>(d.value(key), "vector");
        if (!v)
            throw fw::NilObjectException(QStringLiteral("The value stored under the key is nil"));
        v->data->redim(std::max<std::int64_t>(n, 0) - 1);
        return v;
    }
    auto v = fw::Ref<VariantVector>::make(n);
    d.setValue(key, v);
    return v;
}

} // namespace tv::ExtendsU
