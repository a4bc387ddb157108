#pragma once
// The application object the benchmarks that measure text or paint need: one
// QApplication on the offscreen platform, made on first use.
#include <QApplication>

namespace tavrobench {

inline void ensureApplication() {
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavro_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace tavrobench
