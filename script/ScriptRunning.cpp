// A script run from a window, with the box that stops it.
#include "script/ScriptRunning.h"

#include <memory>

#include <QCoreApplication>

#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"
#include "framework/script/TavroScript.h"
#include "script/cScript.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// The run lasts this long before the box shows; events are let through at
// each poll of the engine, every 20 ms: a screen reader asks its questions
// one after another, each answered at a poll, and reads the box (or gives
// up on it) only once all are answered.
constexpr int kBoxAfterMs = 1000;
constexpr double kPollMicroseconds = 20e3;

} // namespace

bool RunScriptStoppably(const QString& title, const QString& source, int* errorLine) {
    const auto script = cScript::Make(title, source, nullptr);
    bool stopped = false;
    fw::script::TavroScript* engine = script->Engine().get();
    // Made at once, shown after its delay: until it shows, each poll lets
    // through everything but the user's input (the web server, timers, the
    // paints of the windows the script opened), and a signal or a Quit that
    // comes meanwhile stops the run as Stop in the box does.
    auto box = std::make_unique<fw::RunningBox>(QStringLiteral("Running \u201C%1\u201D\u2026").arg(title),
                                                [&stopped, engine] {
                                                    stopped = true;
                                                    engine->requestStop();
                                                });
    box->setObjectName(QStringLiteral("ScriptRunningBox"));
    box->showAfter(kBoxAfterMs, fw::RunningBox::ShowAt::Polls);
    // The first error's line, for the window to show; each is reported as
    // the script reports it.
    int firstError = 0;
    const auto compiled = engine->onCompilerError;
    engine->onCompilerError = [&firstError, compiled](int line, int number, const QString& info) {
        if (firstError == 0)
            firstError = line;
        return compiled ? compiled(line, number, info) : true;
    };
    const auto failed = engine->onRuntimeError;
    engine->onRuntimeError = [&firstError, failed](const fw::RuntimeException& e, int line) {
        if (firstError == 0)
            firstError = line;
        if (failed)
            failed(e, line);
    };
    engine->onPoll = [&] { box->poll(); };
    const double pollWas = engine->pollMicroseconds;
    engine->pollMicroseconds = kPollMicroseconds;
    {
        // The windows the script opens come to the front as one, at its end.
        const fw::ActivationHold hold;
        script->Run();
    }
    engine->onPoll = nullptr;
    engine->pollMicroseconds = pollWas;
    engine->onCompilerError = compiled;
    engine->onRuntimeError = failed;
    if (errorLine)
        *errorLine = firstError;
    box.reset();
    if (stopped)
        GeneralU::Log().Flushln(QStringLiteral("Script stopped: ") + title, true);
    return !stopped;
}

} // namespace tv
