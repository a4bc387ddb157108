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

inline Outcome runScript(const QString& src, std::shared_ptr<fw::script::ContextObject> ctx = nullptr) {
    Outcome o;
    QStringList lines;
    auto s = std::make_shared<fw::script::TavroScript>();
    s->setSource(src);
    s->setContext(std::move(ctx));
    capture(*s, o, lines);
    s->run();
    EXPECT_EQ(s->state(), 2);
    o.printed = lines.join(QLatin1Char('|'));
    return o;
}

} // namespace scripttest
