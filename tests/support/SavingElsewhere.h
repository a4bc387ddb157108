#pragma once
// Another program's Save of a file at the moment the test chooses: a child
// process (tvtest::OtherProgram) that read the file as it is now saves its
// bytes over it as a window's Save does (FileU::OwnFileSave) and, inside the
// hold of its write, tells the test 'h' and waits for its word before it
// writes. It ends with 0 once written.
//
//   const auto first = tvtest::savingInItsHold(file, "theirs", false);   // held, not yet written
//   fw::SaveLock::whileWaiting = [&] { first->say('g'); };               // goes on once this save waits
#include <memory>

#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "support/OtherProgram.h"
#include "util/FileU.h"
#include "util/OwnFileSave.h"

namespace tvtest {

inline std::unique_ptr<OtherProgram> savingInItsHold(const fw::FolderItem& file, const QByteArray& bytes, bool bom) {
    const tv::FileU::FileNote read = tv::FileU::NoteBytes(file, file.readAll());
    auto other = std::make_unique<OtherProgram>([file, read, bytes, bom](OtherProgram::Talk& talk) {
        // The test's windows are not this program's: it keeps no locks of theirs.
        tv::FileU::OwnFileSave::saved = nullptr;
        // A forked stand-in writes where it stands: a child of a program with
        // threads starts none (ThreadSanitizer's runtime refuses them there),
        // and it has no box to wait under.
        fw::DiskWorker::setWaitMaker({});
        tv::FileU::OwnFileSave save(file, read, nullptr, {});
        if (!save.mayWrite())
            return 1;
        tv::FileU::OwnFileSave::insideHold = [&] {
            talk.tell('h');
            talk.wait();
        };
        return save.write([&] { return tv::FileU::SaveBytes(bytes, file, bom); }) ? 0 : 2;
    });
    return other;
}

} // namespace tvtest
