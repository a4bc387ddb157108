// The object a script was started for (a chart's owner, the manager
// window) answers its requests; named ones are kept until Empty.
#include <QObject>

#include "framework/core/Text.h"
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "util/InteractInterface.h"

namespace tv {


void cScriptContext::AddInteractCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("iStore", &C::iStore)
        .add("iRetrieve", &C::iRetrieve)
        .add("iGet", &C::iGet)
        .add("iGetA", &C::iGetA)
        .add("iGetD", &C::iGetD)
        .add("iGetB", &C::iGetB)
        .add("iGetI", &C::iGetI)
        .add("iGetX", &C::iGetX);
}

// Answers the object to ask, or null when there is none or when it was a QObject that has since
// gone. Requests must come through here and not use mInteract, which keeps its old pointer value.
InteractInterface* cScriptContext::CurrentInteract() const {
    // An object that is a QObject is asked only while it lives.
    if (mInteract && interactGuarded_ && !interactGuard_)
        return nullptr;
    // For an object that is no QObject nothing notices its end, so whoever set it must replace it
    // before it goes.
    return mInteract;
}

void cScriptContext::SetInteract(InteractInterface* object) {
    if (!object && !mInteract && !interactGuarded_)
        return;   // nothing to forget
    mInteract = object;
    auto* q = dynamic_cast<QObject*>(object);
    // The flag records that a guard was set. An empty guard alone could not tell an object that
    // has died from one that never was a QObject.
    interactGuarded_ = q != nullptr;
    interactGuard_ = q;
}

void cScriptContext::iStore(const QString& name) {
    Interacting kept;
    // Taken through CurrentInteract, so an object that has already gone is kept as null and not as
    // a stale pointer.
    kept.object = CurrentInteract();
    auto* q = dynamic_cast<QObject*>(kept.object);
    kept.guarded = q != nullptr;
    kept.guard = q;
    // Names are kept without regard to case: "Chart" and "chart" are one entry, and the later
    // store replaces the earlier.
    interacts_[name.toCaseFolded()] = kept;
}

void cScriptContext::iRetrieve(const QString& name) {
    const auto found = interacts_.find(name.toCaseFolded());
    // An unknown name, or an object that died while it was kept, clears the current object instead
    // of leaving the previous one in place.
    if (found == interacts_.end() || (found->guarded && !found->guard))
        SetInteract(nullptr);
    else
        SetInteract(found->object);
}

fw::Variant cScriptContext::iGetV(const Names& texts) {
    InteractInterface* object = CurrentInteract();
    return object ? object->iGet(ScriptArrays::ValueVector(texts)) : fw::Variant();
}

QString cScriptContext::iGet(const Names& texts) { return iGetV(texts).toString(); }

fw::script::ArrayRef<QString> cScriptContext::iGetA(const Names& texts) {
    InteractInterface* object = CurrentInteract();
    if (!object)
        return {};
    return ScriptArrays::FromList(object->iGetA(ScriptArrays::ValueVector(texts)));
}

double cScriptContext::iGetD(const Names& texts) { return iGetV(texts).toDouble(); }
// Keeps the lowest eight bits and does not clamp: 300 becomes 44 and -1 becomes 255.
quint8 cScriptContext::iGetB(const Names& texts) { return quint8(quint32(iGetV(texts).toInt64()) & 0xFF); }
qint64 cScriptContext::iGetI(const Names& texts) { return iGetV(texts).toInt64(); }
void cScriptContext::iGetX(const Names& texts) { iGetV(texts); }

} // namespace tv
