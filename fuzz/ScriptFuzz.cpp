// Compiles and runs arbitrary text as a script, as a server would run a
// request's script: with a time budget, a memory budget and a limit on the
// depth of calls, against a host that hands out dictionaries. Every input
// must end in a compile error, a run-time error or a normal end; a crash, a
// sanitizer report, an escaping exception or a run past its budgets is a
// fault.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "framework/core/Dictionary.h"
#include "framework/script/TavroScript.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace std::chrono_literals;

class Host : public fw::script::ContextObject {
public:
    const fw::script::CommandTable* commands() const override {
        static const auto t = fw::script::CommandTable()
                                  .add("NewDictionary", &Host::newDictionary)
                                  .add("Put", &Host::put)
                                  .add("Get", &Host::get);
        return &t;
    }
    fw::Ref<fw::Dictionary> newDictionary() { return fw::Dictionary::create(); }
    void put(fw::Ref<fw::Dictionary> d, const fw::Variant& key, const fw::Variant& value) { d->setValue(key, value); }
    fw::Variant get(fw::Ref<fw::Dictionary> d, const fw::Variant& key) { return d->lookup(key, {}); }
};

} // namespace

// The sanitizer's allocator keeps what a size of block once held for that
// size alone, and its quarantine (256 MB unless set) holds freed blocks
// before they may be reused. Scripts make and drop texts of every size up to
// their memory budget, so over a few thousand inputs the process rose past
// libFuzzer's 2 GB limit while loading its kept corpus (2,043 MB after 5,000
// inputs, none of them above 120 MB alone without the sanitizer). Freed
// pages go back to the system every half second here, and a 64 MB
// quarantine still holds a freed block far longer than any input takes to
// reach it again (the same corpus: 522 MB). Set here rather than for every
// target so that a finding replays with the same allocator.
extern "C" const char* __asan_default_options() {
    return "allocator_release_to_os_interval_ms=500:quarantine_size_mb=64";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    fw::script::TavroScript::setMaxCallDepth(200);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto host = std::make_shared<Host>();
    auto script = std::make_shared<fw::script::TavroScript>();
    script->setSource(QString::fromUtf8(tavrofuzz::bytes(data, size)));
    script->setContext(host);
    script->setTimeBudget(200ms);
    // Small enough that a thousand inputs each filling it, under the
    // sanitizer's allocator, stay far inside the run's memory limit; the
    // checks at the budget's edge are the same at any size.
    script->setMemoryBudget(std::int64_t(16) << 20);
    script->onCompilerError = [](int, int, const QString&) { return false; };
    script->onRuntimeError = [](const fw::RuntimeException&, int) {};
    script->onPrint = [](const QString&) {};
    script->onInput = [](const QString&) { return QString(); };
    script->run();
    return 0;
}
