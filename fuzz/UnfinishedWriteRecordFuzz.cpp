// Reads arbitrary bytes as the record of a write in place, which the next
// start and the open of a file read to mend a write a kill cut short
// (framework/core/UnfinishedWrite.h), of either kind (the first knew the
// file by its device number alone). A record read names absolute paths
// without NUL (the system would take a NUL for the path's end and reach
// another file), a "new" content only after an "old" one, an "old" one
// only after a copy and an aside only after an "old" one; written again as
// the writer writes it, it reads back as the same record, and cut before
// its last line it reads as the record without that line.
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
    for (const UnfinishedWrite::Record::Aside& aside : r->asides) {
        checkPath(aside.path);
        if (aside.size < 0 || aside.digest.isEmpty())
            std::abort();
    }
    if ((r->old && r->copies.isEmpty()) || (r->fresh && !r->old) || (!r->asides.isEmpty() && !r->old)
        || (r->cut && !r->old) || r->oldSize < 0 || r->newSize < 0 || r->cutSize < 0 || r->volume.contains('\0'))
        std::abort();
    const QByteArray text = UnfinishedWrite::recordText(*r);
    if (UnfinishedWrite::readRecord(text) != r)
        std::abort();
    // A record cut before its last line reads as the record without it.
    if (r->fresh || r->cut || !r->asides.isEmpty()) {
        UnfinishedWrite::Record before = *r;
        if (!before.asides.isEmpty()) {
            before.asides.removeLast();
        } else if (before.fresh) {
            before.fresh = false;
            before.newSize = 0;
            before.newDigest.clear();
        } else {
            before.cut = false;
            before.cutSize = 0;
        }
        if (UnfinishedWrite::readRecord(text.left(text.lastIndexOf('\n', text.size() - 2) + 1)) != before)
            std::abort();
    }
    return 0;
}
