// A script run in a fresh process: start, compile and run the program in the
// file named (or an empty one), end. tavro_bench times the whole process
// against Lua's doing the same, for what starting a script costs.
#include <memory>

#include <QFile>

#include "framework/script/TavroScript.h"

int main(int argc, char** argv) {
    QString source;
    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        source = QString::fromUtf8(f.readAll());
    }
    auto s = std::make_shared<fw::script::TavroScript>();
    s->setSource(source);
    bool failed = false;
    s->onCompilerError = [&](int, int, const QString&) { failed = true; return false; };
    s->onRuntimeError = [&](const fw::RuntimeException&, int) { failed = true; };
    if (!s->compile() || failed)
        return 1;
    s->run();
    return failed ? 1 : 0;
}
