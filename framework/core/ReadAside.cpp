/*
 * Looks at a file and then reads it in one job, so a single answer carries both findings.
 */
#include "framework/core/ReadAside.h"

#include "framework/core/DiskLooks.h"
#include "framework/core/FolderItem.h"
#include "framework/core/LookAside.h"

namespace fw {

std::optional<ReadAside> readRegularFileAside(const QString& what, const QString& path, qint64 limit) {
    // Captured by copy: a stopped job outlives this call.
    return LookAside<ReadAside>(what, [path, limit] {
        ReadAside read;
        const std::optional<looks::Stamp> stamp = looks::stamp(path);
        read.there = stamp.has_value();
        read.regular = stamp && stamp->regular;
        read.size = stamp ? stamp->size : 0;
        // Tried even without a stamp, so the read itself decides the outcome and the reason.
        read.read = readRegularFile(path, limit, read.bytes, read.why, &read.pastLimit);
        return read;
    });
}

QString readingInWords(const QString& name) { return QStringLiteral("Reading \u201C%1\u201D\u2026").arg(name); }

} // namespace fw
