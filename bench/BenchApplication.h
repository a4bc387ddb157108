#pragma once
// The application object the benchmarks that measure text or paint need: one
// QApplication on the offscreen platform (unless TAVRO_BENCH_PLATFORM names
// another), made on first use and never destroyed: as a function-local
// static it went after Qt's own globals at exit (the input-device registry
// among them), and the benchmark binary crashed once its results were
// printed.
#include <QApplication>

namespace tavrobench {

inline void ensureApplication() {
    if (QApplication::instance())
        return;
    // TAVRO_BENCH_PLATFORM names another one: "xcb" for a child run on a
    // real X display (ScriptWindowsBench.cpp).
    const QByteArray platform = qgetenv("TAVRO_BENCH_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    static int argc = 1;
    static char name[] = "tavro_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

} // namespace tavrobench
