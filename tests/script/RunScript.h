#pragma once
// Runs a script text once and gathers what it printed and how it ended.
#include <memory>
#include <span>

#include <gtest/gtest.h>

#include <QStringList>

#include "framework/core/Clock.h"
#include "framework/script/CompileError.h"
#include "framework/script/TavroScript.h"

namespace scripttest {

// A clock that moves on by `step` microseconds at every reading.
struct SteppingClock {
    double now = 0;
    fw::Clock::Override guard;
    explicit SteppingClock(double step)
        : guard({[this, step] { return now += step; }, [] { return QDateTime::currentDateTime(); }}) {}
};

struct Outcome {
    QString printed;       // printed lines joined with "|"
    int compileError = 0;  // number, 0 for none
    int errorLine = 0;
    QString runtimeKind;   // kind of an uncaught run-time error
};

// Hooks a script's events up to an Outcome.
inline void capture(fw::script::TavroScript& s, Outcome& o, QStringList& lines) {
    s.onPrint = [&lines](const QString& t) { lines << t; };
    s.onCompilerError = [&o](int line, int number, const QString&) {
        o.compileError = number;
        o.errorLine = line;
        return false;
    };
    s.onRuntimeError = [&o](const fw::RuntimeException& e, int line) {
        o.runtimeKind = e.kind();
        o.errorLine = line;
    };
}

// A runner kept across runs, its events gathered into `outcome` and `lines`.
struct Runner {
    std::shared_ptr<fw::script::TavroScript> script = std::make_shared<fw::script::TavroScript>();
    Outcome outcome;
    QStringList lines;

    explicit Runner(const QString& src, std::shared_ptr<fw::script::ContextObject> ctx = nullptr) {
        script->setSource(src);
        script->setContext(std::move(ctx));
        capture(*script, outcome, lines);
    }
    // Runs once more; the outcome so far, its printed lines all the runs'.
    const Outcome& run() {
        script->run();
        outcome.printed = printed();
        return outcome;
    }
    QString printed() const { return lines.join(QLatin1Char('|')); }
    fw::script::TavroScript* operator->() const { return script.get(); }
};

inline Outcome runScript(const QString& src, std::shared_ptr<fw::script::ContextObject> ctx = nullptr) {
    Runner r(src, std::move(ctx));
    const Outcome o = r.run();
    EXPECT_EQ(r->state(), 2);
    return o;
}

// Tables of cases: a script and what it prints, or the compile error it
// gives (its number and its line, counted within the case's own text).
struct OutputCase {
    const char* name;
    const char* src;
    const char* printed;
};
struct ErrorCase {
    const char* name;
    const char* src;
    int number;
    int line;
};

// Each case, after `prelude`, compiles, runs without an uncaught error and
// prints its text.
inline void expectOutputs(std::span<const OutputCase> cases, const QString& prelude = {},
                          const std::shared_ptr<fw::script::ContextObject>& ctx = nullptr) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runScript(prelude + QString::fromUtf8(c.src), ctx);
        EXPECT_EQ(o.compileError, 0) << "line " << o.errorLine;
        EXPECT_EQ(o.runtimeKind, QString());
        EXPECT_EQ(o.printed, QString::fromUtf8(c.printed));
    }
}

// Each case, after `prelude`, stops at its compile error, one that has a text.
inline void expectErrors(std::span<const ErrorCase> cases, const QString& prelude = {}) {
    const int before = int(prelude.count(QLatin1Char('\n')));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runScript(prelude + QString::fromUtf8(c.src));
        EXPECT_EQ(o.compileError, c.number);
        EXPECT_EQ(o.errorLine, before + c.line);
        EXPECT_FALSE(fw::script::compileErrorText(o.compileError).isEmpty());
    }
}

} // namespace scripttest
