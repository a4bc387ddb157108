// Reads arbitrary bytes as the record of a write in place, which the next
// start and the open of a file read to mend a write a kill cut short
// (framework/core/UnfinishedWrite.h). A record read names absolute paths
// without NUL (the system would take a NUL for the path's end and reach
// another file), a "new" content only after an "old" one and an "old" one
// only after a copy; written again as the writer writes it, it reads back
// as the same record, and so does every cut of that text at a line's end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/UnfinishedWrite.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkPath(const QByteArray& path) {
    if (!path.startsWith('/') || path.contains('\0'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fw::UnfinishedWrite;
    const std::optional<UnfinishedWrite::Record> r = UnfinishedWrite::readRecord(tavrofuzz::bytes(data, size));
    if (!r)
        return 0;
    checkPath(r->file);
    for (const QByteArray& copy : r->copies)
        checkPath(copy);
    if ((r->old && r->copies.isEmpty()) || (r->fresh && !r->old) || r->oldSize < 0 || r->newSize < 0)
        std::abort();
    const QByteArray text = UnfinishedWrite::recordText(*r);
    if (UnfinishedWrite::readRecord(text) != r)
        std::abort();
    // A record cut after its last line reads as the record without it.
    if (r->fresh) {
        UnfinishedWrite::Record before = *r;
        before.fresh = false;
        before.newSize = 0;
        before.newDigest.clear();
        if (UnfinishedWrite::readRecord(text.left(text.lastIndexOf('\n', text.size() - 2) + 1)) != before)
            std::abort();
    }
    return 0;
}
