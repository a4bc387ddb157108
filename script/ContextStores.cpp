// The context's named dictionaries (hStore) and vectors (vStore). A name
// list gives the key before the dictionary's name; missing names are the
// empty text, which names each store's unnamed entry.
#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "util/VariantVector.h"

namespace tv {

namespace {

// Keeps the script's dictionaries and vectors by name in two stores and carries out the commands
// on them. Each command family has a core working on plain variants, and the typed commands only
// convert its result. Writing goes through hEnsure or vEnsure, which make an entry on first use,
// while the getters, counts and hCheck use a lookup with a nil default and so create nothing.
// Commands that can lengthen a vector to a given index or count check the size before they touch
// the store.
QString nameAt(const Names& names, qsizetype i) { return i < qsizetype(names.size()) ? names[size_t(i)] : QString(); }

// A vector the command makes `count` values long, checked before it grows:
// within the run's limits, and within what its value array counts with
// signed 32-bit indices.
void checkVectorCount(const char* command, qint64 count, qint64 now) {
    // Only growth is measured. In a vector of 5 values, vSet at index 2 needs a count of 3 and
    // passes unchecked; at index 7 it needs 8 and is checked.
    if (count > now)
        ScriptU::CheckSize(QLatin1String(command), count, qint64(sizeof(fw::Variant)), std::numeric_limits<qint32>::max());
}

// There is no upper bound here, because the callers grow the vector to reach the index.
void checkVectorIndex(qint64 index) {
    if (index < 0)
        throw fw::OutOfBoundsException(QStringLiteral("Index %1 is out of bounds").arg(index));
}

} // namespace

void cScriptContext::AddDictionaryCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    // The getters all take the same name list, so the result type has to be part of the command
    // name.
    t.add("hGet", &C::hGet)
        .add("hGetI", &C::hGetI)
        .add("hGetD", &C::hGetD)
        .add("hGetB", &C::hGetB)
        .add("hCheck", &C::hCheck)
        .add("hRemove", &C::hRemove)
        .add("hCount", &C::hCount)
        .add("hEmpty", &C::hEmpty)
        .add("hKill", &C::hKill)
        .add("hSet", &C::hSetS)
        .add("hSet", &C::hSetSD)
        .add("hSet", &C::hSetI)
        .add("hSet", &C::hSetID)
        .add("hSet", &C::hSetD)
        .add("hSet", &C::hSetDD)
        .add("hSet", &C::hSetB)
        .add("hSet", &C::hSetBD);
}

// ----- dictionaries -----------------------------------------------------------------------------------

fw::Ref<fw::Dictionary> cScriptContext::hEnsure(const QString& name) {
    // The handle returned refers to the dictionary in the store, not to a copy: hSet and hEmpty
    // change it and put nothing back.
    if (!hStore->hasKey(name))
        hStore->setValue(name, fw::Variant(fw::Dictionary::create()));
    return hStore->value(name).toRef<fw::Dictionary>();
}

// An unknown dictionary and an unknown key both come back as nil, so the typed getters cannot tell
// them from a stored nil; hCheck can.
fw::Variant cScriptContext::hGetV(const QString& key, const QString& dictionary) const {
    const fw::Variant found = hStore->lookup(dictionary, fw::Variant());
    if (found.isNil())
        return {};
    const auto d = found.toRef<fw::Dictionary>();
    return d ? d->lookup(key, fw::Variant()) : fw::Variant();
}

// The key comes first, then the dictionary: hGet("a", "b") reads key "a" of dictionary "b", and
// hGet("a") reads it from the unnamed one.
QString cScriptContext::hGet(const Names& n) { return hGetV(nameAt(n, 0), nameAt(n, 1)).toString(); }
qint64 cScriptContext::hGetI(const Names& n) { return hGetV(nameAt(n, 0), nameAt(n, 1)).toInt64(); }
double cScriptContext::hGetD(const Names& n) { return hGetV(nameAt(n, 0), nameAt(n, 1)).toDouble(); }
bool cScriptContext::hGetB(const Names& n) { return hGetV(nameAt(n, 0), nameAt(n, 1)).toBool(); }

bool cScriptContext::hCheck(const Names& n) {
    const fw::Variant found = hStore->lookup(nameAt(n, 1), fw::Variant());
    // The nil test has to come first, as there is no dictionary to ask when the name is unknown.
    return !found.isNil() && found.toRef<fw::Dictionary>()->hasKey(nameAt(n, 0));
}

