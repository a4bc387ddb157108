#pragma once
// The script engine's runner: one source text bound to one context object.
//
//     auto s = std::make_shared<fw::script::TavroScript>();
//     s->setSource("Print \"Hello\"");
//     s->setContext(ctx);                 // a ContextObject with its CommandTable
//     s->onPrint = [](const QString& t) { ... };
//     s->run();                           // compiles at the first run
//
// State: 0 ready (not yet run, or reset), 1 running, 2 complete (after any end,
// errors included). run() starts only from 0 or 2. A script with compile errors
// stays failed and each run reports its first error again.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "framework/core/Exceptions.h"
#include "framework/script/CommandTable.h"
#include "framework/script/CompileError.h"

namespace fw::script {

struct Program;
class ObjectTracker;

// Lets scripts name a host's own exception kind (Catch e As GridException,
// New GridException("...")).
void registerExceptionKind(const QString& name, std::exception_ptr (*factory)(const QString&, int));

class TavroScript : public std::enable_shared_from_this<TavroScript> {
public:
    TavroScript();
    ~TavroScript();
    TavroScript(const TavroScript&) = delete;
    TavroScript& operator=(const TavroScript&) = delete;

    const QString& source() const { return source_; }
    // A new source drops the compiled program (takes effect after a running run unwinds).
    void setSource(const QString& s);
    const std::shared_ptr<ContextObject>& context() const { return context_; }
    void setContext(std::shared_ptr<ContextObject> c);
    int state() const { return state_; }

    // Compiles (when needed) and runs; ignored in state 1.
    void run();
    // Back to state 0; the program is compiled again at the next run. During a
    // run the reset takes effect when the run unwinds: the run stops at its
    // next loop turn or call. Objects of earlier runs that only hold one
    // another (cycles) are freed then, as at the end of every run.
    void reset();
    // Compiles now; false (after reporting) when the source has an error.
    bool compile();
    void precompile() { compile(); }
    // The first compile error, when the last compilation failed.
    const std::optional<CompileError>& compileError() const { return error_; }

    // Asks a running script to stop at its next loop turn or call (state 2, no error).
    void requestStop() { stop_ = true; }
    // Longest time one run may take; 0 for no limit. Exceeding it raises a
    // RuntimeException "Script time limit exceeded".
    void setTimeBudget(std::chrono::milliseconds ms) { budget_ = ms; }
    // Most memory one run may hold in arrays, texts, objects and the
    // dictionaries it fills: kDefaultMemoryBudget (512 MiB) unless set.
    // Going beyond it ends the run with OutOfMemoryException "Out of memory"
    // at the line that asked for more; scripts cannot catch it.
    static constexpr std::int64_t kDefaultMemoryBudget = std::int64_t(512) << 20;
    void setMemoryBudget(std::int64_t bytes) { memoryBudget_ = bytes; }
    // Deepest nesting of script method calls (all runs on this thread together)
    // before StackOverflowException.
    static void setMaxCallDepth(int depth);
    static int maxCallDepth();

    // Events. onCompilerError gets the 1-based line, the error number and its text.
    std::function<bool(int line, int number, const QString& info)> onCompilerError;
    std::function<void(const fw::RuntimeException& e, int line)> onRuntimeError;
    std::function<void(const QString& text)> onPrint;
    std::function<QString(const QString& prompt)> onInput;
    // Called from a running run's loop turns and calls, at most once every
    // pollMicroseconds of fw::Clock (100 ms): a host lets its events
    // through there and may requestStop(), which ends the run at once.
    std::function<void()> onPoll;
    double pollMicroseconds = 100e3;

private:
    friend struct Exec;
    QString source_;
    std::shared_ptr<ContextObject> context_;
    std::shared_ptr<Program> program_;
    std::optional<CompileError> error_;
    std::unique_ptr<ObjectTracker> objects_;  // what its runs made, for freeing cycles
    int state_ = 0;
    int running_ = 0;
    bool resetPending_ = false;
    std::atomic<bool> stop_{false};
    std::chrono::milliseconds budget_{0};
    std::int64_t memoryBudget_ = kDefaultMemoryBudget;
};

} // namespace fw::script
