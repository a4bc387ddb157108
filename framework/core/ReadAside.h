#pragma once
// A file a user's command reads (a drop, a file to take styles from, a
// grid a window reads beside its own) read as fw::readRegularFile reads
// it, on a worker under the box with Stop, every call made by the worker's
// child (fw::CallsAside): a disk that stops answering holds that worker and
// child, never the windows nor the program's end. Without a wait maker
// (the lower libraries alone, their tests) the read is made where it is
// called.
//
//   std::optional<fw::ReadAside> r = fw::readRegularFileAside(
//       QStringLiteral("Reading \u201Cx\u201D\u2026"), path, cap);
//   if (!r) ... stopped: nothing read
//   if (!r->read) ... r->why says why
#include <optional>

#include <QByteArray>
#include <QString>

namespace fw {

struct ReadAside {
    bool there = false;      // something is there (its links followed)
    bool regular = false;    // a regular file is there
    qint64 size = 0;         // its size as looked at
    bool read = false;
    QByteArray bytes;
    QString why;             // in words, when not read
    bool pastLimit = false;  // the file holds more than the limit
};

// Nothing once the box was stopped (the read then goes on alone and its
// bytes are dropped).
std::optional<ReadAside> readRegularFileAside(const QString& what, const QString& path, qint64 limit);

// "Reading “name”…": the box's line of such a read.
QString readingInWords(const QString& name);

} // namespace fw