// An unknown dictionary or key is passed over silently. A dictionary that loses its last key stays
// in the store; hKill takes it out.
void cScriptContext::hRemove(const Names& n) {
    const fw::Variant found = hStore->lookup(nameAt(n, 1), fw::Variant());
    if (found.isNil())
        return;
    const auto d = found.toRef<fw::Dictionary>();
    if (d->hasKey(nameAt(n, 0)))
        d->remove(nameAt(n, 0));
}

// The first name is the dictionary here, as in hEmpty and hKill, since no key is involved.
qint64 cScriptContext::hCount(const Names& n) {
    const fw::Variant found = hStore->lookup(nameAt(n, 0), fw::Variant());
    return found.isNil() ? 0 : found.toRef<fw::Dictionary>()->count();
}

// Unlike hKill, this leaves an entry behind: an unknown name gets a new, empty dictionary.
void cScriptContext::hEmpty(const Names& n) { hEnsure(nameAt(n, 0))->clear(); }

void cScriptContext::hKill(const Names& n) {
    if (hStore->hasKey(nameAt(n, 0)))
        hStore->remove(nameAt(n, 0));
}

void cScriptContext::hSet(const fw::Variant& value, const QString& key, const QString& dictionary) {
    hEnsure(dictionary)->setValue(key, value);
}

// ----- vectors ---------------------------------------------------------------------------------------------

void cScriptContext::AddVectorCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("vPush", &C::vPushI)
        .add("vPush", &C::vPushS)
        .add("vPush", &C::vPushD)
        .add("vPush", &C::vPushB)
        .add("vPop", &C::vPop)
        .add("vPopI", &C::vPopI)
        .add("vPopD", &C::vPopD)
        .add("vPopB", &C::vPopB)
        .add("vGet", &C::vGet)
        .add("vGet", &C::vGet0)
        .add("vGetI", &C::vGetI)
        .add("vGetI", &C::vGetI0)
        .add("vGetD", &C::vGetD)
        .add("vGetD", &C::vGetD0)
        .add("vGetB", &C::vGetB)
        .add("vGetB", &C::vGetB0)
        .add("vSet", &C::vSetS)
        .add("vSet", &C::vSetI)
        .add("vSet", &C::vSetD)
        .add("vSet", &C::vSetB)
        .add("vInsert", &C::vInsertS)
        .add("vInsert", &C::vInsertI)
        .add("vInsert", &C::vInsertD)
        .add("vInsert", &C::vInsertB)
        .add("vExtract", &C::vExtract)
        .add("vExtract", &C::vExtract0)
        .add("vExtractI", &C::vExtractI)
        .add("vExtractI", &C::vExtractI0)
        .add("vExtractD", &C::vExtractD)
        .add("vExtractD", &C::vExtractD0)
        .add("vExtractB", &C::vExtractB)
        .add("vExtractB", &C::vExtractB0)
        .add("vCount", &C::vCount)
        .add("vCountSet", &C::vCountSet)
        .add("vOK", &C::vOK)
        .add("vDump", &C::vDump);
}

fw::Ref<VariantVector> cScriptContext::vEnsure(const QString& name) {
    // The vector is stored as a reference to its base class Object, and toRef below turns it back
    // into a VariantVector.
    if (!vStore->hasKey(name))
        vStore->setValue(name, fw::Variant(fw::Ref<fw::Object>(fw::Ref<VariantVector>::make())));
    return vStore->value(name).toRef<VariantVector>();
}

// Reads the entry without a nil default and without making one, for the commands that need a
// vector already there. With no name given it is the vector that SetArguments keeps under the
// empty key, so a plain vPop() takes from the arguments of the run. A nested run refills or
// replaces that vector.
fw::Ref<VariantVector> cScriptContext::vStrict(const Names& names) {
    return vStore->value(nameAt(names, 0)).toRef<VariantVector>();
}

void cScriptContext::vPushV(const fw::Variant& value, const Names& names) { vEnsure(nameAt(names, 0))->Push(value); }

fw::Variant cScriptContext::vPopV(const Names& names) {
    const auto v = vStrict(names);
    if (v->Count() == 0)
        throw fw::OutOfBoundsException(QStringLiteral("The vector is empty"));
    return v->Pop();
}
// The value has left the vector before it is converted, so popping with the wrong type still uses
// it up. The vExtract forms behave the same way.
QString cScriptContext::vPop(const Names& n) { return vPopV(n).toString(); }
qint64 cScriptContext::vPopI(const Names& n) { return vPopV(n).toInt64(); }
double cScriptContext::vPopD(const Names& n) { return vPopV(n).toDouble(); }
bool cScriptContext::vPopB(const Names& n) { return vPopV(n).toBool(); }

