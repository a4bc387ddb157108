// The compiled scripts of a script context.
#include "script/CompiledScripts.h"

#include "framework/core/Text.h"
#include "script/cScript.h"

namespace tv {

CompiledScripts::~CompiledScripts() { Clear(); }

const std::shared_ptr<cScript>& CompiledScripts::Found(const QString& name) const {
    static const std::shared_ptr<cScript> none;
    // The name found last, asked for again as it stands: no key differs from
    // another only by letter case, so it is the entry.
    if (last_ < scripts_.size() && fw::sameExact(scripts_[last_].first, name))
        return scripts_[last_].second;
    for (std::size_t i = 0; i < scripts_.size(); ++i)
        if (fw::sameText(scripts_[i].first, name)) {
            last_ = i;
            return scripts_[i].second;
        }
    return none;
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
