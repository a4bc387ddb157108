#pragma once
// The compiled scripts of a script context, by file: each file is read and
// compiled at its first run and kept until the context clears its scripts,
// so that a script runs without reading its file again.
//
//   CompiledScripts scripts;
//   auto script = scripts.Get(file, [this](fw::script::TavroScript& s) { s.onPrint = ...; });
//   script->run();
//   scripts.Clear();   // the next Get reads the file again
#include <functional>
#include <map>
#include <memory>

#include <QString>
#include <QStringList>

#include "framework/core/FolderItem.h"

namespace fw::script {
class TavroScript;
}

namespace tv {

class CompiledScripts {
public:
    CompiledScripts() = default;
    ~CompiledScripts();
    CompiledScripts(const CompiledScripts&) = delete;
    CompiledScripts& operator=(const CompiledScripts&) = delete;

    // The script of the file: the kept one, or one made from the file's text
    // (read now) and handed to `prepare` for its context and events before it
    // is kept. Raises IOException when the file cannot be read; nothing is
    // kept then.
    std::shared_ptr<fw::script::TavroScript> Get(const fw::FolderItem& file,
                                                 const std::function<void(fw::script::TavroScript&)>& prepare);
    // Resets every kept script and forgets them all. A script running now
    // stops at its next loop turn or call and goes when it unwinds.
    void Clear();
    // The paths of the kept scripts, in path order.
    QStringList Paths() const;
    // The kept scripts by path, in path order.
    const std::map<QString, std::shared_ptr<fw::script::TavroScript>>& Entries() const { return scripts_; }

private:
    std::map<QString, std::shared_ptr<fw::script::TavroScript>> scripts_;
};

} // namespace tv