fw::Variant cScriptContext::vGetV(qint64 index, const Names& names) {
    const fw::Variant found = vStore->lookup(nameAt(names, 0), fw::Variant());
    if (found.isNil())
        return {};
    const auto v = found.toRef<VariantVector>();
    // Reading past the end is no error: with 3 values, index 2 gives the last one, index 3 gives
    // nil and index -1 throws. For an unknown vector the nil return above comes first, so there
    // even -1 gives nil.
    if (index > v->Bound())
        return {};
    if (index < 0)
        throw fw::OutOfBoundsException(QStringLiteral("Index %1 is out of bounds").arg(index));
    return (*v)[index];
}
QString cScriptContext::vGet(qint64 i, const Names& n) { return vGetV(i, n).toString(); }
qint64 cScriptContext::vGetI(qint64 i, const Names& n) { return vGetV(i, n).toInt64(); }
double cScriptContext::vGetD(qint64 i, const Names& n) { return vGetV(i, n).toDouble(); }
bool cScriptContext::vGetB(qint64 i, const Names& n) { return vGetV(i, n).toBool(); }

void cScriptContext::vSetV(const fw::Variant& value, qint64 index, const Names& names) {
    // Both checks run before vEnsure, so a refused call neither creates the vector nor lengthens
    // it.
    checkVectorIndex(index);
    checkVectorCount("vSet", index + 1, vCount(names));
    const auto v = vEnsure(nameAt(names, 0));
    // With 3 values and index 5, the vector is lengthened to 6 and the value goes into the last
    // place; places 3 and 4 hold nothing the script has set.
    if (v->Bound() < index)
        v->Constructor(index + 1);
    (*v)[index] = value;
}

void cScriptContext::vInsertV(const fw::Variant& value, qint64 index, const Names& names) {
    checkVectorIndex(index);
    const qint64 now = vCount(names);
    // The count after the insert, including any growth. With 3 values, index 1 gives max(3, 2) + 1
    // = 4, and index 3 gives max(3, 4) + 1 = 5, as the vector first grows to 4.
    checkVectorCount("vInsert", std::max(now, index + 1) + 1, now);
    const auto v = vEnsure(nameAt(names, 0));
    // Growing first makes room for the index, so an insert at or past the
    // end leaves one empty value after the new one (scripts count on it).
    if (v->Bound() < index)
        v->Constructor(index + 1);
    v->Insert(index, value);
}

fw::Variant cScriptContext::vExtractV(qint64 index, const Names& names) {
    const auto v = vStrict(names);
    // Stricter than vGetV: an index past the end throws here, where vGetV returns nil.
    if (index < 0 || index > v->Bound())
        throw fw::OutOfBoundsException(QStringLiteral("Index %1 is out of bounds").arg(index));
    return v->Extract(index);
}
QString cScriptContext::vExtract(qint64 i, const Names& n) { return vExtractV(i, n).toString(); }
qint64 cScriptContext::vExtractI(qint64 i, const Names& n) { return vExtractV(i, n).toInt64(); }
double cScriptContext::vExtractD(qint64 i, const Names& n) { return vExtractV(i, n).toDouble(); }
bool cScriptContext::vExtractB(qint64 i, const Names& n) { return vExtractV(i, n).toBool(); }

// Gives 0 for an unknown name without making the vector, so the size checks can use it as the
// present count before vEnsure runs.
qint64 cScriptContext::vCount(const Names& names) {
    const fw::Variant found = vStore->lookup(nameAt(names, 0), fw::Variant());
    return found.isNil() ? 0 : found.toRef<VariantVector>()->Count();
}

// Sets the length outright, where vSet only ever lengthens; a smaller count skips the size check.
void cScriptContext::vCountSet(qint64 count, const Names& names) {
    checkVectorCount("vCountSet", count, vCount(names));
    const auto v = vEnsure(nameAt(names, 0));
    v->Constructor(count);
}

// Asks whether the vector holds values, not whether it exists; it relies on the entry being there,
// as vStrict does.
bool cScriptContext::vOK(const Names& names) { return vStrict(names)->Count() > 0; }

QString cScriptContext::vDump(const Names& names) { return vStrict(names)->Dump(); }

} // namespace tv
