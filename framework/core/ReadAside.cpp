#include "framework/core/ReadAside.h"

#include <memory>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"

namespace fw {

std::optional<ReadAside> readRegularFileAside(const QString& what, const QString& path, qint64 limit) {
    // The worker's own until it returns: a stopped wait leaves it alone.
    auto read = std::make_shared<ReadAside>();
    const DiskWorker::Scope offThread;
    if (!DiskWorker::run(what, [read, path, limit] {
            const CallsAside aside;
            const std::optional<looks::Stamp> stamp = looks::stamp(path);
            read->there = stamp.has_value();
            read->regular = stamp && stamp->regular;
            read->size = stamp ? stamp->size : 0;
            read->read = readRegularFile(path, limit, read->bytes, read->why, &read->pastLimit);
        }))
        return std::nullopt;
    return std::move(*read);
}

QString readingInWords(const QString& name) { return QStringLiteral("Reading \u201C%1\u201D\u2026").arg(name); }

} // namespace fw
