#include "framework/script/TavroScript.h"

#include <optional>

#include "framework/core/Clock.h"
#include "framework/script/Characters.h"
#include "framework/script/Program.h"

namespace fw::script {

TavroScript::TavroScript() : objects_(std::make_unique<ObjectTracker>()) {}

TavroScript::~TavroScript() {
    if (running_ == 0)
        objects_->collect();
}

void TavroScript::setSource(const QString& s) {
    source_ = s;
    program_.reset();
    error_.reset();
}

void TavroScript::setContext(std::shared_ptr<ContextObject> c) {
    context_ = std::move(c);
    program_.reset();  // commands bind at compile time
    error_.reset();
}

void TavroScript::setMaxCallDepth(int depth) { gMaxCallDepth = std::max(1, depth); }
int TavroScript::maxCallDepth() { return gMaxCallDepth; }

bool TavroScript::compile() {
    if (program_)
        return true;
    if (!error_) {
        try {
            program_ = compileProgram(source_, context_ ? context_->commands() : nullptr);
            return true;
        } catch (const CompileError& e) {
            CompileError r = e;
            if (compileErrorText(r.number).isEmpty())
                r.number = int(CompileErrorCode::Syntax);  // only numbers with a text are reported
            error_ = r;
        }
    }
    if (onCompilerError)
        onCompilerError(error_->line, error_->number, compileErrorText(error_->number));
    return false;
}

void TavroScript::reset() {
    if (running_ > 0) {
        resetPending_ = true;
        return;
    }
    state_ = 0;
    program_.reset();
    error_.reset();
    stop_ = false;
    objects_->collect();
}

void TavroScript::run() {
    if (state_ == 1)
        return;
    // Everything this run uses stays alive until it unwinds, even when a
    // command resets or drops this script, its program or its context.
    std::shared_ptr<TavroScript> self = weak_from_this().lock();
    stop_ = false;
    if (!compile()) {
        state_ = 2;
        return;
    }
    std::shared_ptr<Program> prog = program_;
    std::shared_ptr<ContextObject> ctx = context_;
    state_ = 1;
    ++running_;
    Exec ex;
    ex.prog = prog.get();
    ex.progHold = prog;
    ex.ctx = ctx.get();
    ex.script = this;
    ex.globals = prog->globalsInit;
    ex.shared = prog->sharedInit;
    ex.polledAt = fw::Clock::microseconds();
    if (budget_.count() > 0) {
        ex.hasDeadline = true;
        ex.deadline = std::chrono::steady_clock::now() + budget_;
    }
    const int depthAtStart = tCallDepth;
    ObjectTracker* const outerTracker = tTracker;
    tTracker = objects_.get();
    auto memory = std::make_shared<fw::MemoryBudget>(memoryBudget_);
    memory->measure = [&ex] { return ex.measureTexts(); };
    std::optional<fw::MemoryBudget::Scope> memoryScope(memory.get());
    Frame f{ex.globals.data(), &ex};
    std::exception_ptr failure;
    try {
        for (const ClassRt::ArrayField& a : prog->sharedArrays) {
            ex.line = a.line;
            ex.shared[size_t(a.slot)] = a.make();
        }
        ex.line = 0;
        prog->main->exec(f);
    } catch (const Abort&) {
        // stopped or reset: no error
    } catch (...) {
        failure = std::current_exception();
    }
    // What outlives the run (a host may keep an array) gives its memory back
    // to this budget when it goes; the run's texts are no longer counted.
    memoryScope.reset();
    memory->measure = nullptr;
    tCallDepth = depthAtStart;
    tTracker = outerTracker;
    --running_;
    state_ = 2;
    // The run's variables go; what they alone kept in cycles goes with them.
    ex.globals.clear();
    ex.shared.clear();
    ex.held.reset();
    forgetWalk(nullptr);  // the last text walked need not outlive the run
    if (running_ == 0)
        objects_->collect();
    if (failure && onRuntimeError) {
        auto e = ExceptionObj::from(failure);
        onRuntimeError(*e->ex, ex.errorLine ? ex.errorLine : ex.line);
    }
    if (resetPending_ && running_ == 0) {
        resetPending_ = false;
        reset();
    }
}

} // namespace fw::script
