#pragma once
// What the benchmarks that make real windows need before the first: the
// application, the settings and the installed window hooks, once a process.
#include "app/InstallWindows.h"
#include "bench/BenchApplication.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"

namespace tavrobench {

inline void ensureWindows() {
    ensureApplication();
    static const bool done = [] {
        tv::GeneralU::Init();
        tv::VersionU::InitSettings();
        tv::InstallWindows();
        return true;
    }();
    (void)done;
}

} // namespace tavrobench
