// Reads arbitrary bytes as the file choosers' settings file (their places,
// the folders visited, the view, the last folder). What is taken is only
// what a chooser can show: local places, absolute folders, no more of each
// than it keeps. A crash, a hang or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QDir>

#include "framework/gui/FileChooser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fw::FileChooser::Settings read = fw::FileChooser::settingsFrom(tavrofuzz::bytes(data, size));
    if (read.shortcuts.size() > 50 || read.history.size() > 20)
        std::abort();
    for (const QUrl& place : read.shortcuts)
        if (!place.isLocalFile())
            std::abort();
    for (const QString& folder : read.history)
        if (!QDir::isAbsolutePath(folder))
            std::abort();
    if (!read.lastVisited.isEmpty() && !QDir::isAbsolutePath(read.lastVisited))
        std::abort();
    return 0;
}
