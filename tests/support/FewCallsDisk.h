#pragma once
// A disk as a FAT or exFAT stick mounted through FUSE answers: no file gets
// a second name (link EPERM), no rename keeps a name that is taken
// (renameat2 RENAME_NOREPLACE EINVAL), no mode is set (fchmod ENOSYS). The
// calls fw::PrivateFile makes files with answer so until the scope ends.
//
//   const tvtest::FewCallsDisk fat;
//   auto lock = fw::EditLock::take(path);   // made all the same
#include <cerrno>

#include "framework/core/PrivateFile.h"

namespace tvtest {

class FewCallsDisk {
public:
    FewCallsDisk() {
        fw::PrivateFile::systemCalls.link = [](const char*, const char*) {
            errno = EPERM;
            return -1;
        };
        fw::PrivateFile::systemCalls.renameNoReplace = [](const char*, const char*) {
            errno = EINVAL;
            return -1;
        };
        fw::PrivateFile::systemCalls.fchmod = [](int, unsigned) {
            errno = ENOSYS;
            return -1;
        };
    }
    ~FewCallsDisk() { fw::PrivateFile::systemCalls = fw::PrivateFile::systemsOwnCalls(); }
    FewCallsDisk(const FewCallsDisk&) = delete;
    FewCallsDisk& operator=(const FewCallsDisk&) = delete;
};

} // namespace tvtest
