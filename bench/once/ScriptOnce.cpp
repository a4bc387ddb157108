// A script run in a fresh process: start, compile and run the program in the
// file named (or an empty one), end. tavro_bench times the whole process
// against Lua's doing the same, for what starting a script costs.
//
// With --timed first, the program runs with the host of the programs that
// tavro_bench runs beside Lua and CPython, and the runner prints what their
// programs print of themselves: the CPU seconds of the run, start-up and
// compilation excluded, then the bytes the heap held when the program called
// hHeldNow (-1 when it did not). Their programs run in fresh processes; so
// does ours this way, on a heap that no earlier work has cut up.
#include <cstdio>
#include <cstring>
#include <memory>

#include <QFile>

#include "bench/ScriptBenchKit.h"
#include "framework/script/TavroScript.h"

int main(int argc, char** argv) {
    const bool timed = argc > 1 && std::strcmp(argv[1], "--timed") == 0;
    const int file = timed ? 2 : 1;
    QString source;
    if (argc > file) {
        QFile f(QString::fromLocal8Bit(argv[file]));
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        source = QString::fromUtf8(f.readAll());
    }
    auto s = std::make_shared<fw::script::TavroScript>();
    s->setSource(source);
    std::shared_ptr<tavrobench::VersusHost> host;
    if (timed) {
        host = std::make_shared<tavrobench::VersusHost>();
        s->setContext(host);
    }
    bool failed = false;
    s->onCompilerError = [&](int, int, const QString&) { failed = true; return false; };
    s->onRuntimeError = [&](const fw::RuntimeException&, int) { failed = true; };
    if (!s->compile() || failed)
        return 1;
    if (host)
        host->base = tavrobench::heapBytes();
    const double t = tavrobench::cpuSeconds();
    s->run();
    const double seconds = tavrobench::cpuSeconds() - t;
    if (failed)
        return 1;
    if (host)
        std::printf("%.6f %lld\n", seconds, static_cast<long long>(host->held));
    return 0;
}
