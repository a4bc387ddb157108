#pragma once
// Another program that holds a file open for editing: a child process
// (tvtest::OtherProgram) that takes the file's lock (fw::EditLock) as it
// stands at `since` and holds it until the test kills it (a kill -9 leaves
// its lock file behind) or lets it go. It tells 't' once it holds the lock,
// 'n' when it could not take it. Given `runtime`, it runs with that folder
// for its runtime and temporary folders (made, the user's alone): a
// program of another session, which hands nothing to the test's.
//
//   const auto other = tvtest::holdingEditLock(path, since);
//   ASSERT_EQ(other->heard(), 't');
#include <memory>

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

#include "framework/core/Clock.h"
#include "framework/core/EditLock.h"
#include "support/OtherProgram.h"

namespace tvtest {

// A program's runtime and temporary folders set to `runtime` (made, the
// user's alone), as a program of another session has them.
inline void runIn(const QString& runtime) {
    ::mkdir(QFile::encodeName(runtime).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(runtime));
}

inline std::unique_ptr<OtherProgram> holdingEditLock(const QString& path, const QDateTime& since,
                                                     const QString& runtime = {}) {
    return std::make_unique<OtherProgram>([path, since, runtime](OtherProgram::Talk& talk) {
        if (!runtime.isEmpty())
            runIn(runtime);
        const fw::Clock::Override fixed({{}, [since] { return since; }});
        const std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path);
        talk.tell(lock ? 't' : 'n');
        talk.wait();
        return 0;
    });
}

} // namespace tvtest
