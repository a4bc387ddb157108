// Reading the named dictionaries with a presence test, listing a
// dictionary's keys and the whole store.
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "util/ExtendsU.h"

namespace tv {

void cScriptContext::AddDictionaryListCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("hCheckGetV", &C::hCheckGetV)
        .add("hCheckGet", &C::hCheckGet)
        .add("hKeysA", &C::hKeysA)
        .add("hDump", &C::hDump);
}

// value is written only on success. An unknown dictionary and a missing key both give false and
// leave the caller's variable as it was.
bool cScriptContext::hCheckGetV(fw::Variant& value, const QString& key, const QString& name) {
    const fw::Variant found = hStore->lookup(name, fw::Variant());
    if (found.isNil())
        return false;
    const auto d = found.toRef<fw::Dictionary>();
    if (!d || !d->hasKey(key))
        return false;
    value = d->value(key);
    return true;
}

bool cScriptContext::hCheckGet(QString& text, const Names& names) {
    // The dictionary's name first, then the key.
    const QString name = names.size() > 0 ? names[0] : QString();
    const QString key = names.size() > 1 ? names[1] : QString();
    // Starts nil on each call, so text is overwritten even when the key is missing; the result,
    // not the text, tells whether the key was there.
    fw::Variant value;
    const bool found = hCheckGetV(value, key, name);
    text = value.toString();
    return found;
}

// Keys come as text in the dictionary's index order. An unknown name gives an empty list, not an
// error.
fw::script::ArrayRef<QString> cScriptContext::hKeysA(const Names& names) {
    const QString name = names.empty() ? QString() : names[0];
    QStringList keys;
    const fw::Variant found = hStore->lookup(name, fw::Variant());
    if (!found.isNil())
        if (const auto d = found.toRef<fw::Dictionary>())
            for (qsizetype i = 0; i < d->count(); ++i)
                keys.append(d->key(i).toString());
    return ScriptArrays::FromList(keys);
}

QString cScriptContext::hDump(const Names& names) {
    // The dump covers the whole store and takes no name; a call that passes one gets an empty
    // string.
    if (!names.empty())
        return QString();
    return ExtendsU::Dump(hStore, QString());
}

} // namespace tv
