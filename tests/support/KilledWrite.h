#pragma once
// A save killed (SIGKILL) at a point the test chooses: a child process
// writes the bytes over the file (fw::writeFileAtomicallyInPieces, a piece
// at a time) and stops where told, says so through a pipe, and is killed
// there by the test, which waits on that word, never on a time.
//
//   QString why;
//   ASSERT_TRUE(tvtest::killWriteAt(file, fresh, {Point::PieceWritten, fresh.size() / 3}, why)) << why;
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/FolderItem.h"
#include "framework/core/UnfinishedWrite.h"

namespace tvtest {

struct KillPoint {
    // A point of a write in place; none: inside the pieces, once the first
    // half of the bytes is handed over (a save that writes a new file).
    std::optional<fw::UnfinishedWrite::Point> point;
    qint64 after = 0;   // for PieceWritten: once this many bytes are written
};

// The writing child, stopped at the point and still alive (the caller kills
// it, or lets it go on with resumeWrite); -1 with why when it ended before.
struct StoppedWrite {
    pid_t pid = -1;
    int resume = -1;   // written to let the child go on
};

// A child process that runs `work` and stops where `work` calls the stop
// it is given: it says so through a pipe and waits to be let go on (or
// killed). The child ends with what `work` returns.
inline StoppedWrite stopChildAt(const std::function<int(const std::function<void()>& stop)>& work, QString& why) {
    int told[2];
    int resume[2];
    if (::pipe(told) != 0 || ::pipe(resume) != 0) {
        why = QStringLiteral("no pipe");
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        why = QStringLiteral("no child process");
        return {};
    }
    if (child == 0) {
        ::close(told[0]);
        ::close(resume[1]);
        const auto stop = [&] {
            const char reached = 'r';
            (void)!::write(told[1], &reached, 1);
            char go = 0;
            while (::read(resume[0], &go, 1) < 0 && errno == EINTR) {
            }
        };
        ::_exit(work(stop));
    }
    ::close(told[1]);
    ::close(resume[0]);
    char reached = 0;
    ssize_t got = 0;
    do
        got = ::read(told[0], &reached, 1);
    while (got < 0 && errno == EINTR);
    ::close(told[0]);
    if (got != 1) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(resume[1]);
        why = QStringLiteral("the child ended (status %1) before it reached the point").arg(status);
        return {};
    }
    return {child, resume[1]};
}

inline StoppedWrite stopWriteAt(const QString& path, const QByteArray& bytes, const KillPoint& at, QString& why) {
    return stopChildAt(
        [&](const std::function<void()>& stop) {
            bool stopped = false;
            fw::UnfinishedWrite::setTestHook([&](fw::UnfinishedWrite::Point point, qint64 written) {
                if (!stopped && at.point && point == *at.point && written >= at.after) {
                    stopped = true;
                    stop();
                }
            });
            constexpr qsizetype kPiece = 64 * 1024;
            QString whyNot;
            const bool saved = fw::writeFileAtomicallyInPieces(
                path,
                [&](const auto& put) {
                    for (qsizetype from = 0; from < bytes.size(); from += kPiece) {
                        if (!stopped && !at.point && from >= bytes.size() / 2) {
                            stopped = true;
                            stop();
                        }
                        if (!put(QByteArrayView(bytes).sliced(from, std::min(kPiece, bytes.size() - from))))
                            return;
                    }
                },
                false, whyNot);
            return saved ? 0 : 1;
        },
        why);
}

// Kills the stopped writer and waits for its end.
inline bool killStopped(StoppedWrite& w) {
    if (w.pid < 0)
        return false;
    ::kill(w.pid, SIGKILL);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    ::close(w.resume);
    w = {};
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Lets the stopped writer go on to its end: whether it saved.
inline bool resumeWrite(StoppedWrite& w) {
    if (w.pid < 0)
        return false;
    const char go = 'g';
    (void)!::write(w.resume, &go, 1);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    ::close(w.resume);
    w = {};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool killWriteAt(const QString& path, const QByteArray& bytes, const KillPoint& at, QString& why) {
    StoppedWrite w = stopWriteAt(path, bytes, at, why);
    if (w.pid < 0)
        return false;
    if (!killStopped(w)) {
        why = QStringLiteral("the writer was not ended by the kill");
        return false;
    }
    return true;
}

} // namespace tvtest
