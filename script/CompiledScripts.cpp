// The compiled scripts of a script context.
#include "script/CompiledScripts.h"

#include "framework/core/Text.h"
#include "script/cScript.h"

namespace tv {

CompiledScripts::~CompiledScripts() { Clear(); }

std::shared_ptr<cScript> CompiledScripts::Find(const QString& name) const {
    for (const Entry& e : scripts_)
        if (fw::sameText(e.first, name))
            return e.second;
    return nullptr;
}

void CompiledScripts::Put(const QString& name, const std::shared_ptr<cScript>& script) {
    for (Entry& e : scripts_)
        if (fw::sameText(e.first, name)) {
            e.second = script;
            return;
        }
    scripts_.emplace_back(name, script);
}

void CompiledScripts::Clear() {
    // Taken first: a reset may call back into the context.
    std::vector<Entry> old;
    old.swap(scripts_);
    for (const Entry& e : old)
        if (e.second)
            e.second->Reset();
}

QStringList CompiledScripts::Names() const {
    QStringList names;
    for (const Entry& e : scripts_)
        names << e.first;
    return names;
}

} // namespace tv
