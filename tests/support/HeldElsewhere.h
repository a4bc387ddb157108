#pragma once
// Another program that holds a file open for editing: a child process
// (tvtest::OtherProgram) that takes the file's lock (fw::EditLock) as it
// stands at `since` and holds it until the test kills it (a kill -9 leaves
// its lock file behind) or lets it go. It tells 't' once it holds the lock,
// 'n' when it could not take it.
//
//   const auto other = tvtest::holdingEditLock(path, since);
//   ASSERT_EQ(other->heard(), 't');
#include <memory>

#include <QDateTime>

#include "framework/core/Clock.h"
#include "framework/core/EditLock.h"
#include "support/OtherProgram.h"

namespace tvtest {

inline std::unique_ptr<OtherProgram> holdingEditLock(const QString& path, const QDateTime& since) {
    return std::make_unique<OtherProgram>([path, since](OtherProgram::Talk& talk) {
        const fw::Clock::Override fixed({{}, [since] { return since; }});
        const std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path);
        talk.tell(lock ? 't' : 'n');
        talk.wait();
        return 0;
    });
}

} // namespace tvtest
