#pragma once
// A look at a disk that may stop answering (a network share whose server
// hangs), made on a worker of the disk (fw::DiskWorker) under the box with
// Stop, every fw::sys call of it made by the worker's child
// (fw::CallsAside): a share that holds the look holds that child, never the
// windows nor the program's end. Where the file layer works where it is
// called (the lower libraries alone, their tests), the look runs here.
//
//   const std::optional<bool> folder = LookAside<bool>(what, [path] { return fw::looks::isFolder(path); });
//   if (!folder) ... stopped: nothing was found
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QString>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"

namespace fw {

// What `look` returned, or nothing once the wait (whose box's line is
// `what`) was stopped: `look` then goes on alone, and holds nothing of the
// caller's by reference. Called on the main thread.
template <typename T>
std::optional<T> LookAside(const QString& what, std::function<T()> look) {
    auto found = std::make_shared<std::optional<T>>();
    const DiskWorker::Scope offThread;
    if (!DiskWorker::run(what, [found, look = std::move(look)] {
            const CallsAside aside;
            *found = look();
        }))
        return std::nullopt;
    return std::move(*found);
}

} // namespace fw
