#pragma once
// The ways the system refuses a write, as a table for the tests of saves:
// a full disk, a read-only file system, a folder without permission (faked
// at the file layer, which holds for root too) and a file-size limit (real,
// for as long as the refusal lives). Each row names the system's words that
// the save must pass on.
#include <cerrno>
#include <optional>

#include <sys/types.h>

#include "framework/core/FolderItem.h"
#include "support/FileSizeLimit.h"

namespace tvtest {

struct RefusedWriteRow {
    const char* name;
    int error;   // 0: under a file-size limit instead
    // The system's words for the refusal, in the language the program was
    // started in (what the save passes on), as the program words them.
    QString reason() const { return fw::systemReason(error ? error : EFBIG); }
};

inline constexpr RefusedWriteRow kRefusedWrites[] = {
    {"full disk", ENOSPC},
    {"read-only file system", EROFS},
    {"no permission", EACCES},
    {"file-size limit", 0},
};

// Every write fails as the row says while this lives.
class RefusedWrite {
public:
    explicit RefusedWrite(const RefusedWriteRow& row) {
        if (row.error)
            refusal_.emplace(row.error);
        else
            limit_.emplace(rlim_t(16));
    }

private:
    std::optional<fw::WriteRefusal> refusal_;
    std::optional<FileSizeLimit> limit_;
};

} // namespace tvtest
