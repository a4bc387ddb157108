#pragma once
// Environment variables a test sets for a while: each is put back as it
// was when the scope ends, one that was not set unset again.
//
//   tvtest::EnvironmentScope env({"XDG_RUNTIME_DIR", "TMPDIR"});
//   qputenv("TMPDIR", folder);
#include <initializer_list>
#include <utility>
#include <vector>

#include <QByteArray>

namespace tvtest {

class EnvironmentScope {
public:
    EnvironmentScope(std::initializer_list<const char*> names) {
        for (const char* name : names)
            saved_.emplace_back(name, qgetenv(name));
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

} // namespace tvtest
