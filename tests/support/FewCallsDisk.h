#pragma once
// A disk as a FAT or exFAT stick mounted through FUSE answers: no file gets
// a second name (link EPERM), no rename keeps a name that is taken
// (renameat2 RENAME_NOREPLACE EINVAL), no mode is set (fchmod ENOSYS). The
// calls fw::PrivateFile makes files with answer so until the scope ends.
// Given an error, the disk refuses even a new file made under a name
// exclusively (a full disk, say, that still takes the file written first):
// no name can be taken at all.
//
//   const tvtest::FewCallsDisk fat;
//   auto lock = fw::EditLock::take(path);   // made all the same
//   const tvtest::FewCallsDisk full(ENOSPC);
//   fw::EditLock::take(path, &why, &refusal);   // NotMade, "No space left on device"
#include <cerrno>

#include "framework/core/PrivateFile.h"

namespace tvtest {

class FewCallsDisk {
public:
    explicit FewCallsDisk(int newNameError = 0) {
        refusedNewName() = newNameError;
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
        if (newNameError)
            fw::PrivateFile::systemCalls.createNew = [](const char*, unsigned) {
                errno = refusedNewName();
                return -1;
            };
    }
    ~FewCallsDisk() {
        fw::PrivateFile::systemCalls = fw::PrivateFile::systemsOwnCalls();
        refusedNewName() = 0;
    }
    FewCallsDisk(const FewCallsDisk&) = delete;
    FewCallsDisk& operator=(const FewCallsDisk&) = delete;

private:
    static int& refusedNewName() {
        static int error = 0;
        return error;
    }
};

} // namespace tvtest
