#include "framework/script/TavroScript.h"

#include "framework/script/Program.h"

namespace fw::script {

TavroScript::TavroScript() = default;
TavroScript::~TavroScript() = default;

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
                r.number = 1;  // only numbers with a text are reported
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
    if (budget_.count() > 0) {
        ex.hasDeadline = true;
        ex.deadline = std::chrono::steady_clock::now() + budget_;
    }
    const int depthAtStart = tCallDepth;
    Frame f{ex.globals.data(), &ex};
    std::exception_ptr failure;
    try {
        prog->main->exec(f);
    } catch (const Abort&) {
        // stopped or reset: no error
    } catch (...) {
        failure = std::current_exception();
    }
    tCallDepth = depthAtStart;
    --running_;
    state_ = 2;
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
