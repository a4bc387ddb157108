// 64-bit masks, the named bit vectors of the bit-vector store, and the
// stepping through selections of 0..n.
#include "script/ScriptArrays.h"
#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "util/BitVector.h"
#include "util/DataException.h"
#include "util/NumU.h"

namespace tv {

void cScriptContext::AddBitCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("bAnd", &C::bAnd)
        .add("bOr", &C::bOr)
        .add("bXor", &C::bXor)
        .add("bComp", &C::bComp)
        .add("bShiftLeft", &C::bShiftLeft)
        .add("bShiftRight", &C::bShiftRight)
        .add("bvNew", &C::bvNew)
        .add("bvSet", &C::bvSet)
        .add("bvClear", &C::bvClear)
        .add("bvGet", &C::bvGet)
        .add("bvIncludes", &C::bvIncludes)
        .add("bvArray", &C::bvArray)
        .add("bEnsure", &C::bEnsure)
        .add("GetNextCombination", &C::GetNextCombination);
}

quint64 cScriptContext::bAnd(quint64 a, quint64 b) { return a & b; }
quint64 cScriptContext::bOr(quint64 a, quint64 b) { return a | b; }
quint64 cScriptContext::bXor(quint64 a, quint64 b) { return a ^ b; }
// Flips all 64 bits, so 0 gives the largest unsigned value.
quint64 cScriptContext::bComp(quint64 a) { return ~a; }
// Every bit shifted out by 64 places or more: nothing is left (a shift that
// far is undefined in C++, and so is a negative one, which gives 0 too).
quint64 cScriptContext::bShiftLeft(quint64 a, qint64 n) { return n < 0 || n > 63 ? 0 : a << n; }
// The value is unsigned, so zeros come in at the top: the highest bit shifted by 63 gives 1.
quint64 cScriptContext::bShiftRight(quint64 a, qint64 n) { return n < 0 || n > 63 ? 0 : a >> n; }

// Nil when the store has nothing under the name; the callers test for that instead of raising an
// error.
fw::Ref<BitVector> cScriptContext::bvFind(const QString& name) const {
    const fw::Variant found = bStore->lookup(name, fw::Variant());
    return found.isNil() ? fw::Ref<BitVector>() : found.toRef<BitVector>();
}

void cScriptContext::bvNew(qint64 n, const QString& name) {
    if (n < 0)
        throw DataException(QStringLiteral("A bit vector cannot have %1 bits").arg(n));
    // The words it needs must be had before anything is made (a run's
    // memory budget among them); counted without overflow.
    const qint64 words = n / 64 + (n % 64 != 0 ? 1 : 0);
    // The word count rounds up: 65 bits take 2 words, 16 bytes, and 0 bits take none. Adding 63
    // before dividing would overflow for the largest n.
    ScriptU::CheckBytes(QStringLiteral("bvNew"), n, words * qint64(sizeof(quint64)));
    bStore->setValue(name, fw::Variant(fw::Ref<fw::Object>(fw::Ref<BitVector>::make(n, false))));
}

// An unknown name is passed over silently and makes no vector; bvNew or bEnsure must have entered
// it first.
void cScriptContext::bvSet(qint64 i, const QString& name) {
    if (const auto v = bvFind(name))
        v->setBit(i, true);
}

void cScriptContext::bvClear(qint64 i, const QString& name) {
    if (const auto v = bvFind(name))
        v->setBit(i, false);
}

// False stands for a clear bit and for an unknown name alike.
bool cScriptContext::bvGet(qint64 i, const QString& name) {
    const auto v = bvFind(name);
    return v ? v->Bit(i) : false;
}

// Both vectors must exist: a missing b is not taken as an empty set that a would include.
bool cScriptContext::bvIncludes(const QString& a, const QString& b) {
    const auto va = bvFind(a);
    const auto vb = bvFind(b);
    if (!va || !vb)
        return false;
    return va->Includes(vb);
}

fw::script::ArrayRef<quint64> cScriptContext::bvArray(bool value, const QString& name) {
    const auto v = bvFind(name);
    if (!v)
        return {};
    return ScriptArrays::FromArray<quint64>(v->List(value));
}

// Hands back the vector kept under the name, entering one of 0 bits if there is none. The store
// and the caller share the same object, so bits set through the result are seen by bvGet under
// that name.
fw::Ref<BitVector> cScriptContext::bEnsure(const QString& name) {
    if (auto v = bvFind(name))
        return v;
    auto made = fw::Ref<BitVector>::make(0, false);
    bStore->setValue(name, fw::Variant(fw::Ref<fw::Object>(made)));
    return made;
}

// Steps the selection on through a working copy, since NumU takes an fw::Array, and writes the
// result back into the script's own array. The caller's array is therefore changed as well as
// returned; only a nil one is replaced by a new array.
fw::script::ArrayRef<qint64> cScriptContext::GetNextCombination(qint64 n, fw::script::ArrayRef<qint64> selection) {
    fw::Array<std::int64_t> s;
    if (!selection.isNil())
        for (std::int64_t i = 0; i <= selection.ubound(); ++i)
            s.append(selection.get(i));
    NumU::NextCombination(n, s);
    if (selection.isNil())
        selection = fw::script::ArrayRef<qint64>::create();
    // redim takes the last index, not the count: three elements need redim(2), and an empty result
    // asks for -1. set takes the value first, then the index.
    selection.redim(s.count() - 1);
    for (qsizetype i = 0; i < s.count(); ++i)
        selection.set(s[i], i);
    return selection;
}

} // namespace tv
