#pragma once
// What every fuzz target shares: the application object the readers expect
// (on the offscreen platform, without windows), made once before the first
// input, and the input as bytes.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>

namespace tavrofuzz {

inline void startApplication() {
    static QGuiApplication* const app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tavro-fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace tavrofuzz
