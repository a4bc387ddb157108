#pragma once
// The compiled scripts of a script context by name (letter case ignored), in
// the order they were entered: each script is read and compiled once and
// kept until the context clears its scripts, so that it runs again without
// reading its file. A script found by a shorter name (the fallback toward
// the folders' roots) is entered under the requested name too.
//
//   CompiledScripts scripts;
//   scripts.Put("Sub/Report.tavroscript", script);
//   scripts.Find("sub/report.tavroscript");   // the same script
//   scripts.Clear();                          // each script reset, then forgotten
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace tv {

class cScript;

class CompiledScripts {
public:
    using Entry = std::pair<QString, std::shared_ptr<cScript>>;

    CompiledScripts() = default;
    ~CompiledScripts();
    CompiledScripts(const CompiledScripts&) = delete;
    CompiledScripts& operator=(const CompiledScripts&) = delete;

    // The script kept under the name; nil when none.
    std::shared_ptr<cScript> Find(const QString& name) const { return Found(name); }
    // The same without a copy: the kept reference, or a nil one.
    const std::shared_ptr<cScript>& Found(const QString& name) const;
    // Keeps the script under the name, in the place of one kept before.
    void Put(const QString& name, const std::shared_ptr<cScript>& script);
    // Resets every kept script in order (one kept under two names twice) and
    // forgets them all. A script running now stops at its next loop turn or
    // call and goes when its run unwinds.
    void Clear();
    // The names of the kept scripts, in order.
    QStringList Names() const;
    const std::vector<Entry>& Entries() const { return scripts_; }

private:
    std::vector<Entry> scripts_;
    // Where the last name was found.
    mutable std::size_t last_ = 0;
};

} // namespace tv
