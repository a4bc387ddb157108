#pragma once
// What every fuzz target shares: the application object the readers expect
// (on the offscreen platform, without windows), made once before the first
// input, and the input as bytes.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>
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

// Declared first in an input's run, runs on leaving it the calls the input
// left for the event loop, which no fuzz target runs: a document read over
// another frees the old paragraphs in a call of 0 ms, once the new text
// shows. Left waiting, they would pile up from input to input, and every
// input would look to libFuzzer as if it leaked and be scanned for leaks
// again. The event loop itself runs only what is due at once; nothing waits.
// A call's timer deletes itself later, which only a loop's own deleting of
// the objects left for it does.
struct LaterCalls {
    LaterCalls() = default;
    LaterCalls(const LaterCalls&) = delete;
    LaterCalls& operator=(const LaterCalls&) = delete;
    ~LaterCalls() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace tavrofuzz
