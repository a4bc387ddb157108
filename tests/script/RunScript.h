#pragma once
// Runs a script text once and gathers what it printed and how it ended.
#include <memory>

#include <gtest/gtest.h>

#include <QStringList>

#include "framework/script/TavroScript.h"

namespace scripttest {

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

} // namespace scripttest
