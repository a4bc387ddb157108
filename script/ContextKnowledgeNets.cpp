// Knowledge nets built over the current net, kept by name, asked by key.
#include "net/Map.h"
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "net/knowledge/KNet.h"

namespace tv {


void cScriptContext::AddKnowledgeNetCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("kCreate", &C::kCreate)
        .add("kGetV", &C::kGetVA)
        .add("kStore", &C::kStore)
        .add("kRetrieve", &C::kRetrieve)
        .add("kGet", &C::kGet)
        .add("kGetI", &C::kGetI)
        .add("kGetB", &C::kGetB)
        .add("kGetD", &C::kGetD)
        .add("kSet", &C::kSet)
        .add("kGetA", &C::kGetA)
        .add("kGetAI", &C::kGetAI)
        .add("kGetA2I", &C::kGetA2I);
}

// Without a current net nothing is built, and an earlier knowledge net stays current.
void cScriptContext::kCreate(const QString& text, const QString& nodeTypes, const QString& linkTypes, bool flag) {
    const fw::Ref<Map> map = CurrentMap();
    if (!map)
        return;
    // The knowledge net is given the net that is current now. Opening or retrieving another net
    // later does not replace mKNet, so a script must call kCreate again to ask about the new one.
    mKNet = fw::Ref<KNet>::make(map, text, nodeTypes, linkTypes, flag);
}

void cScriptContext::kStore(const QString& name) {
    // Keeps a reference, so kSet on the current knowledge net also changes the stored one. Without
    // one, Nil is stored.
    mKNets->setValue(name, mKNet ? fw::Variant(fw::Ref<fw::Object>(mKNet)) : fw::Variant());
}

void cScriptContext::kRetrieve(const QString& name) {
    // A name that was never stored is looked up as Nil and clears the current knowledge net, just
    // as a stored Nil does.
    const fw::Variant found = mKNets->lookup(name, fw::Variant());
    mKNet = found.isNil() ? fw::Ref<KNet>() : found.toRef<KNet>();
}

fw::Variant cScriptContext::kGetV(const Names& texts) {
    // The current grid goes along as it is at the time of the call, null included, so the same key
    // can meet a different grid after gOpen or gRetrieve.
    return mKNet ? mKNet->kGet(ScriptArrays::ValueVector(texts), hStore, vStore, mGrid) : fw::Variant();
}

// The form for a script that holds its key and arguments in one array. The list is a named
// variable because both iterators must come from the same list.
fw::Variant cScriptContext::kGetVA(const fw::script::ArrayRef<QString>& texts) {
    const QStringList list = ScriptArrays::ToList(texts);
    return kGetV(Names(list.begin(), list.end()));
}

// These four ask through kGetV and differ only in the conversion of its answer. Without a
// knowledge net they convert a Nil value.
QString cScriptContext::kGet(const Names& texts) { return kGetV(texts).toString(); }
qint64 cScriptContext::kGetI(const Names& texts) { return kGetV(texts).toInt64(); }
bool cScriptContext::kGetB(const Names& texts) { return kGetV(texts).toBool(); }
double cScriptContext::kGetD(const Names& texts) { return kGetV(texts).toDouble(); }

void cScriptContext::kSet(const Names& texts) {
    // Without a current knowledge net the change is dropped and the script is not told.
    if (mKNet)
        mKNet->kSet(ScriptArrays::ValueVector(texts), hStore, vStore);
}

fw::script::ArrayRef<QString> cScriptContext::kGetA(const Names& texts) {
    if (!mKNet)
        return {};
    return ScriptArrays::FromArray<QString>(mKNet->kGetA(ScriptArrays::ValueVector(texts)));
}

fw::script::ArrayRef<qint64> cScriptContext::kGetAI(const Names& texts) {
    if (!mKNet)
        return {};
    return ScriptArrays::FromArray<qint64>(mKNet->kGetAI(ScriptArrays::ValueVector(texts)));
}

// The table form of kGetA: the rows and columns come as the knowledge net answers them, and
// without a knowledge net the array is Nil.
fw::script::ArrayRef<qint64, 2> cScriptContext::kGetA2I(const Names& texts) {
    if (!mKNet)
        return {};
    return ScriptArrays::FromTable<qint64>(mKNet->kGetA2I(ScriptArrays::ValueVector(texts)));
}

} // namespace tv
