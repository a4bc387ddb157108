#pragma once
// The application object the benchmarks that measure text or paint need: one
// QApplication on the offscreen platform, made on first use and never
// destroyed: as a function-local static it went after Qt's own globals at
// exit (the input-device registry among them), and the benchmark binary
// crashed once its results were printed.
#include <QApplication>

namespace tavrobench {

inline void ensureApplication() {
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavro_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

} // namespace tavrobench
