// The compiled scripts of a script context.
#include "script/CompiledScripts.h"

#include "framework/core/Encoding.h"
#include "framework/script/TavroScript.h"

namespace tv {

CompiledScripts::~CompiledScripts() { Clear(); }

std::shared_ptr<fw::script::TavroScript> CompiledScripts::Get(
    const fw::FolderItem& file, const std::function<void(fw::script::TavroScript&)>& prepare) {
    const QString path = file.nativePath();
    if (const auto kept = scripts_.find(path); kept != scripts_.end())
        return kept->second;
    // Read first: a file that cannot be read leaves nothing behind.
    const QString source = fw::decodeText(file.readAll());
    auto script = std::make_shared<fw::script::TavroScript>();
    script->setSource(source);
    if (prepare)
        prepare(*script);
    scripts_.emplace(path, script);
    return script;
}

void CompiledScripts::Clear() {
    for (auto& [path, script] : scripts_)
        script->reset();
    scripts_.clear();
}

QStringList CompiledScripts::Paths() const {
    QStringList paths;
    for (const auto& [path, script] : scripts_)
        paths << path;
    return paths;
}

} // namespace tv
